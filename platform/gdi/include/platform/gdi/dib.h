// Reading device-independent bitmaps: a packed DIB (header, colour table,
// pixel rows) into pixels, never reading past the end of the bytes given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/gdi/framebuffer.h"

namespace gdi {

struct DibInfo {
    int width = 0;
    int height = 0;  // rows; the stored sign gives the row order
    int bitCount = 0;
    bool bottomUp = true;
    size_t colorsOffset = 0;  // start of the colour table
    int colorCount = 0;       // entries the table is taken to hold
    size_t bitsOffset = 0;    // start of the pixel rows
    size_t stride = 0;        // bytes per row
};

// The format a BITMAPINFOHEADER gives (the header's first 40 bytes are
// read), with the offsets of its colour table and rows in a packed DIB:
// biSize bytes of header, then 2^bits colour entries for 8 bits or fewer
// (256 otherwise; biClrUsed is not read), then the rows. Nothing when the
// bytes are fewer than 40 or the format is not uncompressed 1, 4, 8, 24 or
// 32 bits of at most 32768 x 32768 pixels.
std::optional<DibInfo> readDibHeader(std::span<const uint8_t> header);

// The layout of a packed DIB; nothing when its header, colour table or rows
// do not fit the bytes, or its format is not read here.
std::optional<DibInfo> readDibInfo(std::span<const uint8_t> dib);

// The bytes of the colour table that decoding reads (none for pictures
// deeper than 8 bits), and of the pixel rows.
size_t colorTableBytes(const DibInfo& d);
size_t rowBytes(const DibInfo& d);

// The picture as pixels, rows top to bottom. Pictures deeper than 8 bits are
// read as true colour (blue, green, red in each pixel) and their colour table
// is skipped.
std::optional<Framebuffer> decodeDib(std::span<const uint8_t> dib);
// The same for a picture whose colour table and rows lie apart, as
// CreateDIBitmap is given them; nothing when they are shorter than d needs.
std::optional<Framebuffer> decodeDib(const DibInfo& d, std::span<const uint8_t> colors, std::span<const uint8_t> rows);

// An icon image: its XOR picture over the AND mask; mask[i] is true where
// the screen shows through.
struct IconImage {
    Framebuffer pixels;
    std::vector<bool> transparent;
};
std::optional<IconImage> decodeIconImage(std::span<const uint8_t> image);

}  // namespace gdi
