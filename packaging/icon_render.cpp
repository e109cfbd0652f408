// tolvane_icon_render: draws the program's icon from its description and
// writes it as PNG files for the desktop's icon theme, or as one Windows
// icon file, scaled by nearest neighbour so its pixels stay crisp.
//
//   tolvane_icon_render --fonts DIR [--maskable] DESCRIPTION OUTDIR SIZE...
//   tolvane_icon_render --fonts DIR --ico DESCRIPTION FILE SIZE...
//
// The first writes OUTDIR/SIZExSIZE/apps/tolvane.png for each SIZE (8 to
// 512); the second writes FILE as an .ico with one image for each SIZE (8
// to 256): an RGBA PNG for 256, as Windows expects for that size, and a
// 32-bit bitmap with its mask for the others. Errors go to standard error; the
// exit status is then 1 (2 for a bad command line).
//
// With --maskable the first writes tolvane-maskable.png instead: the icon
// for a phone's home screen, which crops it to a circle or another shape. It
// is opaque, on the ground of the program's main screen, with the icon
// scaled by a whole factor to lie inside the central circle of 40% of its
// side in radius, the part that every shape keeps.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <zlib.h>

#include "headless/png_writer.h"
#include "picdraw/description.h"

namespace {

int usage() {
    std::fputs(
        "usage: tolvane_icon_render --fonts DIR [--maskable] DESCRIPTION OUTDIR SIZE...\n"
        "       tolvane_icon_render --fonts DIR --ico DESCRIPTION FILE SIZE...\n",
        stderr);
    return 2;
}

// The main screen's teal, behind the maskable icon.
constexpr gdi::Pixel kMaskableGround = gdi::rgbPixel(0, 128, 128);
// The radius of the safe zone as a share of the maskable icon's side.
constexpr double kSafeRadius = 0.4;

bool seeThrough(const picdraw::Picture& picture, int x, int y) {
    const uint8_t index = picture.canvas.at({x, y});
    return index == picdraw::kTransparent || index >= picture.colours.size();
}

gdi::Pixel colourAt(const picdraw::Picture& picture, int x, int y) {
    const picdraw::Rgb& c = picture.colours[picture.canvas.at({x, y})];
    return gdi::rgbPixel(c.red, c.green, c.blue);
}

// A colour the icon's table does not hold, to stand for its see-through
// pixels in the PNG.
gdi::Pixel transparentKey(const picdraw::Picture& picture) {
    for (gdi::Pixel key = gdi::rgbPixel(255, 0, 254);; ++key) {
        bool used = false;
        for (const picdraw::Rgb& c : picture.colours) used = used || gdi::rgbPixel(c.red, c.green, c.blue) == key;
        if (!used) return key;
    }
}

gdi::Framebuffer scaled(const picdraw::Picture& picture, int size, gdi::Pixel key) {
    const picdraw::Canvas& canvas = picture.canvas;
    gdi::Framebuffer fb(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int sx = x * canvas.width() / size, sy = y * canvas.height() / size;
            fb.at(x, y) = seeThrough(picture, sx, sy) ? key : colourAt(picture, sx, sy);
        }
    }
    return fb;
}

// The icon's drawn pixels, each scale x scale, centred on the ground, where
// scale is the largest whole factor that keeps every corner of them within
// the safe zone.
gdi::Framebuffer maskable(const picdraw::Picture& picture, int size) {
    const picdraw::Canvas& canvas = picture.canvas;
    const double cx = canvas.width() / 2.0, cy = canvas.height() / 2.0;
    double reach = 0;  // the farthest corner of a drawn pixel from the centre
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            if (!seeThrough(picture, x, y))
                reach = std::max(reach, std::hypot(std::max(std::abs(x - cx), std::abs(x + 1 - cx)),
                                                   std::max(std::abs(y - cy), std::abs(y + 1 - cy))));
    const int scale = reach > 0 ? std::max(1, int(kSafeRadius * size / reach)) : 1;
    const int left = (size - canvas.width() * scale) / 2, top = (size - canvas.height() * scale) / 2;
    gdi::Framebuffer fb(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int sx = x - left < 0 ? -1 : (x - left) / scale, sy = y - top < 0 ? -1 : (y - top) / scale;
            const bool inside = sx >= 0 && sy >= 0 && sx < canvas.width() && sy < canvas.height();
            fb.at(x, y) = inside && !seeThrough(picture, sx, sy) ? colourAt(picture, sx, sy) : kMaskableGround;
        }
    }
    return fb;
}

