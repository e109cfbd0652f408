// The program's five pictures as the tests expect them.
#pragma once

#include <string>
#include <vector>

#include "win16.h"

namespace pictest {

// The tests compare by position in the table, so the order of entries matters as much as their
// values.
struct ProgramPicture {
    std::string name;  // as the program spells it
    int width, height, bits;
    // Holds 2^bits entries in the list below: two for the 1-bit pictures, sixteen for the 4-bit
    // ones.
    std::vector<COLORREF> table;  // the whole colour table, in order
};

inline const std::vector<COLORREF>& vgaColours() {
    static const std::vector<COLORREF> colours = {
        RGB(0, 0, 0),     RGB(128, 0, 0),     RGB(0, 128, 0),     RGB(128, 128, 0),  RGB(0, 0, 128), RGB(128, 0, 128),
        RGB(0, 128, 128), RGB(192, 192, 192), RGB(128, 128, 128), RGB(255, 0, 0),    RGB(0, 255, 0), RGB(255, 255, 0),
        RGB(0, 0, 255),   RGB(255, 0, 255),   RGB(0, 255, 255),   RGB(255, 255, 255)};
    return colours;
}

inline const std::vector<ProgramPicture>& programPictures() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // Index 0 is black except in ListBitmap, where it is white.
    static const std::vector<ProgramPicture> pictures = {
        {"Bitmap256", 345, 300, 1, {RGB(0, 0, 0), RGB(0, 255, 255)}},
        {"Diplexer", 276, 175, 1, {RGB(0, 0, 0), RGB(255, 255, 255)}},
        {"vfo", 450, 330, 4, vgaColours()},
        {"ListBitmap", 280, 404, 1, {RGB(255, 255, 255), RGB(0, 128, 128)}},
        {"BitmapMenu", 150, 90, 4, vgaColours()},
    };
    return pictures;
}

}  // namespace pictest
