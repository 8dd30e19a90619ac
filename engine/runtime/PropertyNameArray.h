#ifndef PropertyNameArray_h
#define PropertyNameArray_h

// The names an enumeration collects, in order, each once. add() removes duplicates (through a set
// of representations once the array is non-trivial); addKnownUnique() skips the check.

#include "HashSet.h"
#include "Identifier.h"
#include "Vector.h"

namespace VS {

class ExecState;
class JSGlobalData;

class PropertyNameArray {
public:
    explicit PropertyNameArray(JSGlobalData *globalData) : m_globalData(globalData) {}
    explicit PropertyNameArray(ExecState *);

    JSGlobalData *globalData() const { return m_globalData; }

    void add(const Identifier &identifier) { add(identifier.rep()); }
    void add(UStringImpl *);
    void addKnownUnique(UStringImpl *rep)
    {
        m_names.append(Identifier(m_globalData, rep));
        if (m_usesSet)
            m_set.add(rep);
    }

    size_t size() const { return m_names.size(); }
    const Identifier &operator[](size_t i) const { return m_names[i]; }
    const Identifier *begin() const { return m_names.begin(); }
    const Identifier *end() const { return m_names.end(); }
    bool contains(const Identifier &) const;

private:
    static constexpr size_t setThreshold = 20;

    JSGlobalData *m_globalData;
    Vector<Identifier, 20> m_names;
    HashSet<UStringImpl *> m_set;
    bool m_usesSet = false;
};

} // namespace VS

#endif // PropertyNameArray_h
