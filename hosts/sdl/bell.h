// The bell of MessageBeep: a short tone through SDL's audio, the device
// opened the first time the bell rings and never waited for.
#pragma once

#include <cstdint>
#include <vector>

#include "sdl/sdl_library.h"

namespace host {

// The tone, as signed 16-bit mono samples at the given rate: a sine at
// kBellHz for kBellToneMs, faded in and out over a few milliseconds so that
// it starts and ends without a click.
constexpr int kBellHz = 880;
constexpr int kBellToneMs = 120;
std::vector<int16_t> bellTone(int rate);

class Bell {
public:
    explicit Bell(const SdlLibrary& sdl) : sdl_(sdl) {}
    Bell(const Bell&) = delete;
    Bell& operator=(const Bell&) = delete;
    ~Bell();

    // Queues the tone and returns at once; a ring while the last tone still
    // sounds adds nothing, so a burst of rings queues at most one tone.
    // False when there is no audio to ring on (SDL's audio could not be
    // opened, which is tried only once).
    bool ring();

private:
    const SdlLibrary& sdl_;
    bool tried_ = false;
    SDL_AudioDeviceID device_ = 0;
    std::vector<int16_t> tone_;
};

}  // namespace host
