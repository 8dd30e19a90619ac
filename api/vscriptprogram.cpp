#include "vscriptprogram.h"

#include "vscriptengine_p.h"
#include "vscriptoutofmemory_p.h"
#include "vscriptprogram_p.h"
#include "vscriptsourceprovider_p.h"

#include "SourceCode.h"

using namespace VS;

VScriptProgramPrivate::~VScriptProgramPrivate()
{
    unbind();
}

void VScriptProgramPrivate::unbind()
{
    if (!engine)
        return;
    // Releasing the executable may free identifiers of the engine it was compiled in.
    VScript::APIShim shim(engine);
    executable = nullptr;
    engine->registeredPrograms.erase(this);
    engine = nullptr;
    sourceId = -1;
    isCompiled = false;
}

EvalExecutable *VScriptProgramPrivate::executableFor(VScriptEnginePrivate *target)
{
    if (engine == target && executable)
        return executable.get();
    unbind();
    RefPtr<VScript::UStringSourceProviderWithFeedback> provider =
        VScript::UStringSourceProviderWithFeedback::create(toUString(sourceCode), toUString(fileName),
                                                           firstLineNumber, target);
    sourceId = provider->sourceId();
    executable = EvalExecutable::create(SourceCode(std::move(provider), firstLineNumber));
    engine = target;
    engine->registeredPrograms.insert(this);
    isCompiled = false;
    return executable.get();
}

void VScriptProgramPrivate::detach()
{
    executable = nullptr;
    engine = nullptr;
    sourceId = -1;
    isCompiled = false;
}

VScriptProgram::VScriptProgram() : d_ptr(nullptr) {}

VScriptProgram::VScriptProgram(const VString &sourceCode, const VString fileName, int firstLineNumber)
    : d_ptr(new VScriptProgramPrivate(sourceCode, fileName, firstLineNumber))
{
}

VScriptProgram::VScriptProgram(const VScriptProgram &other) : d_ptr(other.d_ptr)
{
    if (d_ptr)
        d_ptr->ref.fetch_add(1, std::memory_order_relaxed);
}

VScriptProgram &VScriptProgram::operator=(const VScriptProgram &other)
{
    if (other.d_ptr)
        other.d_ptr->ref.fetch_add(1, std::memory_order_relaxed);
    if (d_ptr && d_ptr->ref.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete d_ptr;
    d_ptr = other.d_ptr;
    return *this;
}

VScriptProgram::~VScriptProgram()
{
    if (d_ptr && d_ptr->ref.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete d_ptr;
}

bool VScriptProgram::isNull() const
{
    return !d_ptr;
}

VString VScriptProgram::sourceCode() const
{
    return d_ptr ? d_ptr->sourceCode : VString();
}

VString VScriptProgram::fileName() const
{
    return d_ptr ? d_ptr->fileName : VString();
}

int VScriptProgram::firstLineNumber() const
{
    return d_ptr ? d_ptr->firstLineNumber : -1;
}

bool VScriptProgram::operator==(const VScriptProgram &other) const
{
    if (d_ptr == other.d_ptr)
        return true;
    if (!d_ptr || !other.d_ptr)
        return false;
    return d_ptr->sourceCode == other.d_ptr->sourceCode && d_ptr->fileName == other.d_ptr->fileName &&
           d_ptr->firstLineNumber == other.d_ptr->firstLineNumber;
}

VScriptValue VScriptEngine::evaluate(const VScriptProgram &program)
{
    VScriptProgramPrivate *record = VScriptProgramPrivate::get(program);
    if (!record)
        return VScriptValue();
    VScriptEnginePrivate *d = VScriptEnginePrivate::get(this);
    VScript::APIShim shim(d);
    return VScript::answeringOutOfMemory(d, [&] {
        EvalExecutable *executable = record->executableFor(d);
        // Holds the executable should the host drop the program during the run.
        RefPtr<EvalExecutable> keep(executable);
        bool compile = !record->isCompiled;
        const intptr_t sourceId = record->sourceId;
        JSValue result = d->evaluateHelper(d->currentFrame, sourceId, executable, compile);
        if (compile && record->engine == d && record->executable.get() == executable)
            record->isCompiled = true;
        return d->scriptValueFromZelkValue(result);
    });
}
