// tolvane-calc as a script sees it: the printed lines, the exit statuses,
// the JSON.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <ostream>

#include "tests/cli/run_command.h"

namespace {

// The arguments go through as one command-line string with shell quoting in it. Cases depend on
// that to pass '50 ohms' as one value, or bytes made by a printf substitution, so a runner that
// split the string at blanks would break them.
CommandResult calc(const std::string& args) { return runCommand(TOLVANE_CALC, args); }

struct WorkedCase {
    const char* args;
    // The whole of standard output, compared byte for byte: line ends and trailing blanks count,
    // as in "10" with two blanks for a capacitor without multiplier and letter.
    const char* lines;
    int status = 0;  // 3 where the box reports the design as an error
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
     "20g ->28 turns.    22g -> 36 turns.    24g -> 47 turns.    26g -> 61 turns.    28g -> 79 turns.\n",
     3},
    {"vfo --low 7.0 --high 7.2 --variation 100 --core T80-6 --xl 70",
     "To tune from 7.00 to 7.20 MHz,  C1 will have an effective variation of 17.8 pF. \n"
     "Thus...    C2 -> 25.1 pf,    C3 -> 47.0 pf,    C4 -> 290.8 pf.   XL -> (7.00MHz) 70 ohms.\n"
     "A portion of C4 should be variable.  All fixed-value caps in the VFO LC circuit should be NP0.\n"
     "L1 ->    1.59 uH  or 19 turns on a T80-6 core with a tap 5 turns from the grounded end.\n"
     "Maximum number of turns vs. wire guage for T80-6 core:\n"
     "20g ->39 turns.    22g -> 51 turns.    24g -> 66 turns.    26g -> 84 turns.    28g -> 108 turns.\n"},
};

// A fixture of its own for each table keeps the suite names distinct, which lets several
// instantiations share the prefix Calculators.
class WorkedValues : public testing::TestWithParam<WorkedCase> {};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// WorkedCase. Without it a failure would show the raw bytes of the struct instead of the command
// line.
void PrintTo(const WorkedCase& c, std::ostream* os) { *os << c.args; }

TEST_P(WorkedValues, PrintsTheResultBoxLines) {
    CommandResult r = calc(GetParam().args);
    // Non-fatal, so that a wrong status still lets the output be compared. Standard error is
    // streamed because it usually tells why the run ended otherwise.
    EXPECT_EQ(r.status, GetParam().status) << r.err;
    EXPECT_EQ(r.out, GetParam().lines);
    // This holds for the design in error too: status 3 comes with its error line on standard
    // output and nothing on standard error.
    EXPECT_EQ(r.err, "");
}

INSTANTIATE_TEST_SUITE_P(Calculators, WorkedValues, testing::ValuesIn(workedCases));

// Ends in a newline, so the line naming the option follows directly. It belongs to status 1 only:
// Refusals and IgnoredText expect it, while NotNumbers compares standard error exactly and has no
// room for it.
const char* const inputError = "Input Error !\n\n    Refer to the Help File for this program\n";

// Shared by two tables, refusedCases and notNumbers. The exit status is therefore no field here:
// the test that runs the table fixes it, 1 for a value out of range and 2 for a text that is not a
// number.
struct RefusedCase {
    const char* args;
    // Given without the "tolvane-calc: " in front and the newline behind, which the tests add.
    const char* named;  // the line that names the option, its text and its range
};

// Serves Refusals and NotNumbers alike, since both take RefusedCase as their parameter.
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.args; }

