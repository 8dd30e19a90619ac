/*
 * Carries names, values and objects between a host binding layer and the script engine with little
 * conversion. Values travel as one encoded engine word and names as raw handles to interned
 * strings. A host object becomes a script object by attaching a delegate that pairs it with its
 * class; the static lookups later find class and object through that delegate. Work that touches
 * the engine's heap or names mostly happens under an APIShim, with allocation in the engine's
 * current frame. A bare handle keeps nothing alive, so a name that must last is held by a
 * PersistentIdentifier, which takes a reference and registers with its engine. The virtual methods
 * at the end are the fallbacks a binding overrides.
 */
#include "vscriptdeclarativeclass.h"

#include "vscriptactivationobject_p.h"
#include "vscriptdeclarativeclass_p.h"
#include "vscriptdeclarativeobject_p.h"
#include "vscriptengine_p.h"
#include "vscriptstaticscopeobject_p.h"

#include <vchar.h>
#include <vlogging.h>

#include "CallData.h"
#include "IdentifierTable.h"
#include "JSString.h"
#include "PropertySlot.h"
#include "ScopeChainNode.h"

#include <vector>

using namespace VS;
using VScript::APIShim;

static_assert(sizeof(EncodedJSValue) == sizeof(intptr_t), "a declarative value is one engine value word");

namespace VScript {

// Turns a raw name handle back into an engine identifier; a null handle gives the null Identifier.
// The debug check scans the whole table by address, so its cost grows with the number of names,
// and it lets the shared empty and null strings through. Callers open an APIShim first, so that
// the engine's own identifier table is the current one.
Identifier identifierFromHandle(VScriptEnginePrivate *engine, VScriptDeclarativeClass::Identifier handle)
{
    UStringImpl *rep = static_cast<UStringImpl *>(handle);
    if (!rep)
        return Identifier();
#ifndef NDEBUG
    // A handle of a name nobody holds any more points at freed memory: compare its address with the
    // table's members and never follow it until it is found there.
    if (rep != UStringImpl::empty() && rep != UStringImpl::null()) {
        bool member = false;
        for (UStringImpl *entry : engine->globalData->identifierTable->set()) {
            if (entry == rep) {
                member = true;
                break;
            }
        }
        if (!member)
            vFatal(
                "VScriptDeclarativeClass: an identifier that is not in the engine's identifier table was "
                "used; a name handle is valid only while a PersistentIdentifier or the access that gave it "
                "holds the name");
    }
#endif
    return Identifier(engine->globalData.get(), rep);
}

} // namespace VScript

