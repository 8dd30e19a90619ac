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

const VScriptValue &LentHandleSet::lendValue(JSValue value)
{
    // Handles never hold the original global object itself.
    if (value.isObject())
        value = m_valueRecord.engine->toUsableValue(value);
    return lend(m_value, m_valueRecord, value);
}

const VScriptString &LentHandleSet::lendName(const Identifier &name)
{
    m_nameRecord.identifier = name;
    VScriptStringPrivate::lend(m_name, &m_nameRecord);
    return m_name;
}

const VScriptString &LentHandleSet::lendName(uint32_t index)
{
    m_nameRecord.pendingIndex = index;
    VScriptStringPrivate::lend(m_name, &m_nameRecord);
    return m_name;
}

void LentHandleSet::reclaim(VScriptValue &handle, VScriptValuePrivate &record)
{
    if (VScriptValuePrivate::get(handle) == &record)
        VScriptValuePrivate::forget(handle);
    else if (VScriptValuePrivate::get(handle))
        handle = VScriptValue(); // what the host assigned to the handle
    record.engineValue = JSValue();
}

void LentHandleSet::reclaim()
{
    reclaim(m_object, m_objectRecord);
    reclaim(m_value, m_valueRecord);
    if (VScriptStringPrivate::get(m_name)) {
        VScriptStringPrivate::forget(m_name);
        // Released with the engine's identifier table current: the callback ran inside the engine.
        if (!m_nameRecord.identifier.isNull())
            m_nameRecord.identifier = Identifier();
        m_nameRecord.pendingIndex = VScriptStringPrivate::noPendingIndex;
    }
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
