// Math's numeric rules beyond the C library (pow, round, max, min) and the Math.random generator.

#include "MathFunctions.h"
#include "MathRandom.h"
#include "NumberTestSupport.h"
#include "RandomNumber.h"

#include <limits>
#include <set>
#include <vector>

namespace VS {
namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

TEST(MathPow, NaNCases)
{
    // C's pow returns 1 for a base of 1 with any exponent and for -1 with an infinite one, whereas
    // NaN is expected here. An exponent of zero still gives 1, even for a NaN base. The double
    // nearest 1/3 is no integer, so a negative base such as -8 has no real result.
    struct Case {
        double x, y, expected;
    } cases[] = {
        {1, inf, nan},   {1, -inf, nan},     {-1, inf, nan},   {-1, -inf, nan}, {1, nan, nan},
        {nan, nan, nan}, {nan, 0, 1},        {nan, -0.0, 1},   {2, inf, inf},   {0.5, inf, 0},
        {2, 10, 1024},   {-8, 1.0 / 3, nan}, {-0.0, -1, -inf}, {0, -1, inf},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "pow(" << c.x << ", " << c.y << ")");
        EXPECT_PRED2(sameNumber, mathPow(c.x, c.y), c.expected);
    }
}

TEST(MathRound, HalvesAndSignedZeros)
{
    // Halves go towards positive infinity, so -2.5 gives -2, and results from -0.5 up to -0 keep
    // the minus sign. Computing floor(x + 0.5) would fail for 0.49999999999999994, because that
    // sum rounds to 1 before the floor. From 2^52 up every double is already an integer and must
    // come back unchanged.
    struct Case {
        double x, expected;
    } cases[] = {
        {2.5, 3},
        {-2.5, -2},
        {0.5, 1},
        {-0.5, -0.0},
        {-0.2, -0.0},
        {-0.0, -0.0},
        {0.0, 0.0},
        {0.49999999999999994, 0},
        {-0.5000000000000001, -1},
        {1.4999999999999998, 1},
        {-1.5, -1},
        {4503599627370495.5, 4503599627370496},
        {9007199254740993.0, 9007199254740992.0},
        {-9007199254740992.0, -9007199254740992.0},
        {1e300, 1e300},
        {inf, inf},
        {-inf, -inf},
        {nan, nan},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "round(" << c.x << ")");
        EXPECT_PRED2(sameNumber, mathRound(c.x), c.expected);
    }
}

// Records which arguments were converted, and can fail the conversion of one of them.
struct ArgumentList {
    explicit ArgumentList(std::vector<double> arguments) : values(std::move(arguments)) {}

    std::vector<double> values;
    // The largest size_t matches no real index, so no conversion fails unless a test sets this.
    size_t failingIndex = static_cast<size_t>(-1);
    // Holds the indices in call order and is not cleared between converters made from the same
    // list.
    std::vector<size_t> converted;

    // The returned callable keeps a pointer to this object, so the list must outlive it and stay
    // in place.
    auto converter()
    {
        return [this](size_t index, double &value) {
            // The index is recorded before the failure check, so a failed conversion is listed
            // too.
            converted.push_back(index);
            value = index == failingIndex ? 0 : values[index];
            return index != failingIndex;
        };
    }
};

TEST(MathMaxMin, FoldResults)
{
    // With no arguments each fold returns its starting value, -inf for max and inf for min. Zeros
    // are ordered by sign, -0 below 0, whichever comes first.
    struct Case {
        std::vector<double> arguments;
        double max, min;
    } cases[] = {
        {{}, -inf, inf},
        {{3}, 3, 3},
        {{1, 5, -2}, 5, -2},
        {{-0.0, 0.0}, 0.0, -0.0},
        {{0.0, -0.0}, 0.0, -0.0},
        {{-0.0, -0.0}, -0.0, -0.0},
        {{-inf, -inf}, -inf, -inf},
        {{1, nan, 2}, nan, nan},
        {{inf, -inf}, inf, -inf},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        ArgumentList arguments(c.arguments);
        EXPECT_PRED2(sameNumber, mathMax(c.arguments.size(), arguments.converter()), c.max);
        EXPECT_PRED2(sameNumber, mathMin(c.arguments.size(), arguments.converter()), c.min);
    }
}