// Entries the input boxes refuse, read as the boxes read them.
const RefusedCase refusedCases[] = {
    {"power --volts 0.01", "--volts \"0.01\": out of range: 0.01 to 40.1 V, 0.01 itself refused"},  // 0.0099999998
    {"power --volts 40.100001", "--volts \"40.100001\": out of range: 0.01 to 40.1 V, 0.01 itself refused"},
    {"power --volts 10 --ohms 0.5", "--ohms \"0.5\": out of range: 1 to 2001 ohms"},
    {"power --volts 10 --ohms 2001.5", "--ohms \"2001.5\": out of range: 1 to 2001 ohms"},
    {"diplexer --mhz 0.99", "--mhz \"0.99\": out of range: 1 to 30 MHz"},
    {"diplexer --mhz 30.000001", "--mhz \"30.000001\": out of range: 1 to 30 MHz"},
    {"diplexer --mhz 1e999", "--mhz \"1e999\": out of range: 1 to 30 MHz"},
    {"coil --uh 0", "--uh \"0\": out of range: 0.1 to 80.1 uH"},
    {"coil --uh 80.10001", "--uh \"80.10001\": out of range: 0.1 to 80.1 uH"},
    {"cap --digits 9", "--digits \"9\": out of range: 10 to 100"},
    {"cap --digits 101", "--digits \"101\": out of range: 10 to 100"},
    {"cap --digits 65583", "--digits \"65583\": out of range: 10 to 100"},  // would be 47 once narrowed to 16 bits
    {"vfo --low 2.4 --high 7.0 --variation 100", "--low \"2.4\": out of range: 2.5 to 10.15 MHz"},
    {"vfo --low 7.0 --high 10.16 --variation 100", "--high \"10.16\": out of range: 2.5 to 10.15 MHz"},
    {"vfo --low 7.2 --high 7.0 --variation 100", "--high \"7.0\": not above --low \"7.2\""},
    {"vfo --low 7.2 --high 7.2 --variation 100", "--high \"7.2\": not above --low \"7.2\""},
    {"vfo --low 7.0 --high 7.2 --variation 1001.5", "--variation \"1001.5\": out of range: 1 to 1001 pF"},
    {"vfo --low 7.0 --high 7.2 --variation 100 --c3 0.5", "--c3 \"0.5\": out of range: 1 to 2001 pF"},
    {"vfo --low 7.0 --high 7.2 --variation 100 --xl 69", "--xl \"69\": out of range: 70 to 250 ohms"},
    {"vfo --low 7.0 --high 7.2 --variation 100 --xl 251", "--xl \"251\": out of range: 70 to 250 ohms"},
    // The first field refused in the box's order is the one named.
    {"vfo --low 1 --high 11 --variation 0 --c3 0", "--low \"1\": out of range: 2.5 to 10.15 MHz"},
    {"power --volts 50 --ohms 0", "--volts \"50\": out of range: 0.01 to 40.1 V, 0.01 itself refused"},
};

class Refusals : public testing::TestWithParam<RefusedCase> {};

// A refused entry gives no result lines at all. Because standard error is compared as a whole, the
// test also shows that one option is named even when several are out of range: with --low 1,
// --high 11, --variation 0 and --c3 0 the line for --low stands alone.
TEST_P(Refusals, GiveTheInputErrorTextTheOptionAndItsRangeAndStatusOne) {
    CommandResult r = calc(GetParam().args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    // One operand of the first + must be a std::string, as two char pointers cannot be added;
    // hence the conversion in the middle.
    EXPECT_EQ(r.err, inputError + std::string("tolvane-calc: ") + GetParam().named + "\n");
}

INSTANTIATE_TEST_SUITE_P(Calculators, Refusals, testing::ValuesIn(refusedCases));

// Values that are not wholly a number: refused with one line and status 2,
// unless --as-typed asks for the box's reading.
const RefusedCase notNumbers[] = {
    {"power --volts 1,5", "--volts \"1,5\": not a number; the box would read it as 1 (--as-typed reads it so)"},
    {"power --volts 10abc", "--volts \"10abc\": not a number; the box would read it as 10 (--as-typed reads it so)"},
    {"power --volts abc", "--volts \"abc\": not a number; the box would read it as 0 (--as-typed reads it so)"},
    {"power --volts 10 --ohms '50 ohms'",
     "--ohms \"50 ohms\": not a number; the box would read it as 50 (--as-typed reads it so)"},
    {"coil --uh ''", "--uh \"\": not a number; the box would read it as 0 (--as-typed reads it so)"},
    {"coil --uh ' '", "--uh \" \": not a number; the box would read it as 0 (--as-typed reads it so)"},
    {"cap --digits 47.9",
     "--digits \"47.9\": not a whole number; the box would read it as 47 (--as-typed reads it so)"},
    {"vfo --low 7 --high 7.2 --variation 100 --c3 nan",
     "--c3 \"nan\": not a number; the box would read it as 0 (--as-typed reads it so)"},
    {"vfo --low 7 --high 7,2 --variation 100",
     "--high \"7,2\": not a number; the box would read it as 7 (--as-typed reads it so)"},
};

class NotNumbers : public testing::TestWithParam<RefusedCase> {};

// The form of the text is judged before its range. "abc" would be read as 0, which --volts refuses
// with status 1, yet without --as-typed the run ends with status 2 and no "Input Error" text. The
// same entry with --as-typed is in ignoredCases and ends with status 1.
TEST_P(NotNumbers, AreRefusedWithOneLineAndStatusTwo) {
    CommandResult r = calc(GetParam().args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, std::string("tolvane-calc: ") + GetParam().named + "\n");
}

INSTANTIATE_TEST_SUITE_P(Fields, NotNumbers, testing::ValuesIn(notNumbers));

// The status is enough to show the cut, because the entries are built so that the cut changes it.
// For --volts, "0000000001e1" would be 10 V and accepted if read whole; the nine characters kept
// are all zeros, so it is refused with status 1.
struct FieldCase {
    const char* args;
    int status;
};

// Each field's text is cut to what its box's buffer holds before it is read:
// these entries are accepted or refused only because of the cut.
const FieldCase fieldCases[] = {
    {"power --volts 000000001e1", 0},   // nine characters kept: 1 volt
    {"power --volts 0000000001e1", 1},  // 000000000
    {"power --volts 10 --ohms 0000000001e1", 1},
    {"diplexer --mhz 00000000009", 0},  // eleven kept
    {"diplexer --mhz 000000000009", 1},
    {"coil --uh 0.0000000000001e14", 1},                              // fifteen kept: 1e-13
    {"cap --digits 000000000000000047", 1},                           // fifteen kept: 0
    {"vfo --low 7.0 --high 7.2 --variation 100 --xl 0000000160", 1},  // seven kept: 0
    {"vfo --low 5.0 --high 000000007.2 --variation 100", 3},          // nine kept: 7, a design in error
    {"vfo --low 7.0 --high 0000000007.2 --variation 100", 1},         // 000000000
};

class FieldLength : public testing::TestWithParam<FieldCase> {};

void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.args; }

