// Device contexts: where drawing goes (the screen or a bitmap), its origin
// and clip, and the drawing state the program sets.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/framebuffer.h"
#include "platform/gdi/objects.h"
#include "platform/geometry.h"
#include "win16.h"

namespace gdi {

// What a window's latest paint drew, kept for the script runner's dump. A
// record is cleared and used again by a later paint, keeping its capacity.
struct TextCall {
    int x, y;
    COLORREF color;
    size_t start, length;  // where its text lies in the record's chars
};
struct BlitCall {
    int x, y, w, h;
};
struct PaintRecord {
    std::vector<TextCall> text;
    std::string chars;  // the text of every call, one after another
    std::vector<BlitCall> blits;

    void addText(int x, int y, COLORREF color, std::string_view s) {
        text.push_back({x, y, color, chars.size(), s.size()});
        chars.append(s);
    }
    std::string_view textOf(const TextCall& t) const { return std::string_view(chars).substr(t.start, t.length); }
    void clear() {
        text.clear();
        chars.clear();
        blits.clear();
    }
};

struct Dc {
    bool memory = false;
    Owner owner = Owner::Platform;
    Framebuffer* surface = nullptr;
    int originX = 0, originY = 0;  // surface point of logical (0, 0)
    geom::Region clip;             // surface coordinates
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    WORD brush = 0, pen = 0, font = 0, bitmap = 0, palette = 0;
    POINT brushOrg{0, 0};
    POINT position{0, 0};
    std::shared_ptr<PaintRecord> record;  // set for a window's paint DC
};

// The DCs in slots that outlive them: a slot freed by one DC is taken by the
// next, so a paint that makes and deletes its DCs allocates nothing once as
// many DCs have been live together before.
struct DcTable {
    struct Slot {
        WORD handle = 0;  // 0 while the slot is free
        Dc dc;
    };
    std::vector<std::unique_ptr<Slot>> slots;
};

// A display DC over the screen: origin and clip in screen pixels.
WORD createDisplayDc(Framebuffer& screen, int originX, int originY, const geom::Region& clip, Owner owner,
                     std::shared_ptr<PaintRecord> record = nullptr);
WORD createMemoryDc(Owner owner);
Dc* findDc(WORD handle);
bool deleteDc(WORD handle);
int programDcCount();

// The selected font's face.
const FontFace& faceOf(const Dc& dc);
class Painter;
// Fills a rectangle with a brush, as FillRect does; a hollow or unknown
// brush leaves it as it was.
void fillWithBrush(Painter& p, const geom::Rect& r, WORD brush);

}  // namespace gdi
