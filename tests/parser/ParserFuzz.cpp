// Parses arbitrary bytes (widened to UTF-16 two bytes at a time) as a program. A parse may fail,
// but must never crash, hang or grow without bound.

#include "JSGlobalData.h"
#include "Nodes.h"
#include "Parser.h"
#include "ParserContext.h"

#include <cstddef>
#include <cstdint>
#include <vector>

using namespace VS;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static JSGlobalData *globalData = JSGlobalData::create().leakRef();
    IdentifierTableScope identifierTableScope(globalData->identifierTable);

    // Plain text most of the time; the high bytes of odd-length input reach the non-ASCII classes.
    std::vector<UChar> characters;
    characters.reserve(size);
    if (size && data[0] == 0xFF) {
        for (size_t i = 1; i + 1 < size; i += 2)
            characters.push_back(static_cast<UChar>(data[i] | (data[i + 1] << 8)));
    } else {
        for (size_t i = 0; i < size; ++i)
            characters.push_back(static_cast<UChar>(static_cast<unsigned char>(data[i])));
    }

    SourceCode source =
        makeSource(UString(characters.data(), static_cast<int>(characters.size())), UString(), 1);
    int errorLine;
    UString errorMessage;
    RefPtr<ProgramNode> program =
        parserOf(globalData)
            .parse<ProgramNode>(globalData, nullptr, nullptr, source, &errorLine, &errorMessage);
    if (program) {
        // Every nested body must parse again on its own, as its compilation will.
        for (FunctionBodyNode *body : program->functionStack()) {
            RefPtr<FunctionBodyNode> reparsed =
                parserOf(globalData).parse<FunctionBodyNode>(globalData, nullptr, nullptr, body->source());
            if (!reparsed)
                __builtin_trap();
        }
    }
    return 0;
}
