// The host's own command line: help, version and refused options.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "tests/cli/run_command.h"

namespace {

// The argument string is split into words with shell quoting, as the refused cases with ' 2' rely
// on, so a path or a value with a space must come already quoted.
CommandResult tolvane(const std::string& args) { return runCommand(TOLVANE_PROGRAM, args); }

TEST(HostCommandLine, VersionAndHelpAnswerOnStandardOutput) {
    CommandResult r = tolvane("--version");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, std::string("tolvane ") + TOLVANE_VERSION + "\n");
    for (const char* ask : {"--help", "-h"}) {
        r = tolvane(ask);
        EXPECT_EQ(r.status, 0) << ask;
        EXPECT_EQ(r.err, "") << ask;
        // Looks for each option's text anywhere in the help, so the wording around it may change,
        // but renaming an option or its placeholder fails here.
        for (const char* option :
             {"--scale N", "--screen WxH", "--headless", "--script FILE", "--verbose", "--version"})
            EXPECT_NE(r.out.find(option), std::string::npos) << ask << " " << option;
    }
}

TEST(HostCommandLine, AValueFollowsItsOptionOrAnEqualsSign) {
    // Both spellings must give the same result: "--screen=800x600" and "--screen 800x600" are each
    // accepted with nothing on standard error. The --scale case ends in --version, which answers
    // and exits, so it needs no script.
    for (const char* args :
         {"--screen=800x600 --headless --script=-", "--scale=3 --version", "--headless --screen 800x600 --script -"}) {
        CommandResult r = tolvane(args);
        EXPECT_EQ(r.status, 0) << args << ": " << r.err;
        EXPECT_EQ(r.err, "") << args;
    }
}

// Holds plain pointers, so rows must point at text that outlives the tests, as string literals do.
// The expected line is stored without its line end, which the test adds.
struct Refusal {
    const char* args;
    const char* line;  // the one line on standard error
};

// The rows sit at the edges of what is accepted: 0 and 17 lie just outside 1 to 16, and signs,
// spaces and trailing text are refused rather than skipped. 4294967298 is 2^32 + 2, which cut to
// 32 bits would pass as a scale of 2. "--scale" with nothing after it lacks a value, while
// "--scale=" has an empty one and gets the range message.
const Refusal refusedCases[] = {
    {"--bogus", "tolvane: unknown option --bogus (see tolvane --help)"},
    {"--scale", "tolvane: --scale needs a value (see tolvane --help)"},
    {"--scale 0", "tolvane: --scale '0': takes a whole number from 1 to 16"},
    {"--scale 17", "tolvane: --scale '17': takes a whole number from 1 to 16"},
    {"--scale 2x", "tolvane: --scale '2x': takes a whole number from 1 to 16"},
    {"--scale +2", "tolvane: --scale '+2': takes a whole number from 1 to 16"},
    {"--scale ' 2'", "tolvane: --scale ' 2': takes a whole number from 1 to 16"},
    {"--scale '2 '", "tolvane: --scale '2 ': takes a whole number from 1 to 16"},
    {"--scale 4294967298", "tolvane: --scale '4294967298': takes a whole number from 1 to 16"},
    {"--scale=", "tolvane: --scale '': takes a whole number from 1 to 16"},
    {"--screen 640", "tolvane: --screen '640': takes WxH, each a whole number from 64 to 4096, such as 640x480"},
    {"--screen 10x10", "tolvane: --screen '10x10': takes WxH, each a whole number from 64 to 4096, such as 640x480"},
    {"--screen 640x480x2",
     "tolvane: --screen '640x480x2': takes WxH, each a whole number from 64 to 4096, such as 640x480"},
    // Wraps to 640 in 32 bits.
    {"--screen 4294967936x480",
     "tolvane: --screen '4294967936x480': takes WxH, each a whole number from 64 to 4096, such as 640x480"},
    {"--screen 640x+480",
     "tolvane: --screen '640x+480': takes WxH, each a whole number from 64 to 4096, such as 640x480"},
    {"--screen +640x480",
     "tolvane: --screen '+640x480': takes WxH, each a whole number from 64 to 4096, such as 640x480"},
    {"--screen '640 x480'",
     "tolvane: --screen '640 x480': takes WxH, each a whole number from 64 to 4096, such as 640x480"},
    {"--screen ' 640x480'",
     "tolvane: --screen ' 640x480': takes WxH, each a whole number from 64 to 4096, such as 640x480"},
    {"--screen 640x-480",
     "tolvane: --screen '640x-480': takes WxH, each a whole number from 64 to 4096, such as 640x480"},
    {"--version=2", "tolvane: --version takes no value (see tolvane --help)"},
    {"--headless", "tolvane: --headless needs --script FILE"},
    {"--script -", "tolvane: --script needs --headless"},
};

