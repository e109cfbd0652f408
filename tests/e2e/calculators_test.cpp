// The five calculators end to end: what is typed and chosen in the input
// box, and the lines the result box paints, or the input error.
#include <gtest/gtest.h>

#include "platform/kernel/resource_table.h"
#include "tests/e2e/program_run.h"

// The table of resources built into the program. One test further down copies its entries to run
// the program with one of them left out.
const kernel::ResourceTable& tolvaneResources();

using nlohmann::json;

namespace {

// Compared as a whole with the text of the message box's first control, so both carriage returns
// and the four blanks before the second sentence count.
const char* const inputError = "Input Error !\r\r    Refer to the Help File for this program";

// One row of a calculator's table, judged by check(). The strings are only pointed to, so whatever
// holds them must outlive the table.
struct Case {
    const char* name;
    // May be empty, which asks the box to judge its fields exactly as they stood when it opened.
    // No closing newline is needed, since check() adds one.
    const char* input;     // script lines after the input box has opened
    const char* expected;  // parts of the painted lines, separated by '|'; null for an input error
};

// Splits at each bar. With "ab|c" the first round takes "ab" and moves to 3, the second finds no
// bar, takes "c" up to the end at 4 and moves to 5, which ends the loop. An empty string gives one
// empty part. A null pointer must not come here; check() returns before that for input errors.
std::vector<std::string> parts(const char* expected) {
    std::vector<std::string> out;
    std::string s = expected;
    for (size_t at = 0; at <= s.size();) {
        size_t bar = s.find('|', at);
        if (bar == std::string::npos) bar = s.size();
        out.push_back(s.substr(at, bar - at));
        at = bar + 1;
    }
    return out;
}

// Opens the box, enters the case, and checks the result box's lines or the
// input error, after which the input box must be gone and its brush deleted.
void check(const std::string& open, const std::string& inputTemplate, const std::string& resultTemplate,
           const Case& c) {
    // Names the row in a failure message. A failed ASSERT below leaves only check(), so the
    // caller's loop still goes on to the remaining rows.
    SCOPED_TRACE(c.name);
    // The first Enter has the input box judge its fields, and the first dump shows the result or
    // the error. The second Enter closes whichever of the two came up, and the second dump shows
    // what that left open.
    ProgramRun run = runProgram(open + "\n" + c.input + "\nkey Enter\ndump\nkey Enter\ndump\n");
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.dumps.size(), 2u);
    // Here the second Enter has dismissed the message, and the input box must have gone with it.
    // After a result it stays open instead, so the two outcomes need opposite checks of the second
    // dump.
    if (!c.expected) {
        const json* message = windowWithTemplate(run.dumps[0], "MESSAGEBOX");
        ASSERT_TRUE(message) << "no input error shown";
        EXPECT_EQ((*message)["controls"][0]["text"], inputError);
        EXPECT_FALSE(windowWithTemplate(run.dumps[1], inputTemplate));
        EXPECT_EQ(run.dumps[1]["objects"]["brush"], 1) << "only the main screen's brush is left";
        return;
    }
    const json* result = windowWithTemplate(run.dumps[0], resultTemplate);
    ASSERT_TRUE(result) << "no result box";
    std::vector<std::string> lines = paintedText(*result);
    // Each part is looked for on its own, so neither the order of the parts nor additional lines
    // matter here. The line-by-line tests compare complete boxes.
    for (const std::string& part : parts(c.expected)) EXPECT_TRUE(contains(lines, part)) << "missing: " << part;
    // Exit (Enter) goes back to the input box, still open for another go.
    EXPECT_FALSE(windowWithTemplate(run.dumps[1], resultTemplate));
    EXPECT_TRUE(windowWithTemplate(run.dumps[1], inputTemplate));
}

}  // namespace

