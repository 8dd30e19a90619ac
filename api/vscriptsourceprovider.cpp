#include "vscriptsourceprovider_p.h"

#include "vscriptengine_p.h"

namespace VScript {

UStringSourceProviderWithFeedback::UStringSourceProviderWithFeedback(const VS::UString &source, const VS::UString &url,
                                                                     int lineNumber, VScriptEnginePrivate *engine)
    : VS::UStringSourceProvider(source, url), m_lineNumber(lineNumber), m_engine(engine)
{
    setMayContainByteOrderMarks(true);
    // Agents hear of the load here (scriptLoad) once they exist.
    if (m_engine)
        m_engine->sourceProviders[sourceId()] = this;
}

UStringSourceProviderWithFeedback::~UStringSourceProviderWithFeedback()
{
    // Agents hear of the unload here (scriptUnload) once they exist.
    if (m_engine)
        m_engine->sourceProviders.erase(sourceId());
}

} // namespace VScript
