#ifndef ScriptFixture_h
#define ScriptFixture_h

// A bare engine (global data, interpreter, a global object of the test's choice) that runs
// program texts and reads back their completion values. Between startEngine and stopEngine the
// global object stays protected and every program run through it stays referenced, so results
// read after a later run are safe. ScriptEngine serves tests that make engines of their own;
// ScriptFixture starts one for each test. Shared by the test folders that run scripts;
// tests/CMakeLists.txt puts this folder on their include path.

#include "Interpreter.h"
#include "JSFunction.h"
#include "JSGlobalData.h"
#include "JSString.h"
#include "ParserContext.h"
#include "ScopeChainNode.h"
#include "ScriptGlobalObject.h"
#include "SourceCode.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace VS {

template <typename GlobalObject = ScriptGlobalObject> class ScriptEngine {
public:
    void startEngine()
    {
        globalData = JSGlobalData::create();
        identifierScope.reset(new IdentifierTableScope(globalData->identifierTable));
        interpreter.reset(new Interpreter(globalData.get()));
        globalObject = new (globalData.get()) GlobalObject(globalData.get());
        globalData->heap.protect(JSValue(globalObject));
        exec = globalObject->globalExec();
        scopeChain = new ScopeChainNode(nullptr, globalObject, globalData.get(), globalObject, globalObject);
    }

    void stopEngine()
    {
        scopeChain->deref();
        programs.clear();
        globalData->heap.unprotect(JSValue(globalObject));
        interpreter.reset();
        identifierScope.reset();
        releaseFrontEnd(globalData.get());
        // The engine goes here, not in the destructor, so a test that stops and starts again runs
        // on a fresh engine without two of them alive at once.
        globalData = nullptr;
    }

    JSValue run(const char *source, const char *url = "test.js", JSValue *exception = nullptr)
    {
        programs.push_back(ProgramExecutable::create(makeSource(UString(source), UString(url))));
        JSValue thrown;
        JSValue result = interpreter->execute(programs.back().get(), exec, scopeChain, globalObject, &thrown);
        if (exception)
            *exception = thrown;
        else
            EXPECT_FALSE(thrown) << "uncaught exception in: " << source;
        return result;
    }

    JSValue run(const char *source, JSValue *exception) { return run(source, "test.js", exception); }

    std::string runToString(const char *source) { return textOf(run(source)); }

    // A value's text; "<empty>" for no value at all.
    std::string textOf(JSValue value)
    {
        return value ? value.toString(exec).UTF8String().data() : std::string("<empty>");
    }

    // The completion value's text, or "exception: " and the thrown value's text.
    std::string runToText(const std::string &source, const char *url = "test.js")
    {
        JSValue exception;
        JSValue result = run(source.c_str(), url, &exception);
        if (exception)
            return "exception: " + textOf(exception);
        return textOf(result);
    }

    JSValue global(const char *name) { return globalObject->get(exec, Identifier(exec, name)); }

    RefPtr<JSGlobalData> globalData;
    std::unique_ptr<IdentifierTableScope> identifierScope;
    std::unique_ptr<Interpreter> interpreter;
    GlobalObject *globalObject = nullptr;
    ExecState *exec = nullptr;
    ScopeChainNode *scopeChain = nullptr;
    std::vector<RefPtr<ProgramExecutable>> programs;
};

template <typename GlobalObject = ScriptGlobalObject>
class ScriptFixture : public ::testing::Test, public ScriptEngine<GlobalObject> {
protected:
    void SetUp() override { this->startEngine(); }
    void TearDown() override { this->stopEngine(); }
};

} // namespace VS

#endif // ScriptFixture_h
