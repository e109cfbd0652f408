// The script runner's contract as other programs see it: exit statuses, the
// one line on standard error, and what `dump` and `screenshot` write.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "hosts/headless/png_writer.h"
#include "tests/temp_folder.h"

namespace {

// `status` is the exit code, or -1 when the command did not end by a normal exit, so -1 never
// matches an expected status.
struct Outcome {
    int status;
    std::string out, err;
};

// A file that cannot be opened reads as an empty string, just as an empty file does.
std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The command goes through the shell with nothing quoted: `extra` may therefore hold several
// arguments, as in "--screen 800x600", but the folder's path must hold no blanks.
Outcome runBinary(const std::string& script, const std::string& extra = "") {
    // Tests run side by side, so each run has a folder of its own.
    TempFolder folder;
    std::string scriptPath = folder.file("run.script"), out = folder.file("run.out"), err = folder.file("run.err");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // script before the shell starts the program.
    std::ofstream(scriptPath) << script;
    std::string command =
        std::string(TOLVANE_BINARY) + " --headless " + extra + " --script " + scriptPath + " >" + out + " 2>" + err;
    int raw = std::system(command.c_str());
    // Both files are read while the result is built, before `folder` goes out of scope.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readAll(out), readAll(err)};
}

}  // namespace

TEST(RunnerContract, ExitStatusAndReason) {
    struct Case {
        const char* script;
        int status;
        const char* reason;  // expected in the one line on standard error
    };
    const Case cases[] = {
        {"# a comment\n\ndump\n", 0, nullptr},
        {"click Exit\n", 0, nullptr},
        {"click Exit\n\n# nothing after it but this\n", 0, nullptr},
        {"click Exit\ndump\n", 2, "line 2: "},
        {"click Nowhere\n", 2, "line 1: "},
        {"dump\nclick \"unterminated\n", 2, "line 2: "},
        {"frobnicate\n", 2, "line 1: "},
        {"key Hyper+Q\n", 2, "line 1: "},
        // The modifiers are keys of their own too, each pressed once.
        {"key Alt\nkey Alt\nkey Shift\nkey Ctrl\nkey Shift+Alt\nkey Escape\n", 0, nullptr},
        {"key Alt+Alt\n", 2, "line 1: "},
        {"key Ctrl+Shift+Ctrl\n", 2, "line 1: "},
        {"key alt\n", 2, "line 1: "},
        {"mouse wiggle 1 2\n", 2, "line 1: "},
        {"menu Programs Nothing\n", 2, "line 1: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        Outcome o = runBinary(c.script);
        EXPECT_EQ(o.status, c.status);
        if (c.reason) {
            // With a start position of 0, `rfind` can match only at the very beginning, so this is
            // a prefix test: it gives 0 or npos.
            EXPECT_EQ(o.err.rfind(c.reason, 0), 0u) << o.err;
            EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
        } else {
            EXPECT_EQ(o.err, "");
        }
    }
}

TEST(RunnerContract, DumpIsOneLineOfJsonPerCommand) {
    Outcome o = runBinary("dump\ndump\n", "--screen 800x600");
    ASSERT_EQ(o.status, 0);
    EXPECT_EQ(std::count(o.out.begin(), o.out.end(), '\n'), 2);
    // Compared as raw text, so the order of the keys and the absence of blanks are part of the
    // contract too.
    EXPECT_EQ(o.out.rfind("{\"screen\":[800,600],\"windows\":[{\"title\":\"Tolvane\",\"template\":\"MAINSCREEN\"", 0),
              0u);
}

TEST(RunnerContract, ScreenshotWritesTheVirtualScreen) {
    // This folder belongs to the test because the one inside `runBinary` is local to that call,
    // and the picture is read after it returns.
    TempFolder folder;
    std::string png = folder.file("screen.png");
    Outcome o = runBinary("screenshot " + png + "\n", "--screen 320x240");
    ASSERT_EQ(o.status, 0) << o.err;
    std::optional<gdi::Framebuffer> shot = host::readPng(png, nullptr);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width, 320);
    EXPECT_EQ(shot->height, 240);
}

TEST(RunnerContract, BadCommandLinesAreRefused) {
    for (const char* args : {"--headless", "--headless --script", "--bogus", "--scale 0", "--screen 12"}) {
        SCOPED_TRACE(args);
        // Input comes from /dev/null, so a program that reads it meets end of file instead of
        // waiting.
        std::string command = std::string(TOLVANE_BINARY) + " " + args + " >/dev/null 2>&1 </dev/null";
        int raw = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(raw));
        // Exactly 2 is required: a shell that cannot find the binary gives 127, which must not
        // pass as a refusal.
        EXPECT_EQ(WEXITSTATUS(raw), 2);
    }
}
