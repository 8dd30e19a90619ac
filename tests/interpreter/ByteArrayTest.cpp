// Byte arrays made by native code, as script code sees them: clamped writes, the fixed length,
// indices past the end as ordinary properties, enumeration, and the indexed read fast path.

#include "JSByteArray.h"
#include "ScriptFixture.h"

namespace VS {
namespace {

// Publishes one four-byte array as the global `bytes` and keeps a pointer to the same object, so a
// test can write through script and check the storage, or the reverse.
class ByteArrayTest : public ScriptFixture<> {
protected:
    void SetUp() override
    {
        // Must come first: the lines below already use the context, global data and global object.
        ScriptFixture<>::SetUp();
        bytes = new (exec) JSByteArray(exec, globalData->byteArrayStructure, 4);
        PutPropertySlot slot;
        globalObject->put(exec, Identifier(exec, "bytes"), JSValue(bytes), slot);
    }

    // Not owned here; the script global set in SetUp refers to the same object.
    JSByteArray *bytes = nullptr;
};

TEST_F(ByteArrayTest, WritesAreConvertedAndClampedToAByte)
{
    // Each result is read back through script and from the raw storage. Ties round to the even
    // number, so 1.5 and 2.5 both store 2.
    struct Case {
        const char *value;
        int stored;
    } cases[] = {
        {"7", 7},
        {"-5", 0},
        {"300", 255},
        {"1.5", 2},
        {"2.5", 2},
        {"254.6", 255},
        {"'12'", 12},
        {"NaN", 0},
        {"'x'", 0},
        {"true", 1},
        {"{ valueOf: function () { return 9; } }", 9},
        {"-0.4", 0},
        {"Infinity", 255},
        {"undefined", 0},
    };
    for (const Case &c : cases) {
        std::string script = std::string("bytes[1] = ") + c.value + "; bytes[1]";
        EXPECT_EQ(runToString(script.c_str()), std::to_string(c.stored)) << c.value;
        EXPECT_EQ(bytes->data()[1], c.stored) << c.value;
    }
}

TEST_F(ByteArrayTest, LengthIsFixedAndIndicesBeyondItAreOrdinaryProperties)
{
    // A nonzero byte shows that the refused delete leaves the value in place.
    bytes->data()[0] = 200;
    EXPECT_EQ(runToString("bytes.length = 10; bytes.length"), "4");
    EXPECT_EQ(runToString("[delete bytes[0], bytes[0], delete bytes.length, 3 in bytes, 4 in bytes].join()"),
              "false,200,false,true,false");
    EXPECT_EQ(
        runToString(
            "bytes[4] = 'beyond'; bytes.extra = 1; [bytes[4], bytes['4'], delete bytes[4], bytes[4]].join()"),
        "beyond,beyond,true,");
    // Index 4 was deleted just above, so only the four bytes and `extra` are listed.
    EXPECT_EQ(runToString("var s = []; for (var k in bytes) s.push(k); s.join()"), "0,1,2,3,extra");
    EXPECT_EQ(runToString("var d = Object.getOwnPropertyDescriptor(bytes, '0'); [d.value, d.writable, "
                          "d.enumerable, d.configurable].join()"),
              "200,true,true,false");
    // -1 is no array index, so it holds 3 as an ordinary property; the computed index 1 reads a
    // byte still 0, giving 3 + 0.
    EXPECT_EQ(runToString("bytes[-1] = 3; bytes[-1] + bytes[1.5 - 0.5]"), "3");
}

TEST_F(ByteArrayTest, IndexedReadsInALoopSeeTheBytes)
{
    for (uint32_t i = 0; i < 4; ++i)
        bytes->data()[i] = static_cast<uint8_t>(10 * (i + 1));
    // The bytes are 10, 20, 30 and 40, which add up to 100; indices 4 and 5 read undefined and add
    // 1000 each, giving 2100.
    EXPECT_EQ(runToString("var sum = 0; for (var i = 0; i < 6; i++) sum += bytes[i] || 1000; sum"), "2100");
    EXPECT_EQ(
        runToString(
            "for (var i = 0; i < bytes.length; i++) bytes[i] = bytes[i] * 3; [bytes[0], bytes[3]].join()"),
        "30,120");
}

} // namespace
} // namespace VS
