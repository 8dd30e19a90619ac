/*
 * Produces every decimal digit of a double and rounds such digits as text. exactDecimalOf splits
 * the value into an integer mantissa and a power of two, folds that power into a BigInteger and
 * reads its digits back. roundToDigits then works only on the ExactDecimal, so rounding decides on
 * the true value, not on a shortened text.
 */
#include "ExactDecimal.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace VS {

namespace {

// An unsigned integer of any size, 32 bits a limb, least significant first.
class BigInteger {
public:
    // Zero gets no limbs at all, the form that isZero tests for.
    explicit BigInteger(uint64_t value)
    {
        for (; value; value >>= 32)
            m_limbs.push_back(static_cast<uint32_t>(value));
    }

    bool isZero() const { return m_limbs.empty(); }

    void multiply(uint32_t factor)
    {
        uint64_t carry = 0;
        for (uint32_t &limb : m_limbs) {
            // Cannot overflow: the largest limb times the largest factor plus the largest carry
            // still fits in 64 bits.
            uint64_t product = static_cast<uint64_t>(limb) * factor + carry;
            limb = static_cast<uint32_t>(product);
            carry = product >> 32;
        }
        if (carry)
            m_limbs.push_back(static_cast<uint32_t>(carry));
    }

    // Divides in place and answers the remainder.
    uint32_t divide(uint32_t divisor)
    {
        uint64_t remainder = 0;
        // Goes from the top limb down. The remainder stays below the divisor, so each partial
        // quotient fits one limb.
        for (size_t i = m_limbs.size(); i-- > 0;) {
            uint64_t current = (remainder << 32) | m_limbs[i];
            m_limbs[i] = static_cast<uint32_t>(current / divisor);
            remainder = current % divisor;
        }
        // Dropping zero top limbs keeps isZero true for a zero value, which is what ends the loop
        // in decimalText.
        while (!m_limbs.empty() && !m_limbs.back())
            m_limbs.pop_back();
        return static_cast<uint32_t>(remainder);
    }

    // Consumes the number: it is zero afterwards. Nine digits are peeled off per division, lowest
    // first, and the zeros that pad the top chunk are stripped before reversing.
    std::string decimalText()
    {
        std::string reversed;
        while (!isZero()) {
            uint32_t chunk = divide(1000000000u);
            for (int i = 0; i < 9; ++i, chunk /= 10)
                reversed.push_back(static_cast<char>('0' + chunk % 10));
        }
        while (!reversed.empty() && reversed.back() == '0')
            reversed.pop_back();
        return std::string(reversed.rbegin(), reversed.rend());
    }

private:
    std::vector<uint32_t> m_limbs;
};

void removeTrailingZeros(std::string &digits)
{
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
}

} // namespace

ExactDecimal exactDecimalOf(double magnitude)
{
    ExactDecimal result;
    magnitude = std::fabs(magnitude);
    // Zero must leave here, since the loop that shifts out low zero bits would never end on it.
    if (magnitude == 0 || !std::isfinite(magnitude))
        return result;

    // magnitude = mantissa × 2^exponent with an odd integer mantissa.
    int exponent;
    double fraction = std::frexp(magnitude, &exponent);
    // The fraction lies in [0.5, 1) with at most 53 significant bits, so scaling by 2^53 gives an
    // exact integer.
    uint64_t mantissa = static_cast<uint64_t>(std::ldexp(fraction, 53));
    exponent -= 53;
    while (!(mantissa & 1)) {
        mantissa >>= 1;
        ++exponent;
    }

    BigInteger value(mantissa);
    // A negative power of two is a power of five over the same power of ten.
    int powerOfTen = 0;
    for (; exponent > 0; --exponent)
        value.multiply(2);
    // 0.375 is 3 × 2^-3: three multiplications by 5 give 375 with powerOfTen -3, so decimalPoint
    // becomes 0.
    for (; exponent < 0; ++exponent, --powerOfTen)
        value.multiply(5);
    std::string integerDigits = value.decimalText();
    // Counted before trailing zeros go: 1000 has four digits, so it ends as "1" with decimalPoint
    // 4.
    result.decimalPoint = static_cast<int>(integerDigits.size()) + powerOfTen;
    result.digits = std::move(integerDigits);
    removeTrailingZeros(result.digits);
    return result;
}

void roundToDigits(ExactDecimal &decimal, int count)
{
    if (count >= static_cast<int>(decimal.digits.size()))
        return;
    // The digits are exact, so the first dropped one settles the rounding alone. A negative count
    // never rounds up.
    bool roundUp = count >= 0 && decimal.digits[static_cast<size_t>(count)] >= '5';
    if (count <= 0) {
        if (roundUp) {
            decimal.digits = "1";
            ++decimal.decimalPoint;
        } else {
            decimal.digits.clear();
            decimal.decimalPoint = 0;
        }
        return;
    }
    decimal.digits.resize(static_cast<size_t>(count));
    if (roundUp) {
        size_t i = decimal.digits.size();
        // Carries through nines: "996" cut to two digits turns "99" into "00", then "100" with
        // decimalPoint one higher, and finally "1".
        while (i > 0 && decimal.digits[i - 1] == '9')
            decimal.digits[--i] = '0';
        if (i == 0) {
            decimal.digits.insert(decimal.digits.begin(), '1');
            ++decimal.decimalPoint;
        } else {
            ++decimal.digits[i - 1];
        }
    }
    removeTrailingZeros(decimal.digits);
}

} // namespace VS
