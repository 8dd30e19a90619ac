#ifndef ScriptFixture_h
#define ScriptFixture_h

// A bare engine (global data, interpreter, a global object of the test's choice) that runs
// program texts and reads back their completion values.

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

template <typename GlobalObject = ScriptGlobalObject> class ScriptFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        globalData = JSGlobalData::create();
        identifierScope.reset(new IdentifierTableScope(globalData->identifierTable));
        interpreter.reset(new Interpreter(globalData.get()));
        globalObject = new (globalData.get()) GlobalObject(globalData.get());
        globalData->heap.protect(JSValue(globalObject));
        exec = globalObject->globalExec();
        scopeChain = new ScopeChainNode(nullptr, globalObject, globalData.get(), globalObject, globalObject);
    }

    void TearDown() override
    {
        scopeChain->deref();
        programs.clear();
        globalData->heap.unprotect(JSValue(globalObject));
        interpreter.reset();
        identifierScope.reset();
        releaseFrontEnd(globalData.get());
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

    std::string runToString(const char *source)
    {
        JSValue result = run(source);
        return result ? result.toString(exec).UTF8String().data() : std::string("<empty>");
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

} // namespace VS

#endif // ScriptFixture_h
