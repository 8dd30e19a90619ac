#ifndef TypeInfo_h
#define TypeInfo_h

// The cell type and behaviour flags of every cell of one Structure. Types above StringType have
// children the collector must trace. DefaultHasInstance is derived: set exactly when
// HasInstanceCheck is set and CustomHasInstance is not.

#include <cstdint>

namespace VS {

enum JSType : uint8_t {
    PlainCellType = 0,
    NumberType = 3,
    StringType = 5,
    InternalCellType = 6,
    ObjectType = 7,
    GetterSetterType = 8,
};

static constexpr uint8_t ActsAsUndefined = 0x01;
static constexpr uint8_t HasInstanceCheck = 0x02;
static constexpr uint8_t CustomHasInstance = 0x04;
static constexpr uint8_t DefaultHasInstance = 0x08;
static constexpr uint8_t ThisNeedsConversion = 0x10;
static constexpr uint8_t CustomOwnPropertyLookup = 0x20;
static constexpr uint8_t CustomChildMarking = 0x40;
static constexpr uint8_t CustomPropertyNames = 0x80;

class TypeInfo {
public:
    TypeInfo(JSType type, uint8_t flags = 0) : m_type(type), m_flags(flags)
    {
        if ((m_flags & (HasInstanceCheck | CustomHasInstance)) == HasInstanceCheck)
            m_flags |= DefaultHasInstance;
    }

    JSType type() const { return static_cast<JSType>(m_type); }
    uint8_t flags() const { return m_flags; }
    bool hasChildren() const { return m_type > StringType; }

    bool masqueradesAsUndefined() const { return m_flags & ActsAsUndefined; }
    bool implementsHasInstance() const { return m_flags & HasInstanceCheck; }
    bool overridesHasInstance() const { return m_flags & CustomHasInstance; }
    bool implementsDefaultHasInstance() const { return m_flags & DefaultHasInstance; }
    bool needsThisConversion() const { return m_flags & ThisNeedsConversion; }
    bool overridesGetOwnPropertySlot() const { return m_flags & CustomOwnPropertyLookup; }
    bool overridesMarkChildren() const { return m_flags & CustomChildMarking; }
    bool overridesGetPropertyNames() const { return m_flags & CustomPropertyNames; }

private:
    uint8_t m_type;
    uint8_t m_flags;
};

} // namespace VS

#endif // TypeInfo_h
