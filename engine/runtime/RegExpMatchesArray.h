#ifndef RegExpMatchesArray_h
#define RegExpMatchesArray_h

// The array exec and match return: created holding only a copy of the last match (subject, group
// count, the (start, end) pairs) in the array's lazy-creation data, and filled with the
// substrings, "index" and "input" by the first property operation other than reading length.
// Once filled it is an ordinary array. Later matches never change it.

#include "JSArray.h"

namespace VS {

struct RegExpConstructorPrivate;

class RegExpMatchesArray : public JSArray {
public:
    RegExpMatchesArray(ExecState *, const RegExpConstructorPrivate &lastMatch);
    ~RegExpMatchesArray() override;

    bool getOwnPropertySlot(ExecState *, const Identifier &propertyName, PropertySlot &) override;
    bool getOwnPropertySlot(ExecState *, unsigned propertyName, PropertySlot &) override;
    bool getOwnPropertyDescriptor(ExecState *, const Identifier &propertyName, PropertyDescriptor &) override;
    void put(ExecState *, const Identifier &propertyName, JSValue, PutPropertySlot &) override;
    void put(ExecState *, unsigned propertyName, JSValue) override;
    bool deleteProperty(ExecState *, const Identifier &propertyName) override;
    bool deleteProperty(ExecState *, unsigned propertyName) override;
    void getOwnPropertyNames(ExecState *, PropertyNameArray &, EnumerationMode = EnumerableOnly) override;

private:
    void fillArrayInstanceIfNeeded(ExecState *exec)
    {
        if (lazyCreationData())
            fillArrayInstance(exec);
    }
    void fillArrayInstance(ExecState *);
};

} // namespace VS

#endif // RegExpMatchesArray_h
