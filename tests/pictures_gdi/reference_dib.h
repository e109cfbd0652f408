// The tests' own reading of a packed DIB of 1, 4 or 8 bits, apart from the
// platform's: the 40-byte header, the full colour table, rows bottom-up.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "win16.h"

namespace pictest {

struct ReferencePicture {
    int width = 0, height = 0, bits = 0;
    std::vector<COLORREF> table;
    std::vector<uint8_t> index;  // colour index of each pixel, top row first

    COLORREF at(int x, int y) const { return table[index[size_t(y) * size_t(width) + size_t(x)]]; }
};

// Throws std::runtime_error when the bytes are not such a picture.
ReferencePicture readReference(std::span<const uint8_t> dib);

}  // namespace pictest