// Standard error is only shown here, not compared, because a cut is reported there. The exact
// notes are checked by IgnoredText.
TEST_P(FieldLength, TextIsCutAsTheBoxCutsIt) {
    CommandResult r = calc(GetParam().args);
    // Both streams go into the message: depending on the case, the explanation is in the result
    // lines (status 3) or in the refusal (status 1).
    EXPECT_EQ(r.status, GetParam().status) << r.out << r.err;
}

INSTANTIATE_TEST_SUITE_P(Calculators, FieldLength, testing::ValuesIn(fieldCases));

// Plain strings are enough, since the expected outcome is the same for the whole table, and
// GoogleTest prints C strings itself without a PrintTo. A new entry must be wrong as a command
// line: a value that is merely out of range ends with status 1 and belongs in refusedCases.
const char* const usageCases[] = {
    "",
    "resistor --ohms 5",
    "power",  // --volts is needed
    "power --volts",
    "power --volts 10 --rms --pp",
    "power --volts 10 --volts 11",
    "power --amps 3",
    "coil --uh 10 --core T90-2",
    "vfo --low 7 --high 7.2 --variation 100 --core T37-2",  // a coil core, not a VFO core
    "cap --digits 47 --multiplier 6",
    "cap --digits 47 --letter A",
    "diplexer --mhz 9 --rms",
    "power --volts 10 --rms=yes",  // a flag takes no value
    "power --volts 10 --json=1",
    "power --volts=10 --volts 10",
    "power --amps=3",
    "-x",
};

class UsageErrors : public testing::TestWithParam<const char*> {};

// Status 2 is shared with values that are not numbers; 1 is kept for values outside their range. A
// script can thus tell a mistyped command from a design value the calculator refuses.
TEST_P(UsageErrors, GiveOneLineAndStatusTwo) {
    CommandResult r = calc(GetParam());
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    // The wording is left open here. JsonRefusals fixes the reason text for two errors of this
    // kind, an unknown option and a missing one.
    EXPECT_FALSE(r.err.empty());
}

INSTANTIATE_TEST_SUITE_P(CommandLine, UsageErrors, testing::ValuesIn(usageCases));

// Looks for fragments rather than the whole text, so the layout of the help can change while the
// ranges and defaults must stay. If a range or default changes in a calculator, the fragment here
// has to follow.
TEST(Help, ListsEverySubcommandWithItsRangesAndDefaults) {
    for (const char* ask : {"--help", "-h"}) {
        CommandResult r = calc(ask);
        EXPECT_EQ(r.status, 0);
        for (const char* text : {"power --volts V", "diplexer --mhz F", "coil --uh L", "cap --digits NN",
                                 "vfo --low F1", "0.01 to 40.1", "default 50.0", "default T50-2", "default T68-6",
                                 "default 160", "default 47.0", "1 to 30 MHz", "10 to 100", "--volts=10"})
            EXPECT_NE(r.out.find(text), std::string::npos) << ask << " " << text;
    }
    // The third form asks for help after a valid option: it must print the help with status 0
    // instead of calculating.
    for (const char* ask : {"cap --help", "cap -h", "cap --digits 47 -h"}) {
        CommandResult r = calc(ask);
        EXPECT_EQ(r.status, 0) << ask;
        // The multiplier list has no 6 and no 7, in line with usageCases, where --multiplier 6 is
        // a wrong command line.
        EXPECT_NE(r.out.find("None 0 1 2 3 4 5 8 9"), std::string::npos) << ask;
        // The help of one calculator must not carry the others; the name of another subcommand
        // serves as the sign that the general help was printed.
        EXPECT_EQ(r.out.find("vfo"), std::string::npos) << ask;
    }
    CommandResult r = calc("--version");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, std::string("tolvane-calc ") + TOLVANE_VERSION + "\n");
}

