/*
 * Manages the life of a global object and the record behind it. The constructor links the object
 * into its engine's ring and then fills the record through reset; the destructor unlinks it and
 * tells the debugger and the code blocks before freeing the record. In between, the lookups here
 * pick error and match-array structures from the record. The record is plain memory that the
 * collector does not search, so markChildren must report what it points to.
 */
#include "JSGlobalObject.h"

#include "BuiltinTables.h"
#include "CodeBlock.h"
#include "Debugger.h"
#include "Executable.h"
#include "JSArray.h"
#include "MarkStack.h"
#include "NativeErrorConstructor.h"
#include "RegExpConstructor.h"

namespace VS {

const ClassInfo JSGlobalObject::info = {"global", nullptr, nullptr, nullptr};

JSGlobalObject::JSGlobalObject(JSGlobalData *globalData)
    : JSObject(Structure::create(jsNull(), TypeInfo(ObjectType, CustomOwnPropertyLookup | CustomChildMarking |
                                                                    CustomPropertyNames))),
      d(new JSGlobalObjectData(globalData, this))
{
    // Join the engine's ring first: the objects made below may trigger a collection.
    if (JSGlobalObject *head = globalData->head) {
        // The new object goes in just before the head, at the end of the ring. With A and B linked
        // and A the head, adding C gives A, B, C and back to A. The old tail is reached through
        // the head's previous link, so that link must be changed last.
        d->previous = head->d->previous;
        d->next = head;
        head->d->previous->d->next = this;
        head->d->previous = this;
    } else {
        // A lone object points to itself both ways, so the links are not null once joined; the
        // destructor recognises the last member by this.
        d->next = d->previous = this;
        globalData->head = this;
    }
    init();
}

void JSGlobalObject::setDebugger(Debugger *debugger)
{
    // Only a change between none and some counts; swapping one debugger for another leaves the
    // total alone. Adding -1u relies on unsigned wraparound: with a 32-bit count of 2, adding
    // 4294967295 gives 1.
    if (!d->debugger != !debugger)
        d->globalData->attachedDebuggerCount += debugger ? 1u : -1u;
    d->debugger = debugger;
}

JSGlobalObject::~JSGlobalObject()
{
    // A debugger left attached would otherwise be found again by a global object made later at
    // this address.
    if (Debugger *debugger = debuggerFor(this))
        debugger->detach(this);
    JSGlobalData *globalData = d->globalData;
    // Unlink before the record is freed, as the neighbours' links are reached through it. If the
    // head leaves a ring A, B, C, then B becomes the head.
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
    // The set is being walked, so clearGlobalObject must not erase the block from it; that would
    // invalidate the iteration.
    for (GlobalCodeBlock *codeBlock : d->codeBlocks)
        codeBlock->clearGlobalObject();
    // The record's destructor also releases the global scope chain, so this comes after the last
    // use of d.
    delete d;
}

// This and the table getters below return addresses inside the engine's BuiltinTables, so the
// pointers last as long as that engine data, not just this object.
const HashTable *JSGlobalObject::arrayTable() const
{
    return &d->globalData->builtinTables->arrayTable;
}
const HashTable *JSGlobalObject::dateTable() const
{
    return &d->globalData->builtinTables->dateTable;
}
const HashTable *JSGlobalObject::jsonTable() const
{
    return &d->globalData->builtinTables->jsonTable;
}
const HashTable *JSGlobalObject::mathTable() const
{
    return &d->globalData->builtinTables->mathTable;
}
const HashTable *JSGlobalObject::numberTable() const
{
    return &d->globalData->builtinTables->numberTable;
}
const HashTable *JSGlobalObject::regExpTable() const
{
    return &d->globalData->builtinTables->regExpTable;
}
const HashTable *JSGlobalObject::regExpConstructorTable() const
{
    return &d->globalData->builtinTables->regExpConstructorTable;
}
const HashTable *JSGlobalObject::stringTable() const
{
    return &d->globalData->builtinTables->stringTable;
}

void JSGlobalObject::init()
{
    // Everything the record names is built by reset; until then the prototype is null.
    reset(jsNull());
}

// The prototype is read from the structure that error instances use, so the two cannot disagree.
// GeneralError, and a native type whose constructor is not built yet, fall back to Error's; the
// result is null if that is missing too.
JSObject *JSGlobalObject::errorPrototype(ErrorType type) const
{
    if (JSObject *constructor = nativeErrorConstructor(type))
        return asObject(
            static_cast<NativeErrorConstructor *>(constructor)->errorStructure()->storedPrototype());
    return d->errorStructure ? asObject(d->errorStructure->storedPrototype()) : nullptr;
}

Structure *JSGlobalObject::errorStructure(ErrorType type) const
{
    if (JSObject *constructor = nativeErrorConstructor(type))
        return static_cast<NativeErrorConstructor *>(constructor)->errorStructure();
    return d->errorStructure.get();
}

Structure *JSGlobalObject::regExpMatchesArrayStructure()
{
    JSValue arrayPrototype = d->arrayPrototype ? JSValue(d->arrayPrototype) : JSValue(d->objectPrototype);
    // setArrayPrototype clears only arrayStructure, so a stale structure is detected here by
    // comparing prototypes. The record owns the result: a caller keeping it across a change of
    // Array.prototype needs its own reference.
    if (!d->regExpMatchesArrayStructure ||
        d->regExpMatchesArrayStructure->storedPrototype() != arrayPrototype)
        d->regExpMatchesArrayStructure = JSArray::createStructure(arrayPrototype);
    return d->regExpMatchesArrayStructure.get();
}

bool JSGlobalObject::isGlobalObject() const
{
    return true;
}

JSObject *JSGlobalObject::toThisObject(ExecState *) const
{
    return const_cast<JSGlobalObject *>(this);
}

void JSGlobalObject::markChildren(MarkStack &markStack)
{
    JSObject::markChildren(markStack);
    for (GlobalCodeBlock *codeBlock : d->codeBlocks)
        codeBlock->markAggregate(markStack);

    // These are raw pointers, and script may have overwritten or deleted the properties that once
    // led to the objects. An object pointer added to the record must be added here too, or it may
    // be left dangling after a collection.
    JSObject *const kept[] = {d->regExpConstructor, d->errorConstructor, d->evalFunction,
                              d->callFunction,      d->applyFunction,    d->objectPrototype,
                              d->functionPrototype, d->arrayPrototype,   d->booleanPrototype,
                              d->stringPrototype,   d->numberPrototype,  d->datePrototype,
                              d->regExpPrototype,   d->methodCallDummy};
    // A collection may run while reset is still filling the record in.
    for (JSObject *object : kept) {
        if (object)
            markStack.append(object);
    }
    for (JSObject *constructor : d->nativeErrorConstructors) {
        if (constructor)
            markStack.append(constructor);
    }
    // A structure keeps its prototype, which may no longer be reachable otherwise (Array.prototype
    // replaced by a host).
    const RefPtr<Structure> *const structures[] = {&d->argumentsStructure,
                                                   &d->arrayStructure,
                                                   &d->booleanObjectStructure,
                                                   &d->callbackConstructorStructure,
                                                   &d->callbackFunctionStructure,
                                                   &d->callbackObjectStructure,
                                                   &d->dateStructure,
                                                   &d->emptyObjectStructure,
                                                   &d->errorStructure,
                                                   &d->functionStructure,
                                                   &d->numberObjectStructure,
                                                   &d->prototypeFunctionStructure,
                                                   &d->regExpMatchesArrayStructure,
                                                   &d->regExpStructure,
                                                   &d->stringObjectStructure};
    // Structures are reference-counted, so only their prototypes need marking. The null test
    // matters after reset as well: setArrayPrototype leaves arrayStructure empty.
    for (const RefPtr<Structure> *structure : structures) {
        if (*structure)
            markStack.append((*structure)->storedPrototype());
    }
}

} // namespace VS
