// Reading device-independent bitmaps: a packed DIB (header, colour table,
// pixel rows) into pixels, never reading past the end of the bytes given.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/gdi/framebuffer.h"

namespace gdi {

struct DibInfo {
    int width = 0;
    int height = 0;   // rows; the stored sign gives the row order
    int bitCount = 0;
    bool bottomUp = true;
    size_t colorsOffset = 0;  // start of the colour table
    int colorCount = 0;       // entries the table is taken to hold
    size_t bitsOffset = 0;    // start of the pixel rows
    size_t stride = 0;        // bytes per row
};

// The layout of a packed DIB: a 40-byte header, then 2^bits colour entries
// for 8 bits or fewer (256 otherwise; biClrUsed is not read), then the rows.
// Nothing when the header, the table or the rows do not fit the bytes, or
// the format is not uncompressed 1, 4, 8, 24 or 32 bits.
std::optional<DibInfo> readDibInfo(std::span<const uint8_t> dib);

// The picture as pixels, rows top to bottom. Pictures deeper than 8 bits are
// read as true colour (blue, green, red in each pixel) and their colour table
// is skipped.
std::optional<Framebuffer> decodeDib(std::span<const uint8_t> dib);

// An icon image: its XOR picture over the AND mask; mask[i] is true where
// the screen shows through.
struct IconImage {
    Framebuffer pixels;
    std::vector<bool> transparent;
};
std::optional<IconImage> decodeIconImage(std::span<const uint8_t> image);

}  // namespace gdi
