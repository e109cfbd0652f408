/*
 * Checks the lines a coil calculation returns for a core button and a typed inductance. Each row
 * of the table goes through TextToFloat and CoilResultLines, and the result is compared whole with
 * the vector that Expected builds from the same row. Separate tests cover ids beside the core
 * buttons and the range an inductance must lie in.
 */
#include "calc/coil_lines.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "calc/number_text.h"
#include "tests/calc/result_line_printer.h"

namespace {

struct CoilCase {
    int16_t coreId;
    const char* uH;  // as typed
    const char* core;
    const char* shownUH;
    const char* turns;
    std::array<int, 7> gauges;  // most turns of gauge 18, 20, ..., 30
};

std::vector<ResultLine> Expected(const CoilCase& c) {
    // Held as a std::string because the wire heading joins a literal to it with +, which two char
    // pointers do not allow.
    std::string core = c.core;
    std::vector<ResultLine> lines = {
        {1, blueText, "        GOAL:   A  " + std::string(c.shownUH) + " uH inductor using a " + core + " core"},
        {2, blackText, "        Required number of windings ->    " + std::string(c.turns) + " turns."},
        {6, blueText, "         Maximum number of turns versus wire"},
        {7, blueText, "         guage for a " + core + " core..."},
    };
    // Entry i belongs to gauge 18 + 2i on row 9 + i, so i = 6 is gauge 30 on row 15. The
    // comparison is by position, so these lines must follow the headings in this order.
    for (int i = 0; i < 7; ++i)
        lines.push_back(
            {9 + i, blackText,
             "         " + std::to_string(18 + 2 * i) + " guage wire ->    " + std::to_string(c.gauges[i]) + " turns"});
    return lines;
}

// Shared by cores whose names differ only after the dash: T37-2 and T37-6 both expect these
// counts.
const std::array<int, 7> size37 = {9, 12, 17, 23, 31, 41, 53};
const std::array<int, 7> size44 = {10, 15, 20, 27, 35, 46, 60};
const std::array<int, 7> size50 = {16, 21, 28, 37, 49, 63, 81};
const std::array<int, 7> size68 = {21, 28, 36, 47, 61, 79, 101};
const std::array<int, 7> size80 = {30, 39, 51, 66, 84, 108, 137};

// Turns go with the square root of the inductance: on T37-2, 10 uH needs 50 turns, so 0.625 uH, a
// sixteenth of that, needs a quarter, 12.5.
const CoilCase coilCases[] = {
    {105, "10", "T50-2", "10.0", "45", size50},     // 45.18
    {101, "10", "T37-2", "10.0", "50", size37},     // exactly 50
    {112, "1", "T80-6", "1.0", "15", size80},       // 14.91
    {101, "80.1", "T37-2", "80.1", "142", size37},  // 141.51
    {105, "0.1", "T50-2", "0.1", "5", size50},      // 4.52
    // 12.5 turns and 0.625 uH: exact halves go to the even neighbour.
    {101, "0.625", "T37-2", "0.6", "12", size37},
    // Read as numbers from the start of the field.
    {105, "10uH", "T50-2", "10.0", "45", size50},
    {105, "1e1", "T50-2", "10.0", "45", size50},
    {105, " 4.7", "T50-2", "4.7", "31", size50},
    // The remaining cores, each at 80.1 uH.
    {102, "80.1", "T37-6", "80.1", "163", size37},
    {103, "80.1", "T44-2", "80.1", "124", size44},
    {104, "80.1", "T44-6", "80.1", "138", size44},
    {106, "80.1", "T50-6", "80.1", "142", size50},
    {107, "80.1", "T50-7", "80.1", "136", size50},
    {108, "80.1", "T68-2", "80.1", "119", size68},
    {109, "80.1", "T68-6", "80.1", "131", size68},
    {110, "80.1", "T68-7", "80.1", "124", size68},
    {111, "80.1", "T80-2", "80.1", "121", size80},
    // The wire table depends on the core alone.
    {109, "0.1", "T68-6", "0.1", "5", size68},
    {109, "80", "T68-6", "80.0", "130", size68},
};

class CoilLinesTest : public testing::TestWithParam<CoilCase> {};

void PrintTo(const CoilCase& c, std::ostream* os) { *os << '"' << c.uH << "\" uH on " << c.core; }

TEST_P(CoilLinesTest, DrawsGoalTurnsAndWireTable) {
    const CoilCase& c = GetParam();
    EXPECT_EQ(CoilResultLines(c.coreId, TextToFloat(c.uH)), Expected(c));
}

INSTANTIATE_TEST_SUITE_P(WorkedValues, CoilLinesTest, testing::ValuesIn(coilCases));

// 100 and 113 lie directly beside the ends of the valid ids, 101 and 112.
TEST(CoilResultLines, RefusesAnIdOutsideTheCoreButtons) {
    EXPECT_THROW(CoilResultLines(100, 10.0f), std::out_of_range);
    EXPECT_THROW(CoilResultLines(113, 10.0f), std::out_of_range);
}

// As floats, 0.1 is about 0.1000000015 and 80.1 about 80.0999985, so both typed limits fall inside
// the range. 80.10001 is stored as about 80.1000137 and falls outside.
TEST(CoilInductanceAccepted, JudgesTheStoredFloatAgainstDoubleBounds) {
    struct {
        const char* text;
        bool accepted;
    } cases[] = {
        {"0.1", true}, {"80.1", true}, {"0.09", false}, {"80.2", false},  {"-5", false},
        {"0", false},  {"", false},    {"10uH", true},  {"1e999", false}, {"80.10001", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CoilInductanceAccepted(TextToFloat(c.text)), c.accepted) << '"' << c.text << '"';
}

}  // namespace
