#ifndef JSGlobalObject_h
#define JSGlobalObject_h

// The global object of one script environment. Its state lives in a separately allocated record
// (the cell itself is small): the prototypes of the built-in classes, the shared structures of
// their instances, and the header-only global frame used by native calls without a script frame.
// Global objects of one engine form a ring headed in the global data. Once constructed, every
// prototype, kept built-in and structure the record names is set (reset builds them all, in
// dependency order), and all of them are marked through this object.

#include "Error.h"
#include "ExecState.h"
#include "JSObject.h"
#include "Lookup.h"
#include "MathRandom.h"

#include <unordered_set>

namespace VS {

class Debugger;
class GlobalCodeBlock;
class RegExpConstructor;

class JSGlobalObject : public JSObject {
public:
    explicit JSGlobalObject(JSGlobalData *);
    ~JSGlobalObject() override;

    static const ClassInfo info;
    const ClassInfo *classInfo() const override { return &info; }

    JSGlobalData &globalData() const { return *d->globalData; }
    // The header-only frame of calls made from native code with no script frame. Its scope chain
    // is this object's own one-node chain.
    ExecState *globalExec() { return ExecState::fromRegisters(d->globalCallFrame + callFrameHeaderSize); }
    ScopeChainNode *globalScopeChain() const { return d->globalScopeChain; }

    JSObject *objectPrototype() const { return d->objectPrototype; }
    JSObject *functionPrototype() const { return d->functionPrototype; }
    JSObject *arrayPrototype() const { return d->arrayPrototype; }
    JSObject *booleanPrototype() const { return d->booleanPrototype; }
    JSObject *stringPrototype() const { return d->stringPrototype; }
    JSObject *numberPrototype() const { return d->numberPrototype; }
    JSObject *datePrototype() const { return d->datePrototype; }
    JSObject *regExpPrototype() const { return d->regExpPrototype; }
    // Error.prototype, or the prototype of a native error type (found through its constructor).
    JSObject *errorPrototype(ErrorType) const;
    // A plain empty object the interpreter's method-check cache compares against.
    JSObject *methodCallDummy() const { return d->methodCallDummy; }

    // The structures of the objects the engine makes.
    Structure *argumentsStructure() const { return d->argumentsStructure.get(); }
    // Follows a host's change of Array.prototype (created afresh when it no longer matches).
    Structure *arrayStructure() const { return d->arrayStructure.get(); }
    Structure *booleanObjectStructure() const { return d->booleanObjectStructure.get(); }
    Structure *callbackConstructorStructure() const { return d->callbackConstructorStructure.get(); }
    Structure *callbackFunctionStructure() const { return d->callbackFunctionStructure.get(); }
    Structure *callbackObjectStructure() const { return d->callbackObjectStructure.get(); }
    Structure *dateStructure() const { return d->dateStructure.get(); }
    Structure *emptyObjectStructure() const { return d->emptyObjectStructure.get(); }
    Structure *errorStructure() const { return d->errorStructure.get(); }
    // Error instances of the given type: Error's structure, or the native error constructor's own.
    Structure *errorStructure(ErrorType) const;
    Structure *functionStructure() const { return d->functionStructure.get(); }
    Structure *numberObjectStructure() const { return d->numberObjectStructure.get(); }
    // The structure of every built-in method (PrototypeFunction).
    Structure *prototypeFunctionStructure() const { return d->prototypeFunctionStructure.get(); }
    // Follows a later change of Array.prototype.
    Structure *regExpMatchesArrayStructure();
    Structure *regExpStructure() const { return d->regExpStructure.get(); }
    Structure *stringObjectStructure() const { return d->stringObjectStructure.get(); }

    // A host (or a test) may put another object in Array.prototype's place; the array structures
    // follow it.
    void setArrayPrototype(JSObject *prototype)
    {
        d->arrayPrototype = prototype;
        d->arrayStructure = nullptr;
    }
    void setArrayStructure(RefPtr<Structure> structure) { d->arrayStructure = structure; }

    JSGlobalObject *nextGlobalObject() const { return d->next; }

    // The program and eval code blocks compiled for this object. Their constants are referenced
    // from nowhere the collector looks, so this object marks them for as long as both live; a
    // code block joins on construction and leaves in its destructor, and one that outlives this
    // object is told so by the destructor.
    std::unordered_set<GlobalCodeBlock *> &codeBlocks() { return d->codeBlocks; }

    // Builds every built-in prototype, constructor and global property afresh (also on a living
    // global object whose contents a host replaces), then makes `prototype` the global object's
    // prototype with resetPrototype.
    void reset(JSValue prototype);
    // Sets the prototype and makes sure the global object's chain ends in Object.prototype.
    void resetPrototype(JSValue prototype);