namespace {

using VScript::identifierFromHandle;
using Access = VScriptDeclarativeValueAccess;

// A public context and an engine frame are the same pointer under two types, so the conversion is
// only a cast and null stays null.
ExecState *frameOfContext(VScriptContext *context)
{
    return reinterpret_cast<ExecState *>(context);
}

// Gives null when there is no engine. The number, string and script value constructors then
// produce undefined instead of touching a frame.
VScriptContext *contextOfEngine(VScriptEngine *engine)
{
    VScriptEnginePrivate *d = VScriptEnginePrivate::get(engine);
    return d ? reinterpret_cast<VScriptContext *>(d->currentFrame) : nullptr;
}

template <typename Number> JSValue numberValue(ExecState *exec, Number value)
{
    return exec ? jsNumber(exec, value) : jsUndefined();
}

JSValue stringValue(ExecState *exec, const VString &value)
{
    return exec ? JSValue(jsString(exec, toUString(value))) : jsUndefined();
}

// The engine value of a host value; an invalid value, or one of another engine, is undefined.
JSValue engineValue(VScriptEnginePrivate *engine, const VScriptValue &value)
{
    VScriptEngine *owner = value.engine();
    // A valid value with no owner belongs to no engine yet and is still converted; only a value
    // owned by a different engine is turned away, since its heap cells must not get into this one.
    if (!value.isValid() || (owner && owner != engine->q()))
        return jsUndefined();
    return engine->scriptValueToZelkValue(value);
}

JSValue scriptValue(ExecState *exec, const VScriptValue &value)
{
    if (!exec)
        return jsUndefined();
    VScriptEnginePrivate *engine = VScript::scriptEngineFromExec(exec);
    APIShim shim(engine);
    return engineValue(engine, value);
}

// The object's own property of `name`, without the prototype; empty when there is none, or, with
// `functionsOnly`, when it is not a function.
JSValue ownProperty(const VScriptValue &value, const VScriptDeclarativeClass::Identifier &name,
                    bool functionsOnly)
{
    // The engine comes from the value itself, so a value bound to no engine has no properties
    // here. The empty result is an internal marker for "not found": the public callers turn it
    // into an invalid VScriptValue or an undefined Value, and must not hand it on as it is.
    VScriptEnginePrivate *engine = VScriptEnginePrivate::get(value.engine());
    if (!engine || !value.isObject())
        return JSValue();
    APIShim shim(engine);
    JSObject *object = asObject(engine->scriptValueToZelkValue(value));
    ExecState *exec = engine->currentFrame;
    Identifier identifier = identifierFromHandle(engine, name);
    PropertySlot slot(object);
    if (!object->getOwnPropertySlot(exec, identifier, slot))
        return JSValue();
    JSValue result = slot.getValue(exec, identifier);
    if (functionsOnly) {
        CallData callData;
        // The test is whether the object can be called, not which class it has, so any object that
        // reports call data passes as a function.
        if (!result.isObject() || asObject(result)->getCallData(callData) == CallTypeNone)
            return JSValue();
    }
    return result;
}

} // namespace

// ---- Object and Value

VScriptDeclarativeClass::Object::~Object() = default;

// The default is undefined and not the empty engine value, so that a failed lookup still returns a
// word that can be passed on as an ordinary script value.
VScriptDeclarativeClass::Value::Value() : m_word(JSValue::encode(jsUndefined())) {}
VScriptDeclarativeClass::Value::Value(VScriptContext *context, int value)
    : m_word(JSValue::encode(numberValue(frameOfContext(context), value)))
{
}
VScriptDeclarativeClass::Value::Value(VScriptContext *context, uint value)
    : m_word(JSValue::encode(numberValue(frameOfContext(context), value)))
{
}
// Booleans need no frame, so this form ignores its context and gives the right value even when the
// context is null, unlike the number and string forms.
VScriptDeclarativeClass::Value::Value(VScriptContext *, bool value)
    : m_word(JSValue::encode(jsBoolean(value)))
{
}
VScriptDeclarativeClass::Value::Value(VScriptContext *context, double value)
    : m_word(JSValue::encode(numberValue(frameOfContext(context), value)))
{
}
VScriptDeclarativeClass::Value::Value(VScriptContext *context, float value)
    : m_word(JSValue::encode(numberValue(frameOfContext(context), value)))
{
}
VScriptDeclarativeClass::Value::Value(VScriptContext *context, const VString &value)
    : m_word(JSValue::encode(stringValue(frameOfContext(context), value)))
{
}
VScriptDeclarativeClass::Value::Value(VScriptContext *context, const VScriptValue &value)
    : m_word(JSValue::encode(scriptValue(frameOfContext(context), value)))
{
}
// The engine's forms make the value in the engine's current frame.
VScriptDeclarativeClass::Value::Value(VScriptEngine *engine, int value)
    : Value(contextOfEngine(engine), value)
{
}
VScriptDeclarativeClass::Value::Value(VScriptEngine *engine, uint value)
    : Value(contextOfEngine(engine), value)
{
}
VScriptDeclarativeClass::Value::Value(VScriptEngine *engine, bool value)
    : Value(contextOfEngine(engine), value)
{
}
VScriptDeclarativeClass::Value::Value(VScriptEngine *engine, double value)
    : Value(contextOfEngine(engine), value)
{
}
VScriptDeclarativeClass::Value::Value(VScriptEngine *engine, float value)
    : Value(contextOfEngine(engine), value)
{
}
VScriptDeclarativeClass::Value::Value(VScriptEngine *engine, const VString &value)
    : Value(contextOfEngine(engine), value)
{
}
VScriptDeclarativeClass::Value::Value(VScriptEngine *engine, const VScriptValue &value)
    : Value(contextOfEngine(engine), value)
{
}

