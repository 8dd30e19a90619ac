// Parses arbitrary bytes as a JSON text (bytes widened to UTF-16, or taken two at a time after a
// leading 0xFF). Whatever parses must print, and the printed text must parse back to a value that
// prints the same.

#include "ArgList.h"
#include "ExecState.h"
#include "JSGlobalData.h"
#include "JSGlobalObject.h"
#include "JSONFunctions.h"
#include "JSString.h"
#include "Lookup.h"

#include <cstddef>
#include <cstdint>
#include <vector>

using namespace VS;

static JSValue callNative(ExecState *exec, NativeFunction function, JSValue argument)
{
    MarkedArgumentBuffer args;
    args.append(argument);
    return function(exec, nullptr, jsUndefined(), args);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // A fresh engine per input: its heap (and every string it made) goes with it.
    RefPtr<JSGlobalData> globalData = JSGlobalData::create();
    IdentifierTableScope identifierTableScope(globalData->identifierTable);
    JSGlobalObject *globalObject = new (globalData.get()) JSGlobalObject(globalData.get());
    globalData->heap.protect(globalObject);
    ExecState *exec = globalObject->globalExec();

    std::vector<UChar> characters;
    characters.reserve(size);
    if (size && data[0] == 0xFF) {
        for (size_t i = 1; i + 1 < size; i += 2)
            characters.push_back(static_cast<UChar>(data[i] | (data[i + 1] << 8)));
    } else {
        for (size_t i = 0; i < size; ++i)
            characters.push_back(static_cast<UChar>(static_cast<unsigned char>(data[i])));
    }
    JSValue text = jsString(exec, UString(characters.data(), static_cast<int>(characters.size())));

    JSValue parsed = callNative(exec, JSONProtoFuncParse, text);
    if (exec->hadException()) {
        exec->clearException();
        return 0;
    }
    JSValue printed = callNative(exec, JSONProtoFuncStringify, parsed);
    if (exec->hadException() || !printed.isString())
        __builtin_trap();
    JSValue reparsed = callNative(exec, JSONProtoFuncParse, printed);
    if (exec->hadException())
        __builtin_trap();
    JSValue reprinted = callNative(exec, JSONProtoFuncStringify, reparsed);
    if (exec->hadException() || !reprinted.isString() || reprinted.toString(exec) != printed.toString(exec))
        __builtin_trap();
    return 0;
}
