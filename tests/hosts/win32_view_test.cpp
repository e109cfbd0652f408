/*
 * Checks, without opening a window, which part of the 640 x 480 screen is copied where for an
 * update of the client area, which virtual key codes are passed on, and how UTF-16 units become
 * code points. The first two run tables of named rows through one parameterised test each. The
 * joiner tests feed one object several units in turn, since an answer can depend on the units
 * before it.
 */
#include "hosts/win32/view.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using host::scaling::Viewport;
using host::win32::Blit;

struct BlitCase {
    // Ends up in the test's name, so it must be unique in the table and made of letters, digits or
    // underscores.
    const char* name;
    Viewport view;
    // In client pixels, with right and bottom outside: {5, 7, 6, 8} is a single pixel.
    geom::Rect update;
    Blit blit;
};
void PrintTo(const BlitCase& c, std::ostream* os) { *os << c.name; }

class BlitFor : public testing::TestWithParam<BlitCase> {};

TEST_P(BlitFor, DrawsWholeScreenPixelsCoveringTheUpdate) {
    const BlitCase& c = GetParam();
    EXPECT_EQ(host::win32::blitFor(c.view, c.update, 640, 480), c.blit);
}

// Each row's blit has the source in screen pixels, then the target in client pixels. In
// Scale2CutPixelsGrow the left edge 21 / 2 rounds down to 10 and the right edge 59 / 2 up to 30,
// so the target grows to 20..60.
const BlitCase kBlits[] = {
    {"Scale1Rect", {0, 0, 640, 480, 1}, {10, 20, 30, 40}, {{10, 20, 30, 40}, {10, 20, 30, 40}}},
    {"Scale2Aligned", {0, 0, 1280, 960, 2}, {20, 40, 60, 80}, {{10, 20, 30, 40}, {20, 40, 60, 80}}},
    // An update cutting through screen pixels draws each of them whole.
    {"Scale2CutPixelsGrow", {0, 0, 1280, 960, 2}, {21, 41, 59, 79}, {{10, 20, 30, 40}, {20, 40, 60, 80}}},
    {"Scale3Offset", {5, 7, 1920, 1440, 3}, {5, 7, 6, 8}, {{0, 0, 1, 1}, {5, 7, 8, 10}}},
    {"BorderOnlyDrawsNothing", {130, 60, 640, 480, 1}, {0, 0, 130, 60}, {}},
    {"ClippedToTheScreen", {130, 60, 640, 480, 1}, {0, 0, 140, 70}, {{0, 0, 10, 10}, {130, 60, 140, 70}}},
    {"WholeClientLetterboxed", {130, 60, 640, 480, 1}, {0, 0, 900, 600}, {{0, 0, 640, 480}, {130, 60, 770, 540}}},
    {"ShrunkDrawsEverything", {0, 40, 320, 240, 0}, {10, 50, 20, 60}, {{0, 0, 640, 480}, {0, 40, 320, 280}}},
    // The host draws a fraction's filtered pixels itself.
    {"FractionCopiesNothing", {50, 0, 800, 600, 1, true}, {60, 10, 70, 20}, {}},
};

INSTANTIATE_TEST_SUITE_P(Updates, BlitFor, testing::ValuesIn(kBlits),
                         [](const testing::TestParamInfo<BlitCase>& testInfo) {
                             return std::string(testInfo.param.name);
                         });

