// The translation functions with a translator installed in the application, their argument
// errors, the no-op markers, and String.prototype.arg.

#include "ApiTestSupport.h"

#include <vtranslator.h>

namespace {

// Answers what it was asked, so that a test sees the context, text and comment that arrived.
class EchoTranslator : public VTranslator {
public:
    // The fourth parameter, the count, is left out of the answer and has no name. A number in an
    // expected string was therefore put in place of %n by the code around this call, not by the
    // translator.
    VString translate(const char *context, const char *sourceText, const char *disambiguation,
                      int) const override
    {
        // A null context or comment is spelled "<null>" so that it differs from an empty one:
        // vsTr('Open') arrives with an empty comment and gives "dialog|Open|", while
        // vsTrId('id.open') arrives with nulls and gives "<null>|id.open|<null>".
        return VString::fromUtf8(context ? context : "<null>") + VChar('|') + VString::fromUtf8(sourceText) +
               VChar('|') + VString::fromUtf8(disambiguation ? disambiguation : "<null>");
    }
};

class TranslationTest : public EngineTest {
protected:
    // The base class has built the engine and the member translator exists before this body runs.
    // The application is handed the translator's address, so the translator has to be a member
    // that lives through the test body, not a local of the constructor.
    TranslationTest()
    {
        VCoreApplication::installTranslator(&translator);
        engine.installTranslatorFunctions();
    }

    // Answers the result as text. A script that throws yields its error object, so an error reads
    // as "Error: ..." and can be compared like an ordinary answer.
    VString run(const char *program, const char *fileName = "")
    {
        // Clearing happens before the run and not after it, so one table row cannot affect the
        // next, while the caller can still ask whether this run left an exception.
        engine.clearExceptions();
        return engine.evaluate(VString(program), VString(fileName)).toString();
    }

