// The host's own command line: help, version and refused options.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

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

// A script in a file of its own, removed with the fixture.
class ScriptFile {
public:
    explicit ScriptFile(const std::string& text) {
        char name[] = "/tmp/tolvane_cli_script_XXXXXX";
        const int fd = mkstemp(name);
        if (fd >= 0) {
            path = name;
            const bool written = write(fd, text.data(), text.size()) == ssize_t(text.size());
            close(fd);
            if (!written) path.clear();
        }
    }
    ~ScriptFile() {
        if (!path.empty()) std::remove(path.c_str());
    }
    std::string path;
};

// Each dump is one line of JSON describing the screen.
int countDumpLines(const std::string& out) {
    int dumps = 0;
    size_t start = 0;
    while (start < out.size()) {
        const size_t end = out.find('\n', start);
        if (end == std::string::npos) return -1;  // a dump without its line end
        const std::string line = out.substr(start, end - start);
        if (line.rfind("{\"screen\":[640,480]", 0) != 0 || line.back() != '}') return -1;
        ++dumps;
        start = end + 1;
    }
    return dumps;
}

TEST(HeadlessScripts, AreReadLineByLineFromAFileOrStandardInput)
{
    // The last line has no line end and must still run; a comment and a blank line do nothing.
    const std::string script = "dump\n# a comment\n\n  dump";
    ScriptFile file(script);
    ASSERT_FALSE(file.path.empty());
    const CommandResult fromFile = tolvane("--headless --script '" + file.path + "'");
    const CommandResult fromInput =
        runCommand("sh", "-c \"printf '%s' '" + script + "' | '" TOLVANE_PROGRAM "' --headless --script -\"");
    for (const CommandResult& r : {fromFile, fromInput}) {
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(countDumpLines(r.out), 2) << r.out.substr(0, 200);
    }
}

TEST(HeadlessScripts, AScriptThatCannotBeReadIsRefused)
{
    for (const char* path : {"/nonexistent/tolvane.script", "/tmp"}) {
        const CommandResult r = tolvane(std::string("--headless --script ") + path);
        EXPECT_EQ(r.status, 2) << path;
        EXPECT_EQ(r.out, "") << path;
        EXPECT_EQ(r.err, std::string("tolvane: cannot open script ") + path + "\n");
    }
}

TEST(HeadlessScripts, LoadNoDisplayLibraries)
{
    // The dynamic loader lists every library it loads; a headless run needs none of SDL's.
    const CommandResult r = runCommand("env", std::string("LD_DEBUG=libs '") + TOLVANE_PROGRAM +
                                                  "' --headless --script /dev/null");
    EXPECT_EQ(r.status, 0);
    ASSERT_NE(r.err.find("libc.so"), std::string::npos) << "the loader printed nothing to check";
    EXPECT_EQ(r.err.find("libSDL2"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("libX11"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("libz.so"), std::string::npos) << "zlib without a screenshot";
}

TEST(HeadlessScripts, LoadZlibForAScreenshotOnly)
{
    char name[] = "/tmp/tolvane_cli_shot_XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    const std::string dir = name;
    ScriptFile script("screenshot " + dir + "/shot.png\n");
    ASSERT_FALSE(script.path.empty());
    const CommandResult r = runCommand("env", std::string("LD_DEBUG=libs '") + TOLVANE_PROGRAM +
                                                  "' --headless --script '" + script.path + "'");
    const bool written = access((dir + "/shot.png").c_str(), R_OK) == 0;
    std::remove((dir + "/shot.png").c_str());
    rmdir(dir.c_str());
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(written);
    EXPECT_NE(r.err.find("libz.so"), std::string::npos) << r.err;
}

}  // namespace
