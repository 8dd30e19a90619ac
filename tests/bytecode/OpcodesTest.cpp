/*
 * Pins the instruction set's metadata and the mapping between instruction numbers and their stored
 * form. The first three tests read names, lengths and operand descriptions; the other two turn
 * numbers into stored opcodes with getOpcode and back with opcodeIDFor. The last test installs a
 * handler table that getOpcode then answers from, and does not restore the earlier state.
 */
#include "Opcodes.h"
#include "OpcodeTable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace VS;

TEST(Opcodes, NumbersNamesAndLengthsOfLandmarkInstructions)
{
    struct Case {
        OpcodeID opcode;
        unsigned number;
        const char *name;
        unsigned length;
    };
    // The rows are spread over the numbering so that a shift shows up near its cause: an
    // instruction inserted between op_add (24) and op_remainder (27) leaves the first row matching
    // and fails the second.
    const Case cases[] = {
        {op_frame_enter, 0, "op_frame_enter", 1},
        {op_add, 24, "op_add", 5},
        {op_remainder, 27, "op_remainder", 4},
        {op_name_lookup_global, 47, "op_name_lookup_global", 6},
        {op_prop_read, 54, "op_prop_read", 8},
        {op_prop_read_string_length, 62, "op_prop_read_string_length", 8},
        {op_prop_write_uncached, 66, "op_prop_write_uncached", 8},
        {op_elem_read_enumerated, 69, "op_elem_read_enumerated", 7},
        {op_call, 95, "op_call", 5},
        {op_construct, 103, "op_construct", 7},
        {op_enum_next, 108, "op_enum_next", 7},
        {op_program_end, 120, "op_program_end", 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(static_cast<unsigned>(c.opcode), c.number);
        EXPECT_STREQ(opcodeName(c.opcode), c.name);
        EXPECT_EQ(opcodeLength(c.opcode), c.length);
    }
}

TEST(Opcodes, EveryInstructionHasAUniqueNameAndConsistentOperands)
{
    std::set<std::string> names;
    for (unsigned i = 0; i < numOpcodeIDs; ++i) {
        const OpcodeInfo &info = opcodeInfo(static_cast<OpcodeID>(i));
        // insert() returns false in its second member when the set already holds the name, so a
        // duplicate fails at its second occurrence.
        EXPECT_TRUE(names.insert(info.name).second) << info.name;
        // The length includes the opcode's own slot: op_prop_read has 7 operands and length 8.
        EXPECT_EQ(info.operandCount + 1u, info.length) << info.name;
        EXPECT_NE(info.meaning[0], '\0') << info.name;
    }
}

TEST(Opcodes, OperandKindsOfAPropertyRead)
{
    const OpcodeInfo &info = opcodeInfo(op_prop_read);
    const OperandKind expected[] = {OperandKind::Register, OperandKind::Register, OperandKind::Identifier,
                                    OperandKind::Cache,    OperandKind::Cache,    OperandKind::Cache,
                                    OperandKind::Cache};
    // ASSERT rather than EXPECT, so a wrong count ends the test before the loop indexes operands
    // by it.
    ASSERT_EQ(info.operandCount, 7u);
    for (unsigned i = 0; i < 7; ++i)
        EXPECT_EQ(info.operandKinds[i], expected[i]) << i;
    EXPECT_STREQ(info.operandNames[0], "dst");
    EXPECT_STREQ(info.operandNames[2], "name");
}

TEST(OpcodeTable, EveryOpcodeSurvivesTheStoredForm)
{
    for (unsigned number = 0; number < numOpcodeIDs; ++number) {
        OpcodeID id = static_cast<OpcodeID>(number);
        Opcode stored = getOpcode(id);
        EXPECT_TRUE(isOpcode(stored));
        EXPECT_EQ(opcodeIDFor(stored), id);
    }
}

TEST(OpcodeTable, AnInstalledTableMapsBothWays)
{
    // Stand-ins for handler addresses: distinct, and none of them a small number.
    static char handlers[numOpcodeIDs];
    Opcode table[numOpcodeIDs];
    for (unsigned i = 0; i < numOpcodeIDs; ++i)
        table[i] = &handlers[i];
    installOpcodeTable(table);
    for (unsigned number = 0; number < numOpcodeIDs; ++number) {
        OpcodeID id = static_cast<OpcodeID>(number);
        EXPECT_EQ(getOpcode(id), &handlers[number]);
        EXPECT_EQ(opcodeIDFor(getOpcode(id)), id);
    }
    // With addresses installed, a bare instruction number is no longer a stored opcode, because it
    // equals none of the table's entries.
    EXPECT_FALSE(isOpcode(reinterpret_cast<Opcode>(static_cast<uintptr_t>(op_copy))));
}
