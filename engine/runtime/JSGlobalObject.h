#ifndef JSGlobalObject_h
#define JSGlobalObject_h

// The global object of one script environment. Its state lives in a separately allocated record
// (the cell itself is small): the prototypes of the built-in classes, the shared structures of
// their instances, and the header-only global frame used by native calls without a script frame.
// Global objects of one engine form a ring headed in the global data.
//
// This is the minimal form the value and object model needs: plain prototype objects and error
// prototypes with their names. The built-in library installs the real prototypes and functions
// through the setters.

#include "Error.h"
#include "ExecState.h"
#include "JSObject.h"
#include "Lookup.h"
#include "MathRandom.h"

#include <unordered_set>

namespace VS {

class GlobalCodeBlock;
class RegExpConstructor;

class JSGlobalObject : public JSObject {
public:
    explicit JSGlobalObject(JSGlobalData *);
    ~JSGlobalObject() override;

    static const ClassInfo info;
    const ClassInfo *classInfo() const override { return &info; }

    JSGlobalData &globalData() const { return *d->globalData; }
    ExecState *globalExec() { return &d->globalExec; }

    JSObject *objectPrototype() const { return d->objectPrototype; }
    JSObject *functionPrototype() const { return d->functionPrototype; }
    JSObject *arrayPrototype() const { return d->arrayPrototype; }
    JSObject *booleanPrototype() const { return d->booleanPrototype; }
    JSObject *stringPrototype() const { return d->stringPrototype; }
    JSObject *numberPrototype() const { return d->numberPrototype; }
    JSObject *datePrototype() const { return d->datePrototype; }
    JSObject *regExpPrototype() const { return d->regExpPrototype; }
    JSObject *errorPrototype(ErrorType type) const { return d->errorPrototypes[errorIndex(type)]; }

    Structure *emptyObjectStructure() const { return d->emptyObjectStructure.get(); }
    Structure *booleanObjectStructure() const { return d->booleanObjectStructure.get(); }
    Structure *numberObjectStructure() const { return d->numberObjectStructure.get(); }
    Structure *stringObjectStructure() const { return d->stringObjectStructure.get(); }
    Structure *errorStructure(ErrorType type) const { return d->errorStructures[errorIndex(type)].get(); }
    Structure *argumentsStructure() const { return d->argumentsStructure.get(); }

    // The built-in library replaces the minimal prototypes; instance structures follow.
    void setObjectPrototype(JSObject *);
    void setFunctionPrototype(JSObject *prototype) { d->functionPrototype = prototype; }
    void setArrayPrototype(JSObject *prototype)
    {
        d->arrayPrototype = prototype;
        d->arrayStructure = nullptr;
    }
    // The structure of arrays made by the engine; created by the array code on first use.
    Structure *arrayStructure() const { return d->arrayStructure.get(); }
    void setArrayStructure(RefPtr<Structure> structure) { d->arrayStructure = structure; }
    void setBooleanPrototype(JSObject *);
    void setStringPrototype(JSObject *);
    void setNumberPrototype(JSObject *);
    void setDatePrototype(JSObject *prototype) { d->datePrototype = prototype; }
    void setRegExpPrototype(JSObject *prototype) { d->regExpPrototype = prototype; }
    void setErrorPrototype(ErrorType, JSObject *);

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

    // The structure of every built-in method (PrototypeFunction).
    Structure *prototypeFunctionStructure() const { return d->prototypeFunctionStructure.get(); }
    JSObject *objectConstructor() const { return d->objectConstructor; }
    JSObject *functionConstructor() const { return d->functionConstructor; }
    JSObject *errorConstructor() const { return d->errorConstructor; }
    JSObject *nativeErrorConstructor(ErrorType type) const { return d->nativeErrorConstructors[errorIndex(type)]; }
    JSObject *evalFunction() const { return d->evalFunction; }
    JSObject *callFunction() const { return d->callFunction; }
    JSObject *applyFunction() const { return d->applyFunction; }
    MathRandom &mathRandom() { return d->mathRandom; }
    // This global object's copies of the Math and Number constructor tables; their entries are
    // built against the engine's identifiers on first lookup and freed with the global object.
    const HashTable *mathTable() const { return &d->mathTable; }
    const HashTable *numberTable() const { return &d->numberTable; }

