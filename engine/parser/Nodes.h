/*
 * Models parsed script as a tree that a bytecode generator can walk: expression and statement
 * classes hold child pointers and names, and control passes from parent to child through the
 * virtual emitBytecode. List links, argument wrappers and switch clauses mostly stay outside that
 * hierarchy and are read by the node that holds them. Facts flow upward too: an expression records
 * a ResultType when it is built, and the is... queries let a holder of a base pointer recognise a
 * concrete kind before casting. Mixins add the positions needed to report runtime errors. A scope
 * node ties a tree to its declarations, features and source; its ScopeNodeData can be released
 * early, so hasData matters before the tree is read.
 */
#ifndef Nodes_h
#define Nodes_h

// The syntax tree. Nodes are made by the parse actions inside the parse's arena and are never
// changed after the parse, except for the sign flip of a folded "-" literal, the uses-arguments
// mark of a function body, and the release of a scope node's data once its code is generated.
// Ordinary nodes are bump-allocated (ParserArenaFreeable) and so must own nothing that needs a
// destructor; the few that own a vector are also ParserArenaDeletable. A scope node (program,
// eval text, function body) is reference counted and owns the arena, and with it every node.
//
// Code generation (emitBytecode and friends) is implemented by the bytecode compiler, not here.

#include "Identifier.h"
#include "Opcodes.h"
#include "ParserArena.h"
#include "SourceCode.h"
#include "Vector.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace VS {

class ArgumentListNode;
class BytecodeGenerator;
class CaseBlockNode;
class CaseClauseNode;
class ConstDeclNode;
class ElementNode;
class FunctionBodyNode;
class Label;
class NodeDumper;
class ParameterNode;
class PropertyListNode;
class RegisterID;
class ScopeNode;
class SourceElements;
class StatementNode;

// A bit set, combined with | and stored per scope. For example FeatureClosure | FeatureThis is 2 |
// 64 = 66, for which containsClosures and usesThis answer true and usesEval answers false.
typedef unsigned CodeFeatures;

constexpr CodeFeatures NoFeatures = 0;
// One of the four bits that needsActivation tests; the others are the closure, with and catch
// bits.
constexpr CodeFeatures FeatureEval = 1 << 0;
constexpr CodeFeatures FeatureClosure = 1 << 1;
// ScopeNode has no accessor of its own for this bit, and it does not count towards
// needsActivation; read it through features().
constexpr CodeFeatures FeatureAssign = 1 << 2;
// Can be added after construction through setUsesArguments, unlike the other bits, which change
// only when setFeatures replaces the whole set.
constexpr CodeFeatures FeatureArguments = 1 << 3;
constexpr CodeFeatures FeatureWith = 1 << 4;
constexpr CodeFeatures FeatureCatch = 1 << 5;
constexpr CodeFeatures FeatureThis = 1 << 6;
// The seven bits add up to 127. A new feature needs a free bit and must be added to this list as
// well, or code that passes AllFeatures as the cautious answer will miss it.
constexpr CodeFeatures AllFeatures = FeatureEval | FeatureClosure | FeatureAssign | FeatureArguments |
                                     FeatureWith | FeatureCatch | FeatureThis;

// Shared by assignments and by the prefix and postfix nodes, so it is the node's class, not this
// value, that tells ++x from x++. Two nodes store the value in unsigned bit-fields of 30 and 31
// bits, so values must stay non-negative; the largest, 13, needs four bits.
enum Operator {
    OpEqual = 0,
    OpPlusEq = 1,
    OpMinusEq = 2,
    OpMultEq = 3,
    OpDivEq = 4,
    OpPlusPlus = 5,
    OpMinusMinus = 6,
    OpAndEq = 7,
    OpXOrEq = 8,
    OpOrEq = 9,
    OpModEq = 10,
    OpLShift = 11,
    OpRShift = 12,
    OpURShift = 13
};

// Kept apart from the opcode-driven binary operators because && and || may skip their right
// operand, which a plain two-operand instruction cannot express.
enum LogicalOperator { OpLogicalAnd = 0, OpLogicalOr = 1 };

// What a scope declares, listed apart from its statements because JavaScript hoists var and
// function declarations: the names must exist before the first statement runs.
struct DeclarationStacks {
    // Flags rather than alternatives: a constant declared with a value carries both, 1 | 2 = 3.
    enum VarAttrs { IsConstant = 1, HasInitializer = 2 };
    // The same flags as plain unsigned values, matching the second member of a VarStack pair so
    // that they combine without enum conversions.
    static constexpr unsigned VarIsConstant = IsConstant;
    static constexpr unsigned VarHasInitializer = HasInitializer;
    // Each entry points at a name and carries its VarAttrs bits. The pointer does not own the
    // Identifier, which must outlive the stack.
    typedef std::vector<std::pair<const Identifier *, unsigned>> VarStack;
    // Raw pointers: no reference is taken here, although FunctionBodyNode is reference counted, so
    // something else must keep the bodies alive while the list is in use.
    typedef std::vector<FunctionBodyNode *> FunctionStack;
};

// Operand-type hints for the instructions that take them: a set of the kinds of value an
// expression may produce, plus "reusable" (the result register may be overwritten) and "int32".
class ResultType {
public:
    // The highest flag below is 64, so one bit of the byte is still free.
    typedef uint8_t Type;
    // Speaks about the register rather than the value, which is why the definitely... tests mask
    // it out.
    static constexpr Type TypeReusable = 1;
    // Refines TypeMaybeNumber and does not replace it: with this bit alone mightBeNumber would be
    // false, so the factory below sets both.
    static constexpr Type TypeInt32 = 2;
    // From here up a set bit means the kind is possible. Certainty comes from the absence of the
    // other Maybe bits, not from a bit of its own.
    static constexpr Type TypeMaybeNumber = 4;
    static constexpr Type TypeMaybeString = 8;
    static constexpr Type TypeMaybeNull = 16;
    static constexpr Type TypeMaybeBool = 32;
    // The kinds not named by the other bits, objects among them; mightBeObject tests just this
    // bit.
    static constexpr Type TypeMaybeOther = 64;

    // Explicit, so that a raw byte cannot turn into a descriptor by accident.
    explicit constexpr ResultType(Type type) : m_type(type) {}

    bool isReusable() const { return m_type & TypeReusable; }
    bool isInt32() const { return m_type & TypeInt32; }
    // Drops the two modifier bits and then requires the number bit to stand alone. An int32 result
    // is 1 | 2 | 4 = 7, and 7 & ~3 = 4, so it is certain; string-or-number is 1 | 4 | 8 = 13,
    // which leaves 12 and fails.
    bool definitelyIsNumber() const { return (m_type & ~(TypeReusable | TypeInt32)) == TypeMaybeNumber; }
    // The same exact match for strings: stringType is 8 and passes, while 13 leaves 12 and fails.
    bool definitelyIsString() const { return (m_type & ~(TypeReusable | TypeInt32)) == TypeMaybeString; }
    bool mightBeNumber() const { return m_type & TypeMaybeNumber; }
    bool mightBeObject() const { return m_type & TypeMaybeOther; }
    // Stronger than the negation of definitelyIsNumber: for unknownType both this and
    // definitelyIsNumber are false, because a number is possible but not certain.
    bool isNotNumber() const { return !mightBeNumber(); }
    Type bits() const { return m_type; }

    // Without the reusable bit, for a number whose register must be left intact; the next factory
    // is for freshly computed results.
    static constexpr ResultType numberType() { return ResultType(TypeMaybeNumber); }
    static constexpr ResultType numberTypeCanReuse() { return ResultType(TypeReusable | TypeMaybeNumber); }
    // For operators whose result JavaScript defines as a signed 32-bit integer, such as & and <<.
    // The value is 1 | 2 | 4 = 7.
    static constexpr ResultType numberTypeCanReuseIsInt32()
    {
        return ResultType(TypeReusable | TypeInt32 | TypeMaybeNumber);
    }
    static constexpr ResultType stringType() { return ResultType(TypeMaybeString); }
    static constexpr ResultType stringOrNumberTypeCanReuse()
    {
        return ResultType(TypeReusable | TypeMaybeNumber | TypeMaybeString);
    }
    static constexpr ResultType nullType() { return ResultType(TypeMaybeNull); }
    static constexpr ResultType booleanType() { return ResultType(TypeMaybeBool); }
    // All five kinds, 4 + 8 + 16 + 32 + 64 = 124. The reusable and int32 bits are left out because
    // they are promises, and nothing may be promised about an unknown value.
    static constexpr ResultType unknownType()
    {
        return ResultType(TypeMaybeNumber | TypeMaybeString | TypeMaybeNull | TypeMaybeBool | TypeMaybeOther);
    }

    // Predicts the result of +, the one arithmetic operator whose result kind depends on its
    // operands. The tests go from most to least certain.
    static ResultType forAdd(ResultType a, ResultType b)
    {
        // Int32 is not carried over even when both operands have it, since a sum can leave the
        // range: 2147483647 + 1 is 2147483648.
        if (a.definitelyIsNumber() && b.definitelyIsNumber())
            return numberTypeCanReuse();
        // One certain string is enough, because + then concatenates whatever the other side is: a
        // number (4) with a string (8) gives stringType.
        if (a.definitelyIsString() || b.definitelyIsString())
            return stringType();
        // Still narrower than unknownType, as + yields only a number or a string here. A number
        // plus a boolean (4 and 32) lands in this case, although 1 + true is the number 2.
        return stringOrNumberTypeCanReuse();
    }

private:
    Type m_type;
};

// ---------------------------------------------------------------------------------------------
// Source positions of nodes that can throw. The divot is the offset in the provider's text where
// an error is reported; the 16-bit offsets keep only the low bits of their differences.

class ThrowableExpressionData {
public:
    // Leaves the position unset. Nodes whose constructors take no position start this way and need
    // setExceptionSourceCode before errors can point at the right text.
    ThrowableExpressionData() = default;
    // The offsets are already 16 bits wide here, so a wider argument is narrowed at the call and
    // not inside this class.
    ThrowableExpressionData(uint32_t divot, uint16_t startOffset, uint16_t endOffset)
        : m_divot(divot), m_startOffset(startOffset), m_endOffset(endOffset)
    {
    }

    // Replaces all three values at once. The offsets arrive at full width and are reduced modulo
    // 65536, so 300 is kept as 300 and 65540 is stored as 4.
    void setExceptionSourceCode(uint32_t divot, uint32_t startOffset, uint32_t endOffset)
    {
        m_divot = divot;
        m_startOffset = static_cast<uint16_t>(startOffset);
        m_endOffset = static_cast<uint16_t>(endOffset);
    }

    uint32_t divot() const { return m_divot; }
    uint16_t startOffset() const { return m_startOffset; }
    uint16_t endOffset() const { return m_endOffset; }

protected:
    // Minus one converted to unsigned gives the largest value, so an unset divot reads 4294967295
    // and unset offsets read 65535.
    uint32_t m_divot = static_cast<uint32_t>(-1);
    uint16_t m_startOffset = static_cast<uint16_t>(-1);
    uint16_t m_endOffset = static_cast<uint16_t>(-1);
};

