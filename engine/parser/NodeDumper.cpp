/*
 * Prints a parsed scope as indented text: a line for the scope, then lines for its declared names,
 * statements and expressions, two spaces per level. NodeDumper::dump builds a Writer and calls
 * run, which pops an item, writes it if it is finished text, and otherwise has the matching
 * expander turn it into further items. Expanders read the nodes and queue output; the stream is
 * written in run alone. Queued items hold plain pointers, so the tree must stay alive and
 * unchanged during the dump. Function bodies get a summary line, and their contents appear when
 * the options name a JSGlobalData to parse them again with.
 */
#include "NodeDumper.h"

#include "Nodes.h"
#include "NumberConversion.h"
#include "Parser.h"
#include "ParserContext.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <sstream>
#include <typeinfo>
#include <vector>

namespace VS {

namespace {

// The tree is walked with an explicit stack, so that the deepest tree the parser accepts (some
// ten thousand nested unary operators) is printed without deep native recursion. Expanding a
// node queues its own lines and its children, in order; the queue then goes onto the stack.
class Writer {
public:
    // Both arguments are kept by reference, so the stream and the options must outlive the writer.
    Writer(std::ostream &out, const NodeDumper::Options &options) : m_out(out), m_options(options) {}

    void run(const ScopeNode &);

private:
    // The kind records which pointer type went into Item::node, and run casts back by it. The two
    // must agree exactly: a node class may have several bases, and a pointer stored as one base
    // and read back through void as another could point to the wrong place.
    enum class ItemKind { Text, Expression, Statement, Body, Scope };
    // For Text, node is null and text holds the finished line; for the other kinds text is empty
    // and node is set. The depth counts levels, not spaces.
    struct Item {
        ItemKind kind;
        const void *node;
        int depth;
        std::string text;
    };

    // Queues a line without printing it. Within one expander, the order of calls to line,
    // expression, statement and the like is the order of the output.
    void line(int depth, std::string text)
    {
        m_pending.push_back({ItemKind::Text, nullptr, depth, std::move(text)});
    }
    // The node must not be null, because its expansion reads the dynamic type straight away.
    // Optional children go through labelled or are tested by the expander first.
    void expression(const ExpressionNode *node, int depth)
    {
        m_pending.push_back({ItemKind::Expression, node, depth, std::string()});
    }
    void statement(const StatementNode *node, int depth)
    {
        m_pending.push_back({ItemKind::Statement, node, depth, std::string()});
    }
    // Bodies have their own kind, apart from Scope, because what is printed for them is a summary
    // plus, if asked for, a second parse of their source.
    void functionBody(const FunctionBodyNode *node, int depth)
    {
        m_pending.push_back({ItemKind::Body, node, depth, std::string()});
    }
    // Taking a ScopeNode reference converts a FunctionBodyNode to its ScopeNode part before the
    // address becomes a void pointer, which is the type run casts back to.
    void scope(const ScopeNode &node, int depth)
    {
        m_pending.push_back({ItemKind::Scope, &node, depth, std::string()});
    }
    void statements(const SourceElements *, int depth);
    void arguments(const ArgumentsNode *, int depth);
    // Labels mark children that may be absent. Without them, a loop with one of its three header
    // expressions could not be told from a loop with another.
    void labelled(const char *label, const ExpressionNode *, int depth);
    void labelled(const char *label, const StatementNode *, int depth);

    // None of the four expanders calls another; they meet through the queue. A direct call here
    // would bring back native recursion as deep as the tree.
    void expandExpression(const ExpressionNode *, int depth);
    void expandStatement(const StatementNode *, int depth);
    void expandFunctionBody(const FunctionBodyNode *, int depth);
    void expandScope(const ScopeNode &, int depth);

    std::string positions(const Node *) const;

