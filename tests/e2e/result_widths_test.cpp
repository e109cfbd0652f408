// Every line of every result box shown whole. For each calculator: the
// widest line any accepted input gives in each row of the box, measured with
// the System font's own widths (the font the painters draw in), and the real
// box opened with the inputs of its widest line, where each row's widest
// line must end a few pixels inside the client area and inside every black
// frame it runs through.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>

#include "calc/cap_lines.h"
#include "calc/coil_lines.h"
#include "calc/diplexer_lines.h"
#include "calc/power_lines.h"
#include "calc/vfo_design.h"
#include "platform/gdi/font.h"
#include "tests/e2e/program_run.h"

using nlohmann::json;

namespace {

constexpr int lineX = 24;       // LOGPIXELSX / 4 at 96 dpi
constexpr int lineY = 24;       // LOGPIXELSY / 4, the top of row 0
constexpr int lineHeight = 16;  // the System font's tmHeight
constexpr int spare = 3;        // pixels kept free after a line's last character cell

int lineEnd(const std::string& text) { return lineX + gdi::textWidth(gdi::systemFont(), text); }

struct Widest {
    int end = 0;
    std::string text;
    std::map<int, int> rowEnd;  // by row, the furthest any line there reaches
    std::map<int, std::string> rowText;

    void take(const std::vector<ResultLine>& lines) {
        for (const ResultLine& line : lines) {
            int e = lineEnd(line.text);
            if (e > rowEnd[line.row]) {
                rowEnd[line.row] = e;
                rowText[line.row] = line.text;
            }
            if (e > end) {
                end = e;
                text = line.text;
            }
        }
    }
};

// The sweeps below visit every count of characters that each printed value
// can have over its accepted range, not every value: the System font gives
// all ten digits one width, so a line's width depends only on those counts.
TEST(ResultWidths, TheSystemFontsDigitsShareOneWidth) {
    for (char digit = '1'; digit <= '9'; ++digit)
        EXPECT_EQ(gdi::charWidth(gdi::systemFont(), digit), gdi::charWidth(gdi::systemFont(), '0')) << digit;
}

Widest widestPowerLine() {
    Widest w;
    // Volts print 0.01 to 40.10; ohms 1.0 to 2001.0; dBm reach -52.0 and
    // 62.1, milliwatts 1000.0 (7.071 V RMS into 50 ohms), watts 1608.01.
    const float volts[] = {0.0100001f, 0.5f, 7.071f, 9.99f, 10.0f, 40.1f};
    const float ohms[] = {1.0f, 9.9f, 10.0f, 50.0f, 99.9f, 100.0f, 999.9f, 1000.0f, 2001.0f};
    for (int16_t type : {pkToPkButton, rmsButton})
        for (float v : volts)
            for (float r : ohms) w.take(PowerResultLines(type, v, r));
    return w;
}

Widest widestCoilLine() {
    Widest w;
    const float microhenries[] = {0.1f, 0.99f, 1.0f, 9.99f, 10.0f, 45.0f, 79.99f, 80.1f};
    for (int16_t core = firstCoreButton; core < firstCoreButton + 12; ++core)
        for (float uH : microhenries) w.take(CoilResultLines(core, uH));
    return w;
}

Widest widestCapLine() {
    Widest w;
    for (int16_t digits = 10; digits <= 100; ++digits)
        for (int16_t multiplier = firstMultiplierButton; multiplier < firstMultiplierButton + 9; ++multiplier)
            for (int16_t letter = firstLetterButton; letter < firstLetterButton + 10; ++letter)
                w.take(CapResultLines(digits, multiplier, letter));
    return w;
}

Widest widestDiplexerLine() {
    Widest w;
    // Every frequency the line shows, 1.00 to 30.00 MHz, which covers both
    // sides of the 1000 pF threshold.
    for (int hundredths = 100; hundredths <= 3000; ++hundredths) w.take(DiplexerResultLines(hundredths / 100.0f));
    return w;
}

Widest widestVfoLine() {
    Widest w;
    // Both ends of the frequency range, an upper frequency one float above
    // the lower (the smallest effective variation and so the largest C2),
    // and C3 at every count of digits, also just below a whole number, so
    // that C2, C3 and C4 each reach their longest and the error text shows.
    const float lows[] = {2.5f, 5.0f, 9.99f, 10.0f, 10.1f};
    const float c3s[] = {1.0f, 9.96f, 10.0f, 99.96f, 100.0f, 371.96f, 500.0f, 909.96f, 999.96f, 1000.0f, 2001.0f};
    for (int16_t core = firstVfoCoreButton; core < firstVfoCoreButton + 6; ++core)
        for (float F1 : lows)
            for (float F2 : {std::nextafter(F1, 11.0f), F1 + 0.01f, 10.15f})
                for (int16_t XL : {70, 99, 100, 160, 250})
                    for (float CV : {1.0f, 100.0f, 1001.0f})
                        for (float C3 : c3s)
                            if (VfoEntriesAccepted(F1, F2, CV, C3)) w.take(VfoResultLines({core, XL, F1, F2, CV, C3}));
    return w;
}

struct Box {
    const char* name;
    const char* resultTemplate;
    const char* script;  // opens the result box with the inputs that give its widest line
    std::function<Widest()> widest;
};

class ResultBoxWidth : public testing::TestWithParam<Box> {};

void PrintTo(const Box& box, std::ostream* os) { *os << box.name; }

struct Frame {
    int left, top, right, bottom;
};

// The rectangles of a box's black frames, in client coordinates.
std::vector<Frame> frames(const json& window) {
    const json& client = window["client"];
    int x = client[0], y = client[1];
    std::vector<Frame> out;
    for (const json& c : window["controls"])
        if (c["class"] == "STATIC") {
            const json& r = c["rect"];
            out.push_back({r[0].get<int>() - x, r[1].get<int>() - y, r[2].get<int>() - x, r[3].get<int>() - y});
        }
    return out;
}

TEST_P(ResultBoxWidth, ShowsEveryRowsWidestLineWhole) {
    const Box& box = GetParam();
    Widest widest = box.widest();
    ProgramRun run = runProgram(std::string(box.script) + "\ndump\n");
    ASSERT_EQ(run.status, 0);
    const json* result = windowWithTemplate(run.dumps[0], box.resultTemplate);
    ASSERT_TRUE(result) << "no result box";
    const json& client = (*result)["client"];
    int clientWidth = client[2].get<int>() - client[0].get<int>();
    // The lines the box paints stand in the rows the computation gives them,
    // none wider than its row's widest.
    int painted = 0;
    for (const json& line : (*result)["text"]) {
        std::string text = line["text"];
        int x = line["x"], y = line["y"];
        ASSERT_EQ(x, lineX) << text;
        ASSERT_EQ((y - lineY) % lineHeight, 0) << text;
        int row = (y - lineY) / lineHeight;
        ASSERT_TRUE(widest.rowEnd.count(row)) << text;
        EXPECT_LE(lineEnd(text), widest.rowEnd[row]) << text;
        painted = std::max(painted, lineEnd(text));
    }
    // The box was opened with the inputs of the widest line there is.
    EXPECT_EQ(painted, widest.end) << "the widest line: " << widest.text;
    // A frame that a row runs through holds the row's widest line: the
    // frame's right edge (its last column) stays clear of the text.
    std::vector<Frame> boxFrames = frames(*result);
    for (auto [row, end] : widest.rowEnd) {
        const std::string& text = widest.rowText[row];
        int top = lineY + row * lineHeight;
        EXPECT_LE(end + spare, clientWidth) << text;
        for (const Frame& f : boxFrames)
            if (top < f.bottom && top + lineHeight > f.top && end > f.left) {
                EXPECT_LE(end + spare, f.right - 1) << text;
            }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Calculators, ResultBoxWidth,
    testing::Values(
        // "  ENTRY:   40.10 volts pk to pk into a 2001.0 ohm load"
        Box{"power", "POWERBOXB",
            "click \"Power Converter\"\ntype 40.1\nclick #451\nkey End\nkey Shift+Home\ntype 2001\nkey Enter",
            widestPowerLine},
        // The goal line, as long for every core.
        Box{"coil", "COILBOXB", "click Spoolsmith\ntype 80.1\nkey Enter", widestCoilLine},
        // The F tolerance text, as long as the G one.
        Box{"cap", "CAPBOXB", "click \"Cap Code Reader\"\ntype 100\nclick 5\nclick F\nkey Enter", widestCapLine},
        // The nanofarad line at 1 MHz.
        Box{"diplexer", "DIPBOXB", "click \"Universal Diplexer\"\ntype 1\nkey Enter", widestDiplexerLine},
        // The error text, longer than any line of values.
        Box{"vfo", "VFOBOXB",
            "click \"Universal VFO\"\nclick #607\ntype 3.5\nclick #608\ntype 4.0\nclick #609\ntype 100\nkey Enter",
            widestVfoLine}),
    [](const testing::TestParamInfo<Box>& i) { return std::string(i.param.name); });

// The VFO result box is as wide as its error text needs; its picture keeps
// 96 pixels to its right, where the Exit button stands, and the button keeps
// its distance from the right edge.
TEST(ResultBoxWidth, VfoExitStandsBesideThePictureAtItsDistanceFromTheRightEdge) {
    ProgramRun run = runProgram(
        "click \"Universal VFO\"\nclick #607\ntype 7.0\nclick #608\ntype 7.2\nclick #609\ntype 100\nkey Enter\ndump\n");
    ASSERT_EQ(run.status, 0);
    const json* result = windowWithTemplate(run.dumps[0], "VFOBOXB");
    ASSERT_TRUE(result);
    const json& client = (*result)["client"];
    const json& exit = (*result)["controls"][0]["rect"];
    ASSERT_EQ((*result)["blits"].size(), 1u);
    // In client coordinates.
    int width = client[2].get<int>() - client[0].get<int>();
    int pictureRight = (*result)["blits"][0]["x"].get<int>() + 450;
    int exitLeft = exit[0].get<int>() - client[0].get<int>(), exitRight = exit[2].get<int>() - client[0].get<int>();
    EXPECT_EQ(width - pictureRight, 96);
    EXPECT_GT(exitLeft, pictureRight);
    EXPECT_EQ(width - exitRight, 24);
}

// The wider diplexer result box keeps its picture at its distance from the
// right edge, over the frame of lines and above it, and its Exit button at
// the left below that frame.
TEST(ResultBoxWidth, DiplexerPictureStandsOverItsFrameAndExitBelowIt) {
    ProgramRun run = runProgram("click \"Universal Diplexer\"\ntype 1\nkey Enter\ndump\n");
    ASSERT_EQ(run.status, 0);
    const json* result = windowWithTemplate(run.dumps[0], "DIPBOXB");
    ASSERT_TRUE(result);
    const json& client = (*result)["client"];
    int width = client[2].get<int>() - client[0].get<int>();
    ASSERT_EQ((*result)["blits"].size(), 1u);
    const json& blit = (*result)["blits"][0];
    int x = blit["x"], y = blit["y"];
    Frame picture{x, y, x + blit["w"].get<int>(), y + blit["h"].get<int>()};
    std::vector<Frame> boxFrames = frames(*result);
    ASSERT_EQ(boxFrames.size(), 1u);
    const Frame& lines = boxFrames[0];
    const json& exit = (*result)["controls"][0]["rect"];
    int exitLeft = exit[0].get<int>() - client[0].get<int>(), exitTop = exit[1].get<int>() - client[1].get<int>();
    EXPECT_EQ(width - picture.right, 70);
    EXPECT_GE(picture.left, lines.left);
    EXPECT_LE(picture.right, lines.right);
    EXPECT_LE(picture.bottom, lines.top);
    EXPECT_GE(exitTop, lines.bottom);
    EXPECT_LT(exitLeft, width / 4) << "at the left";
}

}  // namespace
