// Agents built on a private part of their own (the protected constructor): the host owns them,
// so they may outlive their engine.

#include "AgentRecorder.h"
#include "ApiTestSupport.h"

#include "vscriptengine_p.h"
#include "vscriptengineagent_p.h"

namespace {

class HostOwnedAgent : public AgentRecorder {
public:
    HostOwnedAgent(VScriptEngineAgentPrivate &dd, VScriptEngine *engine) : AgentRecorder(engine, dd) {}
};

TEST(HostOwnedAgentTest, OutlivesItsEngineAndHearsTheUnloadsFirst)
{
    HostOwnedAgent *agent = nullptr;
    {
        VScriptEngine engine;
        agent = new HostOwnedAgent(*new VScriptEngineAgentPrivate, &engine);
        EXPECT_EQ(agent->engine(), &engine);
        engine.setAgent(agent);
        engine.evaluate("function keep() { return 1; }", "kept.js");
        agent->clear();
    }
    // The engine neither deleted it nor left it pointing at the freed engine.
    EXPECT_EQ(agent->events, (std::vector<std::string>{"unload s1"}));
    EXPECT_EQ(agent->engine(), nullptr);
    delete agent;
}

TEST(HostOwnedAgentTest, WithoutAnEngine)
{
    HostOwnedAgent agent(*new VScriptEngineAgentPrivate, nullptr);
    EXPECT_EQ(agent.engine(), nullptr);
    VScriptEngine engine;
    MessageCapture capture;
    MessageCapture::clear();
    engine.setAgent(&agent);
    EXPECT_EQ(MessageCapture::warnings(),
              (std::vector<std::string>{
                  "VScriptEngine::setAgent(): cannot set agent belonging to different engine"}));
    EXPECT_EQ(engine.agent(), nullptr);
}

TEST(HostOwnedAgentTest, DeletedWhileActive)
{
    VScriptEngine engine;
    HostOwnedAgent *agent = new HostOwnedAgent(*new VScriptEngineAgentPrivate, &engine);
    engine.setAgent(agent);
    delete agent;
    EXPECT_EQ(engine.agent(), nullptr);
    // Nothing is left attached to the global object.
    EXPECT_EQ(VScriptEnginePrivate::get(&engine)->debugger(), nullptr);
    EXPECT_EQ(engine.evaluate("1 + 1").toInt32(), 2);
}

} // namespace
