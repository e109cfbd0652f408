// The two bitmap fonts the platform draws text in, compiled into the program.
//
// The glyph tables are made at build time by tools/fontgen from the System
// and MS Sans Serif bitmap fonts; nothing is read from a font file at run time.
#pragma once

#include <cstdint>
#include <string_view>

namespace gdi {

// One bitmap face with the metrics of its font header. Every code 0..255 has
// a glyph: codes the font lacks show its default char.
//
// A glyph is a cell as tall as the font (height rows, top row first) and as
// wide as its advance, 1 bit per pixel, the most significant bit leftmost,
// (width + 7) / 8 bytes per row, starting at bits + offsets[ch]. Letters stand
// on row ascent - 1; descenders reach below it.
struct FontFace {
    const char* faceName;
    int pointSize;
    int height, ascent, descent, internalLeading, externalLeading;
    int avgCharWidth, maxCharWidth, weight;  // weight 700 bold, 400 normal
    unsigned char firstChar, lastChar, defaultChar, breakChar;
    const uint8_t* widths;    // 256 advance widths
    const uint32_t* offsets;  // 256 byte offsets into bits
    const uint8_t* bits;      // glyph cells as described above
    uint32_t bitsSize;        // bytes in bits
};

// The System font: 16 pixels high, bold; dialog base units 8 x 16.
const FontFace& systemFont();
// MS Sans Serif 8 point: 13 pixels high; dialog base units 6 x 13.
const FontFace& sansSerif8Font();

int charWidth(const FontFace& font, unsigned char ch);
int textWidth(const FontFace& font, std::string_view text);
// True when pixel (x, y) of the glyph cell of ch is ink; x in [0, charWidth),
// y in [0, height). Points outside the cell are never ink.
bool glyphPixel(const FontFace& font, unsigned char ch, int x, int y);

namespace fontdata {
// Defined in the generated font_data.cpp.
extern const FontFace systemFace;
extern const FontFace sansSerif8Face;
}  // namespace fontdata

}  // namespace gdi