TEST(CommandLine, AValueFollowsItsOptionOrAnEqualsSign) {
    // This command is also one of workedCases, where its lines are compared in full. It can
    // therefore serve as the reference for the form with equals signs.
    CommandResult spaced = calc("vfo --low 7.0 --high 7.2 --variation 100 --core T80-6 --xl 70");
    CommandResult joined = calc("vfo --low=7.0 --high=7.2 --variation=100 --core=T80-6 --xl=70");
    EXPECT_EQ(joined.status, 0) << joined.err;
    EXPECT_EQ(joined.out, spaced.out);
    // An equals sign inside the value belongs to the value, which is then no number.
    CommandResult r = calc("power --volts==10");
    EXPECT_EQ(r.status, 2);
    // rfind with position 0 can match only at the start of the text, so this is a "starts with"
    // test. The rest of the line, with the number the box would read, is left unchecked.
    EXPECT_EQ(r.err.rfind("tolvane-calc: --volts \"=10\": not a number", 0), 0u) << r.err;
}

// Each case picks one part of the document through its pointer, so it need not repeat the rest,
// and a new member elsewhere in the document does not disturb it. A pointer to an object does
// check that object's full set of members.
struct JsonCase {
    const char* args;
    int status;
    const char* pointer;   // a JSON pointer into the output
    const char* expected;  // its value as JSON; numbers compare to 7 digits
};

