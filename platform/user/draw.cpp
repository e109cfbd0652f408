/*
 * Supplies the system colours and brushes, and the drawing and text layout that controls share.
 * Labels pass through parseMnemonic, which strips the ampersands and records which character to
 * underline; breakLines carries that position into the line it lands on, and drawMnemonicText
 * draws it. Button faces and raised surfaces are built from one-pixel strips whose painting order
 * settles the corners. The brush cache is the only state kept between calls.
 */
#include "platform/user/draw.h"

#include <cctype>

#include "platform/gdi/objects.h"
#include "platform/gdi/raster.h"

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
    // An index outside the table gives 0, which is black.
    if (index < 0 || index >= int(std::size(colors))) return 0;
    return colors[index];
}

gdi::Pixel sysPixel(int index) { return gdi::toPixel(sysColor(index)); }

WORD sysBrush(int index) {
    static std::map<int, WORD> brushes;
    auto it = brushes.find(index);
    // A cached handle is reused only while it still names a brush in the object table. If it has
    // been removed, a new brush is made and replaces the entry.
    if (it != brushes.end() && gdi::objects().find<gdi::Brush>(it->second)) return it->second;
    WORD h = gdi::objects().add(gdi::Brush{sysColor(index)}, gdi::Owner::Platform);
    brushes[index] = h;
    return h;
}

Mnemonic parseMnemonic(std::string_view text, bool prefixes) {
    Mnemonic m;
    if (!prefixes) {
        m.text = std::string(text);
        return m;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        // The character after an ampersand is taken literally, so "&&" gives one "&" and no
        // underline. Only the first mark counts, and an ampersand at the very end is kept as text.
        // "Save &As" becomes "Save As" with underline 5, an index into the stripped text.
        if (text[i] == '&' && i + 1 < text.size()) {
            ++i;
            if (text[i] != '&' && m.underline < 0) m.underline = int(m.text.size());
        }
        m.text += text[i];
    }
    return m;
}

char mnemonicOf(std::string_view text) {
    Mnemonic m = parseMnemonic(text);
    if (m.underline < 0) return 0;
    // The letter is lowered so that callers can compare it with a lowered key. The cast keeps
    // tolower defined for characters above 127, which may be negative as char.
    return char(std::tolower(static_cast<unsigned char>(m.text[size_t(m.underline)])));
}

void drawMnemonicText(gdi::Framebuffer& fb, const geom::Region& clip, int x, int y, const gdi::FontFace& font,
                      const Mnemonic& m, gdi::Pixel fg, const gdi::Pixel* bg) {
    gdi::drawText(fb, clip, x, y, font, m.text, fg, bg);
    if (m.underline >= 0 && m.underline < int(m.text.size())) {
        // The underline starts after the width of the text before the marked character and is as
        // wide as that character. With x = 10 and 40 pixels of text before it, it starts at 50.
        int ux = x + gdi::textWidth(font, std::string_view(m.text).substr(0, size_t(m.underline)));
        int uw = gdi::charWidth(font, static_cast<unsigned char>(m.text[size_t(m.underline)]));
        int uy = y + font.ascent + 1;
        gdi::fillRect(fb, clip, {ux, uy, ux + uw, uy + 1}, fg);
    }
}

void drawButtonFace(gdi::Framebuffer& fb, const geom::Region& clip, const geom::Rect& r, bool isDefault,
                    bool pressed) {
    // Below this size there is no room for the frame and the bevel, so nothing is drawn.
    if (r.width() < 4 || r.height() < 4) return;
    gdi::Pixel black = sysPixel(COLOR_WINDOWFRAME), face = sysPixel(COLOR_BTNFACE);
    gdi::Pixel light = sysPixel(COLOR_BTNHIGHLIGHT), shadow = sysPixel(COLOR_BTNSHADOW);
    // Frame with its corner pixels left out, for the rounded look.
    gdi::fillRect(fb, clip, {r.left + 1, r.top, r.right - 1, r.top + 1}, black);
    gdi::fillRect(fb, clip, {r.left + 1, r.bottom - 1, r.right - 1, r.bottom}, black);
    gdi::fillRect(fb, clip, {r.left, r.top + 1, r.left + 1, r.bottom - 1}, black);
    gdi::fillRect(fb, clip, {r.right - 1, r.top + 1, r.right, r.bottom - 1}, black);
    geom::Rect in = r.inflate(-1, -1);
    // A default button has a second black frame inside the first, which costs the face a pixel on
    // each side. A 20 by 10 button has an 18 by 8 face, or 16 by 6 as default.
    if (isDefault) {
        gdi::frameRect(fb, clip, in, black);
        in = in.inflate(-1, -1);
    }
    gdi::fillRect(fb, clip, in, face);
    // A pressed face has shadow only along the top and left and no highlight, so it looks sunken.
    if (pressed) {
        gdi::fillRect(fb, clip, {in.left, in.top, in.right, in.top + 1}, shadow);
        gdi::fillRect(fb, clip, {in.left, in.top, in.left + 1, in.bottom}, shadow);
        return;
    }
    // The highlight stops one pixel short at the far ends. The outer shadow lines run the full
    // length and the inner ones start a pixel later, which gives the two-pixel shadow its slanted
    // corners.
    gdi::fillRect(fb, clip, {in.left, in.top, in.right - 1, in.top + 1}, light);
    gdi::fillRect(fb, clip, {in.left, in.top, in.left + 1, in.bottom - 1}, light);
    gdi::fillRect(fb, clip, {in.left, in.bottom - 1, in.right, in.bottom}, shadow);
    gdi::fillRect(fb, clip, {in.left + 1, in.bottom - 2, in.right, in.bottom - 1}, shadow);
    gdi::fillRect(fb, clip, {in.right - 1, in.top, in.right, in.bottom}, shadow);
    gdi::fillRect(fb, clip, {in.right - 2, in.top + 1, in.right - 1, in.bottom}, shadow);
}

