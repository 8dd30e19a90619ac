// Extensions: packages of script code (and optionally a native plug-in) imported by name. This
// program is given the folder that holds "script/greetings" (examples/extensions).

#include <vcoreapplication.h>
#include <vscriptengine.h>

#include <cstdio>

int main(int argc, char **argv)
{
    VCoreApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s EXTENSIONS-FOLDER\n", argv[0]);
        return 2;
    }
    VCoreApplication::addLibraryPath(VString::fromLocal8Bit(argv[1]));
    VScriptEngine engine;

    std::printf("available: %s\n", engine.availableExtensions().join(VString(", ")).toUtf8().constData());
    // Importing "greetings.formal" imports "greetings" first.
    VScriptValue result = engine.importExtension(VString("greetings.formal"));
    if (engine.hasUncaughtException()) {
        std::printf("import failed: %s\n", result.toString().toUtf8().constData());
        return 1;
    }
    std::printf("imported: %s\n", engine.importedExtensions().join(VString(", ")).toUtf8().constData());
    VScriptValue text =
        engine.evaluate(VString("greetings.hello('Ada') + ' ' + greetings.formal.hello('Ada')"));
    std::printf("%s\n", text.toString().toUtf8().constData());

    result = engine.importExtension(VString("no.such.thing"));
    std::printf("missing: %s\n", result.toString().toUtf8().constData());
    engine.clearExceptions();
    return 0;
}