// The caller names the engine, and it has to be the one the value was made in: the word is wrapped
// for that engine without a check. A null engine gives an invalid value.
VScriptValue VScriptDeclarativeClass::Value::toScriptValue(VScriptEngine *engine) const
{
    VScriptEnginePrivate *d = VScriptEnginePrivate::get(engine);
    if (!d)
        return VScriptValue();
    APIShim shim(d);
    return d->scriptValueFromZelkValue(Access::get(*this));
}

// ---- PersistentIdentifier

VScriptDeclarativeClass::PersistentIdentifier::PersistentIdentifier()
    : identifier(nullptr), engine(nullptr), prev(nullptr), next(nullptr)
{
}

// Delegates to the empty constructor first because attach() returns early on a null engine or
// handle, and the members must then already be null for the destructor to work.
VScriptDeclarativeClass::PersistentIdentifier::PersistentIdentifier(VScriptEnginePrivate *engine,
                                                                    Identifier handle)
    : PersistentIdentifier()
{
    attach(engine, handle);
}

// A copy takes its own reference and its own registration, so original and copy can be destroyed
// in either order.
VScriptDeclarativeClass::PersistentIdentifier::PersistentIdentifier(const PersistentIdentifier &other)
    : PersistentIdentifier()
{
    attach(other.engine, other.identifier);
}

VScriptDeclarativeClass::PersistentIdentifier &
VScriptDeclarativeClass::PersistentIdentifier::operator=(const PersistentIdentifier &other)
{
    // Self-assignment has to be skipped: release() would clear the very members that attach()
    // reads next. When both sides already hold the same name of the same engine, the present
    // reference is kept.
    if (this != &other && (identifier != other.identifier || engine != other.engine)) {
        release();
        attach(other.engine, other.identifier);
    }
    return *this;
}

VScriptDeclarativeClass::PersistentIdentifier::~PersistentIdentifier()
{
    release();
}

// Expects an object that holds nothing, as it overwrites the members without releasing them.
// Either both identifier and engine are set afterwards or, with a null argument, both stay null;
// release() and toString() rely on this and test only the engine.
void VScriptDeclarativeClass::PersistentIdentifier::attach(VScriptEnginePrivate *engine, Identifier handle)
{
    if (!engine || !handle)
        return;
    static_cast<UStringImpl *>(handle)->ref();
    identifier = handle;
    this->engine = engine;
    // The engine is given the address of this very object, so it must stay in place until
    // release() unregisters it.
    engine->registerPersistentIdentifier(this);
}

// Undoes attach() and leaves the object empty. A second call does nothing, and operator= can
// attach a new name straight away.
void VScriptDeclarativeClass::PersistentIdentifier::release()
{
    if (!engine)
        return;
    engine->unregisterPersistentIdentifier(this);
    // The last reference to an interned name takes it out of the table that is current.
    APIShim shim(engine);
    static_cast<UStringImpl *>(identifier)->deref();
    identifier = nullptr;
    engine = nullptr;
}

VString VScriptDeclarativeClass::PersistentIdentifier::toString() const
{
    if (!engine)
        return VString();
    // The string is read directly, without the table check of identifierFromHandle(), because the
    // reference held here keeps it alive.
    return toVString(UString(static_cast<UStringImpl *>(identifier)));
}

// ---- the class

VScriptDeclarativeClass::VScriptDeclarativeClass(VScriptEngine *engine)
    : d_ptr(new VScriptDeclarativeClassPrivate)
{
    d_ptr->engine = engine;
    d_ptr->q_ptr = this;
}

