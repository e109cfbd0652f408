// The floor of a headless start: a program that fills one 640 x 480 frame
// and writes it out, the least a headless run of ours must do.
#include <cstdio>

#include "platform/gdi/framebuffer.h"

int main() {
    gdi::Framebuffer frame(640, 480);
    for (gdi::Pixel& p : frame.pixels) p = gdi::rgbPixel(0, 128, 128);
    const size_t written = std::fwrite(frame.pixels.data(), sizeof(gdi::Pixel), frame.pixels.size(), stdout);
    return written == frame.pixels.size() ? 0 : 1;
}
