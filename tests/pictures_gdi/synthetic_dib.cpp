/*
 * Builds a packed DIB by asking the Synthetic for each pixel's value and storing it in file order.
 * The buffer starts as zeros, which leaves the compression field, the unused table entries and the
 * row padding at zero, and lets pixels that share a byte be ORed in one after another.
 */
#include "tests/pictures_gdi/synthetic_dib.h"

namespace pictest {

void putDword(std::vector<uint8_t>& b, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) b.at(at + size_t(i)) = uint8_t(value >> (8 * i));
}

void putWord(std::vector<uint8_t>& b, size_t at, uint16_t value) {
    b.at(at) = uint8_t(value);
    b.at(at + 1) = uint8_t(value >> 8);
}

std::vector<uint8_t> packed(const Synthetic& s) {
    size_t entries = s.bits <= 8 ? size_t(1) << s.bits : 256;
    size_t stride = (size_t(s.width) * size_t(s.bits) + 31) / 32 * 4;
    std::vector<uint8_t> b(40 + 4 * entries + stride * size_t(s.height), 0);
    putDword(b, sizeField, 40);
    putDword(b, widthField, uint32_t(s.width));
    // A negative height wraps to its two's complement form: -2 is stored as 0xFFFFFFFE.
    putDword(b, heightField, uint32_t(s.topDown ? -s.height : s.height));
    putWord(b, 12, 1);
    putWord(b, bitCountField, uint16_t(s.bits));
    // A short table leaves black entries behind it; a long one is cut at the table's size.
    for (size_t i = 0; i < s.table.size() && i < entries; ++i) {
        b[40 + 4 * i] = GetBValue(s.table[i]);
        b[40 + 4 * i + 1] = GetGValue(s.table[i]);
        b[40 + 4 * i + 2] = GetRValue(s.table[i]);
    }
    uint8_t* rows = b.data() + 40 + 4 * entries;
    for (int y = 0; y < s.height; ++y) {
        uint8_t* row = rows + stride * size_t(s.topDown ? y : s.height - 1 - y);
        for (int x = 0; x < s.width; ++x) {
            uint32_t v = s.value(x, y);
            if (s.bits <= 8) {
                int perByte = 8 / s.bits;
                int shift = 8 - s.bits * (x % perByte + 1);
                // The value is not masked, so it must be below 2^bits or it spills into a
                // neighbouring pixel.
                row[x / perByte] = uint8_t(row[x / perByte] | v << shift);
            } else {
                int bytes = s.bits / 8;
                row[bytes * x] = GetBValue(v);
                row[bytes * x + 1] = GetGValue(v);
                row[bytes * x + 2] = GetRValue(v);
            }
        }
    }
    return b;
}

}  // namespace pictest
