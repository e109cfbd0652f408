/*
 * Turns a finished picture into the bytes of a BMP or a one-image ICO, held in memory for the
 * caller to write. Both encoders first validate the picture, then work out the sizes and offsets,
 * and then append the fields in file order to a ByteWriter, which cannot go back and patch one.
 * They share the writers for the info header, colour table and colour rows; the icon adds a
 * directory in front and a 1-bit mask behind.
 */
#include "picdraw/image_files.h"

#include <cstddef>
#include <stdexcept>
#include <utility>

namespace picdraw {

namespace {

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;

// Appends little-endian fields whatever the machine's byte order: u16(0x1234) adds 0x34, then
// 0x12. take() moves the buffer out, so it comes last.
class ByteWriter {
public:
    void u8(uint32_t v) { bytes_.push_back(uint8_t(v)); }
    void u16(uint32_t v) {
        u8(v & 0xFF);
        u8(v >> 8);
    }
    void u32(uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    }
    std::vector<uint8_t> take() { return std::move(bytes_); }

private:
    std::vector<uint8_t> bytes_;
};

void checkHeader(const Picture& picture) {
    if (picture.depth != 1 && picture.depth != 4)
        throw std::invalid_argument("only 1-bit and 4-bit pictures are stored");
    // The info header gives the colour count as 0, which readers take as 2^depth, so a shorter
    // table would misplace the pixel data: depth 4 needs exactly 16 entries.
    if (picture.colours.size() != size_t(1) << picture.depth)
        throw std::invalid_argument("the colour table must have 2^depth entries");
}

// Rounds the row up to whole 32-bit units: 33 pixels at 1 bit give (33 + 31) / 32 * 4 = 8 bytes.
uint32_t rowBytes(int width, int bitsPerPixel) { return (uint32_t(width) * uint32_t(bitsPerPixel) + 31) / 32 * 4; }

void infoHeader(ByteWriter& out, int width, int height, int depth, uint32_t imageSize) {
    out.u32(kInfoHeaderSize);
    out.u32(uint32_t(width));
    out.u32(uint32_t(height));
    out.u16(1);  // planes
    out.u16(uint32_t(depth));
    out.u32(0);  // BI_RGB
    out.u32(imageSize);
    out.u32(0);  // pixels per metre, x and y: not given
    out.u32(0);
    out.u32(0);  // biClrUsed: the table is always full
    out.u32(0);  // biClrImportant
}

void colourTable(ByteWriter& out, const std::vector<Rgb>& colours) {
    for (Rgb c : colours) {
        out.u8(c.blue);
        out.u8(c.green);
        out.u8(c.red);
        out.u8(0);
    }
}

// The colour rows, bottom row first; see-through pixels are written as 0.
void colourRows(ByteWriter& out, const Canvas& canvas, int depth) {
    const uint32_t stride = rowBytes(canvas.width(), depth);
    const int perByte = 8 / depth;
    for (int y = canvas.height() - 1; y >= 0; --y) {
        std::vector<uint8_t> row(stride, 0);
        for (int x = 0; x < canvas.width(); ++x) {
            uint8_t index = canvas.at({x, y});
            // Kept as 0xFF, the index would also set bits of neighbouring pixels.
            if (index == kTransparent) index = 0;
            // The leftmost pixel takes the highest bits: at depth 4, x = 0 shifts by 4 and x = 1
            // by 0.
            const int shift = 8 - depth * (x % perByte + 1);
            row[size_t(x / perByte)] |= uint8_t(index << shift);
        }
        for (uint8_t b : row) out.u8(b);
    }
}

void checkIndices(const Picture& picture, bool transparentAllowed) {
    const Canvas& canvas = picture.canvas;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const uint8_t index = canvas.at({x, y});
            if (index == kTransparent && transparentAllowed) continue;
            if (index == kTransparent) throw std::invalid_argument("a bitmap cannot have see-through pixels");
            // Also keeps an index within its depth bits, so that colourRows cannot spill into the
            // next pixel.
            if (size_t(index) >= picture.colours.size())
                throw std::invalid_argument("a pixel's colour index is outside the colour table");
        }
    }
}

}  // namespace

std::vector<uint8_t> encodeBmp(const Picture& picture) {
    checkHeader(picture);
    checkIndices(picture, false);
    const Canvas& canvas = picture.canvas;
    const uint32_t imageSize = rowBytes(canvas.width(), picture.depth) * uint32_t(canvas.height());
    // With 16 colours the pixels start at 14 + 40 + 64 = 118.
    const uint32_t offBits = kFileHeaderSize + kInfoHeaderSize + 4 * uint32_t(picture.colours.size());

    ByteWriter out;
    out.u8('B');
    out.u8('M');
    out.u32(offBits + imageSize);
    out.u16(0);
    out.u16(0);
    out.u32(offBits);
    infoHeader(out, canvas.width(), canvas.height(), picture.depth, imageSize);
    colourTable(out, picture.colours);
    colourRows(out, canvas, picture.depth);
    return out.take();
}

std::vector<uint8_t> encodeIco(const Picture& picture) {
    checkHeader(picture);
    checkIndices(picture, true);
    const Canvas& canvas = picture.canvas;
    // Each side goes into a single byte of the directory entry.
    if (canvas.width() > 255 || canvas.height() > 255)
        throw std::invalid_argument("an icon is at most 255 pixels a side");
    const uint32_t colourSize = rowBytes(canvas.width(), picture.depth) * uint32_t(canvas.height());
    const uint32_t maskStride = rowBytes(canvas.width(), 1);
    const uint32_t maskSize = maskStride * uint32_t(canvas.height());
    const uint32_t imageBytes = kInfoHeaderSize + 4 * uint32_t(picture.colours.size()) + colourSize + maskSize;
    constexpr uint32_t kDirSize = 6 + 16;

    ByteWriter out;
    out.u16(0);  // ICONDIR: reserved, type 1 (icon), one image
    out.u16(1);
    out.u16(1);
    out.u8(uint32_t(canvas.width()));  // ICONDIRENTRY
    out.u8(uint32_t(canvas.height()));
    out.u8(uint32_t(picture.colours.size()));
    out.u8(0);
    out.u16(1);  // planes
    out.u16(uint32_t(picture.depth));
    out.u32(imageBytes);
    out.u32(kDirSize);
    // The doubled height covers the colour rows and the mask rows stored after them.
    infoHeader(out, canvas.width(), 2 * canvas.height(), picture.depth, colourSize + maskSize);
    colourTable(out, picture.colours);
    colourRows(out, canvas, picture.depth);
    for (int y = canvas.height() - 1; y >= 0; --y) {
        std::vector<uint8_t> row(maskStride, 0);
        // Pixel 10 sets 0x20 in byte 1; the rows run bottom-up like the colours.
        for (int x = 0; x < canvas.width(); ++x)
            if (canvas.at({x, y}) == kTransparent) row[size_t(x / 8)] |= uint8_t(0x80u >> (x % 8));
        for (uint8_t b : row) out.u8(b);
    }
    return out.take();
}

}  // namespace picdraw