// Serves operations on a member access where two steps can fail at different places: in a.b()
// reading b from a can throw, and so can calling the result. The outer position is the inherited
// one; the inner one is kept as a backward distance to save space.
class ThrowableSubExpressionData : public ThrowableExpressionData {
public:
    // With no inner information both extra fields stay zero, which reads as an inner divot equal
    // to the outer one.
    ThrowableSubExpressionData() = default;
    ThrowableSubExpressionData(uint32_t divot, uint16_t startOffset, uint16_t endOffset)
        : ThrowableExpressionData(divot, startOffset, endOffset)
    {
    }

    // The inner accessor's divot must lie less than 65536 units before this one; otherwise the
    // information is dropped rather than stored wrapped.
    void setSubexpressionInfo(uint32_t subexpressionDivot, uint16_t subexpressionOffset)
    {
        // The distance is an unsigned subtraction, so an inner divot beyond the outer one would
        // wrap to a huge number. The outer divot must therefore be set before this call, and
        // changing it afterwards would move the inner position with it.
        ASSERT(subexpressionDivot <= divot());
        // The largest distance that fits is 65535. On this early return both fields keep what they
        // held before, zero for a fresh node.
        if (divot() - subexpressionDivot >= 65536u)
            return;
        // With the outer divot at 120 and the inner at 100 this stores 20; a reader gets the inner
        // divot back as 120 - 20 = 100.
        m_subexpressionDivotOffset = static_cast<uint16_t>(divot() - subexpressionDivot);
        m_subexpressionEndOffset = subexpressionOffset;
    }

    // Subtract this from divot() to get the inner position; the prefixed variant below has to be
    // added instead.
    uint16_t subexpressionDivotOffset() const { return m_subexpressionDivotOffset; }
    uint16_t subexpressionEndOffset() const { return m_subexpressionEndOffset; }

protected:
    uint16_t m_subexpressionDivotOffset = 0;
    uint16_t m_subexpressionEndOffset = 0;
};

// The mirror image for prefix operators: in ++a.b the operator comes before the accessor, so the
// inner divot lies after the outer one. A start offset is kept here where the other class keeps an
// end offset, so the two mixins are not interchangeable.
class ThrowablePrefixedSubExpressionData : public ThrowableExpressionData {
public:
    ThrowablePrefixedSubExpressionData() = default;
    ThrowablePrefixedSubExpressionData(uint32_t divot, uint16_t startOffset, uint16_t endOffset)
        : ThrowableExpressionData(divot, startOffset, endOffset)
    {
    }

    // The inner accessor's divot must lie less than 65536 units after this one.
    void setSubexpressionInfo(uint32_t subexpressionDivot, uint16_t subexpressionOffset)
    {
        // Guards the subtraction below from wrapping, in the opposite direction from the check in
        // ThrowableSubExpressionData.
        ASSERT(subexpressionDivot >= divot());
        // Too distant an accessor leaves the fields untouched, so errors fall back on the outer
        // position.
        if (subexpressionDivot - divot() >= 65536u)
            return;
        // An operator divot of 100 and an accessor divot of 112 store 12, and 100 + 12 leads back
        // to 112.
        m_subexpressionDivotOffset = static_cast<uint16_t>(subexpressionDivot - divot());
        m_subexpressionStartOffset = subexpressionOffset;
    }

    uint16_t subexpressionDivotOffset() const { return m_subexpressionDivotOffset; }
    uint16_t subexpressionStartOffset() const { return m_subexpressionStartOffset; }

protected:
    uint16_t m_subexpressionDivotOffset = 0;
    uint16_t m_subexpressionStartOffset = 0;
};

// ---------------------------------------------------------------------------------------------
// Base classes

class Node : public ParserArenaFreeable {
protected:
    // Protected, because only derived classes are built; the class is abstract in any case through
    // emitBytecode.
    explicit Node(JSGlobalData *);

public:
    // Virtual so that the kinds that do get destroyed, the deletable nodes and the scope nodes,
    // run their full destructors through a base pointer. It is no licence to give an ordinary
    // bump-allocated node a member that owns memory.
    virtual ~Node() = default;

    // Produces the node's code and returns the register involved. A null destination means the
    // caller names no preferred register. Overrides repeat the same default argument because C++
    // picks defaults from the static type of the pointer, so differing ones would change behaviour
    // with the type used.
    virtual RegisterID *emitBytecode(BytecodeGenerator &, RegisterID *destination = nullptr) = 0;

    int lineNo() const { return m_line; }

protected:
    // Has no initialiser here, so the constructor must give it a value. Statements expose it as
    // firstLine.
    int m_line;
};

// A node that yields a value. The default answers below are the cautious ones, so a new subclass
// that overrides nothing is compiled by the general path and gets no special treatment.
class ExpressionNode : public Node {
public:
    // Leaving out the type claims nothing about the result. A narrower type has to hold for every
    // possible operand, since instruction selection relies on it.
    ExpressionNode(JSGlobalData *, ResultType = ResultType::unknownType());

    // These queries stand in for run-time type checks. Callers may cast on a true answer, so an
    // override must return true only where the object really has the matching class.
    virtual bool isNumber() const { return false; }
    virtual bool isString() const { return false; }
    virtual bool isNull() const { return false; }
    // Whether the expression can be evaluated without effects. It takes the generator because a
    // name's answer can depend on the scope being compiled; the literal overrides ignore the
    // argument.
    virtual bool isPure(BytecodeGenerator &) const { return false; }
    // True for names, bracket accesses and dot accesses, the three forms an assignment, ++ or --
    // can write to.
    virtual bool isLocation() const { return false; }
    virtual bool isResolveNode() const { return false; }
    virtual bool isBracketAccessorNode() const { return false; }
    virtual bool isDotAccessorNode() const { return false; }
    virtual bool isFunctionCall() const { return false; }
    virtual bool isFuncExprNode() const { return false; }
    virtual bool isCommaNode() const { return false; }
    virtual bool isSimpleArray() const { return false; }
    virtual bool isAdd() const { return false; }
    // Must be true before emitBytecodeInConditionContext is preferred; otherwise the caller
    // computes a value and branches on it.
    virtual bool hasConditionContextCodegen() const { return false; }
    // Emits a branch instead of a value: the labels are the true and false targets, and the flag
    // says which of them directly follows, so that no jump to it is needed.
    virtual void emitBytecodeInConditionContext(BytecodeGenerator &, Label *, Label *, bool);
    // Lets a parent that converts its operand to a number anyway skip a redundant unary plus, as
    // in +a * b. It must not be used for operands of binary +, where +"1" + 2 is 3 but "1" + 2 is
    // "12". One level is removed per call.
    virtual ExpressionNode *stripUnaryPlus() { return this; }

    ResultType resultDescriptor() const { return ResultType(m_resultType); }

private:
    // Fixed at construction and without a setter, so a parent may derive its own type from it as
    // soon as the child exists.
    ResultType::Type m_resultType;
};

// A node run for its effect. It adds a line range to Node, which by itself knows a single line.
class StatementNode : public Node {
public:
    explicit StatementNode(JSGlobalData *);

    // Takes both ends of the range in one call; the parse action must have seen the end of the
    // statement first.
    void setLoc(int firstLine, int lastLine);
    // The first line is the same field as lineNo(), so changing one changes the other.
    int firstLine() const { return lineNo(); }
    int lastLine() const { return m_lastLine; }

    // The kind queries on statements have one overriding class apiece: EmptyStatementNode,
    // ReturnNode, ExprStatementNode and BlockNode, in this order.
    virtual bool isEmptyStatement() const { return false; }
    virtual bool isReturnNode() const { return false; }
    virtual bool isExprStatement() const { return false; }
    virtual bool isBlock() const { return false; }

private:
    int m_lastLine;
};

// ---------------------------------------------------------------------------------------------
// Expressions

class NullNode : public ExpressionNode {
public:
    explicit NullNode(JSGlobalData *);
    RegisterID *emitBytecode(BytecodeGenerator &, RegisterID * = nullptr) override;
    // Recognises the literal null for special comparisons. This class does not override isPure, so
    // that query keeps the base's false answer.
    bool isNull() const override { return true; }
};

// A literal whose value is known during compilation, so a condition on it can be decided without
// running code.
class BooleanNode : public ExpressionNode {
public:
    BooleanNode(JSGlobalData *, bool value);
    RegisterID *emitBytecode(BytecodeGenerator &, RegisterID * = nullptr) override;
    bool isPure(BytecodeGenerator &) const override { return true; }
    bool value() const { return m_value; }

private:
    bool m_value;
};

// Holds each numeric literal as a double, JavaScript's only number type at this level, so 1 and
// 1.0 are the same node content.
class NumberNode : public ExpressionNode {
public:
    NumberNode(JSGlobalData *, double value);
    RegisterID *emitBytecode(BytecodeGenerator &, RegisterID * = nullptr) override;
    bool isNumber() const override { return true; }
    bool isPure(BytecodeGenerator &) const override { return true; }
    double value() const { return m_value; }
    // Lets a minus in front of a literal change the sign in place instead of adding a NegateNode:
    // 5 becomes -5. Since the field is a double, 0 becomes -0, which JavaScript distinguishes from
    // 0 in 1 / x.
    void setValue(double value) { m_value = value; }

private:
    double m_value;
};

class StringNode : public ExpressionNode {
public:
    StringNode(JSGlobalData *, const Identifier &);
    RegisterID *emitBytecode(BytecodeGenerator &, RegisterID * = nullptr) override;
    bool isString() const override { return true; }
    bool isPure(BytecodeGenerator &) const override { return true; }
    const Identifier &value() const { return m_value; }

private:
    // A reference and not a copy: the node owns no string memory and needs no destructor, but the
    // Identifier must live as long as the tree. The other nodes' Identifier references follow the
    // same rule.
    const Identifier &m_value;
};

// Keeps the pattern and the flags as text, not as a compiled expression. The position is there
// because a malformed pattern or flag has to be reported against the literal.
class RegExpNode : public ExpressionNode, public ThrowableExpressionData {
public:
    RegExpNode(JSGlobalData *, const Identifier &pattern, const Identifier &flags);
    RegisterID *emitBytecode(BytecodeGenerator &, RegisterID * = nullptr) override;
    const Identifier &pattern() const { return m_pattern; }
    const Identifier &flags() const { return m_flags; }

private:
    const Identifier &m_pattern;
    const Identifier &m_flags;
};

class ThisNode : public ExpressionNode {
public:
    explicit ThisNode(JSGlobalData *);
    RegisterID *emitBytecode(BytecodeGenerator &, RegisterID * = nullptr) override;
};

