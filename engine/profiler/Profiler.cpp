/*
 * Turns the interpreter's call reports into call trees, with one position per recording on the
 * thread. `startProfiling` adds a recording positioned at the head node, each start or end report
 * moves the position in the recordings of the reporting engine, and `stopProfiling` closes the
 * calls still open and hands the profile over. The recordings list and the enabled pointer go
 * together: both are set while something records and null afterwards.
 */
#include "Profiler.h"

#include "ExecState.h"

namespace VS {

thread_local Profiler *Profiler::s_enabledProfiler = nullptr;
thread_local std::vector<Profiler::Recording> *Profiler::s_recordings = nullptr;

Profiler *Profiler::profiler()
{
    static Profiler theProfiler;
    return &theProfiler;
}

void Profiler::startProfiling(ExecState *exec, const UString &title)
{
    JSGlobalData *globalData = &exec->globalData();
    if (!s_recordings)
        s_recordings = new std::vector<Recording>;
    for (const Recording &recording : *s_recordings) {
        if (recording.globalData == globalData && recording.profile->title() == title)
            return;
    }
    RefPtr<Profile> profile = Profile::create(title);
    // Read before `profile` is moved into the recording.
    ProfileNode *head = profile->head();
    s_recordings->push_back(Recording{globalData, std::move(profile), head});
    s_enabledProfiler = this;
}

RefPtr<Profile> Profiler::stopProfiling(ExecState *exec, const UString &title)
{
    if (!s_recordings)
        return nullptr;
    JSGlobalData *globalData = &exec->globalData();
    // Runs from the newest back, so an empty title stops the recording started last.
    for (size_t i = s_recordings->size(); i-- > 0;) {
        Recording &recording = (*s_recordings)[i];
        if (recording.globalData != globalData || (!title.isEmpty() && recording.profile->title() != title))
            continue;
        // Takes a reference of its own before `erase` destroys the recording.
        RefPtr<Profile> profile = recording.profile;
        profile->head()->stopRunningCalls();
        s_recordings->erase(s_recordings->begin() + static_cast<std::ptrdiff_t>(i));
        // The last recording takes the list with it, which puts `enabledProfiler()` back to null.
        if (s_recordings->empty()) {
            delete s_recordings;
            s_recordings = nullptr;
            s_enabledProfiler = nullptr;
        }
        return profile;
    }
    return nullptr;
}

// The caller must have checked `s_recordings`; it is used here without a null test.
void Profiler::willExecute(ExecState *exec, const CallIdentifier &identifier)
{
    JSGlobalData *globalData = &exec->globalData();
    for (Recording &recording : *s_recordings) {
        if (recording.globalData == globalData)
            recording.currentNode = recording.currentNode->willExecute(identifier);
    }
}

void Profiler::didExecute(ExecState *exec, const CallIdentifier &identifier)
{
    JSGlobalData *globalData = &exec->globalData();
    for (Recording &recording : *s_recordings) {
        ProfileNode *node = recording.currentNode;
        // The parent test keeps the position from leaving the head when a call ends that began
        // before recording.
        if (recording.globalData == globalData && node->parent() && node->callIdentifier() == identifier)
            recording.currentNode = node->didExecute();
    }
}

void Profiler::willExecute(ExecState *exec, JSValue function)
{
    if (s_recordings)
        willExecute(exec, CallIdentifier::forFunction(exec, function));
}

void Profiler::willExecute(ExecState *exec, const UString &sourceURL, int startingLineNumber)
{
    if (s_recordings)
        willExecute(exec, CallIdentifier::forProgram(sourceURL, startingLineNumber));
}

void Profiler::didExecute(ExecState *exec, JSValue function)
{
    if (s_recordings)
        didExecute(exec, CallIdentifier::forFunction(exec, function));
}

void Profiler::didExecute(ExecState *exec, const UString &sourceURL, int startingLineNumber)
{
    if (s_recordings)
        didExecute(exec, CallIdentifier::forProgram(sourceURL, startingLineNumber));
}

} // namespace VS
