// `vscript --run FILE...`: evaluates each FILE (UTF-8) as a program in one global object that has
// a `print` function (its arguments' string forms joined by a space, then a newline). An uncaught
// exception prints "NAME:LINE: " (NAME being FILE without its directories, so that reports do not
// depend on where a script lives) and the exception's string form, and ends with status 1.

#include "Interpreter.h"
#include "JSFunction.h"
#include "JSGlobalData.h"
#include "JSString.h"
#include "ParserContext.h"
#include "ScopeChainNode.h"
#include "ScriptGlobalObject.h"
#include "ShellCommand.h"
#include "SourceCode.h"

#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

namespace {

using namespace VS;

// Appends to `contents`, so the caller passes an empty string. On a read error it returns false,
// with the part read so far left in `contents`.
bool readWholeFile(const char *fileName, std::string &contents)
{
    FILE *file = std::fopen(fileName, "rb");
    if (!file)
        return false;
    char buffer[65536];
    size_t count;
    while ((count = std::fread(buffer, 1, sizeof(buffer), file)) > 0)
        contents.append(buffer, count);
    // fread returns 0 both at the end of the file and on an error; only the stream's error flag
    // tells them apart, and it must be read before fclose.
    bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}

// The line is gathered completely before it is written. When an argument's conversion throws,
// nothing is printed and the exception stays pending in `exec` for the caller.
JSValue printFunction(ExecState *exec, JSObject *, JSValue, const ArgList &args)
{
    std::string line;
    for (size_t i = 0; i < args.size(); ++i) {
        if (i)
            line += ' ';
        UString text = args.at(i).toString(exec);
        if (exec->hadException())
            return jsUndefined();
        line += text.UTF8String().data();
    }
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stdout);
    return jsUndefined();
}

// "Name: message" for error objects (no Error.prototype.toString exists yet), else ToString.
std::string describeException(ExecState *exec, JSValue exception)
{
    // An object with name "TypeError" and message "x" gives "TypeError: x"; an empty message
    // leaves just "TypeError", and a missing name becomes "Error". Objects with neither property
    // fall through to the plain string conversion.
    if (exception.isObject()) {
        JSObject *object = asObject(exception);
        JSValue message = object->get(exec, exec->propertyNames().message);
        JSValue name = object->get(exec, exec->propertyNames().name);
        // Reading the two properties can run getters that throw. Such an exception is dropped here
        // so that it does not disturb the conversions below.
        exec->clearException();
        if (!message.isUndefined() || !name.isUndefined()) {
            std::string text = name.isUndefined() ? std::string("Error")
                                                  : std::string(name.toString(exec).UTF8String().data());
            if (!message.isUndefined()) {
                std::string messageText = message.toString(exec).UTF8String().data();
                if (!messageText.empty())
                    text += ": " + messageText;
            }
            exec->clearException();
            return text;
        }
    }
    std::string text = exception.toString(exec).UTF8String().data();
    exec->clearException();
    return text;
}

// Looks for a numeric "lineNumber" first and then for "line". A thrown value that is no object, or
// has neither, gives -1, so `throw 5` is reported as "a.js:-1: 5".
int lineOf(ExecState *exec, JSValue exception)
{
    if (!exception.isObject())
        return -1;
    JSValue line = asObject(exception)->get(exec, Identifier(exec, "lineNumber"));
    if (!line.isNumber())
        line = asObject(exception)->get(exec, Identifier(exec, "line"));
    exec->clearException();
    return line.isNumber() ? static_cast<int>(line.uncheckedGetNumber()) : -1;
}

int runFiles(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: vscript --run FILE...\n");
        return 2;
    }
    // Held outside the inner block so that it outlives the interpreter and the identifier scope,
    // which are destroyed at the block's end, and is still there for releaseFrontEnd.
    RefPtr<JSGlobalData> globalData = JSGlobalData::create();
    int status = 0;
    {
        IdentifierTableScope identifierScope(globalData->identifierTable);
        Interpreter interpreter(globalData.get());
        ScriptGlobalObject *globalObject = new (globalData.get()) ScriptGlobalObject(globalData.get());
        // The global object is kept from the garbage collector for as long as files run; the
        // matching unprotect stands at the end of the block.
        globalData->heap.protect(JSValue(globalObject));
        ExecState *exec = globalObject->globalExec();
        Identifier printName(exec, "print");
        JSFunction *print = new (exec)
            JSFunction(exec, InternalFunction::createStructure(JSValue(globalObject->functionPrototype())), 1,
                       printName, printFunction);
        globalObject->putDirect(printName, JSValue(print), DontEnum);
        // The value properties of the global object, until the built-in library provides them.
        struct NamedValue {
            const char *name;
            JSValue value;
        } values[] = {{"undefined", jsUndefined()},
                      {"NaN", jsNaN(exec)},
                      {"Infinity", jsNumber(exec, std::numeric_limits<double>::infinity())}};
        // A property that the global object already has is left alone, so these definitions only
        // fill gaps.
        for (const NamedValue &named : values) {
            Identifier name(exec, named.name);
            if (!globalObject->hasProperty(exec, name))
                globalObject->putDirect(name, named.value, DontEnum | DontDelete | ReadOnly);
        }
        // The node has no outer node: the global object is the outermost scope. The reference held
        // from its creation is given up by deref after the last file.
        ScopeChainNode *scopeChain =
            new ScopeChainNode(nullptr, globalObject, globalData.get(), globalObject, globalObject);

        // The files share one global object, so a later file sees the globals of the earlier ones.
        // The first failure ends the loop and its status becomes the exit status.
        for (int i = 1; i < argc && !status; ++i) {
            std::string contents;
            if (!readWholeFile(argv[i], contents)) {
                std::fprintf(stderr, "vscript: cannot read %s\n", argv[i]);
                status = 2;
                break;
            }
            UString text = UString::createFromUTF8(contents.data(), contents.size());
            RefPtr<ProgramExecutable> program = ProgramExecutable::create(makeSource(text, UString(argv[i])));
            // Starts out empty; it tests true after execute only when the program ended with an
            // uncaught exception.
            JSValue exception;
            interpreter.execute(program.get(), exec, scopeChain, globalObject, &exception);
            std::fflush(stdout);
            if (exception) {
                int line = lineOf(exec, exception);
                std::string description = describeException(exec, exception);
                // The file's own name, so that reports do not depend on where the script lives.
                const char *slash = std::strrchr(argv[i], '/');
                // For "tests/a.js" the report starts with "a.js". It goes to standard output, so
                // it stands in order after what the program printed.
                std::fprintf(stdout, "%s:%d: %s\n", slash ? slash + 1 : argv[i], line, description.c_str());
                std::fflush(stdout);
                status = 1;
            }
        }
        scopeChain->deref();
        globalData->heap.unprotect(JSValue(globalObject));
    }
    releaseFrontEnd(globalData.get());
    return status;
}

ShellCommand runCommand("--run", "FILE...", "run each FILE as a program with a print function", runFiles);

} // namespace
