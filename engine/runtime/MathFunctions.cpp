#include "MathFunctions.h"

namespace VS {

double mathPow(double x, double y)
{
    if (std::isnan(y))
        return NAN;
    if (std::isinf(y) && std::fabs(x) == 1)
        return NAN;
    return std::pow(x, y);
}

double mathRound(double x)
{
    if (std::signbit(x) && x >= -0.5)
        return -0.0;
    double ceiling = std::ceil(x);
    // Equivalent to ceiling - x > 0.5, but exact: that difference can round to 0.5 (for
    // 0.49999999999999994 it does), while ceiling - 0.5 is exact wherever x has a fraction.
    return ceiling - 0.5 > x ? ceiling - 1 : ceiling;
}

} // namespace VS
