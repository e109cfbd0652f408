#include "calc/number_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

struct DoubleCase {
    const char* text;
    double value;
};

const DoubleCase doubleCases[] = {
    {"", 0.0},
    {"abc", 0.0},
    {"12abc", 12.0},
    {"10uH", 10.0},
    {"1e1", 10.0},
    {"1E2", 100.0},
    {"1e+2", 100.0},
    {"1.5e2x", 150.0},
    {" 4.7", 4.7},
    {" \t\n\v\f\r7", 7.0},
    {"+5", 5.0},
    {"-5", -5.0},
    {".5", 0.5},
    {"5.", 5.0},
    {"-.5e-1", -0.05},
    {"0.1", 0.1},
    {"000123.4", 123.4},
    // An "e" without digits is not part of the number.
    {"1e", 1.0},
    {"1e+", 1.0},
    {"1e-", 1.0},
    {"1ex", 1.0},
    {"1 e5", 1.0},
    // No number at all.
    {".", 0.0},
    {"-", 0.0},
    {"+-5", 0.0},
    {"--5", 0.0},
    {"- 5", 0.0},
    {".e5", 0.0},
    {"e5", 0.0},
    // What the host's strtod would read further is not read here.
    {"nan", 0.0},
    {"NAN(1)", 0.0},
    {"inf", 0.0},
    {"-infinity", 0.0},
    {"0x10", 0.0},
    {"0x1p3", 0.0},
    {"4,7", 4.0},
    {"\xa0"
     "5",
     0.0},  // a non-breaking space is no blank in the "C" locale
    // Out of range: as strtod.
    {"1e999", HUGE_VAL},
    {"-1e999", -HUGE_VAL},
    {"1e99999999999999999999", HUGE_VAL},
    {"100000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000",
     HUGE_VAL},
    {"1e-999", 0.0},
    {"0.0000000001e-99999999999999999999", 0.0},
    {"0e99999", 0.0},
    {"1.7976931348623157e308", DBL_MAX},
    {"1.7976931348623159e308", HUGE_VAL},
};

class TextToDoubleTest : public testing::TestWithParam<DoubleCase> {};

void PrintTo(const DoubleCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

TEST_P(TextToDoubleTest, ReadsTheLongestDecimalPrefix) {
    const DoubleCase& c = GetParam();
    EXPECT_EQ(TextToDouble(c.text), c.value) << '"' << c.text << '"';
}

INSTANTIATE_TEST_SUITE_P(Table, TextToDoubleTest, testing::ValuesIn(doubleCases));

// Within the grammar the value is the one strtod gives, correctly rounded,
// denormals and the rounding edges at both ends of the range included.
TEST(TextToDouble, RoundsAsStrtodDoes) {
    const char* texts[] = {
        "9007199254740993",  // 2^53 + 1: the tie goes to the even neighbour
        "9007199254740995",
        "0.1000000000000000055511151231257827",
        "2.2250738585072011e-308",  // just below the smallest normal
        "2.2250738585072014e-308",
        "4.9e-324",                 // the smallest denormal
        "2.4703282292062328e-324",  // just above half of it: rounds up to it
        "2.4703282292062327e-324",  // just below: 0
        "1e-310",
        "123456789012345678901234567890e-5",
        "3.4028235677973366e38",
        "7.0710678118654752440",
        "-0.0000000000000000000000000000000000000000000001",
    };
    for (const char* text : texts) EXPECT_EQ(TextToDouble(text), std::strtod(text, nullptr)) << text;
}

TEST(TextToDouble, NegativeZeroIsZero) {
    EXPECT_EQ(TextToDouble("-0"), 0.0);
    EXPECT_EQ(TextToDouble("-1e-999"), 0.0);
}

TEST(TextToFloat, RoundsTheDoubleToTheStoredFloat) {
    EXPECT_EQ(TextToFloat("0.01"), 0.01f);
    EXPECT_LT(TextToFloat("0.01"), 0.01);
    EXPECT_EQ(TextToFloat("40.1"), 40.1f);
    EXPECT_LT(TextToFloat("40.1"), 40.1);
    EXPECT_EQ(TextToFloat("3.4028234e38"), FLT_MAX);
    EXPECT_EQ(TextToFloat("1e-50"), 0.0f);
    EXPECT_EQ(TextToFloat("abc"), 0.0f);
    // atof first, then the narrowing: this text lies just above the midpoint
    // between 1 and the next float, but its double is the midpoint itself,
    // which rounds to the even neighbour, 1.
    EXPECT_EQ(TextToFloat("1.0000000596046448"), 1.0f);
}

TEST(TextToFloat, BeyondTheFloatRangeIsInfinite) {
    const float inf = HUGE_VALF;
    EXPECT_EQ(TextToFloat("1e39"), inf);
    EXPECT_EQ(TextToFloat("-1e39"), -inf);
    EXPECT_EQ(TextToFloat("1e999"), inf);
    // At the midpoint above the largest float, ties go to infinity; from the
    // double just below it, the value is the largest float.
    EXPECT_EQ(TextToFloat("3.40282356779733661637539395458142568448e38"), inf);
    EXPECT_EQ(TextToFloat("3.4028235677973362e38"), FLT_MAX);
}

// The clamping cases are those of the system's long: 64 bits on Linux, 32
// on Windows (as in Windows 3.1).
static_assert(sizeof(long) == 8 || sizeof(long) == 4, "a long of 32 or 64 bits");

struct LongCase {
    const char* text;
    long value;
};

const LongCase longCases[] = {
    {"", 0},
    {"abc", 0},
    {"047", 47},
    {"10.9", 10},
    {"4 7", 4},
    {" -47", -47},
    {"+12", 12},
    {"+-1", 0},
    {"-", 0},
    {"0x10", 0},
    {"1e3", 1},
    {"\t100ohms", 100},
    {"65583", 65583},
#if LONG_MAX > 2147483647
    {"9223372036854775806", LONG_MAX - 1},
    {"9223372036854775807", LONG_MAX},
    {"9223372036854775808", LONG_MAX},
    {"-9223372036854775807", -LONG_MAX},
    {"-9223372036854775808", LONG_MIN},
    {"-9223372036854775809", LONG_MIN},
#else
    {"2147483646", LONG_MAX - 1},
    {"2147483647", LONG_MAX},
    {"2147483648", LONG_MAX},
    {"-2147483647", -LONG_MAX},
    {"-2147483648", LONG_MIN},
    {"-2147483649", LONG_MIN},
#endif
    {"99999999999999999999", LONG_MAX},
    {"-99999999999999999999", LONG_MIN},
};

class TextToLongTest : public testing::TestWithParam<LongCase> {};

void PrintTo(const LongCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

TEST_P(TextToLongTest, ReadsBlanksSignAndDigits) {
    const LongCase& c = GetParam();
    EXPECT_EQ(TextToLong(c.text), c.value) << '"' << c.text << '"';
}

INSTANTIATE_TEST_SUITE_P(Table, TextToLongTest, testing::ValuesIn(longCases));

}  // namespace
