// The file formats a picture is stored in: an uncompressed BMP and a one-image
// ICO.
#pragma once

#include <cstdint>
#include <vector>

#include "picdraw/picture.h"

namespace picdraw {

// A .bmp file: file header, BITMAPINFOHEADER (BI_RGB, biClrUsed 0), the full
// colour table and the rows bottom-up, each padded to 4 bytes.
// Throws std::invalid_argument for a see-through pixel or a depth other than 1 or 4.
std::vector<uint8_t> encodeBmp(const Picture& picture);

// A .ico file with one image: ICONDIR, one ICONDIRENTRY, then a
// BITMAPINFOHEADER of twice the height, the colour table, the colour rows
// and the 1-bit mask rows. See-through pixels have mask bit 1 and colour 0.
// Throws std::invalid_argument for a picture larger than 255 pixels a side.
std::vector<uint8_t> encodeIco(const Picture& picture);

}  // namespace picdraw