// A bare name read as a value. It stays unresolved in the tree, because whether it is a local, an
// outer or a global variable is only known to the generator's scope.
class ResolveNode : public ExpressionNode {
public:
    ResolveNode(JSGlobalData *, const Identifier &, int startOffset);
    RegisterID *emitBytecode(BytecodeGenerator &, RegisterID * = nullptr) override;
    // Defined out of line and dependent on the generator: reading a known local has no effects,
    // while a global name may be missing and throw.
    bool isPure(BytecodeGenerator &) const override;
    bool isLocation() const override { return true; }
    bool isResolveNode() const override { return true; }
    const Identifier &identifier() const { return m_ident; }
    int startOffset() const { return m_startOffset; }

private:
    const Identifier &m_ident;
    // Kept even though this class lacks the throw mixin, so that a parent built later around the
    // name can work out its own error range.
    int32_t m_startOffset;
};

// One link of an array literal's values. It is not a Node and emits nothing itself; ArrayNode
// hands out the head and the reader follows next().
class ElementNode : public ParserArenaFreeable {
public:
    ElementNode(JSGlobalData *, int elision, ExpressionNode *);
    // Extends an existing list from its last link. Links point forward only, so whoever builds the
    // list must keep the head separately.
    ElementNode(JSGlobalData *, ElementNode *previous, int elision, ExpressionNode *);
    int elision() const { return m_elision; }
    ExpressionNode *value() const { return m_node; }
    ElementNode *next() const { return m_next; }

private:
    ElementNode *m_next;
    // Holes are counted instead of being given placeholder nodes: in [,,1] two elements are
    // omitted and only one expression is stored. A hole differs from undefined, as the property
    // does not exist at all.
    int m_elision;
    ExpressionNode *m_node;
};

class ArrayNode : public ExpressionNode {
public:
    // The form without an ElementNode is for literals that list no values, such as [] or [,,],
    // where the count alone describes the array.
    ArrayNode(JSGlobalData *, int elision);
    explicit ArrayNode(JSGlobalData *, ElementNode *);
    ArrayNode(JSGlobalData *, int elision, ElementNode *);
    RegisterID *emitBytecode(BytecodeGenerator &, RegisterID * = nullptr) override;
    // Answered out of line because it depends on the contents of the list, not just on the class.
    bool isSimpleArray() const override;
    ElementNode *element() const { return m_element; }
    int elision() const { return m_elision; }
    bool isOptional() const { return m_optional; }

private:
    ElementNode *m_element;
    int m_elision;
    bool m_optional;
};

// One entry of an object literal, holding a name and the expression for it. An accessor pair such
// as get x and set x appears as two entries with the same name and different types.
class PropertyNode : public ParserArenaFreeable {
public:
    // Constant is an ordinary name: value entry. For the accessor kinds the assigned expression is
    // the function to install.
    enum Type { Constant = 0, Getter = 1, Setter = 2 };
    PropertyNode(JSGlobalData *, const Identifier &name, ExpressionNode *assign, Type);
    const Identifier &name() const { return m_name; }
    ExpressionNode *assign() const { return m_assign; }
    Type type() const { return m_type; }

private:
    const Identifier &m_name;
    ExpressionNode *m_assign;
    Type m_type;
};

// Links the entries in source order. That order matters: values are evaluated from left to right,
// and a later entry with the same name replaces an earlier value. Unlike the array list, this one
// is a Node with its own emitBytecode.
class PropertyListNode : public Node {
public:
    PropertyListNode(JSGlobalData *, PropertyNode *);
    PropertyListNode(JSGlobalData *, PropertyNode *, PropertyListNode *previous);
    RegisterID *emitBytecode(BytecodeGenerator &, RegisterID * = nullptr) override;
    PropertyNode *node() const { return m_node; }
    PropertyListNode *next() const { return m_next; }

private:
    PropertyNode *m_node;
    PropertyListNode *m_next;
};

class ObjectLiteralNode : public ExpressionNode {
public:
    // For {} there is no list to pass; readers of list() must allow for that case.
    explicit ObjectLiteralNode(JSGlobalData *);
    ObjectLiteralNode(JSGlobalData *, PropertyListNode *);
    RegisterID *emitBytecode(BytecodeGenerator &, RegisterID * = nullptr) override;
    PropertyListNode *list() const { return m_list; }

private:
    PropertyListNode *m_list;
};

// base[subscript] with both parts computed at run time, base first.
class BracketAccessorNode : public ExpressionNode, public ThrowableExpressionData {
public:
    BracketAccessorNode(JSGlobalData *, ExpressionNode *base, ExpressionNode *subscript,
                        bool subscriptHasAssignments);
    RegisterID *emitBytecode(BytecodeGenerator &, RegisterID * = nullptr) override;
    bool isLocation() const override { return true; }
    bool isBracketAccessorNode() const override { return true; }
    ExpressionNode *base() const { return m_base; }
    ExpressionNode *subscript() const { return m_subscript; }
    bool subscriptHasAssignments() const { return m_subscriptHasAssignments; }

private:
    ExpressionNode *m_base;
    ExpressionNode *m_subscript;
    // Tells the generator that evaluating the subscript may change the variable used as base. In
    // a[a = 1] the old a must be indexed, so the base value has to be saved before the subscript
    // runs; without the flag a local's register could be used directly.
    bool m_subscriptHasAssignments;
};

// base.name. The name is fixed text, so nothing runs between evaluating the base and the access,
// and no assignment flag is needed.
class DotAccessorNode : public ExpressionNode, public ThrowableExpressionData {
public:
    DotAccessorNode(JSGlobalData *, ExpressionNode *base, const Identifier &);
    RegisterID *emitBytecode(BytecodeGenerator &, RegisterID * = nullptr) override;
    bool isLocation() const override { return true; }
    bool isDotAccessorNode() const override { return true; }
    ExpressionNode *base() const { return m_base; }
    const Identifier &identifier() const { return m_ident; }

private:
    ExpressionNode *m_base;
    const Identifier &m_ident;
};

// One link of a call's arguments in source order, which is also the order in which JavaScript
// evaluates them. The second constructor extends the list from its last link.
class ArgumentListNode : public Node {
public:
    ArgumentListNode(JSGlobalData *, ExpressionNode *);
    ArgumentListNode(JSGlobalData *, ArgumentListNode *previous, ExpressionNode *);
    RegisterID *emitBytecode(BytecodeGenerator &, RegisterID * = nullptr) override;
    ArgumentListNode *next() const { return m_next; }
    ExpressionNode *expression() const { return m_expr; }

private:
    ArgumentListNode *m_next;
    ExpressionNode *m_expr;
};

// Wraps the argument list so that empty parentheses can be told from none: f() has an
// ArgumentsNode without list entries, while new F has no ArgumentsNode at all.
class ArgumentsNode : public ParserArenaFreeable {
public:
    explicit ArgumentsNode(JSGlobalData *);
    ArgumentsNode(JSGlobalData *, ArgumentListNode *);
    ArgumentListNode *list() const { return m_listNode; }

private:
    ArgumentListNode *m_listNode;
};

class NewExprNode : public ExpressionNode, public ThrowableExpressionData {
public:
    // The form without arguments, as in new F. JavaScript treats it like new F(), so a reader of
    // arguments() must handle a missing node as well as an empty list.
    NewExprNode(JSGlobalData *, ExpressionNode *);
    NewExprNode(JSGlobalData *, ExpressionNode *, ArgumentsNode *);
    RegisterID *emitBytecode(BytecodeGenerator &, RegisterID * = nullptr) override;
    ExpressionNode *expression() const { return m_expr; }
    ArgumentsNode *arguments() const { return m_args; }

private:
    ExpressionNode *m_expr;
    ArgumentsNode *m_args;
};

// A call spelled with the name eval. It has its own class because such a direct call runs its text
// in the caller's scope. The callee is implied by the class, so only the arguments are stored.
class EvalFunctionCallNode : public ExpressionNode, public ThrowableExpressionData {
public:
    EvalFunctionCallNode(JSGlobalData *, ArgumentsNode *, uint32_t divot, uint16_t startOffset,
                         uint16_t endOffset);
    RegisterID *emitBytecode(BytecodeGenerator &, RegisterID * = nullptr) override;
    bool isFunctionCall() const override { return true; }
    ArgumentsNode *arguments() const { return m_args; }

private:
    ArgumentsNode *m_args;
};

// A call whose callee is neither a plain name nor a member access, such as (function() {})(). No
// object is available to become this.
class FunctionCallValueNode : public ExpressionNode, public ThrowableExpressionData {
public:
    FunctionCallValueNode(JSGlobalData *, ExpressionNode *, ArgumentsNode *, uint32_t divot,
                          uint16_t startOffset, uint16_t endOffset);
    RegisterID *emitBytecode(BytecodeGenerator &, RegisterID * = nullptr) override;
    bool isFunctionCall() const override { return true; }
    ExpressionNode *expression() const { return m_expr; }
    ArgumentsNode *arguments() const { return m_args; }

private:
    ExpressionNode *m_expr;
    ArgumentsNode *m_args;
};

// A call by name, f(x). The name is kept instead of a ResolveNode so that the generator can look
// up the function, and the scope object that may serve as this, together.
class FunctionCallResolveNode : public ExpressionNode, public ThrowableExpressionData {
public:
    FunctionCallResolveNode(JSGlobalData *, const Identifier &, ArgumentsNode *, uint32_t divot,
                            uint16_t startOffset, uint16_t endOffset);
    RegisterID *emitBytecode(BytecodeGenerator &, RegisterID * = nullptr) override;
    bool isFunctionCall() const override { return true; }
    const Identifier &identifier() const { return m_ident; }
    ArgumentsNode *arguments() const { return m_args; }

private:
    const Identifier &m_ident;
    ArgumentsNode *m_args;
};

// A call through base[subscript]. The two parts are held separately, not as a BracketAccessorNode,
// because the base must be evaluated once and used twice: to fetch the function and to be its this
// value.
class FunctionCallBracketNode : public ExpressionNode, public ThrowableSubExpressionData {
public:
    FunctionCallBracketNode(JSGlobalData *, ExpressionNode *base, ExpressionNode *subscript, ArgumentsNode *,
                            uint32_t divot, uint16_t startOffset, uint16_t endOffset);
    RegisterID *emitBytecode(BytecodeGenerator &, RegisterID * = nullptr) override;
    bool isFunctionCall() const override { return true; }
    ExpressionNode *base() const { return m_base; }
    ExpressionNode *subscript() const { return m_subscript; }
    ArgumentsNode *arguments() const { return m_args; }

private:
    ExpressionNode *m_base;
    ExpressionNode *m_subscript;
    ArgumentsNode *m_args;
};

