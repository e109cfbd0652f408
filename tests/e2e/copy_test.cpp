// Ctrl+C and Ctrl+Ins copy a result box or a message box as plain text: its
// caption, then each line as the box paints it, leading blanks kept, each
// line ended by the desktop's line end; and what is copied pastes back.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/program_run.h"

using nlohmann::json;

namespace {

#ifdef _WIN32
const std::string lineEnd = "\r\n";
#else
const std::string lineEnd = "\n";
#endif

struct CopyCase {
    const char* what;
    const char* open;  // script lines that bring the box up
    const char* templateName;
};

void PrintTo(const CopyCase& c, std::ostream* os) { *os << c.what; }

const CopyCase kBoxes[] = {
    {"Power", "click \"Power Converter\"\ntype 10\nclick RMS\nkey Enter", "POWERBOXB"},
    {"Diplexer", "click \"Universal Diplexer\"\ntype 9\nkey Enter", "DIPBOXB"},
    {"Spoolsmith", "click Spoolsmith\ntype 10\nkey Enter", "COILBOXB"},
    {"CapCode", "click \"Cap Code Reader\"\ntype 47\nclick 3\nclick K\nkey Enter", "CAPBOXB"},
    {"Vfo", "click \"Universal VFO\"\nclick #607\ntype 7.0\nclick #608\ntype 7.2\nclick #609\ntype 100\nkey Enter",
     "VFOBOXB"},
    {"VfoNegativeC2",
     "click \"Universal VFO\"\nclick #607\ntype 3.5\nclick #608\ntype 4.0\nclick #609\ntype 100\nkey Enter", "VFOBOXB"},
    {"InputError", "click \"Power Converter\"\ntype 99\nkey Enter", "MESSAGEBOX"},
    {"Distribution", "click \"Distribution \"", "MESSAGEBOX"},
    {"About", "menu Help About...", "ABOUTBOX"},
};

// The box's lines as it shows them: a result box's painted text in the order
// it was drawn; a message box's text, which its lines separate by CR.
std::vector<std::string> shownLines(const json& box) {
    if (!box["text"].empty()) return paintedText(box);
    std::vector<std::string> lines;
    std::string text = box["controls"][0]["text"];
    for (size_t at = 0; at < text.size();) {
        size_t cr = text.find('\r', at);
        if (cr == std::string::npos) cr = text.size();
        lines.push_back(text.substr(at, cr - at));
        at = cr + 1;
    }
    return lines;
}

class CopyKeys : public ::testing::TestWithParam<std::tuple<CopyCase, const char*>> {};

TEST_P(CopyKeys, PutTheCaptionAndThePaintedLinesOnTheClipboard) {
    const auto& [c, key] = GetParam();
    ProgramRun run = runProgram(std::string(c.open) + "\ndump\nkey " + key + "\ndump\n");
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.dumps.size(), 2u);
    EXPECT_FALSE(run.dumps[0].contains("clipboard")) << "nothing was copied before";
    const json* box = windowWithTemplate(run.dumps[1], c.templateName);
    ASSERT_TRUE(box) << "the box stays open";
    std::vector<std::string> lines = shownLines(*box);
    ASSERT_GE(lines.size(), 3u);
    std::string expected = std::string((*box)["title"]) + lineEnd;
    for (const std::string& line : lines) expected += line + lineEnd;
    ASSERT_TRUE(run.dumps[1].contains("clipboard"));
    EXPECT_EQ(run.dumps[1]["clipboard"], expected);
    EXPECT_EQ(run.dumps[1]["windows"], run.dumps[0]["windows"]) << "copying changes nothing on the screen";
}

INSTANTIATE_TEST_SUITE_P(EveryBox, CopyKeys,
                         ::testing::Combine(::testing::ValuesIn(kBoxes), ::testing::Values("Ctrl+C", "Ctrl+Insert")),
                         [](const auto& param) {
                             return std::string(std::get<0>(param.param).what) +
                                    (std::get<1>(param.param)[5] == 'C' ? "CtrlC" : "CtrlInsert");
                         });

TEST(CopyKeys, KeepTheirLeadingBlanks) {
    ProgramRun run = runProgram("click \"Power Converter\"\ntype 99\nkey Enter\nkey Ctrl+C\ndump\n");
    ASSERT_EQ(run.dumps.size(), 1u);
    EXPECT_EQ(run.dumps[0]["clipboard"], "Tolvane" + lineEnd + "Input Error !" + lineEnd + lineEnd +
                                             "    Refer to the Help File for this program" + lineEnd);
}

TEST(CopyKeys, CopyNothingFromBoxesWithoutResults) {
    // The main screen and an input box with the focus on a radio button.
    ProgramRun run = runProgram("key Ctrl+C\ndump\nclick \"Power Converter\"\nclick RMS\nkey Ctrl+C\ndump\n");
    ASSERT_EQ(run.dumps.size(), 2u);
    EXPECT_FALSE(run.dumps[0].contains("clipboard"));
    EXPECT_FALSE(run.dumps[1].contains("clipboard"));
}

TEST(CopyKeys, WhatIsCopiedPastesItsFirstLineIntoAField) {
    // Copied from the result, pasted into the voltage field after Exit: a
    // field takes one line, as far as it has room.
    for (const char* paste : {"Shift+Insert", "Ctrl+V"}) {
        SCOPED_TRACE(paste);
        ProgramRun run =
            runProgram("click Spoolsmith\ntype 10\nkey Enter\nkey Ctrl+C\nclick Exit\nkey End\nkey Shift+Home\nkey " +
                       std::string(paste) + "\ndump\n");
        ASSERT_EQ(run.dumps.size(), 1u);
        const json* input = windowWithTemplate(run.dumps[0], "COILBOXA");
        ASSERT_TRUE(input);
        std::string field;
        for (const json& control : (*input)["controls"])
            if (control["focus"]) field = control["text"];
        EXPECT_FALSE(field.empty());
        EXPECT_EQ(std::string("Spoolsmith Result").substr(0, field.size()), field);
    }
}

}  // namespace