// The results as the box shows them, and unrounded where it rounds them.
const JsonCase jsonCases[] = {
    {"power --volts 10", 0, "/status", "\"ok\""},
    {"power --volts 10", 0, "/inputs", R"({"volts": 10, "voltType": "pk to pk", "ohms": 50})"},
    {"power --volts 10", 0, "/results/dBm", R"({"shown": 24.0, "unit": "dBm", "unrounded": 23.97809})"},
    {"power --volts 10", 0, "/results/power", R"({"shown": 249.9, "unit": "mW", "unrounded": 249.9245})"},
    {"power --volts 10 --rms", 0, "/results/power", R"({"shown": 2.00, "unit": "watts", "unrounded": 2})"},
    // Just under 1000 mW: the milliwatt line, showing 1000.0.
    {"power --volts 7.071 --rms", 0, "/results/power/unit", "\"mW\""},
    {"power --volts 7.071 --rms", 0, "/results/power/shown", "1000.0"},
    {"power --volts 0.0100001 --ohms 2001", 0, "/results/dBm/shown", "-52.0"},
    {"diplexer --mhz 9", 0, "/results/resistors", R"({"shown": 51, "unit": "ohms"})"},
    {"diplexer --mhz 9", 0, "/results/coils", R"({"shown": 0.88, "unit": "microhenries"})"},
    {"diplexer --mhz 9", 0, "/results/capacitors", R"({"shown": 354, "unit": "picofarads"})"},
    {"diplexer --mhz 7.1", 0, "/inputs/mhz", "7.0999999"},  // the stored float, not the typed text
    {"coil --uh 10", 0, "/results/turns", R"({"shown": 45, "unit": "turns", "unrounded": 45.17540})"},
    {"coil --uh 80.1 --core T80-2", 0, "/results/wireTurns",
     R"({"18": 30, "20": 39, "22": 51, "24": 66, "26": 84, "28": 108, "30": 137})"},
    // Each gauge with its bare-copper diameter beside it.
    {"coil --uh 80.1 --core T80-2", 0, "/results/wires",
     R"([{"awg": 18, "mm": 1.024, "turns": 30}, {"awg": 20, "mm": 0.812, "turns": 39},
         {"awg": 22, "mm": 0.644, "turns": 51}, {"awg": 24, "mm": 0.511, "turns": 66},
         {"awg": 26, "mm": 0.405, "turns": 84}, {"awg": 28, "mm": 0.321, "turns": 108},
         {"awg": 30, "mm": 0.255, "turns": 137}])"},
    {"vfo --low 3.5 --high 4.0 --variation 100 --core T80-6", 3, "/results/wires",
     R"([{"awg": 20, "mm": 0.812, "turns": 39}, {"awg": 22, "mm": 0.644, "turns": 51},
         {"awg": 24, "mm": 0.511, "turns": 66}, {"awg": 26, "mm": 0.405, "turns": 84},
         {"awg": 28, "mm": 0.321, "turns": 108}])"},
    {"cap --digits 47 --multiplier 3 --letter K", 0, "/results",
     R"({"picofarads": {"shown": 47000.0, "unit": "pF", "unrounded": 47000},
         "microfarads": {"shown": 0.0470000, "unit": "uF", "unrounded": 0.047},
         "tolerance": {"text": "plus or minus  10 percent", "picofarads": null, "percent": 10}})"},
    // F and G: picofarads up to 10 pF, percent above.
    {"cap --digits 22 --multiplier 8 --letter F", 0, "/results/tolerance/picofarads", "1"},
    {"cap --digits 22 --multiplier 8 --letter F", 0, "/results/picofarads/unrounded", "0.22"},
    {"cap --digits 22 --multiplier 1 --letter G", 0, "/results/tolerance/percent", "2"},
    {"cap --digits 10 --letter C", 0, "/results/tolerance",
     R"({"text": "plus or minus  0.25 pF", "picofarads": 0.25, "percent": null})"},
    {"cap --digits 10", 0, "/results/tolerance", R"({"text": "not specified", "picofarads": null, "percent": null})"},
    {"vfo --low 7.0 --high 7.2 --variation 100", 0, "/inputs",
     R"({"low": 7, "high": 7.2, "variation": 100, "c3": 47, "core": "T68-6", "xl": 160})"},
    {"vfo --low 7.0 --high 7.2 --variation 100", 0, "/results",
     R"({"variation": {"shown": 7.8, "unit": "pF", "unrounded": 7.791718},
         "C2": {"shown": 78.6, "unit": "pf", "unrounded": 78.64344},
         "C3": {"shown": 47.0, "unit": "pf", "unrounded": 47},
         "C4": {"shown": 105.0, "unit": "pf", "unrounded": 104.9645},
         "XL": {"shown": 160, "unit": "ohms"},
         "L1": {"shown": 3.64, "unit": "uH", "unrounded": 3.637827},
         "turns": {"shown": 28, "unit": "turns", "unrounded": 27.82096},
         "tap": {"shown": 7, "unit": "turns", "unrounded": 6.955240},
         "wireTurns": {"20": 28, "22": 36, "24": 47, "26": 61, "28": 79},
         "wires": [{"awg": 20, "mm": 0.812, "turns": 28}, {"awg": 22, "mm": 0.644, "turns": 36},
                   {"awg": 24, "mm": 0.511, "turns": 47}, {"awg": 26, "mm": 0.405, "turns": 61},
                   {"awg": 28, "mm": 0.321, "turns": 79}]})"},
    // The box shows its error line in place of the capacitors.
    {"vfo --low 3.5 --high 4.0 --variation 100", 3, "/status", "\"error\""},
    {"vfo --low 3.5 --high 4.0 --variation 100", 3, "/error",
     "\"** ERROR ** You picked values that will result in C2 or C3 being negative. Exit and try again.\""},
    {"vfo --low 3.5 --high 4.0 --variation 100", 3, "/results/C2",
     R"({"shown": null, "unit": "pf", "unrounded": -20.74792})"},
    {"vfo --low 3.5 --high 4.0 --variation 100", 3, "/results/L1/shown", "7.28"},
};

// Numbers within seven significant digits, everything else exactly.
void expectJsonNear(const nlohmann::json& actual, const nlohmann::json& expected, const std::string& where) {
    // Both sides must be numbers to get the tolerance. A null against a number falls through to
    // the exact comparison and fails, which matters for members such as "shown", null where the
    // box shows no value.
    if (expected.is_number() && actual.is_number()) {
        double e = expected.get<double>();
        // The tolerance is relative above 1 and a fixed 1e-6 below. An expected 249.9245 may be
        // off by about 0.00025 and 47000 by 0.047, while 0.22 and 0.047 both get 0.000001.
        EXPECT_NEAR(actual.get<double>(), e, 1e-6 * std::max(1.0, std::abs(e))) << where;
    } else if (expected.is_object() && actual.is_object()) {
        // Together with the search for each expected key below, the equal size rules out extra
        // members: a result added to an object fails the cases that state this object whole.
        EXPECT_EQ(actual.size(), expected.size()) << where << ": " << actual.dump();
        for (auto& [key, value] : expected.items()) {
            // Must come before the access below, because operator[] on a const JSON object is
            // undefined for a missing key. ASSERT returns from this call only, so after a failure
            // in a nested object the outer level still goes on with its other members.
            ASSERT_TRUE(actual.contains(key)) << where << " has no " << key << ": " << actual.dump();
            // The path grows with the depth: starting from "/results/power", a wrong unit is
            // reported as "/results/power/unit".
            expectJsonNear(actual[key], value, where + "/" + key);
        }
    } else {
        // Strings, booleans and nulls end here, and so do arrays, which are compared whole.
        // Numbers inside an array get no tolerance: the "mm" of 1.024 in "wires" must parse to the
        // same double, although an integer still equals a floating-point number of the same value.
        EXPECT_EQ(actual, expected) << where;
    }
}

