// SDL2, opened when the desktop host starts rather than linked: a headless
// run never loads SDL and the dozens of display libraries it brings with it.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>

namespace host {

// Every SDL function the desktop host calls, by its name without "SDL_"
// (kept out of the formatter, which folds a list like this differently on
// each pass).
// clang-format off
#define TOLVANE_SDL_FUNCTIONS(X) \
    X(CloseAudioDevice) \
    X(ConvertPixels) \
    X(CreateRGBSurfaceWithFormatFrom) \
    X(CreateWindow) \
    X(Delay) \
    X(DestroyWindow) \
    X(FillRect) \
    X(FreeSurface) \
    X(GetClipboardText) \
    X(GetCurrentVideoDriver) \
    X(GetDisplayUsableBounds) \
    X(GetError) \
    X(GetModState) \
    X(GetMouseState) \
    X(GetQueuedAudioSize) \
    X(GetTicks) \
    X(GetWindowBordersSize) \
    X(GetWindowFlags) \
    X(GetWindowSize) \
    X(GetWindowSurface) \
    X(Init) \
    X(InitSubSystem) \
    X(LockSurface) \
    X(MapRGB) \
    X(OpenAudioDevice) \
    X(PauseAudioDevice) \
    X(PumpEvents) \
    X(QueueAudio) \
    X(Quit) \
    X(SetClipboardText) \
    X(SetHint) \
    X(SetWindowFullscreen) \
    X(SetWindowIcon) \
    X(SetWindowMinimumSize) \
    X(SetWindowPosition) \
    X(SetWindowSize) \
    X(StartTextInput) \
    X(UnlockSurface) \
    X(UpdateWindowSurface) \
    X(UpdateWindowSurfaceRects) \
    X(WaitEvent) \
    X(WaitEventTimeout) \
    X(free) \
    X(getenv)
// clang-format on

struct SdlLibrary {
#define TOLVANE_SDL_POINTER(name) decltype(&::SDL_##name) name = nullptr;
    TOLVANE_SDL_FUNCTIONS(TOLVANE_SDL_POINTER)
#undef TOLVANE_SDL_POINTER

    // Loads the library and finds every function, or gives the reason in
    // error. The library then stays loaded for the rest of the process:
    // what SDL loads in turn (GL drivers, D-Bus) registers exit handlers
    // that must still find their code at exit.
    static std::optional<SdlLibrary> open(std::string* error);
};

}  // namespace host
