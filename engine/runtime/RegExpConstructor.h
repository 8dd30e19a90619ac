#ifndef RegExpConstructor_h
#define RegExpConstructor_h

// The RegExp constructor of one global object, and that global object's record of the last
// successful match behind RegExp.input, RegExp.lastMatch, RegExp.$1 and the rest. Of the two offset
// vectors one always holds the last successful match (when there was one) and the other is the
// scratch area of the next attempt, so a failed attempt never disturbs the record and a successful
// one needs no copy.

#include "ArgList.h"
#include "InternalFunction.h"
#include "RegExp.h"

#include <memory>

namespace VS {

class RegExpPrototype;
struct HashTable;

struct RegExpConstructorPrivate {
    UString input;
    UString lastSubject;
    RegExpOffsetVector offsetVectors[2];
    unsigned lastSubpatternCount : 30;
    unsigned multiline : 1;
    unsigned activeVector : 1;

    RegExpConstructorPrivate() : lastSubpatternCount(0), multiline(false), activeVector(0) {}
    const RegExpOffsetVector &lastOffsets() const { return offsetVectors[activeVector]; }
    RegExpOffsetVector &scratchOffsets() { return offsetVectors[!activeVector]; }
};

class RegExpConstructor : public InternalFunction {
public:
    RegExpConstructor(ExecState *, RefPtr<Structure>, RegExpPrototype *);

    static const ClassInfo info;
    const ClassInfo *classInfo() const override { return &info; }

    using InternalFunction::getOwnPropertySlot;
    bool getOwnPropertySlot(ExecState *, const Identifier &, PropertySlot &) override;
    bool getOwnPropertyDescriptor(ExecState *, const Identifier &, PropertyDescriptor &) override;
    using InternalFunction::put;
    void put(ExecState *, const Identifier &, JSValue, PutPropertySlot &) override;
    void getOwnPropertyNames(ExecState *, PropertyNameArray &, EnumerationMode) override;

    CallType getCallData(CallData &) override;
    ConstructType getConstructData(ConstructData &) override;

    // Matches regExp against subject from startOffset into the scratch vector; on success the
    // match becomes the last match. position is the match start or -1, length the match length;
    // offsets (when given) points at the vector of this attempt, valid until the next match.
    // With exec, a long search can be stopped by the time limit (position -1, exception pending).
    void performMatch(const RegExp *, const UString &subject, int startOffset, int &position, int &length,
                      int **offsets = nullptr, ExecState *exec = nullptr);
    // A new array of the last match (lazily filled from a private copy).
    JSObject *arrayOfMatches(ExecState *) const;

    JSValue getBackref(ExecState *, unsigned index) const;
    JSValue getLastParen(ExecState *) const;
    JSValue getLeftContext(ExecState *) const;
    JSValue getRightContext(ExecState *) const;

    const UString &input() const { return d->input; }
    void setInput(const UString &input) { d->input = input; }
    bool multiline() const { return d->multiline; }
    void setMultiline(bool multiline) { d->multiline = multiline; }
    const RegExpConstructorPrivate &lastMatchState() const { return *d; }

private:
    std::unique_ptr<RegExpConstructorPrivate> d;
};

static_assert(sizeof(RegExpConstructor) <= 8 * sizeof(void *), "the RegExp constructor fits a heap cell");

// The constructor's static rows every global object copies.
extern const HashTable regExpConstructorTable;

// new RegExp(pattern, flags) and RegExp(pattern, flags) alike; may run script code (ToString).
JSObject *constructRegExp(ExecState *, const ArgList &);

inline RegExpConstructor *asRegExpConstructor(JSValue value)
{
    return static_cast<RegExpConstructor *>(value.asCell());
}

} // namespace VS

#endif // RegExpConstructor_h