// Power is the square of the RMS voltage over the load. 10 volts RMS into 50 ohms gives 100 / 50 =
// 2 watts, or 33.0 dBm; 10 volts peak to peak is about 3.535 RMS and gives 249.9 mW. From one watt
// up the unit is watts, below it mW, so 7.071 volts, a hair under a watt, shows as 1000.0 mW.
TEST(PowerConverter, WorkedValuesAndRangeEdges) {
    // Control 451 opens with 50.0 in it, so End and Shift+Home select that text for the typed load
    // to replace. The rows take 40.1 volts and refuse 40.2, take .0101 and refuse 0.01, and take
    // loads of 1 and 2001 ohms but neither 0.99 nor 2002.
    const Case cases[] = {
        {"pkpk", "type 10", "  ENTRY:   10.00 volts pk to pk into a 50.0 ohm load|-> 24.0  dBm|-> 249.9  mW"},
        {"rms", "type 10\nclick RMS", "10.00 volts RMS into a 50.0 ohm load|-> 33.0  dBm|-> 2.00  watts"},
        {"oneWatt", "type 10\nclick RMS\nclick #451\nkey End\nkey Shift+Home\ntype 100", "-> 30.0  dBm|-> 1.00  watts"},
        {"justBelowAWatt", "type 7.071\nclick RMS", "-> 1000.0  mW"},
        {"highest", "type 40.1\nclick RMS\nclick #451\nkey End\nkey Shift+Home\ntype 1",
         "-> 62.1  dBm|-> 1608.01  watts"},
        // The field, without automatic scrolling, holds what fits its
        // width: five digits or points, so 0.0100001 cannot be typed.
        {"lowest", "type 0.011\nclick #451\nkey End\nkey Shift+Home\ntype 2001", "-> -51.2  dBm|-> 0.0  mW"},
        {"lowerWithoutItsZero", "type .0101", "  ENTRY:   0.01 volts pk to pk|-> -35.9  dBm"},
        {"tooLongForTheField", "type 0.0100001", nullptr},
        {"fieldHoldsWhatFits", "type 40.1000001\nclick RMS", "40.10 volts RMS"},
        {"digitsThenLetters", "type 12volts", "12.00 volts pk to pk"},
        {"leadingBlanks", "type \"  5\"", "5.00 volts pk to pk"},
        {"typedBoundRoundsBelow", "type 0.01", nullptr},
        {"aboveTheTop", "type 40.2", nullptr},
        {"empty", "", nullptr},
        {"lettersOnly", "type volts", nullptr},
        {"notANumberWord", "type nan", nullptr},
        {"impedanceTooLow", "type 10\nclick #451\nkey End\nkey Shift+Home\ntype 0.99", nullptr},
        {"impedanceTooHigh", "type 10\nclick #451\nkey End\nkey Shift+Home\ntype 2002", nullptr},
    };
    for (const Case& c : cases) check("click \"Power Converter\"", "POWERBOXA", "POWERBOXB", c);
}

// Opens the box through the menu, where the table above uses the button, so both ways in are
// covered.
TEST(PowerConverter, OpensWithItsDefaultsAndTheFocusInTheVoltage) {
    ProgramRun run = runProgram("menu Programs \"Power Converter\"\ndump\n");
    ASSERT_EQ(run.status, 0);
    const json* box = windowWithTemplate(run.dumps[0], "POWERBOXA");
    ASSERT_TRUE(box);
    for (const json& c : (*box)["controls"]) {
        int id = c["id"];
        if (id == 450) {
            EXPECT_TRUE(c["focus"]);
        } else if (id == 451) {
            EXPECT_EQ(c["text"], "50.0");
        } else if (id == 454 || id == 455) {
            // One comparison serves both radio buttons: 454, peak to peak, must be checked and
            // 455, RMS, must not.
            EXPECT_EQ(c["checked"].get<bool>(), id == 454);
        }
    }
    // The main screen holds one brush and the open input box adds its own. check() relies on this
    // count falling back to one once the box has gone.
    EXPECT_EQ(run.dumps[0]["objects"]["brush"], 2);
}

// Escape is pressed once in the input box and once in the result box. The Enter between them must
// still calculate, and at the end both windows have to be there, the result over its input box.
TEST(PowerConverter, EscapeClosesNeitherBox) {
    ProgramRun run = runProgram("click \"Power Converter\"\ntype 10\nkey Escape\nkey Enter\nkey Escape\ndump\n");
    ASSERT_EQ(run.status, 0);
    EXPECT_TRUE(windowWithTemplate(run.dumps[0], "POWERBOXA"));
    EXPECT_TRUE(windowWithTemplate(run.dumps[0], "POWERBOXB"));
}

