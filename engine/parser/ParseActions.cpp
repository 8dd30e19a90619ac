#include "ParseActions.h"

#include "BuiltinText.h"
#include "RegExp.h"

namespace VS {

void checkTarget(JSGlobalData *globalData, ExpressionNode *target, const char *message)
{
    if (!target->isFunctionCall())
        parserOf(globalData)
            .earlyErrors()
            .reportOutsideFunctionBody(message, lexerOf(globalData).currentLine());
}

void checkRegExpLiteral(JSGlobalData *globalData, const Identifier &pattern, const Identifier &flags)
{
    RefPtr<RegExp> regExp = RegExp::create(globalData, pattern.ustring(), flags.ustring());
    if (!regExp->isValid())
        parserOf(globalData)
            .earlyErrors()
            .reportOutsideFunctionBody(
                concatenateTexts({"Invalid regular expression: ", UString(regExp->errorMessage())}),
                lexerOf(globalData).currentLine());
}

ExpressionNode *makePrefixNode(JSGlobalData *globalData, ExpressionNode *expression, Operator oper, int start,
                               int divot, int end)
{
    if (!expression->isLocation()) {
        checkTarget(globalData, expression,
                    oper == OpPlusPlus ? "Prefix ++ operator applied to value that is not a reference."
                                       : "Prefix -- operator applied to value that is not a reference.");
        return new (globalData)
            PrefixErrorNode(globalData, expression, oper, divot, divot - start, end - divot);
    }

    if (expression->isResolveNode()) {
        ResolveNode *resolve = static_cast<ResolveNode *>(expression);
        return new (globalData)
            PrefixResolveNode(globalData, resolve->identifier(), oper, divot, divot - start, end - divot);
    }
    if (expression->isBracketAccessorNode()) {
        BracketAccessorNode *bracket = static_cast<BracketAccessorNode *>(expression);
        PrefixBracketNode *node = new (globalData) PrefixBracketNode(
            globalData, bracket->base(), bracket->subscript(), oper, divot, divot - start, end - divot);
        node->setSubexpressionInfo(bracket->divot(), bracket->startOffset());
        return node;
    }
    ASSERT(expression->isDotAccessorNode());
    DotAccessorNode *dot = static_cast<DotAccessorNode *>(expression);
    PrefixDotNode *node = new (globalData)
        PrefixDotNode(globalData, dot->base(), dot->identifier(), oper, divot, divot - start, end - divot);
    node->setSubexpressionInfo(dot->divot(), dot->startOffset());
    return node;
}

ExpressionNode *makePostfixNode(JSGlobalData *globalData, ExpressionNode *expression, Operator oper,
                                int start, int divot, int end)
{
    if (!expression->isLocation()) {
        checkTarget(globalData, expression,
                    oper == OpPlusPlus ? "Postfix ++ operator applied to value that is not a reference."
                                       : "Postfix -- operator applied to value that is not a reference.");
        return new (globalData)
            PostfixErrorNode(globalData, expression, oper, divot, divot - start, end - divot);
    }

    if (expression->isResolveNode()) {
        ResolveNode *resolve = static_cast<ResolveNode *>(expression);
        return new (globalData)
            PostfixResolveNode(globalData, resolve->identifier(), oper, divot, divot - start, end - divot);
    }
    if (expression->isBracketAccessorNode()) {
        BracketAccessorNode *bracket = static_cast<BracketAccessorNode *>(expression);
        PostfixBracketNode *node = new (globalData) PostfixBracketNode(
            globalData, bracket->base(), bracket->subscript(), oper, divot, divot - start, end - divot);
        node->setSubexpressionInfo(bracket->divot(), bracket->endOffset());
        return node;
    }
    ASSERT(expression->isDotAccessorNode());
    DotAccessorNode *dot = static_cast<DotAccessorNode *>(expression);
    PostfixDotNode *node = new (globalData)
        PostfixDotNode(globalData, dot->base(), dot->identifier(), oper, divot, divot - start, end - divot);
    node->setSubexpressionInfo(dot->divot(), dot->endOffset());
    return node;
}

ExpressionNode *makeAssignNode(JSGlobalData *globalData, ExpressionNode *left, Operator oper,
                               ExpressionNode *right, bool leftHasAssignments, bool rightHasAssignments,
                               int start, int divot, int end)
{
    if (!left->isLocation()) {
        checkTarget(globalData, left, "Left side of assignment is not a reference.");
        return new (globalData)
            AssignErrorNode(globalData, left, oper, right, divot, divot - start, end - divot);
    }

    if (left->isResolveNode()) {
        ResolveNode *resolve = static_cast<ResolveNode *>(left);
        if (oper == OpEqual) {
            AssignResolveNode *node = new (globalData)
                AssignResolveNode(globalData, resolve->identifier(), right, rightHasAssignments);
            node->setExceptionSourceCode(divot, divot - start, end - divot);
            return node;
        }
        return new (globalData) ReadModifyResolveNode(globalData, resolve->identifier(), oper, right,
                                                      rightHasAssignments, divot, divot - start, end - divot);
    }
    if (left->isBracketAccessorNode()) {
        BracketAccessorNode *bracket = static_cast<BracketAccessorNode *>(left);
        if (oper == OpEqual) {
            uint32_t accessorDivot = bracket->divot();
            return new (globalData) AssignBracketNode(
                globalData, bracket->base(), bracket->subscript(), right, leftHasAssignments,
                rightHasAssignments, accessorDivot, accessorDivot - start, end - accessorDivot);
        }
        ReadModifyBracketNode *node = new (globalData)
            ReadModifyBracketNode(globalData, bracket->base(), bracket->subscript(), oper, right,
                                  leftHasAssignments, rightHasAssignments, divot, divot - start, end - divot);
        node->setSubexpressionInfo(bracket->divot(), bracket->endOffset());
        return node;
    }
    ASSERT(left->isDotAccessorNode());
    DotAccessorNode *dot = static_cast<DotAccessorNode *>(left);
    if (oper == OpEqual) {
        uint32_t accessorDivot = dot->divot();
        return new (globalData)
            AssignDotNode(globalData, dot->base(), dot->identifier(), right, rightHasAssignments,
                          accessorDivot, accessorDivot - start, end - accessorDivot);
    }
    ReadModifyDotNode *node =
        new (globalData) ReadModifyDotNode(globalData, dot->base(), dot->identifier(), oper, right,
                                           rightHasAssignments, divot, divot - start, end - divot);
    node->setSubexpressionInfo(dot->divot(), dot->endOffset());
    return node;
}

ExpressionNodeInfo makeFunctionCallNode(JSGlobalData *globalData, ExpressionNodeInfo callee,
                                        ArgumentsNodeInfo arguments, int start, int divot, int end)
{
    CodeFeatures features = callee.m_features | arguments.m_features;
    int numConstants = callee.m_numConstants + arguments.m_numConstants;
    ExpressionNode *node = callee.m_node;

    if (!node->isLocation())
        return createNodeInfo<ExpressionNode *>(
            new (globalData)
                FunctionCallValueNode(globalData, node, arguments.m_node, divot, divot - start, end - divot),
            features, numConstants);

    if (node->isResolveNode()) {
        ResolveNode *resolve = static_cast<ResolveNode *>(node);
        const Identifier &identifier = resolve->identifier();
        if (identifier == commonIdentifiersOf(globalData).eval)
            return createNodeInfo<ExpressionNode *>(
                new (globalData)
                    EvalFunctionCallNode(globalData, arguments.m_node, divot, divot - start, end - divot),
                FeatureEval | features, numConstants);
        return createNodeInfo<ExpressionNode *>(
            new (globalData) FunctionCallResolveNode(globalData, identifier, arguments.m_node, divot,
                                                     divot - start, end - divot),
            features, numConstants);
    }
    if (node->isBracketAccessorNode()) {
        BracketAccessorNode *bracket = static_cast<BracketAccessorNode *>(node);
        FunctionCallBracketNode *call =
            new (globalData) FunctionCallBracketNode(globalData, bracket->base(), bracket->subscript(),
                                                     arguments.m_node, divot, divot - start, end - divot);
        call->setSubexpressionInfo(bracket->divot(), bracket->endOffset());
        return createNodeInfo<ExpressionNode *>(call, features, numConstants);
    }
    ASSERT(node->isDotAccessorNode());
    DotAccessorNode *dot = static_cast<DotAccessorNode *>(node);
    const CommonIdentifiers &names = commonIdentifiersOf(globalData);
    FunctionCallDotNode *call;
    if (dot->identifier() == names.call)
        call = new (globalData) CallFunctionCallDotNode(globalData, dot->base(), dot->identifier(),
                                                        arguments.m_node, divot, divot - start, end - divot);
    else if (dot->identifier() == names.apply)
        call = new (globalData) ApplyFunctionCallDotNode(globalData, dot->base(), dot->identifier(),
                                                         arguments.m_node, divot, divot - start, end - divot);
    else
        call = new (globalData) FunctionCallDotNode(globalData, dot->base(), dot->identifier(),
                                                    arguments.m_node, divot, divot - start, end - divot);
    call->setSubexpressionInfo(dot->divot(), dot->endOffset());
    return createNodeInfo<ExpressionNode *>(call, features, numConstants);
}

PropertyNode *makeGetterOrSetterPropertyNode(JSGlobalData *globalData, const Identifier &kind,
                                             const Identifier &name, ParameterNode *parameters,
                                             FunctionBodyNode *body, const SourceCode &source)
{
    const CommonIdentifiers &names = commonIdentifiersOf(globalData);
    PropertyNode::Type type;
    if (kind == names.get)
        type = PropertyNode::Getter;
    else if (kind == names.set)
        type = PropertyNode::Setter;
    else
        return nullptr;
    FuncExprNode *function =
        new (globalData) FuncExprNode(globalData, names.nullIdentifier, body, source, parameters);
    return new (globalData) PropertyNode(globalData, name, function, type);
}

// Extends an existing CommaNode in place, so a, b, c becomes one node with three entries, not
// nested pairs. A null list means nothing has been collected yet, and expression then comes back
// unwrapped.
ExpressionNode *combineCommaNodes(JSGlobalData *globalData, ExpressionNode *list, ExpressionNode *expression)
{
    if (!list)
        return expression;
    if (list->isCommaNode()) {
        static_cast<CommaNode *>(list)->append(expression);
        return list;
    }
    return new (globalData) CommaNode(globalData, list, expression);
}

// A null expression means that no variable is initialised, as in "var a;", which leaves nothing to
// execute.
StatementNode *makeVarStatementNode(JSGlobalData *globalData, ExpressionNode *expression)
{
    if (!expression)
        return new (globalData) EmptyStatementNode(globalData);
    return new (globalData) VarStatementNode(globalData, expression);
}

StatementNodeInfo makeFunctionDeclaration(JSGlobalData *globalData, const Identifier &name,
                                          FunctionBodyNode *body, ParameterNode *parameters,
                                          CodeFeatures parameterFeatures, const SourceCode &source)
{
    FuncDeclNode *declaration = new (globalData) FuncDeclNode(globalData, name, body, source, parameters);
    if (parameterFeatures & FeatureArguments)
        body->setUsesArguments();
    FunctionDeclarations *functions = new (globalData) FunctionDeclarations;
    functions->data.push_back(body);
    CodeFeatures features =
        FeatureClosure | parameterFeatures | (isArgumentsName(globalData, name) ? FeatureArguments : 0);
    return createNodeDeclarationInfo<StatementNode *>(declaration, nullptr, functions, features, 0);
}

FuncExprNodeInfo makeFunctionExpression(JSGlobalData *globalData, const Identifier &name,
                                        FunctionBodyNode *body, ParameterNode *parameters,
                                        CodeFeatures parameterFeatures, const SourceCode &source)
{
    FuncExprNode *expression = new (globalData) FuncExprNode(globalData, name, body, source, parameters);
    if (parameterFeatures & FeatureArguments)
        body->setUsesArguments();
    return createNodeInfo<FuncExprNode *>(expression, FeatureClosure | parameterFeatures, 0);
}

} // namespace VS
