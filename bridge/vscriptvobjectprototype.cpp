// The prototype of every host-object wrapper: a wrapper itself (of a plain host object that shows
// no members) carrying "toString", "findChild" and "findChildren".

#include "vscriptengine_p.h"
#include "vscripthostfunction_p.h"
#include "vscriptvobject_p.h"

#include "ArgList.h"
#include "Error.h"
#include "JSArray.h"
#include "JSGlobalObject.h"
#include "JSString.h"
#include "RegExpObject.h"

using namespace VS;

namespace VScript {

namespace {

// The host object behind the prototype. Its own class means that toString() called on the
// prototype itself names this class, since the name is taken from the meta-object of the wrapped
// object.
class VObjectPrototypeObject : public VObject {
    V_OBJECT(VObjectPrototypeObject)
public:
    VObjectPrototypeObject() = default;
};

} // namespace

// The description adds nothing to `meta`; the cast only keeps the unused parameter from raising a
// warning.
V_OBJECT_DESCRIPTION(VObjectPrototypeObject, VObject)
{
    (void)meta;
}

namespace {

// Every child a script gets passes through here. It asks for host ownership, because the child
// belongs to the object tree it was found in, and for reuse of a wrapper the child already has.
JSValue wrapChild(ExecState *exec, VObject *child)
{
    return newVObject(scriptEngineFromExec(exec), child, VScriptEngine::HostOwned,
                      VScriptEngine::ReuseWrapper);
}

// Unlike the two find functions, this one answers undefined for a receiver that is no wrapper
// instead of throwing. A live object of class Timer named t1 gives `Timer(name = "t1")`.
JSValue vobjectProtoFuncToString(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &)
{
    VObjectDelegate *delegate = vobjectDelegateOf(thisValue);
    if (!delegate)
        return jsUndefined();
    VObject *object = delegate->value();
    VString className = VString::fromLatin1(object ? object->metaObject()->className()
                                                   : VObject::staticMetaObject.className());
    // The word "unnamed" stands for a host object that is gone, shown with the base class name. A
    // live object with an empty name shows empty quotes instead.
    VString name = object ? object->objectName() : VString(VLatin1String("unnamed"));
    VString text = className + VLatin1String("(name = \"") + name + VLatin1String("\")");
    return jsString(exec, toUString(text));
}

// The receiver's host object; throws when `this` is no wrapper.
VObject *thisHostObject(ExecState *exec, JSValue thisValue, bool &failed)
{
    VObjectDelegate *delegate = vobjectDelegateOf(thisValue);
    // Null is returned in two cases: with `failed` set an exception is pending, and without it the
    // wrapper is valid but its object is gone. Callers must therefore test the flag and not the
    // pointer.
    failed = !delegate;
    if (failed) {
        throwError(exec, TypeError, "this object is not a VObject");
        return nullptr;
    }
    return delegate->value();
}

// The core's search order (all direct children, then each child's subtree), matching the name
// exactly: an empty name finds an object without a name.
VObject *findDescendant(VObject *object, const VString &name)
{
    // The direct children are all compared before any subtree is entered. With children a and b,
    // where a holds a child named b, the search for b finds the direct child and not the one
    // inside a.
    for (VObject *child : object->children()) {
        if (child->objectName() == name)
            return child;
    }
    for (VObject *child : object->children()) {
        if (VObject *found = findDescendant(child, name))
            return found;
    }
    return nullptr;
}

// Without an argument the name stays empty, so the first unnamed descendant is the match. A
// receiver whose object is gone answers null, just as a search without a match does.
JSValue vobjectProtoFuncFindChild(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &args)
{
    bool failed;
    VObject *object = thisHostObject(exec, thisValue, failed);
    if (failed)
        return exec->exception();
    VString name;
    if (!args.isEmpty()) {
        name = toVString(args.at(0).toString(exec));
        if (exec->hadException())
            return exec->exception();
    }
    VObject *child = object ? findDescendant(object, name) : nullptr;
    return child ? wrapChild(exec, child) : jsNull();
}

// The argument picks the mode: a RegExp is tested against the names of the direct children,
// another value is converted to a string and compared exactly, and no argument takes every object
// the core's search returns.
JSValue vobjectProtoFuncFindChildren(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &args)
{
    bool failed;
    VObject *object = thisHostObject(exec, thisValue, failed);
    if (failed)
        return exec->exception();
    VObjectList found;
    if (object) {
        // The empty JSValue marks a missing argument. An explicit undefined is a value, so it goes
        // to the name branch and searches for "undefined".
        JSValue argument = args.isEmpty() ? JSValue() : args.at(0);
        if (argument.isObject() && asObject(argument)->inherits(&RegExpObject::info)) {
            RegExpObject *regExp = static_cast<RegExpObject *>(asObject(argument));
            for (VObject *child : object->children()) {
                MarkedArgumentBuffer subject;
                subject.append(jsString(exec, toUString(child->objectName())));
                if (regExp->test(exec, subject).isTrue())
                    found.append(child);
                // Matching can throw, so the loop stops here before it tests another child with an
                // exception pending.
                if (exec->hadException())
                    return exec->exception();
            }
        } else if (argument) {
            VString name = toVString(argument.toString(exec));
            if (exec->hadException())
                return exec->exception();
            // The name is compared here and not handed to the search, because the empty VString
            // passed is also what the branch without an argument uses to get everything.
            for (VObject *child : object->findChildrenByMeta(VString(), &VObject::staticMetaObject)) {
                if (child->objectName() == name)
                    found.append(child);
            }
        } else {
            found = object->findChildrenByMeta(VString(), &VObject::staticMetaObject);
        }
    }
    // An object that is gone arrives here with an empty list, so the script gets an empty array
    // and no error.
    JSArray *array = constructEmptyArray(exec);
    for (int i = 0; i < found.size(); ++i)
        array->put(exec, unsigned(i), wrapChild(exec, found.at(i)));
    return array;
}

} // namespace

void installVObjectPrototype(VScriptEnginePrivate *engine, ExecState *exec)
{
    JSGlobalObject *global = engine->originalGlobalObject();
    VScriptObject *prototype =
        new (exec) VScriptObject(VScriptObject::createStructure(global->objectPrototype()));
    engine->vobjectPrototype = prototype;
    // The options keep children and inherited members of this host object out of sight. Otherwise
    // a lookup that falls through from a wrapper to its prototype could meet them.
    VObjectDelegate *delegate =
        new VObjectDelegate(engine, new VObjectPrototypeObject, VScriptEngine::AutoOwned,
                            VScriptEngine::NoChildObjects | VScriptEngine::NoInheritedMethods |
                                VScriptEngine::NoInheritedProperties);
    // Wrapper and delegate must know each other, so both directions are set before the functions
    // are added.
    delegate->setWrapper(prototype);
    prototype->setDelegate(delegate);
    // DontEnum keeps the functions out of for-in loops, which also walk the prototype of each
    // wrapper.
    prototype->putDirect(
        Identifier(exec, "toString"),
        HostFunction::create(exec, global, 0, Identifier(exec, "toString"), vobjectProtoFuncToString),
        DontEnum);
    prototype->putDirect(
        Identifier(exec, "findChild"),
        HostFunction::create(exec, global, 1, Identifier(exec, "findChild"), vobjectProtoFuncFindChild),
        DontEnum);
    prototype->putDirect(
        Identifier(exec, "findChildren"),
        HostFunction::create(exec, global, 1, Identifier(exec, "findChildren"), vobjectProtoFuncFindChildren),
        DontEnum);
    // This structure makes the object built above the prototype of wrappers created with it, so it
    // has to exist before the first such wrapper is made.
    engine->vobjectWrapperStructure = VScriptObject::createStructure(prototype);
}

} // namespace VScript
