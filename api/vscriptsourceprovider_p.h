#ifndef VSCRIPTSOURCEPROVIDER_P_H
#define VSCRIPTSOURCEPROVIDER_P_H

// The source text of one evaluate() call, shared by the executables compiled from it. While its
// engine lives, the provider is entered in the engine's `sourceProviders` under its id (its own
// address) and removes itself when the last executable lets it go; when the engine is destroyed
// first, the engine cuts it loose (engine() becomes null) and it outlives the engine silently.
// This is the one place that tells an attached agent of a text's load and unload: every text the
// engine runs under an id of its own (evaluate(), programs, eval code, the Function constructor)
// comes through here.

#include "SourceProvider.h"

#include <cstdint>

class VScriptEnginePrivate;

namespace VScript {

class UStringSourceProviderWithFeedback : public VS::UStringSourceProvider {
public:
    static VS::RefPtr<UStringSourceProviderWithFeedback>
    create(const VS::UString &source, const VS::UString &url, int lineNumber, VScriptEnginePrivate *engine)
    {
        return VS::adoptRef(new UStringSourceProviderWithFeedback(source, url, lineNumber, engine));
    }
    ~UStringSourceProviderWithFeedback() override;

    intptr_t sourceId() const { return asID(); }
    int lineNumber() const { return m_lineNumber; }
    VScriptEnginePrivate *engine() const { return m_engine; }
    // Called by the engine as it is destroyed.
    void disconnectFromEngine() { m_engine = nullptr; }

private:
    UStringSourceProviderWithFeedback(const VS::UString &source, const VS::UString &url, int lineNumber,
                                      VScriptEnginePrivate *engine);

    int m_lineNumber;
    VScriptEnginePrivate *m_engine;
};

} // namespace VScript

#endif // VSCRIPTSOURCEPROVIDER_P_H
