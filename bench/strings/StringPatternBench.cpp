// The pattern functions of String.prototype over a megabyte of text: a global replace, a split by
// a string and by a pattern, and a global match collecting every hit.

#include "ArgList.h"
#include "CallData.h"
#include "ExecState.h"
#include "JSGlobalData.h"
#include "JSGlobalObject.h"
#include "JSString.h"
#include "RegExpConstructor.h"
#include <benchmark/benchmark.h>
#include <string>

namespace VS {
namespace {

// Each benchmark builds an Engine of its own, so it starts with fresh global data. The order of
// the members matters: scope is initialised from globalData->identifierTable, so globalData has to
// be constructed first and destroyed last.
struct Engine {
    Engine() : globalData(JSGlobalData::create()), scope(globalData->identifierTable)
    {
        globalObject = new (globalData.get()) JSGlobalObject(globalData.get());
        globalData->heap.protect(globalObject);
        exec = globalObject->globalExec();
        globalObject->reset(globalObject->prototype());
    }

    // Builds the object from two script strings, as `new RegExp(pattern, flags)` would, and
    // protects it because the caller keeps using it over many iterations that allocate.
    JSValue regExp(const char *pattern, const char *flags)
    {
        JSValue values[] = {jsString(exec, pattern), jsString(exec, flags)};
        JSObject *object = constructRegExp(exec, ArgList(values, 2));
        globalData->heap.protect(object);
        return object;
    }

    // this.name(argument, second) through the String.prototype function.
    JSValue callStringFunction(JSValue thisValue, const char *name, JSValue argument,
                               JSValue second = jsUndefined())
    {
        // The function is looked up again on every call, so the lookup is part of the measured
        // time. For split and match the second argument is undefined, which split takes as no
        // limit.
        JSValue function = globalObject->stringPrototype()->get(exec, Identifier(exec, name));
        CallData callData;
        CallType callType = function.getCallData(callData);
        JSValue values[] = {argument, second};
        return call(exec, function, callType, callData, thisValue, ArgList(values, 2));
    }

    RefPtr<JSGlobalData> globalData;
    IdentifierTableScope scope;
    JSGlobalObject *globalObject;
    ExecState *exec;
};

// About a megabyte of words, numbers, addresses and separators.
std::string sampleText()
{
    std::string text;
    const char *pieces[] = {"alpha", "  beta",  ", gamma", " user", "@example.org",
                            "\t42",  ", delta", " 1977;",  "\n"};
    for (unsigned i = 0; text.size() < (1u << 20); ++i)
        text += pieces[(i * 7) % 9];
    return text;
}

void stringReplaceGlobal(benchmark::State &state)
{
    Engine engine;
    std::string text = sampleText();
    JSValue subject = jsString(engine.exec, UString(text.c_str()));
    // Each iteration allocates a new result, and the subject has to survive the collections this
    // may cause.
    engine.globalData->heap.protect(subject.asCell());
    JSValue whitespace = engine.regExp("\\s+", "g");
    JSValue space = jsString(engine.exec, " ");
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.callStringFunction(subject, "replace", whitespace, space));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(stringReplaceGlobal)->Unit(benchmark::kMillisecond);

void stringSplit(benchmark::State &state)
{
    Engine engine;
    std::string text = sampleText();
    JSValue subject = jsString(engine.exec, UString(text.c_str()));
    engine.globalData->heap.protect(subject.asCell());
    // Every comma in the sample is followed by exactly one space, so both separators cut at the
    // same places and the two runs differ only in how the separator is matched.
    JSValue separator = state.range(0) ? engine.regExp(",\\s*", "") : JSValue(jsString(engine.exec, ", "));
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.callStringFunction(subject, "split", separator));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
    state.SetLabel(state.range(0) ? "pattern" : "string");
}
BENCHMARK(stringSplit)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void stringMatchGlobal(benchmark::State &state)
{
    Engine engine;
    std::string text = sampleText();
    JSValue subject = jsString(engine.exec, UString(text.c_str()));
    engine.globalData->heap.protect(subject.asCell());
    // With one address per round, an iteration collects roughly 20000 matches.
    JSValue address = engine.regExp("\\w+@\\w+\\.\\w+", "g");
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.callStringFunction(subject, "match", address));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(stringMatchGlobal)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace VS

BENCHMARK_MAIN();
