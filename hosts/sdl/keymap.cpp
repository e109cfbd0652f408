/*
 * Turns an SDL key into a Windows virtual-key code in two passes: first by the symbol the layout
 * gives the key, then, if that yields nothing, by its place on the keyboard. Each step returns 0
 * for "not mine", which lets the next one try, so no table entry may hold 0 as a real code.
 * Nothing is kept between calls; Num Lock comes in as an argument.
 */
#include "sdl/keymap.h"

#include "win16.h"

namespace host {

namespace {

// Virtual-key codes the platform's header does not name.
constexpr int kVkClear = 0x0C;
// The ten keypad digits run on from here, 0x60 to 0x69, so the table below adds the digit to this
// base.
constexpr int kVkNumpad0 = 0x60;
constexpr int kVkMultiply = 0x6A;
constexpr int kVkAdd = 0x6B;
constexpr int kVkSubtract = 0x6D;
constexpr int kVkDecimal = 0x6E;
constexpr int kVkDivide = 0x6F;
constexpr int kVkOem1 = 0xBA;       // ;
constexpr int kVkOemPlus = 0xBB;    // =
constexpr int kVkOemComma = 0xBC;   // ,
constexpr int kVkOemMinus = 0xBD;   // -
constexpr int kVkOemPeriod = 0xBE;  // .
constexpr int kVkOem2 = 0xBF;       // /
constexpr int kVkOem3 = 0xC0;       // `
constexpr int kVkOem4 = 0xDB;       // [
constexpr int kVkOem5 = 0xDC;       // backslash
constexpr int kVkOem6 = 0xDD;       // ]
constexpr int kVkOem7 = 0xDE;       // '

// A keypad key: its code with Num Lock on and with it off.
int keypadKey(SDL_Keycode sym, bool numLock) {
    // One keypad key whose meaning hangs on Num Lock; keypad Enter and the arithmetic keys do not,
    // and are left to the switch in keyFromSym.
    struct Pad {
        SDL_Keycode sym;
        int on, off;
    };
    static constexpr Pad pads[] = {
        {SDLK_KP_0, kVkNumpad0 + 0, VK_INSERT},  {SDLK_KP_1, kVkNumpad0 + 1, VK_END},
        {SDLK_KP_2, kVkNumpad0 + 2, VK_DOWN},    {SDLK_KP_3, kVkNumpad0 + 3, VK_NEXT},
        {SDLK_KP_4, kVkNumpad0 + 4, VK_LEFT},    {SDLK_KP_5, kVkNumpad0 + 5, kVkClear},
        {SDLK_KP_6, kVkNumpad0 + 6, VK_RIGHT},   {SDLK_KP_7, kVkNumpad0 + 7, VK_HOME},
        {SDLK_KP_8, kVkNumpad0 + 8, VK_UP},      {SDLK_KP_9, kVkNumpad0 + 9, VK_PRIOR},
        {SDLK_KP_PERIOD, kVkDecimal, VK_DELETE},
    };
    // With Num Lock on, keypad 7 gives 0x60 + 7 = 0x67; with it off, VK_HOME.
    for (const Pad& pad : pads)
        if (pad.sym == sym) return numLock ? pad.on : pad.off;
    return 0;
}

int keyFromSym(SDL_Keycode sym, bool numLock) {
    // SDL's letter symbols are the lower-case ASCII codes, while virtual keys use the capitals:
    // SDLK_c is 2 past SDLK_a, so it gives 'A' + 2 = 'C'.
    if (sym >= SDLK_a && sym <= SDLK_z) return 'A' + (sym - SDLK_a);
    if (sym >= SDLK_0 && sym <= SDLK_9) return '0' + (sym - SDLK_0);
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return VK_F1 + (sym - SDLK_F1);
    if (int pad = keypadKey(sym, numLock)) return pad;
    switch (sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return VK_RETURN;
        case SDLK_ESCAPE:
            return VK_ESCAPE;
        case SDLK_TAB:
            return VK_TAB;
        case SDLK_SPACE:
            return VK_SPACE;
        case SDLK_BACKSPACE:
            return VK_BACK;
        case SDLK_DELETE:
            return VK_DELETE;
        case SDLK_INSERT:
            return VK_INSERT;
        case SDLK_HOME:
            return VK_HOME;
        case SDLK_END:
            return VK_END;
        case SDLK_PAGEUP:
            return VK_PRIOR;
        case SDLK_PAGEDOWN:
            return VK_NEXT;
        case SDLK_LEFT:
            return VK_LEFT;
        case SDLK_RIGHT:
            return VK_RIGHT;
        case SDLK_UP:
            return VK_UP;
        case SDLK_DOWN:
            return VK_DOWN;
        // Left and right modifiers share one code, so the side is lost here.
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return VK_SHIFT;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return VK_CONTROL;
        case SDLK_LALT:
        case SDLK_RALT:
            return VK_MENU;
        case SDLK_KP_MULTIPLY:
            return kVkMultiply;
        case SDLK_KP_PLUS:
            return kVkAdd;
        case SDLK_KP_MINUS:
            return kVkSubtract;
        case SDLK_KP_DIVIDE:
            return kVkDivide;
        case SDLK_SEMICOLON:
            return kVkOem1;
        case SDLK_EQUALS:
            return kVkOemPlus;
        case SDLK_COMMA:
            return kVkOemComma;
        case SDLK_MINUS:
            return kVkOemMinus;
        case SDLK_PERIOD:
            return kVkOemPeriod;
        case SDLK_SLASH:
            return kVkOem2;
        case SDLK_BACKQUOTE:
            return kVkOem3;
        case SDLK_LEFTBRACKET:
            return kVkOem4;
        case SDLK_BACKSLASH:
            return kVkOem5;
        case SDLK_RIGHTBRACKET:
            return kVkOem6;
        case SDLK_QUOTE:
            return kVkOem7;
        default:
            return 0;
    }
}

// Letter and digit keys by where they sit on the keyboard.
int keyFromPosition(SDL_Scancode scancode) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return 'A' + (scancode - SDL_SCANCODE_A);
    // Scancodes run from 1 to 9 with 0 after 9, unlike ASCII, so 0 needs a test of its own.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) return '1' + (scancode - SDL_SCANCODE_1);
    if (scancode == SDL_SCANCODE_0) return '0';
    return 0;
}

}  // namespace

// The symbol must go first: on AZERTY the key where a US keyboard has Q gives SDLK_a and so 'A',
// where its position would give 'Q'.
int virtualKeyFromSdl(SDL_Keycode sym, SDL_Scancode scancode, bool numLock) {
    if (int key = keyFromSym(sym, numLock)) return key;
    // A Cyrillic letter matches no symbol above, so the key in the US A position gives 'A'; a key
    // outside the letters and digits ends as 0.
    return keyFromPosition(scancode);
}

}  // namespace host