    std::ostream &m_out;
    const NodeDumper::Options &m_options;
    // The back of the vector is the next item to handle. Everything still to be printed lies below
    // it, with later output deeper down.
    std::vector<Item> m_stack;
    // Holds what the current expansion has produced, in output order. It is a separate list
    // because the stack needs the same items in reverse.
    std::vector<Item> m_pending;
    // Owns the trees made by expandFunctionBody. Items on the stack point into them without owning
    // them, so they must live until the walk is over; they are released with the writer.
    std::vector<RefPtr<FunctionBodyNode>> m_reparsedBodies;
};

// Answers the node's most derived class, since typeid looks at the object and not at the pointer's
// type; node must not be null. VS::NumberNode gives "NumberNode". If demangling fails, the raw
// type name is used instead.
std::string className(const Node *node)
{
    const char *mangled = typeid(*node).name();
    int status = 0;
    char *demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    // The demangler allocates its result with malloc, so it is released with free, after the
    // string has taken its copy. On failure the pointer is null, which free accepts.
    std::free(demangled);
    if (name.compare(0, 4, "VS::") == 0)
        name.erase(0, 4);
    return name;
}

std::string quoted(const Identifier &identifier)
{
    if (identifier.isNull())
        return "(null)";
    std::string text = "\"";
    const UChar *characters = identifier.data();
    for (int i = 0; i < identifier.size(); ++i) {
        UChar c = characters[i];
        if (c == '"' || c == '\\') {
            text += '\\';
            text += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7f) {
            text += static_cast<char>(c);
        } else {
            // Six characters and the terminating zero need seven bytes, as a 16-bit unit has at
            // most four hex digits. A character written as a surrogate pair comes out as two such
            // escapes.
            char escape[8];
            std::snprintf(escape, sizeof(escape), "\\u%04X", static_cast<unsigned>(c));
            text += escape;
        }
    }
    text += '"';
    return text;
}

// Uses the script language's own number format, in which both zeros read "0"; hence the separate
// test. The comparison with 0 holds for either zero, and signbit then picks out the negative one.
std::string number(double value)
{
    char buffer[NumberToStringBufferLength];
    doubleToStringInJavaScriptFormat(value, buffer);
    // Keep the sign of zero visible: folding may produce -0.
    if (value == 0 && std::signbit(value))
        return "-0";
    return buffer;
}

// The table is indexed by the enumerator's value, so its order must follow Operator, and a new
// enumerator needs its text at the same place. Index 0 gives "=", index 5 gives "++", and a value
// past the last entry, 13, gives "?". The cast to unsigned lets one comparison catch negative
// values too.
const char *operatorName(Operator oper)
{
    static const char *const names[] = {"=",  "+=", "-=", "*=", "/=",  "++",  "--",
                                        "&=", "^=", "|=", "%=", "<<=", ">>=", ">>>="};
    unsigned index = static_cast<unsigned>(oper);
    return index < sizeof(names) / sizeof(names[0]) ? names[index] : "?";
}

// Joins the names of the set flags with commas, in table order: FeatureEval together with
// FeatureThis gives "eval,this". Bits that have no entry here are passed over, so a set made up of
// such bits also reads "none".
std::string features(CodeFeatures features)
{
    static const struct {
        CodeFeatures flag;
        const char *name;
    } names[] = {{FeatureEval, "eval"},     {FeatureClosure, "closure"},
                 {FeatureAssign, "assign"}, {FeatureArguments, "arguments"},
                 {FeatureWith, "with"},     {FeatureCatch, "catch"},
                 {FeatureThis, "this"}};
    std::string text;
    for (const auto &entry : names) {
        if (features & entry.flag) {
            if (!text.empty())
                text += ',';
            text += entry.name;
        }
    }
    return text.empty() ? "none" : text;
}

} // namespace

// Builds the source position suffix, or an empty string when the option is off. The tests are
// independent and not an else chain, because one node can carry several kinds of position data. A
// divot of 10 with offsets 3 and 2 gives " @10-3+2"; sub-expression offsets 4 and 1 would add "
// sub-4+1".
std::string Writer::positions(const Node *node) const
{
    if (!m_options.positions)
        return std::string();
    std::string text;
    char buffer[96];
    // The position data sits in side classes that are not reached from Node by a static cast, so
    // dynamic_cast looks across the object's bases and answers null where the data is absent.
    if (auto *throwable = dynamic_cast<const ThrowableExpressionData *>(node)) {
        std::snprintf(buffer, sizeof(buffer), " @%u-%u+%u", static_cast<unsigned>(throwable->divot()),
                      static_cast<unsigned>(throwable->startOffset()),
                      static_cast<unsigned>(throwable->endOffset()));
        text += buffer;
    }
    if (auto *sub = dynamic_cast<const ThrowableSubExpressionData *>(node)) {
        std::snprintf(buffer, sizeof(buffer), " sub-%u+%u",
                      static_cast<unsigned>(sub->subexpressionDivotOffset()),
                      static_cast<unsigned>(sub->subexpressionEndOffset()));
        text += buffer;
    }
    // The signs are swapped compared with the block above, "sub+" against "sub-", which tells a
    // reader of the dump which of the two kinds of offsets the node has.
    if (auto *prefixed = dynamic_cast<const ThrowablePrefixedSubExpressionData *>(node)) {
        std::snprintf(buffer, sizeof(buffer), " sub+%u-%u",
                      static_cast<unsigned>(prefixed->subexpressionDivotOffset()),
                      static_cast<unsigned>(prefixed->subexpressionStartOffset()));
        text += buffer;
    }
    if (auto *resolve = dynamic_cast<const ResolveNode *>(node)) {
        std::snprintf(buffer, sizeof(buffer), " @%d", resolve->startOffset());
        text += buffer;
    }
    // WithNode is read through its own accessors and gives a divot and a length, so the format
    // differs: divot 20 and length 5 print as " @20 len 5".
    if (auto *with = dynamic_cast<const WithNode *>(node)) {
        std::snprintf(buffer, sizeof(buffer), " @%u len %u", static_cast<unsigned>(with->divot()),
                      static_cast<unsigned>(with->expressionLength()));
        text += buffer;
    }
    return text;
}

// A null child leaves out the label as well, so a missing label means the child is absent. For a
// loop header with just a condition, "test" stands one level below the loop and the expression two
// levels below.
void Writer::labelled(const char *label, const ExpressionNode *node, int depth)
{
    if (!node)
        return;
    line(depth, label);
    expression(node, depth + 1);
}

void Writer::labelled(const char *label, const StatementNode *node, int depth)
{
    if (!node)
        return;
    line(depth, label);
    statement(node, depth + 1);
}

// A null node prints nothing, while a node with an empty list prints "arguments 0", so the two
// cases stay distinct in the dump.
void Writer::arguments(const ArgumentsNode *node, int depth)
{
    if (!node)
        return;
    int count = 0;
    // The list is walked twice because the count belongs in the heading, which has to be queued
    // before the arguments.
    for (ArgumentListNode *argument = node->list(); argument; argument = argument->next())
        ++count;
    line(depth, "arguments " + std::to_string(count));
    for (ArgumentListNode *argument = node->list(); argument; argument = argument->next())
        expression(argument->expression(), depth + 1);
}

// Prints the name, parameters, source range and flags on one line. The node's own statements are
// not read here; contents come from parsing the source range again.
void Writer::expandFunctionBody(const FunctionBodyNode *body, int depth)
{
    std::string text = "body " + quoted(body->ident()) + " (";
    // A body without a parameter object prints "()", the same as one with an empty list.
    if (FunctionParameters *parameters = body->parameters()) {
        for (size_t i = 0; i < parameters->size(); ++i) {
            if (i)
                text += ", ";
            const Identifier &parameter = (*parameters)[i];
            text += std::string(parameter.ascii());
        }
    }
    text += ")";
    const SourceCode &source = body->source();
    text += " source " + std::to_string(source.startOffset()) + "-" + std::to_string(source.endOffset()) +
            " line " + std::to_string(source.firstLine());
    // The number after "line" above belongs to the source range, while this pair is stored in the
    // node itself, so the two can be compared.
    text += " lines " + std::to_string(body->firstLine()) + "-" + std::to_string(body->lastLine());
    if (body->usesArguments())
        text += " uses-arguments";
    line(depth, text);

    // Functions nested in the new tree are handled the same way when the walk reaches them, so one
    // dump with this option opens all levels of nesting that parse.
    if (JSGlobalData *globalData = m_options.reparseFunctionsWith) {
        int errorLine;
        UString errorMessage;
        RefPtr<FunctionBodyNode> reparsed =
            parserOf(globalData)
                .parse<FunctionBodyNode>(globalData, nullptr, nullptr, source, &errorLine, &errorMessage);
        // A failed parse costs one line under this body; the items already on the stack, such as
        // the statements after the function, are still printed.
        if (!reparsed) {
            line(depth + 1, "reparse failed at line " + std::to_string(errorLine));
            return;
        }
        // The source range was parsed on its own, so the use of arguments, the parameters and the
        // name are carried over from the original body. This happens before the scope line is
        // expanded, which prints the features.
        if (body->usesArguments())
            reparsed->setUsesArguments();
        reparsed->finishParsing(body->parameters(), body->ident());
        scope(*reparsed, depth + 1);
        // Must follow the call to scope, as the local pointer is empty once moved from. The move
        // hands over the reference without moving the node, so the address just queued remains
        // valid, even when the vector grows.
        m_reparsedBodies.push_back(std::move(reparsed));
    }
}

// The first matching test wins, and dynamic_cast also matches derived classes. A class with more
// to show than its base must therefore be tested before that base. The heading names the true
// class in either case, so a misplaced test shows up as missing children under a correct name.
void Writer::expandExpression(const ExpressionNode *node, int depth)
{
    std::string head = className(node);
    ResultType type = node->resultDescriptor();
    // Printed as raw bits, and left out for the unknown type to keep the common lines short; a
    // line without "type=" therefore means unknown.
    if (type.bits() != ResultType::unknownType().bits())
        head += " type=" + std::to_string(type.bits());
    head += positions(node);

    if (auto *n = dynamic_cast<const NumberNode *>(node))
        return line(depth, head + " " + number(n->value()));
    if (auto *n = dynamic_cast<const StringNode *>(node))
        return line(depth, head + " " + quoted(n->value()));
    if (auto *n = dynamic_cast<const BooleanNode *>(node))
        return line(depth, head + (n->value() ? " true" : " false"));
    if (auto *n = dynamic_cast<const RegExpNode *>(node))
        return line(depth, head + " " + quoted(n->pattern()) + " " + quoted(n->flags()));
    if (auto *n = dynamic_cast<const ResolveNode *>(node))
        return line(depth, head + " " + quoted(n->identifier()));
    // Each element gets a line of its own for its elision count, and its value goes one level
    // deeper, so that counts and values stay paired. The count in the heading is the array's own.
    if (auto *n = dynamic_cast<const ArrayNode *>(node)) {
        line(depth, head + " elision " + std::to_string(n->elision()) + (n->isOptional() ? " optional" : ""));
        for (ElementNode *element = n->element(); element; element = element->next()) {
            line(depth + 1, "element elision " + std::to_string(element->elision()));
            expression(element->value(), depth + 2);
        }
        return;
    }
    if (auto *n = dynamic_cast<const ObjectLiteralNode *>(node)) {
        line(depth, head);
        // Indexed by the property's type value, so the order must match that enumeration, and a
        // new type needs its word added here. An empty object literal prints just the heading.
        static const char *const kinds[] = {"property", "getter", "setter"};
        for (PropertyListNode *property = n->list(); property; property = property->next()) {
            PropertyNode *entry = property->node();
            line(depth + 1, std::string(kinds[entry->type()]) + " " + quoted(entry->name()));
            expression(entry->assign(), depth + 2);
        }
        return;
    }
    if (auto *n = dynamic_cast<const BracketAccessorNode *>(node)) {
        // The assignment marks here and below are flags stored in the node, not worked out from
        // the children, so the dump shows what the tree really records.
        line(depth, head + (n->subscriptHasAssignments() ? " subscript-assigns" : ""));
        expression(n->base(), depth + 1);
        expression(n->subscript(), depth + 1);
        return;
    }
    if (auto *n = dynamic_cast<const DotAccessorNode *>(node)) {
        line(depth, head + " " + quoted(n->identifier()));
        expression(n->base(), depth + 1);
        return;
    }
    if (auto *n = dynamic_cast<const NewExprNode *>(node)) {
        line(depth, head);
        expression(n->expression(), depth + 1);
        arguments(n->arguments(), depth + 1);
        return;
    }
    // There is no callee to queue; the class name in the heading tells that this is the eval form
    // of a call.
    if (auto *n = dynamic_cast<const EvalFunctionCallNode *>(node)) {
        line(depth, head);
        arguments(n->arguments(), depth + 1);
        return;
    }
    if (auto *n = dynamic_cast<const FunctionCallValueNode *>(node)) {
        line(depth, head);
        expression(n->expression(), depth + 1);
        arguments(n->arguments(), depth + 1);
        return;
    }
    if (auto *n = dynamic_cast<const FunctionCallResolveNode *>(node)) {
        line(depth, head + " " + quoted(n->identifier()));
        arguments(n->arguments(), depth + 1);
        return;
    }
    if (auto *n = dynamic_cast<const FunctionCallBracketNode *>(node)) {
        line(depth, head);
        expression(n->base(), depth + 1);
        expression(n->subscript(), depth + 1);
        arguments(n->arguments(), depth + 1);
        return;
    }
    if (auto *n = dynamic_cast<const FunctionCallDotNode *>(node)) {
        line(depth, head + " " + quoted(n->identifier()));
        expression(n->base(), depth + 1);
        arguments(n->arguments(), depth + 1);
        return;
    }
    if (auto *n = dynamic_cast<const PostfixResolveNode *>(node))
        return line(depth, head + " " + operatorName(n->oper()) + " " + quoted(n->identifier()));
    if (auto *n = dynamic_cast<const PrefixResolveNode *>(node))
        return line(depth, head + " " + operatorName(n->oper()) + " " + quoted(n->identifier()));
    if (auto *n = dynamic_cast<const PostfixBracketNode *>(node)) {
        line(depth, head + " " + operatorName(n->oper()));
        expression(n->base(), depth + 1);
        expression(n->subscript(), depth + 1);
        return;
    }
    if (auto *n = dynamic_cast<const PrefixBracketNode *>(node)) {
        line(depth, head + " " + operatorName(n->oper()));
        expression(n->base(), depth + 1);
        expression(n->subscript(), depth + 1);
        return;
    }
    if (auto *n = dynamic_cast<const PostfixDotNode *>(node)) {
        line(depth, head + " " + operatorName(n->oper()) + " " + quoted(n->identifier()));
        expression(n->base(), depth + 1);
        return;
    }
    if (auto *n = dynamic_cast<const PrefixDotNode *>(node)) {
        line(depth, head + " " + operatorName(n->oper()) + " " + quoted(n->identifier()));
        expression(n->base(), depth + 1);
        return;
    }
    // The operand is held as one whole expression here, not split into name, base or subscript as
    // in the forms above, so it is printed as a single child.
    if (auto *n = dynamic_cast<const PostfixErrorNode *>(node)) {
        line(depth, head + " " + operatorName(n->oper()));
        expression(n->expression(), depth + 1);
        return;
    }
    if (auto *n = dynamic_cast<const PrefixErrorNode *>(node)) {
        line(depth, head + " " + operatorName(n->oper()));
        expression(n->expression(), depth + 1);
        return;
    }
    if (auto *n = dynamic_cast<const DeleteResolveNode *>(node))
        return line(depth, head + " " + quoted(n->identifier()));
    if (auto *n = dynamic_cast<const DeleteBracketNode *>(node)) {
        line(depth, head);
        expression(n->base(), depth + 1);
        expression(n->subscript(), depth + 1);
        return;
    }
    if (auto *n = dynamic_cast<const DeleteDotNode *>(node)) {
        line(depth, head + " " + quoted(n->identifier()));
        expression(n->base(), depth + 1);
        return;
    }
    if (auto *n = dynamic_cast<const DeleteValueNode *>(node)) {
        line(depth, head);
        expression(n->expression(), depth + 1);
        return;
    }
    if (auto *n = dynamic_cast<const VoidNode *>(node)) {
        line(depth, head);
        expression(n->expression(), depth + 1);
        return;
    }
    if (auto *n = dynamic_cast<const TypeOfResolveNode *>(node))
        return line(depth, head + " " + quoted(n->identifier()));
    if (auto *n = dynamic_cast<const TypeOfValueNode *>(node)) {
        line(depth, head);
        expression(n->expression(), depth + 1);
        return;
    }
    // The operator is shown by the name of its opcode rather than by its source symbol, as that is
    // what the node stores.
    if (auto *n = dynamic_cast<const UnaryOpNode *>(node)) {
        line(depth, head + " " + opcodeInfo(n->opcodeID()).name);
        expression(n->expr(), depth + 1);
        return;
    }
    if (auto *n = dynamic_cast<const BinaryOpNode *>(node)) {
        line(depth, head + " " + opcodeInfo(n->opcodeID()).name +
                        (n->rightHasAssignments() ? " right-assigns" : ""));
        expression(n->lhs(), depth + 1);
        expression(n->rhs(), depth + 1);
        return;
    }
    if (auto *n = dynamic_cast<const LogicalOpNode *>(node)) {
        // Two operators are expected; whatever is not OpLogicalAnd prints as "||".
        line(depth, head + (n->oper() == OpLogicalAnd ? " &&" : " ||"));
        expression(n->lhs(), depth + 1);
        expression(n->rhs(), depth + 1);
        return;
    }
    // No labels are needed, since all three children are queued and their order tells them apart:
    // condition, value if true, value if false.
    if (auto *n = dynamic_cast<const ConditionalNode *>(node)) {
        line(depth, head);
        expression(n->condition(), depth + 1);
        expression(n->thenExpression(), depth + 1);
        expression(n->elseExpression(), depth + 1);
        return;
    }
    if (auto *n = dynamic_cast<const ReadModifyResolveNode *>(node)) {
        line(depth, head + " " + operatorName(n->oper()) + " " + quoted(n->identifier()) +
                        (n->rightHasAssignments() ? " right-assigns" : ""));
        expression(n->right(), depth + 1);
        return;
    }
    if (auto *n = dynamic_cast<const AssignResolveNode *>(node)) {
        line(depth,
             head + " " + quoted(n->identifier()) + (n->rightHasAssignments() ? " right-assigns" : ""));
        expression(n->right(), depth + 1);
        return;
    }
    if (auto *n = dynamic_cast<const ReadModifyBracketNode *>(node)) {
        line(depth, head + " " + operatorName(n->oper()) +
                        (n->subscriptHasAssignments() ? " subscript-assigns" : "") +
                        (n->rightHasAssignments() ? " right-assigns" : ""));
        expression(n->base(), depth + 1);
        expression(n->subscript(), depth + 1);
        expression(n->right(), depth + 1);
        return;
    }
    if (auto *n = dynamic_cast<const AssignBracketNode *>(node)) {
        line(depth, head + (n->subscriptHasAssignments() ? " subscript-assigns" : "") +
                        (n->rightHasAssignments() ? " right-assigns" : ""));
        expression(n->base(), depth + 1);
        expression(n->subscript(), depth + 1);
        expression(n->right(), depth + 1);
        return;
    }
    if (auto *n = dynamic_cast<const AssignDotNode *>(node)) {
        line(depth,
             head + " " + quoted(n->identifier()) + (n->rightHasAssignments() ? " right-assigns" : ""));
        expression(n->base(), depth + 1);
        expression(n->right(), depth + 1);
        return;
    }
    if (auto *n = dynamic_cast<const ReadModifyDotNode *>(node)) {
        line(depth, head + " " + operatorName(n->oper()) + " " + quoted(n->identifier()) +
                        (n->rightHasAssignments() ? " right-assigns" : ""));
        expression(n->base(), depth + 1);
        expression(n->right(), depth + 1);
        return;
    }
    if (auto *n = dynamic_cast<const AssignErrorNode *>(node)) {
        line(depth, head + " " + operatorName(n->oper()));
        expression(n->left(), depth + 1);
        expression(n->right(), depth + 1);
        return;
    }
    if (auto *n = dynamic_cast<const CommaNode *>(node)) {
        line(depth, head + " " + std::to_string(n->expressions().size()));
        for (ExpressionNode *item : n->expressions())
            expression(item, depth + 1);
        return;
    }
    // The chained declarations are printed side by side at one depth, by a loop, so a long list
    // does not indent further and further. Their lines are built from the class name and
    // identifier, without the type and positions in head. A declaration without an initializer has
    // no child line.
    if (auto *n = dynamic_cast<const ConstDeclNode *>(node)) {
        for (const ConstDeclNode *declaration = n; declaration; declaration = declaration->next()) {
            line(depth, className(declaration) + " " + quoted(declaration->identifier()));
            if (declaration->initializer())
                expression(declaration->initializer(), depth + 1);
        }
        return;
    }
    if (auto *n = dynamic_cast<const FuncExprNode *>(node)) {
        line(depth, head);
        functionBody(n->body(), depth + 1);
        return;
    }
    // Reached by nodes that none of the tests matched. A new expression class shows up here by
    // name, without its children, until it gets a test above.
    line(depth, head);
}

// Queues the children at the given depth with no line for the list itself. A null list adds
// nothing, the same as an empty one.
void Writer::statements(const SourceElements *elements, int depth)
{
    if (!elements)
        return;
    for (StatementNode *child : elements->statements())
        statement(child, depth);
}

// Works like expandExpression, with the first match deciding, and puts the line range in the
// heading. Statement classes without a test print that heading alone.
void Writer::expandStatement(const StatementNode *node, int depth)
{
    std::string head = className(node);
    head += " lines " + std::to_string(node->firstLine()) + "-" + std::to_string(node->lastLine());
    head += positions(node);

    if (auto *n = dynamic_cast<const BlockNode *>(node)) {
        line(depth, head);
        statements(n->statements(), depth + 1);
        return;
    }
    if (auto *n = dynamic_cast<const ExprStatementNode *>(node)) {
        line(depth, head);
        expression(n->expr(), depth + 1);
        return;
    }
    if (auto *n = dynamic_cast<const VarStatementNode *>(node)) {
        line(depth, head);
        expression(n->expr(), depth + 1);
        return;
    }
    if (auto *n = dynamic_cast<const ConstStatementNode *>(node)) {
        line(depth, head);
        expression(n->declarations(), depth + 1);
        return;
    }
    // Tested ahead of IfNode on purpose: an object that also counts as an IfNode would otherwise
    // stop there and lose its else branch. The else part is labelled because it may be null.
    if (auto *n = dynamic_cast<const IfElseNode *>(node)) {
        line(depth, head);
        expression(n->condition(), depth + 1);
        statement(n->ifBlock(), depth + 1);
        labelled("else", n->elseBlock(), depth + 1);
        return;
    }
    if (auto *n = dynamic_cast<const IfNode *>(node)) {
        line(depth, head);
        expression(n->condition(), depth + 1);
        statement(n->ifBlock(), depth + 1);
        return;
    }
    // The body comes before the condition, as in the source; the plain while loop below has them
    // the other way round.
    if (auto *n = dynamic_cast<const DoWhileNode *>(node)) {
        line(depth, head);
        statement(n->statement(), depth + 1);
        expression(n->expr(), depth + 1);
        return;
    }
    if (auto *n = dynamic_cast<const WhileNode *>(node)) {
        line(depth, head);
        expression(n->expr(), depth + 1);
        statement(n->statement(), depth + 1);
        return;
    }
    if (auto *n = dynamic_cast<const ForNode *>(node)) {
        line(depth, head + (n->initializerWasVarDecl() ? " var" : ""));
        labelled("init", n->initializer(), depth + 1);
        labelled("test", n->condition(), depth + 1);
        labelled("update", n->increment(), depth + 1);
        statement(n->statement(), depth + 1);
        return;
    }
    if (auto *n = dynamic_cast<const ForInNode *>(node)) {
        // The identifier is printed just for the var form. Otherwise the loop variable shows up as
        // the labelled target expression.
        line(depth, head + (n->identifierIsVarDecl() ? " var " + quoted(n->identifier()) : std::string()));
        labelled("init", n->initializer(), depth + 1);
        labelled("target", n->target(), depth + 1);
        labelled("object", n->object(), depth + 1);
        statement(n->statement(), depth + 1);
        return;
    }
    if (auto *n = dynamic_cast<const ContinueNode *>(node))
        return line(depth, head + (n->label().isNull() ? "" : " " + quoted(n->label())));
    if (auto *n = dynamic_cast<const BreakNode *>(node))
        return line(depth, head + (n->label().isNull() ? "" : " " + quoted(n->label())));
    if (auto *n = dynamic_cast<const ReturnNode *>(node)) {
        line(depth, head);
        // A return without a value has a null expression, which must not be queued; it prints as a
        // heading with no child.
        if (n->value())
            expression(n->value(), depth + 1);
        return;
    }
    if (auto *n = dynamic_cast<const WithNode *>(node)) {
        line(depth, head);
        expression(n->expr(), depth + 1);
        statement(n->statement(), depth + 1);
        return;
    }
    if (auto *n = dynamic_cast<const LabelNode *>(node)) {
        line(depth, head + " " + quoted(n->name()));
        statement(n->statement(), depth + 1);
        return;
    }
    if (auto *n = dynamic_cast<const ThrowNode *>(node)) {
        line(depth, head);
        expression(n->expr(), depth + 1);
        return;
    }
    if (auto *n = dynamic_cast<const TryNode *>(node)) {
        line(depth, head + (n->catchHasEval() ? " catch-uses-eval" : ""));
        statement(n->tryBlock(), depth + 1);
        // The catch heading also carries the exception's name, so it is built by hand instead of
        // through labelled, with the block one level below it.
        if (n->catchBlock()) {
            line(depth + 1, "catch " + quoted(n->exceptionIdent()));
            statement(n->catchBlock(), depth + 2);
        }
        labelled("finally", n->finallyBlock(), depth + 1);
        return;
    }
    if (auto *n = dynamic_cast<const FuncDeclNode *>(node)) {
        line(depth, head);
        functionBody(n->body(), depth + 1);
        return;
    }
    if (auto *n = dynamic_cast<const SwitchNode *>(node)) {
        line(depth, head);
        expression(n->expr(), depth + 1);
        CaseBlockNode *block = n->block();
        // Shared by all three parts of the switch. A clause without an expression is the default
        // one. The lambda uses this method's locals by reference, which is sound because it is
        // called before the method returns.
        auto clause = [&](const CaseClauseNode *entry) {
            if (entry->expr()) {
                line(depth + 1, "case");
                expression(entry->expr(), depth + 2);
            } else {
                line(depth + 1, "default");
            }
            statements(entry->statements(), depth + 2);
        };
        // The block stores the clauses in three parts, and this order restores the source order.
        // With case 1, default, case 2, the first list holds case 1 and the last holds case 2, so
        // the lines read case, default, case. Without a default clause the middle step is skipped.
        for (ClauseListNode *list = block->clausesBeforeDefault(); list; list = list->getNext())
            clause(list->getClause());
        if (block->defaultClause())
            clause(block->defaultClause());
        for (ClauseListNode *list = block->clausesAfterDefault(); list; list = list->getNext())
            clause(list->getClause());
        return;
    }
    line(depth, head);
}

// Prints a scope's heading, then its variables, functions and statements. A scope whose data is
// null gets the heading alone, without the constant count.
void Writer::expandScope(const ScopeNode &scope, int depth)
{
    std::string head = className(&scope) + " lines " + std::to_string(scope.firstLine()) + "-" +
                       std::to_string(scope.lastLine());
    head += " features " + features(scope.features());
    ScopeNodeData *data = scope.data();
    if (data)
        head += " constants " + std::to_string(data->m_numConstants);
    line(depth, head);
    if (!data)
        return;
    if (!data->m_varStack.empty()) {
        std::string vars = "vars";
        // Each entry pairs a name with attribute bits, and both marks can apply: a constant x with
        // an initializer prints as "x(const)(init)". The line is left out when nothing is
        // declared.
        for (const auto &entry : data->m_varStack) {
            vars += " " + std::string(entry.first->ascii());
            if (entry.second & DeclarationStacks::VarIsConstant)
                vars += "(const)";
            if (entry.second & DeclarationStacks::VarHasInitializer)
                vars += "(init)";
        }
        line(depth + 1, vars);
    }
    if (!data->m_functionStack.empty()) {
        std::string functions = "functions";
        // Names alone are listed here. The body of a declared function is printed when the walk
        // reaches its FuncDeclNode.
        for (FunctionBodyNode *body : data->m_functionStack)
            functions += " " + std::string(body->ident().ascii());
        line(depth + 1, functions);
    }
    statements(data->m_statements, depth + 1);
}

// Walks the tree depth first. Expanding an expression statement queues its heading and then its
// expression; pushed in reverse, the heading lies on top and is written first, and the expression
// is fully printed before the next statement comes up.
void Writer::run(const ScopeNode &root)
{
    m_stack.push_back({ItemKind::Scope, &root, 0, std::string()});
    while (!m_stack.empty()) {
        // Moved out before the pop, because popping destroys the slot and the item is needed for
        // the rest of the round.
        Item item = std::move(m_stack.back());
        m_stack.pop_back();
        if (item.kind == ItemKind::Text) {
            for (int i = 0; i < item.depth; ++i)
                m_out.write("  ", 2);
            m_out << item.text << '\n';
            // A failed stream ends the walk at once and drops the remaining items. The caller
            // learns of it from the stream's state.
            if (!m_out)
                return;
            continue;
        }
        // Without this the items from the previous round would be pushed a second time.
        m_pending.clear();
        switch (item.kind) {
        case ItemKind::Expression:
            expandExpression(static_cast<const ExpressionNode *>(item.node), item.depth);
            break;
        case ItemKind::Statement:
            expandStatement(static_cast<const StatementNode *>(item.node), item.depth);
            break;
        case ItemKind::Body:
            expandFunctionBody(static_cast<const FunctionBodyNode *>(item.node), item.depth);
            break;
        case ItemKind::Scope:
            expandScope(*static_cast<const ScopeNode *>(item.node), item.depth);
            break;
        // Text items were dealt with above and do not get here; the case makes the switch cover
        // the whole enumeration.
        case ItemKind::Text:
            break;
        }
        // Goes backwards so that the first queued item ends on top of the stack and is handled
        // next, ahead of everything pushed earlier.
        for (auto it = m_pending.rbegin(); it != m_pending.rend(); ++it)
            m_stack.push_back(std::move(*it));
    }
}

// The writer lives for this one call, so trees parsed again for the dump are released on return,
// after their text has been written.
void NodeDumper::dump(const ScopeNode &scope, const Options &options, std::ostream &out)
{
    Writer writer(out, options);
    writer.run(scope);
}

// Collects the same output in memory; the text ends with a line feed, as every line does.
std::string NodeDumper::dump(const ScopeNode &scope, const Options &options)
{
    std::ostringstream out;
    dump(scope, options, out);
    return out.str();
}

} // namespace VS
