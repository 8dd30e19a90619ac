// The message logger: exact texts and contexts reach the installed handler.

#include <vlogging.h>
#include <vstring.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Swaps the logger's handler for one that records each message, then compares type, text and
// context with literal values. The records go into a single list that outlives each test, so the
// fixture empties it and installs the handler before a test, and puts the previous handler back
// afterwards. The last two tests do without the fixture because they look at standard error and at
// the death of the process.
struct Captured {
    VMsgType type;
    std::string file;
    int line;
    std::string function;
    std::string category;
    std::string text;
};

std::vector<Captured> &captured()
{
    static std::vector<Captured> messages;
    return messages;
}

void capture(VMsgType type, const VMessageLogContext &context, const VString &message)
{
    // The context's pointers may be null, and building a std::string from null is undefined, so
    // null becomes "". Copying also keeps the records independent of the context after the call.
    captured().push_back({type, context.file ? context.file : "", context.line,
                          context.function ? context.function : "", context.category ? context.category : "",
                          message.toStdString()});
}

class Logger : public ::testing::Test {
protected:
    void SetUp() override
    {
        captured().clear();
        m_previous = vInstallMessageHandler(&capture);
    }
    void TearDown() override { vInstallMessageHandler(m_previous); }

private:
    VMessageHandler m_previous = nullptr;
};

void raiseWarning(const char *userText)
{
    vWarning("VScriptEngine::newVariant(): %s", userText);
}

TEST_F(Logger, MacrosFillInTheContext)
{
    // The expected line is computed from this one, so vDebug() must stay directly below.
    const int line = __LINE__ + 1;
    vDebug("value %d", 42);
    raiseWarning("50% of %s is text");
    ASSERT_EQ(captured().size(), 2u);
    const Captured &debug = captured()[0];
    EXPECT_EQ(debug.type, VDebugMsg);
    EXPECT_EQ(debug.text, "value 42");
    EXPECT_EQ(debug.line, line);
    EXPECT_NE(debug.file.find("LoggingTest.cpp"), std::string::npos);
    EXPECT_EQ(debug.category, "default");
    EXPECT_NE(debug.function.find("MacrosFillInTheContext"), std::string::npos);

    const Captured &warning = captured()[1];
    EXPECT_EQ(warning.type, VWarningMsg);
    // User text is an argument, so its "%" signs are printed, not interpreted.
    EXPECT_EQ(warning.text, "VScriptEngine::newVariant(): 50% of %s is text");
    // The warning is raised in a function of its own to show that the context names the place of
    // the macro, with parameter types included.
    EXPECT_NE(warning.function.find("raiseWarning(const char*)"), std::string::npos);
}

TEST_F(Logger, ExplicitContextAndCategory)
{
    VMessageLogger("api/vscriptvalue", 12, "bool VScriptValue::isValid() const", "script")
        .warning("%s", "text");
    // A null category must arrive as "default", the same as from the macros.
    VMessageLogger("f", 1, "g", nullptr).debug("x");
    ASSERT_EQ(captured().size(), 2u);
    EXPECT_EQ(captured()[0].file, "api/vscriptvalue");
    EXPECT_EQ(captured()[0].line, 12);
    EXPECT_EQ(captured()[0].function, "bool VScriptValue::isValid() const");
    EXPECT_EQ(captured()[0].category, "script");
    EXPECT_EQ(captured()[1].category, "default");
}

TEST_F(Logger, LongAndNonAsciiMessagesArriveWhole)
{
    // Long enough to overflow a small fixed buffer. The "|" and the two-byte character behind it
    // show that nothing is cut off: 5003 bytes must arrive.
    const std::string longText(5000, 'x');
    vWarning("%s|\xC3\xA9", longText.c_str());
    ASSERT_EQ(captured().size(), 1u);
    EXPECT_EQ(captured()[0].text, longText + "|\xC3\xA9");
}

TEST_F(Logger, InstallingAnswersThePreviousHandler)
{
    // Installing null selects the standard handler. The next call answers that handler as a real
    // pointer, not as null, and puts the recording one back.
    VMessageHandler mine = vInstallMessageHandler(nullptr);
    EXPECT_EQ(mine, &capture);
    VMessageHandler standard = vInstallMessageHandler(&capture);
    EXPECT_NE(standard, nullptr);
    EXPECT_NE(standard, &capture);
}

TEST(LoggerDefault, WritesToStandardError)
{
    testing::internal::CaptureStderr();
    vWarning("shown %s", "here");
    vDebug("plain");
    const std::string output = testing::internal::GetCapturedStderr();
    // A warning gets a prefix, a debug message does not, and each ends with a newline.
    EXPECT_EQ(output, "Warning: shown here\nplain\n");
}

// Prints instead of recording, because a death test runs its statement in a child process whose
// memory the parent cannot read.
void announceAndReturn(VMsgType type, const VMessageLogContext &, const VString &message)
{
    // A handler that returns from a fatal message must not let fatal() return.
    if (type == VFatalMsg)
        fprintf(stderr, "handler saw: %s\n", message.toStdString().c_str());
}

TEST(LoggerFatal, CallsTheHandlerThenAborts)
{
    // The handler is installed inside the statement so that only the child process is changed. The
    // expected text is a regular expression, hence the escaped parentheses.
    EXPECT_DEATH(
        {
            vInstallMessageHandler(&announceAndReturn);
            vFatal("VScriptEngine: Must construct a V(Core)Application before a %s", "VScriptEngine");
        },
        "handler saw: VScriptEngine: Must construct a V\\(Core\\)Application before a VScriptEngine");
}

} // namespace
