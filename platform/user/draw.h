// Drawing helpers that USER's own painting shares: system colours, the
// DrawText layout, mnemonic underlines and the 3-D button faces.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/font.h"
#include "platform/gdi/framebuffer.h"
#include "platform/geometry.h"
#include "win16.h"

namespace user {

COLORREF sysColor(int index);
gdi::Pixel sysPixel(int index);
// The platform's solid brush of a system colour (not counted as the program's).
WORD sysBrush(int index);

// A text with "&" mnemonic markers: the text to draw and the index of the
// underlined character (-1 for none). "&&" is a literal "&".
struct Mnemonic {
    std::string text;
    int underline = -1;
};
Mnemonic parseMnemonic(std::string_view text, bool prefixes = true);
// The same, with the text to draw appended to out; the underline counts from
// where the text starts there.
int appendMnemonic(std::string_view text, bool prefixes, std::string& out);
// The lower-case mnemonic letter of a text, or 0.
char mnemonicOf(std::string_view text);

// Draws one line of text with its mnemonic underline, clipped.
void drawMnemonicText(gdi::Framebuffer& fb, const geom::Region& clip, int x, int y, const gdi::FontFace& font,
                      std::string_view text, int underline, gdi::Pixel fg, const gdi::Pixel* bg);

// A Windows 3.1 push-button face in r: black rounded frame (thicker when it
// is the default), white highlight and grey shadow, or the pressed look.
void drawButtonFace(gdi::Framebuffer& fb, const geom::Region& clip, const geom::Rect& r, bool isDefault, bool pressed);
// The parts of r that drawButtonFace leaves as they were, which the button
// fills with its background: the four corner pixels, or all of r when it is
// too small for a face. Returns how many of gaps it set.
int buttonFaceGaps(const geom::Rect& r, geom::Rect (&gaps)[4]);

// The raised and sunken bevels used by caption boxes.
void drawRaised(gdi::Framebuffer& fb, const geom::Region& clip, const geom::Rect& r);

// DrawText's line breaking: the lines of text for a box of width w. The
// layout is cleared and filled, so one kept layout lays out text after text
// without allocating.
struct TextLine {
    size_t start = 0, length = 0;  // in the layout's text
    int underline = -1;
};
struct TextLayout {
    std::string text;  // every line's text, mnemonic markers taken out
    std::vector<TextLine> lines;

    std::string_view line(const TextLine& l) const { return std::string_view(text).substr(l.start, l.length); }
};
void breakLines(const gdi::FontFace& font, std::string_view text, int width, UINT format, TextLayout& into);
// A one-line caption with its mnemonic marker taken out, as the only line of
// the layout.
const TextLine& layOutCaption(std::string_view caption, TextLayout& into);

}  // namespace user
