#ifndef ExactDecimal_h
#define ExactDecimal_h

// The exact decimal expansion of a double (every binary fraction has a finite one), and rounding
// it to a number of digits, for the formatters that must round the value itself rather than its
// shortest text (toFixed, toExponential, toPrecision).

#include <string>

namespace VS {

// value = 0.digits × 10^decimalPoint; digits has no leading or trailing zeros, and is empty for 0.
struct ExactDecimal {
    std::string digits;
    int decimalPoint = 0;
};

// All digits of a finite magnitude (the sign is ignored).
ExactDecimal exactDecimalOf(double magnitude);

// Keeps the first count digits, rounding half up: a tie goes to the larger magnitude. With a count
// of 0 or less nothing is kept: the result is 0 (no digits), or 1 at the position above the first
// digit when a count of 0 rounds up. Trailing zeros are removed again.
void roundToDigits(ExactDecimal &, int count);

} // namespace VS

#endif // ExactDecimal_h
