#include "JSONObject.h"

#include "ExecState.h"
#include "JSONFunctions.h"
#include "PrototypeFunction.h"

namespace VS {

const ClassInfo JSONObject::info = { "JSON", &JSObject::info, nullptr, nullptr };

JSONObject::JSONObject(ExecState *exec, RefPtr<Structure> structure, Structure *functionStructure) : JSObject(std::move(structure))
{
    Identifier parse(exec, "parse");
    Identifier stringify(exec, "stringify");
    putDirectFunction(parse, new (exec) PrototypeFunction(exec, functionStructure, 1, parse, JSONProtoFuncParse), DontEnum);
    putDirectFunction(stringify, new (exec) PrototypeFunction(exec, functionStructure, 1, stringify, JSONProtoFuncStringify), DontEnum);
}

} // namespace VS