    // The String and RegExp built-ins: the per-global copies of their tables, the structures of
    // RegExp objects and match arrays, and the constructor that keeps the last match.
    const HashTable *stringTable() const { return &d->stringTable; }
    const HashTable *regExpTable() const { return &d->regExpTable; }
    const HashTable *regExpConstructorTable() const { return &d->regExpConstructorTable; }
    Structure *regExpStructure() const { return d->regExpStructure.get(); }
    // Follows a later change of Array.prototype.
    Structure *regExpMatchesArrayStructure();
    RegExpConstructor *regExpConstructor() const { return d->regExpConstructor; }
    JSObject *stringConstructor() const { return d->stringConstructor; }

    // The Date built-ins: this global object's copy of the Date.prototype table and the structure
    // of date objects.
    const HashTable *dateTable() const { return &d->dateTable; }
    Structure *dateStructure() const { return d->dateStructure.get(); }

    // Whether code compiled for this global object carries the profiler's call hooks.
    virtual bool supportsProfiling() const { return false; }
    bool isGlobalObject() const override;
    // Asked once a script has run past the time limit; a global object that answers false lets it go on.
    virtual bool shouldInterruptScript() const { return true; }
    void markChildren(MarkStack &) override;
    JSObject *toThisObject(ExecState *) const override;

private:
    static constexpr int errorTypeCount = 7;
    static int errorIndex(ErrorType type) { return type >= GeneralError && type <= URIError ? type : GeneralError; }

    struct JSGlobalObjectData {
        explicit JSGlobalObjectData(JSGlobalData *data, JSGlobalObject *self) : globalData(data), globalExec(data, self) {}
        JSGlobalData *globalData;
        ExecState globalExec;
        JSGlobalObject *next = nullptr;
        JSGlobalObject *previous = nullptr;

        JSObject *objectPrototype = nullptr;
        JSObject *functionPrototype = nullptr;
        JSObject *arrayPrototype = nullptr;
        JSObject *booleanPrototype = nullptr;
        JSObject *stringPrototype = nullptr;
        JSObject *numberPrototype = nullptr;
        JSObject *datePrototype = nullptr;
        JSObject *regExpPrototype = nullptr;
        JSObject *errorPrototypes[errorTypeCount] = {};

        RefPtr<Structure> emptyObjectStructure;
        RefPtr<Structure> booleanObjectStructure;
        RefPtr<Structure> numberObjectStructure;
        RefPtr<Structure> stringObjectStructure;
        RefPtr<Structure> arrayStructure;
        RefPtr<Structure> errorStructures[errorTypeCount];
        RefPtr<Structure> argumentsStructure;

        // Kept alive for the interpreter and the built-ins that find them by identity.
        RefPtr<Structure> prototypeFunctionStructure;
        JSObject *objectConstructor = nullptr;
        JSObject *functionConstructor = nullptr;
        JSObject *errorConstructor = nullptr;
        JSObject *nativeErrorConstructors[errorTypeCount] = {};
        JSObject *evalFunction = nullptr;
        JSObject *callFunction = nullptr;
        JSObject *applyFunction = nullptr;
        MathRandom mathRandom = MathRandom::createSeeded();
        HashTable mathTable = { 0, 0, nullptr, nullptr };
        HashTable numberTable = { 0, 0, nullptr, nullptr };
        HashTable stringTable = { 0, 0, nullptr, nullptr };
        HashTable regExpTable = { 0, 0, nullptr, nullptr };
        HashTable regExpConstructorTable = { 0, 0, nullptr, nullptr };
        RefPtr<Structure> regExpStructure;
        RefPtr<Structure> regExpMatchesArrayStructure;
        RegExpConstructor *regExpConstructor = nullptr;
        JSObject *stringConstructor = nullptr;

        HashTable dateTable = { 0, 0, nullptr, nullptr };
        RefPtr<Structure> dateStructure;

        std::unordered_set<GlobalCodeBlock *> codeBlocks;

        ~JSGlobalObjectData()
        {
            dateTable.deleteTable();
            mathTable.deleteTable();
            numberTable.deleteTable();
            stringTable.deleteTable();
            regExpTable.deleteTable();
            regExpConstructorTable.deleteTable();
        }
    };

    void init();
    // Builds String and RegExp with their prototypes and global properties (part of reset).
    void resetStringAndRegExp(ExecState *, JSObject *objectPrototype, JSObject *functionPrototype);
    // Builds Date with its prototype and global property (part of reset).
    void resetDate(ExecState *, JSObject *objectPrototype, JSObject *functionPrototype);
    JSGlobalObjectData *d;
};

static_assert(sizeof(JSGlobalObject) <= 8 * sizeof(void *), "the global object cell fits a heap cell; its state is in the record");

inline JSGlobalObject *asGlobalObject(JSValue value) { return static_cast<JSGlobalObject *>(value.asCell()); }

} // namespace VS

#endif // JSGlobalObject_h
