#ifndef RuntimeTestSupport_h
#define RuntimeTestSupport_h

// A fresh engine (global data and a minimal global object) per test, and a host function object
// for tests that need callables. The global object is protected: the fixture lives on the C++
// heap, where the conservative stack scan cannot see it.

#include "ArgList.h"
#include "CallData.h"
#include "ExecState.h"
#include "JSGlobalData.h"
#include "JSGlobalObject.h"
#include "JSObject.h"
#include "JSString.h"
#include <gtest/gtest.h>

namespace VS {

class HostFunction : public JSObject {
public:
    HostFunction(ExecState *exec, NativeFunction function)
        : JSObject(Structure::create(exec->lexicalGlobalObject()->objectPrototype(),
                                     TypeInfo(ObjectType, HasInstanceCheck))),
          m_function(function)
    {
    }
    CallType getCallData(CallData &callData) override
    {
        callData.native.function = m_function;
        return CallTypeHost;
    }

private:
    NativeFunction m_function;
};

class RuntimeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        globalData = JSGlobalData::create();
        previousIdentifierTable = setCurrentIdentifierTable(globalData->identifierTable);
        globalObject = new (globalData.get()) JSGlobalObject(globalData.get());
        globalData->heap.protect(globalObject);
        exec = globalObject->globalExec();
    }
    void TearDown() override
    {
        exec = nullptr;
        globalObject = nullptr;
        globalData = nullptr;
        setCurrentIdentifierTable(previousIdentifierTable);
    }

    Identifier name(const char *text) { return Identifier(exec, UString(text)); }
    JSObject *newObject() { return new (exec) JSObject(globalObject->emptyObjectStructure()); }
    JSValue string(const char *text) { return jsString(exec, UString(text)); }
    HostFunction *function(NativeFunction native) { return new (exec) HostFunction(exec, native); }
    UString text(JSValue value) { return value.toString(exec); }
    std::string utf8(JSValue value) { return value.toString(exec).UTF8String().data(); }

    RefPtr<JSGlobalData> globalData;
    JSGlobalObject *globalObject = nullptr;
    ExecState *exec = nullptr;
    IdentifierTable *previousIdentifierTable = nullptr;
};

// Smaller workloads when every allocation collects.
#if defined(VS_GC_STRESS) && VS_GC_STRESS
constexpr bool gcStress = true;
#else
constexpr bool gcStress = false;
#endif

} // namespace VS

#endif // RuntimeTestSupport_h
