/*
 * Reads the compiled-in font tables, where a code's width gives both its advance and the row size
 * of its glyph cell.
 */
#include "platform/gdi/font.h"

namespace gdi {

const FontFace& systemFont() { return fontdata::systemFace; }

const FontFace& sansSerif8Font() { return fontdata::sansSerif8Face; }

int charWidth(const FontFace& font, unsigned char ch) { return font.widths[ch]; }

int textWidth(const FontFace& font, std::string_view text) {
    int width = 0;
    for (char c : text) width += charWidth(font, static_cast<unsigned char>(c));
    return width;
}

bool glyphPixel(const FontFace& font, unsigned char ch, int x, int y) {
    const int width = charWidth(font, ch);
    if (x < 0 || x >= width || y < 0 || y >= font.height) return false;
    // Rows are padded to whole bytes: at width 10 a row takes 2, so pixel (9, 3) is bit 0x40 of
    // byte 7.
    const uint32_t rowBytes = uint32_t(width + 7) / 8;
    const uint8_t byte = font.bits[font.offsets[ch] + uint32_t(y) * rowBytes + uint32_t(x) / 8];
    return (byte & (0x80u >> (x % 8))) != 0;
}

}  // namespace gdi
