/*
 * Turns the frame behind a host context into a detached record of script, file, line, function and
 * parameters, and copies, compares and streams such records. The constructor enters the engine,
 * lets describeFrame() read the frame into engine strings, and copies these into a
 * reference-counted record, so later reads touch neither the frame nor the engine. Copies share
 * the record through its count; a null pointer is the null info, for which each accessor answers a
 * default. The stream operators rely on one common field order, and reading first makes sure that
 * no other handle shares the record it fills.
 */
#include "vscriptcontextinfo_p.h"

#include "vscriptcontext.h"
#include "vscriptengine_p.h"
#include "vscripthostfunction_p.h"
#include "vscriptvobjectmethod_p.h"

#include <vdatastream.h>

#include "CodeBlock.h"
#include "ExceptionHelpers.h"
#include "Executable.h"
#include "InternalFunction.h"
#include "JSFunction.h"

using namespace VS;
using VScript::VxFunction;
using VScript::VxPropertyFunction;

namespace VScript {

// Works in two steps: the line comes from the context's place in the call chain, the rest from the
// frame itself. A context that is not on the chain from the current frame keeps line -1, but its
// file and function are still read.
FrameDescription describeFrame(VScriptEnginePrivate *engine, ExecState *contextFrame)
{
    FrameDescription description;
    ExecState *current = engine->currentFrame;
    VScriptContext *context = engine->contextForFrame(contextFrame);
    ExecState *frame = contextFrame;
    if (context == engine->contextForFrame(current)) {
        description.line =
            engine->agentLineNumber != -1 ? engine->agentLineNumber : engine->uncaughtLineNumber;
        frame = current;
    } else {
        // The frame called by this context's frame knows where the call was made.
        for (ExecState *walk = current; walk; walk = walk->callerFrame()) {
            // The walk goes from the innermost frame outwards and stops at the first frame called
            // by the context, so the line is that of the call now in progress.
            ExecState *caller = walk->callerFrame();
            if (!caller || engine->contextForFrame(caller) != context)
                continue;
            frame = caller;
            CodeBlock *codeBlock = caller->codeBlock();
            // returnPC() points just past the call instruction, so the offset steps back by one to
            // land inside it: a return to word 12 gives offset 11. Without that step the line
            // could be the next statement's. A frame without a code block keeps line -1.
            if (walk->returnPC() && codeBlock) {
                unsigned offset =
                    static_cast<unsigned>(walk->returnPC() - codeBlock->instructions().data()) - 1;
                description.line = lineNumberFor(caller->scopeChain(), engine->interpreter->registerFile(),
                                                 codeBlock, offset);
            }
            break;
        }
    }
    if (CodeBlock *codeBlock = frame->codeBlock()) {
        description.fileName = codeBlock->ownerExecutable()->sourceURL();
        description.scriptId = static_cast<int64_t>(codeBlock->ownerExecutable()->sourceID());
    }
    JSObject *callee = frame->callee();
    if (callee && callee->inherits(&InternalFunction::info))
        description.functionName = static_cast<InternalFunction *>(callee)->name(frame);
    if (callee && callee->inherits(&VxFunction::info)) {
        VxFunction *function = static_cast<VxFunction *>(callee);
        description.hostKind = VScriptContextInfo::HostMethodType;
        description.metaIndex = function->specificIndex(engine->contextForFrame(frame));
        VObject *host = function->object();
        // Parameter names need the host object's meta-object. With no object, or an index beyond
        // the method count, the list stays empty while the index is kept.
        if (host && description.metaIndex < host->metaObject()->methodCount()) {
            for (const VByteArray &name : host->metaObject()->method(description.metaIndex).parameterNames())
                description.parameterNames.push_back(UString(name.constData()));
        }
    } else if (callee && callee->inherits(&VxPropertyFunction::info)) {
        description.hostKind = VScriptContextInfo::HostPropertyType;
        description.metaIndex = static_cast<VxPropertyFunction *>(callee)->propertyIndex();
    } else if (callee && callee->inherits(&HostFunction::info))
        description.functionName = static_cast<HostFunction *>(callee)->name().ustring();
    // isHostFunction() must be asked before executable() is read as a script function's, since the
    // lines and the parameter text exist only for functions written in script.
    if (callee && callee->inherits(&JSFunction::info) &&
        !static_cast<JSFunction *>(callee)->isHostFunction()) {
        description.scriptFunction = true;
        FunctionExecutable *executable = static_cast<JSFunction *>(callee)->executable();
        description.functionStartLine = executable->lineNo();
        description.functionEndLine = executable->lastLine();
        UString names = static_cast<JSFunction *>(callee)->executable()->paramString();
        const UChar *text = names.data();
        int length = names.size();
        int start = 0;
        // The names are separated by a comma and a space, so both are skipped at each cut. For
        // "ab, c" the comma at 2 gives "ab", start becomes 4, and the end at 5 gives "c". The loop
        // runs to i == length to catch the last name; an empty text gives none.
        for (int i = 0; i <= length; ++i) {
            if (i == length || text[i] == ',') {
                if (i > start)
                    description.parameterNames.push_back(UString(text + start, i - start));
                start = i + 2;
                ++i;
            }
        }
    }
    return description;
}

} // namespace VScript