// Adds no set-up; it ties the parameter type to TEST_P, so that each row of the table runs and
// fails as a test of its own.
class HostRefusals : public testing::TestWithParam<Refusal> {};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Refusal.
// Without it a failing case would be shown as the raw bytes of two pointers instead of its
// arguments.
void PrintTo(const Refusal& c, std::ostream* os) { *os << c.args; }

TEST_P(HostRefusals, GiveOneLineAndStatusTwo) {
    CommandResult r = tolvane(GetParam().args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, std::string(GetParam().line) + "\n");
}

// Tests are named by row index, as in Options/HostRefusals.GiveOneLineAndStatusTwo/0, so a row
// inserted in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Options, HostRefusals, testing::ValuesIn(refusedCases));

TEST(HostCommandLine, OutputThatCannotBeWrittenIsAFailure) {
    for (const char* args : {"--help", "--version"}) {
        // The two targets fail differently: the full device refuses the data, and the pipe has no
        // reader. To report "Broken pipe" with status 1 the program must outlive SIGPIPE, whose
        // default action would kill it without a message.
        CommandResult full = runIntoFullDevice(TOLVANE_PROGRAM, args);
        CommandResult closed = runIntoClosedPipe(TOLVANE_PROGRAM, args);
        EXPECT_EQ(full.status, 1) << args;
        EXPECT_EQ(full.err, "tolvane: cannot write the output: No space left on device\n") << args;
        EXPECT_EQ(closed.status, 1) << args;
        EXPECT_EQ(closed.err, "tolvane: cannot write the output: Broken pipe\n") << args;
    }
}

TEST(HostCommandLine, HeadlessRunsAScriptWithoutADisplay) {
    CommandResult r = tolvane("--headless --screen 800x600 --script -");
    EXPECT_EQ(r.status, 0) << r.err;
}

// With no display, and no XDG_RUNTIME_DIR (where SDL's Wayland driver
// complains), each driver fails whatever this machine has.
CommandResult withoutADisplay(const std::string& driver, const std::string& args) {
    // The driver argument is either an assignment or one more "-u NAME". It must come after the
    // other -u options, because env stops reading options at the first assignment and would take a
    // later -u for the command to run.
    return runCommand("env",
                      "-u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR " + driver + " '" TOLVANE_PROGRAM "' " + args);
}

