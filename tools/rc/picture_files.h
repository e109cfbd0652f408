// Checks the picture files a script names and turns them into the data of
// their resources: a .bmp into a packed DIB, a .ico into its images and the
// directory that groups them. Malformed files throw std::runtime_error.
#pragma once

#include <cstdint>
#include <vector>

namespace rc {

// The file without its 14-byte BITMAPFILEHEADER.
std::vector<uint8_t> packedDibFromBmp(const std::vector<uint8_t>& file);

struct IconImage {
    uint8_t width, height, colorCount;
    uint16_t planes, bitCount;
    std::vector<uint8_t> bits;  // BITMAPINFOHEADER, colour table, XOR bits, AND mask
};

std::vector<IconImage> iconImagesFromIco(const std::vector<uint8_t>& file);

// The RT_GROUP_ICON directory of images numbered firstId, firstId + 1, ...
std::vector<uint8_t> groupIconDirectory(const std::vector<IconImage>& images, uint16_t firstId);

}  // namespace rc
