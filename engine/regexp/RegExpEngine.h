#ifndef RegExpEngine_h
#define RegExpEngine_h

// The regular-expression engine's whole interface: a pattern of UTF-16 code units and two options
// go in, a compiled program comes out; a compiled program, a subject and a start offset go in, a
// vector of match offsets comes out. The engine depends on nothing else in the system, keeps no
// global state and never throws: a compiled pattern is immutable, so any number of threads may
// match with it at the same time.

#include <cstdint>

struct JSRegExp;

enum JSRegExpIgnoreCaseOption { JSRegExpDoNotIgnoreCase, JSRegExpIgnoreCase };
enum JSRegExpMultilineOption { JSRegExpSingleLine, JSRegExpMultiline };

// Results of jsRegExpExecute below zero.
enum {
    JSRegExpErrorNoMatch = -1,
    JSRegExpErrorHitLimit = -2, // the backtracking budget ran out
    JSRegExpErrorNoMemory = -3,
    JSRegExpErrorInternal = -4,    // malformed program: an opcode in an impossible place
    JSRegExpErrorInterrupted = -5, // the caller's interrupt asked to stop
};

// Asked every few thousand backtracking steps and match attempts of one search, so that a caller
// can stop a search that would run for a long time; true ends it with JSRegExpErrorInterrupted.
struct JSRegExpInterrupt {
    bool (*shouldStop)(void *context);
    void *context;
};

// Flags for jsRegExpExecuteWithFlags. Skipping the start-of-match shortcuts gives the same results,
// only slower; it exists so that tests can check the shortcuts against the plain search.
enum JSRegExpExecuteFlags : unsigned {
    JSRegExpExecuteDefault = 0,
    JSRegExpExecuteNoStartShortcuts = 1,
};

// Compiles `pattern` (length code units). On success returns the program and stores the number of
// capturing groups in *groupCount (when given). On failure returns null and points *errorMessage
// at a static text; with a null errorMessage it fails at once. The result is released with
// jsRegExpFree.
JSRegExp *jsRegExpCompile(const uint16_t *pattern, int length, JSRegExpIgnoreCaseOption ignoreCaseOption,
                          JSRegExpMultilineOption multilineOption, unsigned *groupCount,
                          const char **errorMessage);

void jsRegExpFree(JSRegExp *compiled);

// Searches `subject` from startOffset. resultVector receives (start, end) pairs: the whole match,
// then each group (-1, -1 when unset); only the largest multiple of three entries not above
// resultVectorLength is used, and its last third is scratch space. Returns the number of pairs set,
// 0 when they did not all fit (entries 0 and 1 still hold the match), or a negative code above.
// A vector of fewer than two entries is never written.
int jsRegExpExecute(const JSRegExp *compiled, const uint16_t *subject, int length, int startOffset,
                    int *resultVector, int resultVectorLength);
int jsRegExpExecuteWithFlags(const JSRegExp *compiled, const uint16_t *subject, int length, int startOffset,
                             int *resultVector, int resultVectorLength, unsigned flags,
                             const JSRegExpInterrupt *interrupt = nullptr);

#endif // RegExpEngine_h
