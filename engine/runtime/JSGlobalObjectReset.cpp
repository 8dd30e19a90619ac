// JSGlobalObject::reset: builds the prototypes, constructors and global properties of the built-in
// library in dependency order. Function.prototype comes first because every built-in method's
// structure has it as its prototype; Object.prototype is then put under it.

#include "JSGlobalObject.h"

#include "Arguments.h"
#include "ArrayConstructor.h"
#include "ArrayPrototype.h"
#include "BooleanConstructor.h"
#include "BooleanPrototype.h"
#include "BuiltinSupport.h"
#include "ErrorConstructor.h"
#include "ErrorPrototype.h"
#include "FunctionConstructor.h"
#include "FunctionPrototype.h"
#include "GlobalFunctions.h"
#include "JSONObject.h"
#include "JSString.h"
#include "MathObject.h"
#include "NativeErrorConstructor.h"
#include "NativeErrorPrototype.h"
#include "NumberConstructor.h"
#include "NumberPrototype.h"
#include "ObjectConstructor.h"
#include "ObjectPrototype.h"
#include <cmath>
#include <initializer_list>

namespace VS {

static const char *const nativeErrorNames[] = { "EvalError", "RangeError", "ReferenceError", "SyntaxError", "TypeError", "URIError" };

void JSGlobalObject::reset(JSValue prototype)
{
    ExecState *exec = globalExec();
    const CommonIdentifiers &names = exec->propertyNames();

    installStaticFunctionFactory();
    resetTableCopy(d->mathTable, VS::mathTable);
    resetTableCopy(d->numberTable, VS::numberTable);

    // Function.prototype and the structure of built-in methods.
    FunctionPrototype *functionPrototype = new (exec) FunctionPrototype(exec, InternalFunction::createStructure(jsNull()));
    setFunctionPrototype(functionPrototype);
    d->prototypeFunctionStructure = InternalFunction::createStructure(functionPrototype);
    functionPrototype->addFunctionProperties(exec, this, &d->applyFunction, &d->callFunction);

    // Object.prototype, which Function.prototype then inherits from.
    ObjectPrototype *objectPrototype = new (exec) ObjectPrototype(exec, this, JSObject::createStructure(jsNull()));
    functionPrototype->setPrototype(objectPrototype);
    JSObject *previousObjectPrototype = d->objectPrototype;
    setObjectPrototype(objectPrototype);
    d->argumentsStructure = Arguments::createStructure(objectPrototype);
    // Prototypes built elsewhere (or not yet) move onto the new Object.prototype.
    for (JSObject *other : { d->arrayPrototype, d->stringPrototype, d->datePrototype, d->regExpPrototype }) {
        if (other && other->prototype() == JSValue(previousObjectPrototype))
            other->setPrototype(objectPrototype);
    }

    // Array.prototype is itself an array; engine-made arrays share one structure on it.
    ArrayPrototype *arrayPrototype = new (exec) ArrayPrototype(exec, JSArray::createStructure(objectPrototype), prototypeFunctionStructure());
    setArrayPrototype(arrayPrototype);
    setArrayStructure(JSArray::createStructure(arrayPrototype));

    BooleanPrototype *booleanPrototype = new (exec) BooleanPrototype(exec, this, JSWrapperObject::createStructure(objectPrototype));
    setBooleanPrototype(booleanPrototype);
    NumberPrototype *numberPrototype = new (exec) NumberPrototype(exec, this, JSWrapperObject::createStructure(objectPrototype));
    setNumberPrototype(numberPrototype);

    // The error prototypes: Error.prototype, then one per native error type on top of it.
    ErrorPrototype *errorPrototype = new (exec) ErrorPrototype(exec, this, ErrorInstance::createStructure(objectPrototype));
    setErrorPrototype(GeneralError, errorPrototype);
    RefPtr<Structure> nativeErrorPrototypeStructure = ErrorInstance::createStructure(errorPrototype);
    NativeErrorPrototype *nativeErrorPrototypes[errorTypeCount - 1];
    for (int type = EvalError; type <= URIError; ++type) {
        UString name(nativeErrorNames[type - 1]);
        nativeErrorPrototypes[type - 1] = new (exec) NativeErrorPrototype(exec, nativeErrorPrototypeStructure, name, name);
        setErrorPrototype(static_cast<ErrorType>(type), nativeErrorPrototypes[type - 1]);
    }

    // The constructors, and each prototype's way back to its constructor.
    auto constructorStructure = [&] { return InternalFunction::createStructure(functionPrototype); };
    ObjectConstructor *objectConstructor = new (exec) ObjectConstructor(exec, this, constructorStructure(), objectPrototype);
    FunctionConstructor *functionConstructor = new (exec) FunctionConstructor(exec, constructorStructure(), functionPrototype);
    ArrayConstructor *arrayConstructor = new (exec) ArrayConstructor(exec, constructorStructure(), arrayPrototype, prototypeFunctionStructure());
    BooleanConstructor *booleanConstructor = new (exec) BooleanConstructor(exec, constructorStructure(), booleanPrototype);
    NumberConstructor *numberConstructor = new (exec) NumberConstructor(exec, constructorStructure(), numberPrototype);
    ErrorConstructor *errorConstructor = new (exec) ErrorConstructor(exec, constructorStructure(), errorPrototype);
    d->objectConstructor = objectConstructor;
    d->functionConstructor = functionConstructor;
    d->errorConstructor = errorConstructor;
    RefPtr<Structure> nativeErrorStructure = constructorStructure();
    for (int type = EvalError; type <= URIError; ++type)
        d->nativeErrorConstructors[type] = new (exec) NativeErrorConstructor(exec, nativeErrorStructure, nativeErrorPrototypes[type - 1]);

    objectPrototype->putDirectWithoutTransition(names.constructor, objectConstructor, DontEnum);
    functionPrototype->putDirectWithoutTransition(names.constructor, functionConstructor, DontEnum);
    arrayPrototype->putDirect(names.constructor, arrayConstructor, DontEnum);
    booleanPrototype->putDirectWithoutTransition(names.constructor, booleanConstructor, DontEnum);
    numberPrototype->putDirectWithoutTransition(names.constructor, numberConstructor, DontEnum);
    errorPrototype->putDirectWithoutTransition(names.constructor, errorConstructor, DontEnum);
    for (int type = EvalError; type <= URIError; ++type)
        nativeErrorPrototypes[type - 1]->putDirect(names.constructor, d->nativeErrorConstructors[type], DontEnum);

    // Global properties: ordinary, writable and deletable, hidden from enumeration.
    putDirect(Identifier(exec, "Object"), objectConstructor, DontEnum);
    putDirect(Identifier(exec, "Function"), functionConstructor, DontEnum);
    putDirect(Identifier(exec, "Array"), arrayConstructor, DontEnum);
    putDirect(Identifier(exec, "Boolean"), booleanConstructor, DontEnum);
    putDirect(Identifier(exec, "Number"), numberConstructor, DontEnum);
    putDirect(Identifier(exec, "Error"), errorConstructor, DontEnum);
    for (int type = EvalError; type <= URIError; ++type)
        putDirect(Identifier(exec, nativeErrorNames[type - 1]), d->nativeErrorConstructors[type], DontEnum);

    // Writable but undeletable.
    putDirect(Identifier(exec, "Math"), new (exec) MathObject(exec, JSObject::createStructure(objectPrototype)), DontEnum | DontDelete);
    putDirect(Identifier(exec, "NaN"), jsNumber(exec, NAN), DontEnum | DontDelete);
    putDirect(Identifier(exec, "Infinity"), jsNumber(exec, INFINITY), DontEnum | DontDelete);
    putDirect(Identifier(exec, "undefined"), jsUndefined(), DontEnum | DontDelete);
    putDirect(Identifier(exec, "JSON"), new (exec) JSONObject(exec, JSObject::createStructure(objectPrototype), prototypeFunctionStructure()),
              DontEnum | DontDelete);

    d->evalFunction = putBuiltinFunction(exec, this, this, "eval", 1, globalFuncEval);
    putBuiltinFunction(exec, this, this, "parseInt", 2, globalFuncParseInt);
    putBuiltinFunction(exec, this, this, "parseFloat", 1, globalFuncParseFloat);
    putBuiltinFunction(exec, this, this, "isNaN", 1, globalFuncIsNaN);
    putBuiltinFunction(exec, this, this, "isFinite", 1, globalFuncIsFinite);
    putBuiltinFunction(exec, this, this, "escape", 1, globalFuncEscape);
    putBuiltinFunction(exec, this, this, "unescape", 1, globalFuncUnescape);
    putBuiltinFunction(exec, this, this, "decodeURI", 1, globalFuncDecodeURI);
    putBuiltinFunction(exec, this, this, "decodeURIComponent", 1, globalFuncDecodeURIComponent);
    putBuiltinFunction(exec, this, this, "encodeURI", 1, globalFuncEncodeURI);
    putBuiltinFunction(exec, this, this, "encodeURIComponent", 1, globalFuncEncodeURIComponent);

    resetStringAndRegExp(exec, objectPrototype, functionPrototype);
    resetDate(exec, objectPrototype, functionPrototype);

    resetPrototype(prototype);
}

void JSGlobalObject::resetPrototype(JSValue prototype)
{
    setPrototype(prototype);
    JSObject *objectPrototype = this->objectPrototype();
    JSObject *last = this;
    for (JSValue next = last->prototype(); next.isObject(); next = last->prototype())
        last = asObject(next);
    if (last != objectPrototype)
        last->setPrototype(objectPrototype);
}

} // namespace VS
