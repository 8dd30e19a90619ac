#ifndef FUZZAPPLICATION_H
#define FUZZAPPLICATION_H

// The application object that engines need, made once per fuzz process, with the message logger
// silenced: misuse warnings and script output are expected by the thousand.

#include <vcoreapplication.h>
#include <vlogging.h>

inline void ensureFuzzApplication()
{
    struct Application {
        static void quiet(VMsgType, const VMessageLogContext &, const VString &) {}
        Application() { vInstallMessageHandler(quiet); }
        int argc = 1;
        char name[5] = "fuzz";
        char *argv[2] = {name, nullptr};
        VCoreApplication application{argc, argv};
    };
    static Application *application = new Application;
    (void)application;
}

#endif // FUZZAPPLICATION_H