TEST(Spoolsmith, WorkedValuesEveryCoreAndRangeEdges) {
    const Case cases[] = {
        {"T50-2", "type 10",
         "A  10.0 uH inductor using a T50-2 core|->    45 turns.|18 guage wire ->    16 turns|30 guage wire ->    81 "
         "turns"},
        {"T37-2", "type 10\nclick T37-2",
         "->    50 turns.|guage for a T37-2 core...|18 guage wire ->    9 turns|30 guage wire ->    53 turns"},
        {"T37-6", "type 10\nclick T37-6", "T37-6 core|22 guage wire ->    17 turns"},
        {"T44-2", "type 10\nclick T44-2", "T44-2 core|20 guage wire ->    15 turns|30 guage wire ->    60 turns"},
        {"T44-6", "type 10\nclick T44-6", "T44-6 core|26 guage wire ->    35 turns"},
        {"T50-6", "type 10\nclick T50-6", "T50-6 core|->    50 turns."},
        {"T50-7", "type 10\nclick T50-7", "T50-7 core|24 guage wire ->    37 turns"},
        {"T68-2", "type 10\nclick T68-2", "T68-2 core|30 guage wire ->    101 turns"},
        {"T68-6", "type 10\nclick T68-6", "T68-6 core|28 guage wire ->    79 turns"},
        {"T68-7", "type 10\nclick T68-7", "T68-7 core|18 guage wire ->    21 turns"},
        {"T80-2", "type 10\nclick T80-2", "T80-2 core|30 guage wire ->    137 turns"},
        {"T80-6", "type 1\nclick T80-6",
         "A  1.0 uH inductor using a T80-6 core|->    15 turns.|28 guage wire ->    108 turns"},
        {"highest", "type 80.1\nclick T37-2", "->    142 turns."},
        {"lowest", "type 0.1", "->    5 turns."},
        {"halvesToEven", "type 0.625\nclick T37-2", "A  0.6 uH inductor|->    12 turns."},
        {"withUnit", "type 10uH", "->    45 turns."},
        {"exponent", "type 1e1", "->    45 turns."},
        {"leadingBlank", "type \" 4.7\"", "A  4.7 uH inductor"},
        {"belowRange", "type 0.09", nullptr},
        {"aboveRange", "type 80.2", nullptr},
        {"negative", "type -5", nullptr},
        {"zero", "type 0", nullptr},
        {"empty", "", nullptr},
    };
    for (const Case& c : cases) check("click Spoolsmith", "COILBOXA", "COILBOXB", c);
}

// The first Down checks the second core. From the field two Tabs then reach that core, and the
// second Down checks the third, 103. Were the focus left on the second core, the same keys would
// end on the fifth.
TEST(Spoolsmith, ArrowsMoveTheCoreCheck) {
    // Tab visits each core in template order; an arrow checks the next one
    // and the box gives the focus back to the field.
    ProgramRun run = runProgram("click Spoolsmith\nkey Tab\nkey Down\nkey Tab\nkey Tab\nkey Down\ndump\n");
    ASSERT_EQ(run.status, 0);
    const json* box = windowWithTemplate(run.dumps[0], "COILBOXA");
    ASSERT_TRUE(box);
    for (const json& c : (*box)["controls"])
        if (c["class"] == "BorRadio") {
            // Requires 103 to be checked and every other radio button to be clear, so a check left
            // behind on an earlier core fails too.
            EXPECT_EQ(c["checked"].get<bool>(), c["id"] == 103) << c["text"];
        } else if (c["id"] == 113) {
            EXPECT_TRUE(c["focus"]);
        }
}

