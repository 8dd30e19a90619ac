#ifndef Interpreter_h
#define Interpreter_h

// The bytecode interpreter of one engine: the register file, the dispatch loop and the entry
// points native code uses to run programs and functions. Dispatch is direct threading: the
// opcode word of every instruction holds the address of its handler inside privateExecute, so
// running an instruction is one load and one indirect jump. Script-to-script calls and returns
// stay inside one activation of the loop; only native boundaries re-enter it, and the number of
// nested entries is limited.

#include "ArgList.h"
#include "CallData.h"
#include "CallFrame.h"
#include "Executable.h"
#include "JSGlobalData.h"
#include "OpcodeTable.h"
#include "PolymorphicAccessStructureList.h"
#include "RegisterFile.h"
#include "TimeoutChecker.h"

#include <memory>

namespace VS {

class Debugger;
class InternalFunction;
class JSFunction;
class JSGlobalObject;
class PropertySlot;
class PutPropertySlot;
class ScopeChainNode;

enum DebugHookID {
    ProgramStartHook = 0,
    ProgramEndHook = 1,
    CallEntryHook = 2,
    BreakpointHook = 3,
    CallExitHook = 4,
    StatementHook = 5
};

// Makes a global object the dynamic one for the outermost entry into script code (and starts a
// fresh date cache then); nested entries keep the one already set. Restores it on destruction.
class DynamicGlobalObjectScope {
public:
    DynamicGlobalObjectScope(JSGlobalData &globalData, JSGlobalObject *globalObject)
        : m_globalData(globalData), m_previous(globalData.dynamicGlobalObject)
    {
        if (!m_previous) {
            globalData.dynamicGlobalObject = globalObject;
            globalData.resetDateCache();
        }
    }
    ~DynamicGlobalObjectScope() { m_globalData.dynamicGlobalObject = m_previous; }
    DynamicGlobalObjectScope(const DynamicGlobalObjectScope &) = delete;
    DynamicGlobalObjectScope &operator=(const DynamicGlobalObjectScope &) = delete;

private:
    JSGlobalData &m_globalData;
    JSGlobalObject *m_previous;
};

// A frame prepared once and run many times by a native caller (array iteration, sorting).
struct CallFrameClosure {
    Register *oldCallFrame = nullptr;
    Register *newCallFrame = nullptr;
    JSFunction *function = nullptr;
    FunctionExecutable *functionExecutable = nullptr;
    JSGlobalData *globalData = nullptr;
    Register *oldEnd = nullptr;
    ScopeChainNode *scopeChain = nullptr;
    int expectedParameters = 0;
    int providedParameters = 0;

    // Argument 0 is `this`. With surplus arguments both the caller's block (read by the
    // arguments object) and the callee's copy of the declared values are written.
    void setArgument(int index, JSValue value)
    {
        if (providedParameters > expectedParameters) {
            newCallFrame[-callFrameHeaderSize - expectedParameters - providedParameters + index] = value;
            if (index < expectedParameters)
                newCallFrame[-callFrameHeaderSize - expectedParameters + index] = value;
        } else
            newCallFrame[-callFrameHeaderSize - expectedParameters + index] = value;
    }
};

class Interpreter {
public:
    enum ExecutionFlag { Normal = 0, InitializeAndReturn = 1 };
    // Nested entries from native code allowed on the main thread, and on any other thread.
    static constexpr int maxMainThreadReentryDepth = 256;
    static constexpr int maxSecondaryThreadReentryDepth = 32;

    explicit Interpreter(JSGlobalData *);
    ~Interpreter();
    Interpreter(const Interpreter &) = delete;
    Interpreter &operator=(const Interpreter &) = delete;

    // The interpreter made for a global data, or null.
    static Interpreter *forGlobalData(JSGlobalData *);

    RegisterFile &registerFile() { return m_registerFile; }
    TimeoutChecker &timeoutChecker() { return *m_timeoutChecker; }
    void setTimeoutChecker(std::unique_ptr<TimeoutChecker> checker) { m_timeoutChecker = std::move(checker); }

    JSValue execute(ProgramExecutable *, ExecState *, ScopeChainNode *, JSObject *thisObject,
                    JSValue *exception);
    JSValue execute(FunctionExecutable *, ExecState *, JSFunction *, JSObject *thisObject, const ArgList &,
                    ScopeChainNode *, JSValue *exception);

    // Runs eval code with its frame at `globalRegisterOffset` registers from the file's start.
    JSValue execute(EvalExecutable *, ExecState *, JSObject *thisObject, int globalRegisterOffset,
                    ScopeChainNode *, JSValue *exception);
    JSValue execute(EvalExecutable *, ExecState *, JSObject *thisObject, ScopeChainNode *,
                    JSValue *exception);
    // Direct eval from the call at `registerOffset` of `frame` with argc values (this included).
    JSValue callEval(Register *frame, RegisterFile *, Register *argv, int argc, int registerOffset,
                     JSValue &exception);