// A call through base.name, where the base likewise doubles as this. Its members are protected
// because two subclasses reuse them with different code generation.
class FunctionCallDotNode : public ExpressionNode, public ThrowableSubExpressionData {
public:
    FunctionCallDotNode(JSGlobalData *, ExpressionNode *base, const Identifier &, ArgumentsNode *,
                        uint32_t divot, uint16_t startOffset, uint16_t endOffset);
    RegisterID *emitBytecode(BytecodeGenerator &, RegisterID * = nullptr) override;
    bool isFunctionCall() const override { return true; }
    ExpressionNode *base() const { return m_base; }
    const Identifier &identifier() const { return m_ident; }
    ArgumentsNode *arguments() const { return m_args; }

protected:
    ExpressionNode *m_base;
    const Identifier &m_ident;
    ArgumentsNode *m_args;
};

// A call written as f.call(...). Construction is inherited unchanged and only the emitted code
// differs. The spelling does not prove that the property is the built-in function, since any
// object may define its own call.
class CallFunctionCallDotNode : public FunctionCallDotNode {
public:
    using FunctionCallDotNode::FunctionCallDotNode;
    RegisterID *emitBytecode(BytecodeGenerator &, RegisterID * = nullptr) override;
};

// The same arrangement for f.apply(...). The node stores its arguments like any other dot call, so
// the reader has to pick out the this value and the argument array.
class ApplyFunctionCallDotNode : public FunctionCallDotNode {
public:
    using FunctionCallDotNode::FunctionCallDotNode;
    RegisterID *emitBytecode(BytecodeGenerator &, RegisterID * = nullptr) override;
};

// The shared part of ++ and -- on a name. It stays abstract, as it does not define emitBytecode,
// and each subclass stores the operator itself.
class PrePostResolveNode : public ExpressionNode, public ThrowableExpressionData {
public:
    PrePostResolveNode(JSGlobalData *, const Identifier &, uint32_t divot, uint16_t startOffset,
                       uint16_t endOffset);
    const Identifier &identifier() const { return m_ident; }

protected:
    const Identifier &m_ident;
};

// Yields the old value converted to a number, not the raw old value: with x holding "5", x++ gives
// 5 and leaves 6. The conversion is needed even when the result is a string that looks numeric.
class PostfixResolveNode : public PrePostResolveNode {
public:
    PostfixResolveNode(JSGlobalData *, const Identifier &, Operator, uint32_t divot, uint16_t startOffset,
                       uint16_t endOffset);
    RegisterID *emitBytecode(BytecodeGenerator &, RegisterID * = nullptr) override;
    Operator oper() const { return m_operator; }

private:
    Operator m_operator;
};

// base[subscript]++ reads and then writes the same property, so base and subscript are evaluated
// once and reused. Reading can fail separately from the update, hence the second position.
class PostfixBracketNode : public ExpressionNode, public ThrowableSubExpressionData {
public:
    PostfixBracketNode(JSGlobalData *, ExpressionNode *base, ExpressionNode *subscript, Operator,
                       uint32_t divot, uint16_t startOffset, uint16_t endOffset);
    RegisterID *emitBytecode(BytecodeGenerator &, RegisterID * = nullptr) override;
    ExpressionNode *base() const { return m_base; }
    ExpressionNode *subscript() const { return m_subscript; }
    Operator oper() const { return m_operator; }

private:
    ExpressionNode *m_base;
    ExpressionNode *m_subscript;
    Operator m_operator;
};

// The dot form of the same read and write, with a fixed name in place of the subscript.
class PostfixDotNode : public ExpressionNode, public ThrowableSubExpressionData {
public:
    PostfixDotNode(JSGlobalData *, ExpressionNode *base, const Identifier &, Operator, uint32_t divot,
                   uint16_t startOffset, uint16_t endOffset);
    RegisterID *emitBytecode(BytecodeGenerator &, RegisterID * = nullptr) override;
    ExpressionNode *base() const { return m_base; }
    const Identifier &identifier() const { return m_ident; }
    Operator oper() const { return m_operator; }

private:
    ExpressionNode *m_base;
    const Identifier &m_ident;
    Operator m_operator;
};

// Stands for ++ or -- applied to something that is not a location, such as f()++. Keeping it in
// the tree, with positions, lets the error be raised when the expression is reached and not for
// the whole script at parse time.
class PostfixErrorNode : public ExpressionNode, public ThrowableSubExpressionData {
public:
    PostfixErrorNode(JSGlobalData *, ExpressionNode *, Operator, uint32_t divot, uint16_t startOffset,
                     uint16_t endOffset);
    RegisterID *emitBytecode(BytecodeGenerator &, RegisterID * = nullptr) override;
    ExpressionNode *expression() const { return m_expr; }
    Operator oper() const { return m_operator; }

private:
    ExpressionNode *m_expr;
    Operator m_operator;
};

// delete works on a reference and not on a value, so the name itself is stored and no child
// expression is evaluated first. The bracket and dot forms below likewise keep the parts of the
// reference.
class DeleteResolveNode : public ExpressionNode, public ThrowableExpressionData {
public:
    DeleteResolveNode(JSGlobalData *, const Identifier &, uint32_t divot, uint16_t startOffset,
                      uint16_t endOffset);
    RegisterID *emitBytecode(BytecodeGenerator &, RegisterID * = nullptr) override;
    const Identifier &identifier() const { return m_ident; }

private:
    const Identifier &m_ident;
};

class DeleteBracketNode : public ExpressionNode, public ThrowableExpressionData {
public:
    DeleteBracketNode(JSGlobalData *, ExpressionNode *base, ExpressionNode *subscript, uint32_t divot,
                      uint16_t startOffset, uint16_t endOffset);
    RegisterID *emitBytecode(BytecodeGenerator &, RegisterID * = nullptr) override;
    ExpressionNode *base() const { return m_base; }
    ExpressionNode *subscript() const { return m_subscript; }

private:
    ExpressionNode *m_base;
    ExpressionNode *m_subscript;
};

class DeleteDotNode : public ExpressionNode, public ThrowableExpressionData {
public:
    DeleteDotNode(JSGlobalData *, ExpressionNode *base, const Identifier &, uint32_t divot,
                  uint16_t startOffset, uint16_t endOffset);
    RegisterID *emitBytecode(BytecodeGenerator &, RegisterID * = nullptr) override;
    ExpressionNode *base() const { return m_base; }
    const Identifier &identifier() const { return m_ident; }

private:
    ExpressionNode *m_base;
    const Identifier &m_ident;
};

// delete applied to something that is no reference, as in delete f(). The operand still runs for
// its effects and the result is true, so the class adds no error position of its own.
class DeleteValueNode : public ExpressionNode {
public:
    DeleteValueNode(JSGlobalData *, ExpressionNode *);
    RegisterID *emitBytecode(BytecodeGenerator &, RegisterID * = nullptr) override;
    ExpressionNode *expression() const { return m_expr; }

private:
    ExpressionNode *m_expr;
};

// Evaluates the operand for its effects and yields undefined whatever its value was.
class VoidNode : public ExpressionNode {
public:
    VoidNode(JSGlobalData *, ExpressionNode *);
    RegisterID *emitBytecode(BytecodeGenerator &, RegisterID * = nullptr) override;
    ExpressionNode *expression() const { return m_expr; }

private:
    ExpressionNode *m_expr;
};

// Separate from the general form because typeof on an undeclared name must give "undefined" where
// an ordinary read would throw. For that reason a name must not be wrapped in TypeOfValueNode.
class TypeOfResolveNode : public ExpressionNode {
public:
    TypeOfResolveNode(JSGlobalData *, const Identifier &);
    RegisterID *emitBytecode(BytecodeGenerator &, RegisterID * = nullptr) override;
    const Identifier &identifier() const { return m_ident; }

private:
    const Identifier &m_ident;
};

// typeof for operands other than a bare name; these are evaluated normally and may throw while
// doing so.
class TypeOfValueNode : public ExpressionNode {
public:
    TypeOfValueNode(JSGlobalData *, ExpressionNode *);
    RegisterID *emitBytecode(BytecodeGenerator &, RegisterID * = nullptr) override;
    ExpressionNode *expression() const { return m_expr; }

private:
    ExpressionNode *m_expr;
};

// Yields the updated value, in contrast to PostfixResolveNode: with x holding "5", ++x gives 6 and
// leaves 6.
class PrefixResolveNode : public PrePostResolveNode {
public:
    PrefixResolveNode(JSGlobalData *, const Identifier &, Operator, uint32_t divot, uint16_t startOffset,
                      uint16_t endOffset);
    RegisterID *emitBytecode(BytecodeGenerator &, RegisterID * = nullptr) override;
    Operator oper() const { return m_operator; }

private:
    Operator m_operator;
};

// Uses the prefixed mixin since the accessor follows the operator in the text; the
// backward-looking mixin would fail its ordering assertion here.
class PrefixBracketNode : public ExpressionNode, public ThrowablePrefixedSubExpressionData {
public:
    PrefixBracketNode(JSGlobalData *, ExpressionNode *base, ExpressionNode *subscript, Operator,
                      uint32_t divot, uint16_t startOffset, uint16_t endOffset);
    RegisterID *emitBytecode(BytecodeGenerator &, RegisterID * = nullptr) override;
    ExpressionNode *base() const { return m_base; }
    ExpressionNode *subscript() const { return m_subscript; }
    Operator oper() const { return m_operator; }

private:
    ExpressionNode *m_base;
    ExpressionNode *m_subscript;
    Operator m_operator;
};

class PrefixDotNode : public ExpressionNode, public ThrowablePrefixedSubExpressionData {
public:
    PrefixDotNode(JSGlobalData *, ExpressionNode *base, const Identifier &, Operator, uint32_t divot,
                  uint16_t startOffset, uint16_t endOffset);
    RegisterID *emitBytecode(BytecodeGenerator &, RegisterID * = nullptr) override;
    ExpressionNode *base() const { return m_base; }
    const Identifier &identifier() const { return m_ident; }
    Operator oper() const { return m_operator; }

private:
    ExpressionNode *m_base;
    const Identifier &m_ident;
    Operator m_operator;
};

// The prefix counterpart for operands that cannot be written to. It carries a single position,
// where the postfix class also has room for an inner one.
class PrefixErrorNode : public ExpressionNode, public ThrowableExpressionData {
public:
    PrefixErrorNode(JSGlobalData *, ExpressionNode *, Operator, uint32_t divot, uint16_t startOffset,
                    uint16_t endOffset);
    RegisterID *emitBytecode(BytecodeGenerator &, RegisterID * = nullptr) override;
    ExpressionNode *expression() const { return m_expr; }
    Operator oper() const { return m_operator; }

private:
    ExpressionNode *m_expr;
    Operator m_operator;
};

// One emission routine for several operators: subclasses choose the opcode and result type in
// their constructors, and most of them add no code of their own.
class UnaryOpNode : public ExpressionNode {
public:
    UnaryOpNode(JSGlobalData *, ResultType, ExpressionNode *, OpcodeID);
    RegisterID *emitBytecode(BytecodeGenerator &, RegisterID * = nullptr) override;
    ExpressionNode *expr() const { return m_expr; }
    OpcodeID opcodeID() const { return m_opcodeID; }

protected:
    // Protected because UnaryPlusNode and LogicalNotNode read the operand directly.
    ExpressionNode *m_expr;
    OpcodeID m_opcodeID;
};