using Bytes = std::vector<unsigned char>;

void putLe16(Bytes& out, uint32_t v) {
    out.push_back(static_cast<unsigned char>(v));
    out.push_back(static_cast<unsigned char>(v >> 8));
}

void putLe32(Bytes& out, uint32_t v) {
    putLe16(out, v & 0xFFFF);
    putLe16(out, v >> 16);
}

// An icon image as a bitmap: a BITMAPINFOHEADER of twice the height (the
// colours, then the mask), 32-bit BGRA rows from the bottom up, and the
// 1-bit AND mask, each of its rows padded to 32 bits. The alpha and the mask
// agree, so old and new Windows both see the same see-through pixels.
Bytes bitmapImage(const gdi::Framebuffer& fb, gdi::Pixel key) {
    const int size = fb.width;
    const int maskStride = (size + 31) / 32 * 4;
    Bytes out;
    putLe32(out, 40);
    putLe32(out, uint32_t(size));
    putLe32(out, uint32_t(size * 2));
    putLe16(out, 1);   // planes
    putLe16(out, 32);  // bits per pixel
    putLe32(out, 0);   // BI_RGB
    putLe32(out, uint32_t(size * size * 4 + maskStride * size));
    for (int i = 0; i < 4; ++i) putLe32(out, 0);  // resolution and palette: unused
    for (int y = size - 1; y >= 0; --y) {
        for (int x = 0; x < size; ++x) {
            const gdi::Pixel p = fb.at(x, y);
            if (p == key) {
                putLe32(out, 0);
            } else {
                putLe32(out, 0xFF000000u | (p & 0xFFFFFFu));  // BGRA in memory
            }
        }
    }
    for (int y = size - 1; y >= 0; --y) {
        Bytes row(size_t(maskStride), 0);
        for (int x = 0; x < size; ++x)
            if (fb.at(x, y) == key) row[size_t(x / 8)] |= static_cast<unsigned char>(0x80 >> (x % 8));
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

void putBe32(Bytes& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(v >> shift));
}

void putChunk(Bytes& out, const char (&type)[5], const Bytes& data) {
    putBe32(out, uint32_t(data.size()));
    const size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    putBe32(out, uint32_t(crc32(0, out.data() + typeAt, uInt(out.size() - typeAt))));
}

// An icon image as a PNG: 8-bit RGBA, the see-through pixels with alpha 0
// and no colour, the form icon readers take for a PNG image.
bool pngImage(const gdi::Framebuffer& fb, gdi::Pixel key, Bytes& out, std::string* error) {
    Bytes raw;
    for (int y = 0; y < fb.height; ++y) {
        raw.push_back(0);  // filter type none
        for (int x = 0; x < fb.width; ++x) {
            const gdi::Pixel p = fb.at(x, y);
            const bool clear = p == key;
            raw.insert(raw.end(),
                       {static_cast<unsigned char>(clear ? 0 : p >> 16), static_cast<unsigned char>(clear ? 0 : p >> 8),
                        static_cast<unsigned char>(clear ? 0 : p), static_cast<unsigned char>(clear ? 0 : 255)});
        }
    }
    uLongf packedSize = compressBound(uLong(raw.size()));
    Bytes packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), uLong(raw.size()), 9) != Z_OK) {
        *error = "cannot compress the icon's PNG image";
        return false;
    }
    packed.resize(packedSize);
    Bytes header;
    putBe32(header, uint32_t(fb.width));
    putBe32(header, uint32_t(fb.height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // depth, RGBA, deflate, filters, no interlace
    out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    putChunk(out, "IHDR", header);
    putChunk(out, "IDAT", packed);
    putChunk(out, "IEND", {});
    return true;
}

// ICONDIR, one ICONDIRENTRY for each image, then the images in that order.
bool writeIco(const std::filesystem::path& path, const picdraw::Picture& picture, gdi::Pixel key,
              const std::vector<int>& sizes, std::string* error) {
    std::vector<Bytes> images;
    for (int size : sizes) {
        const gdi::Framebuffer fb = scaled(picture, size, key);
        if (size < 256) {
            images.push_back(bitmapImage(fb, key));
        } else if (!pngImage(fb, key, images.emplace_back(), error)) {
            return false;
        }
    }
    Bytes out;
    putLe16(out, 0);
    putLe16(out, 1);  // an icon, not a cursor
    putLe16(out, uint32_t(sizes.size()));
    uint32_t offset = uint32_t(6 + 16 * sizes.size());
    for (size_t i = 0; i < sizes.size(); ++i) {
        const unsigned char side = static_cast<unsigned char>(sizes[i] % 256);  // 0 stands for 256
        out.insert(out.end(), {side, side, 0, 0});                              // width, height, no palette, reserved
        putLe16(out, 1);
        putLe16(out, 32);
        putLe32(out, uint32_t(images[i].size()));
        putLe32(out, offset);
        offset += uint32_t(images[i].size());
    }
    for (const Bytes& image : images) out.insert(out.end(), image.begin(), image.end());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
    file.close();
    if (!file) {
        *error = path.string() + ": cannot write the icon file";
        return false;
    }
    return true;
}

bool writePngs(const std::filesystem::path& outDir, const picdraw::Picture& picture, gdi::Pixel key,
               const std::vector<int>& sizes, bool forHomeScreens, std::string* error) {
    for (int size : sizes) {
        std::filesystem::path dir = outDir / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        std::filesystem::create_directories(dir);
        const bool done = forHomeScreens
                              ? host::writePng((dir / "tolvane-maskable.png").string(), maskable(picture, size), error)
                              : host::writePng((dir / "tolvane.png").string(), scaled(picture, size, key), error, key);
        if (!done) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() < 2 || args[0] != "--fonts") return usage();
    const bool ico = args.size() > 2 && args[2] == "--ico";
    const bool forHomeScreens = args.size() > 2 && args[2] == "--maskable";
    if (ico || forHomeScreens) args.erase(args.begin() + 2);
    if (args.size() < 5) return usage();
    const int largest = ico ? 256 : 512;
    std::vector<int> sizes;
    for (size_t i = 4; i < args.size(); ++i) {
        try {
            size_t used = 0;
            int size = std::stoi(args[i], &used);
            if (used != args[i].size() || size < 8 || size > largest) return usage();
            sizes.push_back(size);
        } catch (...) {
            return usage();
        }
    }
    std::ifstream in(args[2], std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) {
        std::fprintf(stderr, "%s: cannot read the description\n", args[2].c_str());
        return 1;
    }
    try {
        const picdraw::Picture picture = picdraw::drawDescription(text.str(), args[1]);
        if (picture.kind != picdraw::PictureKind::Icon) {
            std::fprintf(stderr, "%s: not the description of an icon\n", args[2].c_str());
            return 1;
        }
        const gdi::Pixel key = transparentKey(picture);
        std::string error;
        const bool done = ico ? writeIco(args[3], picture, key, sizes, &error)
                              : writePngs(args[3], picture, key, sizes, forHomeScreens, &error);
        if (!done) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
    } catch (const picdraw::DescriptionError& e) {
        std::fprintf(stderr, "%s:%d: %s\n", args[2].c_str(), e.line, e.what());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", args[2].c_str(), e.what());
        return 1;
    }
    return 0;
}