TEST(CapCodeReader, WorkedValuesAndRangeEdges) {
    const Case cases[] = {
        {"473K", "type 47\nclick 3\nclick K",
         "encoded   473K|->  47000.0 pF|->  0.0470000 uF|->   plus or minus  10 percent"},
        {"noneNone", "type 10", "encoded   10  |->  10.0 pF|->   not specified"},
        {"hundred", "type 100\nclick 1\nclick J", "encoded   1001J|->  1000.0 pF|plus or minus  5 percent"},
        {"ninetyNine", "type 99\nclick 0\nclick M", "990M|plus or minus  20 percent"},
        {"eight", "type 22\nclick 8\nclick B", "228B|->  0.2 pF|plus or minus  0.1 pF"},
        {"nine", "type 33\nclick 9\nclick C", "339C|->  3.3 pF|plus or minus  0.25 pF"},
        {"two", "type 15\nclick 2\nclick D", "152D|->  1500.0 pF|plus or minus  0.5 pF"},
        {"four", "type 12\nclick 4\nclick F", "124F|+/- 1.0 pF or if > than 10 pF +/- 1%"},
        {"five", "type 10\nclick 5\nclick G", "105G|->  1000000.0 pF|+/- 2.0 pF or if > than 10 pF +/- 2%"},
        {"H", "type 68\nclick H", "68 H|plus or minus  3 percent"},
        {"leadingZero", "type 047", "encoded   47  "},
        {"decimalCut", "type 10.9", "encoded   10  "},
        {"belowTen", "type 9", nullptr},
        {"aboveHundred", "type 101", nullptr},
        {"zero", "type 0", nullptr},
        {"negative", "type -47", nullptr},
        {"blankInside", "type \"4 7\"", nullptr},
        {"empty", "", nullptr},
    };
    for (const Case& c : cases) check("click \"Cap Code Reader\"", "CAPBOXA", "CAPBOXB", c);
}

// Clicking 8 must clear the 3 chosen before it but leave K, which belongs to the other group, as
// it was.
TEST(CapCodeReader, TheTwoGroupsAreIndependent) {
    ProgramRun run = runProgram("click \"Cap Code Reader\"\nclick 3\nclick K\nclick 8\ndump\n");
    ASSERT_EQ(run.status, 0);
    const json* box = windowWithTemplate(run.dumps[0], "CAPBOXA");
    ASSERT_TRUE(box);
    for (const json& c : (*box)["controls"]) {
        int id = c["id"];
        if (c["class"] != "BorRadio") continue;
        EXPECT_EQ(c["checked"].get<bool>(), id == 308 || id == 209) << id;
    }
}

// The figures follow from a reactance of 50 ohms at the entered frequency. At 9 MHz, 50 / (2 * pi
// * 9) is 0.88 microhenries and 1 / (2 * pi * 9 MHz * 50) is 354 picofarads.
TEST(UniversalDiplexer, WorkedValuesAndRangeEdges) {
    const Case cases[] = {
        {"nine", "type 9", "a diplexer for 9.00 MHz|R1 and R2 -> 51 ohms|->  0.88 microhenries|->  354 picofarads"},
        {"thirty", "type 30", "for 30.00 MHz|->  0.27 microhenries|->  106 picofarads"},
        {"justAbove", "type 3.19", "->  998 picofarads"},
        {"one", "type 1", "for 1.00 MHz|->  7.96 microhenries|->  3.18 nanofarads (nonpolar)"},
        {"belowRange", "type 0.99", nullptr},
        {"aboveRange", "type 30.01", nullptr},
        {"letters", "type MHz", nullptr},
    };
    for (const Case& c : cases) check("click \"Universal Diplexer\"", "DIPBOXA", "DIPBOXB", c);
}

TEST(UniversalVfo, WorkedDesignAndRangeEdges) {
    const char* fill = "click #607\ntype 7.0\nclick #608\ntype 7.2\nclick #609\ntype 100";
    // The first row points into this string, so it has to stay alive and unchanged until the loop
    // is done.
    std::string worked = fill;
    const Case cases[] = {
        {"worked", worked.c_str(),
         "effective variation of 7.8 pF|C2 -> 78.6 pf|C3 -> 47.0 pf|C4 -> 105.0 pf|3.64 uH|28 turns|tap 7"},
        {"lowerTooLow", "click #607\ntype 2.49\nclick #608\ntype 7.2\nclick #609\ntype 100", nullptr},
        {"upperNotAbove", "click #607\ntype 7.2\nclick #608\ntype 7.0\nclick #609\ntype 100", nullptr},
        {"variationTooSmall", "click #607\ntype 7.0\nclick #608\ntype 7.2\nclick #609\ntype 0.99", nullptr},
    };
    for (const Case& c : cases) check("click \"Universal VFO\"", "VFOBOXA", "VFOBOXB", c);
}

