/*
 * Collects lines until together they can be evaluated, keeping the unfinished text in `m_pending`
 * between calls.
 */
#include "ConsoleInput.h"

#include "vscriptsyntaxcheckresult_p.h"

bool consoleCanEvaluate(const VString &text)
{
    return vScriptCanEvaluate(text);
}

bool ConsoleInput::addLine(const VString &line, VString &text)
{
    VString collected = m_pending;
    if (!collected.isEmpty())
        collected.append("\n");
    collected.append(line);
    // Nothing but blank lines: nothing to evaluate and nothing to wait for.
    if (collected.trimmed().isEmpty()) {
        m_pending = VString();
        text = VString();
        return false;
    }
    // `text` is left untouched here, so callers may use it only when the answer is true.
    if (!consoleCanEvaluate(collected)) {
        m_pending = collected;
        return false;
    }
    m_pending = VString();
    text = collected;
    return true;
}