VScriptDeclarativeClass::~VScriptDeclarativeClass() = default;

// Makes an ordinary script object and gives it a delegate, which is all that marks it as
// declarative: scriptClass() and object() find their answers there. The engine must not be null,
// as its private part is used unchecked.
VScriptValue VScriptDeclarativeClass::newObject(VScriptEngine *engine, VScriptDeclarativeClass *scriptClass,
                                                Object *object)
{
    VScriptEnginePrivate *d = VScriptEnginePrivate::get(engine);
    APIShim shim(d);
    auto *result = new (d->currentFrame) VScriptObject(d->scriptObjectStructure);
    result->setDelegate(new VScript::DeclarativeObjectDelegate(scriptClass, object));
    return d->scriptValueFromZelkValue(result);
}

// Builds the same object as newObject() but returns the bare engine word, which spares the
// wrapping into a VScriptValue.
VScriptDeclarativeClass::Value VScriptDeclarativeClass::newObjectValue(VScriptEngine *engine,
                                                                       VScriptDeclarativeClass *scriptClass,
                                                                       Object *object)
{
    VScriptEnginePrivate *d = VScriptEnginePrivate::get(engine);
    APIShim shim(d);
    auto *result = new (d->currentFrame) VScriptObject(d->scriptObjectStructure);
    result->setDelegate(new VScript::DeclarativeObjectDelegate(scriptClass, object));
    return Access::make(result);
}

// Null for a value without an engine and for one that has no declarative delegate, so it also
// serves as the test for whether a value was made by newObject().
VScriptDeclarativeClass *VScriptDeclarativeClass::scriptClass(const VScriptValue &value)
{
    VScriptEnginePrivate *engine = VScriptEnginePrivate::get(value.engine());
    if (!engine)
        return nullptr;
    VScript::DeclarativeObjectDelegate *delegate =
        VScript::declarativeDelegateOf(engine->scriptValueToZelkValue(value));
    return delegate ? delegate->scriptClass() : nullptr;
}

VScriptDeclarativeClass::Object *VScriptDeclarativeClass::object(const VScriptValue &value)
{
    VScriptEnginePrivate *engine = VScriptEnginePrivate::get(value.engine());
    if (!engine)
        return nullptr;
    VScript::DeclarativeObjectDelegate *delegate =
        VScript::declarativeDelegateOf(engine->scriptValueToZelkValue(value));
    return delegate ? delegate->object() : nullptr;
}

VScriptValue VScriptDeclarativeClass::function(const VScriptValue &object, const Identifier &name)
{
    JSValue result = ownProperty(object, name, true);
    // A non-empty result proves that the object has an engine, since ownProperty() gives up
    // otherwise, so the private part needs no null check here.
    return result ? VScriptEnginePrivate::get(object.engine())->scriptValueFromZelkValue(result)
                  : VScriptValue();
}

VScriptValue VScriptDeclarativeClass::property(const VScriptValue &object, const Identifier &name)
{
    JSValue result = ownProperty(object, name, false);
    return result ? VScriptEnginePrivate::get(object.engine())->scriptValueFromZelkValue(result)
                  : VScriptValue();
}

VScriptDeclarativeClass::Value VScriptDeclarativeClass::functionValue(const VScriptValue &object,
                                                                      const Identifier &name)
{
    JSValue result = ownProperty(object, name, true);
    return result ? Access::make(result) : Value();
}

// A missing property comes back as undefined, the same as a property that holds undefined. Callers
// that must tell the two apart need property(), which returns an invalid value for a missing one.
VScriptDeclarativeClass::Value VScriptDeclarativeClass::propertyValue(const VScriptValue &object,
                                                                      const Identifier &name)
{
    JSValue result = ownProperty(object, name, false);
    return result ? Access::make(result) : Value();
}