namespace {

// The C3 field is left alone and keeps its 47.0. The closing newline lets the next script command
// follow directly.
const char* const vfoEntries = "click #607\ntype 7.0\nclick #608\ntype 7.2\nclick #609\ntype 100\n";

// The text in before runs with the VFO box open and must be empty or end with a newline, or its
// last command would merge with the first click.
std::string vfoScript(const std::string& before) {
    return "click \"Universal VFO\"\n" + before + vfoEntries + "key Enter\ndump\n";
}

}  // namespace

TEST(UniversalVfo, WorkedDesignLineByLine) {
    ProgramRun run = runProgram(vfoScript(""));
    ASSERT_EQ(run.status, 0);
    const json* result = windowWithTemplate(run.dumps[0], "VFOBOXB");
    ASSERT_TRUE(result);
    const std::vector<std::string> lines = {
        "To tune from 7.00 to 7.20 MHz,  C1 will have an effective variation of 7.8 pF. ",
        "Thus...    C2 -> 78.6 pf,    C3 -> 47.0 pf,    C4 -> 105.0 pf.   XL -> (7.00MHz) 160 ohms.",
        "A portion of C4 should be variable.  All fixed-value caps in the VFO LC circuit should be NP0.",
        "L1 ->    3.64 uH  or 28 turns on a T68-6 core with a tap 7 turns from the grounded end.",
        "Maximum number of turns vs. wire guage for T68-6 core:",
        "20g ->28 turns.    22g -> 36 turns.    24g -> 47 turns.    26g -> 61 turns.    28g -> 79 turns.",
    };
    // Compares the whole list, so a missing or extra line, a changed order or a lost blank at the
    // end of the first line fails.
    EXPECT_EQ(paintedText(*result), lines);
    const std::vector<uint32_t> colours = {0x1C17C6, 0, 0, 0x008080, 0x1C17C6, 0};
    for (size_t i = 0; i < lines.size(); ++i) {
        const json& c = (*result)["text"][i]["color"];
        // Packs the three components into one number, the first one highest: 28, 23, 198 becomes
        // 0x1C17C6.
        EXPECT_EQ((c[0].get<uint32_t>() << 16) | (c[1].get<uint32_t>() << 8) | c[2].get<uint32_t>(), colours[i]) << i;
    }
    // The schematic stands at the top, 96 pixels in from the right edge.
    int clientWidth = (*result)["client"][2].get<int>() - (*result)["client"][0].get<int>();
    // The left edge is the client width less the picture's 450 pixels and the margin of 96. A
    // client area 640 wide would put it at 94.
    EXPECT_EQ((*result)["blits"][0],
              json::parse("{\"x\":" + std::to_string(clientWidth - 450 - 96) + ",\"y\":0,\"w\":450,\"h\":330}"));
}

