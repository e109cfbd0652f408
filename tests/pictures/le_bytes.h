// Little-endian fields of a file's bytes, read with bounds checks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

inline uint32_t le16(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b.at(at)) | uint32_t(b.at(at + 1)) << 8;
}

inline uint32_t le32(const std::vector<uint8_t>& b, size_t at) { return le16(b, at) | le16(b, at + 2) << 16; }

// The colour index of pixel x in a row of `bits`-per-pixel data starting at `row`.
inline unsigned pixelAt(const std::vector<uint8_t>& b, size_t row, int x, int bits) {
    const unsigned byte = b.at(row + size_t(x) * size_t(bits) / 8);
    return bits == 1 ? (byte >> (7 - x % 8)) & 1u : (x % 2 == 0 ? byte >> 4 : byte & 0x0Fu);
}
