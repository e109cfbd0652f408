/*
 * Maps SDL keys to virtual-key codes and converts text between UTF-8 and Windows-1252, keeping no
 * state between calls. A key is looked up by the symbol the layout gives it, keypad included, and
 * by its place on the keyboard only when the symbol has no code; 0 means no code at each step.
 * Text passes through Unicode code points one character at a time, and one table serves both
 * directions, so an entry changed there changes both.
 */
#include "sdl/keymap.h"

#include <array>
#include <cstdint>

#include "win16.h"

namespace host {

namespace {

// Virtual-key codes the platform's header does not name.
constexpr int kVkClear = 0x0C;
// The ten digit codes run on from here: keypad 7 is 0x60 + 7 = 0x67.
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
    struct Pad {
        SDL_Keycode sym;
        int on, off;
    };
    // Only keys whose meaning turns on Num Lock are here; keypad Enter and the arithmetic keys are
    // in keyFromSym's switch.
    static constexpr Pad pads[] = {
        {SDLK_KP_0, kVkNumpad0 + 0, VK_INSERT},  {SDLK_KP_1, kVkNumpad0 + 1, VK_END},
        {SDLK_KP_2, kVkNumpad0 + 2, VK_DOWN},    {SDLK_KP_3, kVkNumpad0 + 3, VK_NEXT},
        {SDLK_KP_4, kVkNumpad0 + 4, VK_LEFT},    {SDLK_KP_5, kVkNumpad0 + 5, kVkClear},
        {SDLK_KP_6, kVkNumpad0 + 6, VK_RIGHT},   {SDLK_KP_7, kVkNumpad0 + 7, VK_HOME},
        {SDLK_KP_8, kVkNumpad0 + 8, VK_UP},      {SDLK_KP_9, kVkNumpad0 + 9, VK_PRIOR},
        {SDLK_KP_PERIOD, kVkDecimal, VK_DELETE},
    };
    for (const Pad& pad : pads)
        if (pad.sym == sym) return numLock ? pad.on : pad.off;
    return 0;
}

int keyFromSym(SDL_Keycode sym, bool numLock) {
    // SDL's letter symbols are lower-case ASCII codes, virtual keys upper-case ones: SDLK_c is 2
    // past SDLK_a and gives 'C'.
    if (sym >= SDLK_a && sym <= SDLK_z) return 'A' + (sym - SDLK_a);
    if (sym >= SDLK_0 && sym <= SDLK_9) return '0' + (sym - SDLK_0);
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return VK_F1 + (sym - SDLK_F1);
    // No virtual key has code 0, so 0 can mean "not a keypad key" and the search goes on.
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
        // Left and right modifiers share one code, so the code alone does not tell which was
        // pressed.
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
        // Makes virtualKeyFromSdl fall back on the key's position.
        default:
            return 0;
    }
}

// Letter and digit keys by where they sit on the keyboard.
int keyFromPosition(SDL_Scancode scancode) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return 'A' + (scancode - SDL_SCANCODE_A);
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) return '1' + (scancode - SDL_SCANCODE_1);
    // SDL's scancodes put 0 after 9, as the keys lie, so it falls outside the range above.
    if (scancode == SDL_SCANCODE_0) return '0';
    return 0;
}

// Unicode code points of Windows-1252 bytes 0x80..0x9F. The five undefined
// bytes keep their own number.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char32_t codePointOf(unsigned char byte) {
    // Outside 0x80..0x9F a Windows-1252 byte equals its code point; inside, the table decides:
    // 0x80 gives 0x20AC, the euro sign.
    return byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : char32_t(byte);
}

// The Windows-1252 byte of a code point; -1 when there is none.
int byteOf(char32_t cp) {
    // The range left out is the table's: U+0080 has no entry there and gives -1, while U+0081 is
    // found at index 1 and gives 0x81.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return int(cp);
    for (size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == cp) return int(0x80 + i);
    return -1;
}

// Decodes one UTF-8 sequence at text[pos]. Returns its length, or 0 when the
// bytes there are not a well-formed sequence (overlong forms and surrogates
// included).
size_t decodeUtf8(std::string_view text, size_t pos, char32_t& cp) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    size_t length;
    // The smallest code point that needs this length; a lower result is an overlong form.
    char32_t min;
    if (lead < 0x80) {
        cp = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, min = 0x80, cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        // For E2 82 AC, the euro sign, the lead gives 0x2, the next byte makes it 0x82 and the
        // last 0x20AC, which is above min.
        length = 3, min = 0x800, cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, min = 0x10000, cp = lead & 0x07;
    } else {
        return 0;
    }
    // Comes before the loop so that a sequence cut off by the end of the text is not read past it.
    // pos itself must lie inside the text.
    if (text.size() - pos < length) return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byte(pos + i) & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return length;
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        // 0xE9 becomes two bytes: 0xC0 | 3 = C3, then 0x80 | 0x29 = A9.
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else {  // Windows-1252 needs no more than three bytes
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

}  // namespace

int virtualKeyFromSdl(SDL_Keycode sym, SDL_Scancode scancode, bool numLock) {
    // The symbol goes first so that letters follow the layout: the key labelled A on AZERTY gives
    // 'A', though it sits where a US keyboard has Q.
    if (int key = keyFromSym(sym, numLock)) return key;
    return keyFromPosition(scancode);
}

std::string utf8ToCp1252(std::string_view utf8) {
    std::string out;
    for (size_t pos = 0; pos < utf8.size();) {
        char32_t cp = 0;
        const size_t length = decodeUtf8(utf8, pos, cp);
        if (length == 0) {  // skip the bad byte; what follows may be fine
            ++pos;
            continue;
        }
        pos += length;
        // A character without a byte leaves no substitute, so text may come out shorter or empty.
        if (int byte = byteOf(cp); byte >= 0) out += char(byte);
    }
    return out;
}

std::string cp1252ToUtf8(std::string_view text) {
    std::string out;
    // A byte becomes one to three UTF-8 bytes, so the result can be up to three times as long.
    for (char c : text) appendUtf8(out, codePointOf(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace host