TEST(UniversalVfo, EntryRanges) {
    struct Entries {
        const char* name;
        const char* low;
        const char* high;
        const char* variation;
        const char* c3;  // null keeps the box's 47.0
        bool accepted;
    };
    // Each limit is tried on both sides: 2.5 passes and 2.49 fails as the lower frequency, a
    // variation passes at 1 and 1001, C3 at 1 and 2001. 10.15 is good as the upper frequency, but
    // the upper one must lie above the lower, so 10.15 twice fails.
    const Entries cases[] = {
        {"widest", "2.5", "10.15", "100", nullptr, true},
        {"bothTop", "10.15", "10.15", "100", nullptr, false},
        {"lowTooLow", "2.49", "7.2", "100", nullptr, false},
        {"equal", "7.0", "7.0", "100", nullptr, false},
        {"reversed", "7.2", "7.0", "100", nullptr, false},
        {"variationOne", "7.0", "7.2", "1", nullptr, true},
        {"variationTop", "7.0", "7.2", "1001", nullptr, true},
        {"variationTooSmall", "7.0", "7.2", "0.99", nullptr, false},
        // The fields hold four characters of this width: 1001.5 cannot be typed.
        {"variationTooBig", "7.0", "7.2", "1002", nullptr, false},
        {"c3One", "7.0", "7.2", "100", "1", true},
        {"c3Top", "7.0", "7.2", "100", "2001", true},
        {"c3TooBig", "7.0", "7.2", "100", "2002", false},
        {"c3Empty", "7.0", "7.2", "100", "", false},
    };
    for (const Entries& e : cases) {
        SCOPED_TRACE(e.name);
        std::string script = std::string("click \"Universal VFO\"\nclick #607\ntype ") + e.low + "\nclick #608\ntype " +
                             e.high + "\nclick #609\ntype " + e.variation + "\n";
        // Null skips the C3 field, while an empty string clears it and types nothing. Delete is
        // needed for that second case, where no typed character replaces the selection.
        if (e.c3)
            script += std::string("click #610\nkey End\nkey Shift+Home\nkey Delete\n") +
                      (*e.c3 ? std::string("type ") + e.c3 + "\n" : "");
        ProgramRun run = runProgram(script + "key Enter\ndump\n");
        ASSERT_EQ(run.status, 0);
        // The two checks together demand exactly one of the windows: the result for an accepted
        // entry, the message for a refused one.
        EXPECT_EQ(windowWithTemplate(run.dumps[0], "VFOBOXB") != nullptr, e.accepted);
        EXPECT_EQ(windowWithTemplate(run.dumps[0], "MESSAGEBOX") != nullptr, !e.accepted);
    }
}

TEST(UniversalVfo, TheXlBoxSetsTheReactance) {
    struct Xl {
        const char* typed;
        bool refused;
        int used;  // the XL of the design afterwards
    };
    // 70 and 250 are the outermost values taken. 65606 is 65536 + 70, so cut to 16 bits it would
    // pass for 70; it must be refused like the others. After any refusal the design uses 160.
    const Xl cases[] = {{"70", false, 70}, {"250", false, 250}, {"200", false, 200}, {"100ohm", false, 100},
                        {"69", true, 160}, {"251", true, 160},  {"0", true, 160},    {"ohms", true, 160},
                        {"", true, 160},   {"65606", true, 160}};
    for (const Xl& x : cases) {
        SCOPED_TRACE(x.typed);
        // A refused value leaves the message in front, and one more Enter has to close it before
        // the script can reach the VFO's fields.
        std::string set = std::string("click XL\nkey End\nkey Shift+Home\nkey Delete\n") +
                          (*x.typed ? std::string("type ") + x.typed + "\n" : "") + "key Enter\ndump\n" +
                          (x.refused ? "key Enter\n" : "");
        ProgramRun run = runProgram("click \"Universal VFO\"\n" + set + vfoEntries + "key Enter\ndump\n");
        ASSERT_EQ(run.status, 0);
        ASSERT_EQ(run.dumps.size(), 2u);
        EXPECT_EQ(windowWithTemplate(run.dumps[0], "MESSAGEBOX") != nullptr, x.refused);
        const json* result = windowWithTemplate(run.dumps[1], "VFOBOXB");
        ASSERT_TRUE(result);
        EXPECT_TRUE(contains(paintedText(*result), "XL -> (7.00MHz) " + std::to_string(x.used) + " ohms."));
    }
}

TEST(UniversalVfo, XlHoldsUntilTheXlBoxIsClosedAgain) {
    // Sets 200 and calculates, closes the result and calculates again without touching XL, then
    // closes that result too. Opening the XL box once more and leaving it with a plain Enter
    // brings 160 back, which the third dump shows.
    ProgramRun run = runProgram("click \"Universal VFO\"\nclick XL\nkey End\nkey Shift+Home\ntype 200\nkey Enter\n" +
                                std::string(vfoEntries) + "key Enter\ndump\nkey Enter\nkey Enter\ndump\nkey Enter\n" +
                                "click XL\nkey Enter\nclick Calculate\ndump\n");
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.dumps.size(), 3u);
    const char* expected[] = {"200 ohms.", "200 ohms.", "160 ohms."};
    for (size_t i = 0; i < 3; ++i) {
        const json* result = windowWithTemplate(run.dumps[i], "VFOBOXB");
        ASSERT_TRUE(result) << i;
        EXPECT_TRUE(contains(paintedText(*result), expected[i])) << i;
    }
}

