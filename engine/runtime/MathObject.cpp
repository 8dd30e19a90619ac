/*
 * Gives scripts the Math object's numeric functions and constants. Apart from random, the native
 * functions convert their arguments with toNumber, compute with the C library or the rules in
 * MathFunctions.h, and box the result with jsNumber. Names resolve in two places: the constructor
 * stores the constants on the object, while functions are found through a table held by the
 * lexical global object. The property overrides fetch that table through one helper and use stored
 * properties alone when there is none.
 */
#include "MathObject.h"

#include "ArgList.h"
#include "BuiltinSupport.h"
#include "ExecState.h"
#include "JSGlobalObject.h"
#include "LookupInlines.h"
#include "MathFunctions.h"
#include <cmath>

namespace VS {

// The one-argument functions: the C library's function of the same name (fabs for abs).
#define MATH_UNARY_FUNCTION(name, libraryFunction)                                                           \
    static JSValue mathProtoFunc##name(ExecState *exec, JSObject *, JSValue, const ArgList &args)            \
    {                                                                                                        \
        return jsNumber(exec, std::libraryFunction(args.at(0).toNumber(exec)));                              \
    }
MATH_UNARY_FUNCTION(Abs, fabs)
MATH_UNARY_FUNCTION(ACos, acos)
MATH_UNARY_FUNCTION(ASin, asin)
MATH_UNARY_FUNCTION(ATan, atan)
MATH_UNARY_FUNCTION(Ceil, ceil)
MATH_UNARY_FUNCTION(Cos, cos)
MATH_UNARY_FUNCTION(Exp, exp)
MATH_UNARY_FUNCTION(Floor, floor)
MATH_UNARY_FUNCTION(Log, log)
MATH_UNARY_FUNCTION(Sin, sin)
MATH_UNARY_FUNCTION(Sqrt, sqrt)
MATH_UNARY_FUNCTION(Tan, tan)
#undef MATH_UNARY_FUNCTION

static JSValue mathProtoFuncATan2(ExecState *exec, JSObject *, JSValue, const ArgList &args)
{
    // Separate statements fix the conversion order, y before x: toNumber may run script code, and
    // C++ leaves the evaluation order of call arguments open.
    double y = args.at(0).toNumber(exec);
    double x = args.at(1).toNumber(exec);
    return jsNumber(exec, std::atan2(y, x));
}

static JSValue mathProtoFuncPow(ExecState *exec, JSObject *, JSValue, const ArgList &args)
{
    double x = args.at(0).toNumber(exec);
    double y = args.at(1).toNumber(exec);
    // std::pow alone would not do: it gives 1 for a base of 1 with a NaN exponent, where
    // ECMAScript requires NaN.
    return jsNumber(exec, mathPow(x, y));
}

static JSValue mathProtoFuncMax(ExecState *exec, JSObject *, JSValue, const ArgList &args)
{
    // Every argument passed takes part, whatever length the table row declares. Math.max(-0, 0)
    // goes from −Infinity to −0, then to +0 by the signed-zero rule. If a conversion throws, the
    // partial result is returned with the exception still pending.
    double result = mathMax(args.size(), [&](size_t index, double &number) {
        number = args.at(index).toNumber(exec);
        return !exec->hadException();
    });
    return jsNumber(exec, result);
}

static JSValue mathProtoFuncMin(ExecState *exec, JSObject *, JSValue, const ArgList &args)
{
    // Math.min(3, 0, -0) goes from +Infinity to 3, 0 and then −0. The lambda may leave a
    // meaningless number behind when it answers false, because the fold stops before reading it.
    double result = mathMin(args.size(), [&](size_t index, double &number) {
        number = args.at(index).toNumber(exec);
        return !exec->hadException();
    });
    return jsNumber(exec, result);
}

static JSValue mathProtoFuncRandom(ExecState *exec, JSObject *, JSValue, const ArgList &)
{
    // Each call advances the state kept by the global object, so calls under the same global
    // object share one sequence.
    return jsNumber(exec, exec->lexicalGlobalObject()->mathRandom().next());
}

static JSValue mathProtoFuncRound(ExecState *exec, JSObject *, JSValue, const ArgList &args)
{
    // std::round would differ on negative ties: it takes −2.5 to −3, while rounding half up gives
    // −2.
    return jsNumber(exec, mathRound(args.at(0).toNumber(exec)));
}

// The static_cast makes the compiler check the function's signature before reinterpret_cast turns
// the pointer into a plain integer.
#define MATH_FUNCTION_ROW(name, length, function)                                                            \
    {                                                                                                        \
        name, DontEnum | Function, reinterpret_cast<intptr_t>(static_cast<NativeFunction>(function)), length \
    }

// Without ReadOnly or DontDelete, scripts may replace or delete these functions, unlike the
// constants. The row with the null name marks the end and must stay last.
static const HashTableValue mathTableRows[] = {
    MATH_FUNCTION_ROW("abs", 1, mathProtoFuncAbs),
    MATH_FUNCTION_ROW("acos", 1, mathProtoFuncACos),
    MATH_FUNCTION_ROW("asin", 1, mathProtoFuncASin),
    MATH_FUNCTION_ROW("atan", 1, mathProtoFuncATan),
    MATH_FUNCTION_ROW("atan2", 2, mathProtoFuncATan2),
    MATH_FUNCTION_ROW("ceil", 1, mathProtoFuncCeil),
    MATH_FUNCTION_ROW("cos", 1, mathProtoFuncCos),
    MATH_FUNCTION_ROW("exp", 1, mathProtoFuncExp),
    MATH_FUNCTION_ROW("floor", 1, mathProtoFuncFloor),
    MATH_FUNCTION_ROW("log", 1, mathProtoFuncLog),
    MATH_FUNCTION_ROW("max", 2, mathProtoFuncMax),
    MATH_FUNCTION_ROW("min", 2, mathProtoFuncMin),
    MATH_FUNCTION_ROW("pow", 2, mathProtoFuncPow),
    MATH_FUNCTION_ROW("random", 0, mathProtoFuncRandom),
    MATH_FUNCTION_ROW("round", 1, mathProtoFuncRound),
    MATH_FUNCTION_ROW("sin", 1, mathProtoFuncSin),
    MATH_FUNCTION_ROW("sqrt", 1, mathProtoFuncSqrt),
    MATH_FUNCTION_ROW("tan", 1, mathProtoFuncTan),
    {nullptr, 0, 0, 0},
};

#undef MATH_FUNCTION_ROW

const HashTable mathTable = {0, 63, mathTableRows, nullptr};

// Null when there is no lexical global object, so callers must test the result before using it.
static const HashTable *mathTableOf(ExecState *exec)
{
    JSGlobalObject *globalObject = exec->lexicalGlobalObject();
    return globalObject ? globalObject->mathTable() : nullptr;
}

// The table is given as a function, not a pointer, because it depends on the global object of the
// running code.
const ClassInfo MathObject::info = {"Math", nullptr, nullptr, mathTableOf};

MathObject::MathObject(ExecState *exec, RefPtr<Structure> structure) : JSObject(std::move(structure))
{
    // Scripts can neither change, delete nor enumerate the constants. The literals have enough
    // digits to select one particular double each.
    const unsigned constant = ReadOnly | DontEnum | DontDelete;
    putDirectWithoutTransition(Identifier(exec, "E"), jsNumber(exec, 2.718281828459045), constant);
    putDirectWithoutTransition(Identifier(exec, "LN2"), jsNumber(exec, 0.6931471805599453), constant);
    putDirectWithoutTransition(Identifier(exec, "LN10"), jsNumber(exec, 2.302585092994046), constant);
    putDirectWithoutTransition(Identifier(exec, "LOG2E"), jsNumber(exec, 1.4426950408889634), constant);
    putDirectWithoutTransition(Identifier(exec, "LOG10E"), jsNumber(exec, 0.43429448190325176), constant);
    putDirectWithoutTransition(Identifier(exec, "PI"), jsNumber(exec, 3.141592653589793), constant);
    putDirectWithoutTransition(Identifier(exec, "SQRT1_2"), jsNumber(exec, 0.7071067811865476), constant);
    putDirectWithoutTransition(Identifier(exec, "SQRT2"), jsNumber(exec, 1.4142135623730951), constant);
}

bool MathObject::getOwnPropertySlot(ExecState *exec, const Identifier &propertyName, PropertySlot &slot)
{
    // Without a table only stored properties are found: PI still resolves, but a function not yet
    // stored does not.
    if (const HashTable *table = mathTableOf(exec))
        return getStaticFunctionSlot<JSObject>(exec, table, this, propertyName, slot);
    return JSObject::getOwnPropertySlot(exec, propertyName, slot);
}

bool MathObject::getOwnPropertyDescriptor(ExecState *exec, const Identifier &propertyName,
                                          PropertyDescriptor &descriptor)
{
    // Makes the same choice as getOwnPropertySlot; keep the two in step, or a property could be
    // readable yet have no descriptor.
    if (const HashTable *table = mathTableOf(exec))
        return getStaticFunctionDescriptor<JSObject>(exec, table, this, propertyName, descriptor);
    return JSObject::getOwnPropertyDescriptor(exec, propertyName, descriptor);
}

void MathObject::getOwnPropertyNames(ExecState *exec, PropertyNameArray &propertyNames, EnumerationMode mode)
{
    structure()->getPropertyNames(propertyNames, mode);
    // Adds the functions that may not be stored yet. The last argument becomes false once the
    // structure records a deleted static function, telling the helper that the rows no longer
    // match the object.
    if (const HashTable *table = mathTableOf(exec))
        getStaticTablePropertyNames(exec, table, propertyNames, mode,
                                    !structure()->hasDeletedStaticFunctions());
}

} // namespace VS
