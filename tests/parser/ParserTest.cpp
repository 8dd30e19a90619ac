/*
 * Feeds the parser short texts and compares the outcome with tables of expected results. For an
 * accepted text that is mostly a dump of the tree, whose first line carries the program's features
 * and literal count; for a refused one it is the error line and message. Small helpers search the
 * dump, cut out its first line or check a table of errors. Some tests call the parser directly, to
 * see who owns the nodes once a parse has ended, and others use very deep or very long texts.
 * Expectations are literal text, so a change to the dump format shows up here too.
 */
#include "ParserTestSupport.h"

#include <cstdio>
#include <cstring>
#include <set>

namespace VS {
namespace {

// The line decides how a row is read. At 0 the text must parse and the message is not looked at,
// which is why accepted rows leave it empty; otherwise it counts from 1, the first line handed to
// the parse.
struct EarlyErrorCase {
    std::u16string source;
    int line; // 0: the text parses
    const char *message;
};

class ParserTest : public FrontEndTest {
protected:
    // Each text fails the parse with its line and message, or parses when its line is 0.
    template <size_t count> void expectEarlyErrors(const EarlyErrorCase (&cases)[count])
    {
        // The EXPECT macros record a failure and carry on, so one bad row does not hide the rows
        // after it.
        for (const EarlyErrorCase &c : cases) {
            ParseResult result = parse(c.source, 1, NodeDumper::Options(), false);
            // Copying UTF-16 units into char keeps just the low byte, which is enough because the
            // copy only labels a failure.
            std::string source(c.source.begin(), c.source.end());
            // An accepted text has no error to compare, so its row ends before the line and
            // message are checked.
            if (!c.line) {
                EXPECT_TRUE(result.ok) << source << ": " << result.message;
                continue;
            }
            EXPECT_FALSE(result.ok) << source;
            EXPECT_EQ(result.errorLine, c.line) << source;
            EXPECT_EQ(result.message, c.message) << source;
        }
    }

    // Finds the fragment anywhere in the dump. Line breaks and indentation inside the fragment
    // count, and they are what ties a child node to its parent. A refused text and a missing
    // fragment are both recorded as failures here, so callers need not look at the returned value.
    bool contains(const std::u16string &source, const std::string &fragment)
    {
        ParseResult result = parse(source);
        if (!result.ok) {
            // ADD_FAILURE does not leave the function, so the return is needed to keep the search
            // away from the tree of a failed parse.
            ADD_FAILURE() << "parse failed at line " << result.errorLine << ": "
                          << std::string(source.begin(), source.end());
            return false;
        }
        bool found = result.tree.find(fragment) != std::string::npos;
        if (!found)
            ADD_FAILURE() << "missing \"" << fragment << "\" in the tree of "
                          << std::string(source.begin(), source.end()) << ":\n"
                          << result.tree;
        return found;
    }

