/*
 * Compiles a source text in a new global object and renders the bytecode of the program and of the
 * functions nested in it as text. dumpProgramBytecode sets up the heap objects, the scope chain
 * and the marking hook, compiles the program, and hands its code block to Dumper, whose two
 * methods call each other to walk down the functions. On the way down the scope chain is copied
 * before a link is added, so sibling functions do not see each other's links. Code blocks are
 * entered in DumpRoots before their text is made, and the hook stays installed until the walk is
 * over.
 */
#include "ProgramDump.h"

#include "CodeBlockDumper.h"
#include "Executable.h"
#include "JSGlobalData.h"
#include "JSGlobalObject.h"
#include "MarkStack.h"
#include "Parser.h"
#include "ParserContext.h"
#include "ScopeChain.h"

#include <deque>
#include <memory>

namespace VS {

namespace {

// Keeps the constants of the code blocks being dumped alive across collections.
class DumpRoots : public JSGlobalData::ClientData {
public:
    explicit DumpRoots(ClientData *previous) : m_previous(previous) {}
    void mark(MarkStack &markStack) override
    {
        for (CodeBlock *codeBlock : codeBlocks)
            codeBlock->markAggregate(markStack);
        // The client data installed before has roots of its own, so marking is passed on to it;
        // there may be none.
        if (m_previous)
            m_previous->mark(markStack);
    }
    ClientData *previous() const { return m_previous; }
    std::vector<CodeBlock *> codeBlocks;

private:
    ClientData *m_previous;
};

class Dumper {
public:
    Dumper(JSGlobalData *globalData, JSGlobalObject *globalObject, const CodeBlockDumper::CellNamer &namer)
        : m_globalObject(globalObject), m_namer(namer)
    {
    }

    void functions(const CodeBlock &parent, const ScopeChain &parentChain, const std::string &path,
                   std::string &out, DumpRoots &roots);

private:
    void function(FunctionExecutable *, const ScopeChain &chain, const std::string &path, std::string &out,
                  DumpRoots &roots);

    JSGlobalObject *m_globalObject;
    const CodeBlockDumper::CellNamer &m_namer;
    // A deque, because emplace_back leaves references to its existing elements valid: scope links
    // hold pointers to these tables while deeper functions add more.
    std::deque<SymbolTable> m_nameScopes;
};

// Generates the code for this chain, writes it, then descends with the chain that the nested
// functions will be closed over. Paths count from zero: program/f0/fe1 is the second function
// expression inside the program's first declaration.
void Dumper::function(FunctionExecutable *executable, const ScopeChain &chain, const std::string &path,
                      std::string &out, DumpRoots &roots)
{
    FunctionCodeBlock &codeBlock = executable->bytecode(m_globalObject->globalExec(), chain);
    roots.codeBlocks.push_back(&codeBlock);
    out += "\n" + path + " " +
           (executable->name().isEmpty() ? std::string("(anonymous)")
                                         : std::string(executable->name().ascii())) +
           ":\n";
    out += CodeBlockDumper::dump(codeBlock, m_namer);

    // Functions inside run with this function's activation on their chain when it has one.
    ScopeChain inner = chain;
    // The link is added just when there will be an activation at run time, because the generator
    // counts links to get scope depths; an extra or missing one would shift the depths behind it.
    // With eval the link is dynamic, and a failed static lookup stops there.
    if (codeBlock.needsFullScopeChain()) {
        ScopeChainLink activation;
        activation.kind = ScopeChainLink::Activation;
        activation.symbolTable = &codeBlock.symbolTable();
        activation.isDynamicScope = codeBlock.usesEval();
        inner.push(activation);
    }
    functions(codeBlock, inner, path, out, roots);
}

void Dumper::functions(const CodeBlock &parent, const ScopeChain &parentChain, const std::string &path,
                       std::string &out, DumpRoots &roots)
{
    for (size_t i = 0; i < parent.numberOfFunctionDecls(); ++i)
        function(parent.functionDecl(static_cast<int>(i)), parentChain, path + "/f" + std::to_string(i), out,
                 roots);
    for (size_t i = 0; i < parent.numberOfFunctionExprs(); ++i) {
        FunctionExecutable *executable = parent.functionExpr(static_cast<int>(i));
        ScopeChain chain = parentChain;
        if (!executable->name().isEmpty()) {
            // A named function expression sees its own name through a one-name scope.
            m_nameScopes.emplace_back();
            // Index -1 with the read-only bit: a read resolves to slot -1 of this scope, while
            // findScopedProperty gives a write no slot.
            m_nameScopes.back().add(executable->name(), SymbolTableEntry(-1, DontDelete | ReadOnly));
            ScopeChainLink nameScope;
            nameScope.kind = ScopeChainLink::StaticScope;
            nameScope.symbolTable = &m_nameScopes.back();
            chain.push(nameScope);
        }
        function(executable, chain, path + "/fe" + std::to_string(i), out, roots);
    }
}

} // namespace

ProgramDumpResult dumpProgramBytecode(JSGlobalData *globalData, const UString &sourceText, const UString &url)
{
    ProgramDumpResult result;
    IdentifierTableScope identifierScope(globalData->identifierTable);

    JSGlobalObject *globalObject = new (globalData) JSGlobalObject(globalData);
    globalData->heap.protect(globalObject);
    ExecState *exec = globalObject->globalExec();
    // Stand-ins for the Function.prototype.call and apply functions that method calls test for.
    JSObject *callFunction = new (exec) JSObject(globalObject->emptyObjectStructure());
    JSObject *applyFunction = new (exec) JSObject(globalObject->emptyObjectStructure());
    globalData->heap.protect(callFunction);
    globalData->heap.protect(applyFunction);

    CodeBlockDumper::CellNamer namer = [&](const JSCell *cell) -> std::string {
        if (cell == globalObject)
            return "global";
        if (cell == callFunction)
            return "Function.prototype.call";
        if (cell == applyFunction)
            return "Function.prototype.apply";
        return "cell";
    };

    DumpRoots roots(globalData->clientData);
    globalData->clientData = &roots;
    {
        // Empty but not null, so the generator may place the program's globals in registers.
        SymbolTable globalSymbols;
        ScopeChain scopeChain(globalObject, &globalSymbols);
        scopeChain.setCallAndApplyFunctions(callFunction, applyFunction);

        RefPtr<ProgramExecutable> program = ProgramExecutable::create(makeSource(sourceText, url));
        if (JSObject *error = program->compile(exec, scopeChain)) {
            (void)error;
            // Recompute the position of the error for the caller.
            int errorLine = -1;
            UString errorMessage;
            SourceCode source = makeSource(sourceText, url);
            parserOf(globalData)
                .parse<ProgramNode>(globalData, nullptr, nullptr, source, &errorLine, &errorMessage);
            result.errorLine = errorLine;
            result.errorMessage = errorMessage;
        } else {
            result.parsed = true;
            ProgramCodeBlock *codeBlock = program->codeBlock();
            roots.codeBlocks.push_back(codeBlock);
            result.text = "program:\n" + CodeBlockDumper::dump(*codeBlock, namer);
            Dumper dumper(globalData, globalObject, namer);
            dumper.functions(*codeBlock, scopeChain, "program", result.text, roots);
        }
    }
    // roots is a local object, so the earlier client data has to be back in place before this
    // function returns.
    globalData->clientData = roots.previous();
    globalData->heap.unprotect(applyFunction);
    globalData->heap.unprotect(callFunction);
    globalData->heap.unprotect(globalObject);
    return result;
}

} // namespace VS
