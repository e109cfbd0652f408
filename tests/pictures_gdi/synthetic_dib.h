// Small pictures of the tests' own, packed as the program stores its
// pictures: a 40-byte header, a colour table of 2^bits entries (256 for
// deeper pictures, whose entries are not used), then the rows.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "win16.h"

namespace pictest {

struct Synthetic {
    int width = 0, height = 0, bits = 1;
    std::vector<COLORREF> table;  // the rest of the table is black
    // A pixel's colour index, or for deeper pictures its COLORREF; x and y
    // from the top left.
    std::function<uint32_t(int x, int y)> value;
    bool topDown = false;  // rows stored top first, with a negative height

    COLORREF colour(int x, int y) const { return bits <= 8 ? table.at(value(x, y)) : value(x, y); }
};

std::vector<uint8_t> packed(const Synthetic& s);

// Offsets of the header fields the tests change.
inline constexpr size_t sizeField = 0, widthField = 4, heightField = 8, bitCountField = 14, compressionField = 16;
void putDword(std::vector<uint8_t>& b, size_t at, uint32_t value);
void putWord(std::vector<uint8_t>& b, size_t at, uint16_t value);

}  // namespace pictest
