/*
 * Keeps a stack of the loops, switches, labels, blocks and function bodies open at the current
 * point of the parse, and checks each statement against it. The begin and end calls push and pop
 * scopes and have to nest as the source does; the checks in between search from the innermost
 * scope outwards and mostly stop at the nearest function body. What a finished statement was is
 * remembered only by the offset where it began, so the check of an enclosing statement has to
 * follow before another of that kind is reduced. Every error ends in report(), which keeps the
 * first.
 */
#include "EarlyErrors.h"

#include "BuiltinText.h"

namespace VS {

// Leaves nothing of an earlier parse behind. With insideFunction a function body scope lies at the
// bottom of the stack, which is what makes a top-level return acceptable to checkReturn().
void EarlyErrors::reset(bool insideFunction)
{
    m_scopes.clear();
    m_parsingFunctionBody = insideFunction;
    if (insideFunction)
        m_scopes.push_back({Kind::FunctionBody, nullptr});
    m_lastLoopOffset = -1;
    m_referenceStart = m_referenceEnd = -1;
    m_leftHandSideStart = m_leftHandSideEnd = -1;
    m_hadError = false;
    m_message = UString();
    m_line = -1;
    m_lastFunctionStart = m_lastLoopStart = m_lastLabelledFunctionStart = m_lastLabelledLoopStart = -1;
    m_pendingCatchParameter = nullptr;
}

void EarlyErrors::beginFunctionBody(bool startsWithUseStrict)
{
    Scope body = {Kind::FunctionBody, nullptr};
    // Has to be worked out before the push: inStrictCode() reads the innermost body, which at this
    // point is still the surrounding one.
    body.strict = startsWithUseStrict || inStrictCode();
    m_scopes.push_back(body);
}

bool EarlyErrors::inStrictCode() const
{
    for (auto scope = m_scopes.rbegin(); scope != m_scopes.rend(); ++scope) {
        if (scope->kind == Kind::FunctionBody)
            return scope->strict;
    }
    return false;
}
void EarlyErrors::endFunctionBody()
{
    pop(Kind::FunctionBody);
}
void EarlyErrors::beginSwitch()
{
    m_scopes.push_back({Kind::Switch, nullptr});
}
void EarlyErrors::endSwitch()
{
    // The clash is stored in the scope itself, so it must be reported before the pop discards it.
    reportClashOfEndingBlock();
    pop(Kind::Switch);
}

// A function body parsed on its own is read as a program of one block, its braces: that block is
// the body itself, not a block in it.
bool EarlyErrors::isOwnBodyBlock() const
{
    return m_parsingFunctionBody && m_scopes.size() == 1;
}

void EarlyErrors::beginBlock()
{
    Scope block = {isOwnBodyBlock() ? Kind::FunctionBody : Kind::Block, nullptr};
    block.catchParameter = m_pendingCatchParameter;
    // The parameter belongs to the catch clause's own block only; left pending, it would also be
    // given to the next block opened.
    m_pendingCatchParameter = nullptr;
    m_scopes.push_back(block);
}

void EarlyErrors::reportClashOfEndingBlock()
{
    if (!m_scopes.empty() && m_scopes.back().clashingFunction)
        reportRedeclaration(*m_scopes.back().clashingFunction.name, m_scopes.back().clashingFunction.line);
}

void EarlyErrors::endBlock()
{
    reportClashOfEndingBlock();
    // The body's own braces were pushed as a FunctionBody by beginBlock(), so pop(Kind::Block)
    // would not match them. Two open scopes mean that block and the one from reset().
    if (m_parsingFunctionBody && m_scopes.size() == 2 && m_scopes.back().kind == Kind::FunctionBody)
        m_scopes.pop_back();
    else
        pop(Kind::Block);
}

void EarlyErrors::catchParameter(const Identifier *name)
{
    m_pendingCatchParameter = name;
}

void EarlyErrors::reportRedeclaration(const Identifier &name, int line)
{
    report(concatenateTexts({"Redeclaration of '", name.ustring(), "' in a block."}), line);
}

// A var belongs to the function, so it meets every block around it up to the function's body.
void EarlyErrors::declareVar(const Identifier &name, int line)
{
    // In `{ function f() {} { var f; } }` the var passes the inner block, then finds f among the
    // outer block's functions and is reported. Loops and labels hold no declarations and are
    // passed over.
    for (auto scope = m_scopes.rbegin(); scope != m_scopes.rend() && scope->kind != Kind::FunctionBody;
         ++scope) {
        if (!isBlock(scope->kind))
            continue;
        for (const Identifier *function : scope->functions) {
            if (*function == name)
                reportRedeclaration(name, line);
        }
        // Noted in every block passed, so that a function of this name declared later in one of
        // them clashes too. Only the pointer is kept: the identifier must outlive the scope.
        scope->vars.push_back(&name);
    }
}

void EarlyErrors::beginLoop()
{
    m_scopes.push_back({Kind::Loop, nullptr});
}
void EarlyErrors::endLoop(int loopStart, int bodyStart, int line)
{
    pop(Kind::Loop);
    checkNotFunctionBody(bodyStart, line);
    // Lets endLabel() recognise that the statement it labels is this loop.
    m_lastLoopStart = loopStart;
}

void EarlyErrors::beginLabel(const Identifier &label, int line)
{
    // Searched before the push, or the label would find itself. Labels already ended are off the
    // stack, so `a: ; a: ;` is no duplicate.
    if (findLabel(label))
        report(concatenateTexts({"Duplicate label: ", label.ustring(), "."}), line);
    m_scopes.push_back({Kind::Label, &label});
}

void EarlyErrors::endLabel(int labelStart, int statementStart)
{
    // For `a: b: while (1) continue a;` the loop starts at 6 and b at 3. Ending b matches 6 and
    // records 3 as a labelled loop; ending a then matches 3, so its continue is valid. In `a: {
    // while (1) continue a; }` the statement starts at the brace, not at the loop, and the
    // continue is reported.
    bool labelsLoop = statementStart == m_lastLoopStart || statementStart == m_lastLabelledLoopStart;
    if (!m_scopes.empty() && m_scopes.back().kind == Kind::Label && m_scopes.back().continueLine >= 0 &&
        !labelsLoop)
        report("Invalid continue statement.", m_scopes.back().continueLine);
    pop(Kind::Label);
    if (labelsLoop)
        m_lastLabelledLoopStart = labelStart;
    if (statementStart == m_lastFunctionStart || statementStart == m_lastLabelledFunctionStart)
        m_lastLabelledFunctionStart = labelStart;
}

// A declaration directly in a block (through labels) belongs to it; in a function body or a
// program it is an ordinary declaration of the function.
EarlyErrors::Scope *EarlyErrors::blockOfDeclaration()
{
    auto scope = m_scopes.rbegin();
    while (scope != m_scopes.rend() && scope->kind == Kind::Label)
        ++scope;
    // The pointer leads into m_scopes and holds only until the next scope is pushed or popped.
    return scope != m_scopes.rend() && isBlock(scope->kind) ? &*scope : nullptr;
}

void EarlyErrors::functionDeclared(const Identifier &name, int start, int line)
{
    // Set before the early return, because loop, with and if checks need the offset outside blocks
    // as well.
    m_lastFunctionStart = start;
    Scope *scope = blockOfDeclaration();
    if (!scope)
        return;
    bool clashes = scope->catchParameter && *scope->catchParameter == name;
    for (const Identifier *var : scope->vars)
        clashes = clashes || *var == name;
    // Reported when the block ends: the declaration may yet turn out to be an if branch.
    if (clashes && !scope->clashingFunction)
        scope->clashingFunction = {&name, start, line};
    scope->functions.push_back(&name);
}

void EarlyErrors::checkNotFunctionBody(int bodyStart, int line)
{
    // In `while (x) function f() {}` both the body and the last function declared start at offset
    // 10, which shows that the function is the whole body.
    if (bodyStart == m_lastFunctionStart || bodyStart == m_lastLabelledFunctionStart)
        report("Function declarations are not allowed as the body of a loop or with statement.", line);
}

void EarlyErrors::checkWithBody(int bodyStart, int line)
{
    if (inStrictCode())
        report("With statements are not allowed in strict mode code.", line);
    checkNotFunctionBody(bodyStart, line);
}

void EarlyErrors::checkIfBranch(int branchStart, int line)
{
    // A function that is the whole branch is not declared in the block around the if.
    if (branchStart == m_lastFunctionStart) {
        // Takes back what functionDeclared() just did. In `{ var f; if (x) function f() {} }` the
        // function starts at 16, as does the branch, so f leaves the list and its clash is
        // dropped. A clash left by another function has a different start and stays.
        Scope *scope = blockOfDeclaration();
        if (scope && !scope->functions.empty())
            scope->functions.pop_back();
        if (scope && scope->clashingFunction && scope->clashingFunction.start == branchStart)
            scope->clashingFunction = {};
    }
    if (branchStart == m_lastLabelledFunctionStart)
        report("Labelled function declarations are not allowed as the branch of an if statement.", line);
}

// After a recovered syntax error the grammar may end a scope that never began; the parse fails
// anyway, so a mismatch only has to be harmless.
void EarlyErrors::pop(Kind kind)
{
    if (!m_scopes.empty() && m_scopes.back().kind == kind)
        m_scopes.pop_back();
}

EarlyErrors::Scope *EarlyErrors::findLabel(const Identifier &label, bool *loopInside)
{
    bool sawLoop = false;
    for (auto scope = m_scopes.rbegin(); scope != m_scopes.rend() && scope->kind != Kind::FunctionBody;
         ++scope) {
        // The search runs outwards, so sawLoop covers just the loops inside the label. In `while
        // (1) a: { continue a; }` the loop is outside it and does not count.
        if (scope->kind == Kind::Label && *scope->label == label) {
            if (loopInside)
                *loopInside = sawLoop;
            return &*scope;
        }
        sawLoop = sawLoop || scope->kind == Kind::Loop;
    }
    return nullptr;
}

void EarlyErrors::checkBreak(const Identifier *label, int line)
{
    if (label) {
        // A labelled break may leave any labelled statement, so no loop or switch is needed.
        if (!findLabel(*label))
            report(concatenateTexts({"Undefined label: '", label->ustring(), "'."}), line);
        return;
    }
    for (auto scope = m_scopes.rbegin(); scope != m_scopes.rend() && scope->kind != Kind::FunctionBody;
         ++scope) {
        if (scope->kind == Kind::Loop || scope->kind == Kind::Switch)
            return;
    }
    report("Invalid break statement.", line);
}

void EarlyErrors::checkContinue(const Identifier *label, int line)
{
    if (label) {
        bool loopInside = false;
        Scope *scope = findLabel(*label, &loopInside);
        if (!scope)
            report(concatenateTexts({"Undefined label: '", label->ustring(), "'."}), line);
        else if (!loopInside)
            report("Invalid continue statement.", line);
        else if (scope->continueLine < 0)
            scope->continueLine = line;
        return;
    }
    for (auto scope = m_scopes.rbegin(); scope != m_scopes.rend() && scope->kind != Kind::FunctionBody;
         ++scope) {
        if (scope->kind == Kind::Loop)
            return;
    }
    report("Invalid continue statement.", line);
}

void EarlyErrors::checkReturn(int line)
{
    // One open function body at any depth is enough, since a body's scope goes when the body ends.
    for (const Scope &scope : m_scopes) {
        if (scope.kind == Kind::FunctionBody)
            return;
    }
    report("Invalid return statement.", line);
}

void EarlyErrors::noteReference(int start, int end)
{
    m_referenceStart = start;
    m_referenceEnd = end;
}

void EarlyErrors::noteLeftHandSide(int start, int end)
{
    m_leftHandSideStart = start;
    m_leftHandSideEnd = end;
}

void EarlyErrors::checkAssignmentTarget(int line)
{
    // In `a = 1` the name a is noted as reference and as left-hand side, both (0, 0). In `1 = a`
    // nothing has been noted as a reference at (0, 0), so the assignment is refused.
    if (!isReference(m_leftHandSideStart, m_leftHandSideEnd))
        report("Left side of assignment is not a reference.", line);
}

void EarlyErrors::checkUpdateTarget(int start, int end, const char *message, int line)
{
    if (!isReference(start, end))
        report(message, line);
}

void EarlyErrors::reportOutsideFunctionBody(const UString &message, int line)
{
    if (!m_parsingFunctionBody)
        report(message, line);
}

void EarlyErrors::report(const UString &message, int line)
{
    if (m_hadError)
        return;
    m_hadError = true;
    m_message = message;
    m_line = line;
}

} // namespace VS