void drawRaised(gdi::Framebuffer& fb, const geom::Region& clip, const geom::Rect& r) {
    // The face has to be filled first, because the strips that follow lie on top of it. The bevel
    // is the one of an unpressed button, without the black frame.
    gdi::fillRect(fb, clip, r, sysPixel(COLOR_BTNFACE));
    gdi::fillRect(fb, clip, {r.left, r.top, r.right - 1, r.top + 1}, sysPixel(COLOR_BTNHIGHLIGHT));
    gdi::fillRect(fb, clip, {r.left, r.top, r.left + 1, r.bottom - 1}, sysPixel(COLOR_BTNHIGHLIGHT));
    gdi::fillRect(fb, clip, {r.left, r.bottom - 1, r.right, r.bottom}, sysPixel(COLOR_BTNSHADOW));
    gdi::fillRect(fb, clip, {r.left + 1, r.bottom - 2, r.right, r.bottom - 1}, sysPixel(COLOR_BTNSHADOW));
    gdi::fillRect(fb, clip, {r.right - 1, r.top, r.right, r.bottom}, sysPixel(COLOR_BTNSHADOW));
    gdi::fillRect(fb, clip, {r.right - 2, r.top + 1, r.right - 1, r.bottom}, sysPixel(COLOR_BTNSHADOW));
}

std::vector<TextLine> breakLines(const gdi::FontFace& font, std::string_view text, int width, UINT format) {
    bool prefixes = !(format & DT_NOPREFIX);
    // DT_SINGLELINE overrules DT_WORDBREAK; it also leaves carriage returns and line feeds in the
    // text unsplit.
    bool wrap = (format & DT_WORDBREAK) && !(format & DT_SINGLELINE);
    std::vector<TextLine> lines;
    // Hard breaks first: a carriage return, a line feed, or the pair, ends a line.
    std::vector<std::string_view> paragraphs;
    if (format & DT_SINGLELINE) {
        paragraphs.push_back(text);
    } else {
        size_t start = 0;
        // The loop runs one step past the last character so that the final paragraph is stored
        // too. For "a\r\nb" it stores "a", skips the line feed and then stores "b". An empty text
        // gives one empty paragraph, and so one empty line.
        for (size_t i = 0; i <= text.size(); ++i) {
            if (i == text.size() || text[i] == '\r' || text[i] == '\n') {
                paragraphs.push_back(text.substr(start, i - start));
                if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n') ++i;
                start = i + 1;
            }
        }
        // A final line break makes no empty line after it.
        if (paragraphs.size() > 1 && paragraphs.back().empty()) paragraphs.pop_back();
    }
    for (std::string_view para : paragraphs) {
        // The marks are removed before measuring, so ampersands do not count towards the width.
        // Each paragraph is parsed by itself and can have its own underline.
        Mnemonic m = parseMnemonic(para, prefixes);
        if (!wrap || gdi::textWidth(font, m.text) <= width) {
            lines.push_back({m.text, m.underline});
            continue;
        }
        // Break at blanks; a word wider than the box stands alone on its line.
        size_t pos = 0;
        while (pos < m.text.size()) {
            // Takes as many words as fit, trying each blank as a possible end. With 8-pixel
            // characters and width 60, "one two three" tries 24, 56 and 104 pixels, so "one two"
            // is the first line and "three" the second.
            size_t end = pos, lastFit = std::string::npos;
            while (end <= m.text.size()) {
                size_t next = m.text.find(' ', end);
                if (next == std::string::npos) next = m.text.size();
                if (gdi::textWidth(font, std::string_view(m.text).substr(pos, next - pos)) > width) break;
                lastFit = next;
                end = next + 1;
            }
            if (lastFit == std::string::npos) {
                lastFit = m.text.find(' ', pos);
                if (lastFit == std::string::npos) lastFit = m.text.size();
            }
            // The underline is made relative to its line, or -1 on the others. If the "t" of
            // "three" at index 8 is marked, the second line, which starts at 8, gets 0.
            int u = (m.underline >= int(pos) && m.underline < int(lastFit)) ? m.underline - int(pos) : -1;
            lines.push_back({m.text.substr(pos, lastFit - pos), u});
            pos = lastFit;
            while (pos < m.text.size() && m.text[pos] == ' ') ++pos;
        }
    }
    return lines;
}

}  // namespace user
