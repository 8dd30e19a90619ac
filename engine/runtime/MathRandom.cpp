#include "MathRandom.h"

#include "RandomNumber.h"

namespace VS {

MathRandom MathRandom::createSeeded()
{
    // randomNumber() is below 1, so the product is below 2^32 and the conversion is exact.
    return MathRandom(static_cast<uint32_t>(randomNumber() * 4294967296.0));
}

} // namespace VS
