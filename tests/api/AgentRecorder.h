#ifndef AGENTRECORDER_H
#define AGENTRECORDER_H

// An agent that writes down every notification as one short line, so that tests compare whole
// sequences. Script ids read as s1, s2 ... in the order their texts were loaded, and -1 as
// "host"; values read as their string form, except objects (reading those could run script code
// and so notify the agent while it records); ids of texts loaded before the agent came read "?": an error
// reads as its message, any other object as "object".

#include <vscriptengine.h>
#include <vscriptengineagent.h>

#include <map>
#include <string>
#include <vector>

class AgentRecorder : public VScriptEngineAgent {
public:
    explicit AgentRecorder(VScriptEngine *engine) : VScriptEngineAgent(engine) {}
    // For agents with a private part of their own.
    AgentRecorder(VScriptEngine *engine, VScriptEngineAgentPrivate &dd) : VScriptEngineAgent(dd, engine) {}

    std::vector<std::string> events;
    bool debuggerInvocation = false;
    // Texts loaded, by id: their file name, base line and text.
    struct Script {
        std::string name;
        std::string fileName;
        int baseLine;
        std::string text;
    };
    std::map<long long, Script> scripts;

    std::string idName(long long id) const
    {
        if (id == -1)
            return "host";
        auto found = scripts.find(id);
        return found == scripts.end() ? "?" : found->second.name;
    }
    static std::string text(const VScriptValue &value)
    {
        if (!value.isValid())
            return "invalid";
        if (value.isError())
            return value.property(VString("message")).toString().toStdString();
        if (value.isObject())
            return "object";
        return value.toString().toStdString();
    }
    void clear() { events.clear(); }

    void scriptLoad(long long id, const VString &program, const VString &fileName,
                    int baseLineNumber) override
    {
        std::string name = "s" + std::to_string(scripts.size() + 1);
        scripts[id] = Script{name, fileName.toStdString(), baseLineNumber, program.toStdString()};
        events.push_back("load " + name + " " + fileName.toStdString() + ":" +
                         std::to_string(baseLineNumber));
    }
    void scriptUnload(long long id) override { events.push_back("unload " + idName(id)); }
    void contextPush() override { events.push_back("push"); }
    void contextPop() override { events.push_back("pop"); }
    void functionEntry(long long scriptId) override { events.push_back("entry " + idName(scriptId)); }
    void functionExit(long long scriptId, const VScriptValue &returnValue) override
    {
        events.push_back("exit " + idName(scriptId) + " " + text(returnValue));
    }
    void positionChange(long long scriptId, int lineNumber, int columnNumber) override
    {
        events.push_back("pos " + idName(scriptId) + " " + std::to_string(lineNumber) +
                         (columnNumber == 1 ? "" : " column?"));
    }
    void exceptionThrow(long long scriptId, const VScriptValue &exception, bool hasHandler) override
    {
        events.push_back("throw " + idName(scriptId) + " " + text(exception) +
                         (hasHandler ? " handled" : " unhandled"));
    }
    void exceptionCatch(long long scriptId, const VScriptValue &exception) override
    {
        events.push_back("catch " + idName(scriptId) + " " + text(exception));
    }
    bool supportsExtension(Extension extension) const override
    {
        return extension == DebuggerInvocationExtension && debuggerInvocation;
    }
    VVariant extension(Extension extension, const VVariant &argument) override
    {
        VVariantList list = argument.toList();
        std::string line = "debugger";
        if (extension != DebuggerInvocationExtension || list.size() != 3)
            line += " bad-argument";
        else
            line += " " + idName(list.at(0).toLongLong()) + " " + std::to_string(list.at(1).toInt()) + " " +
                    std::to_string(list.at(2).toInt());
        events.push_back(line);
        return VVariant();
    }
};

#endif // AGENTRECORDER_H
