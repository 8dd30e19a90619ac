#include "vscriptstring.h"

#include "vscriptengine_p.h"
#include "vscriptstring_p.h"

using namespace VS;

const Identifier &VScriptStringPrivate::name()
{
    if (identifier.isNull() && hasPendingIndex()) {
        VScript::APIShim shim(engine);
        identifier = Identifier::from(engine->globalData.get(), pendingIndex);
    }
    return identifier;
}

void VScriptStringPrivate::detach()
{
    engine = nullptr;
    identifier = Identifier();
    pendingIndex = noPendingIndex;
    prev = next = nullptr;
}

static void derefString(VScriptStringPrivate *record)
{
    if (!record)
        return;
    // The only holder needs no atomic decrement: no other handle exists to be copied meanwhile.
    if (record->ref.load(std::memory_order_acquire) == 1)
        record->ref.store(0, std::memory_order_relaxed);
    else if (record->ref.fetch_sub(1, std::memory_order_acq_rel) != 1)
        return;
    if (VScriptEnginePrivate *engine = record->engine) {
        VScript::APIShim shim(engine);
        record->identifier = Identifier();
        engine->unregisterString(record);
    }
    delete record;
}

namespace {

// Whether the name of `record` is the array index `index`.
bool namesIndex(const VScriptStringPrivate &record, uint32_t index)
{
    if (record.hasPendingIndex())
        return record.pendingIndex == index;
    // Only a name that starts with a digit can be an index: most names fail here, unparsed.
    const UString &text = record.identifier.ustring();
    if (!text.size() || text.data()[0] < '0' || text.data()[0] > '9')
        return false;
    bool isIndex = false;
    uint32_t value = text.toArrayIndex(&isIndex);
    return isIndex && value == index;
}

} // namespace

VScriptString::VScriptString() : d_ptr(nullptr) {}

VScriptString::VScriptString(VScriptStringPrivate *record) : d_ptr(record)
{
    if (d_ptr)
        d_ptr->ref.fetch_add(1, std::memory_order_relaxed);
}

VScriptString::VScriptString(const VScriptString &other) : d_ptr(other.d_ptr)
{
    if (!d_ptr)
        return;
    if (d_ptr->kind == VScriptStringPrivate::StackAllocated && d_ptr->engine) {
        // A record that lives only for one callback is copied into a registered one.
        VScriptStringPrivate *record =
            new VScriptStringPrivate(d_ptr->engine, d_ptr->name(), VScriptStringPrivate::HeapAllocated);
        d_ptr->engine->registerString(record);
        d_ptr = record;
    }
    d_ptr->ref.fetch_add(1, std::memory_order_relaxed);
}

VScriptString &VScriptString::operator=(const VScriptString &other)
{
    if (d_ptr == other.d_ptr)
        return *this;
    // Copying first applies the stack-record rule here too; after the swap, the copy's destructor
    // releases the old record.
    VScriptString copy(other);
    std::swap(d_ptr, copy.d_ptr);
    return *this;
}

VScriptString::~VScriptString()
{
    derefString(d_ptr);
}

bool VScriptString::isValid() const
{
    return d_ptr && d_ptr->engine;
}

bool VScriptString::operator==(const VScriptString &other) const
{
    if (!isValid() || !other.isValid())
        return isValid() == other.isValid();
    if (d_ptr == other.d_ptr)
        return true;
    // Within one engine an index and a name are the same text exactly when the name is that
    // index written canonically, so neither needs interning.
    if (d_ptr->engine == other.d_ptr->engine) {
        if (d_ptr->hasPendingIndex())
            return namesIndex(*other.d_ptr, d_ptr->pendingIndex);
        if (other.d_ptr->hasPendingIndex())
            return namesIndex(*d_ptr, other.d_ptr->pendingIndex);
    }
    return d_ptr->name() == other.d_ptr->name();
}

quint32 VScriptString::toArrayIndex(bool *ok) const
{
    bool valid = false;
    quint32 index = 0;
    if (isValid() && d_ptr->hasPendingIndex()) {
        valid = true;
        index = d_ptr->pendingIndex;
    } else if (isValid()) {
        index = d_ptr->identifier.toArrayIndex(&valid);
    }
    if (ok)
        *ok = valid;
    return valid ? index : quint32(-1);
}

VString VScriptString::toString() const
{
    if (!isValid())
        return VString();
    if (d_ptr->identifier.isNull() && d_ptr->hasPendingIndex())
        return VString::number(d_ptr->pendingIndex);
    return toVString(d_ptr->identifier.ustring());
}

VScriptString::operator VString() const
{
    return toString();
}

uint vHash(const VScriptString &key)
{
    VScriptStringPrivate *record = VScriptStringPrivate::get(key);
    if (!key.isValid())
        return 0;
    uintptr_t identity = reinterpret_cast<uintptr_t>(record->name().rep());
    return static_cast<uint>(identity ^ (static_cast<uint64_t>(identity) >> 32));
}
