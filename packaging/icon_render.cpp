// tolvane_icon_render: draws the program's icon from its description and
// writes it as PNG files for the desktop's icon theme, scaled by nearest
// neighbour so its pixels stay crisp.
//
//   tolvane_icon_render --fonts DIR DESCRIPTION OUTDIR SIZE...
//
// writes OUTDIR/SIZExSIZE/apps/tolvane.png for each SIZE (8 to 512).
// Errors go to standard error; the exit status is then 1 (2 for a bad
// command line).

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "headless/png_writer.h"
#include "picdraw/description.h"

namespace {

int usage() {
    std::fputs("usage: tolvane_icon_render --fonts DIR DESCRIPTION OUTDIR SIZE...\n", stderr);
    return 2;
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
            uint8_t index = canvas.at({x * canvas.width() / size, y * canvas.height() / size});
            if (index == picdraw::kTransparent || index >= picture.colours.size()) {
                fb.at(x, y) = key;
            } else {
                const picdraw::Rgb& c = picture.colours[index];
                fb.at(x, y) = gdi::rgbPixel(c.red, c.green, c.blue);
            }
        }
    }
    return fb;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() < 5 || args[0] != "--fonts") return usage();
    std::vector<int> sizes;
    for (size_t i = 4; i < args.size(); ++i) {
        try {
            size_t used = 0;
            int size = std::stoi(args[i], &used);
            if (used != args[i].size() || size < 8 || size > 512) return usage();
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
        for (int size : sizes) {
            std::filesystem::path dir =
                std::filesystem::path(args[3]) / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
            std::filesystem::create_directories(dir);
            std::string error;
            if (!host::writePng((dir / "tolvane.png").string(), scaled(picture, size, key), &error, key)) {
                std::fprintf(stderr, "%s\n", error.c_str());
                return 1;
            }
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
