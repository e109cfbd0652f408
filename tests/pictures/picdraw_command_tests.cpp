// The drawer as the build runs it: files in, a picture or an error out.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Gives each test a scratch directory of its own and a way to run the drawer in a shell. Tests
// write a description with write(), pass its path to run(), then look at the exit status, stderr_
// and the output files.
class PicdrawCommand : public testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time in different
        // processes out of each other's files.
        dir_ = fs::temp_directory_path() / ("picdraw_command_" + std::to_string(getpid()) + "_" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        // A directory left by an earlier process with the same id would otherwise make a stale
        // output look freshly written.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path write(const std::string& name, const std::string& text) const {
        const fs::path path = dir_ / name;
        // Binary mode keeps the line ends as given. The stream is a temporary, so the file is
        // flushed and closed before its path is returned.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // Runs the drawer with `args`; returns its exit status and keeps its standard error.
    int run(const std::string& args) {
        const fs::path err = dir_ / "stderr.txt";
        // The string goes through a shell, so callers put their own single quotes around each path
        // in `args`.
        const std::string command = std::string("'") + PICDRAW_EXE + "' " + args + " 2>'" + err.string() + "'";
        const int status = std::system(command.c_str());
        std::ifstream in(err);
        stderr_.assign(std::istreambuf_iterator<char>(in), {});
        // A drawer ended by a signal gives -1, which matches none of the statuses the tests expect
        // (0, 1 and 2).
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    static std::vector<char> bytes(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path dir_;
    std::string stderr_;
};

// Six lines, each ended by a newline; the line number expected for an error in text added after
// them depends on that count.
const std::string kSmall =
    "size 9 5\n"
    "depth 1\n"
    "colour 0 black 0 0 0\n"
    "colour 1 white 255 255 255\n"
    "background white\n"
    "line 1,1 7,3\n";

}  // namespace

TEST_F(PicdrawCommand, WritesTheSameBitmapEveryTime) {
    const fs::path pic = write("small.pic", kSmall);
    // The first run names the font directory and the second leaves it out; both must give the same
    // bytes.
    ASSERT_EQ(run("--fonts '" PICDRAW_FONT_DIR "' '" + pic.string() + "' '" + (dir_ / "a.bmp").string() + "'"), 0)
        << stderr_;
    ASSERT_EQ(run("'" + pic.string() + "' '" + (dir_ / "b.bmp").string() + "'"), 0) << stderr_;
    const std::vector<char> a = bytes(dir_ / "a.bmp");
    // 62 bytes are the 14-byte file header, the 40-byte info header and two 4-byte colours, so the
    // indexing below stays in range.
    ASSERT_GE(a.size(), 62u);
    EXPECT_EQ(a[0], 'B');
    EXPECT_EQ(a[1], 'M');
    EXPECT_EQ(a, bytes(dir_ / "b.bmp"));
    EXPECT_TRUE(stderr_.empty()) << stderr_;
}

TEST_F(PicdrawCommand, ReportsADescriptionErrorWithItsLineAndWritesNothing) {
    const fs::path pic = write("bad.pic", kSmall + "\nresistor 1,1 sideways 30\n");
    const fs::path out = dir_ / "bad.bmp";
    EXPECT_EQ(run("'" + pic.string() + "' '" + out.string() + "'"), 1);
    EXPECT_NE(stderr_.find(pic.string() + ":8: resistor: expected a direction"), std::string::npos) << stderr_;
    EXPECT_FALSE(fs::exists(out));
}

TEST_F(PicdrawCommand, RefusesAnOutputOfTheWrongKind) {
    // The same drawing with an icon kind in front is refused as .bmp and accepted as .ico, so only
    // the output's extension decides here.
    const fs::path pic = write("icon.pic", "kind icon\n" + kSmall);
    EXPECT_EQ(run("'" + pic.string() + "' '" + (dir_ / "icon.bmp").string() + "'"), 1);
    EXPECT_NE(stderr_.find(".ico"), std::string::npos) << stderr_;
    EXPECT_FALSE(fs::exists(dir_ / "icon.bmp"));
    EXPECT_EQ(run("'" + pic.string() + "' '" + (dir_ / "icon.ico").string() + "'"), 0) << stderr_;
    EXPECT_TRUE(fs::exists(dir_ / "icon.ico"));
}

TEST_F(PicdrawCommand, FailsOnAMissingDescriptionOrABadCommandLine) {
    EXPECT_EQ(run("'" + (dir_ / "none.pic").string() + "' '" + (dir_ / "none.bmp").string() + "'"), 1);
    EXPECT_NE(stderr_.find("cannot read"), std::string::npos) << stderr_;
    // A wrong command line exits with 2, apart from the 1 of a description that cannot be read or
    // drawn.
    EXPECT_EQ(run("only-one-argument"), 2);
    EXPECT_NE(stderr_.find("usage"), std::string::npos) << stderr_;
}