// Index 0 is the innermost scope object, and negative indexes count from the outermost. With three
// objects, -1 becomes 2 and gives the outermost one, while 3 and -4 (which becomes -1) are out of
// range and give an invalid value.
VScriptValue VScriptDeclarativeClass::scopeChainValue(VScriptContext *context, int index)
{
    if (!context)
        return VScriptValue();
    ExecState *frame = frameOfContext(context);
    VScriptEnginePrivate *engine = VScript::scriptEngineFromExec(frame);
    APIShim shim(engine);
    // Must come before the walk, so that the chain read below already includes the frame's
    // activation.
    engine->ensureActivation(frame);
    std::vector<JSObject *> objects;
    for (ScopeChainNode *node = frame->scopeChain(); node; node = node->next) {
        // Nodes without an object are left out and take up no index.
        if (node->object)
            objects.push_back(node->object);
    }
    const int count = static_cast<int>(objects.size());
    if (index < 0)
        index += count;
    if (index < 0 || index >= count)
        return VScriptValue();
    JSObject *object = objects[static_cast<size_t>(index)];
    if (object->inherits(&VScript::VScriptActivationObject::info)) {
        auto *activation = static_cast<VScript::VScriptActivationObject *>(object);
        if (activation->hasDelegate())
            object = activation->delegate();
    }
    return engine->scriptValueFromZelkValue(object);
}

VScriptContext *VScriptDeclarativeClass::pushCleanContext(VScriptEngine *engine)
{
    return engine ? engine->pushContext() : nullptr;
}

VScriptValue VScriptDeclarativeClass::newStaticScopeObject(VScriptEngine *engine)
{
    // With a count of zero the arrays are never read, so null pointers are fine.
    return newStaticScopeObject(engine, 0, nullptr, nullptr, nullptr);
}

// The three arrays run in parallel and must each have at least count entries; entry i of each
// describes one property. A null engine gives an invalid value.
VScriptValue VScriptDeclarativeClass::newStaticScopeObject(VScriptEngine *engine, int count,
                                                           const VString *names, const VScriptValue *values,
                                                           const VScriptValue::PropertyFlags *flags)
{
    VScriptEnginePrivate *d = VScriptEnginePrivate::get(engine);
    if (!d)
        return VScriptValue();
    APIShim shim(d);
    ExecState *exec = d->currentFrame;
    // A negative count is treated as zero. Without this, -1 would turn into the largest size_t in
    // the reserve() calls below, which would throw.
    count = std::max(count, 0);
    std::vector<VS::Identifier> identifiers;
    std::vector<JSValue> engineValues;
    std::vector<unsigned> attributes;
    identifiers.reserve(static_cast<size_t>(count));
    engineValues.reserve(static_cast<size_t>(count));
    attributes.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        identifiers.emplace_back(exec, toUString(names[i]));
        // Calls engineValue() directly because the shim is already open. An invalid value, or one
        // of another engine, still yields a property, holding undefined.
        engineValues.push_back(engineValue(d, values[i]));
        attributes.push_back(VScriptEnginePrivate::attributesFromFlags(flags[i]));
    }
    // The vectors end with this call, so the pointers passed here are good only while the
    // constructor runs.
    auto *scope = new (exec) VScript::VScriptStaticScopeObject(
        d->staticScopeObjectStructure, count, identifiers.data(), engineValues.data(), attributes.data());
    return d->scriptValueFromZelkValue(scope);
}

VScriptDeclarativeClass::PersistentIdentifier
VScriptDeclarativeClass::createPersistentIdentifier(const VString &name)
{
    VScriptEnginePrivate *engine = VScriptEnginePrivate::get(d_ptr->engine);
    APIShim shim(engine);
    // The local identifier keeps the name alive until the PersistentIdentifier has taken its own
    // reference; the handle alone would not.
    VS::Identifier identifier(engine->globalData.get(), toUString(name));
    return PersistentIdentifier(engine, VScript::declarativeHandle(identifier));
}

