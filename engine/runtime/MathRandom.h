#ifndef MathRandom_h
#define MathRandom_h

// The generator behind Math.random: two 32-bit state words, advanced once per call and never
// reseeded. Each global object's data record holds one, so separate global objects draw
// independent sequences. The words are 32 bits on every build, and so is the sequence.

#include <cstdint>

namespace VS {

class MathRandom {
public:
    explicit MathRandom(uint32_t seed) : m_low(seed ^ 0x49616E42u), m_high(seed) {}
    // Seeded from the process-wide randomNumber().
    static MathRandom createSeeded();

    // A double in [0, 1) carrying the 32 bits of the new high word.
    double next()
    {
        advance();
        return m_high * (1.0 / 4294967296.0);
    }
    void advance()
    {
        m_high = ((m_high << 16) | (m_high >> 16)) + m_low;
        m_low += m_high;
    }

    uint32_t low() const { return m_low; }
    uint32_t high() const { return m_high; }

private:
    uint32_t m_low;
    uint32_t m_high;
};

} // namespace VS

#endif // MathRandom_h
