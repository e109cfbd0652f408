/*
 * Computes a faded sine tone and plays it through SDL's audio queue. The first ring opens the
 * device and builds the tone, later rings reuse both, and the destructor closes the device if one
 * was opened.
 */
#include "sdl/bell.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace host {

std::vector<int16_t> bellTone(int rate) {
    const size_t count = size_t(rate) * kBellToneMs / 1000;
    const size_t fade = size_t(rate) * 5 / 1000;  // 5 ms each way
    std::vector<int16_t> samples(count);
    for (size_t i = 0; i < count; ++i) {
        // Below 200 samples a second fade is 0, and the test avoids dividing by it. At 22050 it is
        // 110 of 2646 samples.
        const double envelope =
            fade ? std::min({1.0, double(i) / double(fade), double(count - 1 - i) / double(fade)}) : 1.0;
        const double wave = std::sin(2 * std::numbers::pi * kBellHz * double(i) / rate);
        samples[i] = int16_t(std::lround(8000 * envelope * wave));
    }
    return samples;
}

Bell::~Bell() {
    if (device_) sdl_.CloseAudioDevice(device_);
}

bool Bell::ring() {
    if (!tried_) {
        tried_ = true;
        SDL_AudioSpec want{};
        want.freq = 22050;
        want.format = AUDIO_S16SYS;
        want.channels = 1;
        want.samples = 512;
        SDL_AudioSpec got{};
        if (sdl_.InitSubSystem(SDL_INIT_AUDIO) == 0) device_ = sdl_.OpenAudioDevice(nullptr, 0, &want, &got, 0);
        if (device_) {
            // No format changes were allowed on opening, so the wanted rate holds for the queued
            // samples.
            tone_ = bellTone(want.freq);
            sdl_.PauseAudioDevice(device_, 0);
        }
    }
    if (!device_) return false;
    if (sdl_.GetQueuedAudioSize(device_) == 0)
        sdl_.QueueAudio(device_, tone_.data(), uint32_t(tone_.size() * sizeof(int16_t)));
    return true;
}

}  // namespace host
