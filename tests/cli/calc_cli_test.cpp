// tolvane-calc as a script sees it: the printed lines, the exit statuses,
// the JSON.
#include <gtest/gtest.h>

#include "tests/cli/run_command.h"

namespace {

CommandResult calc(const std::string& args) { return runCommand(TOLVANE_CALC, args); }

struct WorkedCase {
    const char* args;
    const char* lines;
};

// The worked values of the calculators, with the options left out taking
// the input boxes' defaults. Trailing blanks are the result box's own.
const WorkedCase workedCases[] = {
    {"power --volts 10",
     "ENTRY:   10.00 volts pk to pk into a 50.0 ohm load\ndBm    -> 24.0  dBm\nmW     -> 249.9  mW\n"},
    {"power --volts 10 --pp --ohms 50",
     "ENTRY:   10.00 volts pk to pk into a 50.0 ohm load\ndBm    -> 24.0  dBm\nmW     -> 249.9  mW\n"},
    {"power --volts 10 --rms",
     "ENTRY:   10.00 volts RMS into a 50.0 ohm load\ndBm    -> 33.0  dBm\nwatts   -> 2.00  watts\n"},
    {"power --rms --volts 7.071",
     "ENTRY:   7.07 volts RMS into a 50.0 ohm load\ndBm    -> 30.0  dBm\nmW     -> 1000.0  mW\n"},
    {"power --volts 40.1 --ohms 2001",
     "ENTRY:   40.10 volts pk to pk into a 2001.0 ohm load\ndBm    -> 20.0  dBm\nmW     -> 100.4  mW\n"},
    {"diplexer --mhz 9",
     "You selected a diplexer for 9.00 MHz\nR1 and R2 -> 51 ohms\nL1 and L2  ->  0.88 microhenries\n"
     "C1 and C2  ->  354 picofarads\n"},
    {"diplexer --mhz 3.18",
     "You selected a diplexer for 3.18 MHz\nR1 and R2 -> 51 ohms\nL1 and L2  ->  2.50 microhenries\n"
     "C1 and C2  ->  1.00 nanofarads (nonpolar)\n"},
    {"coil --uh 10",
     "GOAL:   A  10.0 uH inductor using a T50-2 core\nRequired number of windings ->    45 turns.\n"
     "Maximum number of turns versus wire\nguage for a T50-2 core...\n18 guage wire ->    16 turns\n"
     "20 guage wire ->    21 turns\n22 guage wire ->    28 turns\n24 guage wire ->    37 turns\n"
     "26 guage wire ->    49 turns\n28 guage wire ->    63 turns\n30 guage wire ->    81 turns\n"},
    {"coil --uh 80.1 --core t80-2",
     "GOAL:   A  80.1 uH inductor using a T80-2 core\nRequired number of windings ->    121 turns.\n"
     "Maximum number of turns versus wire\nguage for a T80-2 core...\n18 guage wire ->    30 turns\n"
     "20 guage wire ->    39 turns\n22 guage wire ->    51 turns\n24 guage wire ->    66 turns\n"
     "26 guage wire ->    84 turns\n28 guage wire ->    108 turns\n30 guage wire ->    137 turns\n"},
    {"cap --digits 10",
     "You entered a capacitor encoded   10  \npicofarads   ->  10.0 pF\nmicrofarads ->  0.0000100 uF\n"
     "tolerance     ->   not specified\n"},
    {"cap --digits 47 --multiplier 3 --letter K",
     "You entered a capacitor encoded   473K\npicofarads   ->  47000.0 pF\nmicrofarads ->  0.0470000 uF\n"
     "tolerance     ->   plus or minus  10 percent\n"},
    {"cap --digits 100 --multiplier 5 --letter M",
     "You entered a capacitor encoded   1005M\npicofarads   ->  10000000.0 pF\nmicrofarads ->  10.0000000 uF\n"
     "tolerance     ->   plus or minus  20 percent\n"},
    {"cap --digits 22 --multiplier 8 --letter C",
     "You entered a capacitor encoded   228C\npicofarads   ->  0.2 pF\nmicrofarads ->  0.0000002 uF\n"
     "tolerance     ->   plus or minus  0.25 pF\n"},
    {"vfo --low 7.0 --high 7.2 --variation 100",
     "To tune from 7.00 to 7.20 MHz,  C1 will have an effective variation of 7.8 pF. \n"
     "Thus...    C2 -> 78.6 pf,    C3 -> 47.0 pf,    C4 -> 105.0 pf.   XL -> (7.00MHz) 160 ohms.\n"
     "A portion of C4 should be variable.  All fixed-value caps in the VFO LC circuit should be NP0.\n"
     "L1 ->    3.64 uH  or 28 turns on a T68-6 core with a tap 7 turns from the grounded end.\n"
     "Maximum number of turns vs. wire guage for T68-6 core:\n"
     "20g ->28 turns.    22g -> 36 turns.    24g -> 47 turns.    26g -> 61 turns.    28g -> 79 turns.\n"},
    {"vfo --low 3.5 --high 4.0 --variation 100 --c3 47",
     "To tune from 3.50 to 4.00 MHz,  C1 will have an effective variation of 66.6 pF. \n"
     "** ERROR ** You picked values that will result in C2 or C3 being negative. Exit and try again.\n"
     "A portion of C4 should be variable.  All fixed-value caps in the VFO LC circuit should be NP0.\n"
     "L1 ->    7.28 uH  or 39 turns on a T68-6 core with a tap 10 turns from the grounded end.\n"
     "Maximum number of turns vs. wire guage for T68-6 core:\n"
     "20g ->28 turns.    22g -> 36 turns.    24g -> 47 turns.    26g -> 61 turns.    28g -> 79 turns.\n"},
    {"vfo --low 7.0 --high 7.2 --variation 100 --core T80-6 --xl 70",
     "To tune from 7.00 to 7.20 MHz,  C1 will have an effective variation of 17.8 pF. \n"
     "Thus...    C2 -> 25.1 pf,    C3 -> 47.0 pf,    C4 -> 290.8 pf.   XL -> (7.00MHz) 70 ohms.\n"
     "A portion of C4 should be variable.  All fixed-value caps in the VFO LC circuit should be NP0.\n"
     "L1 ->    1.59 uH  or 19 turns on a T80-6 core with a tap 5 turns from the grounded end.\n"
     "Maximum number of turns vs. wire guage for T80-6 core:\n"
     "20g ->39 turns.    22g -> 51 turns.    24g -> 66 turns.    26g -> 84 turns.    28g -> 108 turns.\n"},
};

class WorkedValues : public testing::TestWithParam<WorkedCase> {};

void PrintTo(const WorkedCase& c, std::ostream* os) { *os << c.args; }

TEST_P(WorkedValues, PrintsTheResultBoxLines)
{
    CommandResult r = calc(GetParam().args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, GetParam().lines);
    EXPECT_EQ(r.err, "");
}

INSTANTIATE_TEST_SUITE_P(Calculators, WorkedValues, testing::ValuesIn(workedCases));

const char* const inputError = "Input Error !\n\n    Refer to the Help File for this program\n";

// Entries the input boxes refuse, read as the boxes read them.
const char* const refusedCases[] = {
    "power --volts 0.01",            // stored as 0.0099999998
    "power --volts 40.100001",
    "power --volts abc",
    "power --volts 10 --ohms 0.5",
    "power --volts 10 --ohms 2001.5",
    "diplexer --mhz 0.99",
    "diplexer --mhz 30.000001",
    "diplexer --mhz 1e999",
    "coil --uh 0",
    "coil --uh 80.10001",
    "coil --uh ''",
    "cap --digits 9",
    "cap --digits 101",
    "cap --digits 65583",            // would be 47 once narrowed to 16 bits
    "vfo --low 7.2 --high 7.0 --variation 100",
    "vfo --low 7.0 --high 7.2 --variation 1001.5",
    "vfo --low 7.0 --high 7.2 --variation 100 --c3 nan",
    "vfo --low 7.0 --high 7.2 --variation 100 --xl 69",
    "vfo --low 7.0 --high 7.2 --variation 100 --xl 251",
};

class Refusals : public testing::TestWithParam<const char*> {};

TEST_P(Refusals, GiveTheInputErrorTextAndStatusOne)
{
    CommandResult r = calc(GetParam());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, inputError);
}

