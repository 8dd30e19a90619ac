// The translation functions a host installs with installTranslatorFunctions(), and "arg" on
// strings. Texts go to the application's translators in UTF-8.

#include "vscriptengine.h"

#include "vscriptengine_p.h"
#include "vscripthostfunction_p.h"

#include <vcoreapplication.h>
#include <vfileinfo.h>
#include <vlogging.h>

#include "ArgList.h"
#include "CodeBlock.h"
#include "Error.h"
#include "JSString.h"
#include "SourceProvider.h"

using namespace VS;

namespace {

// The one way back from the application's string type to an engine string, shared by the
// translators and stringProtoFuncArg().
JSValue translated(ExecState *exec, const VString &text)
{
    return jsString(exec, toUString(text));
}

// The callers have checked that `value` is a string, so toString() converts nothing here and runs
// no script.
VByteArray utf8(ExecState *exec, JSValue value)
{
    return toVString(value.toString(exec)).toUtf8();
}

// The context of the script that called the translation function: the base name of the file of
// the nearest calling frame that runs code from a named file.
UString callerTranslationContext(ExecState *exec)
{
    // `exec` is the frame of the translation function itself, so the walk starts at its caller.
    VScriptEnginePrivate *engine = VScript::scriptEngineFromExec(exec);
    for (ExecState *frame = exec->callerFrame(); frame; frame = frame->callerFrame()) {
        CodeBlock *codeBlock = frame->codeBlock();
        // A frame without a code block or source has no file to name, so the search moves on to
        // its caller.
        if (!codeBlock || !codeBlock->source())
            continue;
        const UString &url = codeBlock->source()->url();
        // The first named file ends the search, even when no engine is found and the context is
        // therefore empty.
        if (!url.isEmpty())
            return engine ? engine->translationContextFromUrl(url) : UString("");
    }
    return UString("");
}

// vsTranslate(context, text, comment, n) and the older vsTranslate(context, text, comment,
// encoding, n).
JSValue translateFunction(ExecState *exec, JSObject *, JSValue, const ArgList &args)
{
    if (args.size() < 2)
        return throwError(exec, GeneralError, "vsTranslate() requires at least two arguments");
    // Every argument is checked before any is converted, so a bad call throws without reaching the
    // translators.
    if (!args.at(0).isString())
        return throwError(exec, GeneralError, "vsTranslate(): first argument (context) must be a string");
    if (!args.at(1).isString())
        return throwError(exec, GeneralError, "vsTranslate(): second argument (text) must be a string");
    if (args.size() > 2 && !args.at(2).isString())
        return throwError(exec, GeneralError, "vsTranslate(): third argument (comment) must be a string");
    // -1 is what translate() receives when the script gives no n.
    int n = -1;
    if (args.size() > 3) {
        // The type of the fourth argument picks the form. ("Ctx", "text", "note", 3) gives n = 3
        // directly; ("Ctx", "text", "note", "UTF-8", 3) warns and takes n = 3 from the fifth. The
        // encoding itself is not used, as the texts go out in UTF-8 either way.
        if (args.at(3).isString()) {
            // Reported under the engine's source name, where hosts look for the engine's warnings.
            VMessageLogger("api/vscriptengine.cpp", __LINE__, __PRETTY_FUNCTION__)
                .warning("vsTranslate(): specifying the encoding as fourth argument is deprecated");
            if (args.size() > 4) {
                if (!args.at(4).isNumber())
                    return throwError(exec, GeneralError,
                                      "vsTranslate(): fifth argument (n) must be a number");
                n = args.at(4).toInt32(exec);
            }
        } else {
            if (!args.at(3).isNumber())
                return throwError(exec, GeneralError, "vsTranslate(): fourth argument (n) must be a number");
            n = args.at(3).toInt32(exec);
        }
    }
    // The byte arrays are named locals because translate() gets bare pointers into them, which
    // must stay valid for the whole call.
    VByteArray context = utf8(exec, args.at(0));
    VByteArray text = utf8(exec, args.at(1));
    VByteArray comment = args.size() > 2 ? utf8(exec, args.at(2)) : VByteArray();
    return translated(
        exec, VCoreApplication::translate(context.constData(), text.constData(), comment.constData(), n));
}

// vsTr(text, comment, n): translated in the context of the calling script's file.
JSValue trFunction(ExecState *exec, JSObject *, JSValue, const ArgList &args)
{
    if (args.size() < 1)
        return throwError(exec, GeneralError, "vsTr() requires at least one argument");
    if (!args.at(0).isString())
        return throwError(exec, GeneralError, "vsTr(): first argument (text) must be a string");
    if (args.size() > 1 && !args.at(1).isString())
        return throwError(exec, GeneralError, "vsTr(): second argument (comment) must be a string");
    if (args.size() > 2 && !args.at(2).isNumber())
        return throwError(exec, GeneralError, "vsTr(): third argument (n) must be a number");
    // Found from the calling frames, so the same vsTr() call gives different contexts in scripts
    // from different files.
    VByteArray context = toVString(callerTranslationContext(exec)).toUtf8();
    VByteArray text = utf8(exec, args.at(0));
    VByteArray comment = args.size() > 1 ? utf8(exec, args.at(1)) : VByteArray();
    int n = args.size() > 2 ? args.at(2).toInt32(exec) : -1;
    return translated(
        exec, VCoreApplication::translate(context.constData(), text.constData(), comment.constData(), n));
}

// vsTrId(id, n): looks a text up by its id alone, with no context or comment. n defaults to -1 as
// in the other translators, but a wrong argument type raises a TypeError here.
JSValue trIdFunction(ExecState *exec, JSObject *, JSValue, const ArgList &args)
{
    if (args.size() < 1)
        return throwError(exec, GeneralError, "vsTrId() requires at least one argument");
    if (!args.at(0).isString())
        return throwError(exec, TypeError, "vsTrId(): first argument (id) must be a string");
    if (args.size() > 1 && !args.at(1).isNumber())
        return throwError(exec, TypeError, "vsTrId(): second argument (n) must be a number");
    VByteArray id = utf8(exec, args.at(0));
    int n = args.size() > 1 ? args.at(1).toInt32(exec) : -1;
    return translated(exec, vxTrId(id.constData(), n));
}

// The no-op markers only flag texts for extraction: each answers the argument that holds the text.
JSValue translateNoopFunction(ExecState *, JSObject *, JSValue, const ArgList &args)
{
    // The text is the second argument, after the context; with fewer than two there is nothing to
    // answer.
    return args.size() < 2 ? jsUndefined() : args.at(1);
}

// Serves two markers, VX_TR_NOOP and VX_TRID_NOOP, since both hold their text or id in the first
// argument.
JSValue trNoopFunction(ExecState *, JSObject *, JSValue, const ArgList &args)
{
    return args.size() < 1 ? jsUndefined() : args.at(0);
}

// String.prototype.arg(value): the lowest-numbered %N marker filled with a string or a number;
// any other value gives the empty string.
JSValue stringProtoFuncArg(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &args)
{
    VString text = toVString(thisValue.toString(exec));
    // `this` may be an object whose conversion runs script and throws; the text is then unusable,
    // so the exception is answered first.
    if (exec->hadException())
        return exec->exception();
    if (args.size() < 1)
        return jsString(exec, UString(""));
    JSValue value = args.at(0);
    // For example, "%2 and %1" with "a" gives "%2 and a", and a further arg() call fills %2.
    if (value.isString())
        return translated(exec, text.arg(toVString(value.toString(exec))));
    // Passed on as a number, so VString::arg() does the formatting.
    if (value.isNumber())
        return translated(exec, text.arg(value.uncheckedGetNumber()));
    return jsString(exec, UString(""));
}

} // namespace

