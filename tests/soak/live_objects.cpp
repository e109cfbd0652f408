/*
 * Turns the number of boxes on the screen into a ceiling on live objects, to be compared with what
 * inspect reports. The count from openBoxes feeds objectBudget; within then tests against that
 * ceiling, while == asks for an exact match. Nothing is kept between calls.
 */
#include "tests/soak/live_objects.h"

int openBoxes() {
    int boxes = 0;
    for (const inspect::Window& w : inspect::windows())
        if (w.templateName && *w.templateName != "MAINSCREEN") ++boxes;
    return boxes;
}

bool operator==(const inspect::Objects& a, const inspect::Objects& b) {
    return a.brush == b.brush && a.bitmap == b.bitmap && a.palette == b.palette && a.dc == b.dc && a.icon == b.icon &&
           a.procinstance == b.procinstance && a.pen == b.pen && a.font == b.font;
}

// The values go by position, so they rely on the order in which inspect::Objects declares its
// counts.
inspect::Objects mainScreenObjects() { return {1, 1, 0, 0, 1, 1, 0, 0}; }

// With 3 boxes this allows 4 brushes and 4 procedure instances; the other counts stay at the main
// screen's.
inspect::Objects objectBudget(int boxes) {
    inspect::Objects o = mainScreenObjects();
    o.brush += boxes;
    o.procinstance += boxes;
    return o;
}

bool within(const inspect::Objects& live, const inspect::Objects& budget) {
    return live.brush <= budget.brush && live.bitmap <= budget.bitmap && live.palette <= budget.palette &&
           live.dc <= budget.dc && live.icon <= budget.icon && live.procinstance <= budget.procinstance &&
           live.pen <= budget.pen && live.font <= budget.font;
}

std::string describe(const inspect::Objects& o) {
    return "brush " + std::to_string(o.brush) + ", bitmap " + std::to_string(o.bitmap) + ", palette " +
           std::to_string(o.palette) + ", dc " + std::to_string(o.dc) + ", icon " + std::to_string(o.icon) +
           ", procinstance " + std::to_string(o.procinstance) + ", pen " + std::to_string(o.pen) + ", font " +
           std::to_string(o.font);
}