class UnaryPlusNode : public UnaryOpNode {
public:
    UnaryPlusNode(JSGlobalData *, ExpressionNode *);
    // Returns the operand itself, which may again be a unary plus: + +x becomes +x.
    ExpressionNode *stripUnaryPlus() override { return m_expr; }
};

// Covers a minus whose operand is not folded into a literal; see NumberNode::setValue for the
// folded case.
class NegateNode : public UnaryOpNode {
public:
    NegateNode(JSGlobalData *, ExpressionNode *);
};

class BitwiseNotNode : public UnaryOpNode {
public:
    BitwiseNotNode(JSGlobalData *, ExpressionNode *);
};

// Adds branching to the plain operator, since conditions such as if (!a) do not need the negated
// value itself.
class LogicalNotNode : public UnaryOpNode {
public:
    LogicalNotNode(JSGlobalData *, ExpressionNode *);
    // A negation in a branch costs nothing at run time: the operand can be emitted with the true
    // and false targets exchanged and the fall-through flag inverted.
    void emitBytecodeInConditionContext(BytecodeGenerator &, Label *trueTarget, Label *falseTarget,
                                        bool fallThroughMeansTrue) override;
    // Passes the operand's answer on: !(a && b) supports direct branching because LogicalOpNode
    // does, while !x on a plain name does not.
    bool hasConditionContextCodegen() const override { return m_expr->hasConditionContextCodegen(); }
};

// Two operands, held in source order, and an opcode. The assignment flag travels with them because
// the left value may have to be protected while the right side runs.
class BinaryOpNode : public ExpressionNode {
public:
    BinaryOpNode(JSGlobalData *, ExpressionNode *left, ExpressionNode *right, OpcodeID,
                 bool rightHasAssignments);
    // Lets the caller state what the operation yields. The classes generated by the macro below
    // use this form.
    BinaryOpNode(JSGlobalData *, ResultType, ExpressionNode *left, ExpressionNode *right, OpcodeID,
                 bool rightHasAssignments);
    RegisterID *emitBytecode(BytecodeGenerator &, RegisterID * = nullptr) override;
    ExpressionNode *lhs() const { return m_expr1; }
    ExpressionNode *rhs() const { return m_expr2; }
    OpcodeID opcodeID() const { return m_opcodeID; }
    bool rightHasAssignments() const { return m_rightHasAssignments; }

protected:
    ExpressionNode *m_expr1;
    ExpressionNode *m_expr2;
    OpcodeID m_opcodeID;
    // In x + (x = 2) with x at 1 the result must be 1 + 2 = 3. When this is true the left value
    // has to be copied before the right side runs, or a local's register would already hold 2 and
    // the sum would be 4.
    bool m_rightHasAssignments;
};

// For > and >=, which reuse the less-than opcodes with exchanged operands. The operands stay in
// source order here, because a must still be evaluated before b in a > b; the exchange belongs to
// the instruction.
class ReverseBinaryOpNode : public BinaryOpNode {
public:
    using BinaryOpNode::BinaryOpNode;
    RegisterID *emitBytecode(BytecodeGenerator &, RegisterID * = nullptr) override;
};

// For operators that throw on an unsuitable right operand. The inherited constructors take no
// position, so it starts unset and setExceptionSourceCode has to be called on the new node.
class ThrowableBinaryOpNode : public BinaryOpNode, public ThrowableExpressionData {
public:
    using BinaryOpNode::BinaryOpNode;
    RegisterID *emitBytecode(BytecodeGenerator &, RegisterID * = nullptr) override;
};

// Defines a class that fixes its result type and opcode and leaves the operands to the caller. The
// identical constructor signatures let parse actions create these classes in the same way. The
// base argument selects the emission routine.
#define VS_BINARY_NODE(Name, Base, resultType, opcode)                                                       \
    class Name : public Base {                                                                               \
    public:                                                                                                  \
        Name(JSGlobalData *globalData, ExpressionNode *left, ExpressionNode *right,                          \
             bool rightHasAssignments)                                                                       \
            : Base(globalData, resultType, left, right, opcode, rightHasAssignments)                         \
        {                                                                                                    \
        }                                                                                                    \
    };

// These types hold for all operands, as "6" * "2" is the number 12 too. Unsigned shift omits int32
// because -1 >>> 0 is 4294967295, beyond the signed range. a >= b becomes b <= a and not the
// negation of a < b, which would be wrong for NaN, where both comparisons are false.
VS_BINARY_NODE(MultNode, BinaryOpNode, ResultType::numberTypeCanReuse(), op_multiply)
VS_BINARY_NODE(DivNode, BinaryOpNode, ResultType::numberTypeCanReuse(), op_divide)
VS_BINARY_NODE(ModNode, BinaryOpNode, ResultType::numberTypeCanReuse(), op_remainder)
VS_BINARY_NODE(SubNode, BinaryOpNode, ResultType::numberTypeCanReuse(), op_subtract)
VS_BINARY_NODE(LeftShiftNode, BinaryOpNode, ResultType::numberTypeCanReuseIsInt32(), op_shift_left)
VS_BINARY_NODE(RightShiftNode, BinaryOpNode, ResultType::numberTypeCanReuseIsInt32(), op_shift_right)
VS_BINARY_NODE(UnsignedRightShiftNode, BinaryOpNode, ResultType::numberTypeCanReuse(),
               op_shift_right_unsigned)
VS_BINARY_NODE(LessNode, BinaryOpNode, ResultType::booleanType(), op_less_than)
VS_BINARY_NODE(GreaterNode, ReverseBinaryOpNode, ResultType::booleanType(), op_less_than)
VS_BINARY_NODE(LessEqNode, BinaryOpNode, ResultType::booleanType(), op_less_equal)
VS_BINARY_NODE(GreaterEqNode, ReverseBinaryOpNode, ResultType::booleanType(), op_less_equal)
VS_BINARY_NODE(EqualNode, BinaryOpNode, ResultType::booleanType(), op_equal)
VS_BINARY_NODE(NotEqualNode, BinaryOpNode, ResultType::booleanType(), op_not_equal)
VS_BINARY_NODE(StrictEqualNode, BinaryOpNode, ResultType::booleanType(), op_strict_equal)
VS_BINARY_NODE(NotStrictEqualNode, BinaryOpNode, ResultType::booleanType(), op_strict_not_equal)
VS_BINARY_NODE(BitAndNode, BinaryOpNode, ResultType::numberTypeCanReuseIsInt32(), op_and_bits)
VS_BINARY_NODE(BitXOrNode, BinaryOpNode, ResultType::numberTypeCanReuseIsInt32(), op_xor_bits)
VS_BINARY_NODE(BitOrNode, BinaryOpNode, ResultType::numberTypeCanReuseIsInt32(), op_or_bits)
VS_BINARY_NODE(InstanceOfNode, ThrowableBinaryOpNode, ResultType::booleanType(), op_instance_of)
VS_BINARY_NODE(InNode, ThrowableBinaryOpNode, ResultType::unknownType(), op_has_property)

#undef VS_BINARY_NODE

class AddNode : public BinaryOpNode {
public:
    // Written by hand because the result type depends on the operands, as ResultType::forAdd
    // describes, and so cannot be a constant macro argument.
    AddNode(JSGlobalData *, ExpressionNode *left, ExpressionNode *right, bool rightHasAssignments);
    // Lets a holder of a base pointer recognise chains such as a + b + c, whose left operand is
    // itself an AddNode.
    bool isAdd() const override { return true; }
};

// && and || yield one of their operands and not a boolean, so 0 || "x" is "x". The right side runs
// only when the left one has not settled the result.
class LogicalOpNode : public ExpressionNode {
public:
    LogicalOpNode(JSGlobalData *, ExpressionNode *left, ExpressionNode *right, LogicalOperator);
    RegisterID *emitBytecode(BytecodeGenerator &, RegisterID * = nullptr) override;
    // Branches straight from each operand to the final targets, so a condition such as a && b
    // never has to be gathered into one value and tested again.
    void emitBytecodeInConditionContext(BytecodeGenerator &, Label *trueTarget, Label *falseTarget,
                                        bool fallThroughMeansTrue) override;
    bool hasConditionContextCodegen() const override { return true; }
    ExpressionNode *lhs() const { return m_expr1; }
    ExpressionNode *rhs() const { return m_expr2; }
    LogicalOperator oper() const { return m_operator; }

private:
    ExpressionNode *m_expr1;
    ExpressionNode *m_expr2;
    LogicalOperator m_operator;
};

// The ?: operator. Only one of the two branch expressions runs, but both must leave their value in
// the same place for the code that follows.
class ConditionalNode : public ExpressionNode {
public:
    ConditionalNode(JSGlobalData *, ExpressionNode *condition, ExpressionNode *then,
                    ExpressionNode *otherwise);
    RegisterID *emitBytecode(BytecodeGenerator &, RegisterID * = nullptr) override;
    ExpressionNode *condition() const { return m_logical; }
    ExpressionNode *thenExpression() const { return m_expr1; }
    ExpressionNode *elseExpression() const { return m_expr2; }

private:
    ExpressionNode *m_logical;
    ExpressionNode *m_expr1;
    ExpressionNode *m_expr2;
};

// name op= right. The old value is read, combined with the right side and written back, so the
// name serves as both source and target.
class ReadModifyResolveNode : public ExpressionNode, public ThrowableExpressionData {
public:
    ReadModifyResolveNode(JSGlobalData *, const Identifier &, Operator, ExpressionNode *right,
                          bool rightHasAssignments, uint32_t divot, uint16_t startOffset, uint16_t endOffset);
    RegisterID *emitBytecode(BytecodeGenerator &, RegisterID * = nullptr) override;
    const Identifier &identifier() const { return m_ident; }
    ExpressionNode *right() const { return m_right; }
    Operator oper() const { return m_operator; }
    bool rightHasAssignments() const { return m_rightHasAssignments; }

private:
    const Identifier &m_ident;
    ExpressionNode *m_right;
    Operator m_operator;
    // In x += (x = 2) with x at 1 the result is 3, because the old x counts. When set, the old
    // value must be saved before the right side runs.
    bool m_rightHasAssignments;
};

// Plain name = right. Its constructor takes no position, unlike the compound form above, so the
// position has to be set afterwards.
class AssignResolveNode : public ExpressionNode, public ThrowableExpressionData {
public:
    AssignResolveNode(JSGlobalData *, const Identifier &, ExpressionNode *right, bool rightHasAssignments);
    RegisterID *emitBytecode(BytecodeGenerator &, RegisterID * = nullptr) override;
    const Identifier &identifier() const { return m_ident; }
    ExpressionNode *right() const { return m_right; }
    bool rightHasAssignments() const { return m_rightHasAssignments; }

private:
    const Identifier &m_ident;
    ExpressionNode *m_right;
    bool m_rightHasAssignments;
};

