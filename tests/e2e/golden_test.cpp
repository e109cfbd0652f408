// Golden screenshots: the look of every box of the program and of the help
// window, pixel for pixel. With
// TOLVANE_REGENERATE_GOLDEN=1 the test writes them anew instead.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "base/file.h"
#include "hosts/headless/png_writer.h"
#include "tests/e2e/program_run.h"
#include "tests/temp_folder.h"

namespace {

// One screen to compare. The name serves three times, as the stem of the golden PNG, as that of
// the fresh one and as the test's name, so it must be unique and keep to letters, digits and
// underscores.
struct Shot {
    const char* name;
    // Either empty or ended by a newline, because the screenshot command is appended straight
    // after it.
    const char* script;  // leads up to the screenshot
};

class Golden : public testing::TestWithParam<Shot> {};

}  // namespace

TEST_P(Golden, ScreenMatches) {
    const Shot& shot = GetParam();
    std::string golden = std::string(TOLVANE_GOLDEN_DIR) + "/" + shot.name + ".png";
    TempFolder folder;
    ASSERT_FALSE(folder.path.empty());
    std::string taken = folder.file(std::string(shot.name) + ".png");
    // Only the variable's presence counts: set to 0 or to nothing, it still regenerates.
    bool regenerate = std::getenv("TOLVANE_REGENERATE_GOLDEN") != nullptr;
    // When regenerating, the program draws straight over the golden file, and the temporary path
    // goes unused.
    ProgramRun run = runProgram(std::string(shot.script) + "screenshot " + (regenerate ? golden : taken) + "\n");
    ASSERT_EQ(run.status, 0);
    // The skip leaves the test here, so a regenerating run compares nothing and is reported as
    // skipped, not passed.
    if (regenerate) GTEST_SKIP() << "wrote " << golden;
    std::string error;
    std::optional<gdi::Framebuffer> want = host::readPng(golden, &error);
    ASSERT_TRUE(want) << error << " (run `make golden` to draw the golden screenshots)";
    std::optional<gdi::Framebuffer> got = host::readPng(taken, &error);
    ASSERT_TRUE(got) << error;
    // Both sizes must agree before the loop, which indexes the two pixel arrays with one counter
    // bounded by the new picture alone.
    ASSERT_EQ(got->width, want->width);
    ASSERT_EQ(got->height, want->height);
    size_t differing = 0, first = 0;
    for (size_t i = 0; i < got->pixels.size(); ++i) {
        // The count goes up only for a pixel that differs, and its old value is 0 just once, so
        // first keeps the earliest index.
        if (got->pixels[i] != want->pixels[i] && differing++ == 0) first = i;
    }
    // Pixels lie row by row, so in a picture 640 wide index 1290 is reported as (10, 2).
    EXPECT_EQ(differing, 0u) << "the first at (" << first % size_t(got->width) << ", " << first / size_t(got->width)
                             << "); `make golden` draws the screen anew, for a look at the difference";
    // The file too, byte for byte: the PNG writer gives the same bytes on
    // every system the program is built for (the goldens were written on
    // Linux; this suite also runs under Wine).
    std::vector<uint8_t> wantBytes, gotBytes;
    ASSERT_TRUE(base::readFile(golden, size_t(1) << 24, wantBytes, &error)) << error;
    ASSERT_TRUE(base::readFile(taken, size_t(1) << 24, gotBytes, &error)) << error;
    // Compared inside EXPECT_TRUE so that a failure prints this message rather than the contents
    // of both vectors.
    EXPECT_TRUE(wantBytes == gotBytes) << "the pixels match, the PNG's bytes do not";
}

// A new entry needs its golden file drawn first, or its test stops at reading it.
INSTANTIATE_TEST_SUITE_P(
    Screens, Golden,
    testing::Values(Shot{"main_screen", ""}, Shot{"message_box", "click \"Distribution \"\n"},
                    Shot{"about_box", "menu Help About...\n"}, Shot{"help_window", "menu Help Index\n"},
                    Shot{"power_input", "click \"Power Converter\"\n"},
                    Shot{"power_result", "click \"Power Converter\"\ntype 10\nclick RMS\nkey Enter\n"},
                    Shot{"coil_input", "click Spoolsmith\n"},
                    Shot{"coil_result", "click Spoolsmith\ntype 10\nkey Enter\n"},
                    Shot{"cap_input", "click \"Cap Code Reader\"\n"},
                    Shot{"cap_result", "click \"Cap Code Reader\"\ntype 47\nclick 3\nclick K\nkey Enter\n"},
                    Shot{"diplexer_input", "click \"Universal Diplexer\"\n"},
                    Shot{"diplexer_result", "click \"Universal Diplexer\"\ntype 9\nkey Enter\n"},
                    Shot{"vfo_input", "click \"Universal VFO\"\n"},
                    Shot{"xl_box", "click \"Universal VFO\"\nclick XL\n"},
                    Shot{"vfo_result",
                         "click \"Universal VFO\"\nclick #607\ntype 7.0\nclick #608\n"
                         "type 7.2\nclick #609\ntype 100\nkey Enter\n"},
                    Shot{"articles", "click Articles\n"}, Shot{"future_versions", "click \"Future Versions\"\n"},
                    Shot{"bonus_schematic", "sysmenu #300\n"}, Shot{"minimized", "sysmenu Minimize\n"}),
    [](const testing::TestParamInfo<Shot>& i) { return std::string(i.param.name); });