TEST(MathMaxMin, NoArgumentIsConvertedAfterTheFirstNaN)
{
    ArgumentList maxArguments({1, nan, 7, 8});
    EXPECT_TRUE(std::isnan(mathMax(4, maxArguments.converter())));
    // Index 1 holds the NaN, so the 7 and 8 after it must not be converted, which a script could
    // observe.
    EXPECT_EQ(maxArguments.converted, (std::vector<size_t>{0, 1}));

    ArgumentList minArguments({nan, 7});
    EXPECT_TRUE(std::isnan(mathMin(2, minArguments.converter())));
    EXPECT_EQ(minArguments.converted, (std::vector<size_t>{0}));
}

TEST(MathMaxMin, AFailedConversionEndsTheFold)
{
    ArgumentList arguments({1, 2, 3});
    arguments.failingIndex = 1;
    // The result is ignored; what counts is that index 2 is not asked for after index 1 fails.
    mathMax(3, arguments.converter());
    EXPECT_EQ(arguments.converted, (std::vector<size_t>{0, 1}));
}

TEST(MathRandom, SeedingAndSteps)
{
    // low and high are the state after the step, and value is that high word divided by 2^32:
    // 0x49616e42 is 1231121986, which gives 0.28664.
    struct Step {
        uint32_t low, high;
        double value;
    };
    struct Case {
        uint32_t seed;
        Step steps[3];
    } cases[] = {
        {0,
         {{0x92c2dc84, 0x49616e42, 0.2866429244168103},
          {0x93c80269, 0x010525e5, 0.003984802635386586},
          {0x4d7505d7, 0xb9ad036e, 0.7252962249331176}}},
        {0x12345678,
         {{0x0d2282a8, 0xb1cd4a6e, 0.6945387381128967},
          {0x64b3b71d, 0x57913475, 0.34205940109677613},
          {0xfddcc5cb, 0x99290eae, 0.5982827353291214}}},
        {0xffffffff,
         {{0x6d3d2379, 0xb69e91bc, 0.7133570751175284},
          {0x6c36fd90, 0xfef9da17, 0.9959999376442283},
          {0xb285fa19, 0x464efc89, 0.2746427378151566}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.seed);
        MathRandom generator(c.seed);
        EXPECT_EQ(generator.high(), c.seed);
        // As the two words differ by a nonzero constant, no seed can make both zero.
        EXPECT_EQ(generator.low(), c.seed ^ 0x49616E42u);
        for (const Step &step : c.steps) {
            // next() has to run before the words are read. Exact equality is fine, since a 32-bit
            // integer over 2^32 fits a double without rounding.
            EXPECT_EQ(generator.next(), step.value);
            EXPECT_EQ(generator.low(), step.low);
            EXPECT_EQ(generator.high(), step.high);
        }
    }
}

TEST(MathRandom, ValuesStayBelowOne)
{
    // A high word of all ones gives the largest value, still below 1.
    MathRandom generator(0xffffffff);
    for (int i = 0; i < 100000; ++i) {
        double value = generator.next();
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 1);
    }
    // The product is 1 - 2^-32, which needs 32 significant bits and so does not round up to 1.
    EXPECT_LT(0xffffffffu * (1.0 / 4294967296.0), 1.0);
}

TEST(MathRandom, SeparatelySeededGeneratorsDiffer)
{
    std::set<double> firstValues;
    for (int i = 0; i < 8; ++i)
        firstValues.insert(MathRandom::createSeeded().next());
    // The set merges equal values, so this fails only if all eight generators start with the same
    // number.
    EXPECT_GT(firstValues.size(), 1u);
}

TEST(RandomNumber, FiftyThreeBitsBelowOne)
{
    for (int i = 0; i < 10000; ++i) {
        double value = randomNumber();
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 1);
        // Scaling by 2^53 is exact, so a whole product shows that the value is a multiple of
        // 2^-53.
        ASSERT_EQ(value * 9007199254740992.0, std::floor(value * 9007199254740992.0));
    }
}

} // namespace
} // namespace VS
