// The soak's random user: a seeded stream of script lines for the runner,
// each one user action, with the text a paste is to find on the clipboard.
// Now and then the user knows what the box in front of them wants: fills
// its fields with numbers it takes and presses Enter, or opens a box from
// the main screen, so that every box, result boxes included, is reached.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <random>
#include <string>

struct SoakEvent {
    std::string line;       // one runner line
    std::string clipboard;  // set before the line runs; empty when not a paste
    bool paste = false;
};

class EventSource {
public:
    explicit EventSource(uint32_t seed) : random_(seed) {}
    // What the user sees: the template of the active window ("" for none
    // or the help window, "(icon)" for a minimised one), whether a menu is
    // open, and the middle of the active window's system-menu box when it
    // is on the screen.
    // A planned line is given only while the runner can carry it out (the
    // control a click names has a point on the screen that nothing covers);
    // else the plan is dropped, as a user gives up on what they cannot see.
    struct Scene {
        std::string box;
        bool menuOpen = false;
        int systemMenuX = -1, systemMenuY = -1;
        std::function<bool(const std::string& line)> canRun;
    };
    SoakEvent next(const Scene& scene);

private:
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    std::string point();
    std::string randomText(int maxLength, bool lineBreaks);
    SoakEvent randomEvent();
    void makePlan(const Scene& scene);

    std::mt19937 random_;
    std::deque<std::string> plan_;  // the knowing user's next lines
    std::string planFor_;           // the template they are meant for
    bool planWasLast_ = false;      // whether the last line came from the plan
};
