// The bell: its tone's length, pitch and silent ends, and how it uses SDL's
// audio (opened at the first ring and only tried once, the tone queued and
// never waited for, a burst of rings queuing one tone), on an SDL of
// counters.
#include "sdl/bell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

TEST(BellTone, IsAShortSineThatStartsAndEndsInSilence) {
    for (int rate : {22050, 44100, 48000}) {
        SCOPED_TRACE(rate);
        const std::vector<int16_t> tone = host::bellTone(rate);
        ASSERT_EQ(tone.size(), size_t(rate) * host::kBellToneMs / 1000);
        EXPECT_EQ(tone.front(), 0);
        EXPECT_LT(std::abs(tone.back()), 100);
        const auto [low, high] = std::minmax_element(tone.begin(), tone.end());
        EXPECT_GT(*high, 7000);
        EXPECT_LT(*low, -7000);
        // Twice the pitch's cycles cross zero upwards and downwards.
        int crossings = 0;
        for (size_t i = 1; i < tone.size(); ++i) crossings += (tone[i - 1] < 0) != (tone[i] < 0);
        const int expected = 2 * host::kBellHz * host::kBellToneMs / 1000;
        EXPECT_NEAR(crossings, expected, 2);
    }
}

// What the bell asked of the audio SDL below, and what that SDL answers.
struct Audio {
    bool initWorks = true;
    SDL_AudioDeviceID device = 7;  // 0: no device opens
    uint32_t stillQueued = 0;      // bytes not yet played
    int inits = 0, opens = 0, closes = 0, unpaused = 0;
    std::vector<uint32_t> queued;  // bytes of each QueueAudio
    SDL_AudioSpec asked{};
};
Audio audio;

host::SdlLibrary fakeSdl() {
    host::SdlLibrary sdl;
    sdl.InitSubSystem = [](Uint32 flags) {
        EXPECT_EQ(flags, Uint32(SDL_INIT_AUDIO));
        ++audio.inits;
        return audio.initWorks ? 0 : -1;
    };
    sdl.OpenAudioDevice = [](const char*, int capture, const SDL_AudioSpec* want, SDL_AudioSpec*, int) {
        EXPECT_EQ(capture, 0);
        ++audio.opens;
        audio.asked = *want;
        return audio.device;
    };
    sdl.PauseAudioDevice = [](SDL_AudioDeviceID id, int pause) {
        EXPECT_EQ(id, audio.device);
        if (!pause) ++audio.unpaused;
    };
    sdl.GetQueuedAudioSize = [](SDL_AudioDeviceID id) {
        EXPECT_EQ(id, audio.device);
        return audio.stillQueued;
    };
    sdl.QueueAudio = [](SDL_AudioDeviceID id, const void* data, Uint32 len) {
        EXPECT_EQ(id, audio.device);
        EXPECT_NE(data, nullptr);
        audio.queued.push_back(len);
        audio.stillQueued += len;
        return 0;
    };
    sdl.CloseAudioDevice = [](SDL_AudioDeviceID id) {
        EXPECT_EQ(id, audio.device);
        ++audio.closes;
    };
    return sdl;
}

class BellAudio : public testing::Test {
protected:
    void SetUp() override { audio = Audio{}; }
    const host::SdlLibrary sdl_ = fakeSdl();
};

TEST_F(BellAudio, OpensAtTheFirstRingAndQueuesOneToneAtATime) {
    {
        host::Bell bell(sdl_);
        EXPECT_EQ(audio.inits, 0) << "audio opened before the bell rang";
        ASSERT_TRUE(bell.ring());
        EXPECT_EQ(audio.inits, 1);
        EXPECT_EQ(audio.opens, 1);
        EXPECT_EQ(audio.unpaused, 1);
        EXPECT_EQ(audio.asked.channels, 1);
        EXPECT_EQ(audio.asked.format, AUDIO_S16SYS);
        const uint32_t toneBytes = uint32_t(host::bellTone(audio.asked.freq).size() * sizeof(int16_t));
        EXPECT_EQ(audio.queued, std::vector<uint32_t>{toneBytes});
        // A burst while the tone still sounds queues nothing more.
        for (int i = 0; i < 1000; ++i) EXPECT_TRUE(bell.ring());
        EXPECT_EQ(audio.queued.size(), 1u);
        // Once played, the next ring sounds again, on the same device.
        audio.stillQueued = 0;
        EXPECT_TRUE(bell.ring());
        EXPECT_EQ(audio.queued.size(), 2u);
        EXPECT_EQ(audio.inits, 1);
        EXPECT_EQ(audio.opens, 1);
        EXPECT_EQ(audio.closes, 0);
    }
    EXPECT_EQ(audio.closes, 1);
}

TEST_F(BellAudio, WithoutAudioSaysSoAndTriesOnlyOnce) {
    struct Case {
        const char* name;
        bool initWorks;
        SDL_AudioDeviceID device;
        int opens;
    };
    for (const Case& c : {Case{"no audio driver", false, 7, 0}, Case{"no device opens", true, 0, 1}}) {
        SCOPED_TRACE(c.name);
        audio = Audio{};
        audio.initWorks = c.initWorks;
        audio.device = c.device;
        {
            host::Bell bell(sdl_);
            for (int i = 0; i < 3; ++i) EXPECT_FALSE(bell.ring());
            EXPECT_EQ(audio.inits, 1);
            EXPECT_EQ(audio.opens, c.opens);
            EXPECT_TRUE(audio.queued.empty());
        }
        EXPECT_EQ(audio.closes, 0);
    }
}

}  // namespace
