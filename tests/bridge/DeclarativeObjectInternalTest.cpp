// The call path of a declarative object seen from inside: the native function its call data
// names refuses a callee that is not a declarative object, as a function taken from one object
// and applied to another would be.

#include "ApiTestSupport.h"

#include "vscriptdeclarativeclass.h"
#include "vscriptengine_p.h"
#include "vscriptobject_p.h"
#include "vscriptvalue_p.h"

#include "ArgList.h"
#include "CallData.h"

namespace {

using namespace VS;

struct Empty : VScriptDeclarativeClass::Object {};

class DeclarativeCallTest : public EngineTest {
protected:
    JSObject *cell(const VScriptValue &value)
    {
        return asObject(VScriptValuePrivate::get(value)->engineValue);
    }
};

TEST_F(DeclarativeCallTest, TheCallRefusesACalleeThatIsNoDeclarativeObject)
{
    VScriptDeclarativeClass callable(&engine);
    callable.setSupportsCall(true);
    VScriptValue object = VScriptDeclarativeClass::newObject(&engine, &callable, new Empty);
    CallData callData;
    ASSERT_EQ(cell(object)->getCallData(callData), CallTypeHost);

    VScriptEnginePrivate *d = VScriptEnginePrivate::get(&engine);
    VScript::APIShim shim(d);
    ExecState *exec = d->globalExec();
    for (const VScriptValue &callee :
         {engine.newObject(), VScriptDeclarativeClass::newStaticScopeObject(&engine)}) {
        JSValue result = callData.native.function(exec, cell(callee), jsUndefined(), ArgList());
        ASSERT_TRUE(exec->hadException());
        JSValue thrown = exec->exception();
        exec->clearException();
        EXPECT_EQ(thrown, result);
        EXPECT_EQ(toVString(thrown.toString(exec)).toStdString(),
                  "TypeError: callee is not a DeclarativeObject object");
    }
    // The object itself is a fine callee; the class's default call answers undefined.
    EXPECT_TRUE(callData.native.function(exec, cell(object), jsUndefined(), ArgList()).isUndefined());
    EXPECT_FALSE(exec->hadException());
}

} // namespace