class JsonResults : public testing::TestWithParam<JsonCase> {};

// The pointer is printed as well, since several cases share one command line and differ only in
// the part they look at.
void PrintTo(const JsonCase& c, std::ostream* os) { *os << c.args << " " << c.pointer; }

// Adds --json itself, so the table holds the commands without it. Other places for the option are
// tried in Json.MayStandAnywhereOnTheLine.
TEST_P(JsonResults, CarryEveryResultAsNumbers) {
    CommandResult r = calc(std::string(GetParam().args) + " --json");
    EXPECT_EQ(r.status, GetParam().status) << r.err;
    // A design in error reports itself inside the document, under "/status" and "/error", so
    // standard error stays empty for status 3 too.
    EXPECT_EQ(r.err, "");
    // The first newline has to be the last character, which means one line, properly ended. It is
    // fatal because parsing several lines would only bury the cause.
    ASSERT_EQ(r.out.find('\n'), r.out.size() - 1) << "not one line: " << r.out;
    nlohmann::json out = nlohmann::json::parse(r.out);
    nlohmann::json::json_pointer pointer(GetParam().pointer);
    // The check must precede the access: on a non-const document, operator[] with a pointer
    // creates missing members as null, and a wrong path would then look like a null result.
    ASSERT_TRUE(out.contains(pointer)) << r.out;
    expectJsonNear(out[pointer], nlohmann::json::parse(GetParam().expected), GetParam().pointer);
}

INSTANTIATE_TEST_SUITE_P(Calculators, JsonResults, testing::ValuesIn(jsonCases));

TEST(Json, ShownValuesAreTheNumbersOfTheLines) {
    // Whatever unit the capacitor line takes at 2 MHz, it shows about 1592 pF.
    const std::map<std::string, double> picofarads = {{"picofarads", 1}, {"nanofarads", 1e3}, {"microfarads", 1e6}};
    CommandResult r = calc("diplexer --mhz 2 --json");
    ASSERT_EQ(r.status, 0);
    nlohmann::json out = nlohmann::json::parse(r.out);
    nlohmann::json c = out["results"]["capacitors"];
    // Fatal, because at() below throws for a unit the map does not hold.
    ASSERT_TRUE(picofarads.count(c["unit"].get<std::string>())) << c.dump();
    // Scaling to picofarads makes the test independent of the unit chosen. A shown 1.59 with
    // nanofarads would give 1590, inside the margin of 10 that allows for the rounding of the
    // shown value.
    EXPECT_NEAR(c["shown"].get<double>() * picofarads.at(c["unit"]), 1592, 10) << c.dump();
    // Index 3 is the capacitor line: a diplexer prints the selected frequency, the resistors, the
    // coils and then the capacitors. The unit of the JSON value must be the one in that line.
    EXPECT_NE(out["lines"][3].get<std::string>().find(c["unit"].get<std::string>()), std::string::npos);
    EXPECT_EQ(out["calculator"], "diplexer");
}

// The default C3 of 47 pF applies here, and C2 comes out at about -20.7 pF, as jsonCases shows.
// Unlike a refused entry, the design still prints its lines on standard output; only the status
// and the error line mark it.
TEST(DesignErrors, PrintTheBoxLinesAndExitThree) {
    CommandResult r = calc("vfo --low 3.5 --high 4.0 --variation 100");
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.out.find("** ERROR **"), std::string::npos) << r.out;
    EXPECT_EQ(r.err, "");
}

// A word that is not UTF-8 (a command line is bytes) is written as U+FFFD
// in the document, which stays JSON.
TEST(Json, WordsThatAreNotUtf8StayJson) {
    // The doubled backslashes leave \376\377 for the shell's printf, which turns them into the
    // bytes 0xFE and 0xFF. Neither can occur in UTF-8. The double quotes keep the result one word.
    const CommandResult refused = calc("coil --uh \"$(printf '\\376\\377')\" --json");
    EXPECT_EQ(refused.status, 2) << refused.err;
    // With false as the last argument, parse returns a discarded value instead of throwing, so the
    // assertion below can show the faulty output.
    const nlohmann::json value = nlohmann::json::parse(refused.out, nullptr, false);
    ASSERT_FALSE(value.is_discarded()) << refused.out;
    // EF BF BD is U+FFFD in UTF-8. Two of them are expected, one for each bad byte.
    EXPECT_EQ(value["value"], "\xEF\xBF\xBD\xEF\xBF\xBD");
    // Here the bad byte is in the option's name instead of its value, so it takes the path of a
    // usage error, which must produce a parsable document as well.
    const CommandResult unknown = calc("coil \"--uh$(printf '\\376')\" 10 --json");
    EXPECT_EQ(unknown.status, 2) << unknown.err;
    const nlohmann::json usage = nlohmann::json::parse(unknown.out, nullptr, false);
    ASSERT_FALSE(usage.is_discarded()) << unknown.out;
    EXPECT_EQ(usage["status"], "usage error");
}

