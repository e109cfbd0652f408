/*
 * Checks the design of a VFO tank circuit, both as numbers and as the six lines drawn from them.
 * The line tests run typed entries through TextToFloat and VfoResultLines and compare whole
 * results. The DesignVFO tests put the computed parts back into the circuit equations, pin the
 * constant used in each step, and step over the point where C4 turns negative. The remaining tests
 * cover the core table and the ranges of the entries, which are judged separately from the design.
 */
#include "calc/vfo_design.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>

#include "calc/number_text.h"
#include "tests/calc/result_line_printer.h"

namespace {

// Core ids run from 601 to 606, and GetCalcAL is indexed from 0 in the same order: 604 is index 3,
// with the value 47 that the turns test expects.
constexpr int16_t T44_6 = 601, T68_6 = 604, T80_6 = 606;

// Expected in each case, also when the error text takes the place of the capacitor values.
const char* const noteLine =
    "A portion of C4 should be variable.  All fixed-value caps in the VFO LC circuit should be NP0.";
// Stands on row 21 instead of the capacitor values. A C4 below zero brings it up too, as the
// one-float step in ZeroC4IsExactlyZero shows.
const char* const errorLine =
    " ** ERROR ** You picked values that will result in C2 or C3 being negative. Exit and try again.";
const char* const T68_6Wire =
    "20g ->28 turns.    22g -> 36 turns.    24g -> 47 turns.    26g -> 61 turns.    28g -> 79 turns.";
const char* const T80_6Wire =
    "20g ->39 turns.    22g -> 51 turns.    24g -> 66 turns.    26g -> 84 turns.    28g -> 108 turns.";

// The slots as the input boxes store them from typed texts.
VFOINPUTS Inputs(int16_t coreId, int16_t XL, const char* F1, const char* F2, const char* CV, const char* C3) {
    // Filled by position, so the arguments must keep the field order of VFOINPUTS. F1 is the lower
    // frequency, CV the variation of C1.
    return {coreId, XL, TextToFloat(F1), TextToFloat(F2), TextToFloat(CV), TextToFloat(C3)};
}

struct VfoCase {
    const char* name;
    VFOINPUTS in;
    const char* variation;   // line 1
    const char* capacitors;  // line 2: the values or the error text
    const char* coil;        // line 4
    const char* core;
    const char* wire;  // line 6
};

// The variation, coil and wire lines are expected even when row 21 holds the error, so an error
// does not cut the output short.
std::vector<ResultLine> Expected(const VfoCase& c) {
    return {
        {20, blueText, c.variation},
        {21, blackText, c.capacitors},
        {22, blackText, noteLine},
        {23, tealText, c.coil},
        {24, blueText, "Maximum number of turns vs. wire guage for " + std::string(c.core) + " core:"},
        {25, blackText, c.wire},
    };
}

// Worked for Defaults: 160 / (6.2831853 * 7) = 3.638 uH, and 100 * sqrt(3.638 / 47) = 27.8, shown
// as 28 turns. In NegativeC2 the tank must change by 66.6 pF, but a network in series with C3 = 47
// pF cannot change by more than 47 pF, so no positive C2 solves it. FullRange fails the same way
// with 373.9 pF.
const VfoCase vfoCases[] = {
    {"Defaults", Inputs(T68_6, 160, "7.0", "7.2", "100", "47.0"),
     "To tune from 7.00 to 7.20 MHz,  C1 will have an effective variation of 7.8 pF. ",
     "Thus...    C2 -> 78.6 pf,    C3 -> 47.0 pf,    C4 -> 105.0 pf.   XL -> (7.00MHz) 160 ohms.",
     "L1 ->    3.64 uH  or 28 turns on a T68-6 core with a tap 7 turns from the grounded end.", "T68-6", T68_6Wire},
    {"NegativeC2", Inputs(T68_6, 160, "3.5", "4.0", "100", "47"),
     "To tune from 3.50 to 4.00 MHz,  C1 will have an effective variation of 66.6 pF. ", errorLine,
     "L1 ->    7.28 uH  or 39 turns on a T68-6 core with a tap 10 turns from the grounded end.", "T68-6", T68_6Wire},
    {"LowXL", Inputs(T80_6, 70, "7.0", "7.2", "100", "47"),
     "To tune from 7.00 to 7.20 MHz,  C1 will have an effective variation of 17.8 pF. ",
     "Thus...    C2 -> 25.1 pf,    C3 -> 47.0 pf,    C4 -> 290.8 pf.   XL -> (7.00MHz) 70 ohms.",
     "L1 ->    1.59 uH  or 19 turns on a T80-6 core with a tap 5 turns from the grounded end.", "T80-6", T80_6Wire},
    {"FullRange", Inputs(T68_6, 160, "2.5", "10.15", "365", "47"),
     "To tune from 2.50 to 10.15 MHz,  C1 will have an effective variation of 373.9 pF. ", errorLine,
     "L1 ->    10.19 uH  or 47 turns on a T68-6 core with a tap 12 turns from the grounded end.", "T68-6", T68_6Wire},
    // A tiny but positive variation and a very large C2.
    {"BarelyARange", Inputs(T68_6, 160, "7.0", "7.000001", "100", "47"),
     "To tune from 7.00 to 7.00 MHz,  C1 will have an effective variation of 0.0 pF. ",
     "Thus...    C2 -> 8432.4 pf,    C3 -> 47.0 pf,    C4 -> 95.4 pf.   XL -> (7.00MHz) 160 ohms.",
     "L1 ->    3.64 uH  or 28 turns on a T68-6 core with a tap 7 turns from the grounded end.", "T68-6", T68_6Wire},
    // C2 above a million pF and C4 below zero.
    {"NegativeC4", Inputs(T80_6, 250, "10.0", "10.00001", "1001", "2001"),
     "To tune from 10.00 to 10.00 MHz,  C1 will have an effective variation of 0.0 pF. ", errorLine,
     "L1 ->    3.98 uH  or 30 turns on a T80-6 core with a tap 7 turns from the grounded end.", "T80-6", T80_6Wire},
    {"SmallestCore", Inputs(T44_6, 250, "2.5", "2.5000002", "1", "1"),
     "To tune from 2.50 to 2.50 MHz,  C1 will have an effective variation of 0.0 pF. ",
     "Thus...    C2 -> 12.1 pf,    C3 -> 1.0 pf,    C4 -> 253.8 pf.   XL -> (2.50MHz) 250 ohms.",
     "L1 ->    15.92 uH  or 62 turns on a T44-6 core with a tap 15 turns from the grounded end.", "T44-6",
     "20g ->15 turns.    22g -> 20 turns.    24g -> 27 turns.    26g -> 35 turns.    28g -> 46 turns."},
    // C3 where C4 comes out exactly 0: not below zero, so no error.
    {"ZeroC4",
     {T68_6, 160, 7.0f, 7.2f, 100.0f, std::bit_cast<float>(uint32_t{0x43400521})},
     "To tune from 7.00 to 7.20 MHz,  C1 will have an effective variation of 7.8 pF. ",
     "Thus...    C2 -> 447.7 pf,    C3 -> 192.0 pf,    C4 -> 0.0 pf.   XL -> (7.00MHz) 160 ohms.",
     "L1 ->    3.64 uH  or 28 turns on a T68-6 core with a tap 7 turns from the grounded end.",
     "T68-6",
     T68_6Wire},
};

class VfoLinesTest : public testing::TestWithParam<VfoCase> {};

void PrintTo(const VfoCase& c, std::ostream* os) { *os << c.name; }

TEST_P(VfoLinesTest, DrawsTheSixLines) { EXPECT_EQ(VfoResultLines(GetParam().in), Expected(GetParam())); }

// The generator puts the case name into the test name. GoogleTest wants these names unique and
// made of letters and digits only, so a new case must follow that.
INSTANTIATE_TEST_SUITE_P(WorkedValues, VfoLinesTest, testing::ValuesIn(vfoCases),
                         [](const testing::TestParamInfo<VfoCase>& testInfo) {
                             return std::string(testInfo.param.name);
                         });

// With C3 near 192.02 pF, C2 is 447.7 pF and C1 + C2 in series with C3 gives about 142.17 pF, the
// whole of pfLow, which leaves nothing for C4. The exact zero needs this one float, hence the bit
// pattern.
TEST(DesignVFO, ZeroC4IsExactlyZero) {
    VFOINPUTS in = {T68_6, 160, 7.0f, 7.2f, 100.0f, std::bit_cast<float>(uint32_t{0x43400521})};
    EXPECT_EQ(DesignVFO(in).C4, 0.0f);
    // One float up, C3 makes the series part slightly larger than pfLow, so C4 drops below zero
    // and the error line must appear.
    in.C3 = std::nextafter(in.C3, 3000.0f);
    EXPECT_LT(DesignVFO(in).C4, 0.0f);
    EXPECT_EQ(VfoResultLines(in)[1].text, errorLine);
}

// C2 is what makes the series network of C3 with C1 + C2 change by deltaC
// over C1's variation, and C4 tops the tank up to pfLow with C1 at its full
// variation.
TEST(DesignVFO, C2AndC4GiveTheNeededTank) {
    const VFOINPUTS cases[] = {
        Inputs(T68_6, 160, "7.0", "7.2", "100", "47"),  Inputs(T80_6, 70, "7.0", "7.2", "100", "47"),
        Inputs(T44_6, 250, "2.5", "3.5", "365", "470"), Inputs(T68_6, 200, "3.5", "3.8", "300", "100"),
        Inputs(T80_6, 70, "5.0", "5.5", "100", "470"),
    };
    for (const VFOINPUTS& in : cases) {
        VFODESIGN d = DesignVFO(in);
        // Product over sum for C3 in series with c12, the sum of C1 and C2. For the first case,
        // 178.6 pF gives 37.2 and 78.6 pF gives 29.4; the difference is the 7.8 pF of deltaC, and
        // 142.2 - 37.2 leaves 105.0 pF for C4.
        auto series = [&](double c12) { return c12 * in.C3 / (c12 + in.C3); };
        double change = series(in.CV + d.C2) - series(d.C2);
        // The tolerances here and below are relative, so they scale with the case: for a deltaC of
        // 7.8 pF this one allows about 0.0008 pF.
        EXPECT_NEAR(change, d.deltaC, 1e-4 * d.deltaC) << in.F1 << " to " << in.F2;
        EXPECT_NEAR(d.C4 + series(in.CV + d.C2), d.pfLow, 1e-5 * d.pfLow) << in.F1 << " to " << in.F2;
        EXPECT_GT(d.C2, 0.0f);
        EXPECT_GT(d.C4, 0.0f);
    }
}

// Each step keeps its own constant: 6.2831853 in L1, 6.28 in the resonance
// formulas, 6.28331853 in L1's reactance at F2.
TEST(DesignVFO, StepsUseTheirOwnConstants) {
    // With these entries pfLow is 10^6 / (6.28 * 7 * 160) = 142.1747 pF. The tolerances are tight
    // enough to tell the constants apart, so replacing them all by one value of 2 pi fails this
    // test.
    VFOINPUTS in = Inputs(T68_6, 160, "7.0", "7.2", "100", "47");
    EXPECT_NEAR(GetUH(in), 3.6378272748, 1e-9);      // 2 pi exactly would give 3.6378272707
    EXPECT_NEAR(GetPicoLow(in), 142.1747043, 1e-6);  // with 2 pi: 142.1026
    VFODESIGN d = DesignVFO(in);
    // L1's reactance at 7.2 MHz is 6.28331853 * 7.2 * 3.6378 = 164.575 ohms, and 10^6 / (6.28 *
    // 7.2 * 164.575) gives 134.383 pF.
    EXPECT_NEAR(GetPicoHigh(in, d.UH), 134.3829743, 1e-6);  // 134.3858 with 6.2831853
    // Which the design's relation pfHigh = pfLow (F1/F2)^2 6.2831853 / 6.28331853 shows too.
    double ratio = (double(in.F1) / in.F2) * (double(in.F1) / in.F2) * 6.2831853 / 6.28331853;
    // The factor 6.28 appears in both capacitances and cancels, which leaves only the other two
    // constants in the ratio.
    EXPECT_NEAR(d.pfHigh, d.pfLow * ratio, 1e-6 * d.pfLow);
}

TEST(DesignVFO, TurnsAndTapFollowTheCore) {
    VFOINPUTS in = Inputs(T68_6, 160, "7.0", "7.2", "100", "47");
    VFODESIGN d = DesignVFO(in);
    EXPECT_EQ(d.calcAl, 47);
    EXPECT_NEAR(d.numTurns, 100 * std::sqrt(d.UH / 47.0), 1e-4);
    // The tap is a quarter of the unrounded turns. In the SmallestCore case 61.56 / 4 = 15.39 is
    // shown as 15, while a quarter of the displayed 62 would be 15.5.
    EXPECT_EQ(d.centerTap, d.numTurns / 4);
    // 607 and 600 lie directly beside the valid ids, so an index taken from them would fall just
    // outside the six cores.
    EXPECT_THROW(DesignVFO(Inputs(607, 160, "7.0", "7.2", "100", "47")), std::out_of_range);
    EXPECT_THROW(DesignVFO(Inputs(600, 160, "7.0", "7.2", "100", "47")), std::out_of_range);
}

TEST(GetCalcAL, HoldsTheSixCores) {
    const int16_t aL[] = {42, 40, 43, 47, 52, 45};
    for (int NUM = 0; NUM < 6; ++NUM) EXPECT_EQ(GetCalcAL(NUM), aL[NUM]) << NUM;
}

struct EntriesCase {
    const char* F1;
    const char* F2;
    const char* CV;
    const char* C3;
    bool accepted;
};

TEST(VfoEntriesAccepted, ChecksEveryEntryOnItsStoredFloat) {
    const EntriesCase cases[] = {
        {"2.5", "10.15", "100", "47.0", true},     // 10.15 is stored just below the double 10.15
        {"10.15", "10.15", "100", "47.0", false},  // the upper must lie above the lower
        {"2.49", "7.0", "100", "47.0", false},    {"7.0", "7.0", "100", "47.0", false},
        {"7.2", "7.0", "100", "47.0", false},     {"7.0", "10.150001", "100", "47.0", false},
        {"10.16", "10.17", "100", "47.0", false}, {"2.4", "2.49", "100", "47.0", false},
        {"7.0", "7.2", "1", "47.0", true},        {"7.0", "7.2", "1001", "47.0", true},
        {"7.0", "7.2", "0.99", "47.0", false},    {"7.0", "7.2", "1001.5", "47.0", false},
        {"7.0", "7.2", "100", "1", true},         {"7.0", "7.2", "100", "2001", true},
        {"7.0", "7.2", "100", "2001.5", false},   {"7.0", "7.2", "100", "", false},
        {"", "7.2", "100", "47.0", false},        {"7.0", "7.2", "1e999", "47.0", false},
        {"7.0", "7.2", "100", "nan", false},      {"7.0abc", "7.2 MHz", "100pF", "47.0", true},
    };
    for (const EntriesCase& c : cases)
        EXPECT_EQ(VfoEntriesAccepted(TextToFloat(c.F1), TextToFloat(c.F2), TextToFloat(c.CV), TextToFloat(c.C3)),
                  c.accepted)
            << c.F1 << ' ' << c.F2 << ' ' << c.CV << ' ' << c.C3;
}

// XL is checked as a long, before it is stored in the int16_t slot. Text with more digits than a
// long can hold reads as the largest long, so it is refused like any other value above 250.
TEST(XLAccepted, AcceptsSeventyTo250OhmsAsRead) {
    struct {
        const char* text;
        bool accepted;
    } cases[] = {
        {"70", true},
        {"250", true},
        {"160", true},
        {"69", false},
        {"251", false},
        {"0", false},
        {"abc", false},
        {"", false},
        {"100ohms", true},
        {"-160", false},
        // 65606 would be 70 in a 16-bit slot: judged before the narrowing.
        {"65606", false},
        {"99999999999999999999", false},
    };
    for (const auto& c : cases) EXPECT_EQ(XLAccepted(TextToLong(c.text)), c.accepted) << '"' << c.text << '"';
}

}  // namespace
