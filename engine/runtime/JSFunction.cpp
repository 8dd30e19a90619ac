/*
 * Gives script functions and native (host) functions their property, marking and calling
 * behaviour. The two kinds share one cell layout and differ by whether an executable is present;
 * one union word holds either the scope chain or the native pointer, so the kind must be known
 * before that word is read. Script functions compute some properties on demand, while host
 * functions fall through to ordinary object behaviour. Construction reads "prototype" to choose
 * the new object's structure, then runs the body through the same path as a plain call, which
 * hands over to the interpreter.
 */
#include "JSFunction.h"

#include "ExecState.h"
#include "Interpreter.h"
#include "JSGlobalObject.h"
#include "MarkStack.h"
#include "PropertyDescriptor.h"
#include "PropertyNameArray.h"
#include "ScopeChainNode.h"

namespace VS {

const ClassInfo JSFunction::info = {"Function", &InternalFunction::info, nullptr, nullptr};

static_assert(sizeof(JSFunction) <= 8 * sizeof(void *), "a function fits a heap cell");

// Script functions share their global object's function structure.
static RefPtr<Structure> functionStructure(ExecState *exec, ScopeChainNode *scopeChain)
{
    // The closure's own global object decides, not the running frame's, so a function inherits
    // from the function prototype of the environment it closes over.
    JSGlobalObject *globalObject = scopeChain ? scopeChain->globalObject : exec->lexicalGlobalObject();
    return RefPtr<Structure>(globalObject->functionStructure());
}

RecordedVirtualTable JSFunction::s_virtualTable;

// The base class is initialised before the members, so the name is read from the executable before
// it is moved into m_executable. The body must use the member, because the parameter is empty by
// then.
JSFunction::JSFunction(ExecState *exec, RefPtr<FunctionExecutable> executable, ScopeChainNode *scopeChain)
    : InternalFunction(exec, functionStructure(exec, scopeChain), executable->name()),
      m_executable(std::move(executable)), m_scopeChain(scopeChain)
{
    // While this body runs the object's dynamic type is JSFunction even if a subclass is being
    // built, so the table seen here is this class's.
    s_virtualTable.record(this);
    // m_scopeChain is a raw pointer; this reference keeps the chain alive until the destructor
    // gives it back.
    scopeChain->ref();
    // An ordinary property, so that it can be deleted or redefined like a built-in function's.
    putDirect(exec->propertyNames().length,
              jsNumber(exec, static_cast<unsigned>(m_executable->parameterCount())), ReadOnly | DontEnum);
}

// m_executable stays null here, and that alone makes isHostFunction true.
JSFunction::JSFunction(ExecState *exec, RefPtr<Structure> structure, int length, const Identifier &name,
                       NativeFunction function)
    : InternalFunction(exec, std::move(structure), name), m_nativeFunction(function)
{
    s_virtualTable.record(this);
    putDirect(exec->propertyNames().length, jsNumber(exec, length), ReadOnly | DontEnum);
}

JSFunction::~JSFunction()
{
    // For a host function the union holds a code address, which must not be treated as a scope
    // chain node. The test works because m_executable is destroyed only after this body.
    if (!isHostFunction())
        m_scopeChain->deref();
}

CallType JSFunction::getCallData(CallData &callData)
{
    return readCallData(callData);
}

ConstructType JSFunction::getConstructData(ConstructData &constructData)
{
    return readConstructData(constructData);
}

bool JSFunction::getOwnPropertySlot(ExecState *exec, const Identifier &name, PropertySlot &slot)
{
    if (isHostFunction())
        return JSObject::getOwnPropertySlot(exec, name, slot);
    const CommonIdentifiers &names = exec->propertyNames();
    if (name == names.prototype) {
        // Look for a stored value first, so that a prototype already made or assigned by script is
        // kept and repeated reads give the same object.
        JSValue *location = getDirectLocation(name);
        if (!location) {
            JSObject *prototype = new (exec) JSObject(m_scopeChain->globalObject->emptyObjectStructure());
            prototype->putDirect(names.constructor, JSValue(this), DontEnum);
            putDirect(names.prototype, JSValue(prototype), DontDelete | DontEnum);
            // The location was null on this path, so fetch it again before the slot takes its
            // address and offset.
            location = getDirectLocation(name);
        }
        slot.setValueSlot(this, location, offsetForLocation(location));
        return true;
    }
    if (name == names.arguments || name == names.caller) {
        Interpreter *interpreter = Interpreter::forGlobalData(&exec->globalData());
        // Null is the answer when the engine has no interpreter. Nothing is stored on the
        // function, so each read asks the interpreter again.
        JSValue value = jsNull();
        if (interpreter)
            value = name == names.arguments ? interpreter->retrieveArguments(exec, this)
                                            : interpreter->retrieveCaller(exec, this);
        slot.setValue(this, value);
        return true;
    }
    return JSObject::getOwnPropertySlot(exec, name, slot);
}

// The computed properties are described as the read-only, hidden, permanent values they act as;
// "prototype" is made on first use like a read.
bool JSFunction::getOwnPropertyDescriptor(ExecState *exec, const Identifier &name,
                                          PropertyDescriptor &descriptor)
{
    if (!isHostFunction()) {
        const CommonIdentifiers &names = exec->propertyNames();
        if (name == names.arguments || name == names.caller) {
            PropertySlot slot(this);
            getOwnPropertySlot(exec, name, slot);
            descriptor.setDescriptor(slot.getValue(exec, name), ReadOnly | DontEnum | DontDelete);
            return true;
        }
        if (name == names.prototype) {
            // The slot is thrown away. The call matters for storing the property, which the base
            // class below then finds and describes with its real attributes.
            PropertySlot slot(this);
            getOwnPropertySlot(exec, name, slot);
        }
    }
    return JSObject::getOwnPropertyDescriptor(exec, name, descriptor);
}

void JSFunction::put(ExecState *exec, const Identifier &name, JSValue value, PutPropertySlot &slot)
{
    // The write is dropped silently: a stored value would be hidden by the computed one in
    // getOwnPropertySlot anyway.
    if (!isHostFunction() && name == exec->propertyNames().arguments)
        return;
    JSObject::put(exec, name, value, slot);
}

bool JSFunction::deleteProperty(ExecState *exec, const Identifier &name)
{
    if (!isHostFunction() && name == exec->propertyNames().arguments)
        return false;
    return JSObject::deleteProperty(exec, name);
}

void JSFunction::getOwnPropertyNames(ExecState *exec, PropertyNameArray &names, EnumerationMode mode)
{
    // Computed names are not stored properties, so the base class cannot list them; they are
    // hidden, so ordinary enumeration leaves them out.
    if (!isHostFunction() && mode == AllProperties) {
        names.add(exec->propertyNames().arguments);
        names.add(exec->propertyNames().callee);
        names.add(exec->propertyNames().caller);
    }
    JSObject::getOwnPropertyNames(exec, names, mode);
}

void JSFunction::markChildren(MarkStack &markStack)
{
    JSObject::markChildren(markStack);
    if (!isHostFunction()) {
        m_executable->markAggregate(markStack);
        m_scopeChain->markAggregate(markStack);
    }
}

// Precondition: a script function, since the executable and the scope chain are both used without
// a test.
JSValue JSFunction::call(ExecState *exec, JSValue thisValue, const ArgList &args)
{
    Interpreter *interpreter = Interpreter::forGlobalData(&exec->globalData());
    if (!interpreter)
        return jsUndefined();
    // A missing this value becomes the global this of the function's own scope chain, not the
    // caller's.
    JSObject *thisObject =
        thisValue.isUndefinedOrNull() ? m_scopeChain->globalThis : thisValue.toThisObject(exec);
    JSValue exception;
    JSValue result =
        interpreter->execute(m_executable.get(), exec, this, thisObject, args, m_scopeChain, &exception);
    if (exception)
        exec->setException(exception);
    return result;
}

JSObject *JSFunction::construct(ExecState *exec, const ArgList &args)
{
    // An ordinary read, so a function constructed for the first time gets its prototype object
    // made here.
    JSValue prototype = get(exec, exec->propertyNames().prototype);
    Structure *structure = prototype.isObject() ? asObject(prototype)->inheritorID()
                                                : m_scopeChain->globalObject->emptyObjectStructure();
    JSObject *thisObject = new (exec) JSObject(RefPtr<Structure>(structure));
    JSValue result = call(exec, JSValue(thisObject), args);
    // The object returned after an exception says nothing about success; callers must check for
    // the pending exception themselves.
    if (exec->hadException())
        return thisObject;
    // Only an object result replaces the new one: a body ending in "return 5" still yields
    // thisObject.
    return result.isObject() ? asObject(result) : thisObject;
}

} // namespace VS