// base[subscript] op= right. Evaluation order is base, subscript, property read, right side,
// write. An assignment in any later part can disturb an earlier value, hence one flag for the
// subscript and one for the right side.
class ReadModifyBracketNode : public ExpressionNode, public ThrowableSubExpressionData {
public:
    ReadModifyBracketNode(JSGlobalData *, ExpressionNode *base, ExpressionNode *subscript, Operator,
                          ExpressionNode *right, bool subscriptHasAssignments, bool rightHasAssignments,
                          uint32_t divot, uint16_t startOffset, uint16_t endOffset);
    RegisterID *emitBytecode(BytecodeGenerator &, RegisterID * = nullptr) override;
    ExpressionNode *base() const { return m_base; }
    ExpressionNode *subscript() const { return m_subscript; }
    ExpressionNode *right() const { return m_right; }
    // The cast undoes the unsigned bit-field storage; an enumerator beyond 30 bits would not
    // survive the round trip.
    Operator oper() const { return static_cast<Operator>(m_operator); }
    bool subscriptHasAssignments() const { return m_subscriptHasAssignments; }
    bool rightHasAssignments() const { return m_rightHasAssignments; }

private:
    ExpressionNode *m_base;
    ExpressionNode *m_subscript;
    ExpressionNode *m_right;
    // 30 + 1 + 1 bits share a single 32-bit word, which keeps this already large node small.
    uint32_t m_operator : 30;
    uint32_t m_subscriptHasAssignments : 1;
    uint32_t m_rightHasAssignments : 1;
};

// base[subscript] = right. The old property value is not read, so one error position is enough,
// but base and subscript still need protection while the right side runs.
class AssignBracketNode : public ExpressionNode, public ThrowableExpressionData {
public:
    AssignBracketNode(JSGlobalData *, ExpressionNode *base, ExpressionNode *subscript, ExpressionNode *right,
                      bool subscriptHasAssignments, bool rightHasAssignments, uint32_t divot,
                      uint16_t startOffset, uint16_t endOffset);
    RegisterID *emitBytecode(BytecodeGenerator &, RegisterID * = nullptr) override;
    ExpressionNode *base() const { return m_base; }
    ExpressionNode *subscript() const { return m_subscript; }
    ExpressionNode *right() const { return m_right; }
    bool subscriptHasAssignments() const { return m_subscriptHasAssignments; }
    bool rightHasAssignments() const { return m_rightHasAssignments; }

private:
    ExpressionNode *m_base;
    ExpressionNode *m_subscript;
    ExpressionNode *m_right;
    uint32_t m_subscriptHasAssignments : 1;
    uint32_t m_rightHasAssignments : 1;
};

// base.name = right. With no subscript to evaluate, only an assignment in the right side can
// disturb the saved base.
class AssignDotNode : public ExpressionNode, public ThrowableExpressionData {
public:
    AssignDotNode(JSGlobalData *, ExpressionNode *base, const Identifier &, ExpressionNode *right,
                  bool rightHasAssignments, uint32_t divot, uint16_t startOffset, uint16_t endOffset);
    RegisterID *emitBytecode(BytecodeGenerator &, RegisterID * = nullptr) override;
    ExpressionNode *base() const { return m_base; }
    const Identifier &identifier() const { return m_ident; }
    ExpressionNode *right() const { return m_right; }
    bool rightHasAssignments() const { return m_rightHasAssignments; }

private:
    ExpressionNode *m_base;
    const Identifier &m_ident;
    ExpressionNode *m_right;
    bool m_rightHasAssignments;
};

// base.name op= right: the property is read before the right side runs and written after it, and
// the base is evaluated only once.
class ReadModifyDotNode : public ExpressionNode, public ThrowableSubExpressionData {
public:
    ReadModifyDotNode(JSGlobalData *, ExpressionNode *base, const Identifier &, Operator,
                      ExpressionNode *right, bool rightHasAssignments, uint32_t divot, uint16_t startOffset,
                      uint16_t endOffset);
    RegisterID *emitBytecode(BytecodeGenerator &, RegisterID * = nullptr) override;
    ExpressionNode *base() const { return m_base; }
    const Identifier &identifier() const { return m_ident; }
    ExpressionNode *right() const { return m_right; }
    Operator oper() const { return static_cast<Operator>(m_operator); }
    bool rightHasAssignments() const { return m_rightHasAssignments; }

private:
    ExpressionNode *m_base;
    const Identifier &m_ident;
    ExpressionNode *m_right;
    // 31 + 1 bits fill one word; oper() casts the stored number back to the enum.
    uint32_t m_operator : 31;
    uint32_t m_rightHasAssignments : 1;
};

// An assignment whose left side is not a location, such as f() = 1. The operator is kept so that
// one class serves both the plain and the compound forms.
class AssignErrorNode : public ExpressionNode, public ThrowableExpressionData {
public:
    AssignErrorNode(JSGlobalData *, ExpressionNode *left, Operator, ExpressionNode *right, uint32_t divot,
                    uint16_t startOffset, uint16_t endOffset);
    RegisterID *emitBytecode(BytecodeGenerator &, RegisterID * = nullptr) override;
    ExpressionNode *left() const { return m_left; }
    Operator oper() const { return m_operator; }
    ExpressionNode *right() const { return m_right; }

private:
    ExpressionNode *m_left;
    Operator m_operator;
    ExpressionNode *m_right;
};

// Owns a growing Vector, so its destructor has to run. ExpressionNode already brings allocation
// operators through its arena base, and the using declarations choose the deletable ones; without
// them the memory would come from the wrong pool or the lookup would be ambiguous.
class CommaNode : public ExpressionNode, public ParserArenaDeletable {
public:
    using ParserArenaDeletable::operator new;
    using ParserArenaDeletable::operator delete;

    // Starts with two expressions, so the list is never empty and there is a last one to supply
    // the result.
    CommaNode(JSGlobalData *, ExpressionNode *first, ExpressionNode *second);
    RegisterID *emitBytecode(BytecodeGenerator &, RegisterID * = nullptr) override;
    bool isCommaNode() const override { return true; }

    // Grows the same node for longer sequences, so a, b, c is a flat list of three instead of
    // nested pairs, and generation need not recurse per comma. All are evaluated in order and only
    // the last value counts.
    void append(ExpressionNode *expression) { m_expressions.append(expression); }
    const Vector<ExpressionNode *, 8> &expressions() const { return m_expressions; }

private:
    Vector<ExpressionNode *, 8> m_expressions;
};

// One name of a const statement, chained to the next. The initializer can be absent, so readers
// should check before using it.
class ConstDeclNode : public ExpressionNode {
public:
    ConstDeclNode(JSGlobalData *, const Identifier &, ExpressionNode *initializer);
    RegisterID *emitBytecode(BytecodeGenerator &, RegisterID * = nullptr) override;
    // Handles this one declaration without its successors, which leaves the walk along the chain
    // to emitBytecode.
    virtual RegisterID *emitCodeSingle(BytecodeGenerator &);

    const Identifier &identifier() const { return m_ident; }
    ConstDeclNode *next() const { return m_next; }
    // The link is set after construction, so a declaration can be created before its successor is
    // known.
    void setNext(ConstDeclNode *next) { m_next = next; }
    ExpressionNode *initializer() const { return m_init; }

private:
    const Identifier &m_ident;
    ConstDeclNode *m_next;
    ExpressionNode *m_init;
};

// A function used as a value. Only the body is stored: the name, source and parameters given to
// the constructor are the same three things that FunctionBodyNode::finishParsing accepts.
class FuncExprNode : public ExpressionNode {
public:
    // A null parameter list, the default, stands for a function without parameters.
    FuncExprNode(JSGlobalData *, const Identifier &, FunctionBodyNode *, const SourceCode &,
                 ParameterNode * = nullptr);
    RegisterID *emitBytecode(BytecodeGenerator &, RegisterID * = nullptr) override;
    bool isFuncExprNode() const override { return true; }
    FunctionBodyNode *body() const { return m_body; }

private:
    // A plain pointer without a reference. The body outlives this node only if somebody else takes
    // one.
    FunctionBodyNode *m_body;
};

// ---------------------------------------------------------------------------------------------
// Statements

class SourceElements : public ParserArenaDeletable {
public:
    // Starts a statement list. The list itself is not a Node; it owns a Vector and therefore has
    // to be arena-deletable.
    explicit SourceElements(JSGlobalData *);

    // Empty statements are dropped.
    void append(StatementNode *);
    // Counts what append kept, so a body of ;x; still has a single statement.
    StatementNode *singleStatement() const;
    StatementNode *lastStatement() const;
    // The pointers belong to the arena; the Vector owns only its own storage.
    const Vector<StatementNode *> &statements() const { return m_statements; }

    // Not virtual, as this class is no Node. The same destination is handed to the statements in
    // turn, so that a later statement's value can replace an earlier one.
    void emitBytecode(BytecodeGenerator &, RegisterID *destination);

private:
    Vector<StatementNode *> m_statements;
};

class BlockNode : public StatementNode {
public:
    // A missing list stands for an empty block, so statements() may return null and has to be
    // checked.
    BlockNode(JSGlobalData *, SourceElements * = nullptr);
    RegisterID *emitBytecode(BytecodeGenerator &, RegisterID * = nullptr) override;
    bool isBlock() const override { return true; }
    SourceElements *statements() const { return m_statements; }
    StatementNode *lastStatement() const;

private:
    SourceElements *m_statements;
};

// A lone semicolon. It still needs a node, because it can be the whole body of a loop or an if,
// where a statement is required.
class EmptyStatementNode : public StatementNode {
public:
    explicit EmptyStatementNode(JSGlobalData *);
    RegisterID *emitBytecode(BytecodeGenerator &, RegisterID * = nullptr) override;
    bool isEmptyStatement() const override { return true; }
};

class DebuggerStatementNode : public StatementNode {
public:
    explicit DebuggerStatementNode(JSGlobalData *);
    RegisterID *emitBytecode(BytecodeGenerator &, RegisterID * = nullptr) override;
};

// An expression used as a statement. Its value is usually discarded, but for eval text it can be
// the result: eval("1;2") yields 2, which is why the destination is still passed.
class ExprStatementNode : public StatementNode {
public:
    ExprStatementNode(JSGlobalData *, ExpressionNode *);
    RegisterID *emitBytecode(BytecodeGenerator &, RegisterID * = nullptr) override;
    bool isExprStatement() const override { return true; }
    ExpressionNode *expr() const { return m_expr; }

private:
    ExpressionNode *m_expr;
};

// Holds what a var statement has to do when reached, namely its initial assignments. The declared
// names belong to the scope's VarStack, because they exist from the start of the scope.
class VarStatementNode : public StatementNode {
public:
    VarStatementNode(JSGlobalData *, ExpressionNode *);
    RegisterID *emitBytecode(BytecodeGenerator &, RegisterID * = nullptr) override;
    ExpressionNode *expr() const { return m_expr; }

private:
    ExpressionNode *m_expr;
};

