#ifndef Profiler_h
#define Profiler_h

// Records call-tree profiles of the script code an engine runs. The interpreter reports to the
// enabled profiler, which is null unless some profile is being recorded on the calling thread, so
// its notification points cost one load while nothing records. The profile instructions
// themselves are only compiled into code for global objects that answer supportsProfiling().
//
// Reports: a call of a function from script code (the call instructions' profile hooks), the
// start and end of each run of the interpreter loop (a program, eval code, or a function called
// from native code), and on an exception the call that raised it and every frame unwound. An end
// that does not match the call being recorded is ignored, so a frame reported twice (unwound,
// then left) and calls that began before recording started do not disturb the tree.
//
// Each profile belongs to the engine (global data) that started it and records only that engine's
// calls. Engines run on the thread that calls them, and so does their recording: the enabled
// profiler and the profiles in progress are kept per thread.

#include "Profile.h"

#include <vector>

namespace VS {

class ExecState;
class JSGlobalData;

class Profiler {
public:
    // The one profiler.
    static Profiler *profiler();
    // The profiler to report to, or null while no profile is being recorded on this thread.
    static Profiler *enabledProfiler() { return s_enabledProfiler; }

    // Starts recording a profile under `title` for the engine of `exec`; a second start with a
    // title already recording for that engine is ignored.
    void startProfiling(ExecState *, const UString &title);
    // Stops the newest profile of that engine with that title (any title when it is empty) and
    // answers it, or null when none was recording.
    RefPtr<Profile> stopProfiling(ExecState *, const UString &title);

    void willExecute(ExecState *, JSValue function);
    void willExecute(ExecState *, const UString &sourceURL, int startingLineNumber);
    void didExecute(ExecState *, JSValue function);
    void didExecute(ExecState *, const UString &sourceURL, int startingLineNumber);

private:
    struct Recording {
        JSGlobalData *globalData;
        RefPtr<Profile> profile;
        ProfileNode *currentNode;
    };

    Profiler() = default;
    void willExecute(ExecState *, const CallIdentifier &);
    void didExecute(ExecState *, const CallIdentifier &);

    static thread_local Profiler *s_enabledProfiler;
    static thread_local std::vector<Recording> *s_recordings;
};

} // namespace VS

#endif // Profiler_h