// Turns a short-lived handle, such as one received during a property access, into one that lasts.
// It must be called while something still holds the name.
VScriptDeclarativeClass::PersistentIdentifier
VScriptDeclarativeClass::createPersistentIdentifier(const Identifier &name)
{
    VScriptEnginePrivate *engine = VScriptEnginePrivate::get(d_ptr->engine);
    APIShim shim(engine);
    VS::Identifier identifier = identifierFromHandle(engine, name);
    return PersistentIdentifier(engine, VScript::declarativeHandle(identifier));
}

VString VScriptDeclarativeClass::toString(const Identifier &name)
{
    VScriptEnginePrivate *engine = VScriptEnginePrivate::get(d_ptr->engine);
    APIShim shim(engine);
    return toVString(identifierFromHandle(engine, name).ustring());
}

bool VScriptDeclarativeClass::startsWithUpper(const Identifier &name)
{
    VScriptEnginePrivate *engine = VScriptEnginePrivate::get(d_ptr->engine);
    APIShim shim(engine);
    VS::Identifier identifier = identifierFromHandle(engine, name);
    // The size test comes first because an empty name has no first character to read; such a name
    // counts as not upper case. "Item" gives true and "item" false.
    return identifier.size() > 0 && VChar::isUpper(identifier.data()[0]);
}

uint VScriptDeclarativeClass::toArrayIndex(const Identifier &name, bool *ok)
{
    VScriptEnginePrivate *engine = VScriptEnginePrivate::get(d_ptr->engine);
    APIShim shim(engine);
    return identifierFromHandle(engine, name).toArrayIndex(ok);
}

VScriptEngine *VScriptDeclarativeClass::engine() const
{
    return d_ptr->engine;
}
bool VScriptDeclarativeClass::supportsCall() const
{
    return d_ptr->supportsCall;
}
void VScriptDeclarativeClass::setSupportsCall(bool supports)
{
    d_ptr->supportsCall = supports;
}
// Null while no frame is recorded. Otherwise the engine is asked for the frame's context, in place
// of the plain cast that contextOfEngine() uses.
VScriptContext *VScriptDeclarativeClass::context() const
{
    ExecState *frame = d_ptr->frame;
    return frame ? VScript::scriptEngineFromExec(frame)->contextForFrame(frame) : nullptr;
}

// ---- the defaults: a class that handles nothing

VScriptDeclarativeClass::QueryFlags VScriptDeclarativeClass::queryProperty(Object *, const Identifier &,
                                                                           QueryFlags)
{
    return 0;
}

VScriptDeclarativeClass::Value VScriptDeclarativeClass::property(Object *, const Identifier &)
{
    return Value();
}

// The assignment is dropped without an error.
void VScriptDeclarativeClass::setProperty(Object *, const Identifier &, const VScriptValue &) {}

VScriptValue::PropertyFlags VScriptDeclarativeClass::propertyFlags(Object *, const Identifier &)
{
    return 0;
}

VScriptDeclarativeClass::Value VScriptDeclarativeClass::call(Object *, VScriptContext *)
{
    return Value();
}

// Compares by identity: two Objects that wrap the same host thing count as different unless a
// subclass overrides this.
bool VScriptDeclarativeClass::compare(Object *first, Object *second)
{
    return first == second;
}

VList<VScriptDeclarativeClass::Identifier> VScriptDeclarativeClass::propertyNames(Object *)
{
    return VList<Identifier>();
}

// Goes together with toVObject(), which fails by default; a subclass that wraps host objects
// should override both so that they agree.
bool VScriptDeclarativeClass::isVObject() const
{
    return false;
}

// The ok flag is what reports failure, since a null pointer alone could also be the answer of an
// override whose host object is gone. Callers may pass null for ok.
VObject *VScriptDeclarativeClass::toVObject(Object *, bool *ok)
{
    if (ok)
        *ok = false;
    return nullptr;
}

// Follows the same convention as toVObject(): an invalid variant might be a real result, so the
// flag decides.
VVariant VScriptDeclarativeClass::toVariant(Object *, bool *ok)
{
    if (ok)
        *ok = false;
    return VVariant();
}