class ConstStatementNode : public StatementNode {
public:
    ConstStatementNode(JSGlobalData *, ConstDeclNode *next);
    RegisterID *emitBytecode(BytecodeGenerator &, RegisterID * = nullptr) override;
    ConstDeclNode *declarations() const { return m_next; }

private:
    // The head of the declaration chain despite its name; the following ones are reached through
    // ConstDeclNode::next.
    ConstDeclNode *m_next;
};

// An if without an else. Its members are protected so that the derived form can emit the same
// condition and first block.
class IfNode : public StatementNode {
public:
    IfNode(JSGlobalData *, ExpressionNode *condition, StatementNode *ifBlock);
    RegisterID *emitBytecode(BytecodeGenerator &, RegisterID * = nullptr) override;
    ExpressionNode *condition() const { return m_condition; }
    StatementNode *ifBlock() const { return m_ifBlock; }

protected:
    ExpressionNode *m_condition;
    StatementNode *m_ifBlock;
};

// Since this is also an IfNode, code that handles the base class must not assume that there is no
// else block.
class IfElseNode : public IfNode {
public:
    IfElseNode(JSGlobalData *, ExpressionNode *condition, StatementNode *ifBlock, StatementNode *elseBlock);
    RegisterID *emitBytecode(BytecodeGenerator &, RegisterID * = nullptr) override;
    StatementNode *elseBlock() const { return m_elseBlock; }

private:
    StatementNode *m_elseBlock;
};

// The body comes before the test, both in the constructor and when run, so it executes at least
// once. A continue in the body has to go to the test and not to the start of the body.
class DoWhileNode : public StatementNode {
public:
    DoWhileNode(JSGlobalData *, StatementNode *statement, ExpressionNode *);
    RegisterID *emitBytecode(BytecodeGenerator &, RegisterID * = nullptr) override;
    StatementNode *statement() const { return m_statement; }
    ExpressionNode *expr() const { return m_expr; }

private:
    StatementNode *m_statement;
    ExpressionNode *m_expr;
};

// The test comes first and the body may not run at all. Mind the argument order, which is the
// reverse of DoWhileNode's.
class WhileNode : public StatementNode {
public:
    WhileNode(JSGlobalData *, ExpressionNode *, StatementNode *statement);
    RegisterID *emitBytecode(BytecodeGenerator &, RegisterID * = nullptr) override;
    ExpressionNode *expr() const { return m_expr; }
    StatementNode *statement() const { return m_statement; }

private:
    ExpressionNode *m_expr;
    StatementNode *m_statement;
};

// The three header expressions are optional in the language, so for (;;) has none of them and
// readers must check for null. A missing condition counts as true. The increment runs after the
// body and also after a continue.
class ForNode : public StatementNode {
public:
    ForNode(JSGlobalData *, ExpressionNode *initializer, ExpressionNode *condition, ExpressionNode *increment,
            StatementNode *statement, bool expr1WasVarDecl);
    RegisterID *emitBytecode(BytecodeGenerator &, RegisterID * = nullptr) override;
    ExpressionNode *initializer() const { return m_expr1; }
    ExpressionNode *condition() const { return m_expr2; }
    ExpressionNode *increment() const { return m_expr3; }
    StatementNode *statement() const { return m_statement; }
    bool initializerWasVarDecl() const { return m_expr1WasVarDecl; }

private:
    ExpressionNode *m_expr1;
    ExpressionNode *m_expr2;
    ExpressionNode *m_expr3;
    StatementNode *m_statement;
    // Records that the first expression came from a var declaration, which cannot be seen from the
    // expression alone.
    bool m_expr1WasVarDecl;
};

// Covers two forms of for-in with one class: assigning each property name to an arbitrary target,
// or to a variable declared in the header.
class ForInNode : public StatementNode, public ThrowableExpressionData {
public:
    // For an existing target such as a.b. No position is passed, so it has to be set on the node
    // afterwards.
    ForInNode(JSGlobalData *, ExpressionNode *target, ExpressionNode *object, StatementNode *);
    // For a variable declared in the header. The initializer is the rarely used one in for (var x
    // = 1 in o), and runs once, before the object is examined.
    ForInNode(JSGlobalData *, const Identifier &, ExpressionNode *initializer, ExpressionNode *object,
              StatementNode *, int divot, int startOffset, int endOffset);
    RegisterID *emitBytecode(BytecodeGenerator &, RegisterID * = nullptr) override;
    const Identifier &identifier() const { return m_ident; }
    ExpressionNode *initializer() const { return m_init; }
    ExpressionNode *target() const { return m_lexpr; }
    ExpressionNode *object() const { return m_expr; }
    StatementNode *statement() const { return m_statement; }
    bool identifierIsVarDecl() const { return m_identIsVarDecl; }

private:
    // A reference must be bound in both forms, so the form without a declared variable also needs
    // some Identifier; check identifierIsVarDecl before relying on it.
    const Identifier &m_ident;
    ExpressionNode *m_init;
    ExpressionNode *m_lexpr;
    ExpressionNode *m_expr;
    StatementNode *m_statement;
    bool m_identIsVarDecl;
};

// Jumps to the next round of an enclosing loop. It holds a label name and not a target, which the
// generator has to find among the loops it is currently inside; the position serves an error when
// there is none.
class ContinueNode : public StatementNode, public ThrowableExpressionData {
public:
    // The unlabelled form still has to bind m_ident, as a reference cannot be empty.
    explicit ContinueNode(JSGlobalData *);
    ContinueNode(JSGlobalData *, const Identifier &);
    RegisterID *emitBytecode(BytecodeGenerator &, RegisterID * = nullptr) override;
    const Identifier &label() const { return m_ident; }

private:
    const Identifier &m_ident;
};

// Leaves an enclosing loop or switch, or with a label any labelled statement; that makes its
// possible targets wider than those of ContinueNode.
class BreakNode : public StatementNode, public ThrowableExpressionData {
public:
    explicit BreakNode(JSGlobalData *);
    BreakNode(JSGlobalData *, const Identifier &);
    RegisterID *emitBytecode(BytecodeGenerator &, RegisterID * = nullptr) override;
    const Identifier &label() const { return m_ident; }

private:
    const Identifier &m_ident;
};

// The value is absent for a bare return, which yields undefined; readers must check value() before
// using it.
class ReturnNode : public StatementNode, public ThrowableExpressionData {
public:
    ReturnNode(JSGlobalData *, ExpressionNode *value);
    RegisterID *emitBytecode(BytecodeGenerator &, RegisterID * = nullptr) override;
    bool isReturnNode() const override { return true; }
    ExpressionNode *value() const { return m_value; }

private:
    ExpressionNode *m_value;
};

// Runs a statement with an object added to the scope chain, so names inside cannot be bound to
// variables in advance. Scopes with this feature need an activation.
class WithNode : public StatementNode {
public:
    WithNode(JSGlobalData *, ExpressionNode *, StatementNode *, uint32_t divot, uint32_t expressionLength);
    RegisterID *emitBytecode(BytecodeGenerator &, RegisterID * = nullptr) override;
    ExpressionNode *expr() const { return m_expr; }
    StatementNode *statement() const { return m_statement; }
    uint32_t divot() const { return m_divot; }
    uint32_t expressionLength() const { return m_expressionLength; }

private:
    ExpressionNode *m_expr;
    StatementNode *m_statement;
    // Stores its own position and length at full width instead of using the throw mixin, so
    // neither value is cut to 16 bits.
    uint32_t m_divot;
    uint32_t m_expressionLength;
};

// Names a statement as the target of break or continue. Several labels nest: in a: b: for (;;) {}
// the outer node's statement is the inner LabelNode, and both names refer to the loop.
class LabelNode : public StatementNode, public ThrowableExpressionData {
public:
    LabelNode(JSGlobalData *, const Identifier &name, StatementNode *);
    RegisterID *emitBytecode(BytecodeGenerator &, RegisterID * = nullptr) override;
    const Identifier &name() const { return m_name; }
    StatementNode *statement() const { return m_statement; }

private:
    const Identifier &m_name;
    StatementNode *m_statement;
};

// The value is evaluated first and can itself throw; the stored position belongs to the throw
// statement's own error.
class ThrowNode : public StatementNode, public ThrowableExpressionData {
public:
    ThrowNode(JSGlobalData *, ExpressionNode *);
    RegisterID *emitBytecode(BytecodeGenerator &, RegisterID * = nullptr) override;
    ExpressionNode *expr() const { return m_expr; }

private:
    ExpressionNode *m_expr;
};

// The language requires a catch or a finally block, but not both, so either pointer may be missing
// and has to be checked. The finally block must run however the other blocks are left, including
// by return, break or continue.
class TryNode : public StatementNode {
public:
    TryNode(JSGlobalData *, StatementNode *tryBlock, const Identifier &exceptionIdent, bool catchHasEval,
            StatementNode *catchBlock, StatementNode *finallyBlock);
    RegisterID *emitBytecode(BytecodeGenerator &, RegisterID * = nullptr) override;
    StatementNode *tryBlock() const { return m_tryBlock; }
    const Identifier &exceptionIdent() const { return m_exceptionIdent; }
    StatementNode *catchBlock() const { return m_catchBlock; }
    StatementNode *finallyBlock() const { return m_finallyBlock; }
    bool catchHasEval() const { return m_catchHasEval; }

private:
    StatementNode *m_tryBlock;
    const Identifier &m_exceptionIdent;
    StatementNode *m_catchBlock;
    StatementNode *m_finallyBlock;
    // An eval in the catch block may mention the exception's name in text not yet known, so the
    // name cannot be dropped or bound statically even if it seems unused.
    bool m_catchHasEval;
};

// One link of a parameter list in declaration order, extended from its last link by the second
// constructor. The list belongs to the arena; FunctionParameters holds the lasting copy.
class ParameterNode : public ParserArenaFreeable {
public:
    ParameterNode(JSGlobalData *, const Identifier &);
    ParameterNode(JSGlobalData *, ParameterNode *previous, const Identifier &);
    const Identifier &ident() const { return m_ident; }
    ParameterNode *nextParam() const { return m_next; }

private:
    const Identifier &m_ident;
    ParameterNode *m_next;
};

// A function's parameter names in order, shared by its body node and its executable.
class FunctionParameters : public Vector<Identifier>, public RefCounted<FunctionParameters> {
public:
    static RefPtr<FunctionParameters> create(ParameterNode *firstParameter)
    {
        // A new object already counts one reference, and adoptRef takes it over. Wrapping the
        // pointer in an ordinary RefPtr would count it twice and the object would never be freed.
        return adoptRef(new FunctionParameters(firstParameter));
    }

private:
    // Private, so objects are made through create and always start out held by a RefPtr. The names
    // are stored by value and thus do not depend on the arena.
    explicit FunctionParameters(ParameterNode *);
};

