#include "RandomNumber.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <unistd.h>

namespace VS {

double randomNumber()
{
    // lrand48 keeps hidden state of its own, so seeding and drawing share one lock.
    static std::mutex generatorLock;
    static bool seeded = false;
    std::lock_guard<std::mutex> lock(generatorLock);
    if (!seeded) {
        uint64_t microseconds = static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(
                                                          std::chrono::system_clock::now().time_since_epoch())
                                                          .count());
        uint64_t seed = microseconds * static_cast<uint64_t>(getpid());
        // srand48 uses the low 32 bits of its argument, whatever the width of long.
        srand48(static_cast<long>(static_cast<uint32_t>(seed)));
        seeded = true;
    }
    uint64_t first = static_cast<uint64_t>(lrand48()) & 0x7FFFFFFEu;
    uint64_t second = static_cast<uint64_t>(lrand48()) & 0x7FFFFFFEu;
    uint64_t bits = ((first << 31) | second) & ((uint64_t(1) << 53) - 1);
    return static_cast<double>(bits) / 9007199254740992.0;
}

} // namespace VS