    RegExpConstructor *regExpConstructor() const { return d->regExpConstructor; }
    JSObject *errorConstructor() const { return d->errorConstructor; }
    JSObject *nativeErrorConstructor(ErrorType type) const
    {
        return type > GeneralError && type <= URIError ? d->nativeErrorConstructors[type - 1] : nullptr;
    }
    JSObject *evalFunction() const { return d->evalFunction; }
    JSObject *callFunction() const { return d->callFunction; }
    JSObject *applyFunction() const { return d->applyFunction; }
    MathRandom &mathRandom() { return d->mathRandom; }

    // The engine's copies of the static tables (their entries built against its identifiers on
    // first lookup), shared with every other global object of the engine.
    const HashTable *arrayTable() const;
    const HashTable *dateTable() const;
    const HashTable *jsonTable() const;
    const HashTable *mathTable() const;
    const HashTable *numberTable() const;
    const HashTable *regExpTable() const;
    const HashTable *regExpConstructorTable() const;
    const HashTable *stringTable() const;

    // Whether code compiled for this global object carries the profiler's call hooks.
    virtual bool supportsProfiling() const { return false; }
    // The debugger whose hooks code running in this global object calls; null when none (set by
    // Debugger::attach and detach only).
    Debugger *debugger() const { return d->debugger; }
    void setDebugger(Debugger *);
    bool isGlobalObject() const override;
    // Asked once a script has run past the time limit; a global object that answers false lets it go on.
    virtual bool shouldInterruptScript() const { return true; }
    // True while another object stands in for this one's names (a host's replacement global
    // object): code compiled then declares and finds global names through property access
    // instead of the symbol table's registers.
    virtual bool resolvesNamesDynamically() const { return false; }
    void markChildren(MarkStack &) override;
    JSObject *toThisObject(ExecState *) const override;

private:
    static constexpr int nativeErrorTypeCount = URIError - GeneralError;

    struct JSGlobalObjectData {
        explicit JSGlobalObjectData(JSGlobalData *data, JSGlobalObject *self)
            : globalData(data), globalScopeChain(new ScopeChainNode(nullptr, self, data, self, self))
        {
            globalCallFrame[callFrameHeaderSize + ScopeChainSlot] = Register::withPointer(globalScopeChain);
        }
        JSGlobalData *globalData;
        ScopeChainNode *globalScopeChain;
        Register globalCallFrame[callFrameHeaderSize];
        JSGlobalObject *next = nullptr;
        JSGlobalObject *previous = nullptr;

        // The objects kept alive for the interpreter and the built-ins that find them by identity.
        RegExpConstructor *regExpConstructor = nullptr;
        JSObject *errorConstructor = nullptr;
        JSObject *nativeErrorConstructors[nativeErrorTypeCount] = {};
        JSObject *evalFunction = nullptr;
        JSObject *callFunction = nullptr;
        JSObject *applyFunction = nullptr;
        JSObject *objectPrototype = nullptr;
        JSObject *functionPrototype = nullptr;
        JSObject *arrayPrototype = nullptr;
        JSObject *booleanPrototype = nullptr;
        JSObject *stringPrototype = nullptr;
        JSObject *numberPrototype = nullptr;
        JSObject *datePrototype = nullptr;
        JSObject *regExpPrototype = nullptr;
        JSObject *methodCallDummy = nullptr;
        Debugger *debugger = nullptr;

        RefPtr<Structure> argumentsStructure;
        RefPtr<Structure> arrayStructure;
        RefPtr<Structure> booleanObjectStructure;
        RefPtr<Structure> callbackConstructorStructure;
        RefPtr<Structure> callbackFunctionStructure;
        RefPtr<Structure> callbackObjectStructure;
        RefPtr<Structure> dateStructure;
        RefPtr<Structure> emptyObjectStructure;
        RefPtr<Structure> errorStructure;
        RefPtr<Structure> functionStructure;
        RefPtr<Structure> numberObjectStructure;
        RefPtr<Structure> prototypeFunctionStructure;
        RefPtr<Structure> regExpMatchesArrayStructure;
        RefPtr<Structure> regExpStructure;
        RefPtr<Structure> stringObjectStructure;

        MathRandom mathRandom = MathRandom::createSeeded();

        std::unordered_set<GlobalCodeBlock *> codeBlocks;

        ~JSGlobalObjectData() { globalScopeChain->deref(); }
    };

    void init();
    JSGlobalObjectData *d;
};

static_assert(sizeof(JSGlobalObject) <= 8 * sizeof(void *),
              "the global object cell fits a heap cell; its state is in the record");

inline JSGlobalObject *asGlobalObject(JSValue value)
{
    return static_cast<JSGlobalObject *>(value.asCell());
}

} // namespace VS

#endif // JSGlobalObject_h