TEST(Json, MayStandAnywhereOnTheLine) {
    // Its output is the reference for the other positions, which must match it byte for byte. The
    // last of them gives --json twice and is accepted, whereas a repeated --volts is a usage
    // error.
    const CommandResult last = calc("power --volts 10 --rms --json");
    ASSERT_EQ(last.status, 0) << last.err;
    EXPECT_EQ(nlohmann::json::parse(last.out)["calculator"], "power");
    for (const char* args :
         {"--json power --volts 10 --rms", "power --json --volts 10 --rms", "--json power --volts 10 --rms --json"}) {
        CommandResult r = calc(args);
        EXPECT_EQ(r.status, 0) << args << ": " << r.err;
        EXPECT_EQ(r.out, last.out) << args;
    }
    // A --json with no calculator after it is still a wrong command line.
    for (const char* args : {"--json", "--json --json", "--json --rms power --volts 10"}) {
        CommandResult r = calc(args);
        EXPECT_EQ(r.status, 2) << args;
        // No document is written in these cases, unlike for a wrong command line that starts with
        // a calculator, which JsonRefusals covers.
        EXPECT_EQ(r.out, "") << args;
    }
    // A refusal's document is written for a --json before the calculator too.
    const CommandResult refused = calc("--json coil --uh 99");
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(nlohmann::json::parse(refused.out)["status"], "refused") << refused.out;
}

// Covers texts that are read only in part, whether the number ends early or the field is cut. For
// --xl, "12345678901" leaves seven characters to read and "8901" to report; for --volts,
// "0000000001e1" leaves nine zeros and "1e1".
struct IgnoredCase {
    const char* args;
    int status;
    const char* note;   // the line on standard error, or "" for none
    const char* named;  // with status 1, the line naming the refused option
};

// With --as-typed a field reads the number its text begins with, as the box
// does; what follows is said. Without it, a field's cut is said as well.
const IgnoredCase ignoredCases[] = {
    {"power --volts 10abc --as-typed", 0, "--volts \"10abc\": read as 10, ignoring \"abc\"", ""},
    {"power --as-typed --volts 1,5", 0, "--volts \"1,5\": read as 1, ignoring \",5\"", ""},
    {"power --volts 10 --ohms '50 ohms' --as-typed", 0, "--ohms \"50 ohms\": read as 50, ignoring \"ohms\"", ""},
    {"power --volts 1e1x --as-typed", 0, "--volts \"1e1x\": read as 10, ignoring \"x\"", ""},
    {"power --volts 10e --as-typed", 0, "--volts \"10e\": read as 10, ignoring \"e\"", ""},
    {"cap --digits 47.9 --as-typed", 0, "--digits \"47.9\": read as 47, ignoring \".9\"", ""},
    {"vfo --low 7 --high 7.2 --variation 100 --xl 160ohm --as-typed", 0,
     "--xl \"160ohm\": read as 160, ignoring \"ohm\"", ""},
    {"power --volts abc --as-typed", 1, "--volts \"abc\": read as 0, ignoring \"abc\"",
     "--volts \"abc\": out of range: 0.01 to 40.1 V, 0.01 itself refused"},
    {"cap --digits 99999999999999999999", 1,
     "--digits \"99999999999999999999\": the field holds 15 characters; read as 999999999999999, ignoring \"99999\"",
     "--digits \"99999999999999999999\": out of range: 10 to 100"},
    {"vfo --low 7 --high 7.2 --variation 100 --xl 12345678901", 1,
     "--xl \"12345678901\": the field holds 7 characters; read as 1234567, ignoring \"8901\"",
     "--xl \"12345678901\": out of range: 70 to 250 ohms"},
    {"power --volts 0000000001e1", 1,
     "--volts \"0000000001e1\": the field holds 9 characters; read as 0, ignoring \"1e1\"",
     "--volts \"0000000001e1\": out of range: 0.01 to 40.1 V, 0.01 itself refused"},
    // Blanks around the number are no news.
    {"power --volts ' 10 '", 0, "", ""},
    {"power --volts 10", 0, "", ""},
    {"power --volts 10 --as-typed", 0, "", ""},
    {"coil --uh -0.5e-1", 1, "", "--uh \"-0.5e-1\": out of range: 0.1 to 80.1 uH"},
};

