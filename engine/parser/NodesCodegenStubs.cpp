// Placeholders for the code generation of the syntax tree, which the bytecode compiler
// implements (this file is replaced by its NodesCodegen.cpp). Generating code from a tree is not
// possible yet: every entry point stops the process.

#include "Nodes.h"

#include <cstdio>
#include <cstdlib>

namespace VS {

// Every abort in the file goes through this one helper: it takes the name of the member function
// that was reached, prints one line naming it, and ends the process. The [[noreturn]] mark is a
// promise that control does not come back. It lets the pointer-returning stubs below have no
// return statement without falling off the end of a non-void function, which would be undefined
// behaviour. Any change that lets this function return would break that promise and those stubs
// together.
[[noreturn]] static void codeGenerationUnavailable(const char *function)
{
    // The message has to be written before the abort, since nothing after that call runs. It goes
    // to stderr, which is not fully buffered, and ends in a newline, so the text gets out even
    // though abort need not flush open streams.
    std::fprintf(stderr, "%s: code generation is not built into this engine yet\n", function);
    // Ends the process abnormally through SIGABRT: destructors and atexit handlers do not run, and
    // no C++ exception is thrown, so a catch block further up the call chain cannot intercept it.
    std::abort();
}

// This must be a macro because __func__ names the function whose body it appears in. Written
// inside the helper, it would report the helper's own name every time. Mainstream compilers give
// the bare name without the class, so a stop in IfNode::emitBytecode prints "emitBytecode: code
// generation is not built into this engine yet", the same line as for WhileNode. The call stack at
// the abort tells such stubs apart. The semicolon comes from the place of use.
#define VS_CODEGEN_UNAVAILABLE() codeGenerationUnavailable(__func__)

// The parameters stay unnamed because no stub reads them, which also avoids unused-parameter
// warnings. The two labels and the flag are therefore ignored, and no jump is emitted before the
// process stops.
void ExpressionNode::emitBytecodeInConditionContext(BytecodeGenerator &, Label *, Label *, bool) { VS_CODEGEN_UNAVAILABLE(); }
void LogicalNotNode::emitBytecodeInConditionContext(BytecodeGenerator &, Label *, Label *, bool) { VS_CODEGEN_UNAVAILABLE(); }
void LogicalOpNode::emitBytecodeInConditionContext(BytecodeGenerator &, Label *, Label *, bool) { VS_CODEGEN_UNAVAILABLE(); }
// Unlike its neighbours, this one answers and returns, so asking the question does not end the
// process. The answer is false for each ResolveNode, whatever it refers to, and the generator
// argument is not consulted.
bool ResolveNode::isPure(BytecodeGenerator &) const { return false; }
// This takes no destination register, unlike ConstDeclNode::emitBytecode further down. The two are
// separate entry points, and either one aborts by itself.
RegisterID *ConstDeclNode::emitCodeSingle(BytecodeGenerator &) { VS_CODEGEN_UNAVAILABLE(); }
// Returns void, so there is no result register for a caller to expect. The abort comes before any
// contained statement is looked at.
void SourceElements::emitBytecode(BytecodeGenerator &, RegisterID *) { VS_CODEGEN_UNAVAILABLE(); }
void ScopeNode::emitStatementsBytecode(BytecodeGenerator &, RegisterID *) { VS_CODEGEN_UNAVAILABLE(); }
void CaseClauseNode::emitBytecode(BytecodeGenerator &, RegisterID *) { VS_CODEGEN_UNAVAILABLE(); }
// Takes two register pointers where most stubs here take one. Neither is dereferenced, so a null
// in either place makes no difference to the outcome.
RegisterID *CaseBlockNode::emitBytecodeForBlock(BytecodeGenerator &, RegisterID *, RegisterID *) { VS_CODEGEN_UNAVAILABLE(); }

// From here on the stubs share one shape: a generator, one register pointer, and a RegisterID
// pointer as the declared result, which no caller ever receives. These are ordinary non-inline
// definitions, so a program may contain only one of each. Linking this file together with another
// that defines the same members gives duplicate symbols.
RegisterID *NullNode::emitBytecode(BytecodeGenerator &, RegisterID *) { VS_CODEGEN_UNAVAILABLE(); }
RegisterID *BooleanNode::emitBytecode(BytecodeGenerator &, RegisterID *) { VS_CODEGEN_UNAVAILABLE(); }
RegisterID *NumberNode::emitBytecode(BytecodeGenerator &, RegisterID *) { VS_CODEGEN_UNAVAILABLE(); }
RegisterID *StringNode::emitBytecode(BytecodeGenerator &, RegisterID *) { VS_CODEGEN_UNAVAILABLE(); }
RegisterID *RegExpNode::emitBytecode(BytecodeGenerator &, RegisterID *) { VS_CODEGEN_UNAVAILABLE(); }
RegisterID *ThisNode::emitBytecode(BytecodeGenerator &, RegisterID *) { VS_CODEGEN_UNAVAILABLE(); }
RegisterID *ResolveNode::emitBytecode(BytecodeGenerator &, RegisterID *) { VS_CODEGEN_UNAVAILABLE(); }
RegisterID *ArrayNode::emitBytecode(BytecodeGenerator &, RegisterID *) { VS_CODEGEN_UNAVAILABLE(); }
RegisterID *PropertyListNode::emitBytecode(BytecodeGenerator &, RegisterID *) { VS_CODEGEN_UNAVAILABLE(); }
RegisterID *ObjectLiteralNode::emitBytecode(BytecodeGenerator &, RegisterID *) { VS_CODEGEN_UNAVAILABLE(); }
RegisterID *BracketAccessorNode::emitBytecode(BytecodeGenerator &, RegisterID *) { VS_CODEGEN_UNAVAILABLE(); }
RegisterID *DotAccessorNode::emitBytecode(BytecodeGenerator &, RegisterID *) { VS_CODEGEN_UNAVAILABLE(); }
RegisterID *ArgumentListNode::emitBytecode(BytecodeGenerator &, RegisterID *) { VS_CODEGEN_UNAVAILABLE(); }
RegisterID *NewExprNode::emitBytecode(BytecodeGenerator &, RegisterID *) { VS_CODEGEN_UNAVAILABLE(); }
RegisterID *EvalFunctionCallNode::emitBytecode(BytecodeGenerator &, RegisterID *) { VS_CODEGEN_UNAVAILABLE(); }
RegisterID *FunctionCallValueNode::emitBytecode(BytecodeGenerator &, RegisterID *) { VS_CODEGEN_UNAVAILABLE(); }
RegisterID *FunctionCallResolveNode::emitBytecode(BytecodeGenerator &, RegisterID *) { VS_CODEGEN_UNAVAILABLE(); }
RegisterID *FunctionCallBracketNode::emitBytecode(BytecodeGenerator &, RegisterID *) { VS_CODEGEN_UNAVAILABLE(); }
RegisterID *FunctionCallDotNode::emitBytecode(BytecodeGenerator &, RegisterID *) { VS_CODEGEN_UNAVAILABLE(); }
RegisterID *CallFunctionCallDotNode::emitBytecode(BytecodeGenerator &, RegisterID *) { VS_CODEGEN_UNAVAILABLE(); }
RegisterID *ApplyFunctionCallDotNode::emitBytecode(BytecodeGenerator &, RegisterID *) { VS_CODEGEN_UNAVAILABLE(); }
RegisterID *PostfixResolveNode::emitBytecode(BytecodeGenerator &, RegisterID *) { VS_CODEGEN_UNAVAILABLE(); }
RegisterID *PostfixBracketNode::emitBytecode(BytecodeGenerator &, RegisterID *) { VS_CODEGEN_UNAVAILABLE(); }
RegisterID *PostfixDotNode::emitBytecode(BytecodeGenerator &, RegisterID *) { VS_CODEGEN_UNAVAILABLE(); }
RegisterID *PostfixErrorNode::emitBytecode(BytecodeGenerator &, RegisterID *) { VS_CODEGEN_UNAVAILABLE(); }
RegisterID *DeleteResolveNode::emitBytecode(BytecodeGenerator &, RegisterID *) { VS_CODEGEN_UNAVAILABLE(); }
RegisterID *DeleteBracketNode::emitBytecode(BytecodeGenerator &, RegisterID *) { VS_CODEGEN_UNAVAILABLE(); }
RegisterID *DeleteDotNode::emitBytecode(BytecodeGenerator &, RegisterID *) { VS_CODEGEN_UNAVAILABLE(); }
RegisterID *DeleteValueNode::emitBytecode(BytecodeGenerator &, RegisterID *) { VS_CODEGEN_UNAVAILABLE(); }
RegisterID *VoidNode::emitBytecode(BytecodeGenerator &, RegisterID *) { VS_CODEGEN_UNAVAILABLE(); }
RegisterID *TypeOfResolveNode::emitBytecode(BytecodeGenerator &, RegisterID *) { VS_CODEGEN_UNAVAILABLE(); }
RegisterID *TypeOfValueNode::emitBytecode(BytecodeGenerator &, RegisterID *) { VS_CODEGEN_UNAVAILABLE(); }
RegisterID *PrefixResolveNode::emitBytecode(BytecodeGenerator &, RegisterID *) { VS_CODEGEN_UNAVAILABLE(); }
RegisterID *PrefixBracketNode::emitBytecode(BytecodeGenerator &, RegisterID *) { VS_CODEGEN_UNAVAILABLE(); }
RegisterID *PrefixDotNode::emitBytecode(BytecodeGenerator &, RegisterID *) { VS_CODEGEN_UNAVAILABLE(); }
RegisterID *PrefixErrorNode::emitBytecode(BytecodeGenerator &, RegisterID *) { VS_CODEGEN_UNAVAILABLE(); }
RegisterID *UnaryOpNode::emitBytecode(BytecodeGenerator &, RegisterID *) { VS_CODEGEN_UNAVAILABLE(); }
RegisterID *BinaryOpNode::emitBytecode(BytecodeGenerator &, RegisterID *) { VS_CODEGEN_UNAVAILABLE(); }
RegisterID *ReverseBinaryOpNode::emitBytecode(BytecodeGenerator &, RegisterID *) { VS_CODEGEN_UNAVAILABLE(); }
RegisterID *ThrowableBinaryOpNode::emitBytecode(BytecodeGenerator &, RegisterID *) { VS_CODEGEN_UNAVAILABLE(); }
// Separate from LogicalOpNode's condition-context stub above. Whichever of the two is called first
// ends the process, and the printed function name shows which it was.
RegisterID *LogicalOpNode::emitBytecode(BytecodeGenerator &, RegisterID *) { VS_CODEGEN_UNAVAILABLE(); }
RegisterID *ConditionalNode::emitBytecode(BytecodeGenerator &, RegisterID *) { VS_CODEGEN_UNAVAILABLE(); }
RegisterID *ReadModifyResolveNode::emitBytecode(BytecodeGenerator &, RegisterID *) { VS_CODEGEN_UNAVAILABLE(); }
RegisterID *AssignResolveNode::emitBytecode(BytecodeGenerator &, RegisterID *) { VS_CODEGEN_UNAVAILABLE(); }
RegisterID *ReadModifyBracketNode::emitBytecode(BytecodeGenerator &, RegisterID *) { VS_CODEGEN_UNAVAILABLE(); }
RegisterID *AssignBracketNode::emitBytecode(BytecodeGenerator &, RegisterID *) { VS_CODEGEN_UNAVAILABLE(); }
RegisterID *AssignDotNode::emitBytecode(BytecodeGenerator &, RegisterID *) { VS_CODEGEN_UNAVAILABLE(); }
RegisterID *ReadModifyDotNode::emitBytecode(BytecodeGenerator &, RegisterID *) { VS_CODEGEN_UNAVAILABLE(); }
RegisterID *AssignErrorNode::emitBytecode(BytecodeGenerator &, RegisterID *) { VS_CODEGEN_UNAVAILABLE(); }
RegisterID *CommaNode::emitBytecode(BytecodeGenerator &, RegisterID *) { VS_CODEGEN_UNAVAILABLE(); }
RegisterID *ConstDeclNode::emitBytecode(BytecodeGenerator &, RegisterID *) { VS_CODEGEN_UNAVAILABLE(); }
RegisterID *FuncExprNode::emitBytecode(BytecodeGenerator &, RegisterID *) { VS_CODEGEN_UNAVAILABLE(); }
RegisterID *BlockNode::emitBytecode(BytecodeGenerator &, RegisterID *) { VS_CODEGEN_UNAVAILABLE(); }
// Even a node for an empty statement aborts, so no tree is simple enough to pass through these
// stubs.
RegisterID *EmptyStatementNode::emitBytecode(BytecodeGenerator &, RegisterID *) { VS_CODEGEN_UNAVAILABLE(); }
RegisterID *DebuggerStatementNode::emitBytecode(BytecodeGenerator &, RegisterID *) { VS_CODEGEN_UNAVAILABLE(); }
RegisterID *ExprStatementNode::emitBytecode(BytecodeGenerator &, RegisterID *) { VS_CODEGEN_UNAVAILABLE(); }
RegisterID *VarStatementNode::emitBytecode(BytecodeGenerator &, RegisterID *) { VS_CODEGEN_UNAVAILABLE(); }
RegisterID *ConstStatementNode::emitBytecode(BytecodeGenerator &, RegisterID *) { VS_CODEGEN_UNAVAILABLE(); }
RegisterID *IfNode::emitBytecode(BytecodeGenerator &, RegisterID *) { VS_CODEGEN_UNAVAILABLE(); }
RegisterID *IfElseNode::emitBytecode(BytecodeGenerator &, RegisterID *) { VS_CODEGEN_UNAVAILABLE(); }
RegisterID *DoWhileNode::emitBytecode(BytecodeGenerator &, RegisterID *) { VS_CODEGEN_UNAVAILABLE(); }
RegisterID *WhileNode::emitBytecode(BytecodeGenerator &, RegisterID *) { VS_CODEGEN_UNAVAILABLE(); }
RegisterID *ForNode::emitBytecode(BytecodeGenerator &, RegisterID *) { VS_CODEGEN_UNAVAILABLE(); }
RegisterID *ForInNode::emitBytecode(BytecodeGenerator &, RegisterID *) { VS_CODEGEN_UNAVAILABLE(); }
RegisterID *ContinueNode::emitBytecode(BytecodeGenerator &, RegisterID *) { VS_CODEGEN_UNAVAILABLE(); }
RegisterID *BreakNode::emitBytecode(BytecodeGenerator &, RegisterID *) { VS_CODEGEN_UNAVAILABLE(); }
RegisterID *ReturnNode::emitBytecode(BytecodeGenerator &, RegisterID *) { VS_CODEGEN_UNAVAILABLE(); }
RegisterID *WithNode::emitBytecode(BytecodeGenerator &, RegisterID *) { VS_CODEGEN_UNAVAILABLE(); }
RegisterID *LabelNode::emitBytecode(BytecodeGenerator &, RegisterID *) { VS_CODEGEN_UNAVAILABLE(); }
RegisterID *ThrowNode::emitBytecode(BytecodeGenerator &, RegisterID *) { VS_CODEGEN_UNAVAILABLE(); }
RegisterID *TryNode::emitBytecode(BytecodeGenerator &, RegisterID *) { VS_CODEGEN_UNAVAILABLE(); }
// A stub does not descend into its children. Calling this on a whole program stops here, before
// any statement inside it is reached, and the message names only this outermost call.
RegisterID *ProgramNode::emitBytecode(BytecodeGenerator &, RegisterID *) { VS_CODEGEN_UNAVAILABLE(); }
RegisterID *EvalNode::emitBytecode(BytecodeGenerator &, RegisterID *) { VS_CODEGEN_UNAVAILABLE(); }
RegisterID *FunctionBodyNode::emitBytecode(BytecodeGenerator &, RegisterID *) { VS_CODEGEN_UNAVAILABLE(); }
RegisterID *FuncDeclNode::emitBytecode(BytecodeGenerator &, RegisterID *) { VS_CODEGEN_UNAVAILABLE(); }
RegisterID *SwitchNode::emitBytecode(BytecodeGenerator &, RegisterID *) { VS_CODEGEN_UNAVAILABLE(); }

} // namespace VS
