/*
 * Counts handles onto a shared verdict record and fills that record by running the syntax checker.
 * vScriptCheckSyntax() hands the checker's verdict to create(), whose new record already carries
 * the one reference that the returned handle takes over. Copies add a reference, and the handle
 * that drops the last one deletes the record.
 */
#include "vscriptsyntaxcheckresult.h"
#include "vscriptsyntaxcheckresult_p.h"

#include "vscriptsyntaxchecker.h"

VScriptSyntaxCheckResult::VScriptSyntaxCheckResult() : d(nullptr) {}

// Adopts the record without counting it: `ref` starts at 1, and that reference becomes this
// handle's.
VScriptSyntaxCheckResult::VScriptSyntaxCheckResult(VScriptSyntaxCheckResultPrivate *record) : d(record) {}

VScriptSyntaxCheckResult::VScriptSyntaxCheckResult(const VScriptSyntaxCheckResult &other) : d(other.d)
{
    // Relaxed order is enough, since `other` holds a reference that keeps the record alive
    // meanwhile.
    if (d)
        d->ref.fetch_add(1, std::memory_order_relaxed);
}

VScriptSyntaxCheckResult &VScriptSyntaxCheckResult::operator=(const VScriptSyntaxCheckResult &other)
{
    // The new record is counted before the old one is released, so self-assignment is harmless: a
    // sole holder's count goes 1, 2, 1 and never reaches 0.
    if (other.d)
        other.d->ref.fetch_add(1, std::memory_order_relaxed);
    VScriptSyntaxCheckResultPrivate *old = d;
    d = other.d;
    if (old && old->ref.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete old;
    return *this;
}

VScriptSyntaxCheckResult::~VScriptSyntaxCheckResult()
{
    // fetch_sub answers the count before the decrement, so 1 means this was the last handle.
    if (d && d->ref.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete d;
}

VScriptSyntaxCheckResult::State VScriptSyntaxCheckResult::state() const
{
    return d ? d->state : ValidState;
}

int VScriptSyntaxCheckResult::errorLineNumber() const
{
    return d ? d->errorLineNumber : -1;
}

int VScriptSyntaxCheckResult::errorColumnNumber() const
{
    return d ? d->errorColumnNumber : -1;
}

VString VScriptSyntaxCheckResult::errorMessage() const
{
    return d ? d->errorMessage : VString();
}

VScriptSyntaxCheckResult VScriptSyntaxCheckResultPrivate::create(VScriptSyntaxCheckResult::State state,
                                                                 int errorLineNumber, int errorColumnNumber,
                                                                 const VString &errorMessage)
{
    VScriptSyntaxCheckResultPrivate *record = new VScriptSyntaxCheckResultPrivate;
    record->state = state;
    record->errorLineNumber = errorLineNumber;
    record->errorColumnNumber = errorColumnNumber;
    record->errorMessage = errorMessage;
    return VScriptSyntaxCheckResult(record);
}

VScriptSyntaxCheckResult vScriptCheckSyntax(const VString &program)
{
    VScript::SyntaxChecker checker;
    VScript::SyntaxChecker::Result verdict = checker.checkSyntax(program.utf16(), program.size());
    // The cast below copies the number unchanged, so the two enums must agree value by value.
    static_assert(int(VScript::SyntaxChecker::ErrorState) == int(VScriptSyntaxCheckResult::ErrorState) &&
                      int(VScript::SyntaxChecker::IntermediateState) ==
                          int(VScriptSyntaxCheckResult::IntermediateState) &&
                      int(VScript::SyntaxChecker::ValidState) == int(VScriptSyntaxCheckResult::ValidState),
                  "the checker's states are the handle's states");
    // The message is passed with its length, so it needs no terminator.
    return VScriptSyntaxCheckResultPrivate::create(
        static_cast<VScriptSyntaxCheckResult::State>(verdict.state), verdict.errorLineNumber,
        verdict.errorColumnNumber,
        VString::fromLatin1(verdict.errorMessage.data(), static_cast<int>(verdict.errorMessage.size())));
}

bool vScriptCanEvaluate(const VString &program)
{
    return vScriptCheckSyntax(program).state() != VScriptSyntaxCheckResult::IntermediateState;
}
