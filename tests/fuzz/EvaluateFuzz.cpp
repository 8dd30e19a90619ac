// Runs arbitrary bytes (as UTF-8) as a program through the whole evaluate path: compile, run, report.
// For programs up to a kilobyte the collector runs before every allocation, so a value that the
// engine forgets to root is reused at once; a short time limit ends programs that loop. A run may
// throw, but must never crash, hang or leave the engine unable to run the next program.

#include "FuzzApplication.h"
#include "vscriptengine_p.h"

#include <vscriptengine.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
constexpr size_t maximumStressedProgram = 1024;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ensureFuzzApplication();
    // A fresh engine per input, so that a finding replays on its own.
    VScriptEngine engine;
    VScriptEnginePrivate *d = VScriptEnginePrivate::get(&engine);
    // Long programs (whole test scripts among the seeds) would take minutes collecting on every
    // allocation; the short ones the fuzzer mostly makes are where a missing root shows.
    d->globalData->heap.setCollectOnEveryAllocation(size <= maximumStressedProgram &&
                                                    !std::getenv("VS_FUZZ_NO_GC_STRESS"));
    d->timeoutChecker->setTimeoutInterval(200);
    d->timeoutChecker->setIntervalBetweenChecks(20);
    VString program = VString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<int>(size));
    VScriptValue result = engine.evaluate(program, VString("fuzz.js"), 1);
    // Reporting the outcome runs the same conversions a host would.
    (void)result.toString();
    (void)engine.uncaughtExceptionBacktrace();
    engine.clearExceptions();
    // The engine must still work.
    if (engine.evaluate(VString("6 * 7")).toInt32() != 42)
        __builtin_trap();
    return 0;
}
