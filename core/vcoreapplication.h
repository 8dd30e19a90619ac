#ifndef VCOREAPPLICATION_H
#define VCOREAPPLICATION_H

// The application object: at most one exists at a time, and instance() answers it (null when
// none exists). It keeps the program's arguments, the library paths where plug-ins and script
// extensions are looked for, and the installed translators. Library paths never come from the
// environment or the current directory: the list starts empty and holds only what the host adds,
// each entry made absolute and cleaned ("a/./b/../c" -> "/cwd/a/c"), without duplicates. Library
// paths and translators are process-wide and usable before an application object exists.

#include <vglobal.h>
#include <vstring.h>
#include <vstringlist.h>

class VEvent;
class VObject;
class VTranslator;
class VCoreApplicationPrivate;

class V_CORE_EXPORT VCoreApplication {
public:
    // `argc` and `argv` must stay valid for the life of the object.
    VCoreApplication(int &argc, char **argv);
    virtual ~VCoreApplication();
    VCoreApplication(const VCoreApplication &) = delete;
    VCoreApplication &operator=(const VCoreApplication &) = delete;

    static VCoreApplication *instance();
    // The arguments the instance was built with (local 8-bit text); empty without an instance.
    static VStringList arguments();

    static VStringList libraryPaths();
    static void setLibraryPaths(const VStringList &paths);
    // Puts `path` first (moving it there when it is already listed); an empty path is ignored.
    static void addLibraryPath(const VString &path);
    static void removeLibraryPath(const VString &path);

    // The most recently installed translator is asked first. Answers false for null or an
    // already installed translator.
    static bool installTranslator(VTranslator *translator);
    static bool removeTranslator(VTranslator *translator);
    // The first non-empty translation of `sourceText` (UTF-8) in `context`, else `sourceText`
    // itself; with n >= 0 every "%n" of the result becomes the decimal n.
    static VString translate(const char *context, const char *sourceText,
                             const char *disambiguation = nullptr, int n = -1);

    // Events: delivered by the object model.
    static void processEvents();
    static void postEvent(VObject *receiver, VEvent *event);
    static void sendPostedEvents(VObject *receiver = nullptr, int eventType = 0);
    static void removePostedEvents(VObject *receiver, int eventType = 0);

private:
    VCoreApplicationPrivate *d;
};

// The translation of the text identified by `id` (translators asked with a null context), else
// the id itself; "%n" is replaced as in translate().
V_CORE_EXPORT VString vxTrId(const char *id, int n = -1);

#endif // VCOREAPPLICATION_H
