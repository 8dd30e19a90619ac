#ifndef APITESTSUPPORT_H
#define APITESTSUPPORT_H

// What the embedding-interface tests share: one application object for the whole run (engines
// refuse to exist without one), and a fixture that captures every logged message so that tests
// can check warnings by their exact text, source file and category.

#include <vcoreapplication.h>
#include <vlogging.h>
#include <vscriptengine.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

struct LoggedMessage {
    VMsgType type;
    std::string text;
    std::string file;
    std::string category;
};

class MessageCapture {
public:
    MessageCapture() { m_previous = vInstallMessageHandler(&MessageCapture::handler); }
    ~MessageCapture() { vInstallMessageHandler(m_previous); }

    static std::vector<LoggedMessage> &messages()
    {
        static std::vector<LoggedMessage> list;
        return list;
    }
    static std::vector<std::string> warnings()
    {
        std::vector<std::string> result;
        for (const LoggedMessage &message : messages()) {
            if (message.type == VWarningMsg)
                result.push_back(message.text);
        }
        return result;
    }
    static void clear() { messages().clear(); }

private:
    static void handler(VMsgType type, const VMessageLogContext &context, const VString &message)
    {
        messages().push_back({type, message.toUtf8().constData(), context.file ? context.file : "",
                              context.category ? context.category : ""});
    }
    VMessageHandler m_previous;
};

// An engine per test, with messages captured from its construction on.
class EngineTest : public ::testing::Test {
protected:
    EngineTest() { MessageCapture::clear(); }
    ~EngineTest() override { MessageCapture::clear(); }

    MessageCapture capture;
    VScriptEngine engine;
};

#endif // APITESTSUPPORT_H
