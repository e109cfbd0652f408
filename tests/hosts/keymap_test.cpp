/*
 * Checks how an SDL key becomes a Windows virtual-key code, one table row to a test. Each row
 * gives the key's symbol, its position and the Num Lock state, and the code expected for them.
 * Together the rows fix which of symbol and position decides when a layout makes them disagree.
 */
#include "hosts/sdl/keymap.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using host::virtualKeyFromSdl;

struct KeyCase {
    const char* name;
    // What the key types in the current layout. SDL numbers letters by their lower case, so SDLK_a
    // is 0x61 while the expected code 'A' is 0x41.
    SDL_Keycode sym;
    // Where the key sits, whatever the layout. It decides for letters and digits when the symbol
    // itself gives no code.
    SDL_Scancode scancode;
    // Matters for the keypad's digits and period: keypad 1 is 0x61 with it, and without it 0x23,
    // the same as End.
    bool numLock;
    // 0 means the key has no code here.
    int vk;
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class VirtualKey : public testing::TestWithParam<KeyCase> {};

TEST_P(VirtualKey, Maps) {
    const KeyCase& c = GetParam();
    EXPECT_EQ(virtualKeyFromSdl(c.sym, c.scancode, c.numLock), c.vk);
}

// Function keys count up from 0x70, so F12 is 0x70 + 11 = 0x7B, and the count stops there: F13
// gives 0. Left and right modifiers share a code. A symbol's character number cannot serve as its
// code: minus is 0x2D, which is Insert, and the ampersand of the AZERTY row is 0x26, which is Up.
// The position helps only on letter and digit keys, so 0xF6 on the semicolon key stays unknown.
constexpr KeyCase kKeys[] = {
    {"LetterA", SDLK_a, SDL_SCANCODE_A, false, 'A'},
    {"LetterZ", SDLK_z, SDL_SCANCODE_Z, false, 'Z'},
    // On a German layout the key in the Y position types z: the symbol wins.
    {"LetterByLayoutNotPosition", SDLK_z, SDL_SCANCODE_Y, false, 'Z'},
    {"Digit0", SDLK_0, SDL_SCANCODE_0, false, '0'},
    {"Digit9", SDLK_9, SDL_SCANCODE_9, false, '9'},
    {"F1", SDLK_F1, SDL_SCANCODE_F1, false, 0x70},
    {"F4", SDLK_F4, SDL_SCANCODE_F4, false, 0x73},
    {"F12", SDLK_F12, SDL_SCANCODE_F12, false, 0x7B},
    {"Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, false, 0x0D},
    {"KeypadEnter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, true, 0x0D},
    {"Escape", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, false, 0x1B},
    {"Tab", SDLK_TAB, SDL_SCANCODE_TAB, false, 0x09},
    {"Space", SDLK_SPACE, SDL_SCANCODE_SPACE, false, 0x20},
    {"Backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, false, 0x08},
    {"Delete", SDLK_DELETE, SDL_SCANCODE_DELETE, false, 0x2E},
    {"Insert", SDLK_INSERT, SDL_SCANCODE_INSERT, false, 0x2D},
    {"Home", SDLK_HOME, SDL_SCANCODE_HOME, false, 0x24},
    {"End", SDLK_END, SDL_SCANCODE_END, false, 0x23},
    {"PageUp", SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, false, 0x21},
    {"PageDown", SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, false, 0x22},
    {"Left", SDLK_LEFT, SDL_SCANCODE_LEFT, false, 0x25},
    {"Up", SDLK_UP, SDL_SCANCODE_UP, false, 0x26},
    {"Right", SDLK_RIGHT, SDL_SCANCODE_RIGHT, false, 0x27},
    {"Down", SDLK_DOWN, SDL_SCANCODE_DOWN, false, 0x28},
    {"LeftShift", SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, false, 0x10},
    {"RightShift", SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, false, 0x10},
    {"LeftCtrl", SDLK_LCTRL, SDL_SCANCODE_LCTRL, false, 0x11},
    {"RightCtrl", SDLK_RCTRL, SDL_SCANCODE_RCTRL, false, 0x11},
    {"LeftAlt", SDLK_LALT, SDL_SCANCODE_LALT, false, 0x12},
    {"RightAlt", SDLK_RALT, SDL_SCANCODE_RALT, false, 0x12},
    {"Keypad0NumLock", SDLK_KP_0, SDL_SCANCODE_KP_0, true, 0x60},
    {"Keypad1NumLock", SDLK_KP_1, SDL_SCANCODE_KP_1, true, 0x61},
    {"Keypad9NumLock", SDLK_KP_9, SDL_SCANCODE_KP_9, true, 0x69},
    {"KeypadPeriodNumLock", SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, true, 0x6E},
    {"Keypad0NoNumLock", SDLK_KP_0, SDL_SCANCODE_KP_0, false, 0x2D},
    {"Keypad1NoNumLock", SDLK_KP_1, SDL_SCANCODE_KP_1, false, 0x23},
    {"Keypad2NoNumLock", SDLK_KP_2, SDL_SCANCODE_KP_2, false, 0x28},
    {"Keypad7NoNumLock", SDLK_KP_7, SDL_SCANCODE_KP_7, false, 0x24},
    {"Keypad9NoNumLock", SDLK_KP_9, SDL_SCANCODE_KP_9, false, 0x21},
    {"KeypadPeriodNoNumLock", SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, false, 0x2E},
    {"KeypadPlus", SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, false, 0x6B},
    {"Semicolon", SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON, false, 0xBA},
    {"Equals", SDLK_EQUALS, SDL_SCANCODE_EQUALS, false, 0xBB},
    {"Comma", SDLK_COMMA, SDL_SCANCODE_COMMA, false, 0xBC},
    {"Minus", SDLK_MINUS, SDL_SCANCODE_MINUS, false, 0xBD},
    {"Period", SDLK_PERIOD, SDL_SCANCODE_PERIOD, false, 0xBE},
    {"Slash", SDLK_SLASH, SDL_SCANCODE_SLASH, false, 0xBF},
    {"Backquote", SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE, false, 0xC0},
    {"LeftBracket", SDLK_LEFTBRACKET, SDL_SCANCODE_LEFTBRACKET, false, 0xDB},
    {"Backslash", SDLK_BACKSLASH, SDL_SCANCODE_BACKSLASH, false, 0xDC},
    {"RightBracket", SDLK_RIGHTBRACKET, SDL_SCANCODE_RIGHTBRACKET, false, 0xDD},
    {"Quote", SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE, false, 0xDE},
    // A Cyrillic layout: the letters come by their position.
    {"CyrillicLetterByPosition", SDL_Keycode(0x0444), SDL_SCANCODE_A, false, 'A'},
    // AZERTY: the digit row types symbols and accents, yet gives the digit codes.
    {"AzertyDigitRowSymbol", SDLK_AMPERSAND, SDL_SCANCODE_1, false, '1'},
    {"AzertyDigitRowAccent", SDL_Keycode(0xE9), SDL_SCANCODE_2, false, '2'},
    {"UnknownKey", SDLK_CAPSLOCK, SDL_SCANCODE_CAPSLOCK, false, 0},
    {"UnknownSymbolOffTheLetters", SDL_Keycode(0xF6), SDL_SCANCODE_SEMICOLON, false, 0},
    {"F13IsUnknown", SDLK_F13, SDL_SCANCODE_F13, false, 0},
};

INSTANTIATE_TEST_SUITE_P(Keys, VirtualKey, testing::ValuesIn(kKeys),
                         [](const testing::TestParamInfo<KeyCase>& testInfo) {
                             // GoogleTest refuses duplicate names and names with spaces or
                             // punctuation, so a new row needs its own plain one.
                             return std::string(testInfo.param.name);
                         });

}  // namespace
