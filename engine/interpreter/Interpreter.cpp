/*
 * Runs compiled script code for native callers and gives the bytecode loop, privateExecute(), its
 * slow paths. The execute() overloads share one register file: an entry checks the nesting depth,
 * has the code compiled if needed, grows the file, lays out a frame, runs it and shrinks the file
 * to its old end. The resolve functions search the runtime scope chain, and the caching functions
 * rewrite an instruction's own words so that later accesses can compare shapes instead of looking
 * names up. throwException() searches the frames for a handler and unwinds to it, stopping at the
 * frame that native code entered. A result counts only when the exception slot was left untouched.
 */
#include "Interpreter.h"

#include "CallWindow.h"

#include "Arguments.h"
#include "Debugger.h"
#include "Error.h"
#include "ExceptionHelpers.h"
#include "GetterSetter.h"
#include "InterpreterProfiling.h"
#include "JSActivation.h"
#include "JSArray.h"
#include "JSFunction.h"
#include "JSGlobalObject.h"
#include "JSNotAnObject.h"
#include "JSPropertyNameIterator.h"
#include "JSStaticScopeObject.h"
#include "JSString.h"
#include "LiteralParser.h"
#include "MachineStack.h"
#include "Operations.h"
#include "PolymorphicAccessStructureList.h"
#include "PropertyDescriptor.h"
#include "ScopeChain.h"
#include "ScopeChainNode.h"
#include "ScriptGlobalObject.h"

#include <atomic>
#include <cmath>
#include <mutex>
#include <thread>
#include <unordered_map>

#include <new>

