/*
 * Builds the syntax tree bottom-up: each constructor stores children that already exist, and every
 * node that passes globalData to Node records the line its lexer has reached. Nothing here
 * evaluates or compiles; the constructors only keep operands, static result types and source
 * positions for later users of the tree. Lists are chained forward by constructors that take the
 * previous tail, so whoever builds a list has to keep its head. A finished scope swaps the
 * parser's arena and declaration stacks into its own ScopeNodeData, after which the tree lives as
 * long as that data. Function bodies start without such data and get source, parameters and name
 * through finishParsing.
 */
#include "Nodes.h"

#include "Lexer.h"
#include "Parser.h"
#include "ParserContext.h"

namespace VS {

// ---------------------------------------------------------------------------------------------
// Base classes

Node::Node(JSGlobalData *globalData) : m_line(lexerOf(globalData).lineNumber()) {}

// The type is packed into its bits when stored. Subclasses that can predict nothing about their
// value pass no type and get the constructor's default.
ExpressionNode::ExpressionNode(JSGlobalData *globalData, ResultType resultType)
    : Node(globalData), m_resultType(resultType.bits())
{
}

// The line taken by Node is the lexer's current one, which for a statement spanning several lines
// may already be past its start. The last line stays -1 until setLoc gives the real range.
StatementNode::StatementNode(JSGlobalData *globalData) : Node(globalData), m_lastLine(-1) {}

// Replaces the line recorded at construction as well as the -1 placeholder, so both ends of the
// range come from the caller. The order of the two lines is not checked.
void StatementNode::setLoc(int firstLine, int lastLine)
{
    m_line = firstLine;
    m_lastLine = lastLine;
}

// ---------------------------------------------------------------------------------------------
// Expressions

NullNode::NullNode(JSGlobalData *globalData) : ExpressionNode(globalData, ResultType::nullType()) {}

BooleanNode::BooleanNode(JSGlobalData *globalData, bool value)
    : ExpressionNode(globalData, ResultType::booleanType()), m_value(value)
{
}

NumberNode::NumberNode(JSGlobalData *globalData, double value)
    : ExpressionNode(globalData, ResultType::numberType()), m_value(value)
{
}

StringNode::StringNode(JSGlobalData *globalData, const Identifier &value)
    : ExpressionNode(globalData, ResultType::stringType()), m_value(value)
{
}

// Pattern and flags are kept as plain text; neither is checked or compiled when the node is built.
RegExpNode::RegExpNode(JSGlobalData *globalData, const Identifier &pattern, const Identifier &flags)
    : ExpressionNode(globalData), m_pattern(pattern), m_flags(flags)
{
}

ThisNode::ThisNode(JSGlobalData *globalData) : ExpressionNode(globalData) {}

ResolveNode::ResolveNode(JSGlobalData *globalData, const Identifier &identifier, int startOffset)
    : ExpressionNode(globalData), m_ident(identifier), m_startOffset(startOffset)
{
}

// An element is a link in an array literal's chain, not an expression itself; the globalData
// argument is ignored, so no line is recorded. The elision count belongs to this element.
ElementNode::ElementNode(JSGlobalData *, int elision, ExpressionNode *node)
    : m_next(nullptr), m_elision(elision), m_node(node)
{
}

// Appends to the chain by writing into the previous element, which must not be null and should be
// the tail: linking from an earlier element would cut off everything after it.
ElementNode::ElementNode(JSGlobalData *, ElementNode *previous, int elision, ExpressionNode *node)
    : m_next(nullptr), m_elision(elision), m_node(node)
{
    previous->m_next = this;
}

// Form without elements. An empty literal has elision 0 here but is still marked optional, which
// is why isSimpleArray answers false for it.
ArrayNode::ArrayNode(JSGlobalData *globalData, int elision)
    : ExpressionNode(globalData), m_element(nullptr), m_elision(elision), m_optional(true)
{
}

// Form with elements and nothing after the last one; it is the only form that isSimpleArray can
// accept.
ArrayNode::ArrayNode(JSGlobalData *globalData, ElementNode *element)
    : ExpressionNode(globalData), m_element(element), m_elision(0), m_optional(false)
{
}

// Form with elements followed by a trailing part. The optional mark is set even when the elision
// is 0, so the trailing part stays visible to users of the tree.
ArrayNode::ArrayNode(JSGlobalData *globalData, int elision, ElementNode *element)
    : ExpressionNode(globalData), m_element(element), m_elision(elision), m_optional(true)
{
}

// True only for a plain run of elements such as [1, 2, 3]. The array's own elision and optional
// mark are tested first, then the elision of each element, so a hole anywhere, as in [1,,3], gives
// false.
bool ArrayNode::isSimpleArray() const
{
    if (m_elision || m_optional)
        return false;
    for (ElementNode *element = m_element; element; element = element->next()) {
        if (element->elision())
            return false;
    }
    return true;
}

PropertyNode::PropertyNode(JSGlobalData *, const Identifier &name, ExpressionNode *assign, Type type)
    : m_name(name), m_assign(assign), m_type(type)
{
}

// Starts a chain with one property. Unlike ElementNode, this link is a Node and so records a line.
PropertyListNode::PropertyListNode(JSGlobalData *globalData, PropertyNode *node)
    : Node(globalData), m_node(node), m_next(nullptr)
{
}

// Links itself behind the previous entry, keeping the properties in source order. That order
// matters when the same name occurs twice, since the later one takes effect.
PropertyListNode::PropertyListNode(JSGlobalData *globalData, PropertyNode *node, PropertyListNode *previous)
    : Node(globalData), m_node(node), m_next(nullptr)
{
    previous->m_next = this;
}

// An empty literal has a null list rather than an empty one, so users of the tree must test for
// null before walking it.
ObjectLiteralNode::ObjectLiteralNode(JSGlobalData *globalData) : ExpressionNode(globalData), m_list(nullptr)
{
}

ObjectLiteralNode::ObjectLiteralNode(JSGlobalData *globalData, PropertyListNode *list)
    : ExpressionNode(globalData), m_list(list)
{
}

// JavaScript evaluates the base before the subscript, so in a[a = b] the base is the old value of
// a. The flag records that the subscript contains an assignment, letting users of the tree keep
// that order without searching the subtree.
BracketAccessorNode::BracketAccessorNode(JSGlobalData *globalData, ExpressionNode *base,
                                         ExpressionNode *subscript, bool subscriptHasAssignments)
    : ExpressionNode(globalData), m_base(base), m_subscript(subscript),
      m_subscriptHasAssignments(subscriptHasAssignments)
{
}

DotAccessorNode::DotAccessorNode(JSGlobalData *globalData, ExpressionNode *base, const Identifier &identifier)
    : ExpressionNode(globalData), m_base(base), m_ident(identifier)
{
}

ArgumentListNode::ArgumentListNode(JSGlobalData *globalData, ExpressionNode *expression)
    : Node(globalData), m_next(nullptr), m_expr(expression)
{
}

// Arguments are evaluated left to right, so the chain must be built in source order, each new node
// passing the current tail as previous.
ArgumentListNode::ArgumentListNode(JSGlobalData *globalData, ArgumentListNode *previous,
                                   ExpressionNode *expression)
    : Node(globalData), m_next(nullptr), m_expr(expression)
{
    previous->m_next = this;
}

// A call with empty parentheses has an ArgumentsNode whose list is null; the node itself still
// exists.
ArgumentsNode::ArgumentsNode(JSGlobalData *) : m_listNode(nullptr) {}

ArgumentsNode::ArgumentsNode(JSGlobalData *, ArgumentListNode *listNode) : m_listNode(listNode) {}

// For new X without parentheses m_args is null, while new X() has an ArgumentsNode with a null
// list. Users of the tree must handle both levels of absence.
NewExprNode::NewExprNode(JSGlobalData *globalData, ExpressionNode *expression)
    : ExpressionNode(globalData), m_expr(expression), m_args(nullptr)
{
}

NewExprNode::NewExprNode(JSGlobalData *globalData, ExpressionNode *expression, ArgumentsNode *arguments)
    : ExpressionNode(globalData), m_expr(expression), m_args(arguments)
{
}

// Stores no callee, since this node type already implies it; only the arguments and the throw
// position vary. The divot has 32 bits, the offsets are 16-bit values from 0 to 65535.
EvalFunctionCallNode::EvalFunctionCallNode(JSGlobalData *globalData, ArgumentsNode *arguments, uint32_t divot,
                                           uint16_t startOffset, uint16_t endOffset)
    : ExpressionNode(globalData), ThrowableExpressionData(divot, startOffset, endOffset), m_args(arguments)
{
}

// Calls are split by the form of the callee, because that form decides the this value. Here the
// callee is an arbitrary expression kept whole, so no base object is available.
FunctionCallValueNode::FunctionCallValueNode(JSGlobalData *globalData, ExpressionNode *expression,
                                             ArgumentsNode *arguments, uint32_t divot, uint16_t startOffset,
                                             uint16_t endOffset)
    : ExpressionNode(globalData), ThrowableExpressionData(divot, startOffset, endOffset), m_expr(expression),
      m_args(arguments)
{
}

// The callee is a bare name, which is kept as an identifier instead of being wrapped in a
// ResolveNode.
FunctionCallResolveNode::FunctionCallResolveNode(JSGlobalData *globalData, const Identifier &identifier,
                                                 ArgumentsNode *arguments, uint32_t divot,
                                                 uint16_t startOffset, uint16_t endOffset)
    : ExpressionNode(globalData), ThrowableExpressionData(divot, startOffset, endOffset), m_ident(identifier),
      m_args(arguments)
{
}

// Base and subscript are kept apart rather than as one accessor node, because the base is needed
// twice: to look up the function and to serve as its this value.
FunctionCallBracketNode::FunctionCallBracketNode(JSGlobalData *globalData, ExpressionNode *base,
                                                 ExpressionNode *subscript, ArgumentsNode *arguments,
                                                 uint32_t divot, uint16_t startOffset, uint16_t endOffset)
    : ExpressionNode(globalData), ThrowableSubExpressionData(divot, startOffset, endOffset), m_base(base),
      m_subscript(subscript), m_args(arguments)
{
}

// As with the bracket form, the base doubles as the this value; the property name is fixed and
// needs no evaluation.
FunctionCallDotNode::FunctionCallDotNode(JSGlobalData *globalData, ExpressionNode *base,
                                         const Identifier &identifier, ArgumentsNode *arguments,
                                         uint32_t divot, uint16_t startOffset, uint16_t endOffset)
    : ExpressionNode(globalData), ThrowableSubExpressionData(divot, startOffset, endOffset), m_base(base),
      m_ident(identifier), m_args(arguments)
{
}

// Common part of prefix and postfix ++ and -- on a bare name. The number type holds for both: the
// operand is converted to a number first, so even the old value returned by the postfix form is a
// number.
PrePostResolveNode::PrePostResolveNode(JSGlobalData *globalData, const Identifier &identifier, uint32_t divot,
                                       uint16_t startOffset, uint16_t endOffset)
    : ExpressionNode(globalData, ResultType::numberType()),
      ThrowableExpressionData(divot, startOffset, endOffset), m_ident(identifier)
{
}

PostfixResolveNode::PostfixResolveNode(JSGlobalData *globalData, const Identifier &identifier, Operator oper,
                                       uint32_t divot, uint16_t startOffset, uint16_t endOffset)
    : PrePostResolveNode(globalData, identifier, divot, startOffset, endOffset), m_operator(oper)
{
}

// Base and subscript are stored separately so that one evaluation of each can serve both the read
// and the write; in a[f()]++ the function f must run only once.
PostfixBracketNode::PostfixBracketNode(JSGlobalData *globalData, ExpressionNode *base,
                                       ExpressionNode *subscript, Operator oper, uint32_t divot,
                                       uint16_t startOffset, uint16_t endOffset)
    : ExpressionNode(globalData), ThrowableSubExpressionData(divot, startOffset, endOffset), m_base(base),
      m_subscript(subscript), m_operator(oper)
{
}

PostfixDotNode::PostfixDotNode(JSGlobalData *globalData, ExpressionNode *base, const Identifier &identifier,
                               Operator oper, uint32_t divot, uint16_t startOffset, uint16_t endOffset)
    : ExpressionNode(globalData), ThrowableSubExpressionData(divot, startOffset, endOffset), m_base(base),
      m_ident(identifier), m_operator(oper)
{
}

// Keeps the operand as one whole expression, with no base or name split off, together with the
// operator and a throw position.
PostfixErrorNode::PostfixErrorNode(JSGlobalData *globalData, ExpressionNode *expression, Operator oper,
                                   uint32_t divot, uint16_t startOffset, uint16_t endOffset)
    : ExpressionNode(globalData), ThrowableSubExpressionData(divot, startOffset, endOffset),
      m_expr(expression), m_operator(oper)
{
}

DeleteResolveNode::DeleteResolveNode(JSGlobalData *globalData, const Identifier &identifier, uint32_t divot,
                                     uint16_t startOffset, uint16_t endOffset)
    : ExpressionNode(globalData), ThrowableExpressionData(divot, startOffset, endOffset), m_ident(identifier)
{
}

DeleteBracketNode::DeleteBracketNode(JSGlobalData *globalData, ExpressionNode *base,
                                     ExpressionNode *subscript, uint32_t divot, uint16_t startOffset,
                                     uint16_t endOffset)
    : ExpressionNode(globalData), ThrowableExpressionData(divot, startOffset, endOffset), m_base(base),
      m_subscript(subscript)
{
}

DeleteDotNode::DeleteDotNode(JSGlobalData *globalData, ExpressionNode *base, const Identifier &identifier,
                             uint32_t divot, uint16_t startOffset, uint16_t endOffset)
    : ExpressionNode(globalData), ThrowableExpressionData(divot, startOffset, endOffset), m_base(base),
      m_ident(identifier)
{
}

// Used for an operand that is not a name or property access. There is no reference to remove, so
// unlike the other delete nodes this one has no throw position, but the operand is kept because
// its side effects still count.
DeleteValueNode::DeleteValueNode(JSGlobalData *globalData, ExpressionNode *expression)
    : ExpressionNode(globalData), m_expr(expression)
{
}

VoidNode::VoidNode(JSGlobalData *globalData, ExpressionNode *expression)
    : ExpressionNode(globalData), m_expr(expression)
{
}

// A bare name gets its own node because typeof on an undeclared name yields "undefined", whereas
// resolving that name as an ordinary expression would throw. The result is a string in either
// case.
TypeOfResolveNode::TypeOfResolveNode(JSGlobalData *globalData, const Identifier &identifier)
    : ExpressionNode(globalData, ResultType::stringType()), m_ident(identifier)
{
}

TypeOfValueNode::TypeOfValueNode(JSGlobalData *globalData, ExpressionNode *expression)
    : ExpressionNode(globalData, ResultType::stringType()), m_expr(expression)
{
}

PrefixResolveNode::PrefixResolveNode(JSGlobalData *globalData, const Identifier &identifier, Operator oper,
                                     uint32_t divot, uint16_t startOffset, uint16_t endOffset)
    : PrePostResolveNode(globalData, identifier, divot, startOffset, endOffset), m_operator(oper)
{
}

// Performs a read and a write like the postfix form, but carries the prefixed variant of the
// position data, since here the operator stands before the operand.
PrefixBracketNode::PrefixBracketNode(JSGlobalData *globalData, ExpressionNode *base,
                                     ExpressionNode *subscript, Operator oper, uint32_t divot,
                                     uint16_t startOffset, uint16_t endOffset)
    : ExpressionNode(globalData), ThrowablePrefixedSubExpressionData(divot, startOffset, endOffset),
      m_base(base), m_subscript(subscript), m_operator(oper)
{
}

PrefixDotNode::PrefixDotNode(JSGlobalData *globalData, ExpressionNode *base, const Identifier &identifier,
                             Operator oper, uint32_t divot, uint16_t startOffset, uint16_t endOffset)
    : ExpressionNode(globalData), ThrowablePrefixedSubExpressionData(divot, startOffset, endOffset),
      m_base(base), m_ident(identifier), m_operator(oper)
{
}

PrefixErrorNode::PrefixErrorNode(JSGlobalData *globalData, ExpressionNode *expression, Operator oper,
                                 uint32_t divot, uint16_t startOffset, uint16_t endOffset)
    : ExpressionNode(globalData), ThrowableExpressionData(divot, startOffset, endOffset), m_expr(expression),
      m_operator(oper)
{
}

// Shared base of the unary operators: the subclass fixes the result type and opcode, so a user of
// the tree can treat them all alike.
UnaryOpNode::UnaryOpNode(JSGlobalData *globalData, ResultType type, ExpressionNode *expression,
                         OpcodeID opcodeID)
    : ExpressionNode(globalData, type), m_expr(expression), m_opcodeID(opcodeID)
{
}

// For an operand that is already a number, +x is just x. Its type is the plain number type,
// without the reuse mark that negation carries.
UnaryPlusNode::UnaryPlusNode(JSGlobalData *globalData, ExpressionNode *expression)
    : UnaryOpNode(globalData, ResultType::numberType(), expression, op_number_of)
{
}

NegateNode::NegateNode(JSGlobalData *globalData, ExpressionNode *expression)
    : UnaryOpNode(globalData, ResultType::numberTypeCanReuse(), expression, op_negate)
{
}

// Bitwise not converts its operand to a 32-bit integer, so the result type can promise an int32 as
// well as a number: ~5 is -6.
BitwiseNotNode::BitwiseNotNode(JSGlobalData *globalData, ExpressionNode *expression)
    : UnaryOpNode(globalData, ResultType::numberTypeCanReuseIsInt32(), expression, op_not_bits)
{
}

LogicalNotNode::LogicalNotNode(JSGlobalData *globalData, ExpressionNode *expression)
    : UnaryOpNode(globalData, ResultType::booleanType(), expression, op_logical_not)
{
}

// For operators whose result type is not stated up front; the overload below takes one. The flag
// says that the right side contains an assignment, which matters in a + (a = 2), where the left
// value must be read first.
BinaryOpNode::BinaryOpNode(JSGlobalData *globalData, ExpressionNode *left, ExpressionNode *right,
                           OpcodeID opcodeID, bool rightHasAssignments)
    : ExpressionNode(globalData), m_expr1(left), m_expr2(right), m_opcodeID(opcodeID),
      m_rightHasAssignments(rightHasAssignments)
{
}

BinaryOpNode::BinaryOpNode(JSGlobalData *globalData, ResultType type, ExpressionNode *left,
                           ExpressionNode *right, OpcodeID opcodeID, bool rightHasAssignments)
    : ExpressionNode(globalData, type), m_expr1(left), m_expr2(right), m_opcodeID(opcodeID),
      m_rightHasAssignments(rightHasAssignments)
{
}

// The result type depends on both operands, because + adds numbers but concatenates as soon as one
// side is a string: 1 + 2 is a number, "a" + 1 a string. Both operands must be non-null, as their
// descriptors are read during construction.
AddNode::AddNode(JSGlobalData *globalData, ExpressionNode *left, ExpressionNode *right,
                 bool rightHasAssignments)
    : BinaryOpNode(globalData, ResultType::forAdd(left->resultDescriptor(), right->resultDescriptor()), left,
                   right, op_add, rightHasAssignments)
{
}

LogicalOpNode::LogicalOpNode(JSGlobalData *globalData, ExpressionNode *left, ExpressionNode *right,
                             LogicalOperator oper)
    : ExpressionNode(globalData, ResultType::booleanType()), m_expr1(left), m_expr2(right), m_operator(oper)
{
}

// No result type is given: the value comes from one of two branches, whose types need not agree.
ConditionalNode::ConditionalNode(JSGlobalData *globalData, ExpressionNode *condition, ExpressionNode *then,
                                 ExpressionNode *otherwise)
    : ExpressionNode(globalData), m_logical(condition), m_expr1(then), m_expr2(otherwise)
{
}

// A compound assignment such as x += y. The old value of x is read before the right side runs, so
// the flag warns of cases like x += (x = 2).
ReadModifyResolveNode::ReadModifyResolveNode(JSGlobalData *globalData, const Identifier &identifier,
                                             Operator oper, ExpressionNode *right, bool rightHasAssignments,
                                             uint32_t divot, uint16_t startOffset, uint16_t endOffset)
    : ExpressionNode(globalData), ThrowableExpressionData(divot, startOffset, endOffset), m_ident(identifier),
      m_right(right), m_operator(oper), m_rightHasAssignments(rightHasAssignments)
{
}

// Takes no throw position. Callers that have one set it afterwards with setExceptionSourceCode, as
// ForInNode does for its initializer.
AssignResolveNode::AssignResolveNode(JSGlobalData *globalData, const Identifier &identifier,
                                     ExpressionNode *right, bool rightHasAssignments)
    : ExpressionNode(globalData), m_ident(identifier), m_right(right),
      m_rightHasAssignments(rightHasAssignments)
{
}

// The two flags cover different stretches of the evaluation: an assignment in the subscript can
// affect the base, one in the right side can affect both base and subscript, as i = 2 does in a[i]
// += (i = 2). Swapping them in a call would compile without complaint.
ReadModifyBracketNode::ReadModifyBracketNode(JSGlobalData *globalData, ExpressionNode *base,
                                             ExpressionNode *subscript, Operator oper, ExpressionNode *right,
                                             bool subscriptHasAssignments, bool rightHasAssignments,
                                             uint32_t divot, uint16_t startOffset, uint16_t endOffset)
    : ExpressionNode(globalData), ThrowableSubExpressionData(divot, startOffset, endOffset), m_base(base),
      m_subscript(subscript), m_right(right), m_operator(static_cast<uint32_t>(oper)),
      m_subscriptHasAssignments(subscriptHasAssignments), m_rightHasAssignments(rightHasAssignments)
{
}

// Only writes the property, so it carries the simple position data; ReadModifyBracketNode also
// reads it first and carries the sub-expression variant.
AssignBracketNode::AssignBracketNode(JSGlobalData *globalData, ExpressionNode *base,
                                     ExpressionNode *subscript, ExpressionNode *right,
                                     bool subscriptHasAssignments, bool rightHasAssignments, uint32_t divot,
                                     uint16_t startOffset, uint16_t endOffset)
    : ExpressionNode(globalData), ThrowableExpressionData(divot, startOffset, endOffset), m_base(base),
      m_subscript(subscript), m_right(right), m_subscriptHasAssignments(subscriptHasAssignments),
      m_rightHasAssignments(rightHasAssignments)
{
}

AssignDotNode::AssignDotNode(JSGlobalData *globalData, ExpressionNode *base, const Identifier &identifier,
                             ExpressionNode *right, bool rightHasAssignments, uint32_t divot,
                             uint16_t startOffset, uint16_t endOffset)
    : ExpressionNode(globalData), ThrowableExpressionData(divot, startOffset, endOffset), m_base(base),
      m_ident(identifier), m_right(right), m_rightHasAssignments(rightHasAssignments)
{
}

ReadModifyDotNode::ReadModifyDotNode(JSGlobalData *globalData, ExpressionNode *base,
                                     const Identifier &identifier, Operator oper, ExpressionNode *right,
                                     bool rightHasAssignments, uint32_t divot, uint16_t startOffset,
                                     uint16_t endOffset)
    : ExpressionNode(globalData), ThrowableSubExpressionData(divot, startOffset, endOffset), m_base(base),
      m_ident(identifier), m_right(right), m_operator(static_cast<uint32_t>(oper)),
      m_rightHasAssignments(rightHasAssignments)
{
}

// Keeps the whole left side as an expression, since there is no name or base to take from it, plus
// a position at which the error can be reported.
AssignErrorNode::AssignErrorNode(JSGlobalData *globalData, ExpressionNode *left, Operator oper,
                                 ExpressionNode *right, uint32_t divot, uint16_t startOffset,
                                 uint16_t endOffset)
    : ExpressionNode(globalData), ThrowableExpressionData(divot, startOffset, endOffset), m_left(left),
      m_operator(oper), m_right(right)
{
}

// Starts with exactly two expressions, in evaluation order. The value of a comma expression is
// that of its last entry, so the order must not change.
CommaNode::CommaNode(JSGlobalData *globalData, ExpressionNode *first, ExpressionNode *second)
    : ExpressionNode(globalData)
{
    m_expressions.append(first);
    m_expressions.append(second);
}

// Unlike the other chained nodes, this one has no constructor taking a previous link; m_next
// starts null and has to be joined from outside.
ConstDeclNode::ConstDeclNode(JSGlobalData *globalData, const Identifier &identifier,
                             ExpressionNode *initializer)
    : ExpressionNode(globalData), m_ident(identifier), m_next(nullptr), m_init(initializer)
{
}

// The body must already exist, since this constructor completes it by passing on its source range,
// parameters and name. The node itself keeps only the body, so those details are found there.
FuncExprNode::FuncExprNode(JSGlobalData *globalData, const Identifier &identifier, FunctionBodyNode *body,
                           const SourceCode &source, ParameterNode *parameter)
    : ExpressionNode(globalData), m_body(body)
{
    m_body->finishParsing(source, parameter, identifier);
}

// ---------------------------------------------------------------------------------------------
// Statements

SourceElements::SourceElements(JSGlobalData *) {}

// Drops empty statements, so ";;x;" leaves a list of one entry and singleStatement returns x. The
// statement is asked about itself before being stored and therefore must not be null.
void SourceElements::append(StatementNode *statement)
{
    if (statement->isEmptyStatement())
        return;
    m_statements.append(statement);
}

// Null for both an empty list and a list of two or more, so a null result does not mean that there
// is nothing to run.
StatementNode *SourceElements::singleStatement() const
{
    return m_statements.size() == 1 ? m_statements[0] : nullptr;
}

StatementNode *SourceElements::lastStatement() const
{
    return m_statements.isEmpty() ? nullptr : m_statements.last();
}

BlockNode::BlockNode(JSGlobalData *globalData, SourceElements *statements)
    : StatementNode(globalData), m_statements(statements)
{
}

// Null when the block has no statement list and also when its list is empty.
StatementNode *BlockNode::lastStatement() const
{
    return m_statements ? m_statements->lastStatement() : nullptr;
}

EmptyStatementNode::EmptyStatementNode(JSGlobalData *globalData) : StatementNode(globalData) {}

DebuggerStatementNode::DebuggerStatementNode(JSGlobalData *globalData) : StatementNode(globalData) {}

ExprStatementNode::ExprStatementNode(JSGlobalData *globalData, ExpressionNode *expression)
    : StatementNode(globalData), m_expr(expression)
{
}

VarStatementNode::VarStatementNode(JSGlobalData *globalData, ExpressionNode *expression)
    : StatementNode(globalData), m_expr(expression)
{
}

ConstStatementNode::ConstStatementNode(JSGlobalData *globalData, ConstDeclNode *next)
    : StatementNode(globalData), m_next(next)
{
}

IfNode::IfNode(JSGlobalData *globalData, ExpressionNode *condition, StatementNode *ifBlock)
    : StatementNode(globalData), m_condition(condition), m_ifBlock(ifBlock)
{
}

// Extends IfNode with the else branch, so code that handles only the condition and first branch
// can work with either type.
IfElseNode::IfElseNode(JSGlobalData *globalData, ExpressionNode *condition, StatementNode *ifBlock,
                       StatementNode *elseBlock)
    : IfNode(globalData, condition, ifBlock), m_elseBlock(elseBlock)
{
}

DoWhileNode::DoWhileNode(JSGlobalData *globalData, StatementNode *statement, ExpressionNode *expression)
    : StatementNode(globalData), m_statement(statement), m_expr(expression)
{
}

WhileNode::WhileNode(JSGlobalData *globalData, ExpressionNode *expression, StatementNode *statement)
    : StatementNode(globalData), m_expr(expression), m_statement(statement)
{
}

// Each of the three header expressions can be left out in JavaScript, as in for (;;). The var mark
// is combined with the presence of an initializer, so it is never set while m_expr1 is null.
ForNode::ForNode(JSGlobalData *globalData, ExpressionNode *initializer, ExpressionNode *condition,
                 ExpressionNode *increment, StatementNode *statement, bool expr1WasVarDecl)
    : StatementNode(globalData), m_expr1(initializer), m_expr2(condition), m_expr3(increment),
      m_statement(statement), m_expr1WasVarDecl(initializer && expr1WasVarDecl)
{
}

// Form for a loop over an existing target, such as for (o.p in x). The target can be any
// expression, so the identifier is set to the null identifier and the var mark is false.
ForInNode::ForInNode(JSGlobalData *globalData, ExpressionNode *target, ExpressionNode *object,
                     StatementNode *statement)
    : StatementNode(globalData), m_ident(commonIdentifiersOf(globalData).nullIdentifier), m_init(nullptr),
      m_lexpr(target), m_expr(object), m_statement(statement), m_identIsVarDecl(false)
{
}

// Form for for (var k in o). It builds its own ResolveNode as the target, so users can go through
// m_lexpr in both forms. The name starts at divot - startOffset: with divot 20 and startOffset 5
// that is position 15.
ForInNode::ForInNode(JSGlobalData *globalData, const Identifier &identifier, ExpressionNode *initializer,
                     ExpressionNode *object, StatementNode *statement, int divot, int startOffset,
                     int endOffset)
    : StatementNode(globalData), m_ident(identifier), m_init(nullptr),
      m_lexpr(new (globalData) ResolveNode(globalData, identifier, divot - startOffset)), m_expr(object),
      m_statement(statement), m_identIsVarDecl(true)
{
    // Covers for (var k = 1 in o), where k is assigned once before the loop. Without an
    // initializer m_init stays null.
    if (initializer) {
        // The last argument claims that the initializer contains assignments without looking,
        // which is the cautious answer.
        AssignResolveNode *node =
            new (globalData) AssignResolveNode(globalData, identifier, initializer, true);
        // The assignment's constructor takes no position, so it must be set here for an error in
        // the assignment to point at the declaration.
        node->setExceptionSourceCode(divot, startOffset, endOffset);
        m_init = node;
    }
}

// The null identifier marks a continue without a label; the other constructor stores the label
// instead.
ContinueNode::ContinueNode(JSGlobalData *globalData)
    : StatementNode(globalData), m_ident(commonIdentifiersOf(globalData).nullIdentifier)
{
}

ContinueNode::ContinueNode(JSGlobalData *globalData, const Identifier &label)
    : StatementNode(globalData), m_ident(label)
{
}

// Uses the same null identifier convention as ContinueNode.
BreakNode::BreakNode(JSGlobalData *globalData)
    : StatementNode(globalData), m_ident(commonIdentifiersOf(globalData).nullIdentifier)
{
}

BreakNode::BreakNode(JSGlobalData *globalData, const Identifier &label)
    : StatementNode(globalData), m_ident(label)
{
}

ReturnNode::ReturnNode(JSGlobalData *globalData, ExpressionNode *value)
    : StatementNode(globalData), m_value(value)
{
}

// Keeps its own position fields instead of the throwable data. The expression length has 32 bits,
// so it is not bound by the 16-bit range of the offsets elsewhere.
WithNode::WithNode(JSGlobalData *globalData, ExpressionNode *expression, StatementNode *statement,
                   uint32_t divot, uint32_t expressionLength)
    : StatementNode(globalData), m_expr(expression), m_statement(statement), m_divot(divot),
      m_expressionLength(expressionLength)
{
}

LabelNode::LabelNode(JSGlobalData *globalData, const Identifier &name, StatementNode *statement)
    : StatementNode(globalData), m_name(name), m_statement(statement)
{
}

ThrowNode::ThrowNode(JSGlobalData *globalData, ExpressionNode *expression)
    : StatementNode(globalData), m_expr(expression)
{
}

// The grammar requires at least one of catch and finally, so users of the tree must expect either
// block to be absent.
TryNode::TryNode(JSGlobalData *globalData, StatementNode *tryBlock, const Identifier &exceptionIdent,
                 bool catchHasEval, StatementNode *catchBlock, StatementNode *finallyBlock)
    : StatementNode(globalData), m_tryBlock(tryBlock), m_exceptionIdent(exceptionIdent),
      m_catchBlock(catchBlock), m_finallyBlock(finallyBlock), m_catchHasEval(catchHasEval)
{
}

ParameterNode::ParameterNode(JSGlobalData *, const Identifier &identifier)
    : m_ident(identifier), m_next(nullptr)
{
}

// Builds the parameter chain in source order; the caller must keep the first node, because
// finishParsing needs the head.
ParameterNode::ParameterNode(JSGlobalData *, ParameterNode *previous, const Identifier &identifier)
    : m_ident(identifier), m_next(nullptr)
{
    previous->m_next = this;
}

// Flattens the chain into a list in declaration order, so an index equals the argument's position.
// Duplicates are kept: function f(a, a) gives two entries. A null head gives an empty list.
FunctionParameters::FunctionParameters(ParameterNode *firstParameter)
{
    for (ParameterNode *parameter = firstParameter; parameter; parameter = parameter->nextParam())
        append(parameter->ident());
}

// Completes the body just as FuncExprNode does; the difference is that a declaration is a
// statement and not a value.
FuncDeclNode::FuncDeclNode(JSGlobalData *globalData, const Identifier &identifier, FunctionBodyNode *body,
                           const SourceCode &source, ParameterNode *parameter)
    : StatementNode(globalData), m_body(body)
{
    m_body->finishParsing(source, parameter, identifier);
}

CaseClauseNode::CaseClauseNode(JSGlobalData *, ExpressionNode *expression, SourceElements *statements)
    : m_expr(expression), m_statements(statements)
{
}

ClauseListNode::ClauseListNode(JSGlobalData *, CaseClauseNode *clause) : m_clause(clause), m_next(nullptr) {}

// Extends a run of case clauses. Source order must be kept, since control falls through from one
// clause to the next.
ClauseListNode::ClauseListNode(JSGlobalData *, ClauseListNode *previous, CaseClauseNode *clause)
    : m_clause(clause), m_next(nullptr)
{
    previous->m_next = this;
}

// The clauses are split around the default because matching and falling through use different
// orders. In "case 1: default: case 2:", the value 2 matches in the second list before the default
// is considered, while 3 enters at the default and falls through into case 2.
CaseBlockNode::CaseBlockNode(JSGlobalData *, ClauseListNode *list1, CaseClauseNode *defaultClause,
                             ClauseListNode *list2)
    : m_list1(list1), m_defaultClause(defaultClause), m_list2(list2)
{
}

SwitchNode::SwitchNode(JSGlobalData *globalData, ExpressionNode *expression, CaseBlockNode *block)
    : StatementNode(globalData), m_expr(expression), m_block(block)
{
}

// ---------------------------------------------------------------------------------------------
// Scope nodes

ScopeNodeData::ScopeNodeData(ParserArena &arena, SourceElements *statements, VarStack *varStack,
                             FunctionStack *functionStack, int numConstants)
    : m_numConstants(numConstants), m_statements(statements)
{
    // Swapping moves ownership of everything parsed so far into this object and leaves the
    // parser's arena with the fresh, empty contents of m_arena, so the next parse does not mix its
    // nodes with these.
    m_arena.swap(arena);
    // A null stack means that nothing was declared, and the member stays empty. Otherwise the
    // caller's stack is emptied by the swap and must not be read for its declarations afterwards.
    if (varStack)
        m_varStack.swap(*varStack);
    if (functionStack)
        m_functionStack.swap(*functionStack);
}

// Makes a scope without a tree: with m_data null only singleStatement may be asked, while varStack
// and functionStack require data.
ScopeNode::ScopeNode(JSGlobalData *globalData)
    : ParserArenaRefCounted(globalData), StatementNode(globalData), m_data(nullptr), m_features(NoFeatures)
{
}

// Base classes are constructed before members, so the node is already registered in the parser's
// arena when ScopeNodeData swaps that arena away. The node thus ends up held by its own data, a
// cycle that takeOverFromArena breaks.
ScopeNode::ScopeNode(JSGlobalData *globalData, const SourceCode &source, SourceElements *children,
                     VarStack *varStack, FunctionStack *functionStack, CodeFeatures features,
                     int numConstants)
    : ParserArenaRefCounted(globalData), StatementNode(globalData),
      m_data(
          new ScopeNodeData(parserOf(globalData).arena(), children, varStack, functionStack, numConstants)),
      m_features(features), m_source(source)
{
}

ScopeNode::~ScopeNode()
{
    delete m_data;
}

// Frees the tree and stacks early while the node lives on with its features and source. Clearing
// the pointer keeps the destructor from deleting the data a second time; pointers into the tree
// are invalid from here on.
void ScopeNode::destroyData()
{
    delete m_data;
    m_data = nullptr;
}

// Valid only while the scope has data: not on a body made without a tree, nor after destroyData.
ScopeNode::VarStack &ScopeNode::varStack()
{
    ASSERT(m_data);
    return m_data->m_varStack;
}

ScopeNode::FunctionStack &ScopeNode::functionStack()
{
    ASSERT(m_data);
    return m_data->m_functionStack;
}

// Tolerates a scope without data or without statements, unlike the stack accessors, and returns
// null for both as well as for any count other than one.
StatementNode *ScopeNode::singleStatement() const
{
    return m_data && m_data->m_statements ? m_data->m_statements->singleStatement() : nullptr;
}

// The template parameter hides the class Node inside this function and stands for the concrete
// scope type. The argument must be newly constructed with data, as data() is dereferenced.
template <typename Node> static RefPtr<Node> takeOverFromArena(Node *node)
{
    // The node's own arena (taken over from the parser) still holds the node's first reference;
    // drop it, or the node would keep itself alive.
    RefPtr<Node> result(node);
    // The node has to be the newest arena entry, because removeLast drops whatever is last.
    // Nothing may therefore be added to the arena between the node's construction and this point.
    ASSERT(node->data()->m_arena.last() == node);
    // The local RefPtr already holds a reference, so removing the arena's one cannot destroy the
    // node. Doing this before taking the RefPtr could.
    node->data()->m_arena.removeLast();
    return result;
}

ProgramNode::ProgramNode(JSGlobalData *globalData, SourceElements *children, VarStack *varStack,
                         FunctionStack *functionStack, const SourceCode &source, CodeFeatures features,
                         int numConstants)
    : ScopeNode(globalData, source, children, varStack, functionStack, features, numConstants)
{
}

// The way to obtain a program scope: the raw node goes straight to takeOverFromArena, so the
// returned RefPtr becomes its owner and releasing it frees the whole tree.
RefPtr<ProgramNode> ProgramNode::create(JSGlobalData *globalData, SourceElements *children,
                                        VarStack *varStack, FunctionStack *functionStack,
                                        const SourceCode &source, CodeFeatures features, int numConstants)
{
    return takeOverFromArena(
        new ProgramNode(globalData, children, varStack, functionStack, source, features, numConstants));
}

EvalNode::EvalNode(JSGlobalData *globalData, SourceElements *children, VarStack *varStack,
                   FunctionStack *functionStack, const SourceCode &source, CodeFeatures features,
                   int numConstants)
    : ScopeNode(globalData, source, children, varStack, functionStack, features, numConstants)
{
}

// Follows the same ownership path as ProgramNode::create. Calling the constructor alone would
// leave the node held by its own arena.
RefPtr<EvalNode> EvalNode::create(JSGlobalData *globalData, SourceElements *children, VarStack *varStack,
                                  FunctionStack *functionStack, const SourceCode &source,
                                  CodeFeatures features, int numConstants)
{
    return takeOverFromArena(
        new EvalNode(globalData, children, varStack, functionStack, source, features, numConstants));
}

FunctionBodyNode::FunctionBodyNode(JSGlobalData *globalData) : ScopeNode(globalData) {}

FunctionBodyNode::FunctionBodyNode(JSGlobalData *globalData, SourceElements *children, VarStack *varStack,
                                   FunctionStack *functionStack, const SourceCode &source,
                                   CodeFeatures features, int numConstants)
    : ScopeNode(globalData, source, children, varStack, functionStack, features, numConstants)
{
}

// Returns a raw pointer, because this body has no data and so no arena of its own; the reference
// held by the parser's arena stays in place. takeOverFromArena cannot be used here, since it
// dereferences data().
FunctionBodyNode *FunctionBodyNode::create(JSGlobalData *globalData)
{
    return new FunctionBodyNode(globalData);
}

// Creates a body that has its own tree, with the caller as owner. Parameters and name are not set
// here and still have to come through finishParsing.
RefPtr<FunctionBodyNode> FunctionBodyNode::create(JSGlobalData *globalData, SourceElements *children,
                                                  VarStack *varStack, FunctionStack *functionStack,
                                                  const SourceCode &source, CodeFeatures features,
                                                  int numConstants)
{
    return takeOverFromArena(
        new FunctionBodyNode(globalData, children, varStack, functionStack, source, features, numConstants));
}

// Used when a function is first met in its enclosing source. The source must be set before the
// second overload runs, which asserts that it is present. The parameter chain is turned into a
// FunctionParameters list on the way, so pass its head, or null for none.
void FunctionBodyNode::finishParsing(const SourceCode &source, ParameterNode *firstParameter,
                                     const Identifier &identifier)
{
    setSource(source);
    finishParsing(FunctionParameters::create(firstParameter), identifier);
}

// Takes a ready parameter list, so a body that already has its source can be completed without the
// original ParameterNode chain.
void FunctionBodyNode::finishParsing(RefPtr<FunctionParameters> parameters, const Identifier &identifier)
{
    ASSERT(!source().isNull());
    m_parameters = std::move(parameters);
    m_ident = identifier;
}

} // namespace VS