    EchoTranslator translator;
};

TEST_F(TranslationTest, TranslatesThroughTheApplication)
{
    struct Case {
        const char *program;
        const char *fileName;
        const char *expected;
    };
    // The context is the file name without directories, extension or a "vrc:" prefix in either
    // letter case; with no file name it is empty. A count replaces %n after truncation, so 2.9
    // gives "2 of them".
    const Case cases[] = {
        {"vsTr('Open')", "path/to/dialog.js", "dialog|Open|"},
        {"vsTr('Open', 'menu')", "dialog.js", "dialog|Open|menu"},
        {"vsTr('%n files', '', 3)", "dialog.js", "dialog|3 files|"},
        {"vsTr('Open')", "vrc:panel.js", "panel|Open|"},
        {"vsTr('Open')", "VRC:panel.js", "panel|Open|"},
        {"vsTr('Open')", "", "|Open|"},
        {"vsTranslate('Ctx', 'Text')", "", "Ctx|Text|"},
        {"vsTranslate('Ctx', '%n of them', 'c', 2.9)", "", "Ctx|2 of them|c"},
        {"vsTrId('id.open')", "", "<null>|id.open|<null>"},
        {"vsTrId('%n', 4)", "", "<null>|4|<null>"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(run(c.program, c.fileName), VString(c.expected)) << c.program << " in " << c.fileName;
    // A number as the fourth argument of vsTranslate is taken as the count, so the row with 2.9
    // must not set off the warning about the encoding argument.
    EXPECT_TRUE(MessageCapture::warnings().empty());
}

// The context is that of the code calling vsTr, wherever the call chain began.
TEST_F(TranslationTest, ContextComesFromTheCallingFunctionsFile)
{
    run("function label() { return vsTr('Name'); }", "forms/first.js");
    EXPECT_EQ(run("label()", "second.js"), VString("first|Name|"));
    // The callback is called by the built-in map, yet the context is still the file in which the
    // callback was written.
    EXPECT_EQ(run("[1].map(function () { return vsTr('x'); })[0]", "third.js"), VString("third|x|"));
}

TEST_F(TranslationTest, EncodingArgumentStillWorksWithAWarning)
{
    // A string in fourth place is taken as the encoding and moves the count to fifth place, so 5
    // is what replaces %n.
    EXPECT_EQ(run("vsTranslate('Ctx', '%n', 'c', 'UTF-8', 5)"), VString("Ctx|5|c"));
    ASSERT_EQ(MessageCapture::warnings().size(), 1u);
    EXPECT_EQ(MessageCapture::warnings()[0],
              "vsTranslate(): specifying the encoding as fourth argument is deprecated");
    EXPECT_EQ(MessageCapture::messages()[0].file, "api/vscriptengine.cpp");
}

TEST_F(TranslationTest, ArgumentErrors)
{
    // Each pair is a program and the text of its error. Only the type checks of vsTrId throw a
    // TypeError; the other rows expect a plain Error. An object as fourth argument of vsTranslate
    // is reported as a bad count, while a string there shifts the complaint to the fifth.
    const char *const cases[][2] = {
        {"vsTr()", "Error: vsTr() requires at least one argument"},
        {"vsTr(1)", "Error: vsTr(): first argument (text) must be a string"},
        {"vsTr('a', 1)", "Error: vsTr(): second argument (comment) must be a string"},
        {"vsTr('a', 'b', '3')", "Error: vsTr(): third argument (n) must be a number"},
        {"vsTranslate('a')", "Error: vsTranslate() requires at least two arguments"},
        {"vsTranslate(1, 'a')", "Error: vsTranslate(): first argument (context) must be a string"},
        {"vsTranslate('a', 1)", "Error: vsTranslate(): second argument (text) must be a string"},
        {"vsTranslate('a', 'b', 1)", "Error: vsTranslate(): third argument (comment) must be a string"},
        {"vsTranslate('a', 'b', 'c', {})", "Error: vsTranslate(): fourth argument (n) must be a number"},
        {"vsTranslate('a', 'b', 'c', 'enc', 'x')",
         "Error: vsTranslate(): fifth argument (n) must be a number"},
        {"vsTrId()", "Error: vsTrId() requires at least one argument"},
        {"vsTrId(1)", "TypeError: vsTrId(): first argument (id) must be a string"},
        {"vsTrId('a', 'b')", "TypeError: vsTrId(): second argument (n) must be a number"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(run(c[0]), VString(c[1])) << c[0];
        EXPECT_TRUE(engine.hasUncaughtException()) << c[0];
    }
}

TEST_F(TranslationTest, NoOpMarkersAnswerTheirText)
{
    // Mapping through String comes before join because join would turn undefined into an empty
    // string and hide it. VX_TRANSLATE_NOOP answers its second argument, the text, and so gives
    // undefined when only the context is passed.
    EXPECT_EQ(run("[VX_TR_NOOP('a'), VX_TR_NOOP(), VX_TRID_NOOP('i'), VX_TRID_NOOP(),"
                  " VX_TRANSLATE_NOOP('c', 't'), VX_TRANSLATE_NOOP('c')].map(String).join()"),
              VString("a,undefined,i,undefined,t,undefined"));
}

TEST_F(TranslationTest, ArgFillsTheLowestMarkerWithStringsAndNumbers)
{
    // One call fills each occurrence of the lowest-numbered marker and leaves higher ones for the
    // next call: '%1 %2' becomes 'a %2' and then 'a 2'. Numbers are written with six significant
    // digits. A boolean, an object or a missing argument fills the marker with nothing.
    const char *const cases[][2] = {
        {"'%1'.arg(3.5)", "3.5"},    {"'a %2 b %1 c %1'.arg('x')", "a %2 b x c x"},
        {"'%1'.arg(1e21)", "1e+21"}, {"'%1'.arg(1/3)", "0.333333"},
        {"'%1'.arg(true)", ""},      {"'%1'.arg({})", ""},
        {"'%1'.arg()", ""},          {"'%1 %2'.arg('a').arg(2)", "a 2"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(run(c[0]), VString(c[1])) << c[0];
}

// Uses the plain fixture, because TranslationTest has already put the functions on the global
// object and the check that they are absent there would fail.
TEST_F(EngineTest, TranslatorFunctionsGoOnTheGivenObject)
{
    VScriptValue target = engine.newObject();
    engine.installTranslatorFunctions(target);
    // The number is the function's declared length, which need not be the most it accepts: vsTrId
    // declares 1 but also takes a count.
    for (const auto &entry :
         {std::make_pair("vsTranslate", 5), std::make_pair("VX_TRANSLATE_NOOP", 2), std::make_pair("vsTr", 3),
          std::make_pair("VX_TR_NOOP", 1), std::make_pair("vsTrId", 1), std::make_pair("VX_TRID_NOOP", 1)}) {
        EXPECT_TRUE(target.property(entry.first).isFunction()) << entry.first;
        EXPECT_EQ(target.property(entry.first).property("length").toInt32(), entry.second) << entry.first;
        EXPECT_FALSE(engine.globalObject().property(entry.first).isValid()) << entry.first;
    }
    // The arg method goes on the string prototype even when another target is given. The script
    // adds the length 1 to the word "function", since typeof binds tighter than the plus sign.
    EXPECT_EQ(engine.evaluate("''.arg.length + typeof 'x'.arg").toString(), VString("1function"));
}

} // namespace
