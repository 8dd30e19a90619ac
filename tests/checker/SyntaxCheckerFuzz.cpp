// Fuzz target for the syntax checker. Each input byte is one code unit (so every ASCII path and a
// share of illegal characters are reached). Besides not crashing, every verdict must be well
// formed, and checking the same text again with the same checker must give the same verdict.

#include "vscriptsyntaxchecker.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

using VScript::SyntaxChecker;

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::vector<uint16_t> text(data, data + size);
    int lines = 1;
    for (uint16_t unit : text)
        lines += unit == '\n' || unit == '\r';

    static SyntaxChecker checker;
    SyntaxChecker::Result first = checker.checkSyntax(text.data(), static_cast<int32_t>(text.size()));
    switch (first.state) {
    case SyntaxChecker::ValidState:
        require(first.errorLineNumber == -1 && first.errorColumnNumber == -1 && first.errorMessage.empty());
        break;
    case SyntaxChecker::ErrorState:
        require(first.errorLineNumber >= 1 && first.errorLineNumber <= lines);
        require(first.errorColumnNumber >= 1 && first.errorColumnNumber <= static_cast<int>(size) + 1);
        break;
    case SyntaxChecker::IntermediateState:
        // A regular-expression body that does not scan leaves no position at all.
        require(
            (first.errorLineNumber == -1 && first.errorColumnNumber == -1) ||
            (first.errorLineNumber >= 1 && first.errorLineNumber <= lines && first.errorColumnNumber >= 1));
        break;
    default:
        require(false);
    }

    SyntaxChecker::Result again = checker.checkSyntax(text.data(), static_cast<int32_t>(text.size()));
    require(again.state == first.state && again.errorLineNumber == first.errorLineNumber &&
            again.errorColumnNumber == first.errorColumnNumber && again.errorMessage == first.errorMessage);
    return 0;
}