    // Returns the program's own line of the dump. A refused text yields a string that equals no
    // expected header, so a comparison with one fails and shows the error line at once.
    std::string header(const std::u16string &source)
    {
        ParseResult result = parse(source);
        if (!result.ok)
            return "error at line " + std::to_string(result.errorLine);
        // If the dump held no line break, find would give npos and substr would return the whole
        // text.
        return result.tree.substr(0, result.tree.find('\n'));
    }
};

// Number literals are folded step by step: 2 * 3 + 1 becomes 6 + 1 and then 7, and 10 - +4 becomes
// 6. A string operand leaves the addition in place, and 1 % 2 and 16 >>> 2 keep their nodes
// although both sides are constant. In (1 + 2) + a just the inner sum is folded, to 3.
TEST_F(ParserTest, ConstantFoldingOnlyWhereAllowed)
{
    // The shift rows follow the 32-bit rules of the language. A count uses its low five bits, so 1
    // << 33 shifts by 1 and gives 2, and -1 >> 28 fills with the sign bit and stays -1. The row
    // for -0 guards the sign of zero, which an integer could not hold and which a script can
    // observe, since 1 / -0 is -Infinity.
    struct Case {
        std::u16string source;
        const char *fragment;
    } cases[] = {
        {u"x = 2 * 3 + 1", "AssignResolveNode \"x\"\n      NumberNode type=4 7\n"},
        {u"-5", "ExprStatementNode lines 1-1\n    NumberNode type=4 -5\n"},
        {u"~5", "NumberNode type=4 -6\n"},
        {u"1 << 33", "NumberNode type=4 2\n"},
        {u"-1 >> 28", "NumberNode type=4 -1\n"},
        {u"1 / 0", "NumberNode type=4 Infinity\n"},
        {u"-0", "NumberNode type=4 -0\n"},
        {u"10 - +4", "NumberNode type=4 6\n"},
        {u"a * 1", "UnaryPlusNode type=4 op_number_of\n      ResolveNode \"a\"\n"},
        {u"1 * a", "UnaryPlusNode type=4 op_number_of\n      ResolveNode \"a\"\n"},
        {u"+a * +b", "MultNode type=5 op_multiply\n      ResolveNode \"a\"\n      ResolveNode \"b\"\n"},
        {u"\"a\" + 1", "AddNode type=8 op_add\n      StringNode type=8 \"a\"\n      NumberNode type=4 1\n"},
        {u"a + b", "AddNode type=13 op_add\n"},
        {u"(1 + 2) + a", "AddNode type=13 op_add\n      NumberNode type=4 3\n"},
        {u"1 % 2", "ModNode type=5 op_remainder\n"},
        {u"16 >>> 2", "UnsignedRightShiftNode type=5 op_shift_right_unsigned\n"},
        {u"-a", "NegateNode type=5 op_negate\n"},
        {u"a > b", "GreaterNode type=32 op_less_than\n      ResolveNode \"a\"\n      ResolveNode \"b\"\n"},
        {u"a >= b", "GreaterEqNode type=32 op_less_equal\n"},
    };
    // Multiplying by the literal 1 does no more than convert the other operand to a number, so a
    // UnaryPlusNode stands in for it on either side. Multiplication converts its operands anyway,
    // so +a * +b loses both plus signs. The row a > b uses op_less_than, yet its operands stay
    // listed in source order, a before b.
    for (const Case &c : cases)
        contains(c.source, c.fragment);
}

// The shape of the callee picks the node: a bare name, a dot, a bracket or some other value. After
// a dot, call and apply get nodes of their own by name alone, since the parser cannot know what f
// will hold at run time.
TEST_F(ParserTest, CallsChooseTheirNodeByCallee)
{
    struct Case {
        std::u16string source;
        const char *fragment;
        // True when the callee is the plain name eval, with or without parentheses around it;
        // o.eval(s) is an ordinary method call and leaves the feature off.
        bool usesEval;
    } cases[] = {
        {u"f()", "FunctionCallResolveNode \"f\"\n", false},
        {u"o.f()", "FunctionCallDotNode \"f\"\n", false},
        {u"o[k]()", "FunctionCallBracketNode\n", false},
        {u"eval(s)", "EvalFunctionCallNode\n      arguments 1\n", true},
        {u"(eval)(s)", "EvalFunctionCallNode\n", true},
        {u"f.call(t)", "CallFunctionCallDotNode \"call\"\n", false},
        {u"f.apply(t, a)", "ApplyFunctionCallDotNode \"apply\"\n", false},
        {u"(1)()", "FunctionCallValueNode\n      NumberNode type=4 1\n      arguments 0\n", false},
        {u"o.eval(s)", "FunctionCallDotNode \"eval\"\n", false},
        {u"new F", "NewExprNode\n      ResolveNode \"F\"\n", false},
        {u"new F(1, 2)", "NewExprNode\n      ResolveNode \"F\"\n      arguments 2\n", false},
    };
    for (const Case &c : cases) {
        contains(c.source, c.fragment);
        // The search is limited to the first line because the rest of the dump for o.eval(s) holds
        // "eval" as a property name, which would count as a match.
        EXPECT_EQ(header(c.source).find("eval") != std::string::npos, c.usesEval)
            << std::string(c.source.begin(), c.source.end());
    }
}

// A call as the target, as in f()++ or f() = 2, does not fail the parse but ends in an error node.
// The typeof of a bare name has its own node, for the language makes typeof of an undeclared name
// give "undefined", where a plain read of that name would throw.
TEST_F(ParserTest, UpdatesAndAssignmentsChooseTheirNodeByTarget)
{
    struct Case {
        std::u16string source;
        const char *fragment;
    } cases[] = {
        {u"x++", "PostfixResolveNode type=4 ++ \"x\"\n"},
        {u"o.x++", "PostfixDotNode ++ \"x\"\n"},
        {u"o[i]--", "PostfixBracketNode --\n"},
        {u"f()++", "PostfixErrorNode ++\n"},
        {u"++x", "PrefixResolveNode type=4 ++ \"x\"\n"},
        {u"--o.x", "PrefixDotNode -- \"x\"\n"},
        {u"++o[i]", "PrefixBracketNode ++\n"},
        {u"++f()", "PrefixErrorNode ++\n      FunctionCallResolveNode \"f\"\n"},
        {u"f() = 2", "AssignErrorNode =\n"},
        {u"x = 1", "AssignResolveNode \"x\"\n"},
        {u"x += 1", "ReadModifyResolveNode += \"x\"\n"},
        {u"o.x = 1", "AssignDotNode \"x\"\n"},
        {u"o.x <<= 1", "ReadModifyDotNode <<= \"x\"\n"},
        {u"o[k] = 1", "AssignBracketNode\n"},
        {u"o[k = 1] >>>= (y = 2)", "ReadModifyBracketNode >>>= subscript-assigns right-assigns\n"},
        {u"delete x", "DeleteResolveNode \"x\"\n"},
        {u"delete o.x", "DeleteDotNode \"x\"\n"},
        {u"delete o[0]", "DeleteBracketNode\n"},
        {u"delete 1", "DeleteValueNode\n"},
        {u"typeof x", "TypeOfResolveNode type=8 \"x\"\n"},
        {u"typeof o.x", "TypeOfValueNode type=8\n"},
    };
    // In o[k = 1] >>>= (y = 2) the subscript and the right side each contain an assignment, and
    // the dump marks both. An assignment inside one operand can change a variable that an earlier
    // operand has already read.
    for (const Case &c : cases)
        contains(c.source, c.fragment);
}

TEST_F(ParserTest, StatementsAndDeclarations)
{
    // Several rows pin down where one statement ends and the next begins. A postfix ++ may not
    // follow a line break, so "a\n++b" is two statements. The text do x++; while (y) z() needs no
    // semicolon after the loop. In if (a) if (b) c; else d; the else goes with the inner if, so
    // the outer one is an IfNode.
    struct Case {
        // Declarations are collected on the program wherever they stand, so the row with if and
        // else lists v and g ahead of its statements. A var without an initialiser leaves no
        // statement: in the switch row, case 1 holds nothing but its test value, and var a = 1, b,
        // c = 2 becomes a comma of two assignments.
        std::u16string source;
        const char *expected; // the tree below the program line
    } cases[] = {
        {u"{}", "  BlockNode lines 1-1\n"},
        {u"({})", "  ExprStatementNode lines 1-1\n    ObjectLiteralNode\n"},
        {u"{a:1}", "  BlockNode lines 1-1\n    LabelNode lines 1--1 \"a\"\n      ExprStatementNode lines "
                   "1-1\n        NumberNode type=4 1\n"},
        {u"{;;;}", "  BlockNode lines 1-1\n"},
        {u"var x;", "  vars x\n"},
        {u"var a = 1, b, c = 2;", "  vars a(init) b c(init)\n  VarStatementNode lines 1-1\n    CommaNode 2\n "
                                  "     AssignResolveNode \"a\"\n        NumberNode type=4 1\n"
                                  "      AssignResolveNode \"c\"\n        NumberNode type=4 2\n"},
        {u"var a = 1, b = 2, c = 3",
         "  vars a(init) b(init) c(init)\n  VarStatementNode lines 1-1\n    CommaNode 3\n"},
        {u"const c = 1;", "  vars c(const)(init)\n  ConstStatementNode lines 1-1\n    ConstDeclNode \"c\"\n  "
                          "    NumberNode type=4 1\n"},
        {u"a\n++b", "  ExprStatementNode lines 1-1\n    ResolveNode \"a\"\n  ExprStatementNode lines 2-2\n   "
                    " PrefixResolveNode type=4 ++ \"b\"\n"},
        {u"while (0) break\n1", "  WhileNode lines 1-1\n    NumberNode type=4 0\n    BreakNode lines 1-2\n  "
                                "ExprStatementNode lines 2-2\n    NumberNode type=4 1\n"},
        // A declaration keeps the line the lexer had reached when it was built (after its "}").
        {u"function f() { return\n1 }", "  functions f\n  FuncDeclNode lines 2--1\n"
                                        "    body \"f\" () source 13-25 line 1 lines 1-2\n"},
        {u"do x++; while (y) z()",
         "  DoWhileNode lines 1-1\n    ExprStatementNode lines 1-1\n      PostfixResolveNode type=4 ++ "
         "\"x\"\n    ResolveNode \"y\"\n"
         "  ExprStatementNode lines 1-1\n    FunctionCallResolveNode \"z\"\n      arguments 0\n"},
        {u"if (a) if (b) c; else d;",
         "  IfNode lines 1-1\n    ResolveNode \"a\"\n    IfElseNode lines 1-1\n"},
        {u"for (var i = 0 in o) ;", "  vars i(init)\n  ForInNode lines 1-1 var \"i\"\n    init\n      "
                                    "AssignResolveNode \"i\" right-assigns\n        NumberNode type=4 0\n"
                                    "    target\n      ResolveNode \"i\"\n    object\n      ResolveNode "
                                    "\"o\"\n    EmptyStatementNode lines 1--1\n"},
        {u"for (var x in o) {}", "  vars x(init)\n  ForInNode lines 1-1 var \"x\"\n"},
        {u"for (x in o) {}", "  ForInNode lines 1-1\n    target\n      ResolveNode \"x\"\n"},
        {u"for (var i = 0, j; i < 1; i++) {}", "  vars i(init) j\n  ForNode lines 1-1 var\n"},
        {u"for (var j; ;) {}", "  vars j\n  ForNode lines 1-1\n    BlockNode lines 1-1\n"},
        {u"if (x) { function g() {} } else { var v; }", "  vars v\n  functions g\n"},
        {u"try { } catch (e) { eval(s) } finally { }", "  TryNode lines 1-1 catch-uses-eval\n"},
        {u"switch (x) { case 1: var a; default: b; case 2: }",
         "  vars a\n  SwitchNode lines 1-1\n    ResolveNode \"x\"\n    case\n      NumberNode type=4 1\n    "
         "default\n"
         "      ExprStatementNode lines 1-1\n        ResolveNode \"b\"\n    case\n      NumberNode type=4 "
         "2\n"},
        {u"x: for (;;) { break x; continue x }", "  LabelNode lines 1--1 \"x\"\n"},
        {u"debugger", "  DebuggerStatementNode lines 1-1\n"},
        {u"with (o) x", "  WithNode lines 1-1\n"},
    };
    // Source offsets include both braces and exclude the end. In "function f() { return\n1 }" the
    // opening brace is at 13 and the closing one at 24, which gives source 13-25.
    for (const Case &c : cases) {
        // Rows are matched against the beginning of this text, so a row may stop after the lines
        // it cares about, and what follows them is not compared.
        std::string tree = body(c.source);
        if (std::strncmp(c.expected, "error", 5) == 0)
            EXPECT_EQ(tree, c.expected) << std::string(c.source.begin(), c.source.end());
        else
            EXPECT_EQ(tree.compare(0, std::strlen(c.expected), c.expected), 0)
                << std::string(c.source.begin(), c.source.end()) << "\n"
                << tree;
    }
}

// The comma that ends an element is not an elision. So [1,,] has one elision, from its second
// comma, [,] has one as well, and [] has none. A gap in the middle is counted on the element after
// it: in [a, , b] the second element carries elision 1.
TEST_F(ParserTest, ObjectAndArrayLiterals)
{
    // The number of parameters of an accessor is not checked, so get x(a, b) and set y() are both
    // accepted. A word other than get or set in that place fails the parse. Numeric keys are
    // listed by their value as a property name, so 1e3 appears as "1000".
    struct Case {
        std::u16string source;
        const char *fragment; // empty: must fail
    } cases[] = {
        {u"({get x() {return 1}, set x(v) {}})",
         "    ObjectLiteralNode\n      getter \"x\"\n        FuncExprNode\n"},
        {u"({set x(v) {}})", "      setter \"x\"\n"},
        {u"({get x(a, b) {}, set y() {}})", "      getter \"x\"\n"},
        {u"({a: 1,})", "      property \"a\"\n"},
        {u"({1e3: 1, 'q': 2})", "      property \"1000\"\n"},
        {u"[1,,]",
         "    ArrayNode elision 1 optional\n      element elision 0\n        NumberNode type=4 1\n"},
        {u"[,]", "    ArrayNode elision 1 optional\n"},
        {u"[]", "    ArrayNode elision 0 optional\n"},
        {u"[a, , b]", "    ArrayNode elision 0\n      element elision 0\n        ResolveNode \"a\"\n      "
                      "element elision 1\n"},
        {u"({foo x() {}})", ""},
        // An accessor may be named by a number, a string or a reserved word.
        {u"({get 1() {}, set 'a b'(v) {}, get if() {}})", "      getter \"1\"\n        FuncExprNode\n"},
        {u"({get 1() {}, set 'a b'(v) {}, get if() {}})", "      setter \"a b\"\n"},
        {u"({get 1() {}, set 'a b'(v) {}, get if() {}})", "      getter \"if\"\n"},
        {u"({get if: 1})", ""},
        {u"({get x() {}, foo y() {}})", ""},
        {u"x = {foo x() {}}", ""},
        {u"function f() { return {foo x() {}} }", ""}, // the node-less grammar checks too
        {u"class = 1", ""},
        {u"/a", ""},
        {u"x = /a\n/", ""},
        {u"function f() { return /a }", ""},
    };
    for (const Case &c : cases) {
        ParseResult result = parse(c.source);
        // An empty fragment is recognised by its first character being the terminator. The result
        // above serves these refused rows; for the others, contains parses the text again.
        if (!*c.fragment) {
            EXPECT_FALSE(result.ok) << std::string(c.source.begin(), c.source.end());
            EXPECT_EQ(result.message, "Parse error");
            continue;
        }
        contains(c.source, c.fragment);
    }
}

// Features describe the program's own code, so eval and this inside function f add nothing to it
// but closure. The name arguments counts even where it is merely declared, and also as a parameter
// of f. The catch feature needs a catch clause, so try with finally alone leaves none.
TEST_F(ParserTest, FeaturesAndLiteralCounts)
{
    struct Case {
        std::u16string source;
        const char *header;
    } cases[] = {
        {u"", "ProgramNode lines 1-1 features none constants 0"},
        {u"null; true; false; 1; 'a'; void 0; [,]", "ProgramNode lines 1-1 features none constants 8"},
        {u"[1, 2,]", "ProgramNode lines 1-1 features none constants 2"},
        {u"[1, 2,,]", "ProgramNode lines 1-1 features none constants 3"},
        {u"/re/g", "ProgramNode lines 1-1 features none constants 0"},
        {u"eval(x)", "ProgramNode lines 1-1 features eval constants 0"},
        {u"function f() { eval(x); this; }", "ProgramNode lines 1-1 features closure constants 0"},
        {u"(function () {})", "ProgramNode lines 1-1 features closure constants 0"},
        {u"({get a() {}})", "ProgramNode lines 1-1 features closure constants 0"},
        {u"x = 1; y++; --z; w += 1", "ProgramNode lines 1-1 features assign constants 2"},
        {u"arguments", "ProgramNode lines 1-1 features arguments constants 0"},
        {u"var arguments", "ProgramNode lines 1-1 features arguments constants 0"},
        {u"const arguments = 1", "ProgramNode lines 1-1 features arguments constants 1"},
        {u"for (var arguments in o) ;", "ProgramNode lines 1-1 features arguments constants 0"},
        {u"function arguments() {}", "ProgramNode lines 1-1 features closure,arguments constants 0"},
        {u"function f(arguments) {}", "ProgramNode lines 1-1 features closure,arguments constants 0"},
        {u"with (o) {}", "ProgramNode lines 1-1 features with constants 0"},
        {u"try {} catch (e) {}", "ProgramNode lines 1-1 features catch constants 0"},
        {u"try {} finally {}", "ProgramNode lines 1-1 features none constants 0"},
        {u"this", "ProgramNode lines 1-1 features this constants 0"},
        {u"a;\nb;\n\nc", "ProgramNode lines 1-4 features none constants 0"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(header(c.source), c.header) << std::string(c.source.begin(), c.source.end());

    // The table compares just the first line of the dump; the parameter must also leave a mark of
    // its own further down the tree.
    ParseResult result = parse(u"function f(arguments) {}");
    EXPECT_NE(result.tree.find("uses-arguments"), std::string::npos) << result.tree;
}

// With reparseFunctionsWith set, the dump parses a function's text again and prints the outcome
// below its body line. The range runs from brace to brace, 17 to 33 here, so the second parse sees
// { return a + b } and puts the statement inside a single BlockNode. Code that walks a function's
// statements has to go one level deeper than for a program.
TEST_F(ParserTest, FunctionBodiesAreReparsedFromTheirBraceAsOneBlock)
{
    NodeDumper::Options options;
    options.reparseFunctionsWith = globalData();
    ParseResult result = parse(u"function f(a, b) { return a + b }", 1, options);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.tree, "ProgramNode lines 1-1 features closure constants 0\n"
                           "  functions f\n"
                           "  FuncDeclNode lines 1--1\n"
                           "    body \"f\" (a, b) source 17-33 line 1 lines 1-1\n"
                           "      FunctionBodyNode lines 1-1 features none constants 0\n"
                           "        BlockNode lines 1-1\n"
                           "          ReturnNode lines 1-1\n"
                           "            AddNode type=13 op_add\n"
                           "              ResolveNode \"a\"\n"
                           "              ResolveNode \"b\"\n");

    // The inner parse finds the body's own features and declarations.
    result = parse(u"x = function () { var v; eval(v); function g() {} }", 1, options);
    ASSERT_TRUE(result.ok);
    // Here eval comes from the call eval(v) and closure from the declaration of g. The indentation
    // shows v and g listed under the function body and not under the program.
    EXPECT_NE(result.tree.find("FunctionBodyNode lines 1-1 features eval,closure constants 0\n            "
                               "vars v\n            functions g\n"),
              std::string::npos)
        << result.tree;
}

// The number after @ is an offset into the text; those after the minus and plus signs are
// distances back to the start and on to the end. For x = o.p, @3-3+4 therefore spans 0 to 7, the
// whole text.
TEST_F(ParserTest, ExpressionPositions)
{
    NodeDumper::Options options;
    options.positions = true;
    // The sub part moves the divot to the property access inside a larger expression. In "  a.b++"
    // the whole spans 2 to 7 with its divot at 5; sub-2+2 moves the divot back to 3, just after a,
    // and the access ends 2 later, at 5.
    struct Case {
        std::u16string source;
        const char *fragment;
    } cases[] = {
        // divot-start+end: "o.f(1)" reports at the end of "o.f"; its accessor's divot lies 2 back
        // (the end of "o") and the accessor ends 2 after that.
        {u"o.f(1)", "FunctionCallDotNode @3-3+3 sub-2+2 \"f\""},
        // An assignment reports one past the start of its operator.
        {u"x = o.p", "AssignResolveNode @3-3+4 \"x\""},
        {u"o.p = 1", "AssignDotNode @1-1+6 \"p\""},
        {u"  a.b++", "PostfixDotNode @5-3+2 sub-2+2 ++ \"b\""},
        {u"++a.b", "PrefixDotNode @3-3+2 sub+0-1 ++ \"b\""},
        {u"a in b", "InNode @5-5+1"},
        {u"with (abc) ;", "WithNode lines 1-1 @9 len 3"},
        {u"x", "ResolveNode @0 \"x\""},
        {u"/ab/g", "RegExpNode @4-4+0 \"ab\" \"g\""},
        {u"throw e", "ThrowNode lines 1-1 @7-7+0"},
    };
    for (const Case &c : cases) {
        ParseResult result = parse(c.source, 1, options);
        ASSERT_TRUE(result.ok) << std::string(c.source.begin(), c.source.end());
        EXPECT_NE(result.tree.find(c.fragment), std::string::npos)
            << std::string(c.source.begin(), c.source.end()) << "\n"
            << result.tree;
    }

    // Offsets keep their low 16 bits; the sub-expression offsets are dropped past 65535.
    std::u16string longBase = u"o" + std::u16string(70000, u' ') + u".p = 1";
    ParseResult result = parse(u"(" + longBase + u")", 1, options);
    ASSERT_TRUE(result.ok);
    // The divot is 2, right after the o, and the assignment ends at 70008, so the distance is
    // 70006. Less 65536, that leaves 4470.
    EXPECT_NE(result.tree.find("AssignDotNode @2-1+4470 \"p\""), std::string::npos)
        << result.tree.substr(0, 200);

    std::u16string farCall = u"o" + std::u16string(70000, u' ') + u".f()";
    result = parse(farCall, 1, options);
    ASSERT_TRUE(result.ok);
    // The divot itself is printed in full, while the distance back to the start wraps: 70003 -
    // 65536 = 4467. The base ends at 1, which is 70002 before the divot and too far to keep, so
    // both sub offsets are 0.
    EXPECT_NE(result.tree.find("FunctionCallDotNode @70003-4467+2 sub-0+0 \"f\""), std::string::npos)
        << result.tree.substr(0, 200);
}

TEST_F(ParserTest, ErrorsReportParseErrorWithTheLexersLine)
{
    struct Case {
        // The row with the null character passes the length 3, because a string built from the
        // bare literal would end at that character and leave just a, which parses.
        std::u16string source;
        int firstLine;
        int errorLine;
    } cases[] = {
        {u"a b", 1, 1},
        {u"\n\n\n\n\n\nx y", 10, 16},
        {u"var a = ;", 1, 1},
        {u"if (x\n", 1, 2},
        {u"'unterminated", 1, 1},
        {u"x = 'abc\ny'", 1, 1},
        {u"a\n/* never closed\n\n", 1, 4},
        {u"x = /abc", 1, 1},
        {u"f(", 1, 1},
        {u"x = 3in", 1, 1},
        {u"function () {}", 1, 1},
        {u"function f() {\n  a b\n}", 1, 2},
        {u"a\n@", 1, 2},
        {std::u16string(u"a\0b", 3), 1, 1},
        {u"x = \"\xd800\" + \xdc00", 1, 1},
        {u"super.x", 1, 1},
    };
    for (const Case &c : cases) {
        ParseResult result = parse(c.source, c.firstLine);
        EXPECT_FALSE(result.ok) << std::string(c.source.begin(), c.source.end());
        EXPECT_EQ(result.errorLine, c.errorLine) << std::string(c.source.begin(), c.source.end());
        EXPECT_EQ(result.message, "Parse error");
    }

    ParseResult good = parse(u"x = 1");
    EXPECT_TRUE(good.ok);
    // A parse without an error leaves -1 and "(null)", which differ from any line and message
    // expected of a refused text.
    EXPECT_EQ(good.errorLine, -1);
    EXPECT_EQ(good.message, "(null)");
}

// Nesting past the limit has to end in an ordinary failed parse with a line, not in a crash. A
// thousand levels of brackets must still pass and twenty thousand must not, so a change to the
// limit, or to the stack entries a construct takes, has to keep both sides true.
TEST_F(ParserTest, DeepNestingFailsCleanlyPastTheStackLimit)
{
    struct Case {
        std::u16string open;
        // Empty for openings that need nothing after the operand, such as ! and if (1). The row of
        // 100000 unclosed parentheses is wrong at any depth; what counts there is that the parse
        // returns with an error.
        std::u16string close;
        int depth;
        bool ok;
    } cases[] = {
        {u"(", u")", 1000, true},        {u"[", u"]", 1000, true},
        {u"{", u"}", 1000, true},        {u"(", u")", 20000, false},
        {u"[", u"]", 20000, false},      {u"{", u"}", 20000, false},
        {u"if (1) ", u"", 20000, false}, {u"(", u"", 100000, false},
        {u"!", u"", 9000, true}, // one stack entry per level: a tree nine thousand deep
        {u"-", u"", 20000, false},
    };
    for (const Case &c : cases) {
        std::u16string source;
        for (int i = 0; i < c.depth; ++i)
            source += c.open;
        // The innermost level needs something to hold: an operand for brackets and operators, a
        // statement for { and if. There the missing semicolon is supplied by the closing brace or
        // the end of input.
        source += u"x";
        for (int i = 0; i < c.depth; ++i)
            source += c.close;
        ParseResult result = parse(source);
        EXPECT_EQ(result.ok, c.ok) << std::string(c.open.begin(), c.open.end()) << " " << c.depth;
        if (!c.ok) {
            EXPECT_EQ(result.errorLine, 1);
        }
    }
}

TEST_F(ParserTest, HugeSingleLine)
{
    // This is 10485760 characters, or twice as many bytes, as char16_t takes two.
    const size_t tenMegabytes = 10 * 1024 * 1024;
    struct Case {
        std::u16string prefix;
        char16_t filler;
        // The @ cannot begin a token, so these rows fail only after the long token before it has
        // been read to its end.
        std::u16string suffix;
    } cases[] = {
        {u"x = '", u'a', u"' @"}, // one string token
        {u"y = ", u'b', u" @"},   // one identifier token
        {u"// ", u'c', u""},      // a comment to the end of input: no error
        {u"z = '", u'd', u""},    // unterminated at the end of input
    };
    for (const Case &c : cases) {
        std::u16string source = c.prefix + std::u16string(tenMegabytes, c.filler) + c.suffix;
        ParseResult result = parse(source, 1, NodeDumper::Options(), false);
        // The comment is the one row that parses, and it is told by its prefix because the table
        // has no field for the outcome.
        bool expectOk = c.prefix == u"// ";
        EXPECT_EQ(result.ok, expectOk) << std::string(c.prefix.begin(), c.prefix.end());
        if (!expectOk) {
            EXPECT_EQ(result.errorLine, 1);
        }
    }

    // Many tokens on one line (a smaller line: the tree grows with the number of tokens).
    std::u16string statements;
    // One copy is six characters and also six tokens. It takes 349526 copies to reach the bound of
    // 2097152, which gives 2097156 characters.
    while (statements.size() < 2 * 1024 * 1024)
        statements += u"a=b+c;";
    // Placed last, the @ makes the parse fail after the statements before it have been read, and
    // not at the start.
    statements += u"@";
    ParseResult result = parse(statements, 1, NodeDumper::Options(), false);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.errorLine, 1);
}

TEST_F(ParserTest, FailedParseLeavesTheArenaEmpty)
{
    EXPECT_TRUE(parser().arena().isEmpty());
    // The open parenthesis at the end makes the failure come late, after a function, an array and
    // several literals, so there is something to throw away.
    ParseResult bad = parse(u"var a = function () { return [1, 2, 'x'] }; (");
    EXPECT_FALSE(bad.ok);
    EXPECT_TRUE(parser().arena().isEmpty());

    ParseResult good = parse(u"var a = 1;");
    EXPECT_TRUE(good.ok);
    // After a success the arena is empty for another reason: the nodes have passed to the program,
    // as ScopeNodeOwnsItsTree checks.
    EXPECT_TRUE(parser().arena().isEmpty());
    // The whole dump is compared and not a fragment, so leftovers of the refused text would show,
    // for instance its three literals in the constant count.
    EXPECT_EQ(good.tree,
              "ProgramNode lines 1-1 features none constants 1\n  vars a(init)\n  VarStatementNode lines "
              "1-1\n    AssignResolveNode \"a\"\n      NumberNode type=4 1\n");
}

// The program is held in a RefPtr while the same parser handles another text, so a node still tied
// to the parser's arena would be lost or overwritten by the time it is read.
TEST_F(ParserTest, ScopeNodeOwnsItsTree)
{
    SourceCode code = makeSource(text(u"function f(p) { } var s = 'text'; f(s);"));
    RefPtr<ProgramNode> program = parser().parse<ProgramNode>(globalData(), nullptr, nullptr, code);
    ASSERT_TRUE(program);
    EXPECT_TRUE(parser().arena().isEmpty());
    // The tree, its identifiers and the placeholder body outlive the parse and the next parse.
    parse(u"x = y");
    ASSERT_EQ(program->functionStack().size(), 1u);
    // The pointer is borrowed from the program's function stack, so it is read before destroyData
    // and not after.
    FunctionBodyNode *body = program->functionStack()[0];
    EXPECT_EQ(body->ident(), Identifier(globalData(), "f"));
    ASSERT_EQ(body->parameterCount(), 1u);
    EXPECT_EQ((*body->parameters())[0], Identifier(globalData(), "p"));
    // In function f(p) { } the opening brace is at 14 and the closing one at 16; the end offset is
    // one past it.
    EXPECT_EQ(body->source().startOffset(), 14);
    EXPECT_EQ(body->source().endOffset(), 17);
    ASSERT_EQ(program->varStack().size(), 1u);
    EXPECT_EQ(*program->varStack()[0].first, Identifier(globalData(), "s"));
    // These are the declaration of f, the var with its initialiser and the call.
    EXPECT_EQ(program->statements()->statements().size(), 3u);
    // The RefPtr in this test is the one reference left, so the parser keeps no hold on a program
    // it has returned.
    EXPECT_EQ(program->refCount(), 1u);
    program->destroyData();
    EXPECT_FALSE(program->hasData());
    // The source outlives the tree: the program can still name its text after its nodes are gone.
    EXPECT_EQ(program->source().provider(), code.provider());
}

// Engines destroyed without releaseFrontEnd leave their front end behind; a later engine that
// gets the same address must still see its keywords.
TEST_F(ParserTest, EnginesAtARecycledAddressStillKnowTheKeywords)
{
    // Addresses of earlier engines are kept for comparison and never dereferenced, since those
    // engines have been released.
    std::set<JSGlobalData *> addresses;
    int recycled = 0;
    for (int i = 0; i < 20; ++i) {
        RefPtr<JSGlobalData> engine = JSGlobalData::create();
        // The second member is false when the address is already in the set, which means that a
        // new engine took the place of an old one.
        if (!addresses.insert(engine.get()).second)
            ++recycled;
        // The engine's own identifier table is current during the parse, and the previous one is
        // kept so that it can be put back.
        IdentifierTable *previous = setCurrentIdentifierTable(engine->identifierTable);
        {
            // The text depends on its keywords. Were typeof and this read as plain names, two
            // names would stand side by side and the parse would fail.
            SourceCode code = makeSource(text(u"var x = function () { return typeof this }; if (x) x();"));
            int errorLine = 0;
            RefPtr<ProgramNode> program =
                parserOf(engine.get()).parse<ProgramNode>(engine.get(), nullptr, nullptr, code, &errorLine);
            EXPECT_TRUE(program) << "engine " << i << " failed at line " << errorLine;
        }
        // The order matters. The inner block has ended, so the program and its source are released
        // while the engine still exists; then the engine goes, and after that its table stops
        // being the current one.
        engine = nullptr;
        setCurrentIdentifierTable(previous);
    }
    // Not guaranteed by the allocator, but the usual case; without it the test proves less.
    if (!recycled)
        std::printf("note: no engine address was reused\n");
}

// A misplaced break, continue or return, a duplicate label and a target that is no reference fail
// the whole parse with their line, also inside a function body that the parse only validates.
TEST_F(ParserTest, EarlyErrorsFailTheParse)
{
    // A function starts with no labels or loops from outside, so break L inside a function within
    // L is an undefined label. A label is free again once its statement has ended: L: ; L: ;
    // passes, while L: { L: ; } is a duplicate. In L: M: for (;;) both labels name the loop, so
    // either one serves continue.
    const EarlyErrorCase cases[] = {
        {u"x;\nbreak;", 2, "Invalid break statement."},
        {u"continue;", 1, "Invalid continue statement."},
        {u"switch (x) { case 1: continue; }", 1, "Invalid continue statement."},
        {u"L: { continue L; }", 1, "Invalid continue statement."},
        // A continue names the label of a loop, not that of a statement holding one.
        {u"L: {\n  for (;;) { continue L; }\n}", 2, "Invalid continue statement."},
        {u"L: if (x) while (x) continue L;", 1, "Invalid continue statement."},
        {u"function f() { L: { do continue L; while (x); } }", 1, "Invalid continue statement."},
        {u"L: x;\nbreak L;", 2, "Undefined label: 'L'."},
        {u"L: while (x) { (function () { break L; }); }", 1, "Undefined label: 'L'."},
        {u"L: { L: ; }", 1, "Duplicate label: L."},
        {u"return 1;", 1, "Invalid return statement."},
        {u"function f() {\n  if (x) { break; }\n}", 2, "Invalid break statement."},
        {u"var o = { get p() { continue; } };", 1, "Invalid continue statement."},
        {u"1 = 2;", 1, "Left side of assignment is not a reference."},
        {u"this += 1;", 1, "Left side of assignment is not a reference."},
        {u"(a = b) = c;", 1, "Left side of assignment is not a reference."},
        {u"\n++null;", 2, "Prefix ++ operator applied to value that is not a reference."},
        {u"'s'--;", 1, "Postfix -- operator applied to value that is not a reference."},
        {u"for (1 in o) ;", 1, "Left side of for-in statement is not a reference."},
        {u"x = 1;\nx = /a(/;", 2, "Invalid regular expression: missing )"},
        {u"/a/gg", 1, "Invalid regular expression: invalid regular expression flag"},
        // Accepted: the targets exist, and a call fails only when it runs.
        {u"while (x) { break; continue; }", 0, ""},
        {u"do { continue; } while (x); for (;;) break; for (k in o) continue;", 0, ""},
        {u"switch (x) { default: break; }", 0, ""},
        {u"L: M: for (;;) { break L; continue M; }", 0, ""},
        {u"L: M: /* c */ while (x) { N: { continue L; } } L: do continue L; while (x);", 0, ""},
        {u"L: ; L: ;", 0, ""},
        {u"L: { break L; }", 0, ""},
        {u"function f() { L: while (x) { return; } } L: ;", 0, ""},
        {u"f() = 1; f()++;", 0, ""},
        // Inside a function body not yet compiled, targets are checked as well.
        {u"function f() {\n  var a, b;\n  (a = b) = 1;\n}", 3, "Left side of assignment is not a reference."},
        {u"function f() { return function () { this++; }; }", 1,
         "Postfix ++ operator applied to value that is not a reference."},
        {u"function f() { --(a, b); }", 1, "Prefix -- operator applied to value that is not a reference."},
        {u"function f() { [a] += 1; }", 1, "Left side of assignment is not a reference."},
        {u"function f() { for ((a, b) in o) ; }", 1, "Left side of for-in statement is not a reference."},
        {u"function f() { (a) = ((b.c)) = d[e] = f()[g] = h(i).j = k; ++l[m]; (n)--; o() = 1; for ((p).q in "
         u"r) ; }",
         0, ""},
        // A pattern is checked when the function is compiled: it throws when reached.
        {u"function f() { return /a(/; }", 0, ""},
    };
    // Parentheses do not change what a target is: (a) and ((b.c)) are still references, while (a =
    // b), (a, b) and [a] are refused.
    expectEarlyErrors(cases);
}

// A function declaration may not be the whole body of a loop or with statement, a labelled one not
// even an if branch; a continue's label must name a loop, not a statement around one. Checked in
// function bodies the parse only validates, too.
TEST_F(ParserTest, StatementPositionsRefuseFunctionDeclarationsAndContinueNeedsALoopLabel)
{
    // Labels in front do not hide a declaration: L: M: function f() {} is refused as a loop body
    // just like the bare form.
    const char *loopBody = "Function declarations are not allowed as the body of a loop or with statement.";
    // Under an if the bare declaration is accepted and just the labelled one is refused, so this
    // position needs its own message.
    const char *ifBranch = "Labelled function declarations are not allowed as the branch of an if statement.";
    const EarlyErrorCase cases[] = {
        {u"while (x) function f() {}", 1, loopBody},
        {u"do function f() {} while (x)", 1, loopBody},
        {u"for (;;) function f() {}", 1, loopBody},
        {u"x;\nfor (var k in o) L: M: function f() {}", 2, loopBody},
        {u"with (o) function f() {}", 1, loopBody},
        {u"function g() {\n  while (x) L: function f() {}\n}", 2, loopBody},
        {u"if (x) L: function f() {}", 1, ifBranch},
        {u"if (x) ; else L: M: function f() {}", 1, ifBranch},
        {u"L: { for (;;) { continue L; } }", 1, "Invalid continue statement."},
        {u"function g() { L: if (x) while (y) continue L; }", 1, "Invalid continue statement."},
        // Accepted: a declaration in a block or statement list, an if branch, a loop's label.
        {u"while (x) { function f() {} }", 0, ""},
        {u"if (x) function f() {} else function g() {}", 0, ""},
        {u"L: function f() {} M: N: function g() {}", 0, ""},
        {u"while (x) L: y;", 0, ""},
        {u"L: M: while (x) { for (;;) continue L; }", 0, ""},
        {u"L: do { (function () { M: { } }); continue L; } while (x);", 0, ""},
    };
    // In the last accepted row a function with a label of its own stands between L and continue L.
    // Parsing it must leave the outer labels, and the fact that L names a loop, as they were.
    expectEarlyErrors(cases);
}

// A function body that begins with the "use strict" directive, and every function inside it,
// refuses with statements.
TEST_F(ParserTest, StrictFunctionBodiesRefuseWith)
{
    const char *refused = "With statements are not allowed in strict mode code.";
    // The string must be the whole statement, so 'use strict' + x is no directive. The doubled
    // backslash leaves \x20 in the script: the string has the same value as the directive but not
    // the same spelling, and the spelling decides. A comment ahead of the directive, as in the
    // second row, makes no difference.
    const EarlyErrorCase cases[] = {
        {u"function f() { 'use strict'; with (o) ; }", 1, refused},
        {u"function f() {\n  /* first */ \"use strict\"\n  var g = function () {\n    with (o) ;\n  };\n}", 4,
         refused},
        {u"(function () { 'use strict' })(); x = function () { 'use strict'; return function () { with (o) ; "
         u"}; };",
         1, refused},
        // Accepted: no directive (an expression, a later statement, an escape), or outside the body.
        {u"function f() { 'use strict' + x; with (o) ; }", 0, ""},
        {u"function f() { x; 'use strict'; with (o) ; }", 0, ""},
        {u"function f() { 'use\\x20strict'; with (o) ; }", 0, ""},
        {u"function f() { 'use strict'; } with (o) ;", 0, ""},
    };
    expectEarlyErrors(cases);
}

// A function declared directly in a block or case block may not share its name with a var declared
// anywhere in that block, nor with the parameter of the catch clause whose block it is. In a
// function body or a program the two are one declaration, as always.
TEST_F(ParserTest, BlockFunctionsRefuseAVarOrCatchParameterOfTheirName)
{
    const char *f = "Redeclaration of 'f' in a block.";
    // The clauses of a switch share one block, so a function under case 1 meets a var under
    // default. A var counts in each block it passes on its way out to the function, so the one in
    // { function f() {} { for (var f in o) ; } } clashes with the outer block. In { { function f()
    // {} } var f; } the function stays in the inner block, and nothing clashes.
    const EarlyErrorCase cases[] = {
        {u"switch (x) { case 1: function f() {} default: var f; }", 1, f},
        {u"switch (x) { case 1: var f; break;\n default: function f() {} }", 2, f},
        {u"{ function f() {} { for (var f in o) ; } }", 1, f},
        {u"{ L: function f() {} var f = 1; }", 1, f},
        {u"function g() {\n  try { } catch (f) { function f() {} }\n}", 2, f},
        // Accepted: different blocks, a var in a nested function, an if branch, the top level.
        {u"{ { function f() {} } var f; }", 0, ""},
        {u"{ function f() {} (function () { var f; }); }", 0, ""},
        {u"{ if (x) function f() {} var f; }", 0, ""},
        {u"{ var f; if (x) function f() {} else L: ; }", 0, ""},
        {u"try { } catch (f) { var f; } try { function f() {} } catch (f) { }", 0, ""},
        {u"function f() {} var f; (function () { var g; function g() {} })();", 0, ""},
        {u"switch (x) { case 1: function f() {} case 2: function f() {} }", 0, ""},
    };
    expectEarlyErrors(cases);
}

// In the head of a for, the word in marks a for-in, so the grammar keeps the operator out of a
// bare expression there. Between ? and : it is enclosed and cannot be mistaken, but after the
// colon nothing encloses it, so c in d is refused.
TEST_F(ParserTest, InMayStandInTheMiddleOfAConditionalInAForHead)
{
    contains(u"for (a ? b in c : d; ;) ;", "ForNode");
    EXPECT_FALSE(parse(u"for (a ? b : c in d; ;) ;").ok);
}

// Right after a dot, or before the colon in an object literal, a reserved word can be nothing but
// a name. As a variable, a label or a key without a value it stays refused.
TEST_F(ParserTest, ReservedWordsNamePropertiesAfterADotAndInObjectLiterals)
{
    contains(u"o.if = o.default", "AssignDotNode \"if\"");
    contains(u"o.if = o.default", "DotAccessorNode \"default\"");
    contains(u"f().class", "DotAccessorNode \"class\"");
    contains(u"x = { true: 1, in: 2, var: 3 }", "property \"in\"");
    contains(u"x = { \\u0069f: 1 }", "property \"if\"");
    for (const char16_t *rejected : {u"var if = 1", u"var \\u0069f = 1", u"if: ;", u"x = { if }"})
        EXPECT_FALSE(parse(rejected).ok)
            << std::string(rejected, rejected + std::char_traits<char16_t>::length(rejected));
}

} // namespace
} // namespace VS
