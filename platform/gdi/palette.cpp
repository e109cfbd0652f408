// GDI's logical palettes: making one, selecting it into a DC, realising it,
// and reading its entries back.
//
// The virtual screen is a true-colour device: it has no hardware palette
// to map entries into, so every colour shows as it is, with or without a
// palette. Palettes are still real objects, counted and released like any
// other, and a DC holds the one selected into it.
#include <algorithm>
#include <utility>

#include "platform/gdi/dc.h"
#include "platform/gdi/objects.h"
#include "win16.h"

using namespace gdi;

namespace {

constexpr WORD paletteVersion = 0x300;
// No display of Windows 3.1's time had a palette of more colours.
constexpr WORD maxEntries = 256;

}  // namespace

HPALETTE CreatePalette(const LOGPALETTE* logical) {
    if (!logical || logical->palVersion != paletteVersion || logical->palNumEntries == 0 ||
        logical->palNumEntries > maxEntries)
        return nullptr;
    // The entries run on past the one the structure declares.
    const PALETTEENTRY* entries = logical->palPalEntry;
    Palette palette;
    palette.entries.reserve(logical->palNumEntries);
    for (WORD i = 0; i < logical->palNumEntries; ++i)
        palette.entries.push_back({entries[i].peRed, entries[i].peGreen, entries[i].peBlue, entries[i].peFlags});
    return MAKE_HANDLE(HPALETTE, objects().add(std::move(palette), Owner::Program));
}

HPALETTE SelectPalette(HDC hdc, HPALETTE palette, BOOL) {
    // Foreground or background makes no difference on a true-colour screen.
    Dc* dc = findDc(HANDLE_VALUE(hdc));
    if (!dc || !objects().find<Palette>(HANDLE_VALUE(palette))) return nullptr;
    return MAKE_HANDLE(HPALETTE, std::exchange(dc->palette, HANDLE_VALUE(palette)));
}

UINT RealizePalette(HDC hdc) {
    // Every entry of the selected palette is shown exactly as it is.
    Dc* dc = findDc(HANDLE_VALUE(hdc));
    const Palette* palette = dc ? objects().find<Palette>(dc->palette) : nullptr;
    return palette ? UINT(palette->entries.size()) : 0;
}

UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* out) {
    const Palette* p = objects().find<Palette>(HANDLE_VALUE(palette));
    if (!p || !out || start >= p->entries.size()) return 0;
    UINT n = std::min<UINT>(count, UINT(p->entries.size()) - start);
    for (UINT i = 0; i < n; ++i) {
        const PaletteEntry& e = p->entries[start + i];
        out[i] = PALETTEENTRY{e.red, e.green, e.blue, e.flags};
    }
    return n;
}
