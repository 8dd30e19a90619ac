#include "vscriptlenthandles_p.h"

#include "vscriptengine_p.h"

#include "MarkStack.h"

using namespace VS;

namespace VScript {

LentHandleSet::LentHandleSet(VScriptEnginePrivate *engine)
    : m_nameRecord(engine, Identifier(), VScriptStringPrivate::StackAllocated)
{
    for (VScriptValuePrivate *record : {&m_objectRecord, &m_valueRecord}) {
        record->engine = engine;
        record->borrowed = true;
    }
    // The set's own reference: no handle ever frees the name record.
    m_nameRecord.ref.store(1, std::memory_order_relaxed);
}

LentHandleSet::~LentHandleSet() = default;

JSValue LentHandleSet::usableValue(JSValue value) const
{
    return m_valueRecord.engine->toUsableValue(value);
}

const VScriptString &LentHandleSet::lendName(const Identifier &name)
{
    m_nameRecord.identifier = name;
    VScriptStringPrivate::lend(m_name, &m_nameRecord);
    return m_name;
}

void LentHandleSet::releaseAssigned(VScriptValue &handle)
{
    handle = VScriptValue();
}

void LentHandleSet::releaseName()
{
    // Released with the engine's identifier table current: the callback ran inside the engine.
    m_nameRecord.identifier = Identifier();
}

void LentHandleSet::mark(MarkStack &markStack)
{
    for (VScriptValuePrivate *record : {&m_objectRecord, &m_valueRecord}) {
        if (record->engineValue.isCell())
            markStack.append(record->engineValue);
    }
}

void LentHandleStack::mark(MarkStack &markStack)
{
    for (size_t i = 0; i < m_depth; ++i)
        m_sets[i]->mark(markStack);
}

} // namespace VScript
