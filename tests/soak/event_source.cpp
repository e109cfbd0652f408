#include "tests/soak/event_source.h"

#include <vector>

#include "tests/soak/probe_run.h"

namespace {

// Keys a user presses in dialog boxes, and those that end things, rarer.
const char* const keys[] = {
    "Tab", "Shift+Tab", "Enter",  "Escape",    "Space",      "Up",     "Down",   "Left",   "Right",    "Home",
    "End", "Backspace", "Delete", "Shift+End", "Shift+Home", "Ctrl+C", "Ctrl+X", "PageUp", "PageDown", "F1",
};

}  // namespace

// Each draw its own statement: the order in which the operands of one
// expression are evaluated is the compiler's, and the stream must be the
// same whatever the compiler.
std::string EventSource::point() {
    int x = below(640);
    int y = below(480);
    return std::to_string(x) + " " + std::to_string(y);
}

// Printable characters mostly, with bytes of UTF-8 and control characters
// now and then, and line breaks when asked.
std::string EventSource::randomText(int maxLength, bool lineBreaks) {
    static const char* const pieces[] = {"\xc3\xa9", "\xe2\x82\xac", "\xf0\x9f\x93\xbb", "\t", "\x7f", "\x01"};
    std::string text;
    int length = 1 + below(maxLength);
    while (int(text.size()) < length) {
        int pick = below(100);
        if (pick < 6) text += pieces[below(6)];
        else if (lineBreaks && pick < 12)
            text += below(2) ? "\r\n" : "\n";
        else if (pick < 40)
            text += char('0' + below(10));
        else
            text += char(' ' + below(95));
    }
    return text;
}

namespace {

struct Field {
    int id;
    std::vector<const char*> values;  // numbers the box takes
};

// What each input box asks for, and a control or two worth clicking in it.
struct Recipe {
    const char* box;
    std::vector<Field> fields;
    std::vector<const char*> clicks;
};

const Recipe recipes[] = {
    {"COILBOXA", {{113, {"10", "2.2", "4.7", "100"}}}, {"click T68-2", "click T37-6", "click T80-6"}},
    {"CAPBOXA", {{230, {"47", "10", "22", "68"}}}, {"click 3", "click K", "click None", "click 9", "click M"}},
    {"DIPBOXA", {{440, {"7.0", "9", "10.7", "4.5"}}}, {}},
    {"POWERBOXA", {{450, {"10", "100", "2.5"}}, {451, {"50", "75", "300"}}}, {"click RMS", "click \"Pk to Pk\""}},
    {"VFOBOXA",
     {{607, {"7.0", "3.5", "5.0"}}, {608, {"7.2", "3.8", "5.5"}}, {609, {"100", "50", "150"}}, {610, {"47", "100"}}},
     {"click T50-6", "click T68-7", "click #613"}},
    {"XLBOX", {{101, {"160", "70", "250", "200"}}}, {}},
};

// Ways from the main screen into each box, the documents, About, the
// bonus schematic (the system menu's last item) and help, a line or a few.
const std::vector<const char*> openings[] = {
    {"click #101"}, {"click #102"},         {"click #103"},         {"click #104"},
    {"click #105"}, {"click #105"},         {"click #109"},         {"click #110"},
    {"click #108"}, {"key Alt+h", "key a"}, {"key Alt+h", "key i"}, {"key Alt+Space", "key Up", "key Enter"},
};

// Boxes that are done with once read, left by Enter (their Exit); the help
// window, which Alt+F4 closes; and a minimised window, restored from its
// system menu.
const char* const leavings[][2] = {
    {"COILBOXB", "key Enter"}, {"CAPBOXB", "key Enter"},    {"DIPBOXB", "key Enter"},    {"POWERBOXB", "key Enter"},
    {"VFOBOXB", "key Enter"},  {"MESSAGEBOX", "key Enter"}, {"ABOUTBOX", "key Enter"},   {"BIBBOX", "key Enter"},
    {"LISTBOX", "key Enter"},  {"", "key Alt+F4"},          {"(icon)", "key Alt+Space"},
};

}  // namespace

SoakEvent EventSource::next(const Scene& scene) {
    // A plan holds while its box is in front, and a menu open only if the
    // plan opened it.
    if (scene.box != planFor_ || (scene.menuOpen && !planWasLast_)) plan_.clear();
    if (!plan_.empty() && scene.canRun && !scene.canRun(plan_.front())) plan_.clear();
    // Sometimes the knowing user is distracted by a random action, which
    // may take the plan out of its box.
    if (!plan_.empty() && below(10) != 0) {
        SoakEvent e;
        e.line = plan_.front();
        plan_.pop_front();
        planWasLast_ = true;
        return e;
    }
    if (plan_.empty() && !scene.menuOpen && below(8) == 0) {
        makePlan(scene);
        if (!plan_.empty() && scene.canRun && !scene.canRun(plan_.front())) plan_.clear();
    }
    if (!plan_.empty()) return next(scene);
    planWasLast_ = false;
    return randomEvent();
}

void EventSource::makePlan(const Scene& scene) {
    const std::string& box = scene.box;
    planFor_ = box;
    // The bonus schematic has no button: a double click on its system-menu
    // box closes it.
    if (box == "BITMAPBOX" && scene.systemMenuX >= 0) {
        plan_.push_back("mouse dblclick " + std::to_string(scene.systemMenuX) + " " +
                        std::to_string(scene.systemMenuY));
        return;
    }
    for (const auto& leaving : leavings)
        if (box == leaving[0]) {
            plan_.push_back(leaving[1]);
            if (box == "(icon)") plan_.push_back("key r");
            return;
        }
    if (box == "MAINSCREEN") {
        for (const char* line : openings[below(int(std::size(openings)))]) plan_.push_back(line);
        return;
    }
    for (const Recipe& r : recipes) {
        if (box != r.box) continue;
        for (const Field& f : r.fields) {
            plan_.push_back("click #" + std::to_string(f.id));
            plan_.push_back("key Home");
            plan_.push_back("key Shift+End");
            plan_.push_back(std::string("type ") + f.values[size_t(below(int(f.values.size())))]);
        }
        if (!r.clicks.empty() && below(2)) plan_.push_back(r.clicks[size_t(below(int(r.clicks.size())))]);
        plan_.push_back("key Enter");
    }
}

SoakEvent EventSource::randomEvent() {
    SoakEvent e;
    int pick = below(1000);
    if (pick < 250) {
        e.line = "mouse click " + point();
    } else if (pick < 330) {
        e.line = "mouse dblclick " + point();
    } else if (pick < 400) {
        std::string from = point();
        e.line = "drag " + from + " " + point();
    } else if (pick < 700) {
        e.line = std::string("key ") + keys[below(int(std::size(keys)))];
    } else if (pick < 790) {
        e.line = std::string("key Alt+") + char('a' + below(26));
    } else if (pick < 795) {
        e.line = "key Alt+F4";
    } else if (pick < 900) {
        std::string text = randomText(12, false);
        e.line = "type " + quoteWord(text);
    } else {
        e.paste = true;
        int longest = below(4) == 0 ? 400 : 16;
        e.clipboard = randomText(longest, true);
        e.line = "key Ctrl+V";
    }
    return e;
}
