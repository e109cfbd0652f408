/*
 * Keeps the program's icons in a map in the shared System state, keyed by the 16-bit value of
 * their handle. LoadIcon decodes a resource and enters it under a handle taken from the kernel's
 * table; DrawIcon and findIcon look it up there, and DestroyIcon takes it out of both places.
 * LoadBitmap follows a similar route from resource to pixels, but its result goes to the GDI
 * object table and never into the map.
 */
#include "windows/icon.h"

#include <map>

#include "platform/gdi/dc.h"
#include "platform/gdi/dib.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/painter.h"
#include "platform/kernel/handles.h"
#include "platform/kernel/resource.h"
#include "platform/user/windows/system.h"

namespace user {
namespace {

std::map<WORD, gdi::IconImage>& icons() { return sys().icons; }

}  // namespace

const gdi::IconImage* findIcon(WORD handle) {
    auto it = icons().find(handle);
    return it == icons().end() ? nullptr : &it->second;
}

int programIconCount() { return int(icons().size()); }

}  // namespace user

using namespace user;

HICON LoadIcon(HINSTANCE instance, LPCSTR name) {
    std::span<const uint8_t> image = kernel::findIconImage(instance, name, 32);
    std::optional<gdi::IconImage> icon = gdi::decodeIconImage(image);
    // Tested before a handle is allocated, so an image that cannot be decoded uses none up.
    if (!icon) return nullptr;
    WORD h = kernel::handles().allocate(kernel::HandleKind::Icon);
    if (!h) return nullptr;
    icons().emplace(h, std::move(*icon));
    return MAKE_HANDLE(HICON, h);
}

BOOL DestroyIcon(HICON icon) {
    WORD h = HANDLE_VALUE(icon);
    // The map decides whether this is an icon: any other value returns FALSE here, before a handle
    // of another kind could be released.
    if (!icons().erase(h)) return FALSE;
    kernel::handles().release(h);
    return TRUE;
}

BOOL DrawIcon(HDC hdc, int x, int y, HICON icon) {
    gdi::Dc* dc = gdi::findDc(HANDLE_VALUE(hdc));
    auto it = icons().find(HANDLE_VALUE(icon));
    if (!dc || !dc->surface || it == icons().end()) return FALSE;
    const gdi::IconImage& img = it->second;
    gdi::Painter p(*dc);
    for (int iy = 0; iy < img.pixels.height; ++iy)
        for (int ix = 0; ix < img.pixels.width; ++ix)
            if (!img.transparent[size_t(iy) * size_t(img.pixels.width) + size_t(ix)])
                p.pixel(x + ix, y + iy, img.pixels.at(ix, iy));
    return TRUE;
}

HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name) {
    HRSRC res = FindResource(instance, name, RT_BITMAP);
    if (!res) return nullptr;
    HGLOBAL g = LoadResource(instance, res);
    const void* data = LockResource(g);
    std::optional<gdi::Framebuffer> pixels;
    int bits = 0;
    if (data) {
        std::span<const uint8_t> dib(static_cast<const uint8_t*>(data), SizeofResource(instance, res));
        pixels = gdi::decodeDib(dib);
        if (auto info = gdi::readDibInfo(dib)) bits = info->bitCount;
    }
    // Given back before the result is tested, so that a failed decode releases the resource too.
    UnlockResource(g);
    FreeResource(g);
    if (!pixels) return nullptr;
    gdi::Bitmap b;
    b.bitsPixel = bits;
    b.pixels = std::move(*pixels);
    return MAKE_HANDLE(HBITMAP, gdi::objects().add(std::move(b), gdi::Owner::Program));
}
