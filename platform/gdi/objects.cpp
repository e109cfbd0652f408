/*
 * Keeps GDI objects in a map keyed by handles that come from the kernel's handle table. Adding
 * allocates a handle, then fills a spare map node or a new one; removing puts the node aside and
 * releases the handle. Stock objects go through the same add on first request and are then marked,
 * which makes remove refuse them.
 */
#include "platform/gdi/objects.h"

#include "platform/kernel/handles.h"
#include "platform/state.h"

namespace gdi {
namespace {

// The case numbers follow the order of the alternatives in Object, as do those in programCounts;
// reordering the variant means changing both.
kernel::HandleKind kindOf(const Object& o) {
    switch (o.index()) {
        case 0:
            return kernel::HandleKind::Brush;
        case 1:
            return kernel::HandleKind::Pen;
        case 2:
            return kernel::HandleKind::Font;
        case 3:
            return kernel::HandleKind::Bitmap;
        default:
            return kernel::HandleKind::Palette;
    }
}

std::optional<Object> makeStock(int which) {
    switch (which) {
        case WHITE_BRUSH:
            return Brush{RGB(255, 255, 255)};
        case LTGRAY_BRUSH:
            return Brush{RGB(192, 192, 192)};
        case GRAY_BRUSH:
            return Brush{RGB(128, 128, 128)};
        case DKGRAY_BRUSH:
            return Brush{RGB(64, 64, 64)};
        case BLACK_BRUSH:
            return Brush{RGB(0, 0, 0)};
        case NULL_BRUSH:
            return Brush{0, true};
        case WHITE_PEN:
            return Pen{PS_SOLID, 1, RGB(255, 255, 255)};
        case BLACK_PEN:
            return Pen{PS_SOLID, 1, RGB(0, 0, 0)};
        case NULL_PEN:
            return Pen{PS_NULL, 1, 0};
        case SYSTEM_FONT:
            return FontObject{&systemFont()};
        case DEFAULT_PALETTE: {
            // The twenty colours Windows reserves: the sixteen VGA colours and four more.
            Palette p;
            static constexpr uint8_t vga[20][3] = {{0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},
                                                   {0, 0, 128},     {128, 0, 128},   {0, 128, 128},   {192, 192, 192},
                                                   {192, 220, 192}, {166, 202, 240}, {255, 251, 240}, {160, 160, 164},
                                                   {128, 128, 128}, {255, 0, 0},     {0, 255, 0},     {255, 255, 0},
                                                   {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255}};
            for (auto& c : vga) p.entries.push_back({c[0], c[1], c[2], 0});
            return p;
        }
        case defaultBitmapStock: {
            Bitmap b;
            // bitsPixel keeps its default of 1, and the single pixel starts as 0.
            b.pixels = Framebuffer(1, 1);
            return b;
        }
        default:
            return std::nullopt;
    }
}

}  // namespace

WORD ObjectTable::add(Object object, Owner owner) {
    WORD h = kernel::handles().allocate(kindOf(object));
    // Nothing has been stored yet, so running out of handles leaves the table as it was.
    if (h == 0) return 0;
    Entry entry{std::move(object), owner, false};
    if (spare_.empty()) {
        entries_.emplace(h, std::move(entry));
    } else {
        Entries::node_type node = std::move(spare_.back());
        spare_.pop_back();
        // A node's key can be changed only while it is outside the map; the old handle and
        // placeholder object are both replaced before it goes back in.
        node.key() = h;
        node.mapped() = std::move(entry);
        entries_.insert(std::move(node));
    }
    return h;
}

bool ObjectTable::remove(WORD handle) {
    auto it = entries_.find(handle);
    if (it == entries_.end() || it->second.stock) return false;
    if (auto* b = std::get_if<Bitmap>(&it->second.object); b && b->selectedInto) return false;
    // Extracting unlinks the entry without freeing its node, so add can use it again under another
    // handle.
    Entries::node_type node = entries_.extract(it);
    node.mapped().object = Brush{};  // lets a bitmap's pixels go now
    spare_.push_back(std::move(node));
    kernel::handles().release(handle);
    return true;
}

// The pointer leads into the map node: adding other objects does not move it, but after remove the
// same node may hold a different object.
Object* ObjectTable::find(WORD handle) {
    auto it = entries_.find(handle);
    return it == entries_.end() ? nullptr : &it->second.object;
}

WORD ObjectTable::stock(int which) {
    if (auto it = stock_.find(which); it != stock_.end()) return it->second;
    std::optional<Object> o = makeStock(which);
    if (!o) return 0;
    // Platform ownership keeps stock objects out of programCounts.
    WORD h = add(std::move(*o), Owner::Platform);
    if (h == 0) return 0;
    // Marked only now because add stores every entry as non-stock.
    entries_.at(h).stock = true;
    stock_[which] = h;
    return h;
}

bool ObjectTable::isStock(WORD handle) const {
    auto it = entries_.find(handle);
    return it != entries_.end() && it->second.stock;
}

// Walks the whole table on each call; dc stays 0, since no alternative of Object is a DC.
ObjectCounts ObjectTable::programCounts() const {
    ObjectCounts c;
    for (const auto& [h, e] : entries_) {
        if (e.owner != Owner::Program) continue;
        switch (e.object.index()) {
            case 0:
                ++c.brush;
                break;
            case 1:
                ++c.pen;
                break;
            case 2:
                ++c.font;
                break;
            case 3:
                ++c.bitmap;
                break;
            default:
                ++c.palette;
                break;
        }
    }
    return c;
}

ObjectTable& objects() { return *platform::state().objects; }

// COLORREF has red in its low byte, Pixel in bits 16 to 23: 0x000000FF becomes 0x00FF0000.
Pixel toPixel(COLORREF c) { return rgbPixel(GetRValue(c), GetGValue(c), GetBValue(c)); }

COLORREF toColorRef(Pixel p) { return RGB((p >> 16) & 255, (p >> 8) & 255, p & 255); }

}  // namespace gdi
