// The help window on large topics: one layout per width however much the
// reader scrolls, scroll-bar positions that stay in range past what a bar
// holds, the wheel, the thumb, Copy, and the bounded log of requests.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>

#include "platform/help/help_paint.h"
#include "platform/help/winhelp.h"
#include "tests/platform/test_program.h"

using namespace ptest;
namespace fs = std::filesystem;

namespace {

// A help file of one topic in a folder of the test's own, removed at the end.
class HelpFileFixture {
public:
    explicit HelpFileFixture(const std::string& blocks) {
        static int made = 0;
        dir_ =
            fs::path(testing::TempDir()) / ("help_platform_" + std::to_string(getpid()) + "_" + std::to_string(++made));
        fs::create_directories(dir_);
        std::ofstream(path(), std::ios::binary)
            << "HELPTEXT\nversion 1\ntitle Big\nindex big\ntopic big\nname Big Topic\n"
            << blocks << "end\n";
    }
    ~HelpFileFixture() {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    std::string path() const { return (dir_ / "BIG.HLP").string(); }

private:
    fs::path dir_;
};

// Opens the file's index in the help window, then runs the steps.
int runHelp(ScriptedHost& host, const std::string& file) {
    return runProgram(host, [&](HINSTANCE) {
        WinHelp(nullptr, file.c_str(), HELP_INDEX, 0);
        MSG msg;
        while (GetMessage(&msg, nullptr, 0, 0)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        return 0;
    });
}

std::optional<inspect::Window> helpWindow() {
    for (const inspect::Window& w : inspect::windows())
        if (!w.templateName) return w;
    return std::nullopt;
}

HWND helpHwnd() {
    std::optional<inspect::Window> w = helpWindow();
    return w ? MAKE_HANDLE(HWND, w->handle) : nullptr;
}

std::string firstPainted() {
    std::optional<inspect::Window> w = helpWindow();
    return w && !w->text.empty() ? w->text[0].text : "";
}

// Blocks of numbered one-line paragraphs: "line 0", "line 1", ...
std::string numberedLines(int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += "para line " + std::to_string(i) + "\n";
    return out;
}

TEST(HelpWindowLayout, AMillionWordsAreLaidOutOncePerWidth) {
    // A million words in a thousand paragraphs.
    std::string blocks;
    for (int p = 0; p < 1000; ++p) {
        blocks += "para";
        for (int w = 0; w < 1000; ++w) blocks += " word" + std::to_string(w % 97);
        blocks += "\n";
    }
    HelpFileFixture file(blocks);
    ScriptedHost host;
    using Clock = std::chrono::steady_clock;
    Clock::time_point start = Clock::now(), opened, scrolled;
    size_t afterOpening = 0, afterScrolling = 0, afterResizing = 0;
    std::string shownAfterDowns;
    host.then([&](ScriptedHost& h) {
            opened = Clock::now();
            afterOpening = help::layoutsDone();
            for (int i = 0; i < 40; ++i) h.key(VK_DOWN);
        })
        .then([&](ScriptedHost&) {
            scrolled = Clock::now();
            InvalidateRect(helpHwnd(), nullptr, TRUE);
        })
        .then([&](ScriptedHost&) {
            afterScrolling = help::layoutsDone();
            shownAfterDowns = firstPainted();
            RECT r;
            GetWindowRect(helpHwnd(), &r);
            MoveWindow(helpHwnd(), r.left, r.top, r.right - r.left - 40, r.bottom - r.top, TRUE);
        })
        .then([&](ScriptedHost&) { afterResizing = help::layoutsDone(); });
    runHelp(host, file.path());

    EXPECT_EQ(afterScrolling, afterOpening);
    EXPECT_EQ(afterResizing, afterOpening + 1);
    EXPECT_NE(shownAfterDowns, "Big Topic");
    double openMs = std::chrono::duration<double, std::milli>(opened - start).count();
    double scrollMs = std::chrono::duration<double, std::milli>(scrolled - opened).count();
    std::printf("a million words: opening %.1f ms, 40 Downs and a repaint %.1f ms\n", openMs, scrollMs);
    RecordProperty("open_ms", int(openMs));
    RecordProperty("forty_downs_ms", int(scrollMs));
}

// More lines than a scroll bar's range holds: positions are scaled to it.
TEST(HelpWindowScrolling, KeysWheelAndThumbOnATopicOfManyLines) {
    constexpr int count = 100000;
    HelpFileFixture file(numberedLines(count));
    ScriptedHost host;
    int rangeMax = -1, atEnd = -1, atHome = -1, afterWheel = -1, afterWheelUp = -1;
    std::string endLine, wheelLine, middleLine, homeLine;
    RECT bar{};
    host.then([&](ScriptedHost& h) {
            GetScrollRange(helpHwnd(), SB_VERT, nullptr, &rangeMax);
            h.key(VK_END);
        })
        .then([&](ScriptedHost& h) {
            atEnd = GetScrollPos(helpHwnd(), SB_VERT);
            endLine = firstPainted();
            h.key(VK_HOME);
        })
        .then([&](ScriptedHost& h) {
            atHome = GetScrollPos(helpHwnd(), SB_VERT);
            homeLine = firstPainted();
            std::optional<inspect::Window> w = helpWindow();
            h.wheel(w->client.left + 50, w->client.top + 100, -1);
        })
        .then([&](ScriptedHost& h) {
            afterWheel = GetScrollPos(helpHwnd(), SB_VERT);
            wheelLine = firstPainted();
            std::optional<inspect::Window> w = helpWindow();
            h.wheel(w->client.left + 50, w->client.top + 100, 5);
        })
        .then([&](ScriptedHost& h) {
            afterWheelUp = GetScrollPos(helpHwnd(), SB_VERT);
            // The thumb from the top of its track to the middle of the bar.
            std::optional<inspect::Window> w = helpWindow();
            bar = {w->client.right, w->client.top, w->client.right + 17, w->client.bottom};
            int x = bar.left + 8;
            h.drag(x, bar.top + 17 + 8, x, (bar.top + bar.bottom) / 2);
        })
        .then([&](ScriptedHost&) { middleLine = firstPainted(); });
    runHelp(host, file.path());

    EXPECT_EQ(rangeMax, 32767);
    EXPECT_EQ(atEnd, 32767);
    EXPECT_EQ(atHome, 0);
    EXPECT_EQ(homeLine, "Big Topic");
    // The last line is at the bottom: the first shown is some way above it.
    ASSERT_EQ(endLine.rfind("line ", 0), 0u) << endLine;
    int endNumber = std::stoi(endLine.substr(5));
    EXPECT_GT(endNumber, count - 40);
    EXPECT_LT(endNumber, count - 10);
    // One notch: three lines, past the title and the blank below it.
    EXPECT_EQ(wheelLine, "line 1");
    EXPECT_EQ(afterWheel, 0);  // three lines of 100000 are no step of the bar's
    EXPECT_EQ(afterWheelUp, 0);
    ASSERT_EQ(middleLine.rfind("line ", 0), 0u) << middleLine;
    int middle = std::stoi(middleLine.substr(5));
    EXPECT_GT(middle, count * 45 / 100);
    EXPECT_LT(middle, count * 55 / 100);
}

TEST(HelpWindowScrolling, ThumbStandsWhereTheTopicDoes) {
    HelpFileFixture file(numberedLines(300));
    ScriptedHost host;
    int rangeMax = -1, afterPage = -1, afterEnd = -1;
    host.then([&](ScriptedHost& h) {
            GetScrollRange(helpHwnd(), SB_VERT, nullptr, &rangeMax);
            h.key(VK_NEXT);
        })
        .then([&](ScriptedHost& h) {
            afterPage = GetScrollPos(helpHwnd(), SB_VERT);
            h.key(VK_END);
        })
        .then([&](ScriptedHost&) { afterEnd = GetScrollPos(helpHwnd(), SB_VERT); });
    runHelp(host, file.path());
    // Fewer lines than the bar's range: one position for each line.
    EXPECT_GT(rangeMax, 250);
    EXPECT_LT(rangeMax, 302);
    EXPECT_GT(afterPage, 10);
    EXPECT_LT(afterPage, 60);
    EXPECT_EQ(afterEnd, rangeMax);
}

TEST(HelpWindowCopy, PutsTheWholeTopicOnTheClipboard) {
    HelpFileFixture file("para First {link|big} paragraph.\nblank\nexample     indented  as written\n");
    ScriptedHost host;
    host.then([](ScriptedHost& h) { h.key('C', Held{.ctrl = true}); });
    runHelp(host, file.path());
    EXPECT_EQ(host.clipboardText(), "Big Topic\r\n\r\nFirst link paragraph.\r\n\r\n    indented  as written\r\n");
}

TEST(HelpRequests, TheLogKeepsTheLatestFewHundred) {
    ScriptedHost host;
    size_t kept = 0;
    std::string first, last;
    runProgram(host, [&](HINSTANCE) {
        for (int i = 0; i < 2000; ++i) {
            HELPWININFO info{14, int16_t(i), 0, 100, 100, 0, {0, 0}};
            WinHelp(nullptr, "X.HLP", HELP_SETWINPOS, reinterpret_cast<DWORD_PTR>(&info));
        }
        kept = help::requests().size();
        first = help::requests().front().data;
        last = help::requests().back().data;
        return 0;
    });
    EXPECT_GE(kept, 200u);
    EXPECT_LE(kept, 500u);
    EXPECT_EQ(last, "1999,0,100,100,0");
    EXPECT_EQ(first, std::to_string(2000 - kept) + ",0,100,100,0");
}

}  // namespace

namespace {

// The stops Tab goes through: a link wrapped over three lines is one stop,
// held by its last run on the first line and the first run of the others;
// a link that ends its line and one to the same target after a blank line
// are two.
TEST(HelpLinkStops, AWrappedLinkIsOneStopOverItsLines) {
    auto width = [](std::string_view text) { return int(text.size()) * 8; };
    help::Topic topic{"t",
                      "T",
                      {},
                      {
                          help::Block{help::BlockKind::Paragraph,
                                      {{"see ", ""}, {"aaaa bbbb cccc", "x"}, {" then ", ""}, {"d", "y"}}},
                          help::Block{help::BlockKind::Blank, {}},
                          help::Block{help::BlockKind::Paragraph, {{"e", "y"}}},
                      }};
    help::Layout layout = help::layoutTopic(topic, 8 * 8, width);
    // "T", "", "see aaaa", "bbbb", "cccc", "then d", "", "e"
    ASSERT_EQ(layout.lineCount(), 8u);
    std::vector<help::LinkStop> stops = help::stopsOf(layout);
    ASSERT_EQ(stops.size(), 3u);
    EXPECT_EQ(help::targetOf(layout, stops[0]), "x");
    EXPECT_EQ(stops[0].line, 2u);
    EXPECT_EQ(stops[0].run, 1u);
    EXPECT_EQ(stops[0].lastLine, 4u);
    struct Place {
        size_t line, run;
        bool held;
    };
    for (Place p : {Place{2, 1, true}, Place{2, 0, false}, Place{3, 0, true}, Place{4, 0, true}, Place{4, 1, false},
                    Place{5, 0, false}}) {
        EXPECT_EQ(stops[0].holds(p.line, p.run), p.held) << p.line << "," << p.run;
    }
    EXPECT_EQ(help::targetOf(layout, stops[1]), "y");
    EXPECT_EQ(stops[1].line, 5u);
    EXPECT_EQ(stops[1].run, 1u);
    EXPECT_EQ(stops[1].lastLine, 5u);
    // The same target after a blank line is another stop.
    EXPECT_EQ(stops[2].line, 7u);
    EXPECT_EQ(stops[2].lastLine, 7u);
}

}  // namespace
