/*
 * Writes the state reported by the inspect functions as one JSON object on a single line.
 * dumpState assembles it by appending to one string, in a fixed order: screen, windows with their
 * controls, texts and blits, then help requests and object figures. The brackets are opened and
 * closed in separate literals, so moving a section means moving its closing bracket as well. Texts
 * pass through jsonString, which turns single-byte characters into UTF-8.
 */
#include "headless/dump.h"

#include <cstdio>

#include "platform/inspect.h"

namespace headless {
namespace {

// Windows-1252 code points 0x80 to 0x9F; the rest of the range is Latin-1.
constexpr uint16_t cp1252[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,   0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};

// Handles code points up to 0xFFFF, which covers the callers here: the largest come from cp1252.
// Each following byte carries six bits, so 0xE9 becomes C3 A9 and 0x20AC becomes E2 82 AC.
void appendUtf8(std::string& out, unsigned cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// Gives the corners as left, top, right, bottom, unlike the blits in dumpState, which have a width
// and a height.
std::string rect(const geom::Rect& r) {
    return "[" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + "]";
}

// std::to_string would write a bool as 1 or 0, which JSON readers take for a number.
const char* boolean(bool b) { return b ? "true" : "false"; }

std::string color(COLORREF c) {
    return "[" + std::to_string(GetRValue(c)) + "," + std::to_string(GetGValue(c)) + "," +
           std::to_string(GetBValue(c)) + "]";
}

}  // namespace

std::string jsonString(const std::string& text) {
    std::string out = "\"";
    // The unsigned type matters: as a negative char, a byte from 0x80 up would pass the test for
    // control characters and miss the table.
    for (unsigned char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    // The escape has six characters and a terminating null, which fit in eight.
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else if (c >= 0x80 && c < 0xA0) {
                    // Byte 0x80 takes index 0 and becomes U+20AC. Entries such as 0x81 map to
                    // themselves, so these bytes come out as control code points and are not
                    // dropped.
                    appendUtf8(out, cp1252[c - 0x80]);
                } else {
                    // Outside the table the byte value is itself the code point: ASCII stays one
                    // byte, and 0xA0 to 0xFF become two.
                    appendUtf8(out, c);
                }
        }
    }
    return out + "\"";
}

std::string dumpState() {
    inspect::Size size = inspect::screenSize();
    std::string j =
        "{\"screen\":[" + std::to_string(size.width) + "," + std::to_string(size.height) + "],\"windows\":[";
    // The range loop has no index to test, so this flag keeps the comma away from the first
    // window.
    bool firstWindow = true;
    for (const inspect::Window& w : inspect::windows()) {
        if (!firstWindow) j += ",";
        firstWindow = false;
        // A window without a template name gets null, which keeps it distinct from one whose name
        // is empty.
        j += "{\"title\":" + jsonString(w.title) +
             ",\"template\":" + (w.templateName ? jsonString(*w.templateName) : "null") + ",\"rect\":" + rect(w.rect) +
             ",\"client\":" + rect(w.client) + ",\"active\":" + boolean(w.active) +
             ",\"enabled\":" + boolean(w.enabled) + ",\"minimized\":" + boolean(w.minimized) + ",\"controls\":[";
        for (size_t i = 0; i < w.controls.size(); ++i) {
            const inspect::Control& c = w.controls[i];
            if (i) j += ",";
            j += "{\"id\":" + std::to_string(c.id) + ",\"class\":" + jsonString(c.className) +
                 ",\"text\":" + jsonString(c.text) + ",\"rect\":" + rect(c.rect) +
                 ",\"visible\":" + boolean(c.visible) + ",\"enabled\":" + boolean(c.enabled) +
                 ",\"focus\":" + boolean(c.focus) + ",\"checked\":" + boolean(c.checked) +
                 ",\"default\":" + boolean(c.isDefault);
            // Only list controls have the members items, selected and top, so a reader has to
            // expect them to be absent.
            if (c.isList) {
                j += ",\"items\":[";
                for (size_t k = 0; k < c.items.size(); ++k) j += (k ? "," : "") + jsonString(c.items[k]);
                j += "],\"selected\":" + std::to_string(c.selected) + ",\"top\":" + std::to_string(c.top);
            }
            j += "}";
        }
        j += "],\"text\":[";
        for (size_t i = 0; i < w.text.size(); ++i) {
            const inspect::TextOutCall& t = w.text[i];
            if (i) j += ",";
            j += "{\"x\":" + std::to_string(t.x) + ",\"y\":" + std::to_string(t.y) + ",\"color\":" + color(t.color) +
                 ",\"text\":" + jsonString(t.text) + "}";
        }
        j += "],\"blits\":[";
        for (size_t i = 0; i < w.blits.size(); ++i) {
            const inspect::Blit& b = w.blits[i];
            if (i) j += ",";
            j += "{\"x\":" + std::to_string(b.x) + ",\"y\":" + std::to_string(b.y) + ",\"w\":" + std::to_string(b.w) +
                 ",\"h\":" + std::to_string(b.h) + "}";
        }
        j += "]}";
    }
    // Closes the windows array, which also works when there are no windows: the result is then an
    // empty array.
    j += "],\"help\":[";
    std::vector<inspect::HelpRequest> help = inspect::helpRequests();
    for (size_t i = 0; i < help.size(); ++i) {
        if (i) j += ",";
        j += "{\"command\":" + jsonString(help[i].command) + ",\"file\":" + jsonString(help[i].file) +
             ",\"data\":" + jsonString(help[i].data) + "}";
    }
    inspect::Objects o = inspect::objects();
    // The first bracket ends the help array; the two braces at the end close objects and the
    // outermost object.
    j += "],\"objects\":{\"brush\":" + std::to_string(o.brush) + ",\"bitmap\":" + std::to_string(o.bitmap) +
         ",\"palette\":" + std::to_string(o.palette) + ",\"dc\":" + std::to_string(o.dc) +
         ",\"icon\":" + std::to_string(o.icon) + ",\"procinstance\":" + std::to_string(o.procinstance) + "}}";
    return j;
}

}  // namespace headless