// The per-scope results that code generation consumes; owned by a scope node until its code
// block exists.
struct ScopeNodeData {
    // Local aliases of the declaration types, so that the members and the callers use the same
    // containers.
    typedef DeclarationStacks::VarStack VarStack;
    typedef DeclarationStacks::FunctionStack FunctionStack;

    // Takes what one parse produced: the arena with its nodes, the statement list, the two
    // declaration lists and the constant count.
    ScopeNodeData(ParserArena &, SourceElements *, VarStack *, FunctionStack *, int numConstants);

    // Declared first and therefore destroyed last, after the two stacks that point into it.
    // Releasing this object releases the nodes of the scope, so pointers to them must not be kept
    // beyond that.
    ParserArena m_arena;
    VarStack m_varStack;
    FunctionStack m_functionStack;
    // Only a count; the constants themselves are in the tree.
    int m_numConstants;
    // A plain pointer to a list living in the arena above, so it must not be deleted separately.
    SourceElements *m_statements;
};

// The reference-counted base comes first, so that releasing the last reference deletes the
// object through a pointer to its start.
class ScopeNode : public ParserArenaRefCounted, public StatementNode {
public:
    typedef DeclarationStacks::VarStack VarStack;
    typedef DeclarationStacks::FunctionStack FunctionStack;

    // Scope nodes live on the general heap and are freed by their last reference.
    static void *operator new(size_t size) { return ::operator new(size); }
    // Matches the operator new above. Declaring both here hides the versions inherited from the
    // two bases, so that allocation and release cannot end up with different allocators.
    static void operator delete(void *memory) { ::operator delete(memory); }

    // Without statements or declarations, for a scope whose contents are not yet known; hasData
    // tells whether they are there.
    explicit ScopeNode(JSGlobalData *);
    ScopeNode(JSGlobalData *, const SourceCode &, SourceElements *, VarStack *, FunctionStack *, CodeFeatures,
              int numConstants);

    const SourceCode &source() const { return m_source; }
    // Goes through the source's provider without a check, so the source must have been set. The
    // same holds for sourceID.
    const UString &sourceURL() const { return m_source.provider()->url(); }
    int32_t sourceID() const { return m_source.provider()->asID(); }

    // Replaces the whole set, dropping an earlier setUsesArguments; call it before that one.
    void setFeatures(CodeFeatures features) { m_features = features; }
    CodeFeatures features() const { return m_features; }

    bool usesEval() const { return m_features & FeatureEval; }
    bool usesArguments() const { return m_features & FeatureArguments; }
    // Adds the bit and keeps the others: 2 becomes 2 | 8 = 10. Calling it twice changes nothing.
    void setUsesArguments() { m_features |= FeatureArguments; }
    bool usesThis() const { return m_features & FeatureThis; }
    bool containsClosures() const { return m_features & FeatureClosure; }
    // Whether the variables must live in an object that can be reached by name or can outlive the
    // call, instead of in registers. The mask is 1 | 2 | 16 | 32 = 51: features 66 (closure, this)
    // leave 2, so true, while 72 (arguments, this) leave 0, so false.
    bool needsActivation() const
    {
        return m_features & (FeatureEval | FeatureClosure | FeatureWith | FeatureCatch);
    }

    bool hasData() const { return m_data != nullptr; }
    // Ownership stays with the scope node, so the pointer must not be used after destroyData.
    ScopeNodeData *data() const { return m_data; }
    // Gives up the arena together with the tree and the declaration lists. The source, the
    // features and a function's parameters are separate members and remain available.
    void destroyData();

    // Returns a reference into the data, so the data must exist; unlike statements() it has no way
    // to report that it does not.
    VarStack &varStack();
    FunctionStack &functionStack();
    // The one accessor here that turns released data into null. A null can therefore mean either
    // no data or no statement list.
    SourceElements *statements() const { return m_data ? m_data->m_statements : nullptr; }
    StatementNode *singleStatement() const;

    // Emits the scope's own statements, leaving prologue and epilogue to the derived classes,
    // which differ in how they start and finish.
    void emitStatementsBytecode(BytecodeGenerator &, RegisterID *destination);

protected:
    // Protected, so outside code cannot delete a scope node or put one on the stack; it goes away
    // with its last reference.
    ~ScopeNode() override;
    void setSource(const SourceCode &source) { m_source = source; }

private:
    // A raw owning pointer, released early by destroyData or otherwise at destruction. It must be
    // null after an early release, as hasData and statements() depend on that.
    ScopeNodeData *m_data;
    CodeFeatures m_features;
    SourceCode m_source;
};

// The top level of a script. Its constructor is private and create returns a RefPtr, so a node
// cannot exist without a counted owner.
class ProgramNode : public ScopeNode {
public:
    static RefPtr<ProgramNode> create(JSGlobalData *, SourceElements *, VarStack *, FunctionStack *,
                                      const SourceCode &, CodeFeatures, int numConstants);
    RegisterID *emitBytecode(BytecodeGenerator &, RegisterID * = nullptr) override;

private:
    ProgramNode(JSGlobalData *, SourceElements *, VarStack *, FunctionStack *, const SourceCode &,
                CodeFeatures, int numConstants);
};

// The scope of text passed to eval. It has the same inputs as a program but its own emission,
// since eval has to return the value of the last statement that produced one.
class EvalNode : public ScopeNode {
public:
    static RefPtr<EvalNode> create(JSGlobalData *, SourceElements *, VarStack *, FunctionStack *,
                                   const SourceCode &, CodeFeatures, int numConstants);
    RegisterID *emitBytecode(BytecodeGenerator &, RegisterID * = nullptr) override;

private:
    EvalNode(JSGlobalData *, SourceElements *, VarStack *, FunctionStack *, const SourceCode &, CodeFeatures,
             int numConstants);
};

class FunctionBodyNode : public ScopeNode {
public:
    // The empty placeholder of an outer parse, kept alive by that parse's arena.
    static FunctionBodyNode *create(JSGlobalData *);
    // The complete form, built when the function's text is actually parsed. It returns a RefPtr,
    // where the placeholder form returns a plain pointer because the arena already keeps that
    // object alive.
    static RefPtr<FunctionBodyNode> create(JSGlobalData *, SourceElements *, VarStack *, FunctionStack *,
                                           const SourceCode &, CodeFeatures, int numConstants);

    // Supplies what is known only after the body's closing brace: source range, parameters and
    // name. Until one of the two overloads has run, parameters() and ident() have nothing
    // meaningful to give.
    void finishParsing(const SourceCode &, ParameterNode *, const Identifier &);
    // For a body parsed again later: the existing parameter object is shared instead of being
    // rebuilt from a ParameterNode list that is gone with its arena.
    void finishParsing(RefPtr<FunctionParameters>, const Identifier &);

    RegisterID *emitBytecode(BytecodeGenerator &, RegisterID * = nullptr) override;

    FunctionParameters *parameters() const { return m_parameters.get(); }
    // Treats a missing parameter object as zero parameters, so callers need no null check, unlike
    // with parameters().
    size_t parameterCount() const { return m_parameters ? m_parameters->size() : 0; }
    const Identifier &ident() const { return m_ident; }

private:
    explicit FunctionBodyNode(JSGlobalData *);
    FunctionBodyNode(JSGlobalData *, SourceElements *, VarStack *, FunctionStack *, const SourceCode &,
                     CodeFeatures, int numConstants);

    // A copy, where the ordinary nodes hold references: a function body can live longer than the
    // arena in which its name was parsed.
    Identifier m_ident;
    RefPtr<FunctionParameters> m_parameters;
};

// A function declared as a statement. JavaScript makes the function available before the first
// statement runs, so its body is also what a scope's FunctionStack refers to and little is left to
// do where the declaration stands.
class FuncDeclNode : public StatementNode {
public:
    // The same inputs as FuncExprNode, and again only the body is kept.
    FuncDeclNode(JSGlobalData *, const Identifier &, FunctionBodyNode *, const SourceCode &,
                 ParameterNode * = nullptr);
    RegisterID *emitBytecode(BytecodeGenerator &, RegisterID * = nullptr) override;
    FunctionBodyNode *body() const { return m_body; }

private:
    FunctionBodyNode *m_body;
};

// A case label with its statements. The default clause uses the same class without a test
// expression, so expr() can be null; statements() can be null as well, when the label directly
// falls through to the next.
class CaseClauseNode : public ParserArenaFreeable {
public:
    CaseClauseNode(JSGlobalData *, ExpressionNode *, SourceElements * = nullptr);
    ExpressionNode *expr() const { return m_expr; }
    SourceElements *statements() const { return m_statements; }

    // Emits the statements only and not the test, since all tests are emitted before any of the
    // bodies. It is not virtual because the class is not a Node.
    void emitBytecode(BytecodeGenerator &, RegisterID *destination);

private:
    ExpressionNode *m_expr;
    SourceElements *m_statements;
};

// Links clauses in source order, which is the order of testing and of falling through. The second
// constructor extends the list from its last link.
class ClauseListNode : public ParserArenaFreeable {
public:
    ClauseListNode(JSGlobalData *, CaseClauseNode *);
    ClauseListNode(JSGlobalData *, ClauseListNode *previous, CaseClauseNode *);
    CaseClauseNode *getClause() const { return m_clause; }
    ClauseListNode *getNext() const { return m_next; }

private:
    CaseClauseNode *m_clause;
    ClauseListNode *m_next;
};

// Keeps the clauses in three parts because default is tested last but keeps its place among the
// bodies. For case 1: A default: B case 2: C, the value 2 runs C, while 3 fails both tests and
// runs B, then falls through to C.
class CaseBlockNode : public ParserArenaFreeable {
public:
    CaseBlockNode(JSGlobalData *, ClauseListNode *list1, CaseClauseNode *defaultClause,
                  ClauseListNode *list2);
    ClauseListNode *clausesBeforeDefault() const { return m_list1; }
    CaseClauseNode *defaultClause() const { return m_defaultClause; }
    ClauseListNode *clausesAfterDefault() const { return m_list2; }

    // The input register holds the switch value, evaluated once by the caller and compared with
    // each case using strict equality. It must stay intact until the last test.
    RegisterID *emitBytecodeForBlock(BytecodeGenerator &, RegisterID *input, RegisterID *destination);

private:
    ClauseListNode *m_list1;
    CaseClauseNode *m_defaultClause;
    ClauseListNode *m_list2;
};

// Evaluates its expression and hands the result to the CaseBlockNode, which does the testing and
// the bodies. This node is the statement, so it is also the place where a break inside ends up.
class SwitchNode : public StatementNode {
public:
    SwitchNode(JSGlobalData *, ExpressionNode *, CaseBlockNode *);
    RegisterID *emitBytecode(BytecodeGenerator &, RegisterID * = nullptr) override;
    ExpressionNode *expr() const { return m_expr; }
    CaseBlockNode *block() const { return m_block; }

private:
    ExpressionNode *m_expr;
    CaseBlockNode *m_block;
};

} // namespace VS

#endif // Nodes_h
