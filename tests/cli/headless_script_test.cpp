// The runner as a program: scripts it refuses before running them, with the
// reason, and output it cannot write, reported with its own exit status.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

#include "tests/cli/run_command.h"
#include "tests/temp_folder.h"

namespace {

// A folder of the test's own, removed with it, and files written into it.
class Folder : public TempFolder {
public:
    std::string file(const std::string& name, const std::string& text) const {
        const std::string written = TempFolder::file(name);
        std::ofstream(written, std::ios::binary) << text;
        return written;
    }
};

// The runner on a script; a run that waits instead of refusing ends after
// 20 s with timeout's status, 124.
CommandResult headless(const std::string& script, const std::string& redirect = "") {
    return runCommand("sh",
                      "-c \"timeout 20 '" TOLVANE_PROGRAM "' --headless --script '" + script + "' " + redirect + "\"");
}

TEST(HeadlessScripts, AScriptThatCannotBeReadIsRefusedWithTheReason) {
    Folder folder;
    ASSERT_FALSE(folder.path.empty());
    const std::string missing = folder.path + "/missing.script";
    const std::string large = folder.file("large.script", "dump\n");
    // Larger than a script may be, without taking the disk space.
    ASSERT_EQ(truncate(large.c_str(), (off_t(1) << 30) + 1), 0);
    const std::string fifo = folder.path + "/fifo.script";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string locked = folder.file("locked.script", "dump\n");
    ASSERT_EQ(chmod(locked.c_str(), 0), 0);
    // The superuser reads any file: the locked one is tried as nobody.
    const bool root = geteuid() == 0;
    if (root) {
        ASSERT_EQ(chmod(folder.path.c_str(), 0755), 0);
    }

    const struct {
        std::string path;
        std::string err;
        bool asNobody;
        std::string redirect = "";
    } cases[] = {
        {missing, "tolvane: cannot open script " + missing + ": No such file or directory\n", false},
        {folder.path, "tolvane: cannot read script " + folder.path + ": it is a directory\n", false},
        {large, "tolvane: cannot read script " + large + ": it is larger than 1024 MiB\n", false},
        {locked, "tolvane: cannot open script " + locked + ": Permission denied\n", root},
        // A pipe with no writer, and a device without end: refused before
        // any read, rather than waiting or reading for ever.
        {fifo, "tolvane: cannot read script " + fifo + ": it is a pipe (a FIFO), not a regular file\n", false},
        {"/dev/zero", "tolvane: cannot read script /dev/zero: it is a device, not a regular file\n", false},
        // Standard input may be anything: a first line without end is
        // refused once it passes the longest a line may be, not after a GiB.
        {"-", "line 1: the line is longer than 1 MiB (only a type line's text may be)\n", false, "</dev/zero"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const CommandResult r =
            c.asNobody ? runCommand("setpriv", "--reuid=65534 --regid=65534 --clear-groups '" TOLVANE_PROGRAM
                                               "' --headless --script '" +
                                                   c.path + "'")
                       : headless(c.path, c.redirect);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.err);
    }
}

TEST(HeadlessScripts, OutputThatCannotBeWrittenEndsTheRunWithStatusThree) {
    Folder folder;
    ASSERT_FALSE(folder.path.empty());
    const std::string dump = folder.file("dump.script", "dump\n");
    const std::string shot = folder.file("shot.script", "dump\nscreenshot " + folder.path + "/shot.png\ndump\n");
    const std::string noFolder = folder.file("nofolder.script", "screenshot " + folder.path + "/none/shot.png\n");
    // More dumps than a pipe holds, to a reader that leaves after one byte.
    std::string many;
    for (int i = 0; i < 300; ++i) many += "dump\n";
    const std::string pipe = folder.file("many.script", many);

    const struct {
        CommandResult r;
        std::string err;
    } cases[] = {
        {headless(dump, ">/dev/full"), "line 1: cannot write the dump to standard output: No space left on device\n"},
        // No file may pass 512 bytes: the screenshot's write fails (its signal
        // ignored), while the one line on standard error fits.
        {runCommand("sh", "-c \"trap '' XFSZ; ulimit -f 1; '" TOLVANE_PROGRAM "' --headless --script '" + shot +
                              "' >/dev/null\""),
         "line 2: cannot write " + folder.path + "/shot.png: File too large\n"},
        {headless(noFolder),
         "line 1: cannot open " + folder.path + "/none/shot.png for writing: No such file or directory\n"},
        {runCommand("bash", "-c \"'" TOLVANE_PROGRAM "' --headless --script '" + pipe +
                                "' | head -c 1 >/dev/null; exit \\${PIPESTATUS[0]}\""),
         "cannot write the dump to standard output: Broken pipe\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.err);
        EXPECT_EQ(c.r.status, 3);
        // One line, ending with the reason.
        EXPECT_EQ(c.r.err.find('\n'), c.r.err.size() - 1) << c.r.err;
        ASSERT_GE(c.r.err.size(), c.err.size());
        EXPECT_EQ(c.r.err.substr(c.r.err.size() - c.err.size()), c.err);
    }
}

// A screenshot is written only to a regular file: a pipe, a device or a
// folder is refused before anything is opened, with status 2 as for a line
// that cannot be carried out, and the lines before it have been run.
TEST(HeadlessScripts, AScreenshotToWhatIsNotAFileIsRefusedBeforeAnyWrite) {
    Folder folder;
    ASSERT_FALSE(folder.path.empty());
    const std::string fifo = folder.path + "/shot.png";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        std::string path;
        std::string reason;
    } cases[] = {
        {fifo, "it is a pipe (a FIFO), not a regular file"},
        {"/dev/null", "it is a device, not a regular file"},
        {folder.path, "it is a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string script = folder.file("shot.script", "dump\nscreenshot " + c.path + "\ndump\n");
        const CommandResult r = headless(script);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, "line 2: cannot write " + c.path + ": " + c.reason + "\n");
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
    }
}

// Script text quoted in a message keeps a NUL byte visible, and what follows it.
TEST(HeadlessScripts, ANulByteInAQuotedLineIsShownAsBackslashZero) {
    Folder folder;
    ASSERT_FALSE(folder.path.empty());
    const std::string script = folder.file("nul.script", std::string("click \"Po\0wer\"\n", 15));
    const CommandResult r = headless(script);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "line 1: no control Po\\0wer in the active window \"Tolvane\"\n");
}

}  // namespace
