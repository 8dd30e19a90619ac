#include "CodeBlockDumper.h"

#include "CodeBlock.h"
#include "Executable.h"
#include "JSString.h"
#include "NumberConversion.h"

#include <cstdio>

namespace VS {

namespace {

// Register operands from this value up name constants, not frame registers: 0x40000002 is constant
// 2, while 2 is register 2.
constexpr int firstConstantRegister = 0x40000000;

std::u16string toU16(const UString &text)
{
    return std::u16string(reinterpret_cast<const char16_t *>(text.data()), static_cast<size_t>(text.size()));
}

std::string numberText(double value)
{
    char buffer[NumberToStringBufferLength];
    size_t length = doubleToStringInJavaScriptFormat(value, buffer);
    std::string text(buffer, length);
    // JavaScript formatting gives "0" for negative zero, and -0.0 compares equal to 0, so only the
    // sign bit can tell the two apart.
    if (value == 0 && std::signbit(value))
        text = "-0";
    return text;
}

class Writer {
public:
    Writer(const CodeBlock &codeBlock, const CodeBlockDumper::CellNamer &namer)
        : m_codeBlock(codeBlock), m_namer(namer)
    {
    }

    std::string run();

private:
    std::string registerName(int index) const;
    void instruction(size_t offset);
    void line(const std::string &text) { m_out += text + "\n"; }

