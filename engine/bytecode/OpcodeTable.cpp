#include "OpcodeTable.h"

#include "Assertions.h"

#include <atomic>
#include <mutex>
#include <unordered_map>

namespace VS {

namespace {

// Until an interpreter installs its handlers, an opcode word holds the opcode number itself.
struct InstalledTable {
    std::once_flag once;
    std::atomic<bool> installed{false};
    Opcode forward[numOpcodeIDs];
    std::unordered_map<Opcode, OpcodeID> reverse;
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
        for (unsigned i = 0; i < numOpcodeIDs; ++i) {
            installed.forward[i] = table[i];
            installed.reverse.emplace(table[i], static_cast<OpcodeID>(i));
        }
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
        return installed.reverse.count(opcode);
    return reinterpret_cast<uintptr_t>(opcode) < numOpcodeIDs;
}

OpcodeID opcodeIDFor(Opcode opcode)
{
    ASSERT(isOpcode(opcode));
    const InstalledTable &installed = installedTable();
    if (installed.installed.load(std::memory_order_acquire))
        return installed.reverse.find(opcode)->second;
    return static_cast<OpcodeID>(reinterpret_cast<uintptr_t>(opcode));
}

} // namespace VS
