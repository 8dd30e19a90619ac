#ifndef StringPrototype_h
#define StringPrototype_h

// String.prototype: a String object wrapping the empty string, with an own length of 0. Its
// methods are the rows of a static table, made into functions on first lookup.

#include "JSWrapperObjects.h"

namespace VS {

class JSGlobalObject;
class RegExp;
struct HashTable;

class StringPrototype : public StringObject {
public:
    StringPrototype(ExecState *, JSGlobalObject *, RefPtr<Structure>);

    static const ClassInfo info;
    const ClassInfo *classInfo() const override { return &info; }

    using StringObject::getOwnPropertySlot;
    bool getOwnPropertySlot(ExecState *, const Identifier &, PropertySlot &) override;
    bool getOwnPropertyDescriptor(ExecState *, const Identifier &, PropertyDescriptor &) override;
};

extern const HashTable stringTable;

enum TrimKind { TrimLeft = 1, TrimRight = 2, TrimBoth = TrimLeft | TrimRight };
// The this value as a string without the characters of whitespace (and U+200B) at the chosen ends.
JSValue trimString(ExecState *, JSValue thisValue, int kind);

// The replacement text for one match: `$` sequences expanded against source and the match's
// offsets; with no regExp only $$, $&, $` and $' are recognised.
UString substituteBackreferences(const UString &replacement, const UString &source, const int *ovector,
                                 const RegExp *);

} // namespace VS

#endif // StringPrototype_h
