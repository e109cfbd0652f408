#include "calc/power_lines.h"

#include <gtest/gtest.h>

#include "calc/number_text.h"
#include "tests/calc/result_line_printer.h"

namespace {

// The fields as typed; the box stores them with the program's conversion.
struct PowerCase {
    int16_t voltType;
    const char* volts;
    const char* ohms;
    const char* goal;
    const char* dbm;
    const char* last;  // the milliwatt or the watt line
};

const PowerCase powerCases[] = {
    {pkToPkButton, "10", "50", "  ENTRY:   10.00 volts pk to pk into a 50.0 ohm load", "           dBm    -> 24.0  dBm",
     "           mW     -> 249.9  mW"},
    // 2000 mW is not below 1000: the watt line.
    {rmsButton, "10", "50", "  ENTRY:   10.00 volts RMS into a 50.0 ohm load", "           dBm    -> 33.0  dBm",
     "           watts   -> 2.00  watts"},
    // Exactly 1000 mW: the watt line.
    {rmsButton, "10", "100", "  ENTRY:   10.00 volts RMS into a 100.0 ohm load", "           dBm    -> 30.0  dBm",
     "           watts   -> 1.00  watts"},
    // 999.98 mW: still the milliwatt line, which rounds it up to 1000.0.
    {rmsButton, "7.071", "50", "  ENTRY:   7.07 volts RMS into a 50.0 ohm load", "           dBm    -> 30.0  dBm",
     "           mW     -> 1000.0  mW"},
    {rmsButton, "40.1", "1", "  ENTRY:   40.10 volts RMS into a 1.0 ohm load", "           dBm    -> 62.1  dBm",
     "           watts   -> 1608.01  watts"},
    // The smallest power of the accepted ranges.
    {pkToPkButton, "0.0100001", "2001", "  ENTRY:   0.01 volts pk to pk into a 2001.0 ohm load",
     "           dBm    -> -52.0  dBm", "           mW     -> 0.0  mW"},
    // The longest entry line, 54 characters.
    {pkToPkButton, "40.1", "2001", "  ENTRY:   40.10 volts pk to pk into a 2001.0 ohm load",
     "           dBm    -> 20.0  dBm", "           mW     -> 100.4  mW"},
    // Any type other than peak to peak counts as RMS.
    {0, "10", "50", "  ENTRY:   10.00 volts RMS into a 50.0 ohm load", "           dBm    -> 33.0  dBm",
     "           watts   -> 2.00  watts"},
};

class PowerLinesTest : public testing::TestWithParam<PowerCase> {};

void PrintTo(const PowerCase& c, std::ostream* os) {
    *os << c.voltType << ", \"" << c.volts << "\" V, \"" << c.ohms << "\" ohms";
}

TEST_P(PowerLinesTest, DrawsEntryDbmAndPowerLines) {
    const PowerCase& c = GetParam();
    std::vector<ResultLine> expected = {{2, blueText, c.goal}, {8, blackText, c.dbm}, {9, blackText, c.last}};
    EXPECT_EQ(PowerResultLines(c.voltType, TextToFloat(c.volts), TextToFloat(c.ohms)), expected);
}

INSTANTIATE_TEST_SUITE_P(WorkedValues, PowerLinesTest, testing::ValuesIn(powerCases));

struct RangeCase {
    const char* text;
    bool accepted;
};

TEST(PowerVoltageAccepted, JudgesTheStoredFloatAgainstDoubleBounds) {
    const RangeCase cases[] = {
        {"0.01", false},                       // stored as 0.0099999998
        {"0.0100001", true},  {"40.1", true},  // stored as 40.0999985
        {"40.100001", false}, {"40.2", false}, {"12abc", true}, {"   5", true},  {"", false},      {"abc", false},
        {"-5", false},        {"nan", false},  {"inf", false},  {"0x10", false}, {"1e999", false}, {"1e39", false},
    };
    for (const RangeCase& c : cases)
        EXPECT_EQ(PowerVoltageAccepted(TextToFloat(c.text)), c.accepted) << '"' << c.text << '"';
}

TEST(PowerImpedanceAccepted, AcceptsOneTo2001Ohms) {
    const RangeCase cases[] = {
        {"1", true}, {"2001", true}, {"50.0", true}, {"0.99", false}, {"2002", false}, {"", false}, {"1e39", false},
    };
    for (const RangeCase& c : cases)
        EXPECT_EQ(PowerImpedanceAccepted(TextToFloat(c.text)), c.accepted) << '"' << c.text << '"';
}

}  // namespace
