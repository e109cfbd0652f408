/*
 * Checks the change of line ends from the platform's text to the desktop's and back. Each case
 * runs both ways in one test, and the table of cases is chosen at compile time, by whether the
 * desktop is Windows.
 */
#include "hosts/text/line_ends.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct LineEndCase {
    const char* what;
    std::string platform;  // the platform's text
    std::string desktop;   // the same on this desktop
    // Equal to the platform's text in every row: the trip there and back loses nothing.
    std::string back;      // the desktop's text back on the platform
};

void PrintTo(const LineEndCase& c, std::ostream* os) { *os << c.what; }

class LineEnds : public ::testing::TestWithParam<LineEndCase> {};

TEST_P(LineEnds, MeetTheDesktopsAndComeBack) {
    const LineEndCase& c = GetParam();
    EXPECT_EQ(host::toDesktopLineEnds(c.platform), c.desktop);
    EXPECT_EQ(host::toPlatformLineEnds(c.desktop), c.back);
}

#ifdef _WIN32
// Windows ends its lines as the platform does.
INSTANTIATE_TEST_SUITE_P(Windows, LineEnds,
                         ::testing::Values(LineEndCase{"CrLfStays", "a\r\nb\r\n", "a\r\nb\r\n", "a\r\nb\r\n"},
                                           LineEndCase{"LoneCrStays", "a\rb", "a\rb", "a\rb"}),
                         [](const auto& p) { return std::string(p.param.what); });
#else
// A CR goes only when an LF follows it, so the one ending "x\r" stays.
INSTANTIATE_TEST_SUITE_P(
    Linux, LineEnds,
    ::testing::Values(LineEndCase{"CrLfBecomesLf", "Result\r\n  line\r\n", "Result\n  line\n", "Result\r\n  line\r\n"},
                      LineEndCase{"LoneCrStays", "a\rb", "a\rb", "a\rb"},
                      LineEndCase{"EmptyLinesKept", "a\r\n\r\nb", "a\n\nb", "a\r\n\r\nb"},
                      LineEndCase{"LfAtTheStart", "\r\nx", "\nx", "\r\nx"},
                      LineEndCase{"CrAtTheEnd", "x\r", "x\r", "x\r"}, LineEndCase{"Empty", "", "", ""}),
    [](const auto& p) { return std::string(p.param.what); });
#endif

// Runs on every desktop. The bare LF gains a CR, but the one that has a CR must not get a second.
TEST(LineEnds, ADesktopsCrLfIsKept) { EXPECT_EQ(host::toPlatformLineEnds("a\r\nb\nc"), "a\r\nb\r\nc"); }

}  // namespace
