// The host's own command line: help, version and refused options.
#include <gtest/gtest.h>

#include "tests/cli/run_command.h"

namespace {

CommandResult tolvane(const std::string& args) { return runCommand(TOLVANE_PROGRAM, args); }

TEST(HostCommandLine, VersionAndHelpAnswerOnStandardOutput)
{
    CommandResult r = tolvane("--version");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, std::string("tolvane ") + TOLVANE_VERSION + "\n");
    r = tolvane("--help");
    EXPECT_EQ(r.status, 0);
    for (const char* option : {"--scale N", "--screen WxH", "--headless", "--script FILE", "--version"})
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
}

const char* const refusedCases[] = {
    "--bogus", "--scale", "--scale 0", "--scale 17", "--scale 2x", "--screen 640", "--screen 10x10",
    "--screen 640x480x2", "--headless", "--script -", "-h",
};

class HostRefusals : public testing::TestWithParam<const char*> {};

TEST_P(HostRefusals, GiveOneLineAndStatusTwo)
{
    CommandResult r = tolvane(GetParam());
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    ASSERT_FALSE(r.err.empty());
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
}

INSTANTIATE_TEST_SUITE_P(Options, HostRefusals, testing::ValuesIn(refusedCases));

TEST(HostCommandLine, HeadlessRunsAScriptWithoutADisplay)
{
    CommandResult r = tolvane("--headless --screen 800x600 --script /dev/null");
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST(HostCommandLine, WithoutADisplayItSaysHowToRunHeadless)
{
    // The X11 driver with no DISPLAY: no window system, whatever this machine has.
    CommandResult r = runCommand("env", std::string("-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 '") +
                                            TOLVANE_PROGRAM + "'");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("tolvane: cannot open a display"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--headless --script FILE"), std::string::npos) << r.err;
}

}  // namespace
