// The scripted host's clock, driven without a program: what the platform
// tests rely on when they hold the button and wait.
#include <gtest/gtest.h>

#include <vector>

#include "tests/platform/scripted_host.h"

using ptest::ScriptedHost;

namespace {

// What one call of waitEvent gave: an event (its type, place and time) or
// a wait that ran out, and the clock after it.
struct Wait {
    bool event;
    host::EventType type;
    int x, y;
    uint32_t time, now;
    bool operator==(const Wait&) const = default;
};

Wait waitOnce(ScriptedHost& h, int timeoutMs) {
    host::Event e;
    bool got = h.waitEvent(e, timeoutMs);
    if (!got) return {false, host::EventType::MouseMove, 0, 0, 0, h.now()};
    return {true, e.type, e.x, e.y, e.time, h.now()};
}

TEST(ScriptedHostClock, AHeldButtonStopsTheClockBetweenStepsAndAPauseRunsOutTimedWaits) {
    ScriptedHost h;
    h.then([](ScriptedHost& s) {
         s.down({20, 30});
     })
        .then([](ScriptedHost& s) { s.pause(300); })
        .then([](ScriptedHost& s) {
            s.up({40, 50});
        })
        .then([](ScriptedHost&) {});
    using T = host::EventType;
    std::vector<Wait> got;
    got.push_back(waitOnce(h, -1));   // the first step, a second after the start
    got.push_back(waitOnce(h, 100));  // held: the pause starts at once
    got.push_back(waitOnce(h, 250));
    got.push_back(waitOnce(h, -1));  // sleeps through what is left, then the release
    got.push_back(waitOnce(h, -1));  // released: a second on, a step that queued nothing
    EXPECT_EQ(got, (std::vector<Wait>{{true, T::MouseDown, 20, 30, 2010, 2010},
                                      {false, T::MouseMove, 0, 0, 0, 2110},
                                      {false, T::MouseMove, 0, 0, 0, 2310},
                                      {true, T::MouseUp, 40, 50, 2320, 2320},
                                      {true, T::MouseMove, 40, 50, 3330, 3330}}));
    // The steps have run out: the run ends, and stays ended if asked again.
    for (int ask = 0; ask < 2; ++ask) {
        host::Event e;
        ASSERT_TRUE(h.waitEvent(e, -1));
        EXPECT_EQ(e.type, T::Quit);
        EXPECT_EQ(e.status, ScriptedHost::ranDry);
    }
}

TEST(ScriptedHostClock, APauseLetsAnEventComeOnlyAfterIt) {
    ScriptedHost h;
    h.then([](ScriptedHost& s) {
        s.move(5, 5);
        s.pause(500);
        s.move(6, 6);
    });
    using T = host::EventType;
    EXPECT_EQ(waitOnce(h, 0), (Wait{true, T::MouseMove, 5, 5, 2010, 2010}));
    EXPECT_EQ(waitOnce(h, 0), (Wait{false, T::MouseMove, 0, 0, 0, 2010})) << "no time to spare: it ends at once";
    EXPECT_EQ(waitOnce(h, -1), (Wait{true, T::MouseMove, 6, 6, 2520, 2520}));
}

}  // namespace
