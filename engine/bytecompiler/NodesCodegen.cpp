// Code generation for every node of the syntax tree: which instructions each node emits, in
// which order, into which registers, and which source positions it records for run-time errors.
//
// The destination protocol: `dst` is null (put the value anywhere), the generator's ignored
// result (the value is not needed; side-effect-free nodes then emit nothing), or a register the
// value must end up in. A node answers the register holding its value, or null when none was
// needed. Registers a node still needs are held through RegisterRef; a condition handed to a
// conditional jump is deliberately held by a plain pointer, so that the jump may fuse with the
// comparison that produced it.

#include "BytecodeGenerator.h"
#include "Executable.h"
#include "JSGlobalObject.h"
#include "JSString.h"
#include "Nodes.h"
#include "RegExp.h"

#include <cmath>
#include <cstdint>

namespace VS {

namespace {

// Own position of a throwing node.
void emitOwnInfo(BytecodeGenerator &generator, const ThrowableExpressionData &node)
{
    generator.emitExpressionInfo(node.divot(), node.startOffset(), node.endOffset());
}

// The inner property access of a node of the sub-expression form.
void emitSubexpressionInfo(BytecodeGenerator &generator, const ThrowableSubExpressionData &node)
{
    // Divot and start offset move back by the same amount, so the range keeps its start while its
    // divot lands on the inner access. With a divot of 20, a start offset of 10 and a
    // sub-expression offset of 4, the generator gets 16 and 6: the range still starts at 10.
    generator.emitExpressionInfo(node.divot() - node.subexpressionDivotOffset(),
                                 node.startOffset() - node.subexpressionDivotOffset(),
                                 node.subexpressionEndOffset());
}

// Mirror image of the overload above, picked by the static type of the node. Here the divot moves
// forward and the end offset shrinks by the same amount, so the end stays fixed: a divot of 10
// with an end offset of 8 and a sub-expression offset of 5 becomes 15 and 3, and both ranges end
// at 18.
void emitSubexpressionInfo(BytecodeGenerator &generator, const ThrowablePrefixedSubExpressionData &node)
{
    generator.emitExpressionInfo(node.divot() + node.subexpressionDivotOffset(),
                                 node.subexpressionStartOffset(),
                                 node.endOffset() - node.subexpressionDivotOffset());
}

// The range of a name alone, for nodes whose own range covers more than the name.
void emitNameInfo(BytecodeGenerator &generator, const ThrowableExpressionData &node, const Identifier &name)
{
    // The start of the node is divot minus start offset; adding the name's length puts the divot
    // just past the name. For a node with divot 20 and start offset 10 whose name has 3
    // characters, the result is divot 13, start offset 3, end offset 0, which covers 10 to 13.
    // This holds only for nodes that begin with the name.
    generator.emitExpressionInfo(node.divot() - node.startOffset() + name.size(), name.size(), 0);
}

// Turns an error found during code generation into a throw instruction at the place where the node
// stands. Code before it still runs, and an invalid node on a path that is not taken raises
// nothing. The register answered lets an expression node return the call directly as its own
// result.
RegisterID *emitThrowError(BytecodeGenerator &generator, const ThrowableExpressionData &node, ErrorType type,
                           const char *message)
{
    // The position has to be recorded before the throw is emitted, because it describes the
    // instruction that follows it.
    emitOwnInfo(generator, node);
    return generator.emitThrowError(type, UString(message));
}

// Same as the overload above, with one piece of text put into the message. The format is plain
// char text while the argument is made of UChar units, so the message is built unit by unit:
// "Undefined label: '%s'." with the argument foo gives "Undefined label: 'foo'.".
RegisterID *emitThrowError(BytecodeGenerator &generator, const ThrowableExpressionData &node, ErrorType type,
                           const char *format, const UString &argument)
{
    // The first "%s" of the format becomes the argument.
    std::vector<UChar> text;
    // Declared outside the loop because the second loop goes on from where the first one stopped.
    const char *p = format;
    for (; *p; ++p) {
        // Reading p[1] stays inside the format even when the percent sign is its last character,
        // since p[1] is then the terminating zero.
        if (p[0] == '%' && p[1] == 's') {
            text.insert(text.end(), argument.data(), argument.data() + argument.size());
            // Steps over both characters of the placeholder; the break skips the loop's own
            // increment, so the tail is copied from exactly the next character.
            p += 2;
            break;
        }
        // Going through unsigned char keeps a byte of 0x80 or more from being sign-extended into a
        // large UChar value where char is signed.
        text.push_back(static_cast<unsigned char>(*p));
    }
    // Copies the tail unchanged, so a second placeholder would appear in the message as it stands.
    // When the format had none, p is already at the terminator and nothing is copied.
    for (; *p; ++p)
        text.push_back(static_cast<unsigned char>(*p));
    emitOwnInfo(generator, node);
    return generator.emitThrowError(type, UString(text.data(), static_cast<int>(text.size())));
}

RegisterID *emitPreIncOrDec(BytecodeGenerator &generator, RegisterID *srcDst, Operator oper)
{
    return oper == OpPlusPlus ? generator.emitPreInc(srcDst) : generator.emitPreDec(srcDst);
}

// Leaves the old value, as a number, in dst and the updated value in srcDst. The two results need
// two registers, which is why the case of one shared register is handled separately.
RegisterID *emitPostIncOrDec(BytecodeGenerator &generator, RegisterID *dst, RegisterID *srcDst, Operator oper)
{
    // One register cannot hold both results. In x = x++ with x a local, the old value is stored
    // into x after the increment, so the increment is lost anyway: with x holding "5" the outcome
    // is the number 5. Converting to a number in place gives just that.
    if (srcDst == dst)
        return generator.emitUnaryOp(op_number_of, dst, srcDst);
    return oper == OpPlusPlus ? generator.emitPostInc(dst, srcDst) : generator.emitPostDec(dst, srcDst);
}

// Tells whether a node is an addition already known, while compiling, to give a string, so that
// joining its operands is certain to mean concatenation. Callers cast a node that passes to
// BinaryOpNode, so isAdd must hold only for nodes of that class.
bool isStringAdd(ExpressionNode *node)
{
    return node->isAdd() && node->resultDescriptor().definitelyIsString();
}

// Declared ahead of its definition because the compound assignment below calls it for +=.
RegisterID *emitStringConcatenation(BytecodeGenerator &, BinaryOpNode *, RegisterID *dst, RegisterID *lhs,
                                    ThrowableExpressionData *infoNode);

// The instruction of a compound assignment; other operators emit nothing and answer dst.
RegisterID *emitReadModifyAssignment(BytecodeGenerator &generator, RegisterID *dst, RegisterID *src1,
                                     ExpressionNode *m_right, Operator oper, OperandTypes types,
                                     ThrowableExpressionData *infoNode = nullptr)
{
    OpcodeID opcodeID;
    switch (oper) {
    case OpMultEq:
        opcodeID = op_multiply;
        break;
    case OpDivEq:
        opcodeID = op_divide;
        break;
    case OpPlusEq:
        // For x += a + 'b' the right side is itself a string chain, so x and the chain's operands
        // are joined by a single instruction rather than building a + 'b' as an intermediate
        // string first. The right side has not been evaluated yet at this point; the concatenation
        // does that itself.
        if (isStringAdd(m_right))
            return emitStringConcatenation(generator, static_cast<BinaryOpNode *>(m_right), dst, src1,
                                           infoNode);
        opcodeID = op_add;
        break;
    case OpMinusEq:
        opcodeID = op_subtract;
        break;
    case OpLShift:
        opcodeID = op_shift_left;
        break;
    case OpRShift:
        opcodeID = op_shift_right;
        break;
    case OpURShift:
        opcodeID = op_shift_right_unsigned;
        break;
    case OpAndEq:
        opcodeID = op_and_bits;
        break;
    case OpXOrEq:
        opcodeID = op_xor_bits;
        break;
    case OpOrEq:
        opcodeID = op_or_bits;
        break;
    case OpModEq:
        opcodeID = op_remainder;
        break;
    default:
        return dst;
    }
    // src1 was obtained before this call, so it must survive the code of the right side. Callers
    // see to that by holding the register, and by copying a variable that the right side might
    // assign.
    RegisterID *src2 = generator.emitNode(m_right);
    // Recorded after the right side has been generated, since nodes in it record positions of
    // their own, and the last one recorded before the operation is the one that describes it.
    if (infoNode)
        emitOwnInfo(generator, *infoNode);
    return generator.emitBinaryOp(opcodeID, dst, src1, src2, types);
}

// The most operands one op_concat_strings takes: each needs a register of its own.
constexpr size_t maxConcatenatedOperands = 128;

// A chain too long for one instruction (a generated 'a' + 'a' + ... of a million terms): the
// operands are joined in runs onto an accumulator, so the chain costs a fixed number of registers
// whatever its length. The conversions keep their order; the accumulator is a string after the
// first run, so joining it again runs no script.
RegisterID *emitLongStringConcatenation(BytecodeGenerator &generator, ExpressionNode *leftMost,
                                        std::vector<ExpressionNode *> &reverseExpressionList, RegisterID *dst,
                                        RegisterID *lhs, ThrowableExpressionData *infoNode)
{
    // The left side of += comes first in the result, so its register lies just below the accumulator.
    RegisterRef lhsRegister = lhs ? generator.newTemporary() : nullptr;
    // Allocated straight after lhsRegister and before the run's registers. emitStrcat takes a
    // first register and a count, so its operands have to lie next to each other in order;
    // allocating another temporary in between would make it join the wrong values.
    RegisterRef accumulator = generator.newTemporary();
    generator.emitNode(accumulator.get(), leftMost);
    // Holds the operand registers of the current run. Keeping the references here stops a register
    // from being handed out again before the strcat has read it.
    std::vector<RegisterRef> run;
    bool first = true;
    while (!reverseExpressionList.empty()) {
        // The list was filled from the outermost addition inwards, so taking from its back yields
        // the operands in source order.
        ExpressionNode *operand = reverseExpressionList.back();
        reverseExpressionList.pop_back();
        run.emplace_back(generator.newTemporary());
        RegisterID *operandRegister = run.back().get();
        generator.emitNode(operandRegister, operand);
        // The leftmost operand is converted after the second one has been evaluated but before
        // that one is converted. This is the order of a + b: evaluate a, evaluate b, convert a,
        // convert b. Converting it straight after its own evaluation would let its valueOf run too
        // early.
        if (first) {
            first = false;
            if (!leftMost->isString())
                generator.emitToPrimitive(accumulator.get(), accumulator.get());
        }
        // A string literal is already primitive, so the conversion instruction is left out.
        if (!operand->isString())
            generator.emitToPrimitive(operandRegister, operandRegister);
        // The accumulator counts as one operand, so a run closes at 127 new ones. A chain of 300
        // terms has 299 operands after the leftmost, joined in runs of 127, 127 and 45, with
        // operand counts of 128, 128 and 46 passed to the strcat instructions.
        if (run.size() + 1 == maxConcatenatedOperands || reverseExpressionList.empty()) {
            if (infoNode)
                emitOwnInfo(generator, *infoNode);
            generator.emitStrcat(accumulator.get(), accumulator.get(), static_cast<int>(run.size() + 1));
            // Releases the run's registers so that the next run can take the same ones, directly
            // after the accumulator again. This is what keeps the register count independent of
            // the chain's length.
            run.clear();
        }
    }
    if (!lhs)
        return generator.moveToDestinationIfNeeded(dst, accumulator.get());
    // The left side of += is converted last, after the whole right side has been evaluated and
    // converted, as x += (a + b) requires. The final join then reads two neighbouring registers,
    // lhsRegister and accumulator.
    generator.emitToPrimitive(lhsRegister.get(), lhs);
    return generator.emitStrcat(generator.finalDestination(dst, lhsRegister.get()), lhsRegister.get(), 2);
}

// A left-leaning chain of string additions (optionally the right side of +=) as one
// op_concat_strings; the conversions happen in the order the chain of additions would make them.
RegisterID *emitStringConcatenation(BytecodeGenerator &generator, BinaryOpNode *node, RegisterID *dst,
                                    RegisterID *lhs, ThrowableExpressionData *infoNode)
{
    // Walks down the left spine with a loop rather than recursion, collecting right operands from
    // the outermost inwards. For 'a' + b + c the list becomes c, b and leftMost ends as 'a';
    // reading the list from the back restores the source order.
    std::vector<ExpressionNode *> reverseExpressionList;
    reverseExpressionList.push_back(node->rhs());
    ExpressionNode *leftMost = node->lhs();
    // Stops at the first addition that may be numeric, which is then evaluated as an ordinary
    // operand. In 1 + 2 + 'a' + 'b' the node 1 + 2 becomes leftMost, so the result is "3ab" and
    // not "12ab".
    while (isStringAdd(leftMost)) {
        BinaryOpNode *add = static_cast<BinaryOpNode *>(leftMost);
        reverseExpressionList.push_back(add->rhs());
        leftMost = add->lhs();
    }

    if (reverseExpressionList.size() + 1 > maxConcatenatedOperands)
        return emitLongStringConcatenation(generator, leftMost, reverseExpressionList, dst, lhs, infoNode);

    // One new temporary for each operand, all held until the strcat is emitted, because that
    // instruction names a first register and a count and so needs its operands side by side. With
    // an lhs, slot 0 is reserved for it now and filled at the very end.
    std::vector<RegisterRef> temporaryRegisters;
    if (lhs)
        temporaryRegisters.emplace_back(generator.newTemporary());
    temporaryRegisters.emplace_back(generator.newTemporary());
    RegisterID *leftMostRegister = temporaryRegisters.back().get();
    generator.emitNode(leftMostRegister, leftMost);

    bool first = true;
    while (!reverseExpressionList.empty()) {
        ExpressionNode *operand = reverseExpressionList.back();
        reverseExpressionList.pop_back();
        temporaryRegisters.emplace_back(generator.newTemporary());
        RegisterID *operandRegister = temporaryRegisters.back().get();
        generator.emitNode(operandRegister, operand);
        // Converting the leftmost operand waits until the second one has been evaluated, the order
        // in which a single addition does it. From the third operand on, each is converted
        // directly after its own evaluation.
        if (first) {
            first = false;
            if (!leftMost->isString())
                generator.emitToPrimitive(leftMostRegister, leftMostRegister);
        }
        if (!operand->isString())
            generator.emitToPrimitive(operandRegister, operandRegister);
    }

    if (infoNode)
        emitOwnInfo(generator, *infoNode);
    // lhs is read here, after the right side has run. If the right side could assign the variable
    // behind lhs, the caller must have passed a copy, or the new value would be joined instead of
    // the old one.
    if (lhs)
        generator.emitToPrimitive(temporaryRegisters[0].get(), lhs);

    // The result may go into the first operand's register, which is a temporary no longer needed
    // once the strings are joined.
    return generator.emitStrcat(generator.finalDestination(dst, temporaryRegisters[0].get()),
                                temporaryRegisters[0].get(), static_cast<int>(temporaryRegisters.size()));
}

// The elements of an array literal as a call's argument list, built in the parse arena.
ArgumentsNode *toArgumentList(JSGlobalData *globalData, ArrayNode *array)
{
    // Carries over the element values and ignores their elision counts, so the caller must pass an
    // array without holes; areTrivialApplyArguments checks isSimpleArray for this. [1, 2] becomes
    // the arguments 1 and 2, and an empty array gives an argument list whose head is null. The
    // value nodes are shared with the array, not copied, so both may generate code from them.
    ArgumentListNode *head = nullptr;
    ArgumentListNode *tail = nullptr;
    for (ElementNode *element = array->element(); element; element = element->next()) {
        if (!head)
            head = tail = new (globalData) ArgumentListNode(globalData, element->value());
        else
            tail = new (globalData) ArgumentListNode(globalData, tail, element->value());
    }
    return new (globalData) ArgumentsNode(globalData, head);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Condition contexts

void ExpressionNode::emitBytecodeInConditionContext(BytecodeGenerator &, Label *, Label *, bool)
{
    // Never reached: callers first ask hasConditionContextCodegen().
    ASSERT_NOT_REACHED();
}

// Negation costs no instruction here: the two targets trade places and the meaning of falling
// through is inverted. For if (!a) the operand is asked to jump to the else part when a is true
// and to fall through when it is false.
void LogicalNotNode::emitBytecodeInConditionContext(BytecodeGenerator &generator, Label *trueTarget,
                                                    Label *falseTarget, bool fallThroughMeansTrue)
{
    ASSERT(m_expr->hasConditionContextCodegen());
    generator.emitNodeInConditionContext(m_expr, falseTarget, trueTarget, !fallThroughMeansTrue);
}

// Short-circuit evaluation as pure control flow: no register receives the value of the whole
// expression. Code leaves by a jump to one of the targets or by falling off the end, which
// fallThroughMeansTrue says how to read. The caller must place the label of the fall-through side
// directly after this code.
void LogicalOpNode::emitBytecodeInConditionContext(BytecodeGenerator &generator, Label *trueTarget,
                                                   Label *falseTarget, bool fallThroughMeansTrue)
{
    if (m_expr1->hasConditionContextCodegen()) {
        // Marks the start of the second operand, the place to go when the first one does not
        // decide the outcome: true for &&, false for ||. The first operand is told to fall through
        // in that case, so the usual route needs no jump.
        LabelRef afterExpr1 = generator.newLabel();
        if (m_operator == OpLogicalAnd)
            generator.emitNodeInConditionContext(m_expr1, afterExpr1.get(), falseTarget, true);
        else
            generator.emitNodeInConditionContext(m_expr1, trueTarget, afterExpr1.get(), false);
        generator.emitLabel(afterExpr1.get());
    } else {
        RegisterID *temp = generator.emitNode(m_expr1);
        // Only the deciding outcome jumps. In a && b with a false, control goes straight to
        // falseTarget and b is not evaluated; in a || b with a true, it goes to trueTarget.
        // Otherwise execution runs on into the second operand.
        if (m_operator == OpLogicalAnd)
            generator.emitJumpIfFalse(temp, falseTarget);
        else
            generator.emitJumpIfTrue(temp, trueTarget);
    }

    // The second operand settles the whole expression, so it takes over the caller's targets and
    // fall-through meaning unchanged. For a && b in an if, both operands end in a jump-if-false to
    // the same target, and falling through enters the then block.
    if (m_expr2->hasConditionContextCodegen()) {
        generator.emitNodeInConditionContext(m_expr2, trueTarget, falseTarget, fallThroughMeansTrue);
    } else {
        RegisterID *temp = generator.emitNode(m_expr2);
        if (fallThroughMeansTrue)
            generator.emitJumpIfFalse(temp, falseTarget);
        else
            generator.emitJumpIfTrue(temp, trueTarget);
    }
}

// ---------------------------------------------------------------------------------------------
// Literals

RegisterID *NullNode::emitBytecode(BytecodeGenerator &generator, RegisterID *dst)
{
    if (dst == generator.ignoredResult())
        return nullptr;
    return generator.emitLoad(dst, jsNull());
}

RegisterID *BooleanNode::emitBytecode(BytecodeGenerator &generator, RegisterID *dst)
{
    if (dst == generator.ignoredResult())
        return nullptr;
    return generator.emitLoad(dst, m_value);
}

RegisterID *NumberNode::emitBytecode(BytecodeGenerator &generator, RegisterID *dst)
{
    if (dst == generator.ignoredResult())
        return nullptr;
    return generator.emitLoad(dst, m_value);
}

RegisterID *StringNode::emitBytecode(BytecodeGenerator &generator, RegisterID *dst)
{
    if (dst == generator.ignoredResult())
        return nullptr;
    return generator.emitLoad(dst, m_value);
}

RegisterID *RegExpNode::emitBytecode(BytecodeGenerator &generator, RegisterID *dst)
{
    // Compiled and checked before the test for an ignored result, so an invalid pattern raises its
    // SyntaxError even when the literal's value is not used.
    RefPtr<RegExp> regexp = RegExp::create(generator.globalData(), m_pattern.ustring(), m_flags.ustring());
    if (!regexp->isValid())
        return emitThrowError(generator, *this, SyntaxError, "Invalid regular expression: %s",
                              UString(regexp->errorMessage()));
    if (dst == generator.ignoredResult())
        return nullptr;
    return generator.emitNewRegExp(generator.finalDestination(dst), std::move(regexp));
}

RegisterID *ThisNode::emitBytecode(BytecodeGenerator &generator, RegisterID *dst)
{
    if (dst == generator.ignoredResult())
        return nullptr;
    return generator.moveToDestinationIfNeeded(dst, generator.thisRegister());
}

// ---------------------------------------------------------------------------------------------
// Names

bool ResolveNode::isPure(BytecodeGenerator &generator) const
{
    // Used when another operand has to be kept across this one: reading a local register runs no
    // script, whereas looking a name up in the scope chain may meet a getter or throw.
    return generator.isLocal(m_ident);
}

RegisterID *ResolveNode::emitBytecode(BytecodeGenerator &generator, RegisterID *dst)
{
    // A local that is not needed costs nothing, and one without a wanted destination is answered
    // in its own register without a copy. The caller therefore may hold the variable itself and
    // not a snapshot of it.
    if (RegisterID *local = generator.registerFor(m_ident)) {
        if (dst == generator.ignoredResult())
            return nullptr;
        return generator.moveToDestinationIfNeeded(dst, local);
    }
    // A name without a register is looked up even when its value is ignored, because the lookup
    // can throw a ReferenceError. The recorded range covers just the name, with the divot at its
    // end.
    generator.emitExpressionInfo(m_startOffset + m_ident.size(), m_ident.size(), 0);
    return generator.emitResolve(generator.finalDestination(dst), m_ident);
}

// ---------------------------------------------------------------------------------------------
// Array and object literals

constexpr unsigned maxNewArrayElements = 128;

RegisterID *ArrayNode::emitBytecode(BytecodeGenerator &generator, RegisterID *dst)
{
    // Elements up to the first one with a hole before it go into one op_array_new.
    unsigned length = 0;
    // After the loop this is the first element that has to be stored by index, or null when the
    // opening array instruction covers them all. length counts the elements before it.
    ElementNode *firstPutElement;
    for (firstPutElement = m_element; firstPutElement; firstPutElement = firstPutElement->next()) {
        if (firstPutElement->elision())
            break;
        ++length;
    }

    // Each element made by op_array_new needs a register; a generated literal of a million elements
    // puts the elements past the first few by index instead, through one reused register.
    if (length > maxNewArrayElements) {
        // Walks again from the start to the element at index 128. More than 128 elements without a
        // hole were counted above, so next() cannot run off the list. The count is then cut to
        // 128, and the remaining elements are stored from index 128 on.
        firstPutElement = m_element;
        for (unsigned i = 0; i < maxNewArrayElements; ++i)
            firstPutElement = firstPutElement->next();
        length = maxNewArrayElements;
    }

    if (!firstPutElement && !m_elision)
        return generator.emitNewArray(generator.finalDestination(dst), m_element);

    // A temporary is asked for, as further element values are evaluated after the array exists: in
    // x = [1, , x] the last element must still read the old x.
    RegisterRef array = generator.emitNewArray(generator.tempDestination(dst), m_element, length);

    for (ElementNode *n = firstPutElement; n; n = n->next()) {
        RegisterID *value = generator.emitNode(n->value());
        // Skips the holes before storing. For [1, , 3] the array instruction takes one element;
        // the second node has an elision of 1, so length goes from 1 to 2, the value 3 is stored
        // at index 2, and length becomes 3.
        length += n->elision();
        generator.emitPutByIndex(array.get(), length++, value);
    }

    // Holes at the end have no element to store, so the length property is set explicitly: after 3
    // elements with a trailing elision of 2 it is set to 5.
    if (m_elision) {
        RegisterID *value = generator.emitLoad(
            nullptr, jsNumber(generator.globalData(), static_cast<double>(m_elision + length)));
        generator.emitPutById(array.get(), generator.propertyNames().length, value);
    }

    return generator.moveToDestinationIfNeeded(dst, array.get());
}

RegisterID *ObjectLiteralNode::emitBytecode(BytecodeGenerator &generator, RegisterID *dst)
{
    // An empty literal has no effects and vanishes when its value is ignored. One with properties
    // is still generated, since its value expressions may have effects.
    if (!m_list) {
        if (dst == generator.ignoredResult())
            return nullptr;
        return generator.emitNewObject(generator.finalDestination(dst));
    }
    return generator.emitNode(dst, m_list);
}

RegisterID *PropertyListNode::emitBytecode(BytecodeGenerator &generator, RegisterID *dst)
{
    // Built in a temporary and moved at the end, because the property values are evaluated while
    // the object is already there: x = {a: x} must store the old x in the new object.
    RegisterRef newObj = generator.tempDestination(dst);
    generator.emitNewObject(newObj.get());

    // The node is the head of a linked list of properties, and this one call handles the whole
    // list in source order. Each value is computed and stored before the next is evaluated, so a
    // later property of the same name replaces an earlier one.
    for (PropertyListNode *p = this; p; p = p->m_next) {
        RegisterID *value = generator.emitNode(p->m_node->assign());
        switch (p->m_node->type()) {
        case PropertyNode::Constant:
            generator.emitPutById(newObj.get(), p->m_node->name(), value);
            break;
        case PropertyNode::Getter:
            generator.emitPutGetter(newObj.get(), p->m_node->name(), value);
            break;
        case PropertyNode::Setter:
            generator.emitPutSetter(newObj.get(), p->m_node->name(), value);
            break;
        }
    }

    return generator.moveToDestinationIfNeeded(dst, newObj.get());
}

// ---------------------------------------------------------------------------------------------
// Property access

RegisterID *BracketAccessorNode::emitBytecode(BytecodeGenerator &generator, RegisterID *dst)
{
    // The generator is told whether the subscript contains assignments and whether it is pure, so
    // that it can copy a base living in a variable. In a[a = 1] the element has to be read from
    // the old a.
    RegisterRef base =
        generator.emitNodeForLeftHandSide(m_base, m_subscriptHasAssignments, m_subscript->isPure(generator));
    RegisterID *property = generator.emitNode(m_subscript);
    emitOwnInfo(generator, *this);
    return generator.emitGetByVal(generator.finalDestination(dst), base.get(), property);
}

RegisterID *DotAccessorNode::emitBytecode(BytecodeGenerator &generator, RegisterID *dst)
{
    RegisterID *base = generator.emitNode(m_base);
    emitOwnInfo(generator, *this);
    return generator.emitGetById(generator.finalDestination(dst), base, m_ident);
}

RegisterID *ArgumentListNode::emitBytecode(BytecodeGenerator &generator, RegisterID *dst)
{
    ASSERT(m_expr);
    return generator.emitNode(dst, m_expr);
}

// ---------------------------------------------------------------------------------------------
// Calls

RegisterID *NewExprNode::emitBytecode(BytecodeGenerator &generator, RegisterID *dst)
{
    // The arguments are not evaluated here: m_args goes to the generator as syntax. The callee's
    // register is therefore held by a RegisterRef, so that code for the arguments cannot take it
    // over.
    RegisterRef func = generator.emitNode(m_expr);
    return generator.emitConstruct(generator.finalDestination(dst), func.get(), m_args, divot(),
                                   startOffset(), endOffset());
}

RegisterID *EvalFunctionCallNode::emitBytecode(BytecodeGenerator &generator, RegisterID *dst)
{
    RegisterRef func = generator.tempDestination(dst);
    RegisterRef thisRegister = generator.newTemporary();
    // The node begins with the name eval, whose length is the 4 used twice here: the range covers
    // just the name, so a failed lookup points at it rather than at the whole call.
    generator.emitExpressionInfo(divot() - startOffset() + 4, 4, 0);
    // One lookup fills two registers: the object on which the name was found goes to thisRegister
    // and its value to func. Two separate lookups could give answers that do not belong together.
    generator.emitResolveWithBase(thisRegister.get(), func.get(), generator.propertyNames().eval);
    return generator.emitCallEval(generator.finalDestination(dst, func.get()), func.get(), thisRegister.get(),
                                  m_args, divot(), startOffset(), endOffset());
}

RegisterID *FunctionCallValueNode::emitBytecode(BytecodeGenerator &generator, RegisterID *dst)
{
    RegisterRef func = generator.emitNode(m_expr);
    // A callee that is not a property has no base object, so null is passed as its this value.
    RegisterRef thisRegister = generator.emitLoad(generator.newTemporary(), jsNull());
    return generator.emitCall(generator.finalDestination(dst, func.get()), func.get(), thisRegister.get(),
                              m_args, divot(), startOffset(), endOffset());
}

RegisterID *FunctionCallResolveNode::emitBytecode(BytecodeGenerator &generator, RegisterID *dst)
{
    // Three ways to reach a named function, cheapest first: a register of this function, a
    // variable whose scope depth and index are known while compiling, and a run-time lookup by
    // name. The first two pass null as this; the last passes the object on which the name was
    // found.
    if (RegisterRef local = generator.registerFor(m_ident)) {
        // Declared at this level so that a copy of the callee put into it stays held until the
        // call has been emitted. Such a copy matters for f(f = g), which must call the old f.
        RegisterRef calleeCopy;
        RegisterID *callee = generator.calleeBeforeArguments(calleeCopy, local.get(), m_args);
        RegisterRef thisRegister = generator.emitLoad(generator.newTemporary(), jsNull());
        // The result may reuse the register of the this value but not the callee's: that can be
        // the variable itself, and writing the result there would overwrite the function.
        return generator.emitCall(generator.finalDestination(dst, thisRegister.get()), callee,
                                  thisRegister.get(), m_args, divot(), startOffset(), endOffset());
    }

    int index = 0;
    size_t depth = 0;
    JSObject *globalObject = nullptr;
    if (generator.findScopedProperty(m_ident, index, depth, false, globalObject) &&
        index != BytecodeGenerator::missingSymbolIndex) {
        RegisterRef func = generator.emitGetScopedVar(generator.newTemporary(), depth, index, globalObject);
        RegisterRef thisRegister = generator.emitLoad(generator.newTemporary(), jsNull());
        return generator.emitCall(generator.finalDestination(dst, func.get()), func.get(), thisRegister.get(),
                                  m_args, divot(), startOffset(), endOffset());
    }

    RegisterRef func = generator.newTemporary();
    RegisterRef thisRegister = generator.newTemporary();
    emitNameInfo(generator, *this, m_ident);
    generator.emitResolveWithBase(thisRegister.get(), func.get(), m_ident);
    return generator.emitCall(generator.finalDestination(dst, func.get()), func.get(), thisRegister.get(),
                              m_args, divot(), startOffset(), endOffset());
}

RegisterID *FunctionCallBracketNode::emitBytecode(BytecodeGenerator &generator, RegisterID *dst)
{
    RegisterRef base = generator.emitNode(m_base);
    RegisterID *property = generator.emitNode(m_subscript);
    emitSubexpressionInfo(generator, *this);
    RegisterRef function = generator.emitGetByVal(generator.tempDestination(dst), base.get(), property);
    // The base becomes the this value. It is moved into a new temporary, since base may be the
    // register of a variable, which the call must not take over.
    RegisterRef thisRegister = generator.emitMove(generator.newTemporary(), base.get());
    return generator.emitCall(generator.finalDestination(dst, function.get()), function.get(),
                              thisRegister.get(), m_args, divot(), startOffset(), endOffset());
}

RegisterID *FunctionCallDotNode::emitBytecode(BytecodeGenerator &generator, RegisterID *dst)
{
    RegisterRef function = generator.tempDestination(dst);
    RegisterRef thisRegister = generator.newTemporary();
    // The base is evaluated directly into the this register, which serves both as the object for
    // the property read and as the receiver, so no extra move is needed.
    generator.emitNode(thisRegister.get(), m_base);
    emitSubexpressionInfo(generator, *this);
    generator.emitMethodCheck();
    generator.emitGetById(function.get(), thisRegister.get(), m_ident);
    return generator.emitCall(generator.finalDestination(dst, function.get()), function.get(),
                              thisRegister.get(), m_args, divot(), startOffset(), endOffset());
}

// Code for f.call(o, 1, 2). At run time the property is compared with the built-in call function.
// If it matches, f is called directly with o as this and 1, 2 as arguments, without a frame for
// call itself; if a script has replaced call, an ordinary method call follows. The arguments are
// generated once on each path, and one of the two runs.
RegisterID *CallFunctionCallDotNode::emitBytecode(BytecodeGenerator &generator, RegisterID *dst)
{
    LabelRef realCall = generator.newLabel();
    LabelRef end = generator.newLabel();
    RegisterRef base = generator.emitNode(m_base);
    emitSubexpressionInfo(generator, *this);
    RegisterRef function = generator.emitGetById(generator.tempDestination(dst), base.get(), m_ident);
    // Chosen once, before the paths part, so that both leave their result in the same register.
    RegisterRef finalDestination = generator.finalDestination(dst, function.get());
    generator.emitJumpIfNotFunctionCall(function.get(), realCall.get());
    {
        // This may take the same register as function. That does no harm, because function has
        // already been tested and is not read again on this path; the realCall path is reached by
        // the jump before this move.
        RegisterRef realFunction = generator.emitMove(generator.tempDestination(dst), base.get());
        RegisterRef thisRegister = generator.newTemporary();
        ArgumentListNode *oldList = m_args->list();
        // The first argument becomes the this value and the list from the second on becomes the
        // real arguments: f.call(o) passes none. A bare f.call() passes null as this and reuses
        // the empty list.
        if (oldList) {
            generator.emitNode(thisRegister.get(), oldList);
            ArgumentsNode *rest =
                new (generator.globalData()) ArgumentsNode(generator.globalData(), oldList->next());
            generator.emitCall(finalDestination.get(), realFunction.get(), thisRegister.get(), rest, divot(),
                               startOffset(), endOffset());
        } else {
            generator.emitLoad(thisRegister.get(), jsNull());
            generator.emitCall(finalDestination.get(), realFunction.get(), thisRegister.get(), m_args,
                               divot(), startOffset(), endOffset());
        }
        generator.emitJump(end.get());
    }
    generator.emitLabel(realCall.get());
    {
        RegisterRef thisRegister = generator.emitMove(generator.newTemporary(), base.get());
        generator.emitCall(finalDestination.get(), function.get(), thisRegister.get(), m_args, divot(),
                           startOffset(), endOffset());
    }
    generator.emitLabel(end.get());
    return finalDestination.get();
}

namespace {

// Tells whether an apply can become a direct call with a fixed argument list: with no argument,
// with one, or with exactly two of which the second is an array literal without holes. f.apply(o,
// [1, 2]) qualifies; f.apply(o, x) and f.apply(o, [1], y) do not. The order of the tests matters,
// as each guards the pointer that the next one follows.
bool areTrivialApplyArguments(ArgumentsNode *args)
{
    return !args->list() || !args->list()->next() ||
           (args->list()->next()->expression()->isSimpleArray() && !args->list()->next()->next());
}

} // namespace

// Same plan as for call above: test at run time whether the property is the built-in apply, and
// otherwise make an ordinary method call. The built-in path comes in two forms, settled while
// compiling: f.apply(o, [1, 2]) turns into f(1, 2) with o as this, while an argument array not
// known until run time is spread by the varargs instructions.
RegisterID *ApplyFunctionCallDotNode::emitBytecode(BytecodeGenerator &generator, RegisterID *dst)
{
    bool mayBeCall = areTrivialApplyArguments(m_args);
    LabelRef realCall = generator.newLabel();
    LabelRef end = generator.newLabel();
    RegisterRef base = generator.emitNode(m_base);
    emitSubexpressionInfo(generator, *this);
    RegisterRef function = generator.emitGetById(generator.tempDestination(dst), base.get(), m_ident);
    RegisterRef finalDestination = generator.finalDestination(dst, function.get());
    generator.emitJumpIfNotFunctionApply(function.get(), realCall.get());
    {
        if (mayBeCall) {
            RegisterRef realFunction = generator.emitMove(generator.tempDestination(dst), base.get());
            RegisterRef thisRegister = generator.newTemporary();
            ArgumentListNode *oldList = m_args->list();
            if (oldList) {
                generator.emitNode(thisRegister.get(), oldList);
                ArgumentsNode *rest;
                // The cast relies on areTrivialApplyArguments having accepted the list: a second
                // argument on this path is an array literal. With o alone, the call gets an empty
                // argument list.
                if (oldList->next())
                    rest = toArgumentList(generator.globalData(),
                                          static_cast<ArrayNode *>(oldList->next()->expression()));
                else
                    rest = new (generator.globalData()) ArgumentsNode(generator.globalData(), nullptr);
                generator.emitCall(finalDestination.get(), realFunction.get(), thisRegister.get(), rest,
                                   divot(), startOffset(), endOffset());
            } else {
                generator.emitLoad(thisRegister.get(), jsNull());
                generator.emitCall(finalDestination.get(), realFunction.get(), thisRegister.get(), m_args,
                                   divot(), startOffset(), endOffset());
            }
        } else {
            // Holds because areTrivialApplyArguments answers true for lists of fewer than two
            // arguments, which take the other branch.
            ASSERT(m_args->list() && m_args->list()->next());
            RegisterRef realFunction = generator.emitMove(generator.newTemporary(), base.get());
            RegisterRef argsCountRegister = generator.newTemporary();
            RegisterRef thisRegister = generator.newTemporary();
            RegisterRef argsRegister = generator.newTemporary();
            generator.emitNode(thisRegister.get(), m_args->list()->expression());
            ArgumentListNode *args = m_args->list()->next();
            ExpressionNode *second = args->expression();
            // Asks whether the second argument is the name arguments and really means this
            // function's arguments. Such a call can pass the register on without evaluating the
            // name, so forwarding arguments need not create the object.
            bool isArgumentsIdentifier =
                second->isResolveNode() &&
                generator.willResolveToArguments(static_cast<ResolveNode *>(second)->identifier());
            if (isArgumentsIdentifier) {
                // The local "arguments" register, not the frame's: it holds whatever was assigned
                // to arguments, and stays empty (meaning the frame's own arguments) until first use.
                generator.emitMove(argsRegister.get(), generator.uncheckedRegisterForArguments());
            } else {
                generator.emitNode(argsRegister.get(), second);
            }
            // Further arguments are evaluated for their effects only.
            while ((args = args->next()))
                generator.emitNode(args->expression());
            // The load comes last, once further arguments have been evaluated. It writes the
            // number of arguments into argsCountRegister, from which the call reads it, so the two
            // instructions belong together.
            generator.emitLoadVarargs(argsCountRegister.get(), argsRegister.get());
            generator.emitCallVarargs(finalDestination.get(), realFunction.get(), thisRegister.get(),
                                      argsCountRegister.get(), divot(), startOffset(), endOffset());
        }
        generator.emitJump(end.get());
    }
    generator.emitLabel(realCall.get());
    {
        RegisterRef thisRegister = generator.emitMove(generator.newTemporary(), base.get());
        generator.emitCall(finalDestination.get(), function.get(), thisRegister.get(), m_args, divot(),
                           startOffset(), endOffset());
    }
    generator.emitLabel(end.get());
    return finalDestination.get();
}

// ---------------------------------------------------------------------------------------------
// Increments and decrements

RegisterID *PostfixResolveNode::emitBytecode(BytecodeGenerator &generator, RegisterID *dst)
{
    if (RegisterID *local = generator.registerFor(m_ident)) {
        if (generator.isLocalConstant(m_ident)) {
            if (dst == generator.ignoredResult())
                return nullptr;
            return generator.emitUnaryOp(op_number_of, generator.finalDestination(dst), local);
        }
        // With the old value unwanted, x++ is the same as ++x, which works in the variable's
        // register and needs no second one.
        if (dst == generator.ignoredResult())
            return emitPreIncOrDec(generator, local, m_operator);
        return emitPostIncOrDec(generator, generator.finalDestination(dst), local, m_operator);
    }

    int index = 0;
    size_t depth = 0;
    JSObject *globalObject = nullptr;
    if (generator.findScopedProperty(m_ident, index, depth, true, globalObject) &&
        index != BytecodeGenerator::missingSymbolIndex) {
        // The variable lives in an outer scope, so it is read into a temporary, updated there and
        // written back. The old value goes to a register of its own, separate from value, since
        // value is what the store below needs.
        RegisterRef value = generator.emitGetScopedVar(generator.newTemporary(), depth, index, globalObject);
        RegisterID *oldValue;
        if (dst == generator.ignoredResult()) {
            oldValue = nullptr;
            emitPreIncOrDec(generator, value.get(), m_operator);
        } else {
            oldValue = emitPostIncOrDec(generator, generator.finalDestination(dst), value.get(), m_operator);
        }
        generator.emitPutScopedVar(depth, index, value.get(), globalObject);
        return oldValue;
    }

    // The last resort finds the name at run time. The lookup yields the object holding the
    // variable together with its value, and the object is held so that the store goes back to the
    // place the value came from.
    emitOwnInfo(generator, *this);
    RegisterRef value = generator.newTemporary();
    RegisterRef base = generator.emitResolveWithBase(generator.newTemporary(), value.get(), m_ident);
    RegisterID *oldValue;
    if (dst == generator.ignoredResult()) {
        oldValue = nullptr;
        emitPreIncOrDec(generator, value.get(), m_operator);
    } else {
        oldValue = emitPostIncOrDec(generator, generator.finalDestination(dst), value.get(), m_operator);
    }
    generator.emitPutById(base.get(), m_ident, value.get());
    return oldValue;
}

// The key of an element that an update reads and then writes: a key object's toString runs once,
// before the read (o[k] += 1 with an object k). A literal key needs no conversion.
static RegisterRef emitUpdatedElementKey(BytecodeGenerator &generator, ExpressionNode *subscript,
                                         RegisterID *base, RegisterID *property)
{
    // A converted key goes into a new temporary rather than back into property, which may be the
    // register of a variable: o[k]++ must not turn k itself into a string.
    if (subscript->isNumber() || subscript->isString())
        return property;
    return generator.emitElementKey(generator.newTemporary(), base, property);
}

RegisterID *PostfixBracketNode::emitBytecode(BytecodeGenerator &generator, RegisterID *dst)
{
    RegisterRef base = generator.emitNode(m_base);
    RegisterRef subscript = generator.emitNode(m_subscript);

    // Two positions are recorded: this one, for the inner element, covers the key conversion and
    // the read, and the node's own covers the write. An error thus points at the part that failed.
    emitSubexpressionInfo(generator, *this);
    RegisterRef property = emitUpdatedElementKey(generator, m_subscript, base.get(), subscript.get());
    RegisterRef value = generator.emitGetByVal(generator.newTemporary(), base.get(), property.get());
    RegisterID *oldValue;
    if (dst == generator.ignoredResult()) {
        oldValue = nullptr;
        emitPreIncOrDec(generator, value.get(), m_operator);
    } else {
        oldValue = emitPostIncOrDec(generator, generator.finalDestination(dst), value.get(), m_operator);
    }
    emitOwnInfo(generator, *this);
    // Writes under the key that was converted for the read. Using the raw subscript here would run
    // a key object's toString a second time, and it might then name another element.
    generator.emitPutByVal(base.get(), property.get(), value.get());
    return oldValue;
}

RegisterID *PostfixDotNode::emitBytecode(BytecodeGenerator &generator, RegisterID *dst)
{
    RegisterRef base = generator.emitNode(m_base);

    emitSubexpressionInfo(generator, *this);
    RegisterRef value = generator.emitGetById(generator.newTemporary(), base.get(), m_ident);
    RegisterID *oldValue;
    if (dst == generator.ignoredResult()) {
        oldValue = nullptr;
        emitPreIncOrDec(generator, value.get(), m_operator);
    } else {
        oldValue = emitPostIncOrDec(generator, generator.finalDestination(dst), value.get(), m_operator);
    }
    emitOwnInfo(generator, *this);
    generator.emitPutById(base.get(), m_ident, value.get());
    return oldValue;
}

RegisterID *PostfixErrorNode::emitBytecode(BytecodeGenerator &generator, RegisterID *)
{
    return emitThrowError(generator, *this, ReferenceError,
                          m_operator == OpPlusPlus
                              ? "Postfix ++ operator applied to value that is not a reference."
                              : "Postfix -- operator applied to value that is not a reference.");
}

RegisterID *PrefixResolveNode::emitBytecode(BytecodeGenerator &generator, RegisterID *dst)
{
    if (RegisterID *local = generator.registerFor(m_ident)) {
        if (generator.isLocalConstant(m_ident)) {
            if (dst == generator.ignoredResult())
                return nullptr;
            RegisterRef r0 =
                generator.emitLoad(generator.finalDestination(dst), (m_operator == OpPlusPlus) ? 1.0 : -1.0);
            return generator.emitBinaryOp(op_add, r0.get(), local, r0.get(), OperandTypes());
        }
        // The update happens in the variable itself. A destination then gets a copy of the new
        // value, so y = ++x leaves y and x with equal values but in separate registers.
        emitPreIncOrDec(generator, local, m_operator);
        return generator.moveToDestinationIfNeeded(dst, local);
    }

    int index = 0;
    size_t depth = 0;
    JSObject *globalObject = nullptr;
    if (generator.findScopedProperty(m_ident, index, depth, false, globalObject) &&
        index != BytecodeGenerator::missingSymbolIndex) {
        RegisterRef propDst =
            generator.emitGetScopedVar(generator.tempDestination(dst), depth, index, globalObject);
        emitPreIncOrDec(generator, propDst.get(), m_operator);
        generator.emitPutScopedVar(depth, index, propDst.get(), globalObject);
        return generator.moveToDestinationIfNeeded(dst, propDst.get());
    }

    emitOwnInfo(generator, *this);
    // Unlike the postfix form there is a single value to keep: the register that receives the old
    // value is updated, stored and then moved to the destination.
    RegisterRef propDst = generator.tempDestination(dst);
    RegisterRef base = generator.emitResolveWithBase(generator.newTemporary(), propDst.get(), m_ident);
    emitPreIncOrDec(generator, propDst.get(), m_operator);
    generator.emitPutById(base.get(), m_ident, propDst.get());
    return generator.moveToDestinationIfNeeded(dst, propDst.get());
}

RegisterID *PrefixBracketNode::emitBytecode(BytecodeGenerator &generator, RegisterID *dst)
{
    RegisterRef base = generator.emitNode(m_base);
    RegisterRef subscript = generator.emitNode(m_subscript);
    RegisterRef propDst = generator.tempDestination(dst);

    emitSubexpressionInfo(generator, *this);
    RegisterRef property = emitUpdatedElementKey(generator, m_subscript, base.get(), subscript.get());
    RegisterID *value = generator.emitGetByVal(propDst.get(), base.get(), property.get());
    emitPreIncOrDec(generator, value, m_operator);
    emitOwnInfo(generator, *this);
    generator.emitPutByVal(base.get(), property.get(), value);
    return generator.moveToDestinationIfNeeded(dst, propDst.get());
}

RegisterID *PrefixDotNode::emitBytecode(BytecodeGenerator &generator, RegisterID *dst)
{
    RegisterRef base = generator.emitNode(m_base);
    RegisterRef propDst = generator.tempDestination(dst);

    emitSubexpressionInfo(generator, *this);
    RegisterID *value = generator.emitGetById(propDst.get(), base.get(), m_ident);
    emitPreIncOrDec(generator, value, m_operator);
    emitOwnInfo(generator, *this);
    generator.emitPutById(base.get(), m_ident, value);
    return generator.moveToDestinationIfNeeded(dst, propDst.get());
}

RegisterID *PrefixErrorNode::emitBytecode(BytecodeGenerator &generator, RegisterID *)
{
    return emitThrowError(generator, *this, ReferenceError,
                          m_operator == OpPlusPlus
                              ? "Prefix ++ operator applied to value that is not a reference."
                              : "Prefix -- operator applied to value that is not a reference.");
}

// ---------------------------------------------------------------------------------------------
// delete, void, typeof

RegisterID *DeleteResolveNode::emitBytecode(BytecodeGenerator &generator, RegisterID *dst)
{
    // A variable kept in a register cannot be removed, so the answer false is known while
    // compiling and no lookup is made.
    if (generator.registerFor(m_ident))
        return generator.emitLoad(generator.finalDestination(dst), false);

    emitOwnInfo(generator, *this);
    RegisterID *base = generator.emitResolveBase(generator.tempDestination(dst), m_ident);
    return generator.emitDeleteById(generator.finalDestination(dst, base), base, m_ident);
}

RegisterID *DeleteBracketNode::emitBytecode(BytecodeGenerator &generator, RegisterID *dst)
{
    RegisterRef r0 = generator.emitNode(m_base);
    RegisterID *r1 = generator.emitNode(m_subscript);
    emitOwnInfo(generator, *this);
    return generator.emitDeleteByVal(generator.finalDestination(dst), r0.get(), r1);
}

RegisterID *DeleteDotNode::emitBytecode(BytecodeGenerator &generator, RegisterID *dst)
{
    RegisterID *r0 = generator.emitNode(m_base);
    emitOwnInfo(generator, *this);
    return generator.emitDeleteById(generator.finalDestination(dst), r0, m_ident);
}

RegisterID *DeleteValueNode::emitBytecode(BytecodeGenerator &generator, RegisterID *dst)
{
    generator.emitNode(generator.ignoredResult(), m_expr);
    // delete of anything but a reference answers true.
    return generator.emitLoad(generator.finalDestination(dst), true);
}

RegisterID *VoidNode::emitBytecode(BytecodeGenerator &generator, RegisterID *dst)
{
    if (dst == generator.ignoredResult()) {
        generator.emitNode(generator.ignoredResult(), m_expr);
        return nullptr;
    }
    RegisterRef r0 = generator.emitNode(m_expr);
    return generator.emitLoad(dst, jsUndefined());
}

RegisterID *TypeOfResolveNode::emitBytecode(BytecodeGenerator &generator, RegisterID *dst)
{
    if (RegisterID *local = generator.registerFor(m_ident)) {
        if (dst == generator.ignoredResult())
            return nullptr;
        return generator.emitTypeOf(generator.finalDestination(dst), local);
    }

    // Reads the name as a property of its scope object rather than resolving it as a plain name
    // does. A missing property reads as undefined, so typeof of an undeclared name gives
    // "undefined" where a normal use would throw a ReferenceError.
    RegisterRef scratch = generator.emitResolveBase(generator.tempDestination(dst), m_ident);
    generator.emitGetById(scratch.get(), scratch.get(), m_ident);
    // Tested after the read and not before it, since the read may run a getter whose effects must
    // happen even when the result is ignored.
    if (dst == generator.ignoredResult())
        return nullptr;
    return generator.emitTypeOf(generator.finalDestination(dst, scratch.get()), scratch.get());
}

RegisterID *TypeOfValueNode::emitBytecode(BytecodeGenerator &generator, RegisterID *dst)
{
    if (dst == generator.ignoredResult()) {
        generator.emitNode(generator.ignoredResult(), m_expr);
        return nullptr;
    }
    RegisterRef src = generator.emitNode(m_expr);
    return generator.emitTypeOf(generator.finalDestination(dst), src.get());
}

// ---------------------------------------------------------------------------------------------
// Operators

RegisterID *UnaryOpNode::emitBytecode(BytecodeGenerator &generator, RegisterID *dst)
{
    RegisterID *src = generator.emitNode(m_expr);
    return generator.emitUnaryOp(m_opcodeID, generator.finalDestination(dst), src);
}

RegisterID *BinaryOpNode::emitBytecode(BytecodeGenerator &generator, RegisterID *dst)
{
    OpcodeID opcodeID = m_opcodeID;

    // Taken when the left operand is itself a string addition, as in 'a' + b + c, so that at least
    // three operands are joined at once. A plain 'a' + b has no addition on its left and goes
    // through the normal path.
    if (opcodeID == op_add && m_expr1->isAdd() && m_expr1->resultDescriptor().definitelyIsString())
        return emitStringConcatenation(generator, this, dst, nullptr, nullptr);

    if (opcodeID == op_not_equal || opcodeID == op_equal) {
        // Comparing with a null literal needs one operand and a special instruction. The literal
        // can be left out because evaluating it has no effect; for null == null the second one is
        // loaded and tested. Strict comparisons are not included, as they tell null from
        // undefined.
        if (m_expr1->isNull() || m_expr2->isNull()) {
            RegisterRef src = generator.tempDestination(dst);
            generator.emitNode(src.get(), m_expr1->isNull() ? m_expr2 : m_expr1);
            return generator.emitUnaryOp(opcodeID == op_equal ? op_equal_null : op_not_equal_null,
                                         generator.finalDestination(dst, src.get()), src.get());
        }
    }

    RegisterRef src1 =
        generator.emitNodeForLeftHandSide(m_expr1, m_rightHasAssignments, m_expr2->isPure(generator));
    RegisterID *src2 = generator.emitNode(m_expr2);
    if (opcodeID == op_equal || opcodeID == op_strict_equal)
        return generator.emitEqualityOp(opcodeID, generator.finalDestination(dst, src1.get()), src1.get(),
                                        src2);
    return generator.emitBinaryOp(opcodeID, generator.finalDestination(dst, src1.get()), src1.get(), src2,
                                  OperandTypes(m_expr1->resultDescriptor(), m_expr2->resultDescriptor()));
}

RegisterID *ReverseBinaryOpNode::emitBytecode(BytecodeGenerator &generator, RegisterID *dst)
{
    RegisterRef src1 =
        generator.emitNodeForLeftHandSide(m_expr1, m_rightHasAssignments, m_expr2->isPure(generator));
    // Held by a RegisterRef, unlike the right operand of BinaryOpNode, because the conversion
    // below may allocate another temporary before the comparison reads this one.
    RegisterRef src2 = generator.emitNode(m_expr2);
    // The comparison runs with its operands swapped; when both may be objects, the left one is
    // converted here, so that its valueOf runs before the right one's.
    if (m_expr1->resultDescriptor().mightBeObject() && m_expr2->resultDescriptor().mightBeObject())
        src1 = generator.emitUnaryOp(op_primitive_number_of, generator.newTemporary(), src1.get());
    // Operands and their type descriptions are swapped together; swapping just one pair would make
    // the types describe the wrong registers.
    return generator.emitBinaryOp(m_opcodeID, generator.finalDestination(dst, src1.get()), src2.get(),
                                  src1.get(),
                                  OperandTypes(m_expr2->resultDescriptor(), m_expr1->resultDescriptor()));
}

RegisterID *ThrowableBinaryOpNode::emitBytecode(BytecodeGenerator &generator, RegisterID *dst)
{
    RegisterRef src1 =
        generator.emitNodeForLeftHandSide(m_expr1, m_rightHasAssignments, m_expr2->isPure(generator));
    RegisterRef src2 = generator.emitNode(m_expr2);
    // Recorded after both operands, whose code may have recorded positions of its own. For
    // instanceof it serves the prototype read, and the same position is recorded again for the
    // test itself.
    emitOwnInfo(generator, *this);

    if (m_opcodeID != op_instance_of) {
        return generator.emitBinaryOp(m_opcodeID, generator.finalDestination(dst, src1.get()), src1.get(),
                                      src2.get(),
                                      OperandTypes(m_expr1->resultDescriptor(), m_expr2->resultDescriptor()));
    }

    // instanceof reads the prototype first; a failure there is reported as an instanceof error.
    generator.recordGetByIdExceptionInfo(false);
    RegisterRef prototype =
        generator.emitGetById(generator.newTemporary(), src2.get(), generator.propertyNames().prototype);
    emitOwnInfo(generator, *this);
    return generator.emitInstanceOf(generator.finalDestination(dst, src1.get()), src1.get(), src2.get(),
                                    prototype.get());
}

RegisterID *LogicalOpNode::emitBytecode(BytecodeGenerator &generator, RegisterID *dst)
{
    // The first operand's value is written before the second operand is evaluated, so it goes to a
    // temporary: in x = y && x, writing y straight into x would destroy the value the second
    // operand still has to read.
    RegisterRef temp = generator.tempDestination(dst);
    LabelRef target = generator.newLabel();

    // Both operands are generated into the same register. Whichever is evaluated last leaves its
    // value there, and that is the value of the expression: 0 && f() gives 0 without calling f,
    // while 2 && 3 gives 3.
    generator.emitNode(temp.get(), m_expr1);
    if (m_operator == OpLogicalAnd)
        generator.emitJumpIfFalse(temp.get(), target.get());
    else
        generator.emitJumpIfTrue(temp.get(), target.get());
    generator.emitNode(temp.get(), m_expr2);
    generator.emitLabel(target.get());

    return generator.moveToDestinationIfNeeded(dst, temp.get());
}

RegisterID *ConditionalNode::emitBytecode(BytecodeGenerator &generator, RegisterID *dst)
{
    // Both branches write to this one register, so the value is in a known place wherever control
    // came from. The real destination can be used at once, since one branch alone runs and the
    // condition has been evaluated before anything is written.
    RegisterRef newDst = generator.finalDestination(dst);
    LabelRef beforeElse = generator.newLabel();
    LabelRef afterElse = generator.newLabel();

    if (m_logical->hasConditionContextCodegen()) {
        LabelRef beforeThen = generator.newLabel();
        generator.emitNodeInConditionContext(m_logical, beforeThen.get(), beforeElse.get(), true);
        generator.emitLabel(beforeThen.get());
    } else {
        RegisterID *cond = generator.emitNode(m_logical);
        generator.emitJumpIfFalse(cond, beforeElse.get());
    }

    generator.emitNode(newDst.get(), m_expr1);
    generator.emitJump(afterElse.get());

    generator.emitLabel(beforeElse.get());
    generator.emitNode(newDst.get(), m_expr2);

    generator.emitLabel(afterElse.get());
    return newDst.get();
}

// ---------------------------------------------------------------------------------------------
// Assignments

RegisterID *ReadModifyResolveNode::emitBytecode(BytecodeGenerator &generator, RegisterID *dst)
{
    OperandTypes types(ResultType::unknownType(), m_right->resultDescriptor());

    if (RegisterID *local = generator.registerFor(m_ident)) {
        // A constant is not written: the operation puts its result into another register and the
        // expression answers that, while the variable keeps its value.
        if (generator.isLocalConstant(m_ident))
            return emitReadModifyAssignment(generator, generator.finalDestination(dst), local, m_right,
                                            m_operator, types);

        // Keeps the old value when the right side may assign the variable. With x = 1, x += (x =
        // 5) copies 1 to result, evaluates the right side to 5, adds up to 6 and then stores 6 in
        // x. Without the copy, the addition would read 5 twice and give 10.
        if (generator.leftHandSideNeedsCopy(m_rightHasAssignments, m_right->isPure(generator))) {
            RegisterRef result = generator.newTemporary();
            generator.emitMove(result.get(), local);
            emitReadModifyAssignment(generator, result.get(), result.get(), m_right, m_operator, types);
            generator.emitMove(local, result.get());
            return generator.moveToDestinationIfNeeded(dst, result.get());
        }

        // When the right side cannot disturb the variable, the operation uses its register as both
        // source and destination and no copy is made.
        RegisterID *result = emitReadModifyAssignment(generator, local, local, m_right, m_operator, types);
        return generator.moveToDestinationIfNeeded(dst, result);
    }

    int index = 0;
    size_t depth = 0;
    JSObject *globalObject = nullptr;
    if (generator.findScopedProperty(m_ident, index, depth, true, globalObject) &&
        index != BytecodeGenerator::missingSymbolIndex) {
        RegisterRef src1 =
            generator.emitGetScopedVar(generator.tempDestination(dst), depth, index, globalObject);
        RegisterID *result = emitReadModifyAssignment(generator, generator.finalDestination(dst, src1.get()),
                                                      src1.get(), m_right, m_operator, types);
        generator.emitPutScopedVar(depth, index, result, globalObject);
        return result;
    }

    RegisterRef src1 = generator.tempDestination(dst);
    emitNameInfo(generator, *this, m_ident);
    RegisterRef base = generator.emitResolveWithBase(generator.newTemporary(), src1.get(), m_ident);
    // The lookup above recorded a range covering just the name. Passing the node itself makes the
    // operation record the range of the whole expression, so that an error in a conversion is not
    // blamed on the name.
    RegisterID *result = emitReadModifyAssignment(generator, generator.finalDestination(dst, src1.get()),
                                                  src1.get(), m_right, m_operator, types, this);
    return generator.emitPutById(base.get(), m_ident, result);
}

RegisterID *AssignResolveNode::emitBytecode(BytecodeGenerator &generator, RegisterID *dst)
{
    if (RegisterID *local = generator.registerFor(m_ident)) {
        // The right side is still evaluated and is the value of the expression, but it is not
        // stored in the constant.
        if (generator.isLocalConstant(m_ident))
            return generator.emitNode(dst, m_right);
        // The right side is generated straight into the variable's register, which saves a move;
        // the destination then receives a copy if it is another register.
        RegisterID *result = generator.emitNode(local, m_right);
        return generator.moveToDestinationIfNeeded(dst, result);
    }

    int index = 0;
    size_t depth = 0;
    JSObject *globalObject = nullptr;
    if (generator.findScopedProperty(m_ident, index, depth, true, globalObject) &&
        index != BytecodeGenerator::missingSymbolIndex) {
        // The value has to be stored even when the expression's result is ignored. Passing the
        // ignored result on would let a side-effect-free right side emit nothing, so it is
        // replaced by null, meaning a register of the node's choice.
        if (dst == generator.ignoredResult())
            dst = nullptr;
        RegisterID *value = generator.emitNode(dst, m_right);
        generator.emitPutScopedVar(depth, index, value, globalObject);
        return value;
    }

    // The object holding the name is found before the right side runs, so code in the right side
    // that adds or removes a variable of that name does not change where the value goes.
    RegisterRef base = generator.emitResolveBase(generator.newTemporary(), m_ident);
    if (dst == generator.ignoredResult())
        dst = nullptr;
    RegisterID *value = generator.emitNode(dst, m_right);
    emitOwnInfo(generator, *this);
    return generator.emitPutById(base.get(), m_ident, value);
}

RegisterID *AssignDotNode::emitBytecode(BytecodeGenerator &generator, RegisterID *dst)
{
    RegisterRef base =
        generator.emitNodeForLeftHandSide(m_base, m_rightHasAssignments, m_right->isPure(generator));
    RegisterRef value = generator.destinationForAssignResult(dst);
    // The register answered by emitNode is used from here on, since it is the one known to hold
    // the value; the requested one is merely passed in.
    RegisterID *result = generator.emitNode(value.get(), m_right);
    emitOwnInfo(generator, *this);
    generator.emitPutById(base.get(), m_ident, result);
    return generator.moveToDestinationIfNeeded(dst, result);
}

RegisterID *ReadModifyDotNode::emitBytecode(BytecodeGenerator &generator, RegisterID *dst)
{
    RegisterRef base =
        generator.emitNodeForLeftHandSide(m_base, m_rightHasAssignments, m_right->isPure(generator));

    emitSubexpressionInfo(generator, *this);
    RegisterRef value = generator.emitGetById(generator.tempDestination(dst), base.get(), m_ident);
    // The value read from the property is already in a register before the right side runs, so in
    // o.p += f() a change that f makes to o.p does not affect the sum and is overwritten by the
    // store.
    RegisterID *updatedValue = emitReadModifyAssignment(
        generator, generator.finalDestination(dst, value.get()), value.get(), m_right, oper(),
        OperandTypes(ResultType::unknownType(), m_right->resultDescriptor()));

    emitOwnInfo(generator, *this);
    return generator.emitPutById(base.get(), m_ident, updatedValue);
}

RegisterID *AssignErrorNode::emitBytecode(BytecodeGenerator &generator, RegisterID *)
{
    return emitThrowError(generator, *this, ReferenceError, "Left side of assignment is not a reference.");
}

RegisterID *AssignBracketNode::emitBytecode(BytecodeGenerator &generator, RegisterID *dst)
{
    // Evaluation runs base, subscript, right side, write. The base must outlive the two later
    // parts and the subscript just the right side, which is why their arguments differ. In a[i] =
    // (i = 2) with i at 1, element 1 is the one written.
    RegisterRef base =
        generator.emitNodeForLeftHandSide(m_base, m_subscriptHasAssignments || m_rightHasAssignments,
                                          m_subscript->isPure(generator) && m_right->isPure(generator));
    RegisterRef property =
        generator.emitNodeForLeftHandSide(m_subscript, m_rightHasAssignments, m_right->isPure(generator));
    RegisterRef value = generator.destinationForAssignResult(dst);
    RegisterID *result = generator.emitNode(value.get(), m_right);

    emitOwnInfo(generator, *this);
    generator.emitPutByVal(base.get(), property.get(), result);
    return generator.moveToDestinationIfNeeded(dst, result);
}

RegisterID *ReadModifyBracketNode::emitBytecode(BytecodeGenerator &generator, RegisterID *dst)
{
    RegisterRef base =
        generator.emitNodeForLeftHandSide(m_base, m_subscriptHasAssignments || m_rightHasAssignments,
                                          m_subscript->isPure(generator) && m_right->isPure(generator));
    RegisterRef subscript =
        generator.emitNodeForLeftHandSide(m_subscript, m_rightHasAssignments, m_right->isPure(generator));

    emitSubexpressionInfo(generator, *this);
    // The key is converted after the base and subscript have been evaluated but before the right
    // side runs, and the converted key serves both the read and the write.
    RegisterRef property = emitUpdatedElementKey(generator, m_subscript, base.get(), subscript.get());
    RegisterRef value = generator.emitGetByVal(generator.tempDestination(dst), base.get(), property.get());
    RegisterID *updatedValue = emitReadModifyAssignment(
        generator, generator.finalDestination(dst, value.get()), value.get(), m_right, oper(),
        OperandTypes(ResultType::unknownType(), m_right->resultDescriptor()));

    emitOwnInfo(generator, *this);
    generator.emitPutByVal(base.get(), property.get(), updatedValue);
    return updatedValue;
}

RegisterID *CommaNode::emitBytecode(BytecodeGenerator &generator, RegisterID *dst)
{
    // Two or more expressions are expected. The bound of the loop is an unsigned size minus one,
    // which would wrap round to a huge number for an empty list.
    ASSERT(m_expressions.size() > 1);
    for (size_t i = 0; i < m_expressions.size() - 1; ++i)
        generator.emitNode(generator.ignoredResult(), m_expressions[i]);
    return generator.emitNode(dst, m_expressions.last());
}

// ---------------------------------------------------------------------------------------------
// const declarations

RegisterID *ConstDeclNode::emitCodeSingle(BytecodeGenerator &generator)
{
    if (RegisterID *local = generator.constRegisterFor(m_ident)) {
        // A const without an initialiser emits nothing here and answers its register as it stands.
        if (!m_init)
            return local;
        return generator.emitNode(local, m_init);
    }

    // In eval code the constant is stored as a property of the scope object that holds the name,
    // found before the initialiser runs. Without an initialiser, undefined is stored.
    if (generator.codeType() == EvalCode) {
        RegisterRef base = generator.emitResolveBase(generator.newTemporary(), m_ident);
        RegisterID *value = m_init ? generator.emitNode(m_init) : generator.emitLoad(nullptr, jsUndefined());
        return generator.emitPutById(base.get(), m_ident, value);
    }

    // Program code whose global had no register: the value is computed and not stored.
    if (m_init)
        return generator.emitNode(m_init);
    return generator.emitResolve(generator.newTemporary(), m_ident);
}

RegisterID *ConstDeclNode::emitBytecode(BytecodeGenerator &generator, RegisterID *)
{
    RegisterID *result = nullptr;
    // One call handles the whole comma-separated declaration in source order, so a later
    // initialiser can use an earlier constant. The answer is the register of the last one.
    for (ConstDeclNode *n = this; n; n = n->m_next)
        result = n->emitCodeSingle(generator);
    return result;
}

RegisterID *ConstStatementNode::emitBytecode(BytecodeGenerator &generator, RegisterID *)
{
    generator.emitDebugHook(WillExecuteStatement, firstLine(), lastLine());
    return generator.emitNode(m_next);
}

// ---------------------------------------------------------------------------------------------
// Functions

RegisterID *FuncExprNode::emitBytecode(BytecodeGenerator &generator, RegisterID *dst)
{
    return generator.emitNewFunctionExpression(generator.finalDestination(dst), this);
}

RegisterID *FuncDeclNode::emitBytecode(BytecodeGenerator &generator, RegisterID *dst)
{
    // A declaration has no effect at the place where it stands, so no instruction is emitted and
    // dst is not written. The completion value of the surrounding code therefore stays what the
    // previous statements made it.
    if (dst == generator.ignoredResult())
        dst = nullptr;
    return dst;
}

// ---------------------------------------------------------------------------------------------
// Statements

void SourceElements::emitBytecode(BytecodeGenerator &generator, RegisterID *dst)
{
    // Every statement is given the same destination, so the last one that writes a value decides
    // the completion value. For 1; 2; if (false) 3; the register ends with 2, because the skipped
    // branch writes nothing.
    for (StatementNode *statement : m_statements)
        generator.emitNode(dst, statement);
}

void ScopeNode::emitStatementsBytecode(BytecodeGenerator &generator, RegisterID *dst)
{
    if (SourceElements *elements = statements())
        elements->emitBytecode(generator, dst);
}

RegisterID *BlockNode::emitBytecode(BytecodeGenerator &generator, RegisterID *dst)
{
    if (m_statements)
        m_statements->emitBytecode(generator, dst);
    return nullptr;
}

RegisterID *EmptyStatementNode::emitBytecode(BytecodeGenerator &generator, RegisterID *dst)
{
    generator.emitDebugHook(WillExecuteStatement, firstLine(), lastLine());
    return dst;
}

RegisterID *DebuggerStatementNode::emitBytecode(BytecodeGenerator &generator, RegisterID *dst)
{
    generator.emitDebugHook(DidReachBreakpoint, firstLine(), lastLine());
    return dst;
}

RegisterID *ExprStatementNode::emitBytecode(BytecodeGenerator &generator, RegisterID *dst)
{
    ASSERT(m_expr);
    generator.emitDebugHook(WillExecuteStatement, firstLine(), lastLine());
    return generator.emitNode(dst, m_expr);
}

RegisterID *VarStatementNode::emitBytecode(BytecodeGenerator &generator, RegisterID *)
{
    ASSERT(m_expr);
    generator.emitDebugHook(WillExecuteStatement, firstLine(), lastLine());
    // dst is left out on purpose: a var statement yields no completion value, so evaluating 5; var
    // x = 1 still gives 5.
    return generator.emitNode(m_expr);
}

RegisterID *IfNode::emitBytecode(BytecodeGenerator &generator, RegisterID *dst)
{
    generator.emitDebugHook(WillExecuteStatement, firstLine(), lastLine());

    LabelRef afterThen = generator.newLabel();

    if (m_condition->hasConditionContextCodegen()) {
        // A compound condition such as a || b jumps here as soon as it is known to be true;
        // otherwise it falls through to the same place. The label has to follow the condition's
        // code directly, as the condition was told that falling through means true.
        LabelRef beforeThen = generator.newLabel();
        generator.emitNodeInConditionContext(m_condition, beforeThen.get(), afterThen.get(), true);
        generator.emitLabel(beforeThen.get());
    } else {
        RegisterID *cond = generator.emitNode(m_condition);
        generator.emitJumpIfFalse(cond, afterThen.get());
    }

    generator.emitNode(dst, m_ifBlock);
    generator.emitLabel(afterThen.get());
    return nullptr;
}

RegisterID *IfElseNode::emitBytecode(BytecodeGenerator &generator, RegisterID *dst)
{
    generator.emitDebugHook(WillExecuteStatement, firstLine(), lastLine());

    LabelRef beforeElse = generator.newLabel();
    LabelRef afterElse = generator.newLabel();

    if (m_condition->hasConditionContextCodegen()) {
        LabelRef beforeThen = generator.newLabel();
        generator.emitNodeInConditionContext(m_condition, beforeThen.get(), beforeElse.get(), true);
        generator.emitLabel(beforeThen.get());
    } else {
        RegisterID *cond = generator.emitNode(m_condition);
        generator.emitJumpIfFalse(cond, beforeElse.get());
    }

    generator.emitNode(dst, m_ifBlock);
    generator.emitJump(afterElse.get());

    generator.emitLabel(beforeElse.get());
    generator.emitNode(dst, m_elseBlock);

    generator.emitLabel(afterElse.get());
    return nullptr;
}

RegisterID *DoWhileNode::emitBytecode(BytecodeGenerator &generator, RegisterID *dst)
{
    LabelScopeRef scope = generator.newLabelScope(LabelScope::LoopScope);

    LabelRef topOfLoop = generator.newLabel();
    generator.emitLabel(topOfLoop.get());

    generator.emitDebugHook(WillExecuteStatement, firstLine(), lastLine());

    RegisterRef result = generator.emitNode(dst, m_statement);

    // continue in a do loop goes on to the test and not to the top of the body, so the label
    // stands between body and condition.
    generator.emitLabel(scope->continueTarget());
    if (m_expr->hasConditionContextCodegen()) {
        // Here false falls through, out of the loop. That is why the break label must follow the
        // condition with nothing but the plain conditional jump of the other branch in between.
        generator.emitNodeInConditionContext(m_expr, topOfLoop.get(), scope->breakTarget(), false);
    } else {
        RegisterID *cond = generator.emitNode(m_expr);
        generator.emitJumpIfTrue(cond, topOfLoop.get());
    }

    generator.emitLabel(scope->breakTarget());
    return result.get();
}

RegisterID *WhileNode::emitBytecode(BytecodeGenerator &generator, RegisterID *dst)
{
    LabelScopeRef scope = generator.newLabelScope(LabelScope::LoopScope);

    generator.emitDebugHook(WillExecuteStatement, m_expr->lineNo(), m_expr->lineNo());
    // The test sits at the bottom, so the loop is entered by jumping to it. Each further round
    // then costs one conditional jump back to the top, and the condition is generated a single
    // time. The entry jump and continue share one label.
    generator.emitJump(scope->continueTarget());

    LabelRef topOfLoop = generator.newLabel();
    generator.emitLabel(topOfLoop.get());

    generator.emitNode(dst, m_statement);

    generator.emitLabel(scope->continueTarget());

    if (m_expr->hasConditionContextCodegen()) {
        generator.emitNodeInConditionContext(m_expr, topOfLoop.get(), scope->breakTarget(), false);
    } else {
        RegisterID *cond = generator.emitNode(m_expr);
        generator.emitJumpIfTrue(cond, topOfLoop.get());
    }

    generator.emitLabel(scope->breakTarget());
    return nullptr;
}

RegisterID *ForNode::emitBytecode(BytecodeGenerator &generator, RegisterID *dst)
{
    LabelScopeRef scope = generator.newLabelScope(LabelScope::LoopScope);

    generator.emitDebugHook(WillExecuteStatement, firstLine(), lastLine());

    if (m_expr1)
        generator.emitNode(generator.ignoredResult(), m_expr1);

    // A label separate from the continue target, since the update expression comes between them.
    // The first test must skip the update, while continue must run it: for (i = 0; i < 2; ++i)
    // runs init, test, body, update, test, body, update, test.
    LabelRef condition = generator.newLabel();
    generator.emitJump(condition.get());

    LabelRef topOfLoop = generator.newLabel();
    generator.emitLabel(topOfLoop.get());

    RegisterRef result = generator.emitNode(dst, m_statement);

    generator.emitLabel(scope->continueTarget());
    if (m_expr3)
        generator.emitNode(generator.ignoredResult(), m_expr3);

    generator.emitLabel(condition.get());
    if (m_expr2) {
        if (m_expr2->hasConditionContextCodegen()) {
            generator.emitNodeInConditionContext(m_expr2, topOfLoop.get(), scope->breakTarget(), false);
        } else {
            RegisterID *cond = generator.emitNode(m_expr2);
            generator.emitJumpIfTrue(cond, topOfLoop.get());
        }
    } else {
        // A missing condition counts as true, so the loop can be left only by a jump out of it,
        // such as break or return, or by an exception.
        generator.emitJump(topOfLoop.get());
    }

    generator.emitLabel(scope->breakTarget());
    return result.get();
}

RegisterID *ForInNode::emitBytecode(BytecodeGenerator &generator, RegisterID *dst)
{
    // An invalid target such as a call is reported by a throw before any part of the loop is
    // generated, so the object expression is not evaluated.
    if (!m_lexpr->isLocation())
        return emitThrowError(generator, *this, ReferenceError,
                              "Left side of for-in statement is not a reference.");

    LabelScopeRef scope = generator.newLabelScope(LabelScope::LoopScope);

    generator.emitDebugHook(WillExecuteStatement, firstLine(), lastLine());

    if (m_init)
        generator.emitNode(generator.ignoredResult(), m_init);

    // The object is copied to a register of its own, so that a body which assigns the variable
    // named in the loop's head does not change what is being enumerated.
    RegisterRef base = generator.newTemporary();
    generator.emitNode(base.get(), m_expr);
    RegisterRef i = generator.newTemporary();
    RegisterRef size = generator.newTemporary();
    RegisterRef expectedSubscript;
    RegisterRef iter = generator.emitGetPropertyNames(generator.newTemporary(), base.get(), i.get(),
                                                      size.get(), scope->breakTarget());
    // The loop is entered at its bottom, where the next name is fetched. Although the code from
    // loopStart on comes first in the instruction stream, it runs after that fetch, when
    // propertyName already holds a name. An object without names thus never reaches the body.
    generator.emitJump(scope->continueTarget());

    LabelRef loopStart = generator.newLabel();
    generator.emitLabel(loopStart.get());

    RegisterID *propertyName;
    bool optimizedForinAccess = false;
    if (m_lexpr->isResolveNode()) {
        const Identifier &ident = static_cast<ResolveNode *>(m_lexpr)->identifier();
        propertyName = generator.registerFor(ident);
        if (!propertyName) {
            propertyName = generator.newTemporary();
            // Keeps the temporary holding the name from being handed out again while the code that
            // assigns it to the target is generated.
            RegisterRef protect = propertyName;
            RegisterID *baseRegister = generator.emitResolveBase(generator.newTemporary(), ident);

            emitOwnInfo(generator, *this);
            generator.emitPutById(baseRegister, ident, propertyName);
        } else {
            // The loop variable is a register, so the fetch writes the name into it directly and
            // no store is needed. A copy is taken at the top of each round, before the body can
            // assign the variable, and handed over with the enumeration's registers for use while
            // the body is generated.
            expectedSubscript = generator.emitMove(generator.newTemporary(), propertyName);
            generator.pushOptimisedForIn(expectedSubscript.get(), iter.get(), i.get(), propertyName);
            optimizedForinAccess = true;
        }
    } else if (m_lexpr->isDotAccessorNode()) {
        DotAccessorNode *assignNode = static_cast<DotAccessorNode *>(m_lexpr);
        const Identifier &ident = assignNode->identifier();
        propertyName = generator.newTemporary();
        RegisterRef protect = propertyName;
        // The target's object, and for brackets its subscript too, is evaluated in every round,
        // since this code lies inside the loop: for (f().x in o) calls f once per name.
        RegisterID *baseRegister = generator.emitNode(assignNode->base());

        emitOwnInfo(generator, *assignNode);
        generator.emitPutById(baseRegister, ident, propertyName);
    } else {
        ASSERT(m_lexpr->isBracketAccessorNode());
        BracketAccessorNode *assignNode = static_cast<BracketAccessorNode *>(m_lexpr);
        propertyName = generator.newTemporary();
        RegisterRef protect = propertyName;
        RegisterRef baseRegister = generator.emitNode(assignNode->base());
        RegisterID *subscript = generator.emitNode(assignNode->subscript());

        emitOwnInfo(generator, *assignNode);
        generator.emitPutByVal(baseRegister.get(), subscript, propertyName);
    }

    generator.emitNode(dst, m_statement);

    // Must match the push made before the body and come directly after it, so that code following
    // the loop does not use registers that belong to this enumeration.
    if (optimizedForinAccess)
        generator.popOptimisedForIn();

    generator.emitLabel(scope->continueTarget());
    generator.emitNextPropertyName(propertyName, base.get(), i.get(), size.get(), iter.get(),
                                   loopStart.get());
    generator.emitLabel(scope->breakTarget());
    return dst;
}

namespace {

// break and continue: a jump to the target through the scopes in between, or, without a target,
// a throw naming the missing label.
RegisterID *emitJumpToTarget(BytecodeGenerator &generator, const ThrowableExpressionData &node,
                             LabelScope *scope, Label *target, const Identifier &label,
                             const char *invalidMessage, RegisterID *dst)
{
    // A null scope means that the generator found nothing to jump to. The caller then passes a
    // null target as well, which is why it must not be touched before this test.
    if (!scope) {
        if (label.isEmpty())
            return emitThrowError(generator, node, SyntaxError, invalidMessage);
        return emitThrowError(generator, node, SyntaxError, "Undefined label: '%s'.", label.ustring());
    }
    // The scope depth stored when the target was set up tells how far to unwind: leaving two
    // nested with blocks inside a loop pops both scopes before reaching the label.
    generator.emitJumpScopes(target, scope->scopeDepth());
    return dst;
}

} // namespace

RegisterID *ContinueNode::emitBytecode(BytecodeGenerator &generator, RegisterID *dst)
{
    generator.emitDebugHook(WillExecuteStatement, firstLine(), lastLine());
    LabelScope *scope = generator.continueTarget(m_ident);
    return emitJumpToTarget(generator, *this, scope, scope ? scope->continueTarget() : nullptr, m_ident,
                            "Invalid continue statement.", dst);
}

RegisterID *BreakNode::emitBytecode(BytecodeGenerator &generator, RegisterID *dst)
{
    generator.emitDebugHook(WillExecuteStatement, firstLine(), lastLine());
    LabelScope *scope = generator.breakTarget(m_ident);
    return emitJumpToTarget(generator, *this, scope, scope ? scope->breakTarget() : nullptr, m_ident,
                            "Invalid break statement.", dst);
}

RegisterID *ReturnNode::emitBytecode(BytecodeGenerator &generator, RegisterID *dst)
{
    generator.emitDebugHook(WillExecuteStatement, firstLine(), lastLine());
    if (generator.codeType() != FunctionCode)
        return emitThrowError(generator, *this, SyntaxError, "Invalid return statement.");

    // The value is needed for the return even though the statement's own result is ignored, so the
    // ignored marker is turned into null.
    if (dst == generator.ignoredResult())
        dst = nullptr;
    RegisterRef r0 = m_value ? generator.emitNode(dst, m_value) : generator.emitLoad(dst, jsUndefined());
    RegisterRef returnRegister;
    // Scopes or finally blocks are still open, so they have to be left before returning. The jump
    // to depth 0 does that, and its target is the label placed directly after it, from where the
    // return goes on.
    if (generator.scopeDepth()) {
        LabelRef l0 = generator.newLabel();
        // With x = 1, try { return x; } finally { x = 2; } must return 1. The value sits in the
        // register of x itself, which the finally block overwrites, so it is copied first. A
        // temporary needs no copy, since it is not a variable and is held here.
        if (generator.hasFinaliser() && !r0->isTemporary()) {
            // The finally code must not change the value through the variable.
            returnRegister = generator.emitMove(generator.newTemporary(), r0.get());
            r0 = returnRegister;
        }
        generator.emitJumpScopes(l0.get(), 0);
        generator.emitLabel(l0.get());
    }
    generator.emitDebugHook(WillLeaveCallFrame, firstLine(), lastLine());
    return generator.emitReturn(r0.get());
}

RegisterID *WithNode::emitBytecode(BytecodeGenerator &generator, RegisterID *dst)
{
    generator.emitDebugHook(WillExecuteStatement, firstLine(), lastLine());

    RegisterRef scope = generator.newTemporary();
    generator.emitNode(scope.get(), m_expr);
    // Belongs to the push that follows, which has to turn the value into an object and throws when
    // it is null or undefined. The range covers the expression in the parentheses.
    generator.emitExpressionInfo(m_divot, m_expressionLength, 0);
    generator.emitPushScope(scope.get());
    RegisterID *result = generator.emitNode(dst, m_statement);
    generator.emitPopScope();
    return result;
}

RegisterID *LabelNode::emitBytecode(BytecodeGenerator &generator, RegisterID *dst)
{
    generator.emitDebugHook(WillExecuteStatement, firstLine(), lastLine());

    // Looks for an enclosing statement with the same name. This has to come before the label's own
    // scope is created, or the label would find itself and always count as a duplicate.
    if (generator.breakTarget(m_name))
        return emitThrowError(generator, *this, SyntaxError, "Duplicate label: %s.", m_name.ustring());

    LabelScopeRef scope = generator.newLabelScope(LabelScope::LabelledScope, &m_name);
    RegisterID *r0 = generator.emitNode(dst, m_statement);

    generator.emitLabel(scope->breakTarget());
    return r0;
}

RegisterID *ThrowNode::emitBytecode(BytecodeGenerator &generator, RegisterID *dst)
{
    generator.emitDebugHook(WillExecuteStatement, firstLine(), lastLine());

    if (dst == generator.ignoredResult())
        dst = nullptr;
    RegisterRef expr = generator.emitNode(m_expr);
    // Recorded after the thrown expression has been generated, since that code may have recorded
    // positions of its own.
    emitOwnInfo(generator, *this);
    generator.emitThrow(expr.get());
    return nullptr;
}

RegisterID *TryNode::emitBytecode(BytecodeGenerator &generator, RegisterID *dst)
{
    LabelRef tryStartLabel = generator.newLabel();
    LabelRef finallyStart;
    RegisterRef finallyReturnAddr;
    if (m_finallyBlock) {
        finallyStart = generator.newLabel();
        finallyReturnAddr = generator.newTemporary();
        // From here until the matching pop, a jump out of the try or catch block also runs the
        // finally block as a subroutine. The register for the return address is reserved now, so
        // that every such jump and the two calls below can use the same one.
        generator.pushFinallyContext(finallyStart.get(), finallyReturnAddr.get());
    }

    generator.emitLabel(tryStartLabel.get());
    generator.emitNode(dst, m_tryBlock);

    if (m_catchBlock) {
        LabelRef catchEndLabel = generator.newLabel();

        // Normal path: skip the catch block.
        generator.emitJump(catchEndLabel.get());

        // Marks the end of the guarded range and the start of the handler. The range begins at
        // tryStartLabel, so it covers the try block and the jump over the handler but not the
        // catch block itself.
        LabelRef here = generator.emitLabel(generator.newLabel().get());
        RegisterRef exceptionRegister =
            generator.emitCatch(generator.newTemporary(), tryStartLabel.get(), here.get());
        // Both branches leave the scope object in exceptionRegister and make the exception
        // readable under its name. When the catch block contains eval, that object is an ordinary
        // new object with the exception stored as a property; otherwise a special one-name scope
        // is pushed.
        if (m_catchHasEval) {
            RegisterRef dynamicScopeObject = generator.emitNewObject(generator.newTemporary());
            generator.emitPutById(dynamicScopeObject.get(), m_exceptionIdent, exceptionRegister.get());
            generator.emitMove(exceptionRegister.get(), dynamicScopeObject.get());
            generator.emitPushScope(exceptionRegister.get());
        } else {
            generator.emitPushNewScope(exceptionRegister.get(), m_exceptionIdent, exceptionRegister.get());
        }
        generator.emitNode(dst, m_catchBlock);
        // Ends the scope on the normal way out of the catch block. The catchEndLabel after it is
        // the place where the try block's jump arrives, and on that route no scope was pushed.
        generator.emitPopScope();
        generator.emitLabel(catchEndLabel.get());
    }

    if (m_finallyBlock) {
        // Popped before the finally block is generated: a break or return inside the finally block
        // must not start that same block again.
        generator.popFinallyContext();
        // No register that may be live when a jump enters the finally block may be reused in it.
        RegisterRef highestUsedRegister = generator.highestUsedRegister();
        LabelRef finallyEndLabel = generator.newLabel();

        // Normal path: run the finally block, then jump over it.
        generator.emitJumpSubroutine(finallyReturnAddr.get(), finallyStart.get());
        generator.emitJump(finallyEndLabel.get());

        // Exception path: run the finally block, then rethrow.
        LabelRef here = generator.emitLabel(generator.newLabel().get());
        // This guarded range starts at tryStartLabel too but also spans the catch block, so an
        // exception thrown there still runs the finally block. The body of the finally block comes
        // after the range, so an exception from it is not sent back here. The caught value is held
        // in its register until the rethrow.
        RegisterRef tempExceptionRegister =
            generator.emitCatch(generator.newTemporary(), tryStartLabel.get(), here.get());
        generator.emitJumpSubroutine(finallyReturnAddr.get(), finallyStart.get());
        generator.emitThrow(tempExceptionRegister.get());

        // The finally block itself, as a subroutine.
        generator.emitLabel(finallyStart.get());
        generator.emitNode(dst, m_finallyBlock);
        generator.emitSubroutineReturn(finallyReturnAddr.get());

        generator.emitLabel(finallyEndLabel.get());
    }

    return dst;
}

// ---------------------------------------------------------------------------------------------
// switch

namespace {

// The values are used as bits: typeForTable & ~SwitchNumber is zero for unset and number, and
// nonzero for string and neither, so one test asks whether another number would still fit.
enum SwitchKind { SwitchUnset = 0, SwitchNumber = 1, SwitchString = 2, SwitchNeither = 3 };

// Collects the case values and narrows down the kind of table. It runs once for the clauses before
// default and once for those after it, with kind, bounds and vector carried over. On a mixed or
// unsuitable value it stops early, leaving the vector incomplete; that is acceptable because the
// vector is used only when a table was chosen.
void processClauseList(ClauseListNode *list, std::vector<ExpressionNode *> &literalVector,
                       SwitchKind &typeForTable, bool &singleCharacterSwitch, int32_t &min, int32_t &max)
{
    for (; list; list = list->getNext()) {
        ExpressionNode *clauseExpression = list->getClause()->expr();
        literalVector.push_back(clauseExpression);
        if (clauseExpression->isNumber()) {
            double value = static_cast<NumberNode *>(clauseExpression)->value();
            // Converting a double outside the int32 range is undefined, so test the range first.
            bool isInt32 =
                value >= -2147483648.0 && value <= 2147483647.0 && static_cast<int32_t>(value) == value;
            // A value such as 1.5 becomes 1 when converted and fails the comparison, so it rules
            // out a table, and so does a number after a string case. Negative zero equals 0 and
            // counts as 0, in line with strict equality.
            if ((typeForTable & ~SwitchNumber) || !isInt32) {
                typeForTable = SwitchNeither;
                break;
            }
            int32_t intVal = static_cast<int32_t>(value);
            if (intVal < min)
                min = intVal;
            if (intVal > max)
                max = intVal;
            typeForTable = SwitchNumber;
            continue;
        }
        if (clauseExpression->isString()) {
            if (typeForTable & ~SwitchString) {
                typeForTable = SwitchNeither;
                break;
            }
            const UString &value = static_cast<StringNode *>(clauseExpression)->value().ustring();
            // The &= makes one longer or empty string settle the matter for good, even if single
            // characters follow. As long as it holds, the character codes widen the bounds: 'a'
            // and 'c' give 97 and 99.
            if (singleCharacterSwitch &= value.size() == 1) {
                int32_t intVal = value[0];
                if (intVal < min)
                    min = intVal;
                if (intVal > max)
                    max = intVal;
            }
            typeForTable = SwitchString;
            continue;
        }
        typeForTable = SwitchNeither;
        break;
    }
}

// Accepts a table if the values span at most 1000 and fill it densely enough. Cases 1, 5 and 20
// have a range of 19, and 19 / 3 is 6, so they pass; cases 0 and 100 give 100 / 2 = 50 and do not.
bool inJumpTableRange(int32_t min, int32_t max, size_t count)
{
    // The bounds start out crossed, so this catches a list that supplied no value. It also keeps
    // the division below from seeing a count of zero.
    if (min > max)
        return false;
    // The difference is taken in 64 bits, because the smallest and largest int32 values lie
    // further apart than an int32 can hold.
    int64_t range = static_cast<int64_t>(max) - min;
    return range <= 1000 && range / static_cast<int64_t>(count) < 10;
}

} // namespace

// Which jump table, if any, the case values allow.
static SwitchInfo::SwitchType tryOptimizedSwitch(CaseBlockNode *block,
                                                 std::vector<ExpressionNode *> &literalVector, int32_t &min,
                                                 int32_t &max, bool &useTable)
{
    SwitchKind typeForTable = SwitchUnset;
    bool singleCharacterSwitch = true;

    processClauseList(block->clausesBeforeDefault(), literalVector, typeForTable, singleCharacterSwitch, min,
                      max);
    // Once the first half has ruled out a table, the clauses after default cannot bring it back,
    // so they are not looked at.
    if (typeForTable != SwitchNeither)
        processClauseList(block->clausesAfterDefault(), literalVector, typeForTable, singleCharacterSwitch,
                          min, max);

    useTable = false;
    // The kind answered here carries no meaning, since useTable is false and the caller then
    // compares case by case. A switch without any case clause ends up here as well.
    if (typeForTable == SwitchUnset || typeForTable == SwitchNeither)
        return SwitchInfo::ImmediateSwitch;

    if (typeForTable == SwitchNumber) {
        useTable = inJumpTableRange(min, max, literalVector.size());
        return SwitchInfo::ImmediateSwitch;
    }

    if (singleCharacterSwitch && inJumpTableRange(min, max, literalVector.size())) {
        useTable = true;
        return SwitchInfo::CharacterSwitch;
    }
    // Strings can use a table whatever their lengths, so characters that lie too far apart for a
    // character table fall back to the string table instead of to comparisons.
    useTable = true;
    return SwitchInfo::StringSwitch;
}

void CaseClauseNode::emitBytecode(BytecodeGenerator &generator, RegisterID *dst)
{
    if (m_statements)
        m_statements->emitBytecode(generator, dst);
}

// Generates the dispatch first and the bodies afterwards, in source order. Labels are numbered
// across both clause lists, with default not counted, so the same index finds the same clause in
// both steps. Bodies follow one another without jumps, which gives the fall-through from one case
// to the next; a break leaves through the switch's own label.
RegisterID *CaseBlockNode::emitBytecodeForBlock(BytecodeGenerator &generator, RegisterID *switchExpression,
                                                RegisterID *dst)
{
    LabelRef defaultLabel;
    std::vector<LabelRef> labelVector;
    std::vector<ExpressionNode *> literalVector;
    // The bounds start crossed, so the first value sets both. The minimum is written as a
    // subtraction because 2147483648 does not fit in an int as a literal.
    int32_t min = 2147483647;
    int32_t max = -2147483647 - 1;
    bool useTable = false;
    SwitchInfo::SwitchType switchType = tryOptimizedSwitch(this, literalVector, min, max, useTable);

    if (useTable) {
        for (size_t i = 0; i < literalVector.size(); ++i)
            labelVector.push_back(generator.newLabel());
        defaultLabel = generator.newLabel();
        generator.beginSwitch(switchExpression, switchType);
    } else {
        // A chain of strict comparisons, in source order.
        for (ClauseListNode *list = m_list1; list; list = list->getNext()) {
            // Always a new temporary, since the result of the comparison replaces the case value
            // in it. If the case value is a variable, its register must not be overwritten.
            RegisterRef clauseVal = generator.newTemporary();
            generator.emitNode(clauseVal.get(), list->getClause()->expr());
            generator.emitBinaryOp(op_strict_equal, clauseVal.get(), clauseVal.get(), switchExpression,
                                   OperandTypes());
            labelVector.push_back(generator.newLabel());
            generator.emitJumpIfTrue(clauseVal.get(), labelVector.back().get());
        }
        // Clauses after default are tested before default is chosen: in switch (2) { default: a();
        // case 2: b(); } the match with 2 wins, although default comes first in the source.
        for (ClauseListNode *list = m_list2; list; list = list->getNext()) {
            RegisterRef clauseVal = generator.newTemporary();
            generator.emitNode(clauseVal.get(), list->getClause()->expr());
            generator.emitBinaryOp(op_strict_equal, clauseVal.get(), clauseVal.get(), switchExpression,
                                   OperandTypes());
            labelVector.push_back(generator.newLabel());
            generator.emitJumpIfTrue(clauseVal.get(), labelVector.back().get());
        }
        defaultLabel = generator.newLabel();
        generator.emitJump(defaultLabel.get());
    }

    RegisterID *result = nullptr;
    size_t i = 0;
    for (ClauseListNode *list = m_list1; list; list = list->getNext()) {
        generator.emitLabel(labelVector[i++].get());
        list->getClause()->emitBytecode(generator, dst);
    }
    // The default body stands where the source has it, between the two lists, so a case above it
    // falls into it and it falls into the case below.
    if (m_defaultClause) {
        generator.emitLabel(defaultLabel.get());
        m_defaultClause->emitBytecode(generator, dst);
    }
    for (ClauseListNode *list = m_list2; list; list = list->getNext()) {
        generator.emitLabel(labelVector[i++].get());
        list->getClause()->emitBytecode(generator, dst);
    }
    // Without a default clause, a value that matches nothing lands behind the last body. The label
    // must be placed in either case, since the dispatch refers to it.
    if (!m_defaultClause)
        generator.emitLabel(defaultLabel.get());

    ASSERT(i == labelVector.size());
    if (useTable) {
        ASSERT(labelVector.size() == literalVector.size());
        // Called after the bodies, when the labels have their final positions. It completes what
        // beginSwitch started, so the two calls must come in pairs and under the same condition.
        generator.endSwitch(static_cast<uint32_t>(labelVector.size()), labelVector.data(),
                            literalVector.data(), defaultLabel.get(), min, max);
    }
    return result;
}

RegisterID *SwitchNode::emitBytecode(BytecodeGenerator &generator, RegisterID *dst)
{
    generator.emitDebugHook(WillExecuteStatement, firstLine(), lastLine());

    LabelScopeRef scope = generator.newLabelScope(LabelScope::SwitchScope);

    // Held until the whole block has been generated, because the comparison chain reads this
    // register again for every case.
    RegisterRef r0 = generator.emitNode(m_expr);
    RegisterID *r1 = m_block->emitBytecodeForBlock(generator, r0.get(), dst);

    generator.emitLabel(scope->breakTarget());
    return r1;
}

// ---------------------------------------------------------------------------------------------
// Whole units

namespace {

// Program and eval code: the completion value starts undefined and is what the code ends with.
void emitGlobalCode(BytecodeGenerator &generator, ScopeNode &node)
{
    generator.emitDebugHook(WillExecuteProgram, node.firstLine(), node.lastLine());

    // Statements write their values into this one register as they run, so it has to stay reserved
    // until the end instruction reads it.
    RegisterRef dstRegister = generator.newTemporary();
    generator.emitLoad(dstRegister.get(), jsUndefined());
    node.emitStatementsBytecode(generator, dstRegister.get());

    generator.emitDebugHook(DidExecuteProgram, node.firstLine(), node.lastLine());
    generator.emitUnaryNoDstOp(op_program_end, dstRegister.get());
}

} // namespace

RegisterID *ProgramNode::emitBytecode(BytecodeGenerator &generator, RegisterID *)
{
    emitGlobalCode(generator, *this);
    return nullptr;
}

RegisterID *EvalNode::emitBytecode(BytecodeGenerator &generator, RegisterID *)
{
    emitGlobalCode(generator, *this);
    return nullptr;
}

RegisterID *FunctionBodyNode::emitBytecode(BytecodeGenerator &generator, RegisterID *)
{
    generator.emitDebugHook(DidEnterCallFrame, firstLine(), lastLine());
    // Statement values inside a function are not observable, so the ignored result is passed down.
    // Expression statements then emit nothing for parts without effects.
    emitStatementsBytecode(generator, generator.ignoredResult());
    StatementNode *singleStatement = this->singleStatement();
    // If the body is a single block whose last statement is a return, control cannot reach the
    // end, so the closing return of undefined is left out. Other bodies get it even when they
    // cannot reach it: an if and else that both return still end with it.
    if (singleStatement && singleStatement->isBlock()) {
        StatementNode *lastStatementInBlock = static_cast<BlockNode *>(singleStatement)->lastStatement();
        if (lastStatementInBlock && lastStatementInBlock->isReturnNode())
            return nullptr;
    }

    RegisterID *r0 = generator.emitLoad(nullptr, jsUndefined());
    generator.emitDebugHook(WillLeaveCallFrame, firstLine(), lastLine());
    generator.emitReturn(r0);
    return nullptr;
}

} // namespace VS