VScriptContextInfo::VScriptContextInfo() : d_ptr(nullptr) {}

VScriptContextInfo::VScriptContextInfo(const VScriptContext *context) : d_ptr(nullptr)
{
    if (!context)
        return;
    // The context has no storage of its own and is the frame seen through another class, so the
    // cast recovers the frame.
    ExecState *frame = reinterpret_cast<ExecState *>(const_cast<VScriptContext *>(context));
    VScriptEnginePrivate *engine = VScript::scriptEngineFromExec(frame);
    VScript::APIShim shim(engine);
    VScript::FrameDescription description = VScript::describeFrame(engine, frame);
    d_ptr = new VScriptContextInfoPrivate;
    d_ptr->scriptId = description.scriptId;
    d_ptr->lineNumber = description.line;
    d_ptr->fileName = description.fileName.isNull() ? VString() : toVString(description.fileName);
    d_ptr->functionName = description.functionName.isNull() ? VString() : toVString(description.functionName);
    // A frame that is neither a script function nor a host method or property keeps the record's
    // defaults: NativeFunctionType and -1 for the lines and the index.
    if (description.scriptFunction) {
        d_ptr->functionType = ScriptFunctionType;
        d_ptr->functionStartLineNumber = description.functionStartLine;
        d_ptr->functionEndLineNumber = description.functionEndLine;
    } else if (description.hostKind != NativeFunctionType) {
        d_ptr->functionType = description.hostKind;
        d_ptr->functionMetaIndex = description.metaIndex;
    }
    for (const UString &name : description.parameterNames)
        d_ptr->parameterNames.append(toVString(name));
}

VScriptContextInfo::VScriptContextInfo(const VScriptContextInfo &other) : d_ptr(other.d_ptr)
{
    if (d_ptr)
        ++d_ptr->ref;
}

VScriptContextInfo &VScriptContextInfo::operator=(const VScriptContextInfo &other)
{
    // The other record is counted up before this one is let go. On self-assignment the count goes
    // 1, 2, 1 and the record survives; in the reverse order it would be deleted while still in
    // use.
    if (other.d_ptr)
        ++other.d_ptr->ref;
    if (d_ptr && --d_ptr->ref == 0)
        delete d_ptr;
    d_ptr = other.d_ptr;
    return *this;
}

VScriptContextInfo::~VScriptContextInfo()
{
    if (d_ptr && --d_ptr->ref == 0)
        delete d_ptr;
}

