/*
 * Turns the bytes of a packed DIB into a colour table and one colour index per pixel, top row
 * first. The header fields and the exact total size are checked before the table or a row is read,
 * so the loops after them need no bounds checks. Bytes that fail a check end in an exception,
 * never in a half-filled picture.
 */
#include "tests/pictures_gdi/reference_dib.h"

#include <stdexcept>

namespace pictest {
namespace {

uint32_t dword(std::span<const uint8_t> b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

}  // namespace

ReferencePicture readReference(std::span<const uint8_t> dib) {
    if (dib.size() < 40 || dword(dib, 0) != 40) throw std::runtime_error("no 40-byte header");
    ReferencePicture p;
    p.width = int32_t(dword(dib, 4));
    p.height = int32_t(dword(dib, 8));
    p.bits = dib[14] | dib[15] << 8;
    if (p.width <= 0 || p.height <= 0 || (p.bits != 1 && p.bits != 4 && p.bits != 8) || dword(dib, 16) != 0)
        throw std::runtime_error("not a bottom-up uncompressed picture of 1, 4 or 8 bits");
    size_t colours = size_t(1) << p.bits;
    size_t rowsAt = 40 + 4 * colours;
    // Rows are padded to four bytes: 150 pixels of 4 bits are 600 bits, so 76 bytes.
    size_t stride = (size_t(p.width) * size_t(p.bits) + 31) / 32 * 4;
    if (dib.size() != rowsAt + stride * size_t(p.height)) throw std::runtime_error("size does not match the header");
    for (size_t i = 0; i < colours; ++i) {
        const uint8_t* q = dib.data() + 40 + 4 * i;
        p.table.push_back(RGB(q[2], q[1], q[0]));
    }
    int perByte = 8 / p.bits;
    for (int y = 0; y < p.height; ++y) {
        const uint8_t* row = dib.data() + rowsAt + stride * size_t(p.height - 1 - y);
        for (int x = 0; x < p.width; ++x) {
            // The leftmost pixel sits in the highest bits: at 4 bits, x = 0 shifts by 4 and x = 1
            // by 0.
            int shift = 8 - p.bits * (x % perByte + 1);
            p.index.push_back(uint8_t((row[x / perByte] >> shift) & ((1 << p.bits) - 1)));
        }
    }
    return p;
}

}  // namespace pictest
