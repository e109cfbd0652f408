// Translation between SDL's keyboard and text and what the platform expects:
// Windows virtual-key codes and Windows-1252 text.
#pragma once

#include <SDL_keycode.h>

#include <string>
#include <string_view>

namespace host {

// The virtual-key code (VK_*) of a key, or 0 for a key the platform has no
// code for. Letters and digits on a layout whose keys are not Latin (Cyrillic,
// Greek, the digit row of AZERTY) are taken by position, as Windows does, so
// that Ctrl and Alt combinations keep working. The keypad gives digits with
// Num Lock on and the navigation keys printed on it with Num Lock off.
int virtualKeyFromSdl(SDL_Keycode sym, SDL_Scancode scancode, bool numLock);

// UTF-8 to Windows-1252. Characters that have no Windows-1252 code and
// malformed UTF-8 bytes are dropped.
std::string utf8ToCp1252(std::string_view utf8);

// Windows-1252 to UTF-8. The five bytes Windows-1252 leaves undefined become
// the control characters of the same number, as Windows converts them, so
// that every byte survives a round trip through utf8ToCp1252.
std::string cp1252ToUtf8(std::string_view text);

}  // namespace host
