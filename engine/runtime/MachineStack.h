#ifndef MachineStack_h
#define MachineStack_h

// How much of the calling thread's machine stack is left. Native code that may recur without
// bound through script-visible hooks (conversions calling toString, built-ins calling each other,
// script calls from native code) asks before going deeper, and raises the stack-overflow error
// instead of overflowing the stack. The reserve left below the limit holds the deepest native work
// done between two such questions, with room for the larger frames of sanitizer and unoptimised
// builds.

#include <cstddef>

namespace VS {

// True once less than the reserve remains between the current frame and the thread's stack end.
bool machineStackNearlyExhausted();

} // namespace VS

#endif // MachineStack_h
