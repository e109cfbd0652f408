// CreateDIBitmap: a device bitmap made from a device-independent one.
//
// The bitmap always has the screen's true-colour format, whatever the DC:
// its pixels are the picture's own colours, looked up in the picture's
// colour table (DIB_RGB_COLORS), so a palette selected into the DC changes
// nothing. Pictures of 1, 4 and 8 bits read their table; 24- and 32-bit
// pictures are taken as blue, green, red in each pixel. Compressed
// pictures, 16-bit ones and tables of palette indices (DIB_PAL_COLORS) give
// no bitmap.
//
// As in Windows the caller vouches for its pointers: the header, the colour
// table after the BITMAPINFO's header and the rows must be as long as the
// header says; nothing beyond that is read.
#include <cstdint>
#include <optional>
#include <span>
#include <utility>

#include "platform/gdi/dc.h"
#include "platform/gdi/dib.h"
#include "platform/gdi/objects.h"
#include "win16.h"

using namespace gdi;

namespace {

// The same cap as for compatible bitmaps: a quarter of a gigabyte of pixels.
constexpr int64_t maxPixels = int64_t(1) << 26;

std::optional<DibInfo> formatOf(const BITMAPINFOHEADER* header) {
    // A shorter header (BITMAPCOREHEADER) would end before the fields read.
    if (!header || header->biSize < sizeof(BITMAPINFOHEADER)) return std::nullopt;
    std::optional<DibInfo> d = readDibHeader({reinterpret_cast<const uint8_t*>(header), sizeof(BITMAPINFOHEADER)});
    if (!d || int64_t(d->width) * d->height > maxPixels) return std::nullopt;
    return d;
}

std::optional<Framebuffer> initialPixels(const DibInfo& size, const void* bits, const BITMAPINFO* info, UINT usage) {
    if (!bits || !info || usage != DIB_RGB_COLORS) return std::nullopt;
    std::optional<DibInfo> format = formatOf(&info->bmiHeader);
    if (!format || format->width != size.width || format->height != size.height) return std::nullopt;
    std::span<const uint8_t> colors(reinterpret_cast<const uint8_t*>(info) + format->colorsOffset,
                                    colorTableBytes(*format));
    std::span<const uint8_t> rows(static_cast<const uint8_t*>(bits), rowBytes(*format));
    return decodeDib(*format, colors, rows);
}

}  // namespace

HBITMAP CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* header, DWORD init, const void* bits, const BITMAPINFO* info,
                       UINT usage) {
    if (!findDc(HANDLE_VALUE(hdc))) return nullptr;
    std::optional<DibInfo> size = formatOf(header);
    if (!size) return nullptr;
    Bitmap bitmap;
    bitmap.bitsPixel = 24;
    if (init & CBM_INIT) {
        std::optional<Framebuffer> pixels = initialPixels(*size, bits, info, usage);
        if (!pixels) return nullptr;
        bitmap.pixels = std::move(*pixels);
    } else {
        bitmap.pixels = Framebuffer(size->width, size->height);
    }
    return MAKE_HANDLE(HBITMAP, objects().add(std::move(bitmap), Owner::Program));
}
