#ifndef Identifier_h
#define Identifier_h

// An interned property name: one reference to a representation that is a member of the engine's
// identifier table (or is the shared null or empty representation, which never are). Two
// identifiers are equal exactly when their representations are the same object, so comparing
// names is a pointer comparison. Interning uses the current thread's identifier table, which the
// embedding layer's entry scope sets to the engine's table on every public entry.

#include "UString.h"

namespace VS {

class ExecState;
class IdentifierTable;
class JSGlobalData;

class Identifier {
public:
    Identifier() : m_string() {}
    // The C-string forms remember the pointer in the literal map: pass only string literals
    // (static storage whose text never changes). Use the UString or code-unit forms otherwise.
    Identifier(ExecState *exec, const char *literal) : m_string(add(exec, literal)) {}
    Identifier(JSGlobalData *globalData, const char *literal) : m_string(add(globalData, literal)) {}
    Identifier(ExecState *exec, const UChar *characters, int length) : m_string(add(exec, characters, length))
    {
    }
    Identifier(JSGlobalData *globalData, const UChar *characters, int length)
        : m_string(add(globalData, characters, length))
    {
    }
    Identifier(ExecState *exec, UStringImpl *rep) : m_string(add(exec, rep)) {}
    Identifier(JSGlobalData *globalData, UStringImpl *rep) : m_string(add(globalData, rep)) {}
    Identifier(ExecState *exec, const UString &string) : m_string(add(exec, string.rep())) {}
    Identifier(JSGlobalData *globalData, const UString &string) : m_string(add(globalData, string.rep())) {}

    const UString &ustring() const { return m_string; }
    UStringImpl *rep() const { return m_string.rep(); }
    const UChar *data() const { return m_string.data(); }
    int size() const { return m_string.size(); }
    const char *ascii() const { return m_string.ascii(); }
    bool isNull() const { return m_string.isNull(); }
    bool isEmpty() const { return m_string.isEmpty(); }
    operator const UString &() const { return m_string; }

    uint32_t toUInt32(bool *ok) const { return m_string.toUInt32(ok); }
    uint32_t toStrictUInt32(bool *ok) const { return m_string.toStrictUInt32(ok); }
    uint32_t toArrayIndex(bool *ok) const { return m_string.toArrayIndex(ok); }
    double toDouble() const { return m_string.toDouble(); }

    static Identifier from(ExecState *, unsigned);
    static Identifier from(ExecState *, int);
    static Identifier from(ExecState *, double);
    static Identifier from(JSGlobalData *, unsigned);

    friend bool operator==(const Identifier &a, const Identifier &b) { return a.rep() == b.rep(); }
    friend bool operator!=(const Identifier &a, const Identifier &b) { return a.rep() != b.rep(); }
    friend bool operator==(const Identifier &a, const char *b) { return a.m_string == b; }
    friend bool operator!=(const Identifier &a, const char *b) { return !(a.m_string == b); }

    static bool equal(const UStringImpl *, const char *);
    static bool equal(const UStringImpl *, const UChar *, int length);
    static bool equal(const UStringImpl *a, const UStringImpl *b) { return a == b; }

    static RefPtr<UStringImpl> add(ExecState *, const char *);
    static RefPtr<UStringImpl> add(JSGlobalData *, const char *);
    static RefPtr<UStringImpl> add(ExecState *, const UChar *, int length);
    static RefPtr<UStringImpl> add(JSGlobalData *, const UChar *, int length);
    static RefPtr<UStringImpl> add(ExecState *, UStringImpl *);
    static RefPtr<UStringImpl> add(JSGlobalData *, UStringImpl *);

    // Called by a dying representation that is in the identifier table.
    static void remove(UStringImpl *);

private:
    explicit Identifier(RefPtr<UStringImpl> rep) : m_string(std::move(rep)) {}
    UString m_string;
};

IdentifierTable *createIdentifierTable();
void deleteIdentifierTable(IdentifierTable *);
// Answers the previous table.
IdentifierTable *setCurrentIdentifierTable(IdentifierTable *);
IdentifierTable *currentIdentifierTable();
// Restores the previous table on every exit path.
class IdentifierTableScope {
public:
    explicit IdentifierTableScope(IdentifierTable *table) : m_previous(setCurrentIdentifierTable(table)) {}
    ~IdentifierTableScope() { setCurrentIdentifierTable(m_previous); }
    IdentifierTableScope(const IdentifierTableScope &) = delete;
    IdentifierTableScope &operator=(const IdentifierTableScope &) = delete;

private:
    IdentifierTable *m_previous;
};

} // namespace VS

#endif // Identifier_h
