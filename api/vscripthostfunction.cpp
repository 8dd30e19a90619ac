#include "vscripthostfunction_p.h"

#include "JSGlobalObject.h"

using namespace VS;

namespace VScript {

const ClassInfo HostFunction::info = {"Function", nullptr, nullptr, nullptr};

HostFunction *HostFunction::create(ExecState *exec, JSGlobalObject *globalObject, int length,
                                   const Identifier &name, NativeFunction function)
{
    RefPtr<Structure> structure = Structure::create(
        globalObject->functionPrototype(), TypeInfo(ObjectType, HasInstanceCheck | CustomOwnPropertyLookup));
    HostFunction *object = new (exec) HostFunction(structure, name, function);
    object->putDirect(exec->propertyNames().length, jsNumber(exec, length), ReadOnly | DontEnum | DontDelete);
    return object;
}

} // namespace VScript