// 3.18 MHz needs about 1001 pF, which is painted as 1.00 nanofarads. 3.19 in the table above needs
// 998 and stays in picofarads.
TEST(UniversalDiplexer, AtAndBelowTheThresholdTheLargeCapacitanceLine) {
    ProgramRun run = runProgram("click \"Universal Diplexer\"\ntype 3.18\nkey Enter\ndump\n");
    ASSERT_EQ(run.status, 0);
    const json* result = windowWithTemplate(run.dumps[0], "DIPBOXB");
    ASSERT_TRUE(result);
    EXPECT_TRUE(contains(paintedText(*result), "->  1.00 nanofarads (nonpolar)"));
}

TEST(UniversalDiplexer, BothBoxesWorkWithoutThePicture) {
    // The program's resources less the schematic.
    const kernel::ResourceTable& all = tolvaneResources();
    std::vector<kernel::ResourceEntry> kept;
    // The null test has to come first, because a std::string cannot be made from a null name.
    // Entries without a name are kept.
    for (size_t i = 0; i < all.count; ++i)
        if (!all.entries[i].name || std::string(all.entries[i].name) != "DIPLEXER") kept.push_back(all.entries[i]);
    // Exactly one entry must have been dropped; otherwise the run would still have its picture, or
    // lack something else.
    ASSERT_EQ(kept.size(), all.count - 1);
    // Points into kept, which therefore must not grow or go away before the run has ended.
    kernel::ResourceTable without{kept.data(), kept.size()};
    ProgramRun run = runProgram("click \"Universal Diplexer\"\ndump\ntype 9\nkey Enter\ndump\n", 640, 480, &without);
    ASSERT_EQ(run.status, 0);
    const json* input = windowWithTemplate(run.dumps[0], "DIPBOXA");
    ASSERT_TRUE(input);
    // Without the picture neither box may draw one, yet the calculation must come out just as it
    // does with it.
    EXPECT_TRUE((*input)["blits"].empty());
    const json* result = windowWithTemplate(run.dumps[1], "DIPBOXB");
    ASSERT_TRUE(result);
    EXPECT_TRUE((*result)["blits"].empty());
    EXPECT_TRUE(contains(paintedText(*result), "->  354 picofarads"));
}