struct KeyCase {
    const char* name;
    unsigned vk;
    int key;
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class PlatformKey : public testing::TestWithParam<KeyCase> {};

TEST_P(PlatformKey, PassesTheKeysTheDesktopHostGives) {
    EXPECT_EQ(host::win32::platformKey(GetParam().vk), GetParam().key);
}

// Rows with 0 are keys not passed on. Several sit right beside a passed one, such as F13 (0x7C)
// after F12 (0x7B), and so pin the ends of the ranges; Separator (0x6C) is refused between Numpad0
// and Divide.
const KeyCase kKeys[] = {
    {"Backspace", 0x08, 0x08}, {"Tab", 0x09, 0x09},
    {"Clear", 0x0C, 0x0C},     {"Enter", 0x0D, 0x0D},
    {"Shift", 0x10, 0x10},     {"Ctrl", 0x11, 0x11},
    {"Alt", 0x12, 0x12},       {"Escape", 0x1B, 0x1B},
    {"Space", 0x20, 0x20},     {"PageUp", 0x21, 0x21},
    {"Down", 0x28, 0x28},      {"Insert", 0x2D, 0x2D},
    {"Delete", 0x2E, 0x2E},    {"Digit0", '0', '0'},
    {"Digit9", '9', '9'},      {"LetterA", 'A', 'A'},
    {"LetterZ", 'Z', 'Z'},     {"Numpad0", 0x60, 0x60},
    {"Divide", 0x6F, 0x6F},    {"F1", 0x70, 0x70},
    {"F10", 0x79, 0x79},       {"F12", 0x7B, 0x7B},
    {"Oem1", 0xBA, 0xBA},      {"Oem3", 0xC0, 0xC0},
    {"Oem4", 0xDB, 0xDB},      {"Oem7", 0xDE, 0xDE},
    {"Pause", 0x13, 0},        {"CapsLock", 0x14, 0},
    {"Select", 0x29, 0},       {"PrintScreen", 0x2C, 0},
    {"Help", 0x2F, 0},         {"BetweenDigitsAndA", 0x40, 0},
    {"LeftWindows", 0x5B, 0},  {"Apps", 0x5D, 0},
    {"Separator", 0x6C, 0},    {"F13", 0x7C, 0},
    {"NumLock", 0x90, 0},      {"LeftShiftVariant", 0xA0, 0},
    {"Oem8", 0xDF, 0},         {"ImeProcessKey", 0xE5, 0},
    {"Packet", 0xE7, 0},
};

INSTANTIATE_TEST_SUITE_P(Keys, PlatformKey, testing::ValuesIn(kKeys),
                         [](const testing::TestParamInfo<KeyCase>& testInfo) {
                             return std::string(testInfo.param.name);
                         });

TEST(Utf16Joiner, PassesUnitsOfTheFirstPlane) {
    host::win32::Utf16Joiner joiner;
    EXPECT_EQ(joiner.take(u'a'), U'a');
    EXPECT_EQ(joiner.take(u'\u20AC'), U'\u20AC');
}

TEST(Utf16Joiner, JoinsASurrogatePair) {
    host::win32::Utf16Joiner joiner;
    // 0 means there is no character yet; the half 0xD83D is held. With 0xDE00 it gives 0x10000 +
    // (0x3D << 10) + 0x200 = 0x1F600.
    EXPECT_EQ(joiner.take(char16_t(0xD83D)), 0u);
    EXPECT_EQ(joiner.take(char16_t(0xDE00)), U'\U0001F600');
    EXPECT_EQ(joiner.take(u'b'), U'b');
}

TEST(Utf16Joiner, DropsHalvesWithoutTheirPartner) {
    host::win32::Utf16Joiner joiner;
    EXPECT_EQ(joiner.take(char16_t(0xDE00)), 0u);  // a second half first
    EXPECT_EQ(joiner.take(char16_t(0xD83D)), 0u);
    EXPECT_EQ(joiner.take(u'x'), U'x');  // the first half is forgotten
    // Had 0xD83D survived the x, this would complete a pair.
    EXPECT_EQ(joiner.take(char16_t(0xDE00)), 0u);
    EXPECT_EQ(joiner.take(char16_t(0xD83D)), 0u);
    EXPECT_EQ(joiner.take(char16_t(0xD83D)), 0u);  // a first half after a first half
    EXPECT_EQ(joiner.take(char16_t(0xDE00)), U'\U0001F600');
}

}  // namespace