bool VScriptContextInfo::isNull() const
{
    return !d_ptr;
}
qint64 VScriptContextInfo::scriptId() const
{
    return d_ptr ? d_ptr->scriptId : -1;
}
VString VScriptContextInfo::fileName() const
{
    return d_ptr ? d_ptr->fileName : VString();
}
int VScriptContextInfo::lineNumber() const
{
    return d_ptr ? d_ptr->lineNumber : -1;
}
int VScriptContextInfo::columnNumber() const
{
    return d_ptr ? d_ptr->columnNumber : -1;
}
VString VScriptContextInfo::functionName() const
{
    return d_ptr ? d_ptr->functionName : VString();
}
VScriptContextInfo::FunctionKind VScriptContextInfo::functionType() const
{
    return d_ptr ? d_ptr->functionType : NativeFunctionType;
}
VStringList VScriptContextInfo::functionParameterNames() const
{
    return d_ptr ? d_ptr->parameterNames : VStringList();
}
int VScriptContextInfo::functionStartLineNumber() const
{
    return d_ptr ? d_ptr->functionStartLineNumber : -1;
}
int VScriptContextInfo::functionEndLineNumber() const
{
    return d_ptr ? d_ptr->functionEndLineNumber : -1;
}
int VScriptContextInfo::functionMetaIndex() const
{
    return d_ptr ? d_ptr->functionMetaIndex : -1;
}

bool VScriptContextInfo::operator==(const VScriptContextInfo &other) const
{
    // One shared record, or two null infos, are equal at once. After this test a single null
    // pointer means unequal, and both records can be dereferenced.
    if (d_ptr == other.d_ptr)
        return true;
    if (!d_ptr || !other.d_ptr)
        return false;
    const VScriptContextInfoPrivate &a = *d_ptr;
    const VScriptContextInfoPrivate &b = *other.d_ptr;
    return a.scriptId == b.scriptId && a.lineNumber == b.lineNumber && a.columnNumber == b.columnNumber &&
           a.fileName == b.fileName && a.functionName == b.functionName && a.functionType == b.functionType &&
           a.functionStartLineNumber == b.functionStartLineNumber &&
           a.functionEndLineNumber == b.functionEndLineNumber && a.functionMetaIndex == b.functionMetaIndex &&
           a.parameterNames == b.parameterNames;
}

VDataStream &operator<<(VDataStream &stream, const VScriptContextInfo &info)
{
    // The casts fix the width of each field in the stream. operator>>() reads the same fields in
    // the same order, so a change here needs the same change there.
    stream << static_cast<qint64>(info.scriptId()) << static_cast<qint32>(info.lineNumber())
           << static_cast<qint32>(info.columnNumber()) << static_cast<qint32>(info.functionType())
           << static_cast<qint32>(info.functionStartLineNumber())
           << static_cast<qint32>(info.functionEndLineNumber())
           << static_cast<qint32>(info.functionMetaIndex()) << info.fileName() << info.functionName();
    VStringList names = info.functionParameterNames();
    stream << static_cast<qint32>(names.size());
    for (const VString &name : names)
        stream << name;
    return stream;
}

VDataStream &operator>>(VDataStream &stream, VScriptContextInfo &info)
{
    // The fields are read straight into the record, so a null info gets one first and is not null
    // afterwards, whatever the stream holds. A record with a single holder is overwritten in
    // place.
    if (!info.d_ptr)
        info.d_ptr = new VScriptContextInfoPrivate;
    else if (info.d_ptr->ref > 1) {
        // The record is shared: reading must not change the other infos.
        --info.d_ptr->ref;
        info.d_ptr = new VScriptContextInfoPrivate;
    }
    VScriptContextInfoPrivate *d = info.d_ptr;
    qint32 type = 0;
    stream >> d->scriptId >> d->lineNumber >> d->columnNumber >> type >> d->functionStartLineNumber >>
        d->functionEndLineNumber >> d->functionMetaIndex >> d->fileName >> d->functionName;
    d->functionType = static_cast<VScriptContextInfo::FunctionKind>(type);
    d->parameterNames.clear();
    qint32 count = 0;
    stream >> count;
    // The count comes from the stream, so the end of the stream also stops the loop; a negative
    // count reads no names.
    for (qint32 i = 0; i < count && !stream.atEnd(); ++i) {
        VString name;
        stream >> name;
        d->parameterNames.append(name);
    }
    return stream;
}
