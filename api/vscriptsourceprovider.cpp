#include "vscriptsourceprovider_p.h"

#include "vscriptengine_p.h"

#include "Debugger.h"

namespace VScript {

UStringSourceProviderWithFeedback::UStringSourceProviderWithFeedback(const VS::UString &source,
                                                                     const VS::UString &url, int lineNumber,
                                                                     VScriptEnginePrivate *engine)
    : VS::UStringSourceProvider(source, url), m_lineNumber(lineNumber), m_engine(engine)
{
    setMayContainByteOrderMarks(true);
    if (!m_engine)
        return;
    if (VS::Debugger *debugger = m_engine->debugger())
        debugger->scriptLoad(sourceId(), source, url, lineNumber);
    m_engine->sourceProviders[sourceId()] = this;
}

UStringSourceProviderWithFeedback::~UStringSourceProviderWithFeedback()
{
    if (!m_engine)
        return;
    if (VS::Debugger *debugger = m_engine->debugger())
        debugger->scriptUnload(sourceId());
    m_engine->sourceProviders.erase(sourceId());
}

} // namespace VScript
