#ifndef ParseActions_h
#define ParseActions_h

// The semantic values and node builders of the grammar's actions (Grammar.y): constant folding
// where it is allowed, the choice between the resolve, bracket, dot and error forms of calls,
// assignments and updates, and the merging of declaration lists. Only Grammar.y includes this.

#include "Lexer.h"
#include "Nodes.h"
#include "Parser.h"
#include "ParserContext.h"

#include <cmath>
#include <cstdint>

namespace VS {

// A plain aggregate, filled in member order by createNodeInfo, so reordering the members means
// changing that initialiser too. When values are combined, features are joined with OR and
// constant counts are added, as makeFunctionCallNode does.
template <typename T> struct NodeInfo {
    T m_node;
    CodeFeatures m_features;
    int m_numConstants;
};

// Both wrappers keep their entries in data, and a null pointer to one stands for an empty list.
typedef ParserArenaData<DeclarationStacks::VarStack> VarDeclarations;
typedef ParserArenaData<DeclarationStacks::FunctionStack> FunctionDeclarations;

// Either declaration pointer may be null; makeFunctionDeclaration, for one, passes no variables.
template <typename T> struct NodeDeclarationInfo {
    T m_node;
    VarDeclarations *m_varDeclarations;
    FunctionDeclarations *m_funcDeclarations;
    CodeFeatures m_features;
    int m_numConstants;
};

// Keeping both ends lets a new element be linked after tail without walking the chain, while head
// stays available as the start.
template <typename T> struct NodeList {
    T head;
    T tail;
};

template <typename T> struct NodeListInfo {
    NodeList<T> m_node;
    CodeFeatures m_features;
    int m_numConstants;
};

template <typename T> struct NodeDeclarationListInfo {
    NodeList<T> m_node;
    VarDeclarations *m_varDeclarations;
    FunctionDeclarations *m_funcDeclarations;
    CodeFeatures m_features;
    int m_numConstants;
};

// The names and their initialising expressions travel apart: m_varDeclarations lists what is
// declared, and m_node is what has to be executed.
struct VarDeclListInfo {
    ExpressionNode *m_node;
    VarDeclarations *m_varDeclarations;
    CodeFeatures m_features;
    int m_numConstants;
};

struct ConstDeclListInfo {
    NodeList<ConstDeclNode *> m_node;
    VarDeclarations *m_varDeclarations;
    CodeFeatures m_features;
    int m_numConstants;
};

typedef NodeInfo<ExpressionNode *> ExpressionNodeInfo;
typedef NodeInfo<StatementNode *> FuncDeclNodeInfo;
typedef NodeInfo<FuncExprNode *> FuncExprNodeInfo;
typedef NodeInfo<PropertyNode *> PropertyNodeInfo;
typedef NodeInfo<ArgumentsNode *> ArgumentsNodeInfo;
typedef NodeInfo<ConstDeclNode *> ConstDeclNodeInfo;
typedef NodeDeclarationInfo<StatementNode *> StatementNodeInfo;
typedef NodeDeclarationInfo<CaseBlockNode *> CaseBlockNodeInfo;
typedef NodeDeclarationInfo<CaseClauseNode *> CaseClauseNodeInfo;
typedef NodeDeclarationInfo<SourceElements *> SourceElementsInfo;
typedef NodeListInfo<PropertyListNode *> PropertyListInfo;
typedef NodeListInfo<ArgumentListNode *> ArgumentListInfo;
typedef NodeListInfo<ElementNode *> ElementListInfo;
typedef NodeListInfo<ParameterNode *> ParameterListInfo;
typedef NodeDeclarationListInfo<ClauseListNode *> ClauseListInfo;

template <typename T> inline NodeInfo<T> createNodeInfo(T node, CodeFeatures features, int numConstants)
{
    NodeInfo<T> result = {node, features, numConstants};
    return result;
}

template <typename T>
inline NodeDeclarationInfo<T> createNodeDeclarationInfo(T node, VarDeclarations *varDeclarations,
                                                        FunctionDeclarations *funcDeclarations,
                                                        CodeFeatures features, int numConstants)
{
    NodeDeclarationInfo<T> result = {node, varDeclarations, funcDeclarations, features, numConstants};
    return result;
}

// The first list, with the second's entries appended; the second's storage is emptied (its
// wrapper is freed with the arena).
template <typename T> inline T *mergeDeclarationLists(T *first, T *second)
{
    // With one list missing the other is returned as it is, without copying, and two null lists
    // give null.
    if (!first)
        return second;
    if (!second)
        return first;
    // The two lists must be different objects, since a vector may not insert a range of its own
    // elements. Entries of first stay ahead of those of second, which preserves source order if
    // the caller passes them in that order.
    first->data.insert(first->data.end(), second->data.begin(), second->data.end());
    second->data.clear();
    second->data.shrink_to_fit();
    return first;
}

inline void appendToVarDeclarationList(JSGlobalData *globalData, VarDeclarations *&list,
                                       const Identifier &identifier, unsigned attributes)
{
    if (!list)
        list = new (globalData) VarDeclarations;
    list->data.push_back(std::make_pair(&identifier, attributes));
}

inline void appendToVarDeclarationList(JSGlobalData *globalData, VarDeclarations *&list,
                                       ConstDeclNode *declaration)
{
    unsigned attributes = DeclarationStacks::VarIsConstant;
    if (declaration->initializer())
        attributes |= DeclarationStacks::VarHasInitializer;
    appendToVarDeclarationList(globalData, list, declaration->identifier(), attributes);
}

inline bool isArgumentsName(void *globalPtr, const Identifier &identifier)
{
    return identifier == commonIdentifiersOf(globalPtr).arguments;
}

// Accepts the same two words for which makeGetterOrSetterPropertyNode returns a property and not
// null.
inline bool isGetterOrSetterWord(void *globalPtr, const Identifier &identifier)
{
    const CommonIdentifiers &names = commonIdentifiersOf(globalPtr);
    return identifier == names.get || identifier == names.set;
}

inline const Identifier &nullIdentifier(void *globalPtr)
{
    return commonIdentifiersOf(globalPtr).nullIdentifier;
}

inline int identifierLength(const Identifier &identifier)
{
    return identifier.size();
}

// Turns the number into its string form, so the property key 1 becomes the identifier "1". The
// reference stays valid until the identifier arena is cleared.
inline const Identifier &numericIdentifier(JSGlobalData *globalData, double number)
{
    return parserOf(globalData).arena().identifierArena().makeNumericIdentifier(globalData, number);
}

template <typename Location>
inline void setStatementLocation(StatementNode *statement, const Location &start, const Location &end)
{
    statement->setLoc(start.first_line, end.last_line);
}

// The ECMAScript ToInt32 of a folded constant.
inline int32_t foldToInt32(double value)
{
    // NaN and the infinities convert to 0, and they must be caught before the cast, which is
    // undefined for them.
    if (!std::isfinite(value))
        return 0;
    double truncated = std::trunc(value);
    // Reduces the value modulo 2 to the power 32, dropping the fraction first, so 4294967298.7
    // becomes 2.
    double modulo = std::fmod(truncated, 4294967296.0);
    // fmod keeps the sign of its first argument, and a negative double must not be cast to an
    // unsigned type. For -1.5 the steps are -1, then 4294967295, and the casts turn that back into
    // -1.
    if (modulo < 0)
        modulo += 4294967296.0;
    return static_cast<int32_t>(static_cast<uint32_t>(modulo));
}

// ToUint32 shares its bit pattern with ToInt32, so only the type changes: -1 gives 4294967295.
inline uint32_t foldToUInt32(double value)
{
    return static_cast<uint32_t>(foldToInt32(value));
}

inline NumberNode *makeNumberNode(JSGlobalData *globalData, double value)
{
    return new (globalData) NumberNode(globalData, value);
}

inline ExpressionNode *makeTypeOfNode(JSGlobalData *globalData, ExpressionNode *expression)
{
    if (expression->isResolveNode())
        return new (globalData)
            TypeOfResolveNode(globalData, static_cast<ResolveNode *>(expression)->identifier());
    return new (globalData) TypeOfValueNode(globalData, expression);
}

inline ExpressionNode *makeDeleteNode(JSGlobalData *globalData, ExpressionNode *expression, int start,
                                      int divot, int end)
{
    if (!expression->isLocation())
        return new (globalData) DeleteValueNode(globalData, expression);
    if (expression->isResolveNode())
        return new (globalData)
            DeleteResolveNode(globalData, static_cast<ResolveNode *>(expression)->identifier(), divot,
                              divot - start, end - divot);
    if (expression->isBracketAccessorNode()) {
        BracketAccessorNode *bracket = static_cast<BracketAccessorNode *>(expression);
        return new (globalData) DeleteBracketNode(globalData, bracket->base(), bracket->subscript(), divot,
                                                  divot - start, end - divot);
    }
    ASSERT(expression->isDotAccessorNode());
    DotAccessorNode *dot = static_cast<DotAccessorNode *>(expression);
    return new (globalData)
        DeleteDotNode(globalData, dot->base(), dot->identifier(), divot, divot - start, end - divot);
}

inline ExpressionNode *makeNegateNode(JSGlobalData *globalData, ExpressionNode *operand)
{
    if (operand->isNumber()) {
        NumberNode *number = static_cast<NumberNode *>(operand);
        // Changes the existing node instead of creating one, so the operand must not be in use
        // elsewhere in the tree. Negating a double also turns 0 into -0, as the language requires.
        number->setValue(-number->value());
        return number;
    }
    return new (globalData) NegateNode(globalData, operand);
}

inline ExpressionNode *makeBitwiseNotNode(JSGlobalData *globalData, ExpressionNode *operand)
{
    // Works on the 32-bit integer value: 5.9 is cut to 5, and its complement is -6.
    if (operand->isNumber())
        return makeNumberNode(globalData, ~foldToInt32(static_cast<NumberNode *>(operand)->value()));
    return new (globalData) BitwiseNotNode(globalData, operand);
}

// The cast is unchecked, so callers must have seen isNumber() return true for this node.
inline double numberValue(ExpressionNode *node)
{
    return static_cast<NumberNode *>(node)->value();
}

inline ExpressionNode *makeMultNode(JSGlobalData *globalData, ExpressionNode *left, ExpressionNode *right,
                                    bool rightHasAssignments)
{
    left = left->stripUnaryPlus();
    right = right->stripUnaryPlus();
    if (left->isNumber() && right->isNumber())
        return makeNumberNode(globalData, numberValue(left) * numberValue(right));
    if (left->isNumber() && numberValue(left) == 1)
        return new (globalData) UnaryPlusNode(globalData, right);
    if (right->isNumber() && numberValue(right) == 1)
        return new (globalData) UnaryPlusNode(globalData, left);
    return new (globalData) MultNode(globalData, left, right, rightHasAssignments);
}

inline ExpressionNode *makeDivNode(JSGlobalData *globalData, ExpressionNode *left, ExpressionNode *right,
                                   bool rightHasAssignments)
{
    left = left->stripUnaryPlus();
    right = right->stripUnaryPlus();
    if (left->isNumber() && right->isNumber())
        return makeNumberNode(globalData, numberValue(left) / numberValue(right));
    return new (globalData) DivNode(globalData, left, right, rightHasAssignments);
}

inline ExpressionNode *makeAddNode(JSGlobalData *globalData, ExpressionNode *left, ExpressionNode *right,
                                   bool rightHasAssignments)
{
    if (left->isNumber() && right->isNumber())
        return makeNumberNode(globalData, numberValue(left) + numberValue(right));
    return new (globalData) AddNode(globalData, left, right, rightHasAssignments);
}

inline ExpressionNode *makeSubNode(JSGlobalData *globalData, ExpressionNode *left, ExpressionNode *right,
                                   bool rightHasAssignments)
{
    left = left->stripUnaryPlus();
    right = right->stripUnaryPlus();
    if (left->isNumber() && right->isNumber())
        return makeNumberNode(globalData, numberValue(left) - numberValue(right));
    return new (globalData) SubNode(globalData, left, right, rightHasAssignments);
}

inline ExpressionNode *makeLeftShiftNode(JSGlobalData *globalData, ExpressionNode *left,
                                         ExpressionNode *right, bool rightHasAssignments)
{
    if (left->isNumber() && right->isNumber()) {
        uint32_t shifted = foldToUInt32(numberValue(left)) << (foldToUInt32(numberValue(right)) & 0x1f);
        return makeNumberNode(globalData, static_cast<int32_t>(shifted));
    }
    return new (globalData) LeftShiftNode(globalData, left, right, rightHasAssignments);
}

inline ExpressionNode *makeRightShiftNode(JSGlobalData *globalData, ExpressionNode *left,
                                          ExpressionNode *right, bool rightHasAssignments)
{
    if (left->isNumber() && right->isNumber())
        return makeNumberNode(globalData,
                              foldToInt32(numberValue(left)) >> (foldToUInt32(numberValue(right)) & 0x1f));
    return new (globalData) RightShiftNode(globalData, left, right, rightHasAssignments);
}

// A literal, `this` or another value that is no reference is a syntax error as the target of an
// assignment, ++, -- or for-in; a call is left to fail when it runs.
void checkTarget(JSGlobalData *, ExpressionNode *target, const char *message);
// A regular-expression literal that does not compile is a syntax error.
void checkRegExpLiteral(JSGlobalData *, const Identifier &pattern, const Identifier &flags);
ExpressionNode *makePrefixNode(JSGlobalData *, ExpressionNode *, Operator, int start, int divot, int end);
ExpressionNode *makePostfixNode(JSGlobalData *, ExpressionNode *, Operator, int start, int divot, int end);
ExpressionNode *makeAssignNode(JSGlobalData *, ExpressionNode *left, Operator, ExpressionNode *right,
                               bool leftHasAssignments, bool rightHasAssignments, int start, int divot,
                               int end);
ExpressionNodeInfo makeFunctionCallNode(JSGlobalData *, ExpressionNodeInfo callee,
                                        ArgumentsNodeInfo arguments, int start, int divot, int end);
PropertyNode *makeGetterOrSetterPropertyNode(JSGlobalData *, const Identifier &kind, const Identifier &name,
                                             ParameterNode *, FunctionBodyNode *, const SourceCode &);
ExpressionNode *combineCommaNodes(JSGlobalData *, ExpressionNode *list, ExpressionNode *expression);
StatementNode *makeVarStatementNode(JSGlobalData *, ExpressionNode *);
StatementNodeInfo makeFunctionDeclaration(JSGlobalData *, const Identifier &name, FunctionBodyNode *,
                                          ParameterNode *, CodeFeatures parameterFeatures,
                                          const SourceCode &);
FuncExprNodeInfo makeFunctionExpression(JSGlobalData *, const Identifier &name, FunctionBodyNode *,
                                        ParameterNode *, CodeFeatures parameterFeatures, const SourceCode &);

} // namespace VS

#endif // ParseActions_h
