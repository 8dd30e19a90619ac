// The String and RegExp part of JSGlobalObject::reset: prototypes, constructors, the structures
// of their instances and the per-global copies of their tables.

#include "JSGlobalObject.h"

#include "BuiltinSupport.h"
#include "InternalFunction.h"
#include "JSArray.h"
#include "RegExpConstructor.h"
#include "RegExpObject.h"
#include "RegExpPrototype.h"
#include "StringConstructor.h"
#include "StringPrototype.h"

namespace VS {

// Both prototypes passed in must already be built, because the structures made here are based on
// them.
void JSGlobalObject::resetStringAndRegExp(ExecState *exec, JSObject *objectPrototype, JSObject *functionPrototype)
{
    const CommonIdentifiers &names = exec->propertyNames();
    // The table copies come first, so they are in place when the prototypes and constructors are
    // created.
    resetTableCopy(d->stringTable, VS::stringTable);
    resetTableCopy(d->regExpTable, VS::regExpTable);
    resetTableCopy(d->regExpConstructorTable, VS::regExpConstructorTable);

    StringPrototype *stringPrototype = new (exec) StringPrototype(exec, this, JSWrapperObject::createStructure(objectPrototype));
    setStringPrototype(stringPrototype);
    StringConstructor *stringConstructor = new (exec) StringConstructor(exec, this, InternalFunction::createStructure(functionPrototype), stringPrototype);
    d->stringConstructor = stringConstructor;
    stringPrototype->putDirectWithoutTransition(names.constructor, stringConstructor, DontEnum);
    putDirect(Identifier(exec, "String"), stringConstructor, DontEnum);

    RegExpPrototype *regExpPrototype = new (exec) RegExpPrototype(exec, this, JSObject::createStructure(objectPrototype));
    setRegExpPrototype(regExpPrototype);
    d->regExpStructure = RegExpObject::createStructure(regExpPrototype);
    // Dropped instead of built, since it depends on Array.prototype; regExpMatchesArrayStructure()
    // makes it at first use.
    d->regExpMatchesArrayStructure = nullptr;
    RegExpConstructor *regExpConstructor = new (exec) RegExpConstructor(exec, InternalFunction::createStructure(functionPrototype), regExpPrototype);
    d->regExpConstructor = regExpConstructor;
    regExpPrototype->putDirectWithoutTransition(names.constructor, regExpConstructor, DontEnum);
    putDirect(Identifier(exec, "RegExp"), regExpConstructor, DontEnum);
}

Structure *JSGlobalObject::regExpMatchesArrayStructure()
{
    JSValue arrayPrototype = d->arrayPrototype ? JSValue(d->arrayPrototype) : JSValue(d->objectPrototype);
    if (!d->regExpMatchesArrayStructure || d->regExpMatchesArrayStructure->storedPrototype() != arrayPrototype)
        d->regExpMatchesArrayStructure = JSArray::createStructure(arrayPrototype);
    // The field in d keeps the reference. A later call that rebuilds the structure releases it, so
    // a caller must not hold the bare pointer across such a change.
    return d->regExpMatchesArrayStructure.get();
}

} // namespace VS
