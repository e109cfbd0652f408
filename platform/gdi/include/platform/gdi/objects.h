// GDI's objects (brushes, pens, fonts, bitmaps, palettes) and their table.
// Objects made through the program's interface are counted by kind; the
// platform's own and the stock objects are not.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <variant>
#include <vector>

#include "platform/gdi/font.h"
#include "platform/gdi/framebuffer.h"
#include "win16.h"

namespace gdi {

enum class Owner { Platform, Program };

struct Brush {
    COLORREF color = 0;
    bool hollow = false;
};
struct Pen {
    int style = PS_SOLID;
    int width = 1;
    COLORREF color = 0;
};
struct FontObject {
    const FontFace* face = nullptr;
};
struct Bitmap {
    int bitsPixel = 1;
    Framebuffer pixels;
    WORD selectedInto = 0;  // the memory DC that holds it, if any
};
struct PaletteEntry {
    uint8_t red, green, blue, flags;
};
struct Palette {
    std::vector<PaletteEntry> entries;
};

// The stock number of the one-pixel monochrome bitmap a new memory DC holds.
inline constexpr int defaultBitmapStock = 1000;

using Object = std::variant<Brush, Pen, FontObject, Bitmap, Palette>;

// Counts of the program's live objects, by kind.
struct ObjectCounts {
    int brush = 0, pen = 0, font = 0, bitmap = 0, palette = 0, dc = 0;
};

class ObjectTable {
public:
    WORD add(Object object, Owner owner);
    // Deletes a non-stock object; false for stock objects, unknown handles and
    // bitmaps still selected into a DC.
    bool remove(WORD handle);
    Object* find(WORD handle);
    template <typename T>
    T* find(WORD handle) {
        Object* o = find(handle);
        return o ? std::get_if<T>(o) : nullptr;
    }
    WORD stock(int which);  // the stock object, made on first use
    bool isStock(WORD handle) const;
    ObjectCounts programCounts() const;

private:
    struct Entry {
        Object object;
        Owner owner;
        bool stock;
    };
    using Entries = std::map<WORD, Entry>;
    Entries entries_;
    // Nodes of deleted objects, kept for the next objects: a program that
    // makes and deletes its objects on every paint allocates no table entry.
    std::vector<Entries::node_type> spare_;
    std::map<int, WORD> stock_;
};

ObjectTable& objects();

Pixel toPixel(COLORREF c);
COLORREF toColorRef(Pixel p);

}  // namespace gdi