    const CodeBlock &m_codeBlock;
    const CodeBlockDumper::CellNamer &m_namer;
    std::string m_out;
};

std::string Writer::registerName(int index) const
{
    if (index >= firstConstantRegister) {
        int constant = index - firstConstantRegister;
        std::string text = "k" + std::to_string(constant);
        // An index past the constant pool prints as a bare k number, so a bad operand shows up in
        // the text without an out-of-range read. A valid one carries its value, as in k2=true.
        if (static_cast<size_t>(constant) < m_codeBlock.numberOfConstantRegisters())
            text += "=" + CodeBlockDumper::describeValue(m_codeBlock.constantRegister(constant), m_namer);
        return text;
    }
    // Negative indices end up here too, so -3 prints as r-3.
    return "r" + std::to_string(index);
}

void Writer::instruction(size_t offset)
{
    const std::vector<Instruction> &code = m_codeBlock.instructions();
    char head[16];
    std::snprintf(head, sizeof head, "[%4zu] ", offset);
    if (!isOpcode(code[offset].opcode)) {
        line(std::string(head) + "<not an opcode>");
        return;
    }
    OpcodeID id = opcodeIDFor(code[offset].opcode);
    const OpcodeInfo &info = opcodeInfo(id);
    std::string text = std::string(head) + info.name;
    for (unsigned i = 0; i < info.operandCount; ++i) {
        text += i ? ", " : " ";
        const Instruction &operand = code[offset + 1 + i];
        int32_t value = static_cast<int32_t>(operand.operand);
        switch (info.operandKinds[i]) {
        case OperandKind::Register:
            text += registerName(value);
            break;
        case OperandKind::Identifier:
            text += "id" + std::to_string(value);
            if (value >= 0 && static_cast<size_t>(value) < m_codeBlock.numberOfIdentifiers())
                text += CodeBlockDumper::quote(toU16(m_codeBlock.identifier(value).ustring()));
            break;
        case OperandKind::Immediate:
        case OperandKind::Cache:
            text += std::to_string(value);
            break;
        case OperandKind::Offset:
            text += (value >= 0 ? "+" : "") + std::to_string(value) + "->" +
                    std::to_string(static_cast<long>(offset) + value);
            break;
        case OperandKind::Cell:
            text += operand.cell ? m_namer(operand.cell) : std::string("null-cell");
            break;
        }
    }
    line(text);
}

std::string Writer::run()
{
    static const char *const codeTypes[] = {"global", "eval", "function"};
    std::string flags;
    if (m_codeBlock.needsFullScopeChain())
        flags += " full-scope-chain";
    if (m_codeBlock.usesEval())
        flags += " uses-eval";
    if (m_codeBlock.usesArguments())
        flags += " uses-arguments";
    if (m_codeBlock.isNumericCompareFunction())
        flags += " numeric-compare";
    line(std::string(codeTypes[m_codeBlock.codeType()]) +
         " code: " + std::to_string(m_codeBlock.instructions().size()) + " words, " +
         std::to_string(m_codeBlock.m_numCalleeRegisters) + " registers, " +
         std::to_string(m_codeBlock.m_numVars) + " vars, " + std::to_string(m_codeBlock.m_numParameters) +
         " parameters, this " + registerName(m_codeBlock.thisRegister()) + flags);
    if (m_codeBlock.codeType() == FunctionCode && m_codeBlock.needsFullScopeChain())
        line("activation " + registerName(m_codeBlock.activationRegister()));

    const std::vector<Instruction> &code = m_codeBlock.instructions();
    for (size_t offset = 0; offset < code.size();) {
        instruction(offset);
        if (!isOpcode(code[offset].opcode))
            break;
        offset += opcodeLength(opcodeIDFor(code[offset].opcode));
    }

    if (m_codeBlock.numberOfConstantRegisters()) {
        line("constants:");
        for (size_t i = 0; i < m_codeBlock.numberOfConstantRegisters(); ++i)
            line("  k" + std::to_string(i) + " = " +
                 CodeBlockDumper::describeValue(m_codeBlock.constantRegister(static_cast<int>(i)), m_namer));
    }
    if (m_codeBlock.numberOfIdentifiers()) {
        line("identifiers:");
        for (size_t i = 0; i < m_codeBlock.numberOfIdentifiers(); ++i)
            line("  id" + std::to_string(i) + " = " +
                 CodeBlockDumper::quote(toU16(m_codeBlock.identifier(static_cast<int>(i)).ustring())));
    }
    if (m_codeBlock.numberOfRegExps()) {
        line("regular expressions:");
        for (size_t i = 0; i < m_codeBlock.numberOfRegExps(); ++i) {
            const RegExp *regexp = m_codeBlock.regexp(static_cast<int>(i));
            std::string flags = std::string(regexp->global() ? "g" : "") + (regexp->ignoreCase() ? "i" : "") +
                                (regexp->multiline() ? "m" : "");
            line("  re" + std::to_string(i) + " = /" + std::string(regexp->pattern().ascii()) + "/" + flags);
        }
    }
    auto functionLine = [&](const char *prefix, size_t i, FunctionExecutable *function) {
        line("  " + std::string(prefix) + std::to_string(i) + " = " +
             (function->name().isEmpty() ? std::string("(anonymous)")
                                         : std::string(function->name().ascii())) +
             "(" + std::string(function->paramString().ascii()) + ") lines " +
             std::to_string(function->lineNo()) + "-" + std::to_string(function->lastLine()));
    };
    if (m_codeBlock.numberOfFunctionDecls()) {
        line("function declarations:");
        for (size_t i = 0; i < m_codeBlock.numberOfFunctionDecls(); ++i)
            functionLine("f", i, m_codeBlock.functionDecl(static_cast<int>(i)));
    }
    if (m_codeBlock.numberOfFunctionExprs()) {
        line("function expressions:");
        for (size_t i = 0; i < m_codeBlock.numberOfFunctionExprs(); ++i)
            functionLine("fe", i, m_codeBlock.functionExpr(static_cast<int>(i)));
    }
    if (const std::vector<HandlerInfo> *handlers = m_codeBlock.exceptionHandlers()) {
        if (!handlers->empty()) {
            line("exception handlers:");
            for (const HandlerInfo &handler : *handlers)
                line("  [" + std::to_string(handler.start) + ", " + std::to_string(handler.end) + "] -> " +
                     std::to_string(handler.target) + " depth " + std::to_string(handler.scopeDepth));
        }
    }
    CodeBlock &mutableBlock = const_cast<CodeBlock &>(m_codeBlock);
    auto simpleTables = [&](const char *kind, size_t count, bool character, auto getTable) {
        for (size_t i = 0; i < count; ++i) {
            const SimpleJumpTable &table = getTable(static_cast<int>(i));
            std::string text = std::string("  ") + kind + " table " + std::to_string(i) + ":";
            for (size_t j = 0; j < table.branchOffsets.size(); ++j) {
                if (!table.branchOffsets[j])
                    continue;
                int32_t key = table.min + static_cast<int32_t>(j);
                std::string keyText =
                    character ? CodeBlockDumper::quote(std::u16string(1, static_cast<char16_t>(key)))
                              : std::to_string(key);
                text += " " + keyText + ":+" + std::to_string(table.branchOffsets[j]);
            }
            text += " (min " + std::to_string(table.min) + ", " + std::to_string(table.branchOffsets.size()) +
                    " entries)";
            line(text);
        }
    };
    size_t tableCount = m_codeBlock.numberOfImmediateSwitchJumpTables() +
                        m_codeBlock.numberOfCharacterSwitchJumpTables() +
                        m_codeBlock.numberOfStringSwitchJumpTables();
    if (tableCount) {
        line("switch tables:");
        simpleTables(
            "immediate", m_codeBlock.numberOfImmediateSwitchJumpTables(), false,
            [&](int i) -> const SimpleJumpTable & { return mutableBlock.immediateSwitchJumpTable(i); });
        simpleTables(
            "character", m_codeBlock.numberOfCharacterSwitchJumpTables(), true,
            [&](int i) -> const SimpleJumpTable & { return mutableBlock.characterSwitchJumpTable(i); });
        for (size_t i = 0; i < m_codeBlock.numberOfStringSwitchJumpTables(); ++i) {
            const StringJumpTable &table = mutableBlock.stringSwitchJumpTable(static_cast<int>(i));
            std::string text = "  string table " + std::to_string(i) + ":";
            for (const StringJumpTable::Entry &entry : table.entries)
                text += " " + CodeBlockDumper::quote(toU16(entry.text)) + ":+" +
                        std::to_string(entry.location.branchOffset);
            line(text);
        }
    }
    return m_out;
}

} // namespace

std::string CodeBlockDumper::quote(const std::u16string &text)
{
    std::string out = "\"";
    for (char16_t c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            // An escape takes six characters plus the terminator, as a 16-bit unit never needs
            // more than four hex digits.
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04X", static_cast<unsigned>(c));
            out += buffer;
        }
    }
    return out + "\"";
}

// The order of the tests matters. Immediate integers are caught before isNumber, so only other
// numbers get the " (cell)" suffix: 5 prints as 5, but 0.5 as "0.5 (cell)". Whatever passes every
// test is taken to be a cell and goes to the namer.
std::string CodeBlockDumper::describeValue(JSValue value, const CellNamer &namer)
{
    if (value.isEmpty())
        return "<empty>";
    if (value.isUndefined())
        return "undefined";
    if (value.isNull())
        return "null";
    if (value.isBoolean())
        return value.isTrue() ? "true" : "false";
    if (value.isImmediateInteger())
        return std::to_string(value.getInt32Fast());
    if (value.isNumber())
        return numberText(value.uncheckedGetNumber()) + " (cell)";
    if (value.isString())
        return quote(toU16(asString(value)->tryGetValue()));
    return namer(value.asCell());
}

std::string CodeBlockDumper::dump(const CodeBlock &codeBlock, const CellNamer &namer)
{
    return Writer(codeBlock, namer).run();
}

} // namespace VS