namespace VS {

namespace {

// Guards the map behind registry(). The generation counter is also changed while this lock is
// held, so the map and the counter move together for whoever holds it.
std::mutex s_registryMutex;
// Changes with every registration and removal, so that a thread's remembered answer of
// forGlobalData() is known to be current without taking the lock.
std::atomic<unsigned> s_registryGeneration{0};
// The map is a function-local static, so it is built on first use and does not depend on the order
// in which the library's statics are initialised. Callers hold s_registryMutex while they use the
// reference.
std::unordered_map<JSGlobalData *, Interpreter *> &registry()
{
    static std::unordered_map<JSGlobalData *, Interpreter *> interpreters;
    return interpreters;
}

// The cast is unchecked, so this must be reached for JSFunction objects only. The call data is
// ignored because the function object leads to its own code.
JSValue scriptCall(ExecState *exec, JSObject *function, const CallData &, JSValue thisValue,
                   const ArgList &args)
{
    return static_cast<JSFunction *>(function)->call(exec, thisValue, args);
}

JSObject *scriptConstruct(ExecState *exec, JSObject *constructor, const ConstructData &, const ArgList &args)
{
    return static_cast<JSFunction *>(constructor)->construct(exec, args);
}

// Frames entered from native code record the calling frame with the host-call bit, so a return
// leaves the loop and frame walks still reach the native caller's frame.
Register *callerWordFor(ExecState *exec)
{
    // A null exec means that no frame is calling. Frame::noCaller() then ends the frame walks
    // here, where a flagged frame pointer would let them go on.
    return exec ? Frame::addHostFlag(exec->registers()) : Frame::noCaller();
}

// Host functions carry the same class info as script functions, so the second test is needed to
// leave them out. The order matters, since the cast is valid only after inherits() has succeeded.
bool isScriptFunctionCell(const JSCell *cell)
{
    return cell->inherits(&JSFunction::info) && !static_cast<const JSFunction *>(cell)->isHostFunction();
}

// An instruction word keeps a structure in its cell field, as a pointer under another type. It has
// to be read back with wordStructure() and not be used as a cell.
inline JSCell *structureWord(Structure *structure)
{
    return reinterpret_cast<JSCell *>(structure);
}
inline Structure *wordStructure(const Instruction &word)
{
    return reinterpret_cast<Structure *>(word.cell);
}

} // namespace

// Registers this interpreter for its global data, so that forGlobalData() can find it from any
// thread. Registration comes last, when the opcode table and the call hooks are already in place.
Interpreter::Interpreter(JSGlobalData *globalData)
    : m_globalData(globalData), m_timeoutChecker(new TimeoutChecker)
{
    // This mode gets no register file, frame or exception slot, so it can run no script. It comes
    // before m_opcodeTable is passed on below.
    privateExecute(InitializeAndReturn, nullptr, nullptr, nullptr);
    // The reverse mapping is built once per process, by the first interpreter.
    installOpcodeTable(m_opcodeTable);
    // Publishes the address of the member itself, so the interpreter must not move while it is
    // registered. The destructor takes the address back.
    globalData->registerFileRoots = &m_registerFile;
    // These hooks name no interpreter. A second interpreter sets the same functions again, so
    // which one was built last makes no difference to them.
    setScriptCallFunctions(scriptCall, scriptConstruct);
    JSObject::setFunctionVirtualTableProbe(isScriptFunctionCell);
    std::lock_guard<std::mutex> lock(s_registryMutex);
    registry()[globalData] = this;
    // Raised after the map has changed and with the lock still held. A thread that sees the new
    // number discards its remembered answer and waits for the lock, after which it reads the
    // finished map.
    s_registryGeneration.fetch_add(1, std::memory_order_release);
}

Interpreter::~Interpreter()
{
    // Cleared only while it still names this register file, so that a pointer set by another owner
    // in the meantime is left alone.
    if (m_globalData->registerFileRoots == &m_registerFile)
        m_globalData->registerFileRoots = nullptr;
    std::lock_guard<std::mutex> lock(s_registryMutex);
    registry().erase(m_globalData);
    // Without this step a thread that remembers this interpreter would go on returning a pointer
    // to a destroyed object.
    s_registryGeneration.fetch_add(1, std::memory_order_release);
}

// The thread that initialises the library's statics is taken as the main thread.
static const std::thread::id s_mainThread = std::this_thread::get_id();

// m_reentryDepth counts the runs already in progress, so a limit of N admits N nested runs and
// refuses the next. The entry points ask before they touch the register file, which is why they
// can return at once with nothing to undo.
bool Interpreter::reentryLimitReached() const
{
    int limit = std::this_thread::get_id() == s_mainThread ? maxMainThreadReentryDepth
                                                           : maxSecondaryThreadReentryDepth;
    // The count alone would not protect builds whose frames are larger (sanitizers, no
    // optimisation), nor hosts that call in on a small stack.
    return m_reentryDepth >= limit || machineStackNearlyExhausted();
}

Interpreter *Interpreter::forGlobalData(JSGlobalData *globalData)
{
    // Every call of a script function from native code asks, nearly always for the same data.
    struct Remembered {
        // The three fields are one answer: the pointer holds for this global data, as long as the
        // registry still has this generation. A null interpreter is remembered as well, and the
        // next registration makes it stale.
        JSGlobalData *globalData;
        Interpreter *interpreter;
        unsigned generation;
    };
    // One copy per thread, so reading and replacing it needs no lock. If a thread remembers an
    // answer at generation 1 and another interpreter registers, the counter becomes 2, the
    // comparison below fails once, and the fresh answer is stored under 2.
    thread_local Remembered remembered{nullptr, nullptr, 0};
    unsigned generation = s_registryGeneration.load(std::memory_order_acquire);
    if (remembered.globalData == globalData && remembered.generation == generation)
        return remembered.interpreter;
    std::lock_guard<std::mutex> lock(s_registryMutex);
    auto found = registry().find(globalData);
    Interpreter *interpreter = found == registry().end() ? nullptr : found->second;
    // The relaxed load is enough because the lock is held and the counter changes only under it.
    // Storing the number read before the lock could pair a new answer with an old generation.
    remembered = Remembered{globalData, interpreter, s_registryGeneration.load(std::memory_order_relaxed)};
    return interpreter;
}

// Accepts both forms an opcode word can have. A value that isOpcode() recognises is mapped back
// through the reverse table; the bits of another value are taken to be the ID itself.
OpcodeID Interpreter::getOpcodeID(Opcode opcode) const
{
    return VS::isOpcode(opcode) ? opcodeIDFor(opcode)
                                : static_cast<OpcodeID>(reinterpret_cast<uintptr_t>(opcode));
}

// The offset must be that of an instruction's first word. The words after it are operands, and
// reading one as an opcode would give a meaningless ID.
OpcodeID Interpreter::opcodeAt(const CodeBlock *codeBlock, unsigned bytecodeOffset) const
{
    return getOpcodeID(codeBlock->instructions()[bytecodeOffset].opcode);
}

// Turns the runtime scope chain into the description the compiler resolves names against. The node
// must not be null, as its global object is read first. The result holds plain pointers to symbol
// tables owned by the scope objects, so it is meant for the compilation at hand and not for
// keeping.
ScopeChain Interpreter::staticScopeChain(ScopeChainNode *node, RegisterFile &registerFile)
{
    ScriptGlobalObject *global = asScriptGlobalObject(node->globalObject);
    // Stands in for a global object of another class, so that the compiler gets a table with no
    // names in it. That differs from the null table set below for a global object that resolves
    // names dynamically.
    static SymbolTable emptyGlobalTable;
    SymbolTable *globalTable = global ? &global->symbolTable() : &emptyGlobalTable;
    if (node->globalObject && node->globalObject->resolvesNamesDynamically())
        globalTable = nullptr;
    ScopeChain chain(node->globalObject, globalTable);
    std::vector<ScopeChainLink> links;
    // The last node is left out because the constructor above already covers the global scope. A
    // chain of catch scope, activation and global therefore gives two links.
    for (ScopeChainNode *n = node; n && n->next; n = n->next) {
        ScopeChainLink link;
        link.object = n->object;
        if (n->object->inherits(&JSActivation::info)) {
            JSActivation *activation = static_cast<JSActivation *>(n->object);
            link.kind = ScopeChainLink::Activation;
            link.symbolTable = &activation->symbolTable();
            link.isDynamicScope = activation->isDynamicScope();
        } else if (n->object->inherits(&JSStaticScopeObject::info)) {
            link.kind = ScopeChainLink::StaticScope;
            link.symbolTable = &static_cast<JSStaticScopeObject *>(n->object)->symbolTable();
        } else {
            // Objects of other kinds can gain or lose properties while the code runs, so their
            // names cannot be settled at compile time and the scope is marked dynamic.
            link.kind = ScopeChainLink::OtherObject;
            link.isDynamicScope = true;
        }
        links.push_back(link);
    }
    // The links were gathered from the inside out, but push() makes the pushed scope the
    // innermost. Going backwards, the activation is pushed before the catch scope inside it.
    for (auto it = links.rbegin(); it != links.rend(); ++it)
        chain.push(*it);
    chain.setRegistersInUse(static_cast<int>(registerFile.size()));
    chain.setRuntimeNode(node);
    // Calls through Function.prototype.call and apply compile to direct calls guarded by these.
    if (node->globalObject)
        chain.setCallAndApplyFunctions(node->globalObject->callFunction(),
                                       node->globalObject->applyFunction());
    // Function code compiled while a debugger is attached carries the debug hooks.
    chain.setDebugger(debuggerFor(node->globalObject));
    return chain;
}

// ---- entry points ----

// A function's code, compiled on its first call. Compiling needs memory: when there is none, the
// arguments pushed for the call are taken back and the out-of-memory error is the exception.
CodeBlock *Interpreter::compiledOrNull(FunctionExecutable *executable, ExecState *exec,
                                       ScopeChainNode *scopeChain, Register *oldEnd, JSValue *exception)
{
    // Later calls end here: nothing is allocated and the register file stays as it is.
    if (CodeBlock *codeBlock = executable->codeBlock())
        return codeBlock;
    try {
        ScopeChain staticChain = staticScopeChain(scopeChain, m_registerFile);
        return &executable->bytecode(exec, staticChain);
    } catch (const std::bad_alloc &) {
        // The file is already back at oldEnd when null is returned, so the caller must return at
        // once and must neither shrink again nor use the arguments it had pushed.
        m_registerFile.shrink(oldEnd);
        *exception = createOutOfMemoryErrorOrNull(exec);
        return nullptr;
    }
}

// Runs a whole program, whose code block is kept in the executable and reused when it runs again.
// On failure the result is null and *exception holds the error, so callers have to look at the
// exception and not at the result.
JSValue Interpreter::execute(ProgramExecutable *program, ExecState *exec, ScopeChainNode *scopeChain,
                             JSObject *thisObject, JSValue *exception)
{
    if (reentryLimitReached()) {
        *exception = createStackOverflowError(exec);
        return jsNull();
    }
    // Compiling comes before the register file is grown, for two reasons: the frame size is known
    // only from the code block, and a syntax error can then return with nothing to take back.
    if (!program->codeBlock()) {
        ScopeChain staticChain = staticScopeChain(scopeChain, m_registerFile);
        if (JSObject *error = program->compile(exec, staticChain, debuggerFor(scopeChain->globalObject))) {
            *exception = error;
            return jsNull();
        }
    }
    ProgramCodeBlock *codeBlock = program->codeBlock();

    // This pointer is used again after grow() and after the run, so the code relies on the
    // register file growing without moving its registers.
    Register *oldEnd = m_registerFile.end();
    // A frame pointer points just past the header, with the parameters below the header. With one
    // parameter, that parameter lies at oldEnd[0], the header follows it, and the callee's
    // registers start at newFrame[0].
    Register *newFrame = oldEnd + codeBlock->m_numParameters + callFrameHeaderSize;
    if (!m_registerFile.grow(newFrame + codeBlock->m_numCalleeRegisters)) {
        *exception = createStackOverflowError(exec);
        return jsNull();
    }

    // Read before the globals below are copied in, because it is needed after the run to put the
    // earlier global object's variables back.
    JSGlobalObject *lastGlobalObject = m_registerFile.globalObject();
    JSGlobalObject *globalObject = scopeChain->globalObject;
    DynamicGlobalObjectScope dynamicScope(*m_globalData, globalObject);
    // The symbol table's size is read after compiling, so names that compiling may have added are
    // counted too.
    if (ScriptGlobalObject *global = asScriptGlobalObject(globalObject))
        global->copyGlobalsTo(m_registerFile, static_cast<int>(global->symbolTable().size()));

    newFrame[codeBlock->thisRegister()] = JSValue(thisObject);
    // The null callee marks a frame that is not a function's. unwindCallFrame() then reports the
    // end of a program to the debugger instead of a return, and retrieveCaller() answers null for
    // a function called from it.
    Frame::init(newFrame, codeBlock, nullptr, scopeChain, callerWordFor(exec), 0, 0, nullptr);
    // Code with a full scope chain owns a reference to it while its frame lives. unwindCallFrame()
    // gives that reference back when an exception leaves the frame, so leaving this out would
    // release the caller's chain too early.
    if (codeBlock->needsFullScopeChain())
        scopeChain->ref();

    // Start and stop must stay paired around the run, also when it ends with an exception, which
    // arrives here as an ordinary return. The function, eval and repeat-call entries do not start
    // the checker.
    m_timeoutChecker->start();
    ++m_reentryDepth;
    JSValue result = privateExecute(Normal, &m_registerFile, newFrame, exception);
    --m_reentryDepth;
    m_timeoutChecker->stop();

    // The depth has already been lowered, so a nonzero value means that another run is waiting
    // below this one. If a program of global A calls native code that runs a program of global B,
    // A's variables are copied back here. After the outermost run the depth is 0 and nothing is
    // restored.
    if (m_reentryDepth && lastGlobalObject && lastGlobalObject != globalObject) {
        if (ScriptGlobalObject *last = asScriptGlobalObject(lastGlobalObject))
            last->copyGlobalsTo(m_registerFile, 0);
    }
    m_registerFile.shrink(oldEnd);
    return result;
}

// Calls a script function from native code. The arguments are written at the end of the register
// file first, and the frame is then placed above them, so that the callee finds them just as it
// would after a call from script.
JSValue Interpreter::execute(FunctionExecutable *executable, ExecState *exec, JSFunction *function,
                             JSObject *thisObject, const ArgList &args, ScopeChainNode *scopeChain,
                             JSValue *exception)
{
    if (reentryLimitReached()) {
        *exception = createStackOverflowError(exec);
        return jsNull();
    }
    Register *oldEnd = m_registerFile.end();
    // The count includes the this value. A call with two arguments has an argc of 3: argv[0] is
    // this, argv[1] and argv[2] are the arguments.
    int argc = 1 + static_cast<int>(args.size());
    if (!m_registerFile.grow(oldEnd + argc)) {
        *exception = createStackOverflowError(exec);
        return jsNull();
    }
    DynamicGlobalObjectScope dynamicScope(*m_globalData, scopeChain->globalObject);

    Register *argv = oldEnd;
    argv[0] = JSValue(thisObject);
    for (size_t i = 0; i < args.size(); ++i)
        argv[i + 1] = args.at(i);

    // On failure compiledOrNull() has already taken the arguments back, so no shrink is needed
    // here, unlike after the failed window below.
    CodeBlock *codeBlock = compiledOrNull(executable, exec, scopeChain, oldEnd, exception);
    if (!codeBlock)
        return jsNull();
    // The position passed in is the one directly above the arguments and a header. The window may
    // have to be moved when argc differs from the number of parameters, so the returned pointer
    // has to be used from here on.
    Register *newFrame =
        slideRegisterWindowForCallFrom(codeBlock, &m_registerFile, argv + argc + callFrameHeaderSize, argc);
    if (!newFrame) {
        m_registerFile.shrink(oldEnd);
        *exception = createStackOverflowError(exec);
        return jsNull();
    }
    // Recording the function as callee is what lets findFunctionCallFrame() find this call, and
    // what makes unwindCallFrame() report a function's return.
    Frame::init(newFrame, codeBlock, nullptr, scopeChain, callerWordFor(exec), 0, argc, function);

    ++m_reentryDepth;
    JSValue result = privateExecute(Normal, &m_registerFile, newFrame, exception);
    --m_reentryDepth;
    m_registerFile.shrink(oldEnd);
    return result;
}

// Eval code that declares on the global object checks every name before it declares any, so that
// a refused declaration leaves none behind: a function may replace a configurable property, or a
// non-configurable one that is a writable, enumerable data property; a name the global object
// lacks needs an extensible global object. Answers the TypeError of the first refused name.
static JSObject *checkGlobalEvalDeclarations(ExecState *exec, JSObject *globalObject,
                                             EvalCodeBlock *codeBlock)
{
    for (size_t i = 0; i < codeBlock->numberOfFunctionDecls(); ++i) {
        const Identifier &name = codeBlock->functionDecl(static_cast<int>(i))->name();
        PropertyDescriptor existing;
        bool exists = globalObject->getOwnPropertyDescriptor(exec, name, existing);
        // The descriptor is filled in only when the property exists, so its fields are read only
        // on that side. A missing name depends on nothing but whether the global object is
        // extensible.
        bool replaceable = exists ? existing.configurable() || (existing.isDataDescriptor() &&
                                                                existing.writable() && existing.enumerable())
                                  : globalObject->isExtensible();
        if (!replaceable)
            return Error::create(exec, TypeError,
                                 makeString("Cannot declare the global function ", name.ustring(), "."), -1,
                                 -1, UString());
    }
    // Variables are judged more loosely than functions. A property that already exists is accepted
    // whatever its attributes, because declaring a variable leaves an existing property untouched.
    for (const Identifier &name : codeBlock->variables()) {
        if (!globalObject->isExtensible() && !globalObject->hasOwnProperty(exec, name))
            return Error::create(exec, TypeError,
                                 makeString("Cannot declare the global variable ", name.ustring(), "."), -1,
                                 -1, UString());
    }
    return nullptr;
}

// Places the eval frame at the end of the register file. Before the first compilation there is no
// code block to ask, so one parameter, the this value, is assumed. With 100 registers in use the
// offset is then 101 plus the header size.
JSValue Interpreter::execute(EvalExecutable *eval, ExecState *exec, JSObject *thisObject,
                             ScopeChainNode *scopeChain, JSValue *exception)
{
    CodeBlock *codeBlock = eval->codeBlock();
    int parameters = codeBlock ? codeBlock->m_numParameters : 1;
    return execute(eval, exec, thisObject,
                   static_cast<int>(m_registerFile.size()) + parameters + callFrameHeaderSize, scopeChain,
                   exception);
}

// Takes the frame position as an index from the start of the register file, since callEval()
// places the frame relative to the calling one. The order is compile, check the declarations,
// declare, and only then build the frame and run.
JSValue Interpreter::execute(EvalExecutable *eval, ExecState *exec, JSObject *thisObject,
                             int globalRegisterOffset, ScopeChainNode *scopeChain, JSValue *exception)
{
    if (reentryLimitReached()) {
        *exception = createStackOverflowError(exec);
        return jsNull();
    }
    if (!eval->codeBlock()) {
        ScopeChain staticChain = staticScopeChain(scopeChain, m_registerFile);
        if (JSObject *error = eval->compile(exec, staticChain, debuggerFor(scopeChain->globalObject))) {
            *exception = error;
            return jsNull();
        }
    }
    EvalCodeBlock *codeBlock = eval->codeBlock();

    // Declarations land on the innermost variable object that holds a scope's variables: an
    // activation (the embedding layer's host-frame activations included) or the global object.
    // A catch variable's or a function name's scope is a variable object too, but one that holds
    // its single name only: declaring there would hide the name from the rest of the function,
    // or leak it to the global.
    JSObject *variableObject = nullptr;
    for (ScopeChainNode *node = scopeChain; node; node = node->next) {
        if ((node->object->isVariableObject() && !node->object->inherits(&JSStaticScopeObject::info)) ||
            node->object->isGlobalObject()) {
            variableObject = node->object;
            break;
        }
    }
    if (!variableObject)
        variableObject = scopeChain->globalObject;
    bool declaresOnGlobal = variableObject->isGlobalObject();
    if (declaresOnGlobal) {
        // This must stay ahead of the two loops below. They assume that each name has been
        // accepted, and an error found halfway through would leave some of the names declared.
        if (JSObject *error = checkGlobalEvalDeclarations(exec, variableObject, codeBlock)) {
            *exception = error;
            return jsNull();
        }
    }
    // A name the object already owns keeps its value: after x = 5, evaluating "var x" leaves 5. An
    // inherited property does not count, so the object then gets an undefined one of its own.
    for (const Identifier &name : codeBlock->variables()) {
        if (!variableObject->hasOwnProperty(exec, name)) {
            PutPropertySlot slot;
            variableObject->put(exec, name, jsUndefined(), slot);
        }
    }
    // Functions come after variables, so that for "var f; function f() {}" the function replaces
    // the undefined just stored. Of two functions with the same name the later one stays for the
    // same reason.
    for (size_t i = 0; i < codeBlock->numberOfFunctionDecls(); ++i) {
        FunctionExecutable *function = codeBlock->functionDecl(static_cast<int>(i));
        JSValue functionObject(new (exec) JSFunction(exec, RefPtr<FunctionExecutable>(function), scopeChain));
        PropertyDescriptor existing;
        if (declaresOnGlobal &&
            (!variableObject->getOwnPropertyDescriptor(exec, function->name(), existing) ||
             existing.configurable())) {
            // A configurable global property becomes an ordinary declared function, whatever it was.
            PropertyDescriptor declared;
            declared.setDescriptor(functionObject, 0);
            variableObject->defineOwnProperty(exec, function->name(), declared, false);
        } else {
            // Used for activations, and for global properties that are not configurable. The check
            // above let the latter through only as writable, enumerable data properties, so
            // storing the value is enough and their attributes stay as they are.
            PutPropertySlot slot;
            variableObject->put(exec, function->name(), functionObject, slot);
        }
    }

    // Kept apart from newFrame because the frame's place comes from the offset and not from the
    // current end. The file has to return to the size it had on entry, wherever the frame was put.
    Register *oldEnd = m_registerFile.end();
    Register *newFrame = m_registerFile.start() + globalRegisterOffset;
    if (!m_registerFile.grow(newFrame + codeBlock->m_numCalleeRegisters)) {
        *exception = createStackOverflowError(exec);
        return jsNull();
    }
    newFrame[codeBlock->thisRegister()] = JSValue(thisObject);
    Frame::init(newFrame, codeBlock, nullptr, scopeChain, callerWordFor(exec), 0, 0, nullptr);
    if (codeBlock->needsFullScopeChain())
        scopeChain->ref();

    ++m_reentryDepth;
    JSValue result = privateExecute(Normal, &m_registerFile, newFrame, exception);
    --m_reentryDepth;
    m_registerFile.shrink(oldEnd);
    return result;
}

// Performs a direct eval in the calling frame's scope. Work is avoided in steps: no argument, an
// argument that is not a string, text that is a plain literal, code already in the cache, and only
// then a new compilation.
JSValue Interpreter::callEval(Register *frame, RegisterFile *registerFile, Register *argv, int argc,
                              int registerOffset, JSValue &exception)
{
    // The count includes the this value, so eval() with no argument arrives as 1 and answers
    // undefined.
    if (argc < 2)
        return jsUndefined();
    JSValue program = argv[1].jsValue();
    // Eval returns a value that is not a string unchanged: eval(5) is 5. A String object is not a
    // primitive string and comes back as itself too.
    if (!program.isString())
        return program;
    ScopeChainNode *scopeChain = Frame::scopeChain(frame);
    ExecState *exec = ExecState::fromRegisters(frame);
    UString source = asString(program)->value(exec);
    // Text that is just a literal is turned into a value here, with no compilation and no frame.
    // An empty result means that the parser did not accept the text, which then takes the full
    // path below.
    LiteralParser literalParser(exec, source, LiteralParser::NonStrictJSON);
    if (JSValue parsed = literalParser.parseWholeText())
        return parsed;

    CodeBlock *codeBlock = Frame::codeBlock(frame);
    ScopeChain staticChain = staticScopeChain(scopeChain, *registerFile);
    // The cache belongs to the calling code block. The local reference keeps the executable alive
    // during the run, even if nested evals make the cache drop its own.
    RefPtr<EvalExecutable> eval = codeBlock->evalCodeCache().get(exec, source, staticChain, exception,
                                                                 debuggerFor(scopeChain->globalObject));
    if (!eval)
        return jsUndefined();
    JSValue thisValue = frame[codeBlock->thisRegister()].jsValue();
    // A missing this value becomes the global this, and a primitive is wrapped, because execute()
    // takes an object.
    JSObject *thisObject =
        thisValue.isUndefinedOrNull() ? scopeChain->globalThis : thisValue.toThisObject(exec);
    int offset = static_cast<int>((frame + registerOffset) - registerFile->start());
    JSValue result = execute(eval.get(), exec, thisObject, offset, scopeChain, &exception);
    return result;
}

// Builds one frame that is then run many times through execute(CallFrameClosure &). After a
// success the frame stays on the register file until endRepeatCall(). After a failure the file is
// back at its old size, and the untouched closure comes back with *exception set.
CallFrameClosure Interpreter::prepareForRepeatCall(FunctionExecutable *executable, ExecState *exec,
                                                   JSFunction *function, int argumentCount,
                                                   ScopeChainNode *scopeChain, JSValue *exception)
{
    CallFrameClosure closure;
    if (reentryLimitReached()) {
        *exception = createStackOverflowError(exec);
        return closure;
    }
    Register *oldEnd = m_registerFile.end();
    int argc = 1 + argumentCount;
    if (!m_registerFile.grow(oldEnd + argc)) {
        *exception = createStackOverflowError(exec);
        return closure;
    }
    // The values of the runs are not known yet. Undefined keeps whatever an earlier frame left in
    // these registers from being taken for arguments.
    for (int i = 0; i < argc; ++i)
        oldEnd[i] = jsUndefined();
    CodeBlock *codeBlock = compiledOrNull(executable, exec, scopeChain, oldEnd, exception);
    if (!codeBlock)
        return closure;
    Register *newFrame =
        slideRegisterWindowForCallFrom(codeBlock, &m_registerFile, oldEnd + argc + callFrameHeaderSize, argc);
    if (!newFrame) {
        m_registerFile.shrink(oldEnd);
        *exception = createStackOverflowError(exec);
        return closure;
    }
    Frame::init(newFrame, codeBlock, nullptr, scopeChain, callerWordFor(exec), 0, argc, function);
    closure.oldCallFrame = exec ? exec->registers() : nullptr;
    closure.newCallFrame = newFrame;
    closure.function = function;
    closure.functionExecutable = executable;
    closure.globalData = m_globalData;
    closure.oldEnd = oldEnd;
    closure.scopeChain = scopeChain;
    // Both counts include the this value. execute() needs them to find the parameters the caller
    // does not provide and to clear them before a run.
    closure.expectedParameters = codeBlock->m_numParameters;
    closure.providedParameters = argc;
    return closure;
}

// Runs the frame that prepareForRepeatCall() left in place, after undoing what the previous run
// may have changed in it. The register file is not shrunk here, because the frame is needed again.
JSValue Interpreter::execute(CallFrameClosure &closure, JSValue *exception)
{
    if (reentryLimitReached()) {
        *exception = createStackOverflowError(closure.scopeChain->globalObject->globalExec());
        return jsNull();
    }
    Register *frame = closure.newCallFrame;
    // The previous run may have pushed scopes, or been given an arguments object. Both belong to
    // that call, so these slots must be reset before the code starts again.
    frame[ScopeChainSlot] = Register::withPointer(closure.scopeChain);
    frame[OptionalCalleeArgumentsSlot] = Register();
    // Parameters that were not provided are ordinary variables to the callee and may hold values
    // from the last run. With 2 provided and 4 expected, i takes 2 and 3, which are the two
    // registers just below the header. The provided ones are not reset here, so they keep what the
    // last run left until new values are written.
    for (int i = closure.providedParameters; i < closure.expectedParameters; ++i)
        frame[-callFrameHeaderSize - closure.expectedParameters + i] = jsUndefined();
    ++m_reentryDepth;
    JSValue result = privateExecute(Normal, &m_registerFile, frame, exception);
    --m_reentryDepth;
    return result;
}

// Drops the frame together with its arguments. Whatever was pushed later goes with it, so nested
// repeat calls have to be ended in the reverse of the order in which they were prepared.
void Interpreter::endRepeatCall(CallFrameClosure &closure)
{
    m_registerFile.shrink(closure.oldEnd);
}

// ---- frame walking ----

ExecState *Interpreter::findFunctionCallFrame(ExecState *exec, InternalFunction *function)
{
    // The walk starts at exec itself and goes outwards, so for a recursive function the innermost
    // call is the one found. A null exec gives null.
    for (ExecState *frame = exec; frame; frame = frame->callerFrame()) {
        if (frame->callee() == function)
            return frame;
    }
    return nullptr;
}

// Answers null when the function is not running. Otherwise it gives the arguments object of the
// function's innermost call, made on the first request and stored in the frame, so that repeated
// requests during one call get the same object.
JSValue Interpreter::retrieveArguments(ExecState *exec, JSFunction *function)
{
    ExecState *found = findFunctionCallFrame(exec, function);
    if (!found)
        return jsNull();
    Register *frame = found->registers();
    CodeBlock *codeBlock = Frame::codeBlock(frame);
    // Code that uses arguments itself reads the object from register 0, which is empty until it is
    // needed. A new object goes into both places: the register for the script, the header slot for
    // the unwinding code.
    if (codeBlock && codeBlock->usesArguments()) {
        if (!frame[0].jsValue()) {
            Arguments *arguments = new (exec) Arguments(exec, frame);
            frame[OptionalCalleeArgumentsSlot] = Register::withPointer(arguments);
            frame[0] = JSValue(arguments);
        }
        return frame[0].jsValue();
    }
    if (Arguments *arguments = Frame::optionalCalleeArguments(frame))
        return JSValue(reinterpret_cast<JSCell *>(arguments));
    Arguments *arguments = new (exec) Arguments(exec, frame);
    // This code has no arguments object of its own to keep in step with its parameters. Copying
    // the values at once gives the object its own registers, so that it no longer depends on the
    // frame.
    arguments->copyRegisters();
    frame[OptionalCalleeArgumentsSlot] = Register::withPointer(arguments);
    return JSValue(arguments);
}

// Answers null in three cases: the function is not running, native code called it, or the calling
// frame has no callee, as with program and eval code.
JSValue Interpreter::retrieveCaller(ExecState *exec, InternalFunction *function)
{
    ExecState *frame = findFunctionCallFrame(exec, function);
    if (!frame || frame->hasHostCallFrameFlag())
        return jsNull();
    ExecState *caller = frame->callerFrame();
    if (!caller || !caller->callee())
        return jsNull();
    return JSValue(caller->callee());
}

void Interpreter::retrieveLastCaller(ExecState *exec, int &line, intptr_t &sourceId, UString &sourceURL,
                                     JSValue &function)
{
    // The results are set to "unknown" before the first test, so each early return below leaves a
    // consistent answer: -1 for both numbers, an empty URL and an empty function value.
    line = -1;
    sourceId = -1;
    sourceURL = UString();
    function = JSValue();
    ExecState *caller = exec->callerFrame();
    // With the host-call bit set, the calling frame did not make this call itself, so there is no
    // call instruction whose line could be given.
    if (exec->hasHostCallFrameFlag() || !caller)
        return;
    CodeBlock *codeBlock = caller->codeBlock();
    Instruction *returnPC = exec->returnPC();
    if (!codeBlock || !returnPC)
        return;
    // The return address is that of the instruction after the call, which may be on another line.
    // One word less falls inside the call: if the next instruction starts at word 17, offset 16
    // still belongs to the call.
    unsigned bytecodeOffset = static_cast<unsigned>(returnPC - codeBlock->instructions().data()) - 1;
    line = lineNumberFor(caller->scopeChain(), m_registerFile, codeBlock, bytecodeOffset);
    sourceId = codeBlock->ownerExecutable()->sourceID();
    sourceURL = codeBlock->ownerExecutable()->sourceURL();
    if (JSObject *callee = caller->callee())
        function = JSValue(callee);
}

// ---- scope resolution ----

bool Interpreter::resolve(Register *frame, Instruction *vPC, JSValue &exceptionValue)
{
    int dst = vPC[1].operand;
    CodeBlock *codeBlock = Frame::codeBlock(frame);
    const Identifier &ident = codeBlock->identifier(vPC[2].operand);
    ScopeChainNode *node = Frame::scopeChain(frame);
    // Taken from the first node, because the loop moves node on and leaves it null when the name
    // is not found.
    ExecState *exec = node->globalObject->globalExec();
    for (; node; node = node->next) {
        PropertySlot slot(node->object);
        if (node->object->getPropertySlot(exec, ident, slot)) {
            JSValue result = slot.getValue(exec, ident);
            // Reading the value can run a getter, which may throw. The destination register is
            // written only after this check, so a failed read leaves it unchanged.
            if (exec->hadException()) {
                exceptionValue = exec->exception();
                return false;
            }
            frame[dst] = result;
            return true;
        }
    }
    exceptionValue = createUndefinedVariableError(
        frame, ident, static_cast<unsigned>(vPC - codeBlock->instructions().data()));
    return false;
}

bool Interpreter::resolveSkip(Register *frame, Instruction *vPC, JSValue &exceptionValue)
{
    int dst = vPC[1].operand;
    CodeBlock *codeBlock = Frame::codeBlock(frame);
    const Identifier &ident = codeBlock->identifier(vPC[2].operand);
    // The operand says how many inner scopes to pass over without looking. Code with a full scope
    // chain has one more node on it, so an operand of 2 skips three nodes there.
    int skip = vPC[3].operand + (codeBlock->needsFullScopeChain() ? 1 : 0);
    ScopeChainNode *node = Frame::scopeChain(frame);
    ExecState *exec = node->globalObject->globalExec();
    // The last node is not skipped, however large the count, so the outermost object is still
    // searched.
    while (skip-- && node->next)
        node = node->next;
    for (; node; node = node->next) {
        PropertySlot slot(node->object);
        if (node->object->getPropertySlot(exec, ident, slot)) {
            JSValue result = slot.getValue(exec, ident);
            if (exec->hadException()) {
                exceptionValue = exec->exception();
                return false;
            }
            frame[dst] = result;
            return true;
        }
    }
    exceptionValue = createUndefinedVariableError(
        frame, ident, static_cast<unsigned>(vPC - codeBlock->instructions().data()));
    return false;
}

bool Interpreter::resolveGlobal(Register *frame, Instruction *vPC, JSValue &exceptionValue)
{
    int dst = vPC[1].operand;
    JSObject *globalObject = static_cast<JSObject *>(vPC[2].cell);
    CodeBlock *codeBlock = Frame::codeBlock(frame);
    Structure *structure = globalObject->structure();
    // The site remembers a shape and an offset. If the global object still has that shape, the
    // property is at that offset and the lookup is saved.
    if (wordStructure(vPC[4]) == structure) {
        frame[dst] = globalObject->getDirectOffset(static_cast<PropertyOffset>(vPC[5].operand));
        return true;
    }
    const Identifier &ident = codeBlock->identifier(vPC[3].operand);
    ExecState *exec = Frame::scopeChain(frame)->globalObject->globalExec();
    PropertySlot slot(globalObject);
    if (!globalObject->getPropertySlot(exec, ident, slot)) {
        exceptionValue = createUndefinedVariableError(
            frame, ident, static_cast<unsigned>(vPC - codeBlock->instructions().data()));
        return false;
    }
    JSValue result = slot.getValue(exec, ident);
    // The offset can be reused only if the value lives on the global object itself and not on a
    // prototype, and only if the structure pins the layout down, which an uncacheable dictionary
    // does not.
    if (slot.isCacheable() && !structure->isUncacheableDictionary() &&
        slot.slotBase() == JSValue(globalObject)) {
        // The site holds one reference to the structure it remembers. The old one cannot be the
        // structure stored below, since equal structures have already returned at the top.
        if (Structure *old = wordStructure(vPC[4]))
            old->deref();
        structure->ref();
        vPC[4].cell = structureWord(structure);
        vPC[5].operand = slot.cachedOffset();
        frame[dst] = result;
        return true;
    }
    if (exec->hadException()) {
        exceptionValue = exec->exception();
        return false;
    }
    frame[dst] = result;
    return true;
}

void Interpreter::resolveBase(Register *frame, Instruction *vPC)
{
    int dst = vPC[1].operand;
    const Identifier &ident = Frame::codeBlock(frame)->identifier(vPC[2].operand);
    ScopeChainNode *node = Frame::scopeChain(frame);
    ExecState *exec = node->globalObject->globalExec();
    // The loop stops before the last node, which is the answer when nobody has the name. An
    // assignment to an undeclared name thus lands on the outermost object, and this function has
    // no error to report.
    for (; node->next; node = node->next) {
        PropertySlot slot(node->object);
        if (node->object->getPropertySlot(exec, ident, slot)) {
            frame[dst] = JSValue(node->object);
            return;
        }
    }
    frame[dst] = JSValue(node->object);
}

bool Interpreter::resolveBaseAndProperty(Register *frame, Instruction *vPC, JSValue &exceptionValue)
{
    int baseDst = vPC[1].operand;
    int propDst = vPC[2].operand;
    CodeBlock *codeBlock = Frame::codeBlock(frame);
    const Identifier &ident = codeBlock->identifier(vPC[3].operand);
    ScopeChainNode *node = Frame::scopeChain(frame);
    ExecState *exec = node->globalObject->globalExec();
    // One walk finds both results, so the base is the very object that supplied the value. Two
    // separate walks could disagree if a getter changed the scopes in between.
    for (; node; node = node->next) {
        PropertySlot slot(node->object);
        if (node->object->getPropertySlot(exec, ident, slot)) {
            JSValue result = slot.getValue(exec, ident);
            if (exec->hadException()) {
                exceptionValue = exec->exception();
                return false;
            }
            // Both registers are written only after the read has succeeded, so an exception leaves
            // neither half filled.
            frame[propDst] = result;
            frame[baseDst] = JSValue(node->object);
            return true;
        }
    }
    exceptionValue = createUndefinedVariableError(
        frame, ident, static_cast<unsigned>(vPC - codeBlock->instructions().data()));
    return false;
}

// ---- property caches ----

// An access that reaches an object with lookup rules of its own, on the way from the base to the
// object that answered, is looked up anew every time.
static bool reachesUncacheableLookup(JSValue base, JSValue slotBase)
{
    // The test comes before the comparison with slotBase, so the object that answered is examined
    // too, and not just those on the way to it.
    for (JSValue walk = base; walk.isObject(); walk = asObject(walk)->prototype()) {
        if (asObject(walk)->hasUncacheablePropertyLookup())
            return true;
        if (walk == slotBase)
            break;
    }
    return false;
}

// Where a cacheable read of `base` (whose structure is `structure`) finds its value, as one of the
// shape-checked forms: own, prototype, or a walk along the prototype chain. Flattens dictionary
// prototypes on the way, so that their shapes stay put. No references are taken. False when the
// read cannot be checked by shapes (a dictionary base with an inherited value, or a slot base that
// is not on the chain).
bool Interpreter::describeCachedGet(ExecState *exec, JSValue base, Structure *structure,
                                    const Identifier &propertyName, const PropertySlot &slot,
                                    PolymorphicAccessStructureList::Entry &entry)
{
    entry = PolymorphicAccessStructureList::Entry();
    entry.base = structure;
    // An own property needs one shape check. prototypeCount stays 0, which is how the callers
    // recognise this form.
    if (slot.slotBase() == base) {
        entry.offset = slot.cachedOffset();
        return true;
    }
    if (structure->isDictionary())
        return false;
    JSValue prototype = structure->prototypeForLookup(exec);
    if (slot.slotBase() == prototype) {
        JSObject *baseObject = asObject(prototype);
        PropertyOffset offset = slot.cachedOffset();
        // Flattening can move the properties, so the offset in the slot may no longer be right and
        // is looked up again. The structure recorded below must also be read after this step.
        if (baseObject->structure()->isDictionary()) {
            baseObject->flattenDictionaryObject();
            offset = baseObject->structure()->get(propertyName);
        }
        entry.u.prototypeStructure = baseObject->structure();
        entry.prototypeCount = 1;
        entry.offset = offset;
        return true;
    }
    PropertyOffset offset = slot.cachedOffset();
    int count = 0;
    JSObject *object = asObject(base);
    // Counts the steps from the base to the object that answered. If the value lies on the
    // prototype's prototype, count is 2 at the end.
    while (true) {
        JSValue next = object->structure()->prototypeForLookup(exec);
        // The chain ended without meeting the slot's object, so a walk along the prototypes could
        // not repeat this read.
        if (!next.isObject())
            return false;
        object = asObject(next);
        if (object->structure()->isDictionary()) {
            object->flattenDictionaryObject();
            if (JSValue(object) == slot.slotBase())
                offset = object->structure()->get(propertyName);
        }
        ++count;
        if (JSValue(object) == slot.slotBase())
            break;
    }
    // Taken after the loop, so that the chain records the shapes the prototypes have once they are
    // flattened.
    entry.u.chain = structure->prototypeChain(exec);
    entry.isChain = true;
    entry.prototypeCount = count;
    entry.offset = offset;
    return true;
}

namespace {

// Takes the references that a list entry owns; the list's derefEntry() is the counterpart. isChain
// has to be tested first, as it tells which member of u is in use. An own-property entry has
// neither and holds its base only.
void refEntry(PolymorphicAccessStructureList::Entry &entry)
{
    entry.base->ref();
    if (entry.transition)
        entry.transition->ref();
    if (entry.isChain)
        entry.u.chain->ref();
    else if (entry.u.prototypeStructure)
        entry.u.prototypeStructure->ref();
}

// Own-property lists and those that reach into prototypes run the same code; the two opcodes
// tell them apart in dumps.
OpcodeID polymorphicGetOpcodeFor(const PolymorphicAccessStructureList &list, int count)
{
    // One entry that reaches a prototype is enough to decide, so the opcode must be worked out
    // again whenever the list changes.
    for (int i = 0; i < count; ++i) {
        if (list.entries[i].prototypeCount)
            return op_prop_read_proto_polymorphic;
    }
    return op_prop_read_own_polymorphic;
}

} // namespace

// Whether a read answered by `slot` may be cached by shape at all.
static bool isCacheableGet(JSValue base, const PropertySlot &slot)
{
    // The order of the tests matters: the structure can be read only once the base is known to be
    // a cell.
    return base.isCell() && slot.isCacheable() && !reachesUncacheableLookup(base, slot.slotBase()) &&
           !base.asCell()->structure()->isUncacheableDictionary();
}

// Moves an uncached read site one step on. The first read merely notes the shape; a second read
// with the same shape fills the cache; a second read with another shape starts a list. Sites that
// run once thus pay almost nothing.
void Interpreter::tryCacheGetByID(Register *frame, CodeBlock *codeBlock, Instruction *vPC, JSValue base,
                                  const Identifier &propertyName, const PropertySlot &slot)
{
    // A getter run by the read may have reached this same site and changed it. The words after the
    // opcode then mean something else and must not be overwritten.
    if (vPC[0].opcode != getOpcode(op_prop_read))
        return;
    if (!base.isCell()) {
        vPC[0].opcode = getOpcode(op_prop_read_uncached);
        return;
    }
    ExecState *exec = Frame::scopeChain(frame)->globalObject->globalExec();
    if (propertyName == exec->propertyNames().length) {
        // The length of an array or a string has its own opcode, which needs none of the shape
        // words.
        if (isJSArray(base)) {
            vPC[0].opcode = getOpcode(op_prop_read_array_length);
            return;
        }
        if (base.isString()) {
            vPC[0].opcode = getOpcode(op_prop_read_string_length);
            return;
        }
    }
    if (!isCacheableGet(base, slot)) {
        vPC[0].opcode = getOpcode(op_prop_read_uncached);
        return;
    }
    Structure *structure = base.asCell()->structure();
    PolymorphicAccessStructureList::Entry entry;
    if (wordStructure(vPC[4]) != structure) {
        if (!vPC[4].cell) {
            // Noted without a reference. While the site has this opcode the word is only compared
            // here, so it does not have to keep the structure alive.
            vPC[4].cell = structureWord(structure);
            return;
        }
        // A second shape before the first was cached: the site keeps a list of shapes.
        if (describeCachedGet(exec, base, structure, propertyName, slot, entry)) {
            // startPolymorphicList() takes over the references of its entry and adds none, so they
            // have to be taken first.
            refEntry(entry);
            startPolymorphicList(vPC, op_prop_read_own_polymorphic, entry);
        } else
            vPC[0].opcode = getOpcode(op_prop_read_uncached);
        return;
    }
    if (!describeCachedGet(exec, base, structure, propertyName, slot, entry)) {
        vPC[0].opcode = getOpcode(op_prop_read_uncached);
        return;
    }
    // The words after the opcode depend on the form. Own: shape, offset. Prototype: shape,
    // prototype's shape, offset. Chain: shape, chain, count, offset. cacheGetByIDAfterRead() reads
    // them back by the same layout, so the two must be changed together.
    if (!entry.prototypeCount) {
        vPC[0].opcode = getOpcode(op_prop_read_own_cached);
        vPC[5].operand = entry.offset;
    } else if (!entry.isChain) {
        vPC[0].opcode = getOpcode(op_prop_read_proto_cached);
        vPC[5].cell = structureWord(entry.u.prototypeStructure);
        vPC[6].operand = entry.offset;
    } else {
        vPC[0].opcode = getOpcode(op_prop_read_chain_cached);
        vPC[5].cell = reinterpret_cast<JSCell *>(entry.u.chain);
        vPC[6].operand = entry.prototypeCount;
        vPC[7].operand = entry.offset;
    }
    // Comes after the words are filled in, because refStructures() gets nothing but the
    // instruction to work from. uncacheGetByID() later drops these references.
    codeBlock->refStructures(vPC);
}

// Makes the site a list with one entry, whose references pass to the list. Words 4 and 5 become
// the list and its length, so a caller must have copied the cached words out beforehand.
void Interpreter::startPolymorphicList(Instruction *vPC, OpcodeID opcode,
                                       const PolymorphicAccessStructureList::Entry &entry)
{
    auto *list = new PolymorphicAccessStructureList;
    list->entries[0] = entry;
    vPC[0].opcode =
        getOpcode(opcode == op_prop_write_polymorphic ? opcode : polymorphicGetOpcodeFor(*list, 1));
    vPC[4].polymorphicStructures = list;
    vPC[5].operand = 1;
}

// Adds a shape to a list site, or gives the site up. A null entry means that the access cannot be
// described by shapes. The entry itself holds no references yet, in contrast to the one given to
// startPolymorphicList().
void Interpreter::addToPolymorphicList(CodeBlock *codeBlock, Instruction *vPC,
                                       const PolymorphicAccessStructureList::Entry *entry, OpcodeID generic)
{
    PolymorphicAccessStructureList *list = vPC[4].polymorphicStructures;
    int count = static_cast<int>(vPC[5].operand);
    int index = 0;
    // Stops at the entry with the same base shape, or at count if there is none. A full list
    // therefore gives up only for a new shape; a known one still finds its place.
    while (entry && index < count && list->entries[index].base != entry->base)
        ++index;
    if (!entry || index == PolymorphicAccessStructureList::maxEntries) {
        // Too many shapes, or an access that shapes cannot describe: generic for good.
        codeBlock->derefStructures(vPC);
        vPC[0].opcode = getOpcode(generic);
        return;
    }
    // A known base shape whose prototypes changed replaces its entry.
    if (index < count)
        list->derefEntry(index);
    else
        vPC[5].operand = ++count;
    list->entries[index] = *entry;
    refEntry(list->entries[index]);
    // Only read lists have two opcodes, and the new entry may be the first to reach a prototype.
    // Write lists keep the one they have.
    if (generic == op_prop_read_uncached)
        vPC[0].opcode = getOpcode(polymorphicGetOpcodeFor(*list, count));
}

// Called after a read that the site's cached form did not answer. A site with one shape becomes a
// list: with A cached and B just read, the list is first A alone, then A and B with a count of 2.
void Interpreter::cacheGetByIDAfterRead(Register *frame, CodeBlock *codeBlock, Instruction *vPC, JSValue base,
                                        const Identifier &propertyName, const PropertySlot &slot)
{
    Opcode opcode = vPC[0].opcode;
    if (opcode == getOpcode(op_prop_read)) {
        tryCacheGetByID(frame, codeBlock, vPC, base, propertyName, slot);
        return;
    }
    ExecState *exec = Frame::scopeChain(frame)->globalObject->globalExec();
    bool polymorphic = opcode == getOpcode(op_prop_read_own_polymorphic) ||
                       opcode == getOpcode(op_prop_read_proto_polymorphic);
    PolymorphicAccessStructureList::Entry entry;
    Structure *structure = base.isCell() ? base.asCell()->structure() : nullptr;
    // isCacheableGet() goes first and rejects a base that is no cell, so describeCachedGet() does
    // not see the null structure set above.
    bool describable =
        isCacheableGet(base, slot) && describeCachedGet(exec, base, structure, propertyName, slot, entry);
    if (!polymorphic) {
        // The same base shape with other prototypes, or a read no shape can describe: back to the
        // uncached form, which looks at this read afresh.
        if (!describable || structure == wordStructure(vPC[4])) {
            uncacheGetByID(codeBlock, vPC);
            tryCacheGetByID(frame, codeBlock, vPC, base, propertyName, slot);
            return;
        }
        // A second shape: the cached one moves to a list, with its references.
        PolymorphicAccessStructureList::Entry cached;
        // Rebuilds an entry from the words tryCacheGetByID() wrote. The site already holds
        // references to these structures and they simply move to the list, so taking them again
        // would leak them.
        cached.base = wordStructure(vPC[4]);
        if (opcode == getOpcode(op_prop_read_own_cached))
            cached.offset = static_cast<PropertyOffset>(vPC[5].operand);
        else if (opcode == getOpcode(op_prop_read_proto_cached)) {
            cached.u.prototypeStructure = wordStructure(vPC[5]);
            cached.prototypeCount = 1;
            cached.offset = static_cast<PropertyOffset>(vPC[6].operand);
        } else {
            cached.u.chain = reinterpret_cast<StructureChain *>(vPC[5].cell);
            cached.isChain = true;
            cached.prototypeCount = static_cast<int>(vPC[6].operand);
            cached.offset = static_cast<PropertyOffset>(vPC[7].operand);
        }
        startPolymorphicList(vPC, op_prop_read_own_polymorphic, cached);
    }
    addToPolymorphicList(codeBlock, vPC, describable ? &entry : nullptr, op_prop_read_uncached);
}

void Interpreter::uncacheGetByID(CodeBlock *codeBlock, Instruction *vPC)
{
    // Must come before the two writes below, since the opcode and word 4 tell which references the
    // site holds.
    codeBlock->derefStructures(vPC);
    vPC[0].opcode = getOpcode(op_prop_read);
    vPC[4].cell = nullptr;
}

// What a cacheable write to `base` did, as one of the shape-checked forms: a replaced value, or a
// property added by a transition from the structure before the write (the prototypes, flattened
// when dictionaries, must keep their shapes). No references are taken. False when the write
// cannot be repeated by shapes.
static bool describeCachedPut(ExecState *exec, JSValue base, const PutPropertySlot &slot,
                              PolymorphicAccessStructureList::Entry &entry)
{
    entry = PolymorphicAccessStructureList::Entry();
    // The slot's base must be the object written to. If another object took the value, storing
    // into this one by offset would not repeat the write.
    if (!base.isCell() || slot.type() == PutPropertySlot::NotCacheable || JSValue(slot.base()) != base ||
        (base.isObject() && asObject(base)->hasUncacheablePropertyLookup()))
        return false;
    Structure *structure = base.asCell()->structure();
    if (structure->isUncacheableDictionary())
        return false;
    entry.offset = slot.cachedOffset();
    // Replacing a value leaves the shape as it is, so the current structure is also the one a
    // later write will arrive with.
    if (slot.type() != PutPropertySlot::AddedProperty) {
        entry.base = structure;
        return true;
    }
    // An added property has already changed the structure, and the earlier one is found through
    // previousID(). If adding b took an object from shape S1 to S2, the entry has S1 as base and
    // S2 as transition.
    if (structure->isDictionary() || !structure->previousID())
        return false;
    // Adding is right only while no prototype has a say about the name, for instance through a
    // setter. The recorded chain lets that be checked by shape, which needs prototypes whose
    // shapes stay put, so dictionaries are flattened before the chain is taken.
    for (JSValue prototype = structure->prototypeForLookup(exec); prototype.isObject();
         prototype = asObject(prototype)->structure()->prototypeForLookup(exec)) {
        if (asObject(prototype)->structure()->isDictionary())
            asObject(prototype)->flattenDictionaryObject();
    }
    entry.base = structure->previousID();
    entry.transition = structure;
    entry.u.chain = structure->prototypeChain(exec);
    entry.isChain = true;
    return true;
}

// Follows the same steps as tryCacheGetByID(): note the shape, then cache it, or start a list if
// the second shape differs. It runs after the write, so the structure seen here already includes
// an added property.
void Interpreter::tryCachePutByID(Register *frame, CodeBlock *codeBlock, Instruction *vPC, JSValue base,
                                  const PutPropertySlot &slot)
{
    if (vPC[0].opcode != getOpcode(op_prop_write))
        return;
    // The site keeps its opcode and can still be cached by a later write to an object, whereas a
    // read from such a base settles the site as uncached.
    if (!base.isCell())
        return;
    if (slot.type() == PutPropertySlot::NotCacheable ||
        (base.isObject() && asObject(base)->hasUncacheablePropertyLookup())) {
        vPC[0].opcode = getOpcode(op_prop_write_uncached);
        return;
    }
    ExecState *exec = Frame::scopeChain(frame)->globalObject->globalExec();
    Structure *structure = base.asCell()->structure();
    if (structure->isUncacheableDictionary()) {
        vPC[0].opcode = getOpcode(op_prop_write_uncached);
        return;
    }
    PolymorphicAccessStructureList::Entry entry;
    if (wordStructure(vPC[4]) != structure) {
        if (!vPC[4].cell) {
            vPC[4].cell = structureWord(structure);
            return;
        }
        // A second shape before the first was cached: the site keeps a list of shapes.
        if (describeCachedPut(exec, base, slot, entry)) {
            refEntry(entry);
            startPolymorphicList(vPC, op_prop_write_polymorphic, entry);
        } else
            vPC[0].opcode = getOpcode(op_prop_write_uncached);
        return;
    }
    if (!describeCachedPut(exec, base, slot, entry)) {
        vPC[0].opcode = getOpcode(op_prop_write_uncached);
        return;
    }
    if (entry.transition) {
        vPC[0].opcode = getOpcode(op_prop_write_adding_cached);
        // Until now this word held the shape after the write, which served to recognise the same
        // write happening twice. From here on it holds the shape before the write, as that is what
        // an object has when it arrives at the site.
        vPC[4].cell = structureWord(entry.base);
        vPC[5].cell = structureWord(entry.transition);
        vPC[6].cell = reinterpret_cast<JSCell *>(entry.u.chain);
        vPC[7].operand = entry.offset;
    } else {
        vPC[0].opcode = getOpcode(op_prop_write_existing_cached);
        vPC[5].operand = entry.offset;
    }
    codeBlock->refStructures(vPC);
}

// Called after a write that the site's cached form did not handle. It mirrors
// cacheGetByIDAfterRead(): back to the uncached form for a known shape, a list for a second one.
void Interpreter::cachePutByIDAfterWrite(Register *frame, CodeBlock *codeBlock, Instruction *vPC,
                                         JSValue base, const PutPropertySlot &slot)
{
    Opcode opcode = vPC[0].opcode;
    if (opcode == getOpcode(op_prop_write)) {
        tryCachePutByID(frame, codeBlock, vPC, base, slot);
        return;
    }
    ExecState *exec = Frame::scopeChain(frame)->globalObject->globalExec();
    PolymorphicAccessStructureList::Entry entry;
    bool describable = describeCachedPut(exec, base, slot, entry);
    if (opcode != getOpcode(op_prop_write_polymorphic)) {
        // The same base shape with other prototypes, or a write no shape can describe: back to
        // the uncached form, which looks at this write afresh.
        if (!describable || entry.base == wordStructure(vPC[4])) {
            uncachePutByID(codeBlock, vPC);
            tryCachePutByID(frame, codeBlock, vPC, base, slot);
            return;
        }
        // A second shape: the cached one moves to a list, with its references.
        PolymorphicAccessStructureList::Entry cached;
        cached.base = wordStructure(vPC[4]);
        if (opcode == getOpcode(op_prop_write_adding_cached)) {
            cached.transition = wordStructure(vPC[5]);
            cached.u.chain = reinterpret_cast<StructureChain *>(vPC[6].cell);
            cached.isChain = true;
            cached.offset = static_cast<PropertyOffset>(vPC[7].operand);
        } else
            cached.offset = static_cast<PropertyOffset>(vPC[5].operand);
        startPolymorphicList(vPC, op_prop_write_polymorphic, cached);
    }
    // A write to a value that is no cell leaves the list as it is, as it would leave an uncached site.
    if (!base.isCell())
        return;
    addToPolymorphicList(codeBlock, vPC, describable ? &entry : nullptr, op_prop_write_uncached);
}

void Interpreter::uncachePutByID(CodeBlock *codeBlock, Instruction *vPC)
{
    codeBlock->derefStructures(vPC);
    vPC[0].opcode = getOpcode(op_prop_write);
    vPC[4].cell = nullptr;
}

// ---- exceptions ----

JSObject *Interpreter::createUndefinedVariableError(Register *frame, const Identifier &ident,
                                                    unsigned bytecodeOffset)
{
    return createUndefinedVariableErrorFor(Frame::scopeChain(frame), m_registerFile, Frame::codeBlock(frame),
                                           ident, bytecodeOffset);
}

// Enters a catch block's scope: an object holding just the catch variable is put on the scope
// chain. The operands are the register for the scope object, the variable's name and the register
// with the caught value.
ScopeChainNode *Interpreter::createExceptionScope(Register *frame, const Instruction *vPC)
{
    CodeBlock *codeBlock = Frame::codeBlock(frame);
    ScopeChainNode *scopeChain = Frame::scopeChain(frame);
    ExecState *exec = scopeChain->globalObject->globalExec();
    const Identifier &ident = codeBlock->identifier(vPC[2].operand);
    JSValue value = frame[vPC[3].operand].jsValue();
    JSStaticScopeObject *scope = new (exec) JSStaticScopeObject(exec, ident, value, DontDelete);
    frame[vPC[1].operand] = JSValue(scope);
    ScopeChainNode *head = scopeChain->push(scope);
    // Lookups start from this slot, so the variable becomes visible here. throwException() later
    // compares the chain's depth with the handler's to pop the scope if the block is left by
    // another exception.
    frame[ScopeChainSlot] = Register::withPointer(head);
    return head;
}

// Leaves one frame because of an exception. True means that the arguments now describe the calling
// script frame. False means that native code or nobody called: frame has still been moved to the
// caller, but codeBlock and bytecodeOffset keep the values of the frame just left.
bool Interpreter::unwindCallFrame(Register *&frame, JSValue exceptionValue, unsigned &bytecodeOffset,
                                  CodeBlock *&codeBlock)
{
    ScopeChainNode *scopeChain = Frame::scopeChain(frame);
    if (Debugger *debugger = debuggerFor(scopeChain->globalObject)) {
        DebuggerCallFrame debuggerFrame(frame, exceptionValue);
        ScriptExecutable *owner = codeBlock->ownerExecutable();
        if (Frame::callee(frame)) {
            debugger->returnEvent(debuggerFrame, owner->sourceID(), owner->lastLine());
            // The debugger is asked for again, because the first hook may have detached or
            // replaced it.
            if ((debugger = debuggerFor(scopeChain->globalObject)))
                debugger->functionExit(exceptionValue, owner->sourceID());
        } else
            debugger->didExecuteProgram(debuggerFrame, owner->sourceID(), owner->lastLine());
    }
    InterpreterProfiling::frameUnwound(frame);
    if (codeBlock->codeType() == FunctionCode && codeBlock->needsFullScopeChain()) {
        // Scopes pushed inside the function, such as those of catch blocks, lie above its
        // activation and are popped first. Closures may outlive this frame, so the activation then
        // copies the registers before they are given up.
        while (!scopeChain->object->inherits(&JSActivation::info))
            scopeChain = scopeChain->pop();
        static_cast<JSActivation *>(scopeChain->object)->copyRegisters(Frame::optionalCalleeArguments(frame));
    } else if (Arguments *arguments = Frame::optionalCalleeArguments(frame)) {
        // The object still reads its values from this frame's registers. An object that has been
        // torn off has its own copies and must not be filled a second time.
        if (!arguments->isTornOff())
            arguments->copyRegisters();
    }
    // Gives back the reference the frame held, such as the one execute() took for program and eval
    // code. For a function, scopeChain is now the activation's node, since the inner scopes are
    // gone.
    if (codeBlock->needsFullScopeChain())
        scopeChain->deref();

    // These values come from the header of the frame being left, so they are read before frame is
    // redirected to the caller.
    bool callerIsHost = Frame::callerIsHost(frame);
    Instruction *returnPC = Frame::returnPC(frame);
    frame = Frame::callerFrameNoFlags(frame);
    if (callerIsHost || !frame)
        return false;
    codeBlock = Frame::codeBlock(frame);
    bytecodeOffset = static_cast<unsigned>(returnPC - codeBlock->instructions().data());
    return true;
}

// Finds who handles an exception. It returns the handler with frame set to the frame that contains
// it, or null once the frames up to the native caller are unwound. Going on at the handler's code
// is left to the caller.
const HandlerInfo *Interpreter::throwException(Register *&frame, JSValue &exceptionValue,
                                               unsigned bytecodeOffset, bool explicitThrow)
{
    CodeBlock *codeBlock = Frame::codeBlock(frame);
    ScopeChainNode *scopeChain = Frame::scopeChain(frame);
    ExecState *exec = scopeChain->globalObject->globalExec();

    if (exceptionValue.isObject()) {
        JSObject *exceptionObject = asObject(exceptionValue);
        // The stub marks an operation on something that is not an object. The real error is built
        // here, where the code block and the instruction's offset are known, and replaces the stub
        // for the handler too.
        if (exceptionObject->isNotAnObjectErrorStub()) {
            exceptionObject = createNotAnObjectErrorFor(
                scopeChain, m_registerFile, codeBlock, static_cast<JSNotAnObjectErrorStub *>(exceptionObject),
                bytecodeOffset);
            exceptionValue = exceptionObject;
        } else
            decorateThrownObject(scopeChain, m_registerFile, codeBlock, exceptionObject, bytecodeOffset,
                                 explicitThrow);
        exec->clearException();
        // Such an exception ends the script: handlers are not searched for, so no catch or finally
        // block can hold it up, and the exception hooks below are skipped.
        if (exceptionObject->isWatchdogException()) {
            // The body is empty because unwindCallFrame() does the work and moves frame, offset
            // and code block on for the next round.
            while (unwindCallFrame(frame, exceptionValue, bytecodeOffset, codeBlock)) {
            }
            return nullptr;
        }
    }

    Debugger *debugger = debuggerFor(scopeChain->globalObject);
    if (debugger) {
        DebuggerCallFrame debuggerFrame(frame, exceptionValue);
        // This tells the debugger about the throwing frame alone. Whether a calling frame has a
        // handler is found by the search below.
        bool hasHandler = codeBlock->handlerForBytecodeOffset(bytecodeOffset);
        debugger->exception(debuggerFrame, codeBlock->ownerExecutable()->sourceID(),
                            lineNumberFor(scopeChain, m_registerFile, codeBlock, bytecodeOffset), hasHandler);
    }
    InterpreterProfiling::exceptionRaised(*this, frame, bytecodeOffset);

    bool caught = false;
    {
        // The search runs on copies and changes nothing, because the hooks and the report have to
        // see the throwing frame before it is unwound. It stops where native code called in;
        // handlers beyond that do not count as catching.
        Register *searchFrame = frame;
        CodeBlock *searchCodeBlock = codeBlock;
        unsigned searchOffset = bytecodeOffset;
        while (true) {
            if (searchCodeBlock->handlerForBytecodeOffset(searchOffset)) {
                caught = true;
                break;
            }
            if (Frame::callerIsHost(searchFrame))
                break;
            Instruction *returnPC = Frame::returnPC(searchFrame);
            searchFrame = Frame::callerFrameNoFlags(searchFrame);
            if (!searchFrame)
                break;
            searchCodeBlock = Frame::codeBlock(searchFrame);
            // Worked out the same way as in unwindCallFrame(), so this search and the real
            // unwinding below look up the same offset and come to the same handler.
            searchOffset = static_cast<unsigned>(returnPC - searchCodeBlock->instructions().data());
        }
    }
    // The first hook may have replaced the debugger.
    if (debugger)
        debugger = debuggerFor(scopeChain->globalObject);
    // An attached debugger is told in either case, with caught saying which. The embedding layer
    // hears of an uncaught exception only when there is no debugger.
    if (debugger) {
        DebuggerCallFrame debuggerFrame(frame, exceptionValue);
        debugger->exceptionThrow(debuggerFrame, codeBlock->ownerExecutable()->sourceID(), caught);
    } else if (!caught)
        reportUncaughtException(m_globalData, frame, bytecodeOffset, exceptionValue);

    const HandlerInfo *handler;
    // Each round that finds no handler unwinds one frame, which also updates codeBlock and
    // bytecodeOffset, so the condition then looks at the caller.
    while (!(handler = codeBlock->handlerForBytecodeOffset(bytecodeOffset))) {
        if (!unwindCallFrame(frame, exceptionValue, bytecodeOffset, codeBlock))
            return nullptr;
    }

    scopeChain = Frame::scopeChain(frame);
    // Says how many scopes were entered between the handler's block and the throw. With a local
    // depth of 3 and a handler at depth 1, two nodes are popped. Code without a full scope chain
    // counts as depth 0, so nothing is popped.
    int scopeDelta = (codeBlock->needsFullScopeChain() ? scopeChain->localDepth() : 0) - handler->scopeDepth;
    if (scopeDelta > 0) {
        // The extra reference keeps the old nodes alive while the loop reads their parents. It is
        // dropped before the frame is given the new head.
        scopeChain->ref();
        ScopeChainNode *head = scopeChain;
        while (scopeDelta--)
            head = head->pop();
        scopeChain->deref();
        frame[ScopeChainSlot] = Register::withPointer(head);
    }
    return handler;
}

// Passes a debug instruction's event on to the debugger. Code compiled with hooks can outlive the
// debugger it was compiled for, so having none is an ordinary case and does nothing.
void Interpreter::debug(Register *frame, DebugHookID hook, int firstLine, int lastLine)
{
    Debugger *debugger = debuggerFor(Frame::scopeChain(frame)->globalObject);
    if (!debugger)
        return;
    DebuggerCallFrame debuggerFrame(frame, JSValue());
    intptr_t sourceID = Frame::codeBlock(frame)->ownerExecutable()->sourceID();
    // Events at the start of something report firstLine: program start, call entry and statement.
    // Program end, call exit and breakpoints report lastLine.
    switch (hook) {
    case ProgramStartHook:
        debugger->willExecuteProgram(debuggerFrame, sourceID, firstLine);
        return;
    case ProgramEndHook:
        debugger->didExecuteProgram(debuggerFrame, sourceID, lastLine);
        return;
    case CallEntryHook:
        debugger->callEvent(debuggerFrame, sourceID, firstLine);
        return;
    case BreakpointHook:
        debugger->didReachBreakpoint(debuggerFrame, sourceID, lastLine);
        return;
    case CallExitHook:
        debugger->returnEvent(debuggerFrame, sourceID, lastLine);
        return;
    case StatementHook:
        debugger->atStatement(debuggerFrame, sourceID, firstLine);
        return;
    }
}

} // namespace VS
