#ifndef MathFunctions_h
#define MathFunctions_h

// The numeric rules of the Math functions where they say more than the C library: pow's NaN
// cases, max and min with their treatment of NaN and signed zeros, and round. The other Math
// functions are the C library's functions of the same name (fabs for abs) applied to the
// converted arguments.

#include <cmath>
#include <cstddef>

namespace VS {

double mathPow(double x, double y);
// round half up, except that negative values from −0.5 up, and −0 itself, give −0.
double mathRound(double x);

// max/min fold their arguments left to right. `convertArgument(index, number)` converts argument
// `index` (with ToNumber, which may run script code) and answers false when the conversion left an
// exception pending; the fold then stops. After the first NaN no further argument is converted,
// so later valueOf functions are never called. No arguments give −Infinity (max) and +Infinity (min).
template <typename ArgumentConverter>
double mathMax(size_t argumentCount, ArgumentConverter &&convertArgument);
template <typename ArgumentConverter>
double mathMin(size_t argumentCount, ArgumentConverter &&convertArgument);

// One step of each fold: +0 beats −0 in max, −0 beats +0 in min, NaN wins both.
inline double mathMaxStep(double result, double value)
{
    if (std::isnan(value))
        return value;
    if (value > result || (value == 0 && result == 0 && !std::signbit(value)))
        return value;
    return result;
}

inline double mathMinStep(double result, double value)
{
    if (std::isnan(value))
        return value;
    if (value < result || (value == 0 && result == 0 && std::signbit(value)))
        return value;
    return result;
}

template <typename ArgumentConverter>
double mathMax(size_t argumentCount, ArgumentConverter &&convertArgument)
{
    double result = -INFINITY;
    for (size_t index = 0; index < argumentCount; ++index) {
        double value;
        if (!convertArgument(index, value))
            break;
        result = mathMaxStep(result, value);
        if (std::isnan(result))
            break;
    }
    return result;
}

template <typename ArgumentConverter>
double mathMin(size_t argumentCount, ArgumentConverter &&convertArgument)
{
    double result = INFINITY;
    for (size_t index = 0; index < argumentCount; ++index) {
        double value;
        if (!convertArgument(index, value))
            break;
        result = mathMinStep(result, value);
        if (std::isnan(result))
            break;
    }
    return result;
}

} // namespace VS

#endif // MathFunctions_h
