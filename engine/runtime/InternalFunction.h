#ifndef InternalFunction_h
#define InternalFunction_h

// The base of every function object: an object with a read-only, hidden, undeletable "name".
// Most functions store the name first; a built-in constructor whose own properties come in a
// fixed order stores it itself, at its place in that order, through putName.

#include "JSObject.h"

namespace VS {

class InternalFunction : public JSObject {
public:
    static const ClassInfo info;
    const ClassInfo *classInfo() const override { return &info; }

    static RefPtr<Structure> createStructure(JSValue prototype)
    {
        return Structure::create(prototype,
                                 TypeInfo(ObjectType, ImplementsHasInstanceFlags | CustomOwnPropertyLookup |
                                                          CustomChildMarking | CustomPropertyNames));
    }

    const UString &name(ExecState *);
    UString displayName(ExecState *);
    UString calculatedDisplayName(ExecState *);

protected:
    static constexpr uint8_t ImplementsHasInstanceFlags = HasInstanceCheck;

    InternalFunction(ExecState *, RefPtr<Structure>, const Identifier &name);
    // For a constructor that calls putName once its earlier own properties are stored.
    explicit InternalFunction(RefPtr<Structure>);
    void putName(ExecState *, const Identifier &name);
};

} // namespace VS

#endif // InternalFunction_h
