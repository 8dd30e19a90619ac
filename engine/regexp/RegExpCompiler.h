#ifndef RegExpCompiler_h
#define RegExpCompiler_h

// Compiler internals shared with the tests, the fuzz target and the dumper. The compiler runs its
// code generator twice: first counting bytes only (this is where the size limits are enforced,
// before anything is allocated), then writing into a block of exactly the counted size. Every
// emission is bounded by the block, so a disagreement between the two runs is reported as error 7
// instead of writing past the end.

#include "RegExpEngine.h"

#include <cstddef>

enum RegExpCompileError {
    RegExpCompileOK = 0,
    RegExpErrorBackslashAtEnd = 1,
    RegExpErrorBackslashCAtEnd = 2,
    RegExpErrorHexValueTooLarge = 3,
    RegExpErrorQuantifierOutOfOrder = 4,
    RegExpErrorQuantifierTooBig = 5,
    RegExpErrorMissingTerminatingBracket = 6,
    RegExpErrorCodeOverflow = 7,
    RegExpErrorRangeOutOfOrder = 8,
    RegExpErrorNothingToRepeat = 9,
    RegExpErrorUnmatchedParentheses = 10,
    RegExpErrorUnexpectedRepeat = 11,
    RegExpErrorUnrecognizedAfterQuestion = 12,
    RegExpErrorNoMemory = 13,
    RegExpErrorMissingParenthesis = 14,
    RegExpErrorNonexistentSubpattern = 15,
    RegExpErrorTooLarge = 16,
    RegExpErrorNestedTooDeeply = 17,
};

// The text of error `code` (1-17); null for 0 or an unknown code.
const char *errorText(int code);

struct RegExpCompileReport {
    int errorCode = 0;
    size_t computedLength = 0; // code bytes counted by the first run (0 when it failed)
    size_t emittedLength = 0;  // code bytes written by the second run
};

// jsRegExpCompile with its error code and the sizes of both runs handed back.
JSRegExp *jsRegExpCompileWithReport(const uint16_t *pattern, int length,
                                    JSRegExpIgnoreCaseOption ignoreCaseOption,
                                    JSRegExpMultilineOption multilineOption, unsigned *groupCount,
                                    RegExpCompileReport *report);

// The writing run alone, into `buffer` of `capacity` bytes, as though the counting run had asked for
// that much: returns the error code (7 when the code does not fit) and the bytes written. Lets the
// tests show that a short block is never written past.
int regExpWriteCodeInto(const uint16_t *pattern, int length, JSRegExpIgnoreCaseOption ignoreCaseOption,
                        JSRegExpMultilineOption multilineOption, uint8_t *buffer, size_t capacity,
                        size_t *written);

#endif // RegExpCompiler_h
