// Any bytes as a packed DIB and as an icon image: the readers either refuse
// them or give pictures of the size the header states.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/gdi/dib.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> bytes(data, size);
    std::optional<gdi::DibInfo> info = gdi::readDibInfo(bytes);
    std::optional<gdi::Framebuffer> picture = gdi::decodeDib(bytes);
    if (picture.has_value() != info.has_value()) std::abort();
    if (info) {
        if (info->bitsOffset + rowBytes(*info) > size) std::abort();
        if (picture->width != info->width || picture->height != info->height) std::abort();
    }
    if (std::optional<gdi::IconImage> icon = gdi::decodeIconImage(bytes)) {
        size_t pixels = size_t(icon->pixels.width) * size_t(icon->pixels.height);
        if (icon->transparent.size() != pixels) std::abort();
    }
    return 0;
}
