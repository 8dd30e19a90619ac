#ifndef EarlyErrors_h
#define EarlyErrors_h

// The syntax errors that need the statement's surroundings (a break or continue without a target,
// a duplicate label, a return outside a function) or that the grammar accepts but a program must
// not contain (an assignment to a literal). The grammar reports the surroundings as it goes:
// loops, switches, labels and function bodies begin before their inner statements are reduced
// and end after them, so at a break the open surroundings are exactly those enclosing it. The
// first error found is kept and fails the whole parse, before any code of the text runs.

#include "Identifier.h"
#include "UString.h"
#include <vector>

namespace VS {

class EarlyErrors {
public:
    // A function body parsed on its own (when its function is compiled) is inside a function.
    void reset(bool insideFunction);

    // A body that starts with the "use strict" directive, or lies in one that did, is strict code,
    // where with statements are refused. (A body parsed on its own was checked with its
    // surroundings already.)
    void beginFunctionBody(bool startsWithUseStrict);
    void endFunctionBody();
    void beginLoop();
    // Positions are source offsets of the first tokens of the loop and of its body.
    void endLoop(int loopStart, int bodyStart, int line);
    void beginSwitch();
    void endSwitch();
    // Statement blocks (and the case block of a switch): a function declared directly in one may
    // not share its name with a var declared anywhere in it, nor with the parameter of the catch
    // clause whose block it is. The catch parameter is given just before its block begins.
    void beginBlock();
    void endBlock();
    void catchParameter(const Identifier *);
    void declareVar(const Identifier &, int line);
    void beginLabel(const Identifier &, int line);
    void endLabel(int labelStart, int statementStart);

    // A function declaration may stand where a statement list is, and as the branch of an if
    // statement, but not as the body of a loop or a with statement; a labelled function
    // declaration only in a statement list. Declarations and labelled statements are reported as
    // they are reduced, which is just before the statement around them.
    void functionDeclared(const Identifier &, int start, int line);
    void checkWithBody(int bodyStart, int line);
    void checkIfBranch(int branchStart, int line);

    void checkBreak(const Identifier *label, int line);
    void checkContinue(const Identifier *label, int line);
    void checkReturn(int line);
    void report(const UString &message, int line);
    // An error only the node-building rules find (an assignment, ++ or -- whose target is no
    // reference, an invalid regular-expression literal). Function bodies are read by the
    // node-less rules first, which find the targets themselves (below) but not the patterns: an
    // invalid pattern in a body stays an error of the compiled code, thrown when reached; the
    // body's own parse must not fail where the first one did not.
    void reportOutsideFunctionBody(const UString &message, int line);

    // The node-less rules' view of assignment targets, by the offsets of their first and last
    // tokens: every expression that may be assigned to (a name, a member, a call, or one of them
    // in parentheses) is noted as it is reduced, so a target is valid when it is the last one
    // noted: a target is reduced just before its operator, and anything inside it earlier.
    void noteReference(int start, int end);
    bool isReference(int start, int end) const { return start == m_referenceStart && end == m_referenceEnd; }
    void noteLeftHandSide(int start, int end);
    // At an assignment operator: the left-hand side just reduced must be a reference.
    void checkAssignmentTarget(int line);
    void checkUpdateTarget(int start, int end, const char *message, int line);

    bool hadError() const { return m_hadError; }
    const UString &message() const { return m_message; }
    int line() const { return m_line; }

private:
    enum class Kind { FunctionBody, Loop, Switch, Label, Block };
    struct Scope {
        Scope(Kind kind, const Identifier *label) : kind(kind), label(label) {}
        Kind kind;
        const Identifier *label;
        // The first continue naming this label from inside a loop: an error unless the label
        // turns out to name a loop itself.
        int continueLine = -1;
        bool strict = false; // function bodies
        // Blocks and switches: the functions declared directly in them, the vars declared in them
        // and a catch clause's parameter.
        std::vector<const Identifier *> functions;
        std::vector<const Identifier *> vars;
        const Identifier *catchParameter = nullptr;
        // The first function declared after a var or catch parameter of its name.
        struct Clash {
            const Identifier *name = nullptr;
            int start = -1;
            int line = -1;
            explicit operator bool() const { return name; }
        } clashingFunction;
    };
    static bool isBlock(Kind kind) { return kind == Kind::Block || kind == Kind::Switch; }
    bool isOwnBodyBlock() const;
    void reportClashOfEndingBlock();
    // The block a declaration at this point belongs to directly (through labels), or null.
    Scope *blockOfDeclaration();
    void reportRedeclaration(const Identifier &, int line);
    bool inStrictCode() const;
    void checkNotFunctionBody(int bodyStart, int line);
    void pop(Kind);
    // The label's scope inside the innermost function body, or null; loopInside answers whether a
    // loop lies between it and the current statement.
    Scope *findLabel(const Identifier &, bool *loopInside = nullptr);

    // Where the last function declaration, loop, labelled function declaration and labelled loop
    // reduced began; -1 for none.
    int m_lastFunctionStart = -1;
    int m_lastLoopStart = -1;
    int m_lastLabelledFunctionStart = -1;
    int m_lastLabelledLoopStart = -1;
    const Identifier *m_pendingCatchParameter = nullptr;

    std::vector<Scope> m_scopes;
    int m_lastLoopOffset = -1;
    int m_referenceStart = -1;
    int m_referenceEnd = -1;
    int m_leftHandSideStart = -1;
    int m_leftHandSideEnd = -1;
    bool m_parsingFunctionBody = false;
    bool m_hadError = false;
    UString m_message;
    int m_line = -1;
};

} // namespace VS

#endif // EarlyErrors_h