    CallFrameClosure prepareForRepeatCall(FunctionExecutable *, ExecState *, JSFunction *, int argumentCount,
                                          ScopeChainNode *, JSValue *exception);
    JSValue execute(CallFrameClosure &, JSValue *exception);
    void endRepeatCall(CallFrameClosure &);

    // Frame walks follow caller links from `exec` outwards (the host-call bit cleared).
    JSValue retrieveArguments(ExecState *, JSFunction *);
    // The function that called `function`'s innermost frame, or null when a native caller or
    // program code called it.
    JSValue retrieveCaller(ExecState *, InternalFunction *);
    // Where the caller of `exec` stands: its line (that of the call instruction), source and
    // callee. A native caller reports line -1, id -1, a null URL and an empty function.
    void retrieveLastCaller(ExecState *, int &line, intptr_t &sourceId, UString &sourceURL,
                            JSValue &function);
    ExecState *findFunctionCallFrame(ExecState *, InternalFunction *);

    Opcode getOpcode(OpcodeID id) const { return m_opcodeTable[id]; }
    OpcodeID getOpcodeID(Opcode opcode) const;
    bool isOpcode(Opcode opcode) const { return VS::isOpcode(opcode); }

    // For tests and tools: the opcode of the instruction at a bytecode offset of a code block.
    OpcodeID opcodeAt(const CodeBlock *, unsigned bytecodeOffset) const;

    // The compile-time view of a run-time scope chain, for the compiler.
    static ScopeChain staticScopeChain(ScopeChainNode *, RegisterFile &);

private:
    bool reentryLimitReached() const;
    CodeBlock *compiledOrNull(FunctionExecutable *, ExecState *, ScopeChainNode *, Register *oldEnd,
                              JSValue *exception);
    JSValue privateExecute(ExecutionFlag, RegisterFile *, Register *frame, JSValue *exception);

    bool resolve(Register *frame, Instruction *, JSValue &exception);
    bool resolveSkip(Register *frame, Instruction *, JSValue &exception);
    bool resolveGlobal(Register *frame, Instruction *, JSValue &exception);
    void resolveBase(Register *frame, Instruction *);
    bool resolveBaseAndProperty(Register *frame, Instruction *, JSValue &exception);

    void tryCacheGetByID(Register *frame, CodeBlock *, Instruction *, JSValue base, const Identifier &,
                         const PropertySlot &);
    void tryCachePutByID(Register *frame, CodeBlock *, Instruction *, JSValue base, const PutPropertySlot &);
    void uncacheGetByID(CodeBlock *, Instruction *);
    // After a generic read answered `slot`: tryCacheGetByID for an uncached site; for a cached one
    // that missed, a list of shapes, or the uncached form again.
    void cacheGetByIDAfterRead(Register *frame, CodeBlock *, Instruction *, JSValue base, const Identifier &,
                               const PropertySlot &);
    bool describeCachedGet(ExecState *, JSValue base, Structure *, const Identifier &, const PropertySlot &,
                           PolymorphicAccessStructureList::Entry &);
    // After a generic write: tryCachePutByID for an uncached site; for a cached one that missed,
    // a list of shapes, or the uncached form again.
    void cachePutByIDAfterWrite(Register *frame, CodeBlock *, Instruction *, JSValue base,
                                const PutPropertySlot &);
    // Installs a one-entry list as `opcode` (a read form is chosen from the entry); the entry's
    // references pass to the instruction.
    void startPolymorphicList(Instruction *, OpcodeID, const PolymorphicAccessStructureList::Entry &);
    // Adds an entry (referencing it) or replaces the one for the same base shape; with no entry,
    // or no room, the site becomes `generic` for good.
    void addToPolymorphicList(CodeBlock *, Instruction *, const PolymorphicAccessStructureList::Entry *,
                              OpcodeID generic);
    void uncachePutByID(CodeBlock *, Instruction *);

    const HandlerInfo *throwException(Register *&frame, JSValue &exceptionValue, unsigned bytecodeOffset,
                                      bool explicitThrow);
    bool unwindCallFrame(Register *&frame, JSValue exceptionValue, unsigned &bytecodeOffset, CodeBlock *&);
    ScopeChainNode *createExceptionScope(Register *frame, const Instruction *);

    JSObject *createUndefinedVariableError(Register *frame, const Identifier &, unsigned bytecodeOffset);
    JSObject *createErrorForInvalidValue(Register *frame, JSValue, unsigned bytecodeOffset,
                                         const char *errorText, int kind);

    void debug(Register *frame, DebugHookID, int firstLine, int lastLine);

    JSGlobalData *m_globalData;
    RegisterFile m_registerFile;
    std::unique_ptr<TimeoutChecker> m_timeoutChecker;
    int m_reentryDepth = 0;
    Opcode m_opcodeTable[numOpcodeIDs];
};

} // namespace VS

#endif // Interpreter_h
