// tolvane_picdraw: draws a picture from its description and writes it as a
// .bmp or, for a description of kind icon, an .ico.
//
//   tolvane_picdraw [--fonts DIR] DESCRIPTION OUT
//
// DIR holds sserife.fon and vgasys.fon. Errors go to standard error as
// "DESCRIPTION:LINE: message"; the exit status is then 1 (2 for a bad
// command line) and OUT is not written.

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "picdraw/description.h"
#include "picdraw/image_files.h"

#ifndef TOLVANE_PICDRAW_FONT_DIR
#define TOLVANE_PICDRAW_FONT_DIR "/usr/share/wine/fonts"
#endif

namespace {

int usage() {
    std::fputs("usage: tolvane_picdraw [--fonts DIR] DESCRIPTION OUT\n", stderr);
    return 2;
}

bool readFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return !in.bad();
}

bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    out.close();
    return bool(out);
}

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string fontDir = TOLVANE_PICDRAW_FONT_DIR;
    if (args.size() == 4 && args[0] == "--fonts") {
        fontDir = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.size() != 2) return usage();
    const std::string& source = args[0];
    const std::string& output = args[1];

    std::string text;
    if (!readFile(source, text)) {
        std::fprintf(stderr, "%s: cannot read the description\n", source.c_str());
        return 1;
    }
    std::vector<uint8_t> bytes;
    try {
        const picdraw::Picture picture = picdraw::drawDescription(text, fontDir);
        const bool icon = picture.kind == picdraw::PictureKind::Icon;
        const std::string extension = icon ? ".ico" : ".bmp";
        if (!endsWith(output, extension)) {
            std::fprintf(stderr, "%s: a description of this kind is written to a %s file\n", source.c_str(),
                         extension.c_str());
            return 1;
        }
        bytes = icon ? picdraw::encodeIco(picture) : picdraw::encodeBmp(picture);
    } catch (const picdraw::DescriptionError& e) {
        std::fprintf(stderr, "%s:%d: %s\n", source.c_str(), e.line, e.what());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", source.c_str(), e.what());
        return 1;
    }
    if (!writeFile(output, bytes)) {
        std::fprintf(stderr, "%s: cannot write the picture\n", output.c_str());
        return 1;
    }
    return 0;
}
