// Translation of SDL's keys to what the platform expects: Windows virtual-key
// codes. Text goes through text/cp1252.h.
#pragma once

#include <SDL_keycode.h>

namespace host {

// The virtual-key code (VK_*) of a key, or 0 for a key the platform has no
// code for. Letters and digits on a layout whose keys are not Latin (Cyrillic,
// Greek, the digit row of AZERTY) are taken by position, as Windows does, so
// that Ctrl and Alt combinations keep working. The keypad gives digits with
// Num Lock on and the navigation keys printed on it with Num Lock off.
int virtualKeyFromSdl(SDL_Keycode sym, SDL_Scancode scancode, bool numLock);

}  // namespace host