class IgnoredText : public testing::TestWithParam<IgnoredCase> {};

void PrintTo(const IgnoredCase& c, std::ostream* os) { *os << c.args; }

// The note and the refusal are separate messages, and one run can give both. "abc" with --as-typed
// is first reported as read as 0, and the 0 is then refused as out of range.
TEST_P(IgnoredText, IsReadAsTheBoxReadsItAndSaid) {
    const IgnoredCase& c = GetParam();
    CommandResult r = calc(c.args);
    EXPECT_EQ(r.status, c.status) << r.err;
    // Order matters, as the text is compared whole: the note about ignored text comes before the
    // "Input Error" text and the line naming the option.
    std::string expected = *c.note ? std::string("tolvane-calc: ") + c.note + "\n" : "";
    if (c.status == 1) expected += inputError + std::string("tolvane-calc: ") + c.named + "\n";
    EXPECT_EQ(r.err, expected);
}

INSTANTIATE_TEST_SUITE_P(Fields, IgnoredText, testing::ValuesIn(ignoredCases));

struct JsonRefusalCase {
    const char* args;
    // Needed beside the document, whose "status" does not separate the two kinds of refusal: it is
    // "refused" both for a value out of range (1) and for one that is not a number (2).
    int status;
    const char* document;  // what standard output holds, one JSON document
};

void PrintTo(const JsonRefusalCase& c, std::ostream* os) { *os << c.args; }

// With --json every run writes one document, a refusal and a wrong command
// line included.
const JsonRefusalCase jsonRefusals[] = {
    {"coil --uh 99 --json", 1,
     R"json({"calculator": "coil", "status": "refused", "option": "--uh", "value": "99",
         "reason": "out of range: 0.1 to 80.1 uH"})json"},
    {"vfo --json --low 7 --high 7.2 --variation 100 --xl 300", 1,
     R"json({"calculator": "vfo", "status": "refused", "option": "--xl", "value": "300",
         "reason": "out of range: 70 to 250 ohms"})json"},
    {"power --volts 1,5 --json", 2,
     R"json({"calculator": "power", "status": "refused", "option": "--volts", "value": "1,5",
         "reason": "not a number; the box would read it as 1 (--as-typed reads it so)"})json"},
    {"power --volts 10 --amps 3 --json", 2,
     R"json({"calculator": "power", "status": "usage error", "reason": "unknown option --amps for power"})json"},
    {"diplexer --json", 2, R"json({"calculator": "diplexer", "status": "usage error", "reason": "missing --mhz"})json"},
};

class JsonRefusals : public testing::TestWithParam<JsonRefusalCase> {};

TEST_P(JsonRefusals, WriteOneDocument) {
    CommandResult r = calc(GetParam().args);
    EXPECT_EQ(r.status, GetParam().status) << r.err;
    // The document does not replace the message: with --json a refusal is still reported on
    // standard error, whose wording is not compared here.
    EXPECT_FALSE(r.err.empty()) << "said on standard error as well";
    // Needed before the next check: for an empty text find gives npos, and size() - 1 wraps round
    // to the same value, so the one-line check alone would let it pass.
    ASSERT_FALSE(r.out.empty());
    EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << "one line";
    // Both sides are parsed first, so the order of the keys and the line breaks in the table's raw
    // strings do not count. The comparison is otherwise exact, and an extra member fails it.
    EXPECT_EQ(nlohmann::json::parse(r.out), nlohmann::json::parse(GetParam().document));
}

INSTANTIATE_TEST_SUITE_P(Json, JsonRefusals, testing::ValuesIn(jsonRefusals));

TEST(Output, ThatCannotBeWrittenGivesOneLineAndStatusFour) {
    // Takes in the different kinds of output: result lines, JSON, general help, version and a
    // calculator's help. A failed write must be noticed for all of them, not just for results.
    for (const char* args : {"power --volts 10", "power --volts 10 --json", "--help", "--version", "coil --help"}) {
        CommandResult full = runIntoFullDevice(TOLVANE_CALC, args);
        CommandResult closed = runIntoClosedPipe(TOLVANE_CALC, args);
        // Without a check of the write, these runs would end with 0 although the output was lost.
        EXPECT_EQ(full.status, 4) << args;
        EXPECT_EQ(full.err, "tolvane-calc: cannot write the output: No space left on device\n") << args;
        EXPECT_EQ(closed.status, 4) << args;
        // This line can appear only if SIGPIPE does not end the process: under the signal's
        // default action it would be killed at the write, with neither a message nor status 4.
        EXPECT_EQ(closed.err, "tolvane-calc: cannot write the output: Broken pipe\n") << args;
    }
}

}  // namespace
