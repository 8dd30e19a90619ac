/*
 * Keeps the application instance in an atomic pointer, and the library paths and translators in a
 * separate state behind one mutex, so both lists work without an application object. Paths are
 * made absolute before they are stored or compared, which lets plain string equality find
 * duplicates. A translation asks the installed translators from newest to oldest and falls back to
 * the source text; a translator takes itself off the list when it is destroyed.
 */
#include "vcoreapplication.h"

#include "vfileinfo.h"
#include "vlogging.h"
#include "vtranslator.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

class VCoreApplicationPrivate {
public:
    VStringList arguments;
};

namespace {

// Changed only by compare-exchange, so a second application object neither replaces the first nor
// clears the pointer when it goes away.
std::atomic<VCoreApplication *> currentInstance{nullptr};

// Process-wide state that exists independently of the application object.
struct SharedState {
    std::mutex mutex;
    VStringList libraryPaths;
    std::vector<VTranslator *> translators; // most recently installed last
};

SharedState &shared()
{
    // Created on first use and never deleted, so a translator destroyed during static destruction
    // still finds a live mutex and list.
    static SharedState *state = new SharedState;
    return *state;
}

VString absoluteCleanPath(const VString &path)
{
    return VFileInfo(path).absoluteFilePath();
}

VString substituteCount(VString text, int n)
{
    // A negative n means that no count was given, and "%n" stays in the text. With n = 3, "%n
    // files" becomes "3 files".
    if (n < 0)
        return text;
    return text.replace(VString::fromLatin1("%n"), VString::number(n));
}

} // namespace

VCoreApplication::VCoreApplication(int &argc, char **argv) : d(new VCoreApplicationPrivate)
{
    for (int i = 0; i < argc && argv && argv[i]; ++i)
        d->arguments.append(VString::fromLocal8Bit(argv[i]));
    VCoreApplication *expected = nullptr;
    // The losing object keeps its own arguments, but arguments() reads those of the instance. It
    // is not promoted later: once the first object is gone, instance() answers null.
    if (!currentInstance.compare_exchange_strong(expected, this))
        vWarning("VCoreApplication: an application object already exists; the new one is not the instance");
}

VCoreApplication::~VCoreApplication()
{
    VCoreApplication *expected = this;
    currentInstance.compare_exchange_strong(expected, nullptr);
    delete d;
}

VCoreApplication *VCoreApplication::instance()
{
    return currentInstance.load();
}

VStringList VCoreApplication::arguments()
{
    VCoreApplication *app = instance();
    return app ? app->d->arguments : VStringList();
}

VStringList VCoreApplication::libraryPaths()
{
    SharedState &state = shared();
    std::lock_guard<std::mutex> lock(state.mutex);
    return state.libraryPaths;
}

void VCoreApplication::setLibraryPaths(const VStringList &paths)
{
    // Built before the lock is taken, so path resolution does not hold up other threads. The first
    // of several equal paths keeps its place.
    VStringList cleaned;
    for (const VString &path : paths) {
        if (path.isEmpty())
            continue;
        const VString absolute = absoluteCleanPath(path);
        if (!cleaned.contains(absolute))
            cleaned.append(absolute);
    }
    SharedState &state = shared();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.libraryPaths = cleaned;
}

void VCoreApplication::addLibraryPath(const VString &path)
{
    if (path.isEmpty())
        return;
    const VString absolute = absoluteCleanPath(path);
    SharedState &state = shared();
    std::lock_guard<std::mutex> lock(state.mutex);
    // Removing first turns a repeated add into a move: adding /y to [/x, /y] gives [/y, /x].
    state.libraryPaths.removeAll(absolute);
    state.libraryPaths.prepend(absolute);
}

void VCoreApplication::removeLibraryPath(const VString &path)
{
    if (path.isEmpty())
        return;
    // Cleaned the same way as on adding, otherwise a relative spelling would not match the stored
    // entry.
    const VString absolute = absoluteCleanPath(path);
    SharedState &state = shared();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.libraryPaths.removeAll(absolute);
}

bool VCoreApplication::installTranslator(VTranslator *translator)
{
    if (!translator)
        return false;
    SharedState &state = shared();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (std::find(state.translators.begin(), state.translators.end(), translator) != state.translators.end())
        return false;
    state.translators.push_back(translator);
    return true;
}

bool VCoreApplication::removeTranslator(VTranslator *translator)
{
    SharedState &state = shared();
    std::lock_guard<std::mutex> lock(state.mutex);
    auto found = std::find(state.translators.begin(), state.translators.end(), translator);
    if (found == state.translators.end())
        return false;
    state.translators.erase(found);
    return true;
}

VString VCoreApplication::translate(const char *context, const char *sourceText, const char *disambiguation,
                                    int n)
{
    // The translators are called on a copy, without the mutex: it is not recursive, so a
    // translator that installs or removes another one would otherwise deadlock.
    std::vector<VTranslator *> translators;
    {
        SharedState &state = shared();
        std::lock_guard<std::mutex> lock(state.mutex);
        translators = state.translators;
    }
    for (auto it = translators.rbegin(); it != translators.rend(); ++it) {
        const VString translated = (*it)->translate(context, sourceText ? sourceText : "", disambiguation, n);
        // An empty answer means "not known here" and passes the question to the next older
        // translator.
        if (!translated.isEmpty())
            return substituteCount(translated, n);
    }
    return substituteCount(VString::fromUtf8(sourceText ? sourceText : ""), n);
}

VTranslator::~VTranslator()
{
    // Keeps the list free of dangling pointers; for a translator that was never installed this
    // finds nothing.
    VCoreApplication::removeTranslator(this);
}

VString vxTrId(const char *id, int n)
{
    // The id takes the place of the source text, which is why it comes back when no translator
    // answers.
    return VCoreApplication::translate(nullptr, id, nullptr, n);
}
