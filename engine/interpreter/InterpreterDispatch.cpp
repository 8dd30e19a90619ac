// The dispatch loop. Every handler reads its operands relative to vPC, does its work, moves vPC
// and jumps to the next handler through the address stored in the next opcode word.

#include "Interpreter.h"

#include "CallWindow.h"

#include "Arguments.h"
#include "Debugger.h"
#include "Error.h"
#include "ExceptionHelpers.h"
#include "InterpreterProfiling.h"
#include "JSActivation.h"
#include "JSArray.h"
#include "JSByteArray.h"
#include "JSFunction.h"
#include "JSGlobalObject.h"
#include "JSNumberCell.h"
#include "JSPropertyNameIterator.h"
#include "JSStaticScopeObject.h"
#include "JSString.h"
#include "Operations.h"
#include "PolymorphicAccessStructureList.h"
#include "PropertyNameArray.h"
#include "RegExpObject.h"
#include "ScopeChain.h"
#include "ScopeChainNode.h"
#include "ScriptGlobalObject.h"

#include <cmath>
#include <new>

namespace VS {

namespace {

// Runs bytecode in one C++ function, privateExecute, with small inline helpers in front of it that
// answer the common cases of arithmetic, comparison, property access and calls before falling back
// to the generic runtime. The running function is described by frame, codeBlock, exec and vPC; a
// call from script to script and its return just swap these, so they add no native stack depth.
// Property instructions start out generic, are turned in place into cached forms, and return to a
// shared generic path when an object's shape no longer matches. A failing handler puts the thrown
// value in exceptionValue and jumps to vm_throw, which resumes at a handler or gives the value to
// the caller. One run with InitializeAndReturn fills the table of handler addresses.
inline bool isImmediateRange(int64_t value)
{
    return value >= JSValue::minImmediateInt && value <= JSValue::maxImmediateInt;
}

// The number an operand holds, read inline when it is an immediate or a number cell; the
// arithmetic handlers ask this of every operand, and the generic conversion costs two calls.
inline bool readNumber(JSValue value, double &number)
{
    if (value.isImmediateInteger()) {
        number = value.getInt32Fast();
        return true;
    }
    // The type tag in the structure is what makes the downcast below valid, so it has to be tested
    // first. When the function returns false, number has not been written, and callers must not
    // read it.
    if (value.isCell() && value.asCell()->structure()->typeInfo().type() == NumberType) {
        number = static_cast<JSNumberCell *>(value.asCell())->value();
        return true;
    }
    return false;
}

// An own data property of a plain object (one without its own property lookup), or the empty
// value. Accessors and everything else are left to the generic lookup.
inline JSValue readOwnDataProperty(JSValue base, const Identifier &name)
{
    if (!base.isCell())
        return JSValue();
    Structure *structure = base.asCell()->structure();
    const TypeInfo &info = structure->typeInfo();
    // An object class with its own lookup may answer differently from what its structure lists,
    // and where accessors exist the stored slot may hold an accessor rather than the value to
    // return. Both are refused before the structure is searched, so an offset found below can be
    // read directly.
    if (info.type() != ObjectType || info.overridesGetOwnPropertySlot() ||
        structure->hasGetterSetterProperties())
        return JSValue();
    unsigned attributes;
    JSCell *specificValue;
    PropertyOffset offset = structure->get(name, attributes, specificValue);
    if (offset == notFound)
        return JSValue();
    return asObject(base)->getDirectOffset(offset);
}

// Overwrites an existing writable own data property of an ordinary object, as a put would; false
// when the put needs the generic path (a new property, attributes, accessors, a function the
// structure has recorded, an object class with its own put, or "__proto__", which a put never
// stores as a property).
inline bool writeOwnDataProperty(ExecState *exec, JSValue base, const Identifier &name, JSValue value)
{
    if (!base.isCell() || name == exec->propertyNames().underscoreProto)
        return false;
    Structure *structure = base.asCell()->structure();
    if (structure->typeInfo().type() != ObjectType || structure->hasGetterSetterProperties())
        return false;
    unsigned attributes;
    JSCell *specificValue;
    PropertyOffset offset = structure->get(name, attributes, specificValue);
    // Attributes must be zero, since a flag such as ReadOnly changes what a put does. The class is
    // compared by exact address, so an object of a derived class is refused too, even when its
    // structure has the same type tag.
    if (offset == notFound || attributes || specificValue || asObject(base)->classInfo() != &JSObject::info)
        return false;
    // The property exists already, so the shape stays as it is: there is no transition to make and
    // no storage to grow, and cached reads of this shape remain valid.
    asObject(base)->putDirectOffset(offset, value);
    return true;
}

// ToInt32 and ToUint32 with numbers read inline, for the bit operators.
inline int32_t toInt32Fast(ExecState *exec, JSValue value)
{
    double number;
    if (value.isImmediateInteger())
        return value.getInt32Fast();
    // Beyond this line the value is a double. NaN fails both range comparisons and so reaches the
    // full conversion, as do the infinities and large values: 3000000000 is above the range and
    // wraps there to -1294967296. Converting such a value with a plain cast would be undefined in
    // C++.
    if (!readNumber(value, number))
        return value.toInt32(exec);
    // In range, ToInt32 is truncation toward zero.
    return number >= -2147483648.0 && number < 2147483648.0 ? static_cast<int32_t>(number)
                                                            : JSValue::toInt32(number);
}

inline uint32_t toUInt32Fast(ExecState *exec, JSValue value)
{
    double number;
    if (value.isImmediateInteger())
        return static_cast<uint32_t>(value.getInt32Fast());
    if (!readNumber(value, number))
        return value.toUInt32(exec);
    // Negative values go through int32_t first, because casting a negative double straight to an
    // unsigned type is undefined unless it truncates to zero. For example -1.5 truncates to -1 and
    // then wraps to 4294967295. Values from 2147483648 up to 4294967295 take the direct cast
    // below, and the rest the full conversion.
    if (number >= -2147483648.0 && number < 2147483648.0)
        return static_cast<uint32_t>(static_cast<int32_t>(number));
    return number >= 0 && number < 4294967296.0 ? static_cast<uint32_t>(number) : JSValue::toUInt32(number);
}

// An array index operand, with immediates read inline.
inline bool readIndex(JSValue property, uint32_t &index)
{
    // A negative immediate still writes its wrapped value to index but returns false, so index
    // means something only after true. A key of -1 is thus handled by name, as the property "-1",
    // and not as element 4294967295.
    if (property.isImmediateInteger()) {
        index = static_cast<uint32_t>(property.getInt32Fast());
        return property.getInt32Fast() >= 0;
    }
    return property.getUInt32(index);
}

// ToNumber, with numbers read inline; anything else converts as usual (and may run script code).
inline double toNumberFast(ExecState *exec, JSValue value)
{
    double number;
    return readNumber(value, number) ? number : value.toNumber(exec);
}

// The prototype (for lookups) of objects of `structure`, when its shape is `expected`.
inline JSObject *prototypeWithStructure(ExecState *exec, Structure *structure, Structure *expected)
{
    JSValue prototype = structure->prototypeForLookup(exec);
    return prototype.isObject() && asObject(prototype)->structure() == expected ? asObject(prototype)
                                                                                : nullptr;
}

// The object `count` prototype steps from `object`, when every step has the shape the chain
// recorded; null otherwise.
inline JSObject *endOfCachedChain(ExecState *exec, JSObject *object, StructureChain *chain, int count)
{
    // Entry i is the shape expected of the object reached by step i + 1, so the starting object's
    // own shape is the caller's to check. With a count of 2, the first prototype must match entry
    // 0 and the second entry 1, and the second is returned. A mismatch makes object null, which
    // also ends the loop; a count of 0 returns the object itself.
    RefPtr<Structure> *structures = chain->head();
    for (int i = 0; i < count && object; ++i)
        object = prototypeWithStructure(exec, object->structure(), structures[i].get());
    return object;
}

// The object that holds a read's value, and the value's offset there, when one of the list's
// entries describes the base's shape; null when none does.
inline JSObject *holderInList(ExecState *exec, JSObject *base, const PolymorphicAccessStructureList &list,
                              int count, PropertyOffset &offset)
{
    Structure *structure = base->structure();
    for (int i = 0; i < count; ++i) {
        const PolymorphicAccessStructureList::Entry &entry = list.entries[i];
        // The first entry for this shape decides: if its prototypes have changed since, the result
        // is null and later entries are not tried. offset is written before that is known, so
        // callers may use it only together with a non-null holder.
        if (entry.base != structure)
            continue;
        offset = entry.offset;
        if (!entry.prototypeCount)
            return base;
        if (!entry.isChain)
            return prototypeWithStructure(exec, structure, entry.u.prototypeStructure);
        return endOfCachedChain(exec, base, entry.u.chain, entry.prototypeCount);
    }
    return nullptr;
}

// Whether the prototypes of objects of `structure` (for lookups, up to the first non-object) still
// have the shapes a cached write recorded.
inline bool prototypesHaveShapes(ExecState *exec, Structure *structure, StructureChain *chain)
{
    RefPtr<Structure> *expected = chain->head();
    // The next prototype is taken from the structure just compared, so the walk stops at the first
    // changed shape and looks at nothing behind it. A structure whose prototype is not an object
    // has nothing to verify and gives true at once.
    for (JSValue prototype = structure->prototypeForLookup(exec); prototype.isObject(); ++expected) {
        Structure *prototypeStructure = asObject(prototype)->structure();
        if (prototypeStructure != expected->get())
            return false;
        prototype = prototypeStructure->prototypeForLookup(exec);
    }
    return true;
}

// Adds a property as a cached transition does: the storage grows when the new shape needs more,
// the object takes the new shape and the value goes to its offset.
// False, with nothing changed, when the larger property storage cannot be had.
inline bool addPropertyByTransition(JSObject *object, Structure *oldStructure, Structure *newStructure,
                                    PropertyOffset offset, JSValue value)
{
    // The storage must grow before the object takes the new shape, because the new offset may lie
    // past the old capacity. It is also the one step that can fail, and failing here leaves the
    // object with its old shape and old properties intact. Equal capacities skip the allocation.
    if (oldStructure->propertyStorageCapacity() != newStructure->propertyStorageCapacity() &&
        !object->tryAllocatePropertyStorage(oldStructure->propertyStorageCapacity(),
                                            newStructure->propertyStorageCapacity()))
        return false;
    object->setStructure(RefPtr<Structure>(newStructure));
    object->putDirectOffset(offset, value);
    return true;
}

// How a callee is called: read directly from a function object of the plain function class, the
// common case, and through the virtual call otherwise.
inline CallType readCallData(JSValue callee, CallData &callData)
{
    // The test is for the exact class, not for inheritance: a derived class may override the
    // virtual call, and going past it would ignore that override.
    if (callee.isCell() && isExactlyJSFunction(callee.asCell()))
        return asFunction(callee)->readCallData(callData);
    return callee.getCallData(callData);
}

inline ConstructType readConstructData(JSValue callee, ConstructData &constructData)
{
    if (callee.isCell() && isExactlyJSFunction(callee.asCell()))
        return asFunction(callee)->readConstructData(constructData);
    return callee.getConstructData(constructData);
}

// The relational operators with numbers compared inline; anything else (strings, objects, which
// may run script code) takes the generic comparison.
inline bool lessThan(ExecState *exec, JSValue a, JSValue b)
{
    // Immediates are compared as integers first, which saves the conversion to double. When both
    // operands are numbers, no script can run, but the generic comparison may call valueOf or
    // toString, so callers check for an exception afterwards.
    if (a.isImmediateInteger() && b.isImmediateInteger())
        return a.getInt32Fast() < b.getInt32Fast();
    double x, y;
    if (readNumber(a, x) && readNumber(b, y))
        return x < y;
    return jsLess(exec, a, b);
}

// This cannot be written as the negation of lessThan with the operands swapped: with NaN on either
// side both relations are false, and the negation would give true.
inline bool lessThanOrEqual(ExecState *exec, JSValue a, JSValue b)
{
    if (a.isImmediateInteger() && b.isImmediateInteger())
        return a.getInt32Fast() <= b.getInt32Fast();
    double x, y;
    if (readNumber(a, x) && readNumber(b, y))
        return x <= y;
    return jsLessEq(exec, a, b);
}

// Strict equality with numbers and cells that are not strings compared inline.
inline bool strictlyEqual(ExecState *exec, JSValue a, JSValue b)
{
    // Two immediates are equal exactly when their encoded values are. Mixed cases have to go on,
    // since an immediate integer may still equal a number held in a cell.
    if (a.isImmediate() && b.isImmediate())
        return a == b;
    double x = 0, y = 0;
    // Numbers are settled before the identity test below because NaN must differ from itself, even
    // when both operands are the very same cell. Comparing as doubles also makes 0 and -0 equal.
    // If just one side is a number the answer is false, as strict equality converts nothing.
    if (readNumber(a, x))
        return readNumber(b, y) && x == y;
    if (readNumber(b, y))
        return false;
    if (a == b)
        return true;
    return a.isString() && b.isString() && JSValue::strictEqualSlowCase(exec, a, b);
}

// Loose equality with integers and numbers compared inline.
inline bool looselyEqual(ExecState *exec, JSValue a, JSValue b)
{
    if (a.isImmediateInteger() && b.isImmediateInteger())
        return a == b;
    double x, y;
    // Comparing the doubles gives the language's rules for NaN and for signed zero directly. Pairs
    // where one side is not a number, such as a string and a number, need conversions that may run
    // script code, and those are left to the generic comparison.
    if (readNumber(a, x) && readNumber(b, y))
        return x == y;
    return JSValue::equalSlowCase(exec, a, b);
}

// An arithmetic result: an immediate, or a number cell allocated and built inline (the spare half
// of the last cell taken for numbers, most of the time).
inline JSValue numberResult(JSGlobalData *globalData, double number)
{
    JSValue result;
    if (JSValue::tryMakeImmediate(number, result))
        return result;
    void *cell = globalData->heap.allocateNumber(sizeof(JSNumberCell));
    return JSValue(new (cell) JSNumberCell(globalData->numberStructure.get(), number));
}

} // namespace

// Runs from the start of the frame's code block until a return to a native caller, the end of a
// program, or an exception no handler takes. In that last case it stores the thrown value through
// exception and returns the empty value. The frame must already be set up in registerFile, with
// its header slots filled. With InitializeAndReturn the other arguments are not used and no
// bytecode runs.
JSValue Interpreter::privateExecute(ExecutionFlag flag, RegisterFile *registerFile, Register *frame,
                                    JSValue *exception)
{
    if (flag == InitializeAndReturn) {
// The address of a label can be taken just inside the function that contains it, by a compiler
// extension, which is why the table is filled here. Each opcode in the list needs a label of its
// name followed by _handler, or this does not compile.
#define VS_LABEL_ADDRESS(number, name, length, operands, meaning) m_opcodeTable[number] = &&name##_handler;
        FOR_EACH_OPCODE(VS_LABEL_ADDRESS)
#undef VS_LABEL_ADDRESS
        return JSValue();
    }

    JSGlobalData *globalData = m_globalData;
    CodeBlock *codeBlock = Frame::codeBlock(frame);
    Instruction *vPC = codeBlock->instructions().data();
    // Native code called from a handler sees the running frame.
    ExecState *exec = ExecState::fromRegisters(frame);
    // Counts down on taken loop jumps and on names handed out by for-in, not on every instruction.
    // Outside CHECK_FOR_TIMEOUT it stays above zero, and vm_throw depends on that: it takes a zero
    // to mean that the script ran out of time.
    uint32_t tickCount = m_timeoutChecker->ticksUntilNextCheck();
    JSValue exceptionValue;
    // Operands of the call being made, shared by the call forms (see op_call_common).
    int callDst = 0;
    int callArgc = 0;
    int callRegisterOffset = 0;
    JSValue callCallee;
    bool explicitThrow = false;
    InterpreterProfiling::ProfiledRun profiledRun(frame);

// A computed goto leaves scopes without running destructors. A handler local that owns something,
// such as an Identifier or a ScopeChain, therefore has to sit in an inner block that closes before
// this is used. The plain gotos to vm_throw do run destructors.
#define NEXT_INSTRUCTION() goto * vPC->opcode
// Word 0 of an instruction holds the handler address, so operands are numbered from 1. REG also
// accepts constants, while DST names a frame register and must not be given a constant's index.
#define OPERAND(n) static_cast<int>(vPC[n].operand)
#define REG(n) readRegister(OPERAND(n))
#define DST(n) frame[OPERAND(n)]
// Runtime calls report failure by setting globalData->exception, so this has to follow any call
// that may run script code or allocate a script value that can fail. It must come before the
// destination is written and before vPC moves: a catch block then sees the old register, and the
// handler is looked up from the failing instruction.
#define CHECK_FOR_EXCEPTION()                                                                                \
    do {                                                                                                     \
        if (globalData->exception) {                                                                         \
            exceptionValue = globalData->exception;                                                          \
            goto vm_throw;                                                                                   \
        }                                                                                                    \
    } while (0)
// When time is up, the jump leaves tickCount at zero, and vm_throw replaces the null set here with
// the interrupted-execution exception. Otherwise a new count is fetched first, so that an
// exception left pending by the check itself does not look like a timeout.
#define CHECK_FOR_TIMEOUT()                                                                                  \
    do {                                                                                                     \
        if (!--tickCount) {                                                                                  \
            if (m_timeoutChecker->didTimeOut(exec, Frame::scopeChain(frame)->globalObject)) {                \
                exceptionValue = jsNull();                                                                   \
                goto vm_throw;                                                                               \
            }                                                                                                \
            tickCount = m_timeoutChecker->ticksUntilNextCheck();                                             \
            CHECK_FOR_EXCEPTION();                                                                           \
        }                                                                                                    \
    } while (0)
// Must follow each change of frame. With a stale codeBlock, constants, identifiers and bytecode
// offsets would be read from the wrong function, and native code given a stale exec would see the
// wrong caller.
#define RESET_FRAME_STATE()                                                                                  \
    do {                                                                                                     \
        codeBlock = Frame::codeBlock(frame);                                                                 \
        exec = ExecState::fromRegisters(frame);                                                              \
    } while (0)

    // Constants share the index space with registers and start at firstConstantRegisterIndex, so
    // an instruction can name either in the same operand. The captures are by reference, which
    // keeps this right after a call or return has switched frame and codeBlock.
    auto readRegister = [&](int index) -> JSValue {
        if (index >= firstConstantRegisterIndex)
            return codeBlock->constantRegister(index - firstConstantRegisterIndex);
        return frame[index].jsValue();
    };

    // The call and return paths read one counter unless a debugger is attached somewhere.
    auto attachedDebugger = [&](ScopeChainNode *scopeChain) -> Debugger * {
        return globalData->attachedDebuggerCount ? debuggerFor(scopeChain->globalObject) : nullptr;
    };

    // Memory that runs out with the reserve already spent surfaces as std::bad_alloc from
    // whatever allocated: it is caught here and thrown to the script as the out-of-memory error, from
    // the instruction that was running, so the ordinary unwinding restores every frame and scope.
    bool outOfMemory = false;
resume:
    try {
        // C++ forbids jumping into a try block from outside, so the catch clause at the end cannot
        // reach vm_throw directly. It sets the flag and goes back to resume, and this test makes
        // the jump from inside. On the first entry the flag is false and execution starts at vPC.
        if (outOfMemory) {
            outOfMemory = false;
            goto vm_throw;
        }
        NEXT_INSTRUCTION();

    op_frame_enter_handler : {
        // Registers still hold whatever earlier calls left there, so the declared variables have
        // to be set to undefined before any code of the function reads them.
        for (int i = 0; i < codeBlock->m_numVars; ++i)
            frame[i] = jsUndefined();
        vPC += op_frame_enter_length;
        NEXT_INSTRUCTION();
    }
    op_frame_enter_activation_handler : {
        for (int i = 0; i < codeBlock->m_numVars; ++i)
            frame[i] = jsUndefined();
        FunctionExecutable *executable = static_cast<FunctionExecutable *>(codeBlock->ownerExecutable());
        JSActivation *activation =
            new (exec) JSActivation(exec, RefPtr<FunctionExecutable>(executable), frame);
        DST(1) = JSValue(activation);
        // A reference is taken before the push because the frame's slot now leads to the
        // function's own node instead of the scope the callee was entered with. op_return_handler
        // drops a reference through the same slot when the code block needs the full scope chain.
        ScopeChainNode *scopeChain = Frame::scopeChain(frame);
        scopeChain->ref();
        frame[ScopeChainSlot] = Register::withPointer(scopeChain->push(activation));
        vPC += op_frame_enter_activation_length;
        NEXT_INSTRUCTION();
    }
    op_arguments_clear_handler : {
        // The empty value in register 0 means that no arguments object exists yet.
        // op_arguments_make_handler creates one when it finds it, and op_spread_arguments_handler
        // reads it as a request for the frame's own arguments, with no object made at all.
        frame[0] = JSValue();
        vPC += op_arguments_clear_length;
        NEXT_INSTRUCTION();
    }
    op_arguments_make_handler : {
        // Creation is delayed until first needed and happens once. The object goes to two places:
        // register 0 is the variable that script code can assign to, while the header slot keeps
        // the object findable for the detach handlers at the function's exit, whatever the
        // variable holds by then.
        if (!frame[0].jsValue()) {
            Arguments *arguments = new (exec) Arguments(exec, frame);
            frame[0] = JSValue(arguments);
            frame[OptionalCalleeArgumentsSlot] = Register::withPointer(arguments);
        }
        vPC += op_arguments_make_length;
        NEXT_INSTRUCTION();
    }
    op_this_to_object_handler : {
        JSValue thisValue = REG(1);
        // Most objects pass through untouched. A missing this becomes the global this object, and
        // a primitive such as 5 is turned into an object by toThisObject. Cells whose structure
        // carries ThisNeedsConversion take the same path, which also lets an object substitute
        // another for itself.
        if (!thisValue.isCell() ||
            (thisValue.asCell()->structure()->typeInfo().flags() & ThisNeedsConversion)) {
            if (thisValue.isUndefinedOrNull())
                DST(1) = JSValue(Frame::scopeChain(frame)->globalThis);
            else
                DST(1) = JSValue(thisValue.toThisObject(exec));
        }
        vPC += op_this_to_object_length;
        NEXT_INSTRUCTION();
    }
    op_object_new_handler : {
        DST(1) = JSValue(new (exec) JSObject(Frame::scopeChain(frame)->globalObject->emptyObjectStructure()));
        vPC += op_object_new_length;
        NEXT_INSTRUCTION();
    }
    op_array_new_handler : {
        // The elements were evaluated into consecutive registers, so the list just points at them
        // and copies nothing. The cast relies on a register having the same size and layout as the
        // JSValue it holds. A count of zero gives an empty array.
        ArgList values(reinterpret_cast<JSValue *>(&frame[OPERAND(2)]), static_cast<size_t>(OPERAND(3)));
        DST(1) = JSValue(constructArray(exec, values));
        vPC += op_array_new_length;
        NEXT_INSTRUCTION();
    }
    op_regexp_new_handler : {
        DST(1) = JSValue(newRegExpObjectForLiteral(exec, *codeBlock->regexp(OPERAND(2))));
        vPC += op_regexp_new_length;
        NEXT_INSTRUCTION();
    }
    op_copy_handler : {
        DST(1) = REG(2);
        vPC += op_copy_length;
        NEXT_INSTRUCTION();
    }
    op_logical_not_handler : {
        // Conversion to boolean cannot run script code in this language, so there is no exception
        // to check for; the conditional branches below rely on the same rule.
        DST(1) = jsBoolean(!REG(2).toBoolean(exec));
        vPC += op_logical_not_length;
        NEXT_INSTRUCTION();
    }
    op_equal_handler : {
        JSValue a = REG(2), b = REG(3);
        // The result waits in a local until the exception check has passed, since comparing an
        // object may call its valueOf. If that throws, the destination register keeps its earlier
        // value.
        bool result = looselyEqual(exec, a, b);
        CHECK_FOR_EXCEPTION();
        DST(1) = jsBoolean(result);
        vPC += op_equal_length;
        NEXT_INSTRUCTION();
    }
    op_equal_null_handler : {
        JSValue v = REG(2);
        // null and undefined are loosely equal to each other and to nothing else, apart from cells
        // whose structure is flagged ActsAsUndefined. The same test recurs in the negated form and
        // in both null branches, so the four must stay in step.
        DST(1) = jsBoolean(v.isUndefinedOrNull() ||
                           (v.isCell() && (v.asCell()->structure()->typeInfo().flags() & ActsAsUndefined)));
        vPC += op_equal_null_length;
        NEXT_INSTRUCTION();
    }
    op_not_equal_handler : {
        JSValue a = REG(2), b = REG(3);
        bool result = looselyEqual(exec, a, b);
        CHECK_FOR_EXCEPTION();
        DST(1) = jsBoolean(!result);
        vPC += op_not_equal_length;
        NEXT_INSTRUCTION();
    }
    op_not_equal_null_handler : {
        JSValue v = REG(2);
        DST(1) =
            jsBoolean(!(v.isUndefinedOrNull() ||
                        (v.isCell() && (v.asCell()->structure()->typeInfo().flags() & ActsAsUndefined))));
        vPC += op_not_equal_null_length;
        NEXT_INSTRUCTION();
    }
    op_strict_equal_handler : {
        DST(1) = jsBoolean(strictlyEqual(exec, REG(2), REG(3)));
        vPC += op_strict_equal_length;
        NEXT_INSTRUCTION();
    }
    op_strict_not_equal_handler : {
        DST(1) = jsBoolean(!strictlyEqual(exec, REG(2), REG(3)));
        vPC += op_strict_not_equal_length;
        NEXT_INSTRUCTION();
    }
    op_less_than_handler : {
        JSValue a = REG(2), b = REG(3);
        bool result = lessThan(exec, a, b);
        CHECK_FOR_EXCEPTION();
        DST(1) = jsBoolean(result);
        vPC += op_less_than_length;
        NEXT_INSTRUCTION();
    }
    op_less_equal_handler : {
        JSValue a = REG(2), b = REG(3);
        bool result = lessThanOrEqual(exec, a, b);
        CHECK_FOR_EXCEPTION();
        DST(1) = jsBoolean(result);
        vPC += op_less_equal_length;
        NEXT_INSTRUCTION();
    }
    op_increment_handler : {
        JSValue v = REG(1);
        // The largest immediate is excluded so that adding 1 cannot leave the immediate range;
        // that value takes the double path and numberResult stores the sum in a cell. Anything
        // that is not a number is converted there too, which may run script code.
        if (v.isImmediateInteger() && v.getInt32Fast() < JSValue::maxImmediateInt)
            DST(1) = JSValue::makeInt32Immediate(v.getInt32Fast() + 1);
        else {
            double n = toNumberFast(exec, v);
            CHECK_FOR_EXCEPTION();
            DST(1) = numberResult(globalData, n + 1);
        }
        vPC += op_increment_length;
        NEXT_INSTRUCTION();
    }
    op_decrement_handler : {
        JSValue v = REG(1);
        if (v.isImmediateInteger() && v.getInt32Fast() > JSValue::minImmediateInt)
            DST(1) = JSValue::makeInt32Immediate(v.getInt32Fast() - 1);
        else {
            double n = toNumberFast(exec, v);
            CHECK_FOR_EXCEPTION();
            DST(1) = numberResult(globalData, n - 1);
        }
        vPC += op_decrement_length;
        NEXT_INSTRUCTION();
    }
    op_increment_post_handler : {
        JSValue v = REG(2);
        // The old value goes to operand 1 and the new one back to the variable in operand 2. The
        // old value has to be the converted number: with "3" in the variable, the expression
        // yields 3 and the variable becomes 4. An immediate is already a number and is copied as
        // it is.
        if (v.isImmediateInteger() && v.getInt32Fast() < JSValue::maxImmediateInt) {
            DST(1) = v;
            DST(2) = JSValue::makeInt32Immediate(v.getInt32Fast() + 1);
        } else {
            double n = toNumberFast(exec, v);
            CHECK_FOR_EXCEPTION();
            DST(1) = numberResult(globalData, n);
            DST(2) = numberResult(globalData, n + 1);
        }
        vPC += op_increment_post_length;
        NEXT_INSTRUCTION();
    }
    op_decrement_post_handler : {
        JSValue v = REG(2);
        if (v.isImmediateInteger() && v.getInt32Fast() > JSValue::minImmediateInt) {
            DST(1) = v;
            DST(2) = JSValue::makeInt32Immediate(v.getInt32Fast() - 1);
        } else {
            double n = toNumberFast(exec, v);
            CHECK_FOR_EXCEPTION();
            DST(1) = numberResult(globalData, n);
            DST(2) = numberResult(globalData, n - 1);
        }
        vPC += op_decrement_post_length;
        NEXT_INSTRUCTION();
    }
    op_number_of_handler : {
        JSValue v = REG(2);
        // A number is passed on unchanged, so one held in a cell keeps its cell instead of getting
        // a new one.
        if (v.isNumber())
            DST(1) = v;
        else {
            double n = v.toNumber(exec);
            CHECK_FOR_EXCEPTION();
            DST(1) = numberResult(globalData, n);
        }
        vPC += op_number_of_length;
        NEXT_INSTRUCTION();
    }
    op_negate_handler : {
        JSValue v = REG(2);
        // Two integers cannot be negated as immediates. Zero has to become -0, which needs a
        // double, and the smallest immediate has no positive counterpart in range, as the range
        // reaches one further below zero than above.
        if (v.isImmediateInteger() && v.getInt32Fast() != 0 && v.getInt32Fast() != JSValue::minImmediateInt)
            DST(1) = JSValue::makeInt32Immediate(-v.getInt32Fast());
        else {
            double n = toNumberFast(exec, v);
            CHECK_FOR_EXCEPTION();
            DST(1) = numberResult(globalData, -n);
        }
        vPC += op_negate_length;
        NEXT_INSTRUCTION();
    }
    op_add_handler : {
        JSValue a = REG(2), b = REG(3);
        if (a.isImmediateInteger() && b.isImmediateInteger()) {
            // The sum is taken in 64 bits, so it cannot overflow and can then be tested against
            // the immediate range. For example 1000000000 + 1000000000 is 2000000000, outside the
            // 31-bit range, and is stored as a double instead.
            int64_t sum = static_cast<int64_t>(a.getInt32Fast()) + b.getInt32Fast();
            DST(1) = isImmediateRange(sum) ? JSValue::makeInt32Immediate(static_cast<int32_t>(sum))
                                           : numberResult(globalData, static_cast<double>(sum));
        } else if (double x, y; readNumber(a, x) && readNumber(b, y))
            DST(1) = numberResult(globalData, x + y);
        else if (a.isString() && b.isString()) {
            // Two strings need no conversion and are joined directly, but making the string can
            // still fail, hence the check. A mixed pair such as "1" + 2, or an object operand,
            // goes to the slow case below, which decides between joining and adding after
            // converting.
            JSValue result = jsString(exec, asString(a), asString(b));
            CHECK_FOR_EXCEPTION();
            DST(1) = result;
        } else {
            JSValue result = jsAddSlowCase(exec, a, b);
            CHECK_FOR_EXCEPTION();
            DST(1) = result;
        }
        vPC += op_add_length;
        NEXT_INSTRUCTION();
    }
    op_multiply_handler : {
        JSValue a = REG(2), b = REG(3);
        if (a.isImmediateInteger() && b.isImmediateInteger()) {
            int64_t product = static_cast<int64_t>(a.getInt32Fast()) * b.getInt32Fast();
            // A zero product is sent to the double multiplication because its sign matters: -3 * 0
            // must give -0, which an integer cannot hold. A product outside the immediate range is
            // computed in doubles as well, such as 100000 * 100000, which would also overflow 32
            // bits.
            if (product && isImmediateRange(product))
                DST(1) = JSValue::makeInt32Immediate(static_cast<int32_t>(product));
            else
                DST(1) = numberResult(globalData, static_cast<double>(a.getInt32Fast()) * b.getInt32Fast());
        } else {
            // Two statements, not two arguments of one expression, keep the left operand's
            // conversion ahead of the right one's. Either may call script code, so the order can
            // be observed.
            double x = toNumberFast(exec, a);
            double y = toNumberFast(exec, b);
            CHECK_FOR_EXCEPTION();
            DST(1) = numberResult(globalData, x * y);
        }
        vPC += op_multiply_length;
        NEXT_INSTRUCTION();
    }
    op_divide_handler : {
        double x = toNumberFast(exec, REG(2));
        double y = toNumberFast(exec, REG(3));
        CHECK_FOR_EXCEPTION();
        // Division by zero needs no special case: the doubles give an infinity, or NaN for 0 / 0.
        // numberResult turns the quotient back into an immediate when it can be one.
        DST(1) = numberResult(globalData, x / y);
        vPC += op_divide_length;
        NEXT_INSTRUCTION();
    }
    op_remainder_handler : {
        JSValue a = REG(2), b = REG(3);
        // A zero divisor must not reach the integer operator, where it is undefined; it goes on to
        // fmod, which gives NaN. C++ rounds the quotient toward zero, so the remainder has the
        // dividend's sign as the language wants: -5 % 3 is -2. When it comes out zero for a
        // negative dividend, as in -4 % 2, the result has to be -0.
        if (a.isImmediateInteger() && b.isImmediateInteger() && b.getInt32Fast()) {
            int32_t dividend = a.getInt32Fast();
            int32_t result = dividend % b.getInt32Fast();
            if (!result && dividend < 0)
                DST(1) = numberResult(globalData, -0.0);
            else
                DST(1) = JSValue::makeInt32Immediate(result);
        } else {
            double x = toNumberFast(exec, a);
            double y = toNumberFast(exec, b);
            CHECK_FOR_EXCEPTION();
            // Whole operands below 2^53 divide exactly as 64-bit integers, far faster than fmod; the
            // result keeps the dividend's sign, zero included.
            if (std::fabs(x) < 9007199254740992.0 && std::fabs(y) < 9007199254740992.0 &&
                x == std::trunc(x) && y == std::trunc(y) && y != 0) {
                // For example 5000000000 % 3 gives 2 here, and -6000000000 % 3 leaves an integer 0
                // that the sign bit of x turns into -0. NaN, infinities and fractions have failed
                // the tests above, so both casts are exact; 5.5 % 2 takes fmod and gives 1.5.
                int64_t remainder = static_cast<int64_t>(x) % static_cast<int64_t>(y);
                DST(1) = numberResult(globalData, remainder ? static_cast<double>(remainder)
                                                            : (std::signbit(x) ? -0.0 : 0.0));
            } else
                DST(1) = numberResult(globalData, std::fmod(x, y));
        }
        vPC += op_remainder_length;
        NEXT_INSTRUCTION();
    }
    op_subtract_handler : {
        JSValue a = REG(2), b = REG(3);
        if (a.isImmediateInteger() && b.isImmediateInteger()) {
            // As in addition, 64 bits hold the difference of any two immediates exactly. There is
            // no string case, because subtraction converts both operands to numbers: "5" - 2 takes
            // the other branch and gives 3.
            int64_t difference = static_cast<int64_t>(a.getInt32Fast()) - b.getInt32Fast();
            DST(1) = isImmediateRange(difference)
                         ? JSValue::makeInt32Immediate(static_cast<int32_t>(difference))
                         : numberResult(globalData, static_cast<double>(difference));
        } else {
            double x = toNumberFast(exec, a);
            double y = toNumberFast(exec, b);
            CHECK_FOR_EXCEPTION();
            DST(1) = numberResult(globalData, x - y);
        }
        vPC += op_subtract_length;
        NEXT_INSTRUCTION();
    }
    op_shift_left_handler : {
        int32_t x = toInt32Fast(exec, REG(2));
        uint32_t y = toUInt32Fast(exec, REG(3));
        CHECK_FOR_EXCEPTION();
        // Just the low five bits of the count are used, as the language requires, so 1 << 33 is 2;
        // a larger count would be undefined in C++. Shifting the unsigned form avoids moving bits
        // into a sign. The result can need the full 32 bits, as 1 << 31 gives -2147483648, so
        // jsNumber picks the representation.
        DST(1) = jsNumber(exec, static_cast<int32_t>(static_cast<uint32_t>(x) << (y & 31)));
        vPC += op_shift_left_length;
        NEXT_INSTRUCTION();
    }
    op_shift_right_handler : {
        int32_t x = toInt32Fast(exec, REG(2));
        uint32_t y = toUInt32Fast(exec, REG(3));
        CHECK_FOR_EXCEPTION();
        // x is signed, so the shift copies the sign bit down and -8 >> 1 is -4.
        DST(1) = jsNumber(exec, x >> (y & 31));
        vPC += op_shift_right_length;
        NEXT_INSTRUCTION();
    }
    op_shift_right_unsigned_handler : {
        // The left operand is read as unsigned, which is what sets this shift apart: zeros come in
        // from the left, and -1 >>> 0 gives 4294967295. The result stays unsigned up to jsNumber;
        // passing it as int32_t would turn that value back into -1.
        uint32_t x = toUInt32Fast(exec, REG(2));
        uint32_t y = toUInt32Fast(exec, REG(3));
        CHECK_FOR_EXCEPTION();
        DST(1) = jsNumber(exec, x >> (y & 31));
        vPC += op_shift_right_unsigned_length;
        NEXT_INSTRUCTION();
    }
    op_and_bits_handler : {
        JSValue a = REG(2), b = REG(3);
        // In a 31-bit immediate the top two bits of the 32-bit form are equal. AND, XOR and OR
        // keep them equal, so the result needs no range test in any of the three handlers. This
        // path runs no script code and returns without an exception check.
        if (a.isImmediateInteger() && b.isImmediateInteger()) {
            // Both operands are in the 31-bit range, and so is the result.
            DST(1) = JSValue::makeInt32Immediate(a.getInt32Fast() & b.getInt32Fast());
            vPC += op_and_bits_length;
            NEXT_INSTRUCTION();
        }
        int32_t x = toInt32Fast(exec, a);
        int32_t y = toInt32Fast(exec, b);
        CHECK_FOR_EXCEPTION();
        DST(1) = jsNumber(exec, x & y);
        vPC += op_and_bits_length;
        NEXT_INSTRUCTION();
    }
    op_xor_bits_handler : {
        JSValue a = REG(2), b = REG(3);
        if (a.isImmediateInteger() && b.isImmediateInteger()) {
            // Both operands are in the 31-bit range, and so is the result.
            DST(1) = JSValue::makeInt32Immediate(a.getInt32Fast() ^ b.getInt32Fast());
            vPC += op_xor_bits_length;
            NEXT_INSTRUCTION();
        }
        int32_t x = toInt32Fast(exec, a);
        int32_t y = toInt32Fast(exec, b);
        CHECK_FOR_EXCEPTION();
        DST(1) = jsNumber(exec, x ^ y);
        vPC += op_xor_bits_length;
        NEXT_INSTRUCTION();
    }
    op_or_bits_handler : {
        JSValue a = REG(2), b = REG(3);
        if (a.isImmediateInteger() && b.isImmediateInteger()) {
            // Both operands are in the 31-bit range, and so is the result.
            DST(1) = JSValue::makeInt32Immediate(a.getInt32Fast() | b.getInt32Fast());
            vPC += op_or_bits_length;
            NEXT_INSTRUCTION();
        }
        int32_t x = toInt32Fast(exec, a);
        int32_t y = toInt32Fast(exec, b);
        CHECK_FOR_EXCEPTION();
        DST(1) = jsNumber(exec, x | y);
        vPC += op_or_bits_length;
        NEXT_INSTRUCTION();
    }
    op_not_bits_handler : {
        int32_t x = toInt32Fast(exec, REG(2));
        CHECK_FOR_EXCEPTION();
        DST(1) = jsNumber(exec, ~x);
        vPC += op_not_bits_length;
        NEXT_INSTRUCTION();
    }
    op_instance_of_handler : {
        JSValue value = REG(2), constructor = REG(3), prototype = REG(4);
        // Only functions answer instanceof: the right operand is checked before its prototype.
        CallData constructorCallData;
        // The prototype in operand 4 was read by an earlier instruction and is not examined here.
        // A constructor that is not an object, lacks the HasInstanceCheck flag or cannot be called
        // raises an error, and vPC still points at this instruction so that the error can be tied
        // to its source text.
        if (!constructor.isObject() ||
            !(constructor.asCell()->structure()->typeInfo().flags() & HasInstanceCheck) ||
            asObject(constructor)->getCallData(constructorCallData) == CallTypeNone) {
            exceptionValue = createInvalidParamErrorFor(
                Frame::scopeChain(frame), *registerFile, codeBlock, "instanceof", constructor,
                static_cast<unsigned>(vPC - codeBlock->instructions().data()));
            goto vm_throw;
        }
        bool result = asObject(constructor)->hasInstance(exec, value, prototype);
        CHECK_FOR_EXCEPTION();
        DST(1) = jsBoolean(result);
        vPC += op_instance_of_length;
        NEXT_INSTRUCTION();
    }
    op_type_of_handler : {
        DST(1) = JSValue(jsTypeStringForValue(exec, REG(2)));
        vPC += op_type_of_length;
        NEXT_INSTRUCTION();
    }
    op_test_undefined_handler : {
        JSValue v = REG(2);
        DST(1) = jsBoolean(v.isUndefined() ||
                           (v.isCell() && (v.asCell()->structure()->typeInfo().flags() & ActsAsUndefined)));
        vPC += op_test_undefined_length;
        NEXT_INSTRUCTION();
    }
    op_test_boolean_handler : {
        DST(1) = jsBoolean(REG(2).isBoolean());
        vPC += op_test_boolean_length;
        NEXT_INSTRUCTION();
    }
    op_test_number_handler : {
        DST(1) = jsBoolean(REG(2).isNumber());
        vPC += op_test_number_length;
        NEXT_INSTRUCTION();
    }
    op_test_string_handler : {
        DST(1) = jsBoolean(REG(2).isString());
        vPC += op_test_string_length;
        NEXT_INSTRUCTION();
    }
    op_test_object_handler : {
        DST(1) = jsBoolean(jsIsObjectType(REG(2)));
        vPC += op_test_object_length;
        NEXT_INSTRUCTION();
    }
    op_test_function_handler : {
        DST(1) = jsBoolean(jsIsFunctionType(REG(2)));
        vPC += op_test_function_length;
        NEXT_INSTRUCTION();
    }
    op_has_property_handler : {
        JSValue property = REG(2), base = REG(3);
        // The in operator does not convert its right operand: a string or number there is an
        // error, and it is raised before the left operand's toString could run script code.
        if (!base.isObject()) {
            exceptionValue =
                createInvalidParamErrorFor(Frame::scopeChain(frame), *registerFile, codeBlock, "in", base,
                                           static_cast<unsigned>(vPC - codeBlock->instructions().data()));
            goto vm_throw;
        }
        uint32_t index;
        bool result;
        // An index is looked up as a number, which avoids building a string for it. Otherwise the
        // conversion to a name may throw, and that has to be seen before the object is asked; the
        // second check below covers the lookup itself.
        if (property.getUInt32(index))
            result = asObject(base)->hasProperty(exec, index);
        else {
            Identifier name(exec, property.toString(exec));
            CHECK_FOR_EXCEPTION();
            result = asObject(base)->hasProperty(exec, name);
        }
        CHECK_FOR_EXCEPTION();
        DST(1) = jsBoolean(result);
        vPC += op_has_property_length;
        NEXT_INSTRUCTION();
    }
    op_name_lookup_handler : {
        // The resolve functions take their operands from vPC and write their results into the
        // frame themselves, so this handler only advances. On false they have filled
        // exceptionValue, and vPC must still name this instruction when vm_throw looks for a
        // handler.
        if (!resolve(frame, vPC, exceptionValue))
            goto vm_throw;
        vPC += op_name_lookup_length;
        NEXT_INSTRUCTION();
    }
    op_name_lookup_skipping_handler : {
        if (!resolveSkip(frame, vPC, exceptionValue))
            goto vm_throw;
        vPC += op_name_lookup_skipping_length;
        NEXT_INSTRUCTION();
    }
    op_name_lookup_global_handler : {
        // The hit path of the global lookup cache, without the call.
        JSObject *globalObject = static_cast<JSObject *>(vPC[2].cell);
        // The offset in word 5 is valid just for the shape in word 4. Adding or removing a global
        // changes the object's structure, so the comparison fails and resolveGlobal does the
        // lookup by name.
        if (globalObject->structure() == reinterpret_cast<Structure *>(vPC[4].cell)) {
            DST(1) = globalObject->getDirectOffset(static_cast<PropertyOffset>(vPC[5].operand));
            vPC += op_name_lookup_global_length;
            NEXT_INSTRUCTION();
        }
        if (!resolveGlobal(frame, vPC, exceptionValue))
            goto vm_throw;
        vPC += op_name_lookup_global_length;
        NEXT_INSTRUCTION();
    }
    op_scope_var_read_handler : {
        // The operand does not count the extra node that a code block needing the full scope chain
        // has in front. With an operand of 1 such a block takes two steps and another takes one.
        // Without this correction the register would be read from the wrong scope.
        int skip = OPERAND(3) + (codeBlock->needsFullScopeChain() ? 1 : 0);
        ScopeChainNode *node = Frame::scopeChain(frame);
        while (skip--)
            node = node->next;
        JSObject *scope = node->object;
        // The target is either the script global object or a variable object, and each has its own
        // registerAt. The second cast is unchecked, so the scope reached by the steps above must
        // be one of these two.
        if (ScriptGlobalObject *global = asScriptGlobalObject(scope))
            DST(1) = global->registerAt(OPERAND(2));
        else
            DST(1) = static_cast<JSVariableObject *>(scope)->registerAt(OPERAND(2));
        vPC += op_scope_var_read_length;
        NEXT_INSTRUCTION();
    }
    op_scope_var_write_handler : {
        int skip = OPERAND(2) + (codeBlock->needsFullScopeChain() ? 1 : 0);
        ScopeChainNode *node = Frame::scopeChain(frame);
        while (skip--)
            node = node->next;
        JSObject *scope = node->object;
        if (ScriptGlobalObject *global = asScriptGlobalObject(scope))
            global->registerAt(OPERAND(1)) = REG(3);
        else
            static_cast<JSVariableObject *>(scope)->registerAt(OPERAND(1)) = REG(3);
        vPC += op_scope_var_write_length;
        NEXT_INSTRUCTION();
    }
    op_global_var_read_handler : {
        // The global object is part of the instruction, so no scope is walked, and a declared
        // global has a fixed register, so no shape is compared. The cast goes through JSObject
        // because the word stores a plain cell pointer.
        ScriptGlobalObject *global = static_cast<ScriptGlobalObject *>(static_cast<JSObject *>(vPC[2].cell));
        DST(1) = global->registerAt(OPERAND(3));
        vPC += op_global_var_read_length;
        NEXT_INSTRUCTION();
    }
    op_global_var_write_handler : {
        ScriptGlobalObject *global = static_cast<ScriptGlobalObject *>(static_cast<JSObject *>(vPC[1].cell));
        global->registerAt(OPERAND(2)) = REG(3);
        vPC += op_global_var_write_length;
        NEXT_INSTRUCTION();
    }
    op_name_base_lookup_handler : {
        resolveBase(frame, vPC);
        vPC += op_name_base_lookup_length;
        NEXT_INSTRUCTION();
    }
    op_name_lookup_with_base_handler : {
        if (!resolveBaseAndProperty(frame, vPC, exceptionValue))
            goto vm_throw;
        vPC += op_name_lookup_with_base_length;
        NEXT_INSTRUCTION();
    }
    op_prop_read_handler : {
        goto prop_read_and_cache;
    }
    op_prop_read_own_cached_handler : {
        JSValue base = REG(2);
        // Objects with the same structure keep the same property at the same offset, so one
        // pointer comparison replaces the lookup by name. A different shape is not an error: it
        // goes to the generic path, which reads the value and gives the cache another chance to
        // learn.
        if (base.isCell() && base.asCell()->structure() == reinterpret_cast<Structure *>(vPC[4].cell)) {
            DST(1) = asObject(base)->getDirectOffset(static_cast<PropertyOffset>(vPC[5].operand));
            vPC += op_prop_read_own_cached_length;
            NEXT_INSTRUCTION();
        }
        goto prop_read_and_cache;
    }
    op_prop_read_proto_cached_handler : {
        JSValue base = REG(2);
        if (base.isCell()) {
            Structure *structure = base.asCell()->structure();
            // Two shapes have to hold. The base's shape shows that it has no own property of this
            // name and which prototype it has; the prototype's shape shows that the property is
            // still at the offset in word 6. Checking just the first would read a wrong slot after
            // the prototype was changed.
            if (structure == reinterpret_cast<Structure *>(vPC[4].cell)) {
                if (JSObject *prototype =
                        prototypeWithStructure(exec, structure, reinterpret_cast<Structure *>(vPC[5].cell))) {
                    DST(1) = prototype->getDirectOffset(static_cast<PropertyOffset>(vPC[6].operand));
                    vPC += op_prop_read_proto_cached_length;
                    NEXT_INSTRUCTION();
                }
            }
        }
        goto prop_read_and_cache;
    }
    op_prop_read_chain_cached_handler : {
        JSValue base = REG(2);
        if (base.isCell() && base.asCell()->structure() == reinterpret_cast<Structure *>(vPC[4].cell)) {
            // Word 5 holds the recorded shapes and operand 6 the number of steps to the holder.
            // The shapes of the prototypes in between matter as much as the holder's, because a
            // property added to one of them would hide the one found before.
            if (JSObject *holder = endOfCachedChain(
                    exec, asObject(base), reinterpret_cast<StructureChain *>(vPC[5].cell), OPERAND(6))) {
                DST(1) = holder->getDirectOffset(static_cast<PropertyOffset>(vPC[7].operand));
                vPC += op_prop_read_chain_cached_length;
                NEXT_INSTRUCTION();
            }
        }
        goto prop_read_and_cache;
    }
    op_prop_read_own_polymorphic_handler : {
        // Every entry is an own property: the shape alone finds the value.
        JSValue base = REG(2);
        if (base.isCell()) {
            Structure *structure = base.asCell()->structure();
            const PolymorphicAccessStructureList &list = *vPC[4].polymorphicStructures;
            // A linear search, ending at the first match. When none of the recorded shapes fits,
            // control falls through to the generic path, so the list does not need to be complete.
            for (int i = 0, count = OPERAND(5); i < count; ++i) {
                if (list.entries[i].base == structure) {
                    DST(1) = asObject(base)->getDirectOffset(list.entries[i].offset);
                    vPC += op_prop_read_own_polymorphic_length;
                    NEXT_INSTRUCTION();
                }
            }
        }
        goto prop_read_and_cache;
    }
    op_prop_read_proto_polymorphic_handler : {
        JSValue base = REG(2);
        if (base.isCell()) {
            PropertyOffset offset;
            if (JSObject *holder =
                    holderInList(exec, asObject(base), *vPC[4].polymorphicStructures, OPERAND(5), offset)) {
                DST(1) = holder->getDirectOffset(offset);
                vPC += op_prop_read_proto_polymorphic_length;
                NEXT_INSTRUCTION();
            }
        }
        goto prop_read_and_cache;
    }
        static_assert(op_prop_read_own_polymorphic_length == op_prop_read_length &&
                          op_prop_read_proto_polymorphic_length == op_prop_read_length,
                      "the read forms share one generic path");
    prop_read_and_cache : {
        // An uncached read, or a cached one whose shapes did not match: read generically, then let the
        // cache learn the shape (or give up on shapes).
        JSValue base = REG(2);
        const Identifier &ident = codeBlock->identifier(OPERAND(3));
        PropertySlot slot(base);
        // The lookup records in slot where it found the value. The exception check stands between
        // it and the cache, so a failed read teaches the cache nothing, and the cache gets vPC
        // before it advances because it works on this very instruction.
        JSValue result = base.get(exec, ident, slot);
        CHECK_FOR_EXCEPTION();
        cacheGetByIDAfterRead(frame, codeBlock, vPC, base, ident, slot);
        DST(1) = result;
        vPC += op_prop_read_length;
        NEXT_INSTRUCTION();
    }
    op_prop_read_uncached_handler : {
        JSValue base = REG(2);
        const Identifier &ident = codeBlock->identifier(OPERAND(3));
        // A site that gave up caching still mostly reads own data properties of plain objects:
        // those are found in the structure directly, without the generic lookup's calls.
        if (JSValue found = readOwnDataProperty(base, ident)) {
            DST(1) = found;
            vPC += op_prop_read_uncached_length;
            NEXT_INSTRUCTION();
        }
        PropertySlot slot(base);
        JSValue result = base.get(exec, ident, slot);
        CHECK_FOR_EXCEPTION();
        DST(1) = result;
        vPC += op_prop_read_uncached_length;
        NEXT_INSTRUCTION();
    }
    op_prop_read_array_length_handler : {
        JSValue base = REG(2);
        // This form replaced the ordinary read after an array's length was read here. For any
        // other base uncacheGetByID puts the instruction back to another form, and the dispatch
        // follows without moving vPC, so the same read runs again under its new opcode. The string
        // form below works the same way.
        if (isJSArray(base)) {
            DST(1) = jsNumber(exec, asArray(base)->length());
            vPC += op_prop_read_array_length_length;
            NEXT_INSTRUCTION();
        }
        uncacheGetByID(codeBlock, vPC);
        NEXT_INSTRUCTION();
    }
    op_prop_read_string_length_handler : {
        JSValue base = REG(2);
        if (base.isString()) {
            DST(1) = jsNumber(exec, asString(base)->length());
            vPC += op_prop_read_string_length_length;
            NEXT_INSTRUCTION();
        }
        uncacheGetByID(codeBlock, vPC);
        NEXT_INSTRUCTION();
    }
    op_prop_write_handler : {
        goto prop_write_and_cache;
    }
    op_prop_write_adding_cached_handler : {
        JSValue base = REG(1);
        if (base.isCell()) {
            Structure *oldStructure = reinterpret_cast<Structure *>(vPC[4].cell);
            // The prototypes are checked as well as the object, since a setter or a read-only
            // property that has appeared on one of them would have to intercept the write. Words 4
            // and 5 hold the shapes before and after the addition, word 6 the prototype shapes and
            // word 7 the new property's offset.
            if (base.asCell()->structure() == oldStructure &&
                prototypesHaveShapes(exec, oldStructure, reinterpret_cast<StructureChain *>(vPC[6].cell))) {
                if (!addPropertyByTransition(asObject(base), oldStructure,
                                             reinterpret_cast<Structure *>(vPC[5].cell),
                                             static_cast<PropertyOffset>(vPC[7].operand), REG(3))) {
                    exceptionValue = createOutOfMemoryErrorOrNull(exec);
                    goto vm_throw;
                }
                vPC += op_prop_write_adding_cached_length;
                NEXT_INSTRUCTION();
            }
        }
        goto prop_write_and_cache;
    }
    op_prop_write_existing_cached_handler : {
        JSValue base = REG(1);
        if (base.isCell() && base.asCell()->structure() == reinterpret_cast<Structure *>(vPC[4].cell)) {
            asObject(base)->putDirectOffset(static_cast<PropertyOffset>(vPC[5].operand), REG(3));
            vPC += op_prop_write_existing_cached_length;
            NEXT_INSTRUCTION();
        }
        goto prop_write_and_cache;
    }
    op_prop_write_polymorphic_handler : {
        JSValue base = REG(1);
        if (base.isCell()) {
            Structure *structure = base.asCell()->structure();
            const PolymorphicAccessStructureList &list = *vPC[4].polymorphicStructures;
            for (int i = 0, count = OPERAND(5); i < count; ++i) {
                const PolymorphicAccessStructureList::Entry &entry = list.entries[i];
                if (entry.base != structure)
                    continue;
                // An entry without a transition overwrites an existing property and needs no look
                // at the prototypes. One with a transition adds the property, and if a prototype
                // has changed the search ends and the generic path does the write. Running out of
                // storage throws instead, with the object unchanged.
                if (!entry.transition)
                    asObject(base)->putDirectOffset(entry.offset, REG(3));
                else if (!prototypesHaveShapes(exec, structure, entry.u.chain))
                    break;
                else if (!addPropertyByTransition(asObject(base), structure, entry.transition, entry.offset,
                                                  REG(3))) {
                    exceptionValue = createOutOfMemoryErrorOrNull(exec);
                    goto vm_throw;
                }
                vPC += op_prop_write_polymorphic_length;
                NEXT_INSTRUCTION();
            }
        }
        goto prop_write_and_cache;
    }
        static_assert(op_prop_write_polymorphic_length == op_prop_write_length,
                      "the write forms share one generic path");
    prop_write_and_cache : {
        // An uncached write, or a cached one whose shapes did not match: write generically, then let
        // the cache learn the shape (or give up on shapes).
        JSValue base = REG(1);
        const Identifier &ident = codeBlock->identifier(OPERAND(2));
        PutPropertySlot slot;
        // The put may call a setter or be refused with an exception, so the cache is consulted
        // after the check. slot carries what the put found out, and the caching function uses it
        // to judge whether this write can be repeated by shape.
        base.put(exec, ident, REG(3), slot);
        CHECK_FOR_EXCEPTION();
        cachePutByIDAfterWrite(frame, codeBlock, vPC, base, slot);
        vPC += op_prop_write_length;
        NEXT_INSTRUCTION();
    }
    op_prop_write_uncached_handler : {
        JSValue base = REG(1);
        const Identifier &ident = codeBlock->identifier(OPERAND(2));
        // False means that nothing was written, so the full put below is still to be done and
        // cannot happen twice.
        if (writeOwnDataProperty(exec, base, ident, REG(3))) {
            vPC += op_prop_write_uncached_length;
            NEXT_INSTRUCTION();
        }
        PutPropertySlot slot;
        base.put(exec, ident, REG(3), slot);
        CHECK_FOR_EXCEPTION();
        vPC += op_prop_write_uncached_length;
        NEXT_INSTRUCTION();
    }
    op_prop_delete_handler : {
        // Deleting from null or undefined fails in the conversion, before the property is looked
        // at. The second check is needed because the deletion itself may throw.
        JSObject *base = REG(2).toObject(exec);
        CHECK_FOR_EXCEPTION();
        bool result = base->deleteProperty(exec, codeBlock->identifier(OPERAND(3)));
        CHECK_FOR_EXCEPTION();
        DST(1) = jsBoolean(result);
        vPC += op_prop_delete_length;
        NEXT_INSTRUCTION();
    }
    op_elem_read_handler : {
        JSValue base = REG(2), property = REG(3);
        JSValue result;
        uint32_t index;
        // The three inline cases test their own bounds first. A hole or an index past the end goes
        // to the generic get, which can still find the property on a prototype. For a string,
        // "abc"[1] passes the length test and gives "b".
        if (readIndex(property, index)) {
            if (isJSArray(base) && asArray(base)->canGetIndex(index))
                result = asArray(base)->getIndex(index);
            else if (base.isString() && index < asString(base)->length())
                result = jsSingleCharacterSubstring(exec, asString(base)->value(exec), index);
            else if (isJSByteArray(base) && asByteArray(base)->canAccessIndex(index))
                result = asByteArray(base)->getIndex(index);
            else
                result = base.get(exec, index);
        } else {
            // A null or undefined base fails before the property name is converted.
            Identifier name(exec, base.isUndefinedOrNull() ? UString() : property.toString(exec));
            CHECK_FOR_EXCEPTION();
            result = base.get(exec, name);
        }
        CHECK_FOR_EXCEPTION();
        DST(1) = result;
        vPC += op_elem_read_length;
        NEXT_INSTRUCTION();
    }
    op_elem_read_enumerated_handler : {
        JSValue base = REG(2), property = REG(3);
        JSPropertyNameIterator *iterator = frame[OPERAND(5)].propertyNameIterator();
        uint32_t index = static_cast<uint32_t>(frame[OPERAND(6)].i());
        // Handles object[name] inside a for-in loop with no lookup by name. op_enum_next_handler
        // stores the following index before it hands out a name, so the current one is index - 1:
        // for the second name the register holds 2 and the value is at offset 1. The property must
        // still be the loop's name and the base must have the enumerated shape. An index of 0
        // wraps to the largest unsigned value and fails the last test.
        if (property == REG(4) && base.isCell() &&
            base.asCell()->structure() == iterator->cachedStructure() &&
            index - 1 < iterator->cacheableSlots()) {
            DST(1) = asObject(base)->getDirectOffset(static_cast<PropertyOffset>(index - 1));
            vPC += op_elem_read_enumerated_length;
            NEXT_INSTRUCTION();
        }
        JSValue result;
        {
            // A computed goto leaves a scope without running destructors: the name must be gone first.
            Identifier name(exec, property.toString(exec));
            CHECK_FOR_EXCEPTION();
            result = base.get(exec, name);
        }
        CHECK_FOR_EXCEPTION();
        DST(1) = result;
        vPC += op_elem_read_enumerated_length;
        NEXT_INSTRUCTION();
    }
    op_elem_key_handler : {
        JSValue base = REG(2), property = REG(3);
        // Fixes a key once for an expression that both reads and writes it, such as object[key] +=
        // 1, so that an object key has its toString called a single time. Numbers and strings can
        // be reused as they are. With a null or undefined base the key is left alone, since the
        // access that follows fails before it would be converted.
        if (property.isNumber() || property.isString() || base.isUndefinedOrNull()) {
            DST(1) = property;
        } else {
            JSValue key = jsString(exec, property.toString(exec));
            CHECK_FOR_EXCEPTION();
            DST(1) = key;
        }
        vPC += op_elem_key_length;
        NEXT_INSTRUCTION();
    }
    op_elem_write_handler : {
        JSValue base = REG(1), property = REG(2), value = REG(3);
        uint32_t index;
        if (readIndex(property, index)) {
            // canSetIndex says whether the element can be stored directly. Otherwise the generic
            // put has to deal with growth, setters and other kinds of base. A key that is not an
            // index is converted to a name below, except that a null or undefined base fails
            // first, as for reads.
            if (isJSArray(base) && asArray(base)->canSetIndex(index))
                asArray(base)->setIndex(index, value);
            else
                base.put(exec, index, value);
        } else {
            Identifier name(exec, base.isUndefinedOrNull() ? UString() : property.toString(exec));
            CHECK_FOR_EXCEPTION();
            PutPropertySlot slot;
            base.put(exec, name, value, slot);
        }
        CHECK_FOR_EXCEPTION();
        vPC += op_elem_write_length;
        NEXT_INSTRUCTION();
    }
    op_elem_delete_handler : {
        JSObject *base = REG(2).toObject(exec);
        CHECK_FOR_EXCEPTION();
        JSValue property = REG(3);
        uint32_t index;
        bool result;
        if (property.getUInt32(index))
            result = base->deleteProperty(exec, index);
        else {
            Identifier name(exec, property.toString(exec));
            CHECK_FOR_EXCEPTION();
            result = base->deleteProperty(exec, name);
        }
        CHECK_FOR_EXCEPTION();
        DST(1) = jsBoolean(result);
        vPC += op_elem_delete_length;
        NEXT_INSTRUCTION();
    }
    op_elem_write_index_handler : {
        // The index is the operand itself and not a register, so there is no key to convert.
        REG(1).put(exec, static_cast<unsigned>(OPERAND(2)), REG(3));
        CHECK_FOR_EXCEPTION();
        vPC += op_elem_write_index_length;
        NEXT_INSTRUCTION();
    }
    op_define_getter_handler : {
        // Both registers are taken as objects without a test, so earlier instructions must have
        // put objects there. The setter form has the same requirement.
        asObject(REG(1))->defineGetter(exec, codeBlock->identifier(OPERAND(2)), asObject(REG(3)), 0);
        vPC += op_define_getter_length;
        NEXT_INSTRUCTION();
    }
    op_define_setter_handler : {
        asObject(REG(1))->defineSetter(exec, codeBlock->identifier(OPERAND(2)), asObject(REG(3)), 0);
        vPC += op_define_setter_length;
        NEXT_INSTRUCTION();
    }
    op_jump_handler : {
        // Jump offsets count from the opcode word of the jumping instruction, not from the one
        // after it. The branches, switches and loop jumps use the same base, so vPC must not be
        // advanced before the offset is added.
        vPC += OPERAND(1);
        NEXT_INSTRUCTION();
    }
    op_branch_true_handler : {
        if (REG(1).toBoolean(exec)) {
            vPC += OPERAND(2);
            NEXT_INSTRUCTION();
        }
        vPC += op_branch_true_length;
        NEXT_INSTRUCTION();
    }
    op_branch_false_handler : {
        if (!REG(1).toBoolean(exec)) {
            vPC += OPERAND(2);
            NEXT_INSTRUCTION();
        }
        vPC += op_branch_false_length;
        NEXT_INSTRUCTION();
    }
    op_branch_null_handler : {
        JSValue v = REG(1);
        if (v.isUndefinedOrNull() ||
            (v.isCell() && (v.asCell()->structure()->typeInfo().flags() & ActsAsUndefined))) {
            vPC += OPERAND(2);
            NEXT_INSTRUCTION();
        }
        vPC += op_branch_null_length;
        NEXT_INSTRUCTION();
    }
    op_branch_not_null_handler : {
        JSValue v = REG(1);
        if (!(v.isUndefinedOrNull() ||
              (v.isCell() && (v.asCell()->structure()->typeInfo().flags() & ActsAsUndefined)))) {
            vPC += OPERAND(2);
            NEXT_INSTRUCTION();
        }
        vPC += op_branch_not_null_length;
        NEXT_INSTRUCTION();
    }
    op_branch_not_same_cell_handler : {
        JSValue v = REG(1);
        // The cell to compare with is stored in the instruction. A value that is not a cell cannot
        // be it and takes the jump, and the test also has to come before asCell.
        if (!v.isCell() || v.asCell() != vPC[2].cell) {
            vPC += OPERAND(3);
            NEXT_INSTRUCTION();
        }
        vPC += op_branch_not_same_cell_length;
        NEXT_INSTRUCTION();
    }
    op_branch_not_less_handler : {
        JSValue a = REG(1), b = REG(2);
        bool result = lessThan(exec, a, b);
        CHECK_FOR_EXCEPTION();
        // This is not a jump on greater or equal. With NaN as an operand the comparison is false,
        // so the jump is taken, exactly as the condition a < b failing would require.
        if (!result) {
            vPC += OPERAND(3);
            NEXT_INSTRUCTION();
        }
        vPC += op_branch_not_less_length;
        NEXT_INSTRUCTION();
    }
    op_branch_not_less_equal_handler : {
        JSValue a = REG(1), b = REG(2);
        bool result = lessThanOrEqual(exec, a, b);
        CHECK_FOR_EXCEPTION();
        if (!result) {
            vPC += OPERAND(3);
            NEXT_INSTRUCTION();
        }
        vPC += op_branch_not_less_equal_length;
        NEXT_INSTRUCTION();
    }
    op_branch_less_handler : {
        JSValue a = REG(1), b = REG(2);
        bool result = lessThan(exec, a, b);
        CHECK_FOR_EXCEPTION();
        if (result) {
            vPC += OPERAND(3);
            NEXT_INSTRUCTION();
        }
        vPC += op_branch_less_length;
        NEXT_INSTRUCTION();
    }
    op_jump_popping_scopes_handler : {
        int count = OPERAND(1);
        ScopeChainNode *node = Frame::scopeChain(frame);
        // Leaves several nested scopes at once before the jump, as when control moves out of a
        // with block. The frame's slot is written after the last pop, and from then on names
        // resolve in the outer scope.
        while (count--)
            node = node->pop();
        frame[ScopeChainSlot] = Register::withPointer(node);
        vPC += OPERAND(2);
        NEXT_INSTRUCTION();
    }
    op_loop_back_handler : {
        // Ticks are counted where control goes round again, since a script cannot run for an
        // unbounded time without loops or calls. The check comes before vPC moves, so an
        // interruption is reported at this instruction. The conditional loop jumps count just when
        // taken.
        CHECK_FOR_TIMEOUT();
        vPC += OPERAND(1);
        NEXT_INSTRUCTION();
    }
    op_loop_back_true_handler : {
        if (REG(1).toBoolean(exec)) {
            CHECK_FOR_TIMEOUT();
            vPC += OPERAND(2);
            NEXT_INSTRUCTION();
        }
        vPC += op_loop_back_true_length;
        NEXT_INSTRUCTION();
    }
    op_loop_back_false_handler : {
        if (!REG(1).toBoolean(exec)) {
            CHECK_FOR_TIMEOUT();
            vPC += OPERAND(2);
            NEXT_INSTRUCTION();
        }
        vPC += op_loop_back_false_length;
        NEXT_INSTRUCTION();
    }
    op_loop_back_less_handler : {
        JSValue a = REG(1), b = REG(2);
        bool result = lessThan(exec, a, b);
        CHECK_FOR_EXCEPTION();
        if (result) {
            CHECK_FOR_TIMEOUT();
            vPC += OPERAND(3);
            NEXT_INSTRUCTION();
        }
        vPC += op_loop_back_less_length;
        NEXT_INSTRUCTION();
    }
    op_loop_back_less_equal_handler : {
        JSValue a = REG(1), b = REG(2);
        bool result = lessThanOrEqual(exec, a, b);
        CHECK_FOR_EXCEPTION();
        if (result) {
            CHECK_FOR_TIMEOUT();
            vPC += OPERAND(3);
            NEXT_INSTRUCTION();
        }
        vPC += op_loop_back_less_equal_length;
        NEXT_INSTRUCTION();
    }
    op_switch_integer_handler : {
        JSValue scrutinee = REG(3);
        int32_t defaultOffset = OPERAND(2);
        SimpleJumpTable &table = codeBlock->immediateSwitchJumpTable(OPERAND(1));
        // The scrutinee is not converted: a switch compares strictly, so the string "1" takes the
        // default although the number 1 may have a case. The table gets the default offset too and
        // returns it for a value without a case.
        if (scrutinee.isImmediateInteger())
            vPC += table.offsetForValue(scrutinee.getInt32Fast(), defaultOffset);
        else if (scrutinee.isDouble() &&
                 scrutinee.uncheckedGetNumber() ==
                     static_cast<double>(static_cast<int32_t>(scrutinee.uncheckedGetNumber())) &&
                 std::fabs(scrutinee.uncheckedGetNumber()) < 2147483648.0)
            vPC += table.offsetForValue(static_cast<int32_t>(scrutinee.uncheckedGetNumber()), defaultOffset);
        else
            vPC += defaultOffset;
        NEXT_INSTRUCTION();
    }
    op_switch_char_handler : {
        JSValue scrutinee = REG(3);
        int32_t defaultOffset = OPERAND(2);
        // The table is built from cases of one character, so a string of any other length cannot
        // match, nor can a value that is not a string. The length test also has to precede the
        // read of the first character.
        if (scrutinee.isString() && asString(scrutinee)->length() == 1)
            vPC += codeBlock->characterSwitchJumpTable(OPERAND(1))
                       .offsetForValue(asString(scrutinee)->value(exec).data()[0], defaultOffset);
        else
            vPC += defaultOffset;
        NEXT_INSTRUCTION();
    }
    op_switch_text_handler : {
        JSValue scrutinee = REG(3);
        int32_t defaultOffset = OPERAND(2);
        if (scrutinee.isString())
            vPC += codeBlock->stringSwitchJumpTable(OPERAND(1))
                       .offsetForValue(asString(scrutinee)->value(exec), defaultOffset);
        else
            vPC += defaultOffset;
        NEXT_INSTRUCTION();
    }
    op_function_new_handler : {
        DST(1) = JSValue(new (exec) JSFunction(
            exec, RefPtr<FunctionExecutable>(codeBlock->functionDecl(OPERAND(2))), Frame::scopeChain(frame)));
        vPC += op_function_new_length;
        NEXT_INSTRUCTION();
    }
    op_function_expr_new_handler : {
        FunctionExecutable *executable = codeBlock->functionExpr(OPERAND(2));
        ScopeChainNode *scopeChain = Frame::scopeChain(frame);
        if (!executable->name().isEmpty()) {
            // A named function expression can refer to itself by name, in a scope of its own that
            // the surrounding code does not see. The scope and the function need each other, so
            // the scope is made first with undefined and the function is stored in it afterwards.
            // putWithAttributes is used because the binding is read-only to an ordinary put.
            JSStaticScopeObject *nameScope = new (exec)
                JSStaticScopeObject(exec, executable->name(), jsUndefined(), ReadOnly | DontDelete);
            scopeChain->ref();
            ScopeChainNode *inner = scopeChain->push(nameScope);
            JSFunction *function = new (exec) JSFunction(exec, RefPtr<FunctionExecutable>(executable), inner);
            // The function has been created with this node as its scope, so the reference held
            // here is given up. The reference taken on the outer chain before the push leaves the
            // frame's own one untouched.
            inner->deref();
            nameScope->putWithAttributes(exec, executable->name(), JSValue(function), ReadOnly | DontDelete);
            DST(1) = JSValue(function);
        } else
            DST(1) = JSValue(new (exec) JSFunction(exec, RefPtr<FunctionExecutable>(executable), scopeChain));
        vPC += op_function_expr_new_length;
        NEXT_INSTRUCTION();
    }
    op_call_possible_eval_handler : {
        JSValue callee = REG(2);
        int argc = OPERAND(3);
        int registerOffset = OPERAND(4);
        // argc counts this, so the block of this and the arguments begins argc slots below the new
        // frame's header, and argv[0] is this.
        Register *argv = frame + registerOffset - callFrameHeaderSize - argc;
        ScopeChainNode *scopeChain = Frame::scopeChain(frame);
        // The call is a direct eval, with access to the caller's variables, just when this is the
        // global object and the callee is the global object's genuine eval function. A script
        // function that happens to be called eval goes on as an ordinary call, which reads the
        // same operands from words 1 to 4.
        if (argv[0].jsValue() == JSValue(scopeChain->globalObject) && callee.isCell() &&
            callee.asCell() == scopeChain->globalObject->evalFunction()) {
            JSValue result = callEval(frame, registerFile, argv, argc, registerOffset, exceptionValue);
            // callEval signals failure through exceptionValue, so that must be empty beforehand.
            // op_catch_take_handler keeps it so by clearing it when a catch receives the value.
            if (exceptionValue)
                goto vm_throw;
            DST(1) = result;
            vPC += op_call_possible_eval_length;
            NEXT_INSTRUCTION();
        }
        goto op_call_handler;
    }
    op_call_handler : {
        callDst = OPERAND(1);
        callCallee = REG(2);
        callArgc = OPERAND(3);
        callRegisterOffset = OPERAND(4);
        goto op_call_common;
    }
    op_call_spread_handler : {
        // The spread left `this` and the values at registerOffset - 8 onwards; the frame follows them.
        callDst = OPERAND(1);
        callCallee = REG(2);
        // op_spread_arguments_handler left the count in this register, with this included. Adding
        // it to the offset places the header behind the last value, and since the callee is found
        // by subtracting the same count, the block's start does not depend on how many values
        // there are.
        callArgc = frame[OPERAND(3)].jsValue().getInt32Fast();
        callRegisterOffset = OPERAND(4) + callArgc;
        goto op_call_common;
    }
        // Both call forms are op_call_length words long, so they share the rest.
        static_assert(op_call_length == op_call_spread_length, "the call forms share one body");
    op_call_common : {
        int dst = callDst;
        JSValue callee = callCallee;
        int argc = callArgc;
        int registerOffset = callRegisterOffset;
        CallData callData;
        CallType callType = readCallData(callee, callData);
        Register *newFrame = frame + registerOffset;
        if (callType == CallTypeJS) {
            ScopeChainNode *calleeScope = callData.js.scopeChain;
            FunctionExecutable *executable = callData.js.functionExecutable;
            CodeBlock *newCodeBlock = executable->codeBlock();
            // A function is compiled on its first call, and later calls find the code block ready.
            // The scope chain built for the compiler lives in this inner block because the
            // dispatch further down would skip its destructor.
            if (!newCodeBlock) {
                ScopeChain staticChain = staticScopeChain(calleeScope, *registerFile);
                newCodeBlock = &executable->bytecode(exec, staticChain);
            }
            // The number of arguments passed may differ from the number declared, so the callee's
            // frame need not start at newFrame, and the returned address is the one to use. Null
            // means that the register file has no room. frame still belongs to the caller then, so
            // the error is thrown from the call.
            Register *calleeFrame =
                slideRegisterWindowForCallFrom(newCodeBlock, registerFile, newFrame, argc);
            if (!calleeFrame) {
                exceptionValue = createStackOverflowError(exec);
                goto vm_throw;
            }
            // Everything op_return_handler needs is stored in the callee's header: the instruction
            // to go on with, the caller's frame and the register for the result. It has to be
            // written while frame and vPC still describe the caller.
            Frame::init(calleeFrame, newCodeBlock, vPC + op_call_length, calleeScope, frame, dst, argc,
                        asObject(callee));
            // From here on the callee runs in the same loop. The order matters: the frame state is
            // derived from the new frame, and vPC is set last because the return address above was
            // computed from it.
            frame = calleeFrame;
            RESET_FRAME_STATE();
            vPC = newCodeBlock->instructions().data();
            NEXT_INSTRUCTION();
        }
        if (callType == CallTypeHost) {
            // A native function needs no registers of its own, so the file has to reach just to
            // the end of the header, which lies below newFrame. The null code block marks the
            // frame as native, and the result register is given as 0 because the result is stored
            // by this handler and not by op_return_handler.
            if (!registerFile->grow(newFrame)) {
                exceptionValue = createStackOverflowError(exec);
                goto vm_throw;
            }
            ScopeChainNode *scopeChain = Frame::scopeChain(frame);
            Frame::init(newFrame, nullptr, vPC + op_call_length, scopeChain, frame, 0, argc,
                        asObject(callee));
            Register *thisRegister = newFrame - callFrameHeaderSize - argc;
            JSValue thisValue = thisRegister->jsValue();
            // A missing this becomes the global this object, except for functions that ask to see
            // the value as given. Script functions do this for themselves, in
            // op_this_to_object_handler.
            if (thisValue.isUndefinedOrNull() && !receivesThisAsGiven(asObject(callee)))
                thisValue = JSValue(scopeChain->globalThis);
            // this is passed separately, so the list starts one register later and has argc - 1
            // entries; argc must therefore be at least 1.
            ArgList args(reinterpret_cast<JSValue *>(thisRegister + 1), static_cast<size_t>(argc - 1));
            Debugger *debugger = attachedDebugger(scopeChain);
            if (debugger)
                debugger->callEvent(DebuggerCallFrame(newFrame, JSValue()), -1, -1);
            JSValue result = callData.native.function(ExecState::fromRegisters(newFrame), asObject(callee),
                                                      thisValue, args);
            // The exit is reported before the exception check, so a debugger or profiler that saw
            // the call begin also sees it end when the function throws.
            reportHostFunctionExit(scopeChain->globalObject, debugger, result);
            CHECK_FOR_EXCEPTION();
            frame[dst] = result;
            vPC += op_call_length;
            NEXT_INSTRUCTION();
        }
        exceptionValue =
            createNotAFunctionErrorFor(Frame::scopeChain(frame), *registerFile, codeBlock, callee,
                                       static_cast<unsigned>(vPC - codeBlock->instructions().data()));
        goto vm_throw;
    }
    op_spread_arguments_handler : {
        // The values go to the arguments register and the ones after it: the outgoing arguments.
        int argcDst = OPERAND(1);
        int argumentsRegister = OPERAND(2);
        JSValue arguments = frame[argumentsRegister].jsValue();
        Register *destination = frame + argumentsRegister;
        // The room is measured before anything is added to destination, and each size below is
        // compared with it first. A huge count could otherwise carry the pointer past the end of
        // the file before grow had a chance to refuse it.
        uint32_t maxSize = static_cast<uint32_t>(registerFile->maximum() - destination);
        uint32_t count = 0;
        if (!arguments) {
            // The frame's own arguments, as its arguments object would show them: the declared ones
            // from the parameter registers (which assignments to the parameters change), the surplus
            // ones from the block the caller wrote.
            int ownArgc = Frame::argumentCount(frame);
            uint32_t provided = ownArgc > 0 ? static_cast<uint32_t>(ownArgc - 1) : 0;
            int parameters = codeBlock->m_numParameters;
            Register *firstParameter = frame - callFrameHeaderSize - parameters + 1;
            // Surplus arguments lie in the caller's block, below the copied parameters. Take a
            // function with two parameters called with four arguments: ownArgc is 5, parameters is
            // 3 and H is the header size. firstParameter is frame - H - 2 and firstArgument is
            // frame - H - 7. Values 0 and 1 come from the former and values 2 and 3 from the
            // latter, at frame - H - 5 and frame - H - 4.
            Register *firstArgument = ownArgc <= parameters
                                          ? firstParameter
                                          : frame - callFrameHeaderSize - parameters - ownArgc + 1;
            uint32_t declared = parameters > 0 ? static_cast<uint32_t>(parameters - 1) : 0;
            // The file must grow before the copy, since the destination registers may lie past its
            // current end.
            if (provided > maxSize || !registerFile->grow(destination + provided)) {
                exceptionValue = createStackOverflowError(exec);
                goto vm_throw;
            }
            for (uint32_t i = 0; i < provided; ++i)
                destination[i] = i < declared ? firstParameter[i] : firstArgument[i];
            count = provided;
        } else if (arguments.isUndefinedOrNull())
            count = 0;
        else if (!arguments.isObject()) {
            exceptionValue = createInvalidParamErrorFor(
                Frame::scopeChain(frame), *registerFile, codeBlock, "Function.prototype.apply", arguments,
                static_cast<unsigned>(vPC - codeBlock->instructions().data()));
            goto vm_throw;
        } else if (asObject(arguments)->inherits(&Arguments::info)) {
            Arguments *argumentsObject = static_cast<Arguments *>(asObject(arguments));
            uint32_t wanted = argumentsObject->numProvidedArguments(exec);
            CHECK_FOR_EXCEPTION();
            if (wanted > maxSize || !registerFile->grow(destination + wanted)) {
                exceptionValue = createStackOverflowError(exec);
                goto vm_throw;
            }
            // The number of values copied is used from here on, not the number asked for, so the
            // call does not count registers that were not filled.
            count = argumentsObject->copyToRegisters(exec, destination, wanted);
            CHECK_FOR_EXCEPTION();
        } else if (isJSArray(arguments)) {
            JSArray *array = asArray(arguments);
            uint32_t wanted = array->length();
            if (wanted > maxSize || !registerFile->grow(destination + wanted)) {
                exceptionValue = createStackOverflowError(exec);
                goto vm_throw;
            }
            array->copyToRegisters(exec, reinterpret_cast<JSValue *>(destination), wanted);
            CHECK_FOR_EXCEPTION();
            count = wanted;
        } else {
            // Any other object is read as an array-like: its length, then each index below it.
            JSObject *array = asObject(arguments);
            // A length of -1 converts to 4294967295, which the size test refuses with a stack
            // overflow error. Reading the length may run a getter or a conversion, so the check
            // has to precede any use of it.
            uint32_t wanted = array->get(exec, exec->propertyNames().length).toUInt32(exec);
            CHECK_FOR_EXCEPTION();
            if (wanted > maxSize || !registerFile->grow(destination + wanted)) {
                exceptionValue = createStackOverflowError(exec);
                goto vm_throw;
            }
            // Each read may run script code, which uses the register file itself. Because the file
            // was grown to cover the whole block first, such calls start above it and do not
            // overwrite the values already stored.
            for (uint32_t i = 0; i < wanted; ++i) {
                JSValue value = array->get(exec, i);
                CHECK_FOR_EXCEPTION();
                destination[i] = value;
            }
            count = wanted;
        }
        // One is added for this, which sits in front of the values, so the number fits the argc
        // that op_call_spread_handler reads back as an immediate integer.
        frame[argcDst] = JSValue::makeInt32Immediate(static_cast<int32_t>(count + 1));
        vPC += op_spread_arguments_length;
        NEXT_INSTRUCTION();
    }
    op_activation_detach_handler : {
        JSValue activation = REG(1);
        // Closures may outlive the call, so the variables have to move out of the frame before its
        // registers are reused. The register is empty if no activation was made. The arguments
        // object is handed over so that it can be kept consistent with the moved variables.
        if (activation)
            asActivation(activation)->copyRegisters(Frame::optionalCalleeArguments(frame));
        vPC += op_activation_detach_length;
        NEXT_INSTRUCTION();
    }
    op_arguments_detach_handler : {
        if (Arguments *arguments = Frame::optionalCalleeArguments(frame)) {
            // An object that has already been torn off holds its own copy and is left alone; one
            // still reading the frame takes its copy now, before the return frees the registers.
            if (!arguments->isTornOff())
                arguments->copyRegisters();
        }
        vPC += op_arguments_detach_length;
        NEXT_INSTRUCTION();
    }
    op_return_handler : {
        // The result is read first, while REG still refers to the callee's registers and
        // constants.
        JSValue result = REG(1);
        if (Debugger *debugger = attachedDebugger(Frame::scopeChain(frame)))
            debugger->functionExit(result, codeBlock->ownerExecutable()->sourceID());
        if (codeBlock->needsFullScopeChain())
            Frame::scopeChain(frame)->deref();
        // The caller is native code that entered through this function, so the loop ends and the
        // result goes back as the C++ return value. A script caller is resumed below, within the
        // same loop.
        if (Frame::callerIsHost(frame))
            return result;
        // Both values come from the callee's header and must be fetched before frame changes, or
        // they would be read from the caller's header and resume the wrong function.
        Instruction *returnPC = Frame::returnPC(frame);
        int dst = frame[ReturnValueRegisterSlot].i();
        frame = Frame::callerFrame(frame);
        RESET_FRAME_STATE();
        // The callee's registers are free again: a native function called from here, and any script
        // it calls back, starts above the caller's registers, not above the deepest frame so far.
        registerFile->shrink(frame + codeBlock->m_numCalleeRegisters);
        frame[dst] = result;
        vPC = returnPC;
        NEXT_INSTRUCTION();
    }
    op_method_marker_handler : {
        // Does no work at run time; it just occupies its place in the instruction stream and
        // passes on.
        vPC += op_method_marker_length;
        NEXT_INSTRUCTION();
    }
    op_construct_handler : {
        int dst = OPERAND(1);
        JSValue callee = REG(2);
        int argc = OPERAND(3);
        int registerOffset = OPERAND(4);
        JSValue prototype = REG(5);
        int thisRegister = OPERAND(6);
        ConstructData constructData;
        ConstructType constructType = readConstructData(callee, constructData);
        Register *newFrame = frame + registerOffset;
        if (constructType == ConstructTypeJS) {
            ScopeChainNode *calleeScope = constructData.js.scopeChain;
            FunctionExecutable *executable = constructData.js.functionExecutable;
            CodeBlock *newCodeBlock = executable->codeBlock();
            if (!newCodeBlock) {
                ScopeChain staticChain = staticScopeChain(calleeScope, *registerFile);
                newCodeBlock = &executable->bytecode(exec, staticChain);
            }
            // The prototype was read from the constructor by an earlier instruction. If it is not
            // an object, as after assigning 5 to the function's prototype, the new object gets the
            // default structure of the global object the constructor belongs to, not that of the
            // calling code.
            Structure *structure = prototype.isObject() ? asObject(prototype)->inheritorID()
                                                        : calleeScope->globalObject->emptyObjectStructure();
            JSObject *newObject = new (exec) JSObject(RefPtr<Structure>(structure));
            // The new object must be in the this register before the window slides, because that
            // step may copy the argument block, this included, to where the callee expects it.
            frame[thisRegister] = JSValue(newObject);
            Register *calleeFrame =
                slideRegisterWindowForCallFrom(newCodeBlock, registerFile, newFrame, argc);
            if (!calleeFrame) {
                exceptionValue = createStackOverflowError(exec);
                goto vm_throw;
            }
            Frame::init(calleeFrame, newCodeBlock, vPC + op_construct_length, calleeScope, frame, dst, argc,
                        asObject(callee));
            frame = calleeFrame;
            RESET_FRAME_STATE();
            vPC = newCodeBlock->instructions().data();
            NEXT_INSTRUCTION();
        }
        if (constructType == ConstructTypeHost) {
            if (!registerFile->grow(newFrame)) {
                exceptionValue = createStackOverflowError(exec);
                goto vm_throw;
            }
            Frame::init(newFrame, nullptr, vPC + op_construct_length, Frame::scopeChain(frame), frame, 0,
                        argc, asObject(callee));
            // No object is created for a native constructor: it returns one itself, and the slot
            // for this is just used to find the arguments after it.
            Register *thisSlot = newFrame - callFrameHeaderSize - argc;
            ArgList args(reinterpret_cast<JSValue *>(thisSlot + 1), static_cast<size_t>(argc - 1));
            Debugger *debugger = attachedDebugger(Frame::scopeChain(frame));
            if (debugger)
                debugger->callEvent(DebuggerCallFrame(newFrame, JSValue()), -1, -1);
            JSObject *result =
                constructData.native.function(ExecState::fromRegisters(newFrame), asObject(callee), args);
            // Some native constructors report their own exit, and a second report would leave the
            // debugger or profiler with one exit too many. As for calls, the report comes before
            // the exception check.
            if (!constructData.native.reportsOwnExit)
                reportHostFunctionExit(Frame::scopeChain(frame)->globalObject, debugger, JSValue(result));
            CHECK_FOR_EXCEPTION();
            frame[dst] = JSValue(result);
            vPC += op_construct_length;
            NEXT_INSTRUCTION();
        }
        exceptionValue =
            createNotAConstructorErrorFor(Frame::scopeChain(frame), *registerFile, codeBlock, callee,
                                          static_cast<unsigned>(vPC - codeBlock->instructions().data()));
        goto vm_throw;
    }
    op_construct_result_check_handler : {
        // A constructor's return value counts just when it is an object. Otherwise the expression
        // yields the object created for this, which operand 2 holds, so returning 5 from a
        // constructor has no effect.
        if (!REG(1).isObject())
            DST(1) = REG(2);
        vPC += op_construct_result_check_length;
        NEXT_INSTRUCTION();
    }
    op_concat_strings_handler : {
        int count = OPERAND(3);
        // Joins the whole run of registers in one step, so no intermediate string is built for
        // each plus sign. Making the result may fail, hence the check.
        JSValue result = jsStringFromValues(exec, reinterpret_cast<JSValue *>(&frame[OPERAND(2)]),
                                            static_cast<unsigned>(count));
        CHECK_FOR_EXCEPTION();
        DST(1) = result;
        vPC += op_concat_strings_length;
        NEXT_INSTRUCTION();
    }
    op_primitive_of_handler : {
        JSValue result = REG(2).toPrimitive(exec);
        CHECK_FOR_EXCEPTION();
        DST(1) = result;
        vPC += op_primitive_of_length;
        NEXT_INSTRUCTION();
    }
    op_primitive_number_of_handler : {
        JSValue value = REG(2);
        // A primitive stays as it is and is not turned into a number yet. An object is asked for
        // its value with the number hint, which prefers valueOf to toString and may run script
        // code.
        if (value.isObject()) {
            JSValue result = value.toPrimitive(exec, HintNumber);
            CHECK_FOR_EXCEPTION();
            DST(1) = result;
        } else {
            DST(1) = value;
        }
        vPC += op_primitive_number_of_length;
        NEXT_INSTRUCTION();
    }
    op_enum_begin_handler : {
        JSValue base = REG(2);
        // A for-in over null or undefined runs zero times and is no error, so control jumps past
        // the loop with the iterator registers left unset.
        if (base.isUndefinedOrNull()) {
            vPC += OPERAND(5);
            NEXT_INSTRUCTION();
        }
        JSObject *object = base.toObject(exec);
        CHECK_FOR_EXCEPTION();
        JSPropertyNameIterator *iterator =
            static_cast<JSPropertyNameIterator *>(object->structure()->enumerationCache());
        // The list of names is kept with the object's structure and reused by later loops. It
        // includes inherited names, so an equal shape of the object is not enough: the prototype
        // chain has to be the one the list was made from, or added and removed inherited names
        // would be missed.
        if (!iterator || iterator->cachedPrototypeChain() != object->structure()->prototypeChain(exec)) {
            iterator = JSPropertyNameIterator::create(exec, object);
            // Objects that list their own names (host objects) may refuse by throwing.
            CHECK_FOR_EXCEPTION();
        }
        frame[OPERAND(1)] = JSValue(iterator);
        DST(2) = JSValue(object);
        // Position and size are stored as raw integers, not as script values, and are read back
        // with i(). The size is fixed here, so the loop is bounded even when its body adds
        // properties.
        frame[OPERAND(3)] = Register::withInt(0);
        frame[OPERAND(4)] = Register::withInt(static_cast<int32_t>(iterator->size()));
        vPC += op_enum_begin_length;
        NEXT_INSTRUCTION();
    }
    op_enum_next_handler : {
        JSObject *base = asObject(REG(2));
        int indexRegister = OPERAND(3);
        int32_t size = frame[OPERAND(4)].i();
        JSPropertyNameIterator *iterator = frame[OPERAND(5)].propertyNameIterator();
        while (frame[indexRegister].i() != size) {
            int32_t index = frame[indexRegister].i();
            // An empty result means that the name is to be skipped, for instance because the
            // property was deleted during the loop. The index moves on first in either case, which
            // ends the loop and lets op_elem_read_enumerated_handler find the current slot at
            // index - 1.
            JSValue name = iterator->get(exec, base, static_cast<unsigned>(index));
            frame[indexRegister] = Register::withInt(index + 1);
            if (name) {
                // Counted for each name handed out, because the jump below goes back to the loop's
                // body and passes no other timeout check on the way.
                CHECK_FOR_TIMEOUT();
                DST(1) = name;
                vPC += OPERAND(6);
                NEXT_INSTRUCTION();
            }
        }
        vPC += op_enum_next_length;
        NEXT_INSTRUCTION();
    }
    op_scope_push_handler : {
        JSObject *object = REG(1).toObject(exec);
        CHECK_FOR_EXCEPTION();
        // The converted object replaces the original value in its register, so a primitive given
        // to a with statement is wrapped once and the scope and the register refer to the same
        // object.
        DST(1) = JSValue(object);
        frame[ScopeChainSlot] = Register::withPointer(Frame::scopeChain(frame)->push(object));
        vPC += op_scope_push_length;
        NEXT_INSTRUCTION();
    }
    op_scope_pop_handler : {
        frame[ScopeChainSlot] = Register::withPointer(Frame::scopeChain(frame)->pop());
        vPC += op_scope_pop_length;
        NEXT_INSTRUCTION();
    }
    op_scope_push_named_handler : {
        createExceptionScope(frame, vPC);
        vPC += op_scope_push_named_length;
        NEXT_INSTRUCTION();
    }
    op_catch_take_handler : {
        // The debugger is told while exceptionValue still holds the thrown value, which the frame
        // object passed to it needs. After that the value moves to the catch variable's register
        // and the local is cleared.
        if (Debugger *debugger = attachedDebugger(Frame::scopeChain(frame))) {
            DebuggerCallFrame debuggerFrame(frame, exceptionValue);
            debugger->exceptionCatch(debuggerFrame, codeBlock->ownerExecutable()->sourceID());
        }
        DST(1) = exceptionValue;
        exceptionValue = JSValue();
        vPC += op_catch_take_length;
        NEXT_INSTRUCTION();
    }
    op_throw_handler : {
        exceptionValue = REG(1);
        // Marks a throw statement, as opposed to an error raised by the engine, so that
        // throwException can treat the two differently. vm_throw resets it at once, because the
        // flag must not leak into the next exception.
        explicitThrow = true;
        goto vm_throw;
    }
    op_error_new_handler : {
        {
            // Scoped: the computed goto below would skip the message's destructor.
            UString message = REG(3).toString(exec);
            ScriptExecutable *owner = codeBlock->ownerExecutable();
            unsigned offset = static_cast<unsigned>(vPC - codeBlock->instructions().data());
            DST(1) = JSValue(
                Error::create(exec, static_cast<ErrorType>(OPERAND(2)), message,
                              lineNumberFor(Frame::scopeChain(frame), *registerFile, codeBlock, offset),
                              owner->sourceID(), owner->sourceURL()));
        }
        vPC += op_error_new_length;
        NEXT_INSTRUCTION();
    }
    op_finally_enter_handler : {
        // A finally block is compiled as a small subroutine: the address of the next instruction
        // is saved in a register and control jumps to the block. Different exits can thus share
        // one copy of it, and op_finally_leave_handler returns to whichever entered.
        frame[OPERAND(1)] = Register::withPointer(vPC + op_finally_enter_length);
        vPC += OPERAND(2);
        NEXT_INSTRUCTION();
    }
    op_finally_leave_handler : {
        // The register must still hold the address that op_finally_enter_handler saved; it is a
        // bytecode address and not a script value.
        vPC = frame[OPERAND(1)].vPC();
        NEXT_INSTRUCTION();
    }
    op_debug_event_handler : {
        debug(frame, static_cast<DebugHookID>(OPERAND(1)), OPERAND(2), OPERAND(3));
        vPC += op_debug_event_length;
        NEXT_INSTRUCTION();
    }
    op_profile_call_begin_handler : {
        if (Profiler *profiler = Profiler::enabledProfiler())
            profiler->willExecute(exec, REG(1));
        vPC += op_profile_call_begin_length;
        NEXT_INSTRUCTION();
    }
    op_profile_call_end_handler : {
        if (Profiler *profiler = Profiler::enabledProfiler())
            profiler->didExecute(exec, REG(1));
        vPC += op_profile_call_end_length;
        NEXT_INSTRUCTION();
    }
    op_program_end_handler : {
        // Balances the scope reference as op_return_handler does. There is no caller frame to
        // restore, so the program's completion value is returned straight to the native code.
        if (codeBlock->needsFullScopeChain())
            Frame::scopeChain(frame)->deref();
        return REG(1);
    }

    vm_throw : {
        // The value is already in exceptionValue. The pending mark has to go before the unwinding
        // starts, or the first CHECK_FOR_EXCEPTION in the catch block would throw the same
        // exception again.
        globalData->exception = JSValue();
        // Zero is reached just when CHECK_FOR_TIMEOUT found the time used up. The placeholder null
        // is replaced with the interruption, and the counter is refilled so that a later throw is
        // not mistaken for another timeout.
        if (!tickCount) {
            exceptionValue = createInterruptedExecutionException(globalData);
            tickCount = m_timeoutChecker->ticksUntilNextCheck();
        }
        unsigned bytecodeOffset = static_cast<unsigned>(vPC - codeBlock->instructions().data());
        // The offset must be that of the throwing instruction, which is why handlers do not
        // advance vPC before they fail. throwException unwinds the frames and leaves frame at the
        // one whose handler was found; without a handler the value goes to the caller of this
        // function.
        const HandlerInfo *handler = throwException(frame, exceptionValue, bytecodeOffset, explicitThrow);
        explicitThrow = false;
        if (!handler) {
            *exception = exceptionValue;
            return JSValue();
        }
        // frame may now be several calls further out, so codeBlock has to be refreshed before the
        // two lines below use its register count and its instructions.
        RESET_FRAME_STATE();
        // Every frame above the handler's is gone, the ones of a caught stack overflow included.
        registerFile->shrink(frame + codeBlock->m_numCalleeRegisters);
        vPC = codeBlock->instructions().data() + handler->target;
        NEXT_INSTRUCTION();
    }
    } catch (const std::bad_alloc &) {
        // frame, vPC and exec are declared outside the try block and so still describe the
        // instruction that ran out of memory. The error is made from them, and the flag sends it
        // through vm_throw. explicitThrow is cleared because this error does not come from a throw
        // statement.
        globalData->exception = JSValue();
        exceptionValue = createOutOfMemoryErrorOrNull(exec);
        explicitThrow = false;
        outOfMemory = true;
    }
    goto resume;

#undef NEXT_INSTRUCTION
#undef OPERAND
#undef REG
#undef DST
#undef CHECK_FOR_EXCEPTION
#undef CHECK_FOR_TIMEOUT
#undef RESET_FRAME_STATE
}

} // namespace VS
