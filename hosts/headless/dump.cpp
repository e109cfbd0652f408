/*
 * Writes a snapshot of the platform's windows, help requests and object figures as one JSON
 * object, built by appending to a single string. Text from the program is converted from
 * Windows-1252 to UTF-8 and then escaped, while file paths are first tested for being UTF-8
 * already. The commas and brackets are placed by hand, so a new member has to bring its own
 * separator.
 */
#include "headless/dump.h"

#include <cstdio>
#include <string_view>

#include "platform/inspect.h"
#include "text/cp1252.h"

namespace headless {
namespace {

// Escapes UTF-8 text for a JSON string literal.
std::string escaped(std::string_view utf8) {
    std::string out = "\"";
    // Read as unsigned, since a signed char would make every UTF-8 byte from 0x80 up negative and
    // send it into the control character branch.
    for (unsigned char c : utf8) {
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
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += char(c);
                }
        }
    }
    return out + "\"";
}

// Whether bytes are well-formed UTF-8 (no overlong forms, surrogates or
// code points past U+10FFFF).
bool isUtf8(std::string_view bytes) {
    for (size_t i = 0; i < bytes.size();) {
        const unsigned char c = bytes[i];
        // The lead byte's high bits give the sequence length; 0 marks a stray continuation byte or
        // an impossible lead byte.
        const size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // Checked before the loop below, which reads n - 1 bytes past the lead byte.
        if (n == 0 || i + n > bytes.size()) return false;
        // The mask keeps the lead byte's payload: 0x1F for two bytes, 0x0F for three, 0x07 for
        // four. E2 82 AC thus starts at 2, grows to 0x82 and ends as 0x20AC.
        char32_t cp = n == 1 ? c : c & (0x7F >> n);
        for (size_t k = 1; k < n; ++k) {
            const unsigned char d = bytes[i + k];
            if ((d & 0xC0) != 0x80) return false;
            cp = cp << 6 | (d & 0x3F);
        }
        // The smallest code point that needs n bytes, indexed by n. C0 AF decodes to 0x2F, below
        // 0x80, and is refused as overlong.
        static constexpr char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += n;
    }
    return true;
}

// The four edges, not a position with a width and height.
std::string rect(const geom::Rect& r) {
    return "[" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + "]";
}

const char* boolean(bool b) { return b ? "true" : "false"; }

// Red comes first, though a COLORREF keeps it in the low byte: 0x0000FF gives [255,0,0].
std::string color(COLORREF c) {
    return "[" + std::to_string(GetRValue(c)) + "," + std::to_string(GetGValue(c)) + "," +
           std::to_string(GetBValue(c)) + "]";
}

}  // namespace

std::string jsonString(const std::string& text) { return escaped(host::cp1252ToUtf8(text)); }

// Plain ASCII comes out the same either way; bytes that are valid in both encodings are taken as
// UTF-8.
std::string jsonPath(const std::string& path) { return isUtf8(path) ? escaped(path) : jsonString(path); }

std::string dumpState(const std::string& clipboard) {
    inspect::Size size = inspect::screenSize();
    std::string j =
        "{\"screen\":[" + std::to_string(size.width) + "," + std::to_string(size.height) + "],\"windows\":[";
    bool firstWindow = true;
    for (const inspect::Window& w : inspect::windows()) {
        if (!firstWindow) j += ",";
        firstWindow = false;
        // A window without a template name gets a bare null, which a reader can tell from an empty
        // string.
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
            // Only list controls carry these three members, so a reader must expect them to be
            // absent.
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
    j += "],\"help\":[";
    std::vector<inspect::HelpRequest> help = inspect::helpRequests();
    for (size_t i = 0; i < help.size(); ++i) {
        if (i) j += ",";
        // The file alone goes through jsonPath; converting a UTF-8 path as Windows-1252 would
        // garble its accented letters.
        j += "{\"command\":" + jsonString(help[i].command) + ",\"file\":" + jsonPath(help[i].file) +
             ",\"data\":" + jsonString(help[i].data) + "}";
    }
    inspect::Objects o = inspect::objects();
    j += "],\"objects\":{\"brush\":" + std::to_string(o.brush) + ",\"bitmap\":" + std::to_string(o.bitmap) +
         ",\"palette\":" + std::to_string(o.palette) + ",\"dc\":" + std::to_string(o.dc) +
         ",\"icon\":" + std::to_string(o.icon) + ",\"procinstance\":" + std::to_string(o.procinstance) + "}";
    // Left out when empty, so a reader cannot tell an empty clipboard from one that was not passed
    // in.
    if (!clipboard.empty()) j += ",\"clipboard\":" + jsonString(clipboard);
    return j + "}";
}

}  // namespace headless