TEST(HostCommandLine, WithoutADisplayItSaysHowToRunHeadlessInOneLine) {
    // Two drivers are forced by name; the third case unsets the variable, leaving the choice to
    // SDL.
    for (const char* driver : {"SDL_VIDEODRIVER=x11", "SDL_VIDEODRIVER=wayland", "-u SDL_VIDEODRIVER"}) {
        SCOPED_TRACE(driver);
        CommandResult r = withoutADisplay(driver, "");
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err.rfind("tolvane: cannot open a display", 0), 0u) << r.err;
        EXPECT_NE(r.err.find("--headless --script FILE"), std::string::npos) << r.err;
        // Exactly one line end means that SDL's own message is not passed on unless asked for.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

TEST(HostCommandLine, VerboseAddsWhatSdlSaidAfterTheProgramsLine) {
    CommandResult quiet = withoutADisplay("SDL_VIDEODRIVER=wayland", "");
    CommandResult verbose = withoutADisplay("SDL_VIDEODRIVER=wayland", "--verbose");
    EXPECT_EQ(verbose.status, 1);
    // The quiet run's text must be a prefix of the verbose one. The search below starts at its
    // length, so a match can come only from what --verbose added.
    ASSERT_EQ(verbose.err.rfind(quiet.err, 0), 0u) << verbose.err;
    EXPECT_NE(verbose.err.find("XDG_RUNTIME_DIR", quiet.err.size()), std::string::npos) << verbose.err;
}

// A script in a file of its own, in a folder removed with the fixture.
struct ScriptFile {
    explicit ScriptFile(const std::string& text) : path(folder.file("test.script")) {
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before a test starts the program.
        std::ofstream(path, std::ios::binary) << text;
    }
    // Must stay declared before path: members are initialized in declaration order, and path is
    // made by calling folder.file().
    TempFolder folder;
    std::string path;
};

// Each dump is one line of JSON describing the screen.
int countDumpLines(const std::string& out) {
    int dumps = 0;
    size_t start = 0;
    // Steps from one line end to the next and stops when start reaches the size, so empty output
    // counts as 0. Malformed output gives -1, which no expected count can equal.
    while (start < out.size()) {
        const size_t end = out.find('\n', start);
        if (end == std::string::npos) return -1;  // a dump without its line end
        const std::string line = out.substr(start, end - start);
        // The size is the one a run without --screen reports, so scripts counted here must not set
        // another. An empty line fails the prefix test first, so back() is not called on an empty
        // string.
        if (line.rfind("{\"screen\":[640,480]", 0) != 0 || line.back() != '}') return -1;
        ++dumps;
        start = end + 1;
    }
    return dumps;
}

TEST(HeadlessScripts, AreReadLineByLineFromAFileOrStandardInput) {
    // The last line has no line end and must still run; a comment and a blank line do nothing.
    const std::string script = "dump\n# a comment\n\n  dump";
    ScriptFile file(script);
    const CommandResult fromFile = tolvane("--headless --script '" + file.path + "'");
    // The script stands in single quotes inside a double-quoted sh argument, so it must hold no
    // quotes, dollar signs, backquotes or backslashes. printf '%s' adds no line end, and the
    // pipeline's status is that of the program, its last command.
    const CommandResult fromInput =
        runCommand("sh", "-c \"printf '%s' '" + script + "' | '" TOLVANE_PROGRAM "' --headless --script -\"");
    for (const CommandResult& r : {fromFile, fromInput}) {
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(countDumpLines(r.out), 2) << r.out.substr(0, 200);
    }
}

TEST(HeadlessScripts, LoadNoDisplayLibraries) {
    // The dynamic loader lists every library it loads; a headless run needs none of SDL's.
    const CommandResult r =
        runCommand("env", std::string("LD_DEBUG=libs '") + TOLVANE_PROGRAM + "' --headless --script -");
    EXPECT_EQ(r.status, 0);
    // Guards the checks below: with an empty trace, looking for absent libraries would succeed
    // without proving anything.
    ASSERT_NE(r.err.find("libc.so"), std::string::npos) << "the loader printed nothing to check";
    EXPECT_EQ(r.err.find("libSDL2"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("libX11"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("libz.so"), std::string::npos) << "zlib without a screenshot";
}

TEST(HeadlessScripts, ShippedProgramsCarryTheirCxxRuntime) {
    if (!TOLVANE_STATIC_CXX_RUNTIME) GTEST_SKIP() << "a sanitizer build links the shared C++ runtime";
    const std::string calc = TOLVANE_CALC;
    // Each string starts inside a quote: it holds the closing one after the program's path, and
    // the opening one comes from "LD_DEBUG=libs '" below.
    for (const std::string& command :
         {std::string(TOLVANE_PROGRAM) + "' --headless --script -", calc + "' power --volts 10"}) {
        const CommandResult r = runCommand("env", "LD_DEBUG=libs '" + command);
        EXPECT_EQ(r.status, 0) << command;
        ASSERT_NE(r.err.find("libc.so"), std::string::npos) << "the loader printed nothing to check";
        EXPECT_EQ(r.err.find("libstdc++"), std::string::npos) << command;
        EXPECT_EQ(r.err.find("libgcc_s"), std::string::npos) << command;
    }
}

TEST(HeadlessScripts, LoadZlibForAScreenshotOnly) {
    const TempFolder folder;
    ASSERT_FALSE(folder.path.empty());
    ScriptFile script("screenshot " + folder.file("shot.png") + "\n");
    ASSERT_FALSE(script.path.empty());
    const CommandResult r = runCommand(
        "env", std::string("LD_DEBUG=libs '") + TOLVANE_PROGRAM + "' --headless --script '" + script.path + "'");
    // Checked while the folder still exists, since it is removed with its files when the test
    // ends.
    const bool written = access(folder.file("shot.png").c_str(), R_OK) == 0;
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(written);
    // Together with the run without a screenshot, where libz.so must be absent, this shows that
    // zlib is loaded on demand.
    EXPECT_NE(r.err.find("libz.so"), std::string::npos) << r.err;
}

}  // namespace
