#include "platform/gdi/dc.h"

#include "platform/gdi/raster.h"
#include "platform/kernel/handles.h"

namespace gdi {
namespace {

struct DcTable {
    std::map<WORD, Dc> dcs;
};

DcTable& table() {
    static DcTable t;
    return t;
}

WORD defaultBitmap() { return objects().stock(defaultBitmapStock); }

void selectDefaults(Dc& dc) {
    dc.brush = objects().stock(WHITE_BRUSH);
    dc.pen = objects().stock(BLACK_PEN);
    dc.font = objects().stock(SYSTEM_FONT);
    dc.palette = objects().stock(DEFAULT_PALETTE);
}

WORD addDc(Dc dc) {
    WORD h = kernel::handles().allocate(kernel::HandleKind::Dc);
    if (h) table().dcs.emplace(h, std::move(dc));
    return h;
}

}  // namespace

WORD createDisplayDc(Framebuffer& screen, int originX, int originY, geom::Region clip, Owner owner,
                     std::shared_ptr<PaintRecord> record) {
    Dc dc;
    dc.owner = owner;
    dc.surface = &screen;
    dc.originX = originX;
    dc.originY = originY;
    clip.intersect(geom::Rect{0, 0, screen.width, screen.height});
    dc.clip = std::move(clip);
    dc.record = std::move(record);
    selectDefaults(dc);
    return addDc(std::move(dc));
}

WORD createMemoryDc(Owner owner) {
    Dc dc;
    dc.memory = true;
    dc.owner = owner;
    selectDefaults(dc);
    dc.bitmap = defaultBitmap();
    if (Bitmap* b = objects().find<Bitmap>(dc.bitmap)) {
        dc.surface = &b->pixels;
        dc.clip = wholeOf(b->pixels);
    }
    return addDc(std::move(dc));
}

Dc* findDc(WORD handle) {
    auto it = table().dcs.find(handle);
    return it == table().dcs.end() ? nullptr : &it->second;
}

bool deleteDc(WORD handle) {
    auto it = table().dcs.find(handle);
    if (it == table().dcs.end()) return false;
    if (Bitmap* b = objects().find<Bitmap>(it->second.bitmap); b && !objects().isStock(it->second.bitmap))
        b->selectedInto = 0;
    table().dcs.erase(it);
    kernel::handles().release(handle);
    return true;
}

int programDcCount() {
    int n = 0;
    for (const auto& [h, dc] : table().dcs) n += dc.owner == Owner::Program;
    return n;
}

void releaseProgramDcs() {
    std::vector<WORD> program;
    for (const auto& [h, dc] : table().dcs)
        if (dc.owner == Owner::Program) program.push_back(h);
    for (WORD h : program) deleteDc(h);
}

const FontFace& faceOf(const Dc& dc) {
    if (const FontObject* f = objects().find<FontObject>(dc.font); f && f->face) return *f->face;
    return systemFont();
}

void fillWithBrush(Dc& dc, const geom::Rect& r, WORD brush) {
    const Brush* b = objects().find<Brush>(brush);
    if (!b || b->hollow || !dc.surface) return;
    fillRect(*dc.surface, dc.clip, toSurface(dc, r), toPixel(b->color));
}

}  // namespace gdi
