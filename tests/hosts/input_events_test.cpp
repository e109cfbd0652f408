// The desktop host's input from SDL's events: mouse positions mapped from
// the window into the screen (scaled, letterboxed, shrunk, past the edges),
// the wheel's notches, and typed text.
#include "sdl/input_events.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <deque>

namespace {

using host::Event;
using host::EventType;

// Each call starts with an empty queue, so the sizes the tests check count the events of this one
// SDL event.
std::deque<Event> translated(const SDL_Event& sdl, const host::InputPlace& place) {
    std::deque<Event> out;
    host::translateInput(sdl, place, out);
    return out;
}

// Window and surface get the same size, so one window unit is one surface pixel and the only
// scaling left is that of the screen in the window.
host::InputPlace windowOf(int width, int height) {
    host::InputPlace place;
    place.windowWidth = place.surfaceWidth = width;
    place.windowHeight = place.surfaceHeight = height;
    return place;
}

// The screen is 640 x 480. At scale 2 the odd position 201 falls in the second half of screen
// pixel 100. In the 900 x 600 window, y 300 is the middle and comes to 240, the screen's middle.
// INT_MIN must end at 0 although subtracting an offset from it would overflow an int.
TEST(InputEvents, MousePositionsComeOntoTheScreen) {
    struct Case {
        const char* name;
        int windowWidth, windowHeight;
        int x, y;              // in the window
        int screenX, screenY;  // expected
    } cases[] = {
        {"at scale 1", 640, 480, 100, 200, 100, 200},
        {"at scale 2", 1280, 960, 201, 401, 100, 200},
        {"letterboxed: the black band left of the screen is its edge", 900, 600, 10, 300, 0, 300 - 60},
        {"shrunk to half", 320, 240, 50, 100, 100, 200},
        {"past the window's far corner", 640, 480, 100000, 100000, 639, 479},
        {"the least int", 640, 480, INT_MIN, INT_MIN, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SDL_Event sdl{};
        sdl.type = SDL_MOUSEBUTTONDOWN;
        sdl.button.button = SDL_BUTTON_LEFT;
        sdl.button.x = c.x;
        sdl.button.y = c.y;
        const std::deque<Event> out = translated(sdl, windowOf(c.windowWidth, c.windowHeight));
        // Stops the test here, as reading the first element of an empty queue is undefined.
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].type, EventType::MouseDown);
        EXPECT_EQ(out[0].x, c.screenX);
        EXPECT_EQ(out[0].y, c.screenY);
    }
}

// The count comes from the size of y and the direction from its sign, turned round when flipped: 2
// flipped gives two events of -1. INT_MIN has no positive counterpart in an int, yet flipped it
// must still give 16 events of +1.
TEST(InputEvents, AWheelTurnsANotchAnEventAndAtMostSixteen) {
    struct Case {
        int y;
        bool flipped;
        size_t events;
        int wheel;
    } cases[] = {{1, false, 1, 1}, {-3, false, 3, -1},      {2, true, 2, -1},
                 {0, false, 0, 0}, {1000000, false, 16, 1}, {INT_MIN, true, 16, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        SDL_Event sdl{};
        sdl.type = SDL_MOUSEWHEEL;
        sdl.wheel.y = c.y;
        sdl.wheel.direction = c.flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
        const std::deque<Event> out = translated(sdl, windowOf(640, 480));
        ASSERT_EQ(out.size(), c.events);
        for (const Event& e : out) EXPECT_EQ(e.wheel, c.wheel);
    }
}

TEST(InputEvents, TypedTextIsWindows1252WithoutControlsOrTheLettersOfAlt) {
    SDL_Event sdl{};
    sdl.type = SDL_TEXTINPUT;
    // Eight bytes hold five characters, of which the two controls give no event.
    std::strcpy(sdl.text.text, "a\x01\xc3\xa9\x7f\xe2\x82\xac");  // a, a control, é, DEL, €
    std::deque<Event> out = translated(sdl, windowOf(640, 480));
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].ch, 'a');
    EXPECT_EQ(out[1].ch, 0xE9);
    EXPECT_EQ(out[2].ch, 0x80);
    // A buffer SDL did not end with a NUL is read to its end, no further.
    std::memset(sdl.text.text, 'x', sizeof sdl.text.text);
    // The fill also overwrote the NUL that strcpy left, and each x gives one event.
    EXPECT_EQ(translated(sdl, windowOf(640, 480)).size(), sizeof sdl.text.text);
    host::InputPlace alt = windowOf(640, 480);
    alt.mod = KMOD_LALT;
    // The buffer is still full of x, so Alt alone accounts for the empty result.
    EXPECT_TRUE(translated(sdl, alt).empty());
}

}  // namespace
