// What USER's own painting shares: system colours, mnemonic markers and the
// DrawText layout. The shapes of the look are in classic_look.h.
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
