#include "calc/cap_lines.h"

#include <gtest/gtest.h>

#include <string>

#include "calc/number_text.h"
#include "tests/calc/result_line_printer.h"

namespace {

// Button ids by what they show.
constexpr int16_t multiplierNone = 301, times0 = 302, times1 = 303, times2 = 304, times3 = 305, times4 = 306,
                  times5 = 307, times8 = 308, times9 = 309;
constexpr int16_t letterNone = 201, letterB = 202, letterC = 203, letterD = 204, letterF = 205, letterG = 206,
                  letterH = 207, letterJ = 208, letterK = 209, letterM = 210;

struct CapCase {
    const char* digits;  // as typed
    int16_t multiplierId;
    int16_t letterId;
    const char* code;  // as line 1 shows it
    const char* picofarads;
    const char* microfarads;
    const char* tolerance;
};

std::vector<ResultLine> Expected(const CapCase& c) {
    return {
        {1, blueText, "               You entered a capacitor encoded   " + std::string(c.code)},
        {6, blackText, "          picofarads   ->  " + std::string(c.picofarads) + " pF"},
        {8, blackText, "          microfarads ->  " + std::string(c.microfarads) + " uF"},
        {10, blackText, "          tolerance     ->   " + std::string(c.tolerance)},
    };
}

const CapCase capCases[] = {
    {"10", multiplierNone, letterNone, "10  ", "10.0", "0.0000100", "not specified"},
    {"47", times3, letterK, "473K", "47000.0", "0.0470000", "plus or minus  10 percent"},
    {"33", times1, letterJ, "331J", "330.0", "0.0003300", "plus or minus  5 percent"},
    // 0.22 pF: the factor 0.01 is the float 0.0099999998.
    {"22", times8, letterC, "228C", "0.2", "0.0000002", "plus or minus  0.25 pF"},
    // 0.15 and 0.85 pF come out just below, as floats, and round down; 0.75
    // pF is exact, and its microfarads, formed in double, round up.
    {"15", times8, letterNone, "158 ", "0.1", "0.0000001", "not specified"},
    {"85", times8, letterNone, "858 ", "0.8", "0.0000008", "not specified"},
    {"75", times8, letterNone, "758 ", "0.8", "0.0000008", "not specified"},
    {"47", times9, letterNone, "479 ", "4.7", "0.0000047", "not specified"},
    {"10", times8, letterNone, "108 ", "0.1", "0.0000001", "not specified"},
    {"100", times5, letterM, "1005M", "10000000.0", "10.0000000", "plus or minus  20 percent"},
    // "0" gives the factor of "None" but shows its digit.
    {"47", times0, letterNone, "470 ", "47.0", "0.0000470", "not specified"},
    {"99", times0, letterB, "990B", "99.0", "0.0000990", "plus or minus  0.1 pF"},
    {"10", times2, letterD, "102D", "1000.0", "0.0010000", "plus or minus  0.5 pF"},
    // The longest line, 65 characters; "%" is printed as it stands.
    {"100", times4, letterF, "1004F", "1000000.0", "1.0000000", "+/- 1.0 pF or if > than 10 pF +/- 1%"},
    {"47", multiplierNone, letterG, "47 G", "47.0", "0.0000470", "+/- 2.0 pF or if > than 10 pF +/- 2%"},
    {"68", times1, letterH, "681H", "680.0", "0.0006800", "plus or minus  3 percent"},
    // Read with atol: leading zeros go, the number ends at the first non-digit.
    {"047", times3, letterK, "473K", "47000.0", "0.0470000", "plus or minus  10 percent"},
    {"10.9", times1, letterNone, "101 ", "100.0", "0.0001000", "not specified"},
};

class CapLinesTest : public testing::TestWithParam<CapCase> {};

void PrintTo(const CapCase& c, std::ostream* os) {
    *os << '"' << c.digits << "\", " << c.multiplierId << ", " << c.letterId;
}

TEST_P(CapLinesTest, DrawsCodeCapacitanceAndTolerance) {
    const CapCase& c = GetParam();
    auto digits = static_cast<int16_t>(TextToLong(c.digits));
    EXPECT_EQ(CapResultLines(digits, c.multiplierId, c.letterId), Expected(c));
}

INSTANTIATE_TEST_SUITE_P(WorkedValues, CapLinesTest, testing::ValuesIn(capCases));

TEST(CapResultLines, RefusesIdsOutsideTheButtonGroups) {
    EXPECT_THROW(CapResultLines(47, 310, letterK), std::out_of_range);
    EXPECT_THROW(CapResultLines(47, times3, 200), std::out_of_range);
}

TEST(CapDigitsAccepted, AcceptsTenTo100AsRead) {
    struct {
        const char* text;
        bool accepted;
    } cases[] = {
        {"10", true},
        {"99", true},
        {"100", true},
        {"9", false},
        {"101", false},
        {"0", false},
        {"-47", false},
        {"", false},
        {"047", true},
        {"10.9", true},
        {"4 7", false},
        {"abc", false},
        // 65583 would be 47 in a 16-bit slot: judged before the narrowing.
        {"65583", false},
        {"99999999999999999999", false},
    };
    for (const auto& c : cases) EXPECT_EQ(CapDigitsAccepted(TextToLong(c.text)), c.accepted) << '"' << c.text << '"';
}

}  // namespace