INSTANTIATE_TEST_SUITE_P(Calculators, Refusals, testing::ValuesIn(refusedCases));

struct FieldCase {
    const char* args;
    int status;
};

// Each field's text is cut to what its box's buffer holds before it is read:
// these entries are accepted or refused only because of the cut.
const FieldCase fieldCases[] = {
    {"power --volts 000000001e1", 0},         // nine characters kept: 1 volt
    {"power --volts 0000000001e1", 1},        // 000000000
    {"power --volts 10 --ohms 0000000001e1", 1},
    {"diplexer --mhz 00000000009", 0},        // eleven kept
    {"diplexer --mhz 000000000009", 1},
    {"coil --uh 0.0000000000001e14", 1},      // fifteen kept: 1e-13
    {"cap --digits 000000000000000047", 1},   // fifteen kept: 0
    {"vfo --low 7.0 --high 7.2 --variation 100 --xl 0000000160", 1},  // seven kept: 0
    {"vfo --low 5.0 --high 000000007.2 --variation 100", 0},          // nine kept: 7
    {"vfo --low 7.0 --high 0000000007.2 --variation 100", 1},         // 000000000
};

class FieldLength : public testing::TestWithParam<FieldCase> {};

void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.args; }

TEST_P(FieldLength, TextIsCutAsTheBoxCutsIt)
{
    CommandResult r = calc(GetParam().args);
    EXPECT_EQ(r.status, GetParam().status) << r.out << r.err;
}

