/*
 * Checks the four lines a diplexer calculation returns for a typed frequency. The table compares
 * whole results, while a second test takes two neighbouring floats to pin the point where the
 * capacitor line changes its unit. The last test covers the frequencies that are accepted, judged
 * after conversion to float.
 */
#include "calc/diplexer_lines.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "calc/number_text.h"
#include "tests/calc/result_line_printer.h"

namespace {

// Does not depend on the frequency, so DipCase has no field for it.
const char* const resistorLine = "             R1 and R2 -> 51 ohms";

// The capacitor line must stay last, at index 3, where the unit test below also looks for it.
std::vector<ResultLine> Expected(const char* goal, const char* coils, const char* capacitors) {
    return {{10, blueText, goal}, {13, blackText, resistorLine}, {14, blackText, coils}, {15, blackText, capacitors}};
}

struct DipCase {
    const char* mhz;  // as typed
    const char* goal;
    const char* coils;
    const char* capacitors;
};

// Coil and capacitor values both fall as 1/F: 3184.7 pF at 1 MHz becomes 3184.7 / 9 = 353.9 pF at
// 9 MHz, shown as 354.
const DipCase dipCases[] = {
    {"9", "              You selected a diplexer for 9.00 MHz", "             L1 and L2  ->  0.88 microhenries",
     "             C1 and C2  ->  354 picofarads"},
    {"30", "              You selected a diplexer for 30.00 MHz", "             L1 and L2  ->  0.27 microhenries",
     "             C1 and C2  ->  106 picofarads"},
    {"3.19", "              You selected a diplexer for 3.19 MHz", "             L1 and L2  ->  2.50 microhenries",
     "             C1 and C2  ->  998 picofarads"},
    // From 1000 pF up (1001.5 pF here) the capacitors are given in
    // nanofarads.
    {"3.18", "              You selected a diplexer for 3.18 MHz", "             L1 and L2  ->  2.50 microhenries",
     "             C1 and C2  ->  1.00 nanofarads (nonpolar)"},
    {"2", "              You selected a diplexer for 2.00 MHz", "             L1 and L2  ->  3.98 microhenries",
     "             C1 and C2  ->  1.59 nanofarads (nonpolar)"},
    // 3184.7 pF.
    {"1", "              You selected a diplexer for 1.00 MHz", "             L1 and L2  ->  7.96 microhenries",
     "             C1 and C2  ->  3.18 nanofarads (nonpolar)"},
};

class DiplexerLinesTest : public testing::TestWithParam<DipCase> {};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of DipCase.
void PrintTo(const DipCase& c, std::ostream* os) { *os << '"' << c.mhz << "\" MHz"; }

TEST_P(DiplexerLinesTest, DrawsFrequencyResistorCoilAndCapacitorLines) {
    const DipCase& c = GetParam();
    EXPECT_EQ(DiplexerResultLines(TextToFloat(c.mhz)), Expected(c.goal, c.coils, c.capacitors));
}

INSTANTIATE_TEST_SUITE_P(WorkedValues, DiplexerLinesTest, testing::ValuesIn(dipCases));

// cap = 1 / (314 * F / 10^6) reaches 1000 pF near F = 3.1847 MHz. At the
// last float frequency where cap is still 1000.00006 pF the line is in
// nanofarads; one float higher cap is 999.99988 pF, which the picofarad line
// shows as 1000.
TEST(DiplexerResultLines, ChangesUnitWhereCapReaches1000Picofarads) {
    // Given as bit patterns because consecutive patterns of positive floats are consecutive
    // values; these two lie about 2.4e-7 MHz apart.
    const float lastNanofarads = std::bit_cast<float>(uint32_t{0x404bd258});
    const float firstPicofarads = std::bit_cast<float>(uint32_t{0x404bd259});
    EXPECT_EQ(DiplexerResultLines(lastNanofarads)[3].text, "             C1 and C2  ->  1.00 nanofarads (nonpolar)");
    EXPECT_EQ(DiplexerResultLines(firstPicofarads)[3].text, "             C1 and C2  ->  1000 picofarads");
}

// Near 30 the floats are about 1.9e-6 apart, so 30.000001 is stored as about 30.0000019 and
// refused, not rounded back to 30.
TEST(DipFrequencyAccepted, AcceptsOneTo30Megahertz) {
    struct {
        const char* text;
        bool accepted;
    } cases[] = {
        {"1", true}, {"30", true},   {"9", true},   {"0.99", false},  {"30.01", false},
        {"", false}, {"abc", false}, {"-9", false}, {"1e999", false}, {"30.000001", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DipFrequencyAccepted(TextToFloat(c.text)), c.accepted) << '"' << c.text << '"';
}

}  // namespace