TEST(UniversalVfo, EdgeDesignsLineByLine) {
    const std::string constant =
        "A portion of C4 should be variable.  All fixed-value caps in the VFO LC circuit should be NP0.";
    // Takes the place of the "Thus..." line with the capacitors. The coil and wire lines are still
    // painted, since they do not depend on C2 or C3.
    const std::string error =
        " ** ERROR ** You picked values that will result in C2 or C3 being negative. Exit and try again.";
    struct Design {
        const char* name;
        std::string script;
        std::vector<std::string> lines;
    };
    // Both error designs ask for a large swing: 66.6 pF out of a capacitor of 100, and 373.9 out
    // of one of 365, more than it has. The middle one changes XL and core together: 70 / (2 * pi *
    // 7.0) is 1.59 uH, and the turn limits are those of the T80-6.
    const Design designs[] = {
        {"negativeC2",
         "click #607\ntype 3.5\nclick #608\ntype 4.0\nclick #609\ntype 100\n",
         {"To tune from 3.50 to 4.00 MHz,  C1 will have an effective variation of 66.6 pF. ", error, constant,
          "L1 ->    7.28 uH  or 39 turns on a T68-6 core with a tap 10 turns from the grounded end.",
          "Maximum number of turns vs. wire guage for T68-6 core:",
          "20g ->28 turns.    22g -> 36 turns.    24g -> 47 turns.    26g -> 61 turns.    28g -> 79 turns."}},
        {"xl70OnT80-6",
         "click XL\nkey End\nkey Shift+Home\ntype 70\nkey Enter\nclick T80-6\n"
         "click #607\ntype 7.0\nclick #608\ntype 7.2\nclick #609\ntype 100\n",
         {"To tune from 7.00 to 7.20 MHz,  C1 will have an effective variation of 17.8 pF. ",
          "Thus...    C2 -> 25.1 pf,    C3 -> 47.0 pf,    C4 -> 290.8 pf.   XL -> (7.00MHz) 70 ohms.", constant,
          "L1 ->    1.59 uH  or 19 turns on a T80-6 core with a tap 5 turns from the grounded end.",
          "Maximum number of turns vs. wire guage for T80-6 core:",
          "20g ->39 turns.    22g -> 51 turns.    24g -> 66 turns.    26g -> 84 turns.    28g -> 108 turns."}},
        {"fullRange",
         "click #607\ntype 2.5\nclick #608\ntype 10.15\nclick #609\ntype 365\n",
         {"To tune from 2.50 to 10.15 MHz,  C1 will have an effective variation of 373.9 pF. ", error, constant,
          "L1 ->    10.19 uH  or 47 turns on a T68-6 core with a tap 12 turns from the grounded end.",
          "Maximum number of turns vs. wire guage for T68-6 core:",
          "20g ->28 turns.    22g -> 36 turns.    24g -> 47 turns.    26g -> 61 turns.    28g -> 79 turns."}},
    };
    for (const Design& d : designs) {
        SCOPED_TRACE(d.name);
        ProgramRun run = runProgram("click \"Universal VFO\"\n" + d.script + "key Enter\ndump\n");
        ASSERT_EQ(run.status, 0);
        const json* result = windowWithTemplate(run.dumps[0], "VFOBOXB");
        ASSERT_TRUE(result);
        EXPECT_EQ(paintedText(*result), d.lines);
    }
}

TEST(CapCodeReader, KeyboardChoicesStayInTheirGroup) {
    // Tab from the field reaches the first letter, an arrow checks the next
    // one; Shift+Tab from the field, where the box put the focus back,
    // reaches the last multiplier, and an arrow checks the one before it.
    ProgramRun run = runProgram("click \"Cap Code Reader\"\nkey Tab\nkey Right\nkey Shift+Tab\nkey Up\ndump\n");
    ASSERT_EQ(run.status, 0);
    const json* box = windowWithTemplate(run.dumps[0], "CAPBOXA");
    ASSERT_TRUE(box);
    std::vector<int> checked;
    for (const json& c : (*box)["controls"]) {
        if (c["class"] == "BorRadio" && c["checked"].get<bool>()) checked.push_back(c["id"]);
        if (c["id"] == 230) {
            EXPECT_TRUE(c["focus"]);
        }
    }
    // The numbers are collected in the order of the dump's controls, so the letter's 202 comes
    // before the multiplier's 308. Any further checked button would lengthen the list and fail.
    EXPECT_EQ(checked, (std::vector<int>{202, 308}));
}

// 99 volts is out of range, so the first Enter brings the error and the second closes it along
// with the box. The 99, the 7 ohms and the RMS choice must all be gone when the box is opened
// again.
TEST(PowerConverter, AfterAnInputErrorReopensWithItsDefaults) {
    ProgramRun run = runProgram(
        "click \"Power Converter\"\ntype 99\nclick #451\nkey End\nkey Shift+Home\ntype 7\n"
        "click RMS\nkey Enter\nkey Enter\nclick \"Power Converter\"\ndump\n");
    ASSERT_EQ(run.status, 0);
    const json* box = windowWithTemplate(run.dumps[0], "POWERBOXA");
    ASSERT_TRUE(box);
    for (const json& c : (*box)["controls"]) {
        int id = c["id"];
        if (id == 450) {
            EXPECT_EQ(c["text"], "");
        } else if (id == 451) {
            EXPECT_EQ(c["text"], "50.0");
        } else if (id == 454 || id == 455) {
            EXPECT_EQ(c["checked"].get<bool>(), id == 454);
        }
    }
}
