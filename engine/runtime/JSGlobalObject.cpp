#include "JSGlobalObject.h"

#include "CodeBlock.h"
#include "Executable.h"
#include "JSString.h"
#include "JSWrapperObjects.h"
#include "MarkStack.h"
#include "RegExpConstructor.h"

namespace VS {

const ClassInfo JSGlobalObject::info = { "global", nullptr, nullptr, nullptr };

static const char *const errorNames[] = { "Error", "EvalError", "RangeError", "ReferenceError", "SyntaxError", "TypeError", "URIError" };

JSGlobalObject::JSGlobalObject(JSGlobalData *globalData)
    : JSObject(Structure::create(jsNull(), TypeInfo(ObjectType, CustomOwnPropertyLookup | CustomChildMarking | CustomPropertyNames)))
    , d(new JSGlobalObjectData(globalData, this))
{
    // Join the engine's ring first: the objects made below may trigger a collection.
    if (JSGlobalObject *head = globalData->head) {
        d->previous = head->d->previous;
        d->next = head;
        head->d->previous->d->next = this;
        head->d->previous = this;
    } else {
        d->next = d->previous = this;
        globalData->head = this;
    }
    init();
}

JSGlobalObject::~JSGlobalObject()
{
    JSGlobalData *globalData = d->globalData;
    if (d->next == this)
        globalData->head = nullptr;
    else {
        d->previous->d->next = d->next;
        d->next->d->previous = d->previous;
        if (globalData->head == this)
            globalData->head = d->next;
    }
    if (globalData->dynamicGlobalObject == this)
        globalData->dynamicGlobalObject = nullptr;
    for (GlobalCodeBlock *codeBlock : d->codeBlocks)
        codeBlock->clearGlobalObject();
    delete d;
}

void JSGlobalObject::init()
{
    JSGlobalData *globalData = d->globalData;
    ExecState *exec = &d->globalExec;

    JSObject *objectPrototype = new (globalData) JSObject(JSObject::createStructure(jsNull()));
    d->objectPrototype = objectPrototype;
    d->emptyObjectStructure = JSObject::createStructure(objectPrototype);
    setPrototype(objectPrototype);

    auto plainPrototype = [&] { return new (globalData) JSObject(JSObject::createStructure(d->objectPrototype)); };
    d->functionPrototype = plainPrototype();
    d->arrayPrototype = plainPrototype();
    d->datePrototype = plainPrototype();
    d->regExpPrototype = plainPrototype();
    setBooleanPrototype(new (globalData) BooleanObject(JSWrapperObject::createStructure(d->objectPrototype), jsBoolean(false)));
    setNumberPrototype(new (globalData) NumberObject(JSWrapperObject::createStructure(d->objectPrototype), jsNumber(globalData, 0)));
    setStringPrototype(new (globalData) StringObject(exec, JSWrapperObject::createStructure(d->objectPrototype), jsEmptyString(globalData)));

    for (int type = GeneralError; type <= URIError; ++type) {
        JSObject *base = type == GeneralError ? d->objectPrototype : d->errorPrototypes[GeneralError];
        JSObject *prototype = new (globalData) JSObject(JSObject::createStructure(base));
        prototype->putDirect(exec->propertyNames().name, jsNontrivialString(globalData, errorNames[type]), DontEnum);
        prototype->putDirect(exec->propertyNames().message, jsEmptyString(globalData), DontEnum);
        setErrorPrototype(static_cast<ErrorType>(type), prototype);
    }

    // The full built-in library replaces the minimal prototypes above.
    reset(jsNull());
}

void JSGlobalObject::setObjectPrototype(JSObject *prototype)
{
    d->objectPrototype = prototype;
    d->emptyObjectStructure = JSObject::createStructure(prototype);
}

void JSGlobalObject::setBooleanPrototype(JSObject *prototype)
{
    d->booleanPrototype = prototype;
    d->booleanObjectStructure = JSWrapperObject::createStructure(prototype);
}

void JSGlobalObject::setStringPrototype(JSObject *prototype)
{
    d->stringPrototype = prototype;
    d->stringObjectStructure = JSWrapperObject::createStructure(prototype);
}

void JSGlobalObject::setNumberPrototype(JSObject *prototype)
{
    d->numberPrototype = prototype;
    d->numberObjectStructure = JSWrapperObject::createStructure(prototype);
}

void JSGlobalObject::setErrorPrototype(ErrorType type, JSObject *prototype)
{
    d->errorPrototypes[errorIndex(type)] = prototype;
    d->errorStructures[errorIndex(type)] = JSObject::createStructure(prototype);
}

bool JSGlobalObject::isGlobalObject() const { return true; }

JSObject *JSGlobalObject::toThisObject(ExecState *) const { return const_cast<JSGlobalObject *>(this); }

void JSGlobalObject::markChildren(MarkStack &markStack)
{
    JSObject::markChildren(markStack);
    JSObject *const prototypes[] = { d->objectPrototype, d->functionPrototype, d->arrayPrototype, d->booleanPrototype, d->stringPrototype,
        d->numberPrototype, d->datePrototype, d->regExpPrototype };
    for (JSObject *prototype : prototypes) {
        if (prototype)
            markStack.append(prototype);
    }
    for (JSObject *prototype : d->errorPrototypes) {
        if (prototype)
            markStack.append(prototype);
    }
    JSObject *const builtins[] = { d->objectConstructor, d->functionConstructor, d->errorConstructor, d->evalFunction, d->callFunction,
        d->applyFunction, d->regExpConstructor, d->stringConstructor };
    for (JSObject *builtin : builtins) {
        if (builtin)
            markStack.append(builtin);
    }
    for (JSObject *constructor : d->nativeErrorConstructors) {
        if (constructor)
            markStack.append(constructor);
    }
    for (GlobalCodeBlock *codeBlock : d->codeBlocks)
        codeBlock->markAggregate(markStack);
}

} // namespace VS
