#include "platform/user/look/draw.h"

#include <algorithm>
#include <cctype>

#include "platform/gdi/objects.h"
#include "platform/user/windows/system.h"

namespace user {

COLORREF sysColor(int index) {
    // The "Windows Default" colour scheme.
    static constexpr COLORREF colors[] = {
        RGB(192, 192, 192),  // scroll bar
        RGB(192, 192, 192),  // desktop
        RGB(0, 0, 128),      // active caption
        RGB(255, 255, 255),  // inactive caption
        RGB(255, 255, 255),  // menu
        RGB(255, 255, 255),  // window
        RGB(0, 0, 0),        // window frame
        RGB(0, 0, 0),        // menu text
        RGB(0, 0, 0),        // window text
        RGB(255, 255, 255),  // caption text
        RGB(192, 192, 192),  // active border
        RGB(192, 192, 192),  // inactive border
        RGB(255, 255, 255),  // application workspace
        RGB(0, 0, 128),      // highlight
        RGB(255, 255, 255),  // highlight text
        RGB(192, 192, 192),  // button face
        RGB(128, 128, 128),  // button shadow
        RGB(128, 128, 128),  // grey text
        RGB(0, 0, 0),        // button text
        RGB(0, 0, 0),        // inactive caption text
        RGB(255, 255, 255),  // button highlight
    };
    if (index < 0 || index >= int(std::size(colors))) return 0;
    return colors[index];
}

gdi::Pixel sysPixel(int index) { return gdi::toPixel(sysColor(index)); }

WORD sysBrush(int index) {
    std::map<int, WORD>& brushes = sys().sysBrushes;
    auto it = brushes.find(index);
    if (it != brushes.end() && gdi::objects().find<gdi::Brush>(it->second)) return it->second;
    WORD h = gdi::objects().add(gdi::Brush{sysColor(index)}, gdi::Owner::Platform);
    brushes[index] = h;
    return h;
}

int appendMnemonic(std::string_view text, bool prefixes, std::string& out) {
    if (!prefixes) {
        out.append(text);
        return -1;
    }
    const size_t start = out.size();
    int underline = -1;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) {
            ++i;
            if (text[i] != '&' && underline < 0) underline = int(out.size() - start);
        }
        out += text[i];
    }
    return underline;
}

Mnemonic parseMnemonic(std::string_view text, bool prefixes) {
    Mnemonic m;
    m.underline = appendMnemonic(text, prefixes, m.text);
    return m;
}

char mnemonicOf(std::string_view text) {
    Mnemonic m = parseMnemonic(text);
    if (m.underline < 0) return 0;
    return char(std::tolower(static_cast<unsigned char>(m.text[size_t(m.underline)])));
}

namespace {

// Lays out one paragraph, its mnemonic markers taken out, as lines of the layout.
void breakParagraph(const gdi::FontFace& font, std::string_view para, int width, bool prefixes, bool wrap,
                    TextLayout& into) {
    const size_t start = into.text.size();
    const int underline = appendMnemonic(para, prefixes, into.text);
    const std::string_view text = std::string_view(into.text).substr(start);
    if (!wrap || gdi::textWidth(font, text) <= width) {
        into.lines.push_back({start, text.size(), underline});
        return;
    }
    // Break at blanks; a word wider than the box stands alone on its line.
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = pos, lastFit = std::string_view::npos;
        while (end <= text.size()) {
            size_t next = text.find(' ', end);
            if (next == std::string_view::npos) next = text.size();
            if (gdi::textWidth(font, text.substr(pos, next - pos)) > width) break;
            lastFit = next;
            end = next + 1;
        }
        if (lastFit == std::string_view::npos) {
            lastFit = text.find(' ', pos);
            if (lastFit == std::string_view::npos) lastFit = text.size();
        }
        int u = (underline >= int(pos) && underline < int(lastFit)) ? underline - int(pos) : -1;
        into.lines.push_back({start + pos, lastFit - pos, u});
        pos = lastFit;
        while (pos < text.size() && text[pos] == ' ') ++pos;
    }
}

}  // namespace

const TextLine& layOutCaption(std::string_view caption, TextLayout& into) {
    into.text.clear();
    into.lines.clear();
    const int underline = appendMnemonic(caption, true, into.text);
    return into.lines.emplace_back(TextLine{0, into.text.size(), underline});
}

void breakLines(const gdi::FontFace& font, std::string_view text, int width, UINT format, TextLayout& into) {
    into.text.clear();
    into.lines.clear();
    const bool prefixes = !(format & DT_NOPREFIX);
    const bool wrap = (format & DT_WORDBREAK) && !(format & DT_SINGLELINE);
    if (format & DT_SINGLELINE) {
        breakParagraph(font, text, width, prefixes, wrap, into);
        return;
    }
    // Hard breaks first: a carriage return, a line feed, or the pair, ends a
    // line. A final line break makes no empty line after it.
    for (size_t start = 0;;) {
        size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        const bool last = end == text.size();
        if (!last || end > start || start == 0)
            breakParagraph(font, text.substr(start, end - start), width, prefixes, wrap, into);
        if (last) return;
        start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
}

}  // namespace user
