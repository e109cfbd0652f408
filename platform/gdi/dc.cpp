/*
 * Hands out device contexts by handle and keeps each one's drawing state in a slot that is used
 * again after deletion. Creation takes a handle, selects stock objects and attaches a surface,
 * either the screen's framebuffer or a memory DC's bitmap; later calls reach the state through
 * findDc. Handle 0 marks a free slot. deleteDc must blank the state, because addDc sets only some
 * of the fields and relies on defaults for the others.
 */
#include "platform/gdi/dc.h"

#include <algorithm>

#include "platform/gdi/painter.h"
#include "platform/kernel/handles.h"
#include "platform/state.h"
#include "raster.h"

namespace gdi {
namespace {

using Slot = DcTable::Slot;

DcTable& table() { return *platform::state().dcs; }

Slot* slotOf(WORD handle) {
    // Free slots hold handle 0, so without this test a null handle would find one of them.
    if (handle == 0) return nullptr;
    for (const std::unique_ptr<Slot>& s : table().slots)
        if (s->handle == handle) return s.get();
    return nullptr;
}

WORD defaultBitmap() { return objects().stock(defaultBitmapStock); }

// A new DC with the default objects selected, in a free slot; null when no
// handle is left.
Slot* addDc(Owner owner) {
    WORD h = kernel::handles().allocate(kernel::HandleKind::Dc);
    if (!h) return nullptr;
    auto& slots = table().slots;
    auto free = std::find_if(slots.begin(), slots.end(), [](const auto& s) { return s->handle == 0; });
    // Slots are allocated one by one, so a Dc pointer stays valid when the list grows.
    Slot* slot = free != slots.end() ? free->get() : slots.emplace_back(std::make_unique<Slot>()).get();
    slot->handle = h;
    Dc& dc = slot->dc;
    dc.owner = owner;
    dc.brush = objects().stock(WHITE_BRUSH);
    dc.pen = objects().stock(BLACK_PEN);
    dc.font = objects().stock(SYSTEM_FONT);
    dc.palette = objects().stock(DEFAULT_PALETTE);
    return slot;
}

}  // namespace

WORD createDisplayDc(Framebuffer& screen, int originX, int originY, const geom::Region& clip, Owner owner,
                     std::shared_ptr<PaintRecord> record) {
    Slot* slot = addDc(owner);
    if (!slot) return 0;
    Dc& dc = slot->dc;
    dc.surface = &screen;
    dc.originX = originX;
    dc.originY = originY;
    dc.clip = clip;
    // Keeps drawing within the framebuffer even when the caller's region reaches past its edges.
    dc.clip.intersect(geom::Rect{0, 0, screen.width, screen.height});
    dc.record = std::move(record);
    return slot->handle;
}

WORD createMemoryDc(Owner owner) {
    Slot* slot = addDc(owner);
    if (!slot) return 0;
    Dc& dc = slot->dc;
    dc.memory = true;
    dc.bitmap = defaultBitmap();
    if (Bitmap* b = objects().find<Bitmap>(dc.bitmap)) {
        dc.surface = &b->pixels;
        dc.clip = wholeOf(b->pixels);
    }
    return slot->handle;
}

Dc* findDc(WORD handle) {
    Slot* s = slotOf(handle);
    return s ? &s->dc : nullptr;
}

bool deleteDc(WORD handle) {
    Slot* s = slotOf(handle);
    if (!s) return false;
    // Done while the state still names the bitmap; afterwards the bitmap could not be freed for
    // selection into another DC.
    if (Bitmap* b = objects().find<Bitmap>(s->dc.bitmap); b && !objects().isStock(s->dc.bitmap)) b->selectedInto = 0;
    // A fresh state drops the DC's hold on its paint record.
    s->dc = Dc{};
    s->handle = 0;
    kernel::handles().release(handle);
    return true;
}

int programDcCount() {
    int n = 0;
    // The handle is tested too, so that free slots are not counted whatever owner they show.
    for (const std::unique_ptr<Slot>& s : table().slots) n += s->handle && s->dc.owner == Owner::Program;
    return n;
}

const FontFace& faceOf(const Dc& dc) {
    if (const FontObject* f = objects().find<FontObject>(dc.font); f && f->face) return *f->face;
    return systemFont();
}

// A hollow or unknown brush leaves the pixels as they are.
void fillWithBrush(Painter& p, const geom::Rect& r, WORD brush) {
    const Brush* b = objects().find<Brush>(brush);
    if (b && !b->hollow) p.fill(r, toPixel(b->color));
}

}  // namespace gdi
