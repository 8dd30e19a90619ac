#ifndef CodeBlockDumper_h
#define CodeBlockDumper_h

// A stable text form of a code block: its counts and flags, every instruction with its operands
// (decoded by the operand kinds of the instruction list), the constants, identifiers, regular
// expressions, nested functions, exception handlers and switch tables. Nothing in it depends on
// addresses or the word size, so it serves as a test oracle. Cells embedded in instructions are
// named by the caller.

#include <functional>
#include <string>

namespace VS {

class CodeBlock;
class JSCell;
class JSValue;

class CodeBlockDumper {
public:
    typedef std::function<std::string(const JSCell *)> CellNamer;

    static std::string dump(const CodeBlock &, const CellNamer &);
    static std::string describeValue(JSValue, const CellNamer &);
    static std::string quote(const std::u16string &);
};

} // namespace VS

#endif // CodeBlockDumper_h
