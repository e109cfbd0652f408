#include "tests/soak/event_source.h"

#include "tests/soak/probe_run.h"

namespace {

// Keys a user presses in dialog boxes, and those that end things, rarer.
const char* const keys[] = {
    "Tab",   "Shift+Tab", "Enter", "Escape", "Space", "Up",        "Down",   "Left",   "Right", "Home",
    "End",   "Backspace", "Delete", "Shift+End", "Shift+Home", "Ctrl+C", "Ctrl+X", "PageUp", "PageDown", "F1",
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
        else if (lineBreaks && pick < 12) text += below(2) ? "\r\n" : "\n";
        else if (pick < 40) text += char('0' + below(10));
        else text += char(' ' + below(95));
    }
    return text;
}

SoakEvent EventSource::next() {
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