// Turns a script's URL into its translation context and remembers the last pair, so repeated calls
// from one file parse the path once. The two cache fields must change together, or a URL would
// answer another file's context.
UString VScriptEnginePrivate::translationContextFromUrl(const UString &url)
{
    if (url != translationUrlCache) {
        VString baseName = VFileInfo(toVString(url)).baseName();
        // A URL without a slash keeps its scheme in the base name: "vrc:main.js" gives "vrc:main",
        // and dropping four characters leaves "main".
        if (baseName.startsWith(VLatin1String("vrc:"), V::CaseInsensitive))
            baseName = baseName.mid(4);
        translationContextCache = toUString(baseName);
        translationUrlCache = url;
    }
    return translationContextCache;
}

void VScriptEngine::installTranslatorFunctions(const VScriptValue &object)
{
    VScriptEnginePrivate *d = VScriptEnginePrivate::get(this);
    VScript::APIShim shim(d);
    ExecState *exec = d->currentFrame;
    JSGlobalObject *global = d->originalGlobalObject();
    // A non-object, or an object of another engine, leaves this empty, and the functions then go
    // onto the engine's current global object.
    JSValue target =
        object.isObject() && object.engine() == this ? d->scriptValueToZelkValue(object) : JSValue();
    JSObject *targetObject = target ? asObject(target) : d->globalObject();

    struct Function {
        const char *name;
        int length;
        NativeFunction function;
    };
    // The lengths are handed to HostFunction::create() with each name.
    static const Function functions[] = {
        {"vsTranslate", 5, translateFunction},
        {"VX_TRANSLATE_NOOP", 2, translateNoopFunction},
        {"vsTr", 3, trFunction},
        {"VX_TR_NOOP", 1, trNoopFunction},
        {"vsTrId", 1, trIdFunction},
        {"VX_TRID_NOOP", 1, trNoopFunction},
    };
    // The functions are created against the original global object even when `targetObject` is a
    // different one.
    for (const Function &entry : functions) {
        Identifier name(exec, entry.name);
        targetObject->putWithAttributes(
            exec, name, VScript::HostFunction::create(exec, global, entry.length, name, entry.function), 0);
    }
    // "arg" goes onto the original string prototype whatever `object` was passed, so it reaches
    // the engine's strings and not just the target.
    Identifier arg(exec, "arg");
    global->stringPrototype()->putWithAttributes(
        exec, arg, VScript::HostFunction::create(exec, global, 1, arg, stringProtoFuncArg), 0);
}