INSTANTIATE_TEST_SUITE_P(Calculators, FieldLength, testing::ValuesIn(fieldCases));

const char* const usageCases[] = {
    "",
    "resistor --ohms 5",
    "power",                              // --volts is needed
    "power --volts",
    "power --volts 10 --rms --pp",
    "power --volts 10 --volts 11",
    "power --amps 3",
    "coil --uh 10 --core T90-2",
    "vfo --low 7 --high 7.2 --variation 100 --core T37-2",  // a coil core, not a VFO core
    "cap --digits 47 --multiplier 6",
    "cap --digits 47 --letter A",
    "diplexer --mhz 9 --rms",
};

class UsageErrors : public testing::TestWithParam<const char*> {};

TEST_P(UsageErrors, GiveOneLineAndStatusTwo)
{
    CommandResult r = calc(GetParam());
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(r.err.empty());
}

INSTANTIATE_TEST_SUITE_P(CommandLine, UsageErrors, testing::ValuesIn(usageCases));

TEST(Help, ListsEverySubcommandWithItsRangesAndDefaults)
{
    CommandResult r = calc("--help");
    EXPECT_EQ(r.status, 0);
    for (const char* text : {"power --volts V", "diplexer --mhz F", "coil --uh L", "cap --digits NN",
                             "vfo --low F1", "0.01 to 40.1", "default 50.0", "default T50-2", "default T68-6",
                             "default 160", "default 47.0", "1 to 30 MHz", "10 to 100"})
        EXPECT_NE(r.out.find(text), std::string::npos) << text;
    r = calc("cap --help");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("None 0 1 2 3 4 5 8 9"), std::string::npos);
}

TEST(Json, HoldsTheLinesAndTheValues)
{
    CommandResult r = calc("power --volts 10 --rms --json");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out,
              "{\"calculator\": \"power\", \"lines\": [\"ENTRY:   10.00 volts RMS into a 50.0 ohm load\", "
              "\"dBm    -> 33.0  dBm\", \"watts   -> 2.00  watts\"], \"values\": {\"voltType\": \"RMS\", "
              "\"volts\": 10, \"ohms\": 50}}\n");
    r = calc("--json diplexer --mhz 7.1");
    EXPECT_EQ(r.status, 2);  // --json belongs after the calculator
    // The value is the stored float, not the typed text.
    r = calc("diplexer --json --mhz 7.1");
    EXPECT_NE(r.out.find("\"values\": {\"mhz\": 7.0999999}"), std::string::npos) << r.out;
    r = calc("vfo --low 7.0 --high 7.2 --variation 100 --json");
    for (const char* text : {"\"core\": \"T68-6\"", "\"XL\": 160", "\"calcAl\": 47", "\"C2\": 78.64", "\"C4\": 104.96"})
        EXPECT_NE(r.out.find(text), std::string::npos) << text;
}

TEST(Json, RefusalsStayOnStandardError)
{
    CommandResult r = calc("coil --uh 99 --json");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, inputError);
}

}  // namespace
