// JSGlobalObject::reset: builds the prototypes, shared structures, constructors and global
// properties of the built-in library in dependency order. The order of the global properties is
// the order in which scripts list them.

#include "JSGlobalObject.h"

#include "Arguments.h"
#include "ArrayConstructor.h"
#include "ArrayPrototype.h"
#include "BooleanConstructor.h"
#include "BooleanPrototype.h"
#include "BuiltinSupport.h"
#include "DateConstructor.h"
#include "DatePrototype.h"
#include "ErrorConstructor.h"
#include "ErrorPrototype.h"
#include "FunctionConstructor.h"
#include "FunctionPrototype.h"
#include "GlobalEvalFunction.h"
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
#include "RegExpConstructor.h"
#include "RegExpObject.h"
#include "RegExpPrototype.h"
#include "StringConstructor.h"
#include "StringPrototype.h"
#include <cmath>
#include <initializer_list>

namespace VS {

// The position in this table is the index shared by nativeErrorPrototypes and
// d->nativeErrorConstructors, and reset also takes the global property names from it. The six
// entries must cover nativeErrorTypeCount, and a reorder changes which constructor sits in which
// slot of d as well as the order of the globals.
static const char *const nativeErrorNames[] = {"EvalError",   "RangeError", "ReferenceError",
                                               "SyntaxError", "TypeError",  "URIError"};

// Runs in passes: prototypes with the structures of their instances, then constructors, then the
// constructor links, then the global properties, and last the chain of this object itself. Each
// step may use only what an earlier one has made, since a structure takes its prototype as an
// argument when it is created. Results that other code asks this object for are stored in d. The
// rest stay in locals until a property refers to them.
void JSGlobalObject::reset(JSValue prototype)
{
    ExecState *exec = globalExec();
    const CommonIdentifiers &names = exec->propertyNames();

    installStaticFunctionFactory();

    // Function.prototype first: every built-in method's structure has it as its prototype.
    FunctionPrototype *functionPrototype =
        new (exec) FunctionPrototype(exec, InternalFunction::createStructure(jsNull()));
    d->functionPrototype = functionPrototype;
    // Stored before addFunctionProperties and before the prototypes that receive this global
    // object. The Array and Date constructors further down are handed this same structure.
    d->prototypeFunctionStructure = InternalFunction::createStructure(functionPrototype);
    // The two fields are passed by address so that the callee can set them in d.
    functionPrototype->addFunctionProperties(exec, this, &d->applyFunction, &d->callFunction);

    // Object.prototype, which Function.prototype then inherits from.
    ObjectPrototype *objectPrototype =
        new (exec) ObjectPrototype(exec, this, JSObject::createStructure(jsNull()));
    d->objectPrototype = objectPrototype;
    // The two root prototypes need each other, so Function.prototype starts with a null prototype
    // and is linked here. From now on its chain is Function.prototype, Object.prototype, null.
    functionPrototype->setPrototype(objectPrototype);
    // This is the structure for plain objects, such as the wrappers that the JSON functions
    // create. It comes from Object.prototype itself, so it can't be set any earlier.
    d->emptyObjectStructure = objectPrototype->inheritorID();

    // These structures need only the two root prototypes. Each gets its own createStructure call,
    // even where the arguments are equal, so that the fields of d don't share one structure.
    d->functionStructure = InternalFunction::createStructure(functionPrototype);
    d->callbackFunctionStructure = InternalFunction::createStructure(functionPrototype);
    d->argumentsStructure = Arguments::createStructure(objectPrototype);
    d->callbackConstructorStructure = JSObject::createStructure(objectPrototype);
    d->callbackObjectStructure = JSObject::createStructure(objectPrototype);

    // Array.prototype is itself an array.
    ArrayPrototype *arrayPrototype =
        new (exec) ArrayPrototype(exec, JSArray::createStructure(objectPrototype));
    // The same pattern repeats for the types below: the prototype's own structure inherits from
    // Object.prototype, and the structure stored in d for instances inherits from the new
    // prototype. An array's chain is thus Array.prototype, Object.prototype, null.
    d->arrayPrototype = arrayPrototype;
    d->arrayStructure = JSArray::createStructure(arrayPrototype);
    d->regExpMatchesArrayStructure = JSArray::createStructure(arrayPrototype);

    StringPrototype *stringPrototype =
        new (exec) StringPrototype(exec, this, JSWrapperObject::createStructure(objectPrototype));
    d->stringPrototype = stringPrototype;
    d->stringObjectStructure = JSWrapperObject::createStructure(stringPrototype);

    BooleanPrototype *booleanPrototype =
        new (exec) BooleanPrototype(exec, this, JSWrapperObject::createStructure(objectPrototype));
    d->booleanPrototype = booleanPrototype;
    d->booleanObjectStructure = JSWrapperObject::createStructure(booleanPrototype);

    NumberPrototype *numberPrototype =
        new (exec) NumberPrototype(exec, this, JSWrapperObject::createStructure(objectPrototype));
    d->numberPrototype = numberPrototype;
    d->numberObjectStructure = JSWrapperObject::createStructure(numberPrototype);

    DatePrototype *datePrototype =
        DatePrototype::create(exec, JSWrapperObject::createStructure(objectPrototype));
    d->datePrototype = datePrototype;
    d->dateStructure = JSWrapperObject::createStructure(datePrototype);

    RegExpPrototype *regExpPrototype =
        new (exec) RegExpPrototype(exec, this, JSObject::createStructure(objectPrototype));
    d->regExpPrototype = regExpPrototype;
    d->regExpStructure = RegExpObject::createStructure(regExpPrototype);

    // Reads emptyObjectStructure() and so has to come after that field is set above.
    d->methodCallDummy = new (exec) JSObject(emptyObjectStructure());

    // Error.prototype, then one prototype per native error type on top of it.
    ErrorPrototype *errorPrototype =
        new (exec) ErrorPrototype(exec, this, ErrorInstance::createStructure(objectPrototype));
    // Instances of Error use this structure. The one created next has the same prototype but
    // serves the native error prototypes, so the two are kept apart.
    d->errorStructure = ErrorInstance::createStructure(errorPrototype);
    RefPtr<Structure> nativeErrorPrototypeStructure = ErrorInstance::createStructure(errorPrototype);
    NativeErrorPrototype *nativeErrorPrototypes[nativeErrorTypeCount];
    // All the prototypes of this loop start from one shared structure and differ in the name they
    // are given: index 4 makes the one for TypeError. A TypeError instance therefore finds
    // TypeError.prototype, then Error.prototype, then Object.prototype.
    for (int i = 0; i < nativeErrorTypeCount; ++i) {
        UString name(nativeErrorNames[i]);
        nativeErrorPrototypes[i] =
            new (exec) NativeErrorPrototype(exec, nativeErrorPrototypeStructure, name, UString(""));
    }

    // The constructors.
    auto constructorStructure = [&] { return InternalFunction::createStructure(functionPrototype); };
    // Each call of constructorStructure makes a new structure, so no two of these constructors
    // share one. Every constructor takes its finished prototype as an argument, which is why this
    // block follows the prototypes.
    ObjectConstructor *objectConstructor =
        new (exec) ObjectConstructor(exec, this, constructorStructure(), objectPrototype);
    FunctionConstructor *functionConstructor =
        new (exec) FunctionConstructor(exec, constructorStructure(), functionPrototype);
    ArrayConstructor *arrayConstructor = new (exec)
        ArrayConstructor(exec, constructorStructure(), arrayPrototype, prototypeFunctionStructure());
    StringConstructor *stringConstructor =
        new (exec) StringConstructor(exec, this, constructorStructure(), stringPrototype);
    BooleanConstructor *booleanConstructor =
        new (exec) BooleanConstructor(exec, constructorStructure(), booleanPrototype);
    NumberConstructor *numberConstructor =
        new (exec) NumberConstructor(exec, constructorStructure(), numberPrototype);
    DateConstructor *dateConstructor =
        new (exec) DateConstructor(exec, constructorStructure(), prototypeFunctionStructure(), datePrototype);
    // Kept in d, as are errorConstructor and the native error constructors. The other constructors
    // are held in locals until the properties below refer to them.
    d->regExpConstructor = new (exec) RegExpConstructor(exec, constructorStructure(), regExpPrototype);
    ErrorConstructor *errorConstructor =
        new (exec) ErrorConstructor(exec, constructorStructure(), errorPrototype);
    d->errorConstructor = errorConstructor;
    // The native error constructors inherit from Error, as their prototypes do from Error.prototype.
    RefPtr<Structure> nativeErrorStructure = InternalFunction::createStructure(errorConstructor);
    // Pairs constructor i with prototype i. One structure serves the whole loop, and it needs
    // errorConstructor as its prototype, so Error has to be built first.
    for (int i = 0; i < nativeErrorTypeCount; ++i)
        d->nativeErrorConstructors[i] =
            new (exec) NativeErrorConstructor(exec, nativeErrorStructure, nativeErrorPrototypes[i]);

    // Each prototype's way back to its constructor.
    objectPrototype->putDirectWithoutTransition(names.constructor, objectConstructor, DontEnum);
    functionPrototype->putDirectWithoutTransition(names.constructor, functionConstructor, DontEnum);
    arrayPrototype->putDirect(names.constructor, arrayConstructor, DontEnum);
    stringPrototype->putDirectWithoutTransition(names.constructor, stringConstructor, DontEnum);
    booleanPrototype->putDirectWithoutTransition(names.constructor, booleanConstructor, DontEnum);
    numberPrototype->putDirectWithoutTransition(names.constructor, numberConstructor, DontEnum);
    datePrototype->putDirectWithoutTransition(names.constructor, dateConstructor, DontEnum);
    regExpPrototype->putDirectWithoutTransition(names.constructor, d->regExpConstructor, DontEnum);
    errorPrototype->putDirectWithoutTransition(names.constructor, errorConstructor, DontEnum);
    // These prototypes began with a common structure, so the link goes in through putDirect and
    // not through the WithoutTransition form, which the code above uses on prototypes created with
    // a structure of their own.
    for (int i = 0; i < nativeErrorTypeCount; ++i)
        nativeErrorPrototypes[i]->putDirect(names.constructor, d->nativeErrorConstructors[i], DontEnum);

    // Global properties: ordinary, writable and deletable, hidden from enumeration.
    putDirect(Identifier(exec, "Object"), objectConstructor, DontEnum);
    putDirect(Identifier(exec, "Function"), functionConstructor, DontEnum);
    putDirect(Identifier(exec, "Array"), arrayConstructor, DontEnum);
    // Boolean comes before String here although the constructors were created the other way round.
    // Creation order can change freely within its dependencies, but this order is what scripts
    // observe.
    putDirect(Identifier(exec, "Boolean"), booleanConstructor, DontEnum);
    putDirect(Identifier(exec, "String"), stringConstructor, DontEnum);
    putDirect(Identifier(exec, "Number"), numberConstructor, DontEnum);
    putDirect(Identifier(exec, "Date"), dateConstructor, DontEnum);
    putDirect(Identifier(exec, "RegExp"), d->regExpConstructor, DontEnum);
    putDirect(Identifier(exec, "Error"), errorConstructor, DontEnum);
    // Adds the names in table order, from EvalError to URIError, directly after Error.
    for (int i = 0; i < nativeErrorTypeCount; ++i)
        putDirect(Identifier(exec, nativeErrorNames[i]), d->nativeErrorConstructors[i], DontEnum);

    // Math and JSON are ordinary properties like the constructors; the three values are fixed.
    putDirect(Identifier(exec, "Math"),
              new (exec) MathObject(exec, JSObject::createStructure(objectPrototype)), DontEnum);
    putDirect(Identifier(exec, "NaN"), jsNumber(exec, NAN), ReadOnly | DontEnum | DontDelete);
    putDirect(Identifier(exec, "Infinity"), jsNumber(exec, INFINITY), ReadOnly | DontEnum | DontDelete);
    putDirect(Identifier(exec, "undefined"), jsUndefined(), ReadOnly | DontEnum | DontDelete);
    putDirect(Identifier(exec, "JSON"),
              new (exec) JSONObject(exec, JSObject::createStructure(objectPrototype)), DontEnum);

    // eval keeps this object alive and has a structure of its own.
    Identifier evalName(exec, "eval");
    d->evalFunction = new (exec) GlobalEvalFunction(
        exec, InternalFunction::createStructure(functionPrototype), 1, evalName, globalFuncEval, this);
    // The function object already exists and is also held in d->evalFunction, so it is stored as
    // it is, while putBuiltinFunction below is given only a name, a number and the native
    // function.
    putDirectFunction(evalName, d->evalFunction, DontEnum);
    // The number is the function's length as scripts read it: 2 for parseInt, which takes a string
    // and a radix, and 1 for the others.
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

    // Comes last because it reads objectPrototype(), which the steps above have replaced.
    resetPrototype(prototype);
}

// Gives this object the prototype and then makes sure that the chain ends in Object.prototype.
// With a prototype P whose own prototype is null, the result is this object, P, Object.prototype.
// With a prototype that is no object, Object.prototype is attached directly to this object.
void JSGlobalObject::resetPrototype(JSValue prototype)
{
    setPrototype(prototype);
    JSObject *objectPrototype = this->objectPrototype();
    JSObject *last = this;
    // Stops at the last object of the chain, the one whose prototype is not an object. The chain
    // must be free of cycles for the loop to end.
    for (JSValue next = last->prototype(); next.isObject(); next = last->prototype())
        last = asObject(next);
    // If the chain already ends in Object.prototype there is nothing to add, and setting it again
    // would make Object.prototype its own prototype.
    if (last != objectPrototype)
        last->setPrototype(objectPrototype);
}

} // namespace VS
