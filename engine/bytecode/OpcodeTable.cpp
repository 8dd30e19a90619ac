#include "OpcodeTable.h"

#include "Assertions.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

namespace VS {

namespace {

// Until an interpreter installs its handlers, an opcode word holds the opcode number itself.
// Afterwards a handler address maps back to its number through a direct table: the distance from
// the lowest handler, shifted right as far as the handlers stay apart, indexes the number plus one
// (0 for no handler).
struct InstalledTable {
    std::once_flag once;
    std::atomic<bool> installed{false};
    Opcode forward[numOpcodeIDs];
    uintptr_t lowest = 0;
    unsigned shift = 0;
    std::vector<uint8_t> reverse;

    size_t slotOf(Opcode opcode) const { return (reinterpret_cast<uintptr_t>(opcode) - lowest) >> shift; }

    // The number of a handler address, or numOpcodeIDs when it is none.
    unsigned find(Opcode opcode) const
    {
        if (reinterpret_cast<uintptr_t>(opcode) < lowest)
            return numOpcodeIDs;
        size_t slot = slotOf(opcode);
        if (slot >= reverse.size() || !reverse[slot])
            return numOpcodeIDs;
        unsigned id = reverse[slot] - 1u;
        return forward[id] == opcode ? id : numOpcodeIDs;
    }

    void build()
    {
        static_assert(numOpcodeIDs < 255, "opcode numbers plus one fit a byte");
        uintptr_t highest = 0;
        lowest = UINTPTR_MAX;
        for (Opcode opcode : forward) {
            lowest = std::min(lowest, reinterpret_cast<uintptr_t>(opcode));
            highest = std::max(highest, reinterpret_cast<uintptr_t>(opcode));
        }
        // The widest shift that keeps every handler in a slot of its own; handlers are at least a
        // few bytes apart, so the table stays a small fraction of the code's size.
        for (shift = 12;; --shift) {
            std::vector<uint8_t> table(((highest - lowest) >> shift) + 1);
            bool distinct = true;
            for (unsigned i = 0; i < numOpcodeIDs && distinct; ++i) {
                uint8_t &slot = table[slotOf(forward[i])];
                distinct = !slot;
                slot = uint8_t(i + 1);
            }
            if (distinct || !shift) {
                ASSERT(distinct);
                reverse = std::move(table);
                return;
            }
        }
    }
};

InstalledTable &installedTable()
{
    static InstalledTable table;
    return table;
}

} // namespace

// Every interpreter has the same handlers, so the first installation stands; engines on other
// threads that install later wait for it to finish.
void installOpcodeTable(const Opcode *table)
{
    InstalledTable &installed = installedTable();
    std::call_once(installed.once, [&] {
        for (unsigned i = 0; i < numOpcodeIDs; ++i)
            installed.forward[i] = table[i];
        installed.build();
        installed.installed.store(true, std::memory_order_release);
    });
}

Opcode getOpcode(OpcodeID id)
{
    const InstalledTable &installed = installedTable();
    if (installed.installed.load(std::memory_order_acquire))
        return installed.forward[id];
    return reinterpret_cast<Opcode>(static_cast<uintptr_t>(id));
}

bool isOpcode(Opcode opcode)
{
    const InstalledTable &installed = installedTable();
    if (installed.installed.load(std::memory_order_acquire))
        return installed.find(opcode) != numOpcodeIDs;
    return reinterpret_cast<uintptr_t>(opcode) < numOpcodeIDs;
}

OpcodeID opcodeIDFor(Opcode opcode)
{
    ASSERT(isOpcode(opcode));
    const InstalledTable &installed = installedTable();
    if (installed.installed.load(std::memory_order_acquire))
        return static_cast<OpcodeID>(installed.find(opcode));
    return static_cast<OpcodeID>(reinterpret_cast<uintptr_t>(opcode));
}

} // namespace VS
