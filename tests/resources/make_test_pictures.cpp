// Writes the pictures fixture.rc names into the folder given:
//   tiny.bmp  a 5 x 3 bitmap of 16 colours (its rows need padding)
//   tiny.ico  images of 16 x 16 x 4 bits, 32 x 32 x 4 bits, 32 x 32 x 8 bits
// The first pixel byte of image n of the icon is n + 1, so that a test can
// tell the images apart.

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Builds a bitmap file and an icon file in memory, byte by byte, and writes each out in one go.
// Everything is appended to a Bytes buffer, whose word and dword put the low byte first, as both
// formats require whatever the host. Bitmap and icon images share the info header and colour table
// code. The icon's images are built before its directory, because the directory holds their sizes
// and offsets. The program returns 1 if the folder argument is missing or a file cannot be
// written.
struct Bytes {
    std::vector<uint8_t> b;
    void byte(uint8_t v) { b.push_back(v); }
    void word(uint16_t v) {
        byte(uint8_t(v));
        byte(uint8_t(v >> 8));
    }
    void dword(uint32_t v) {
        word(uint16_t(v));
        word(uint16_t(v >> 16));
    }
};

// Rows are padded to whole groups of 32 bits: 5 pixels of 4 bits are 20 bits, (20 + 31) / 32 is 1,
// times 4 gives 4 bytes. The division has to drop its remainder before the multiplication.
uint32_t stride(int width, int bits) { return uint32_t((width * bits + 31) / 32 * 4); }

void infoHeader(Bytes& out, int width, int height, int bits, uint32_t imageSize) {
    out.dword(40);
    out.dword(uint32_t(width));
    out.dword(uint32_t(height));
    out.word(1);
    out.word(uint16_t(bits));
    out.dword(0);  // BI_RGB
    out.dword(imageSize);
    for (int i = 0; i < 4; ++i) out.dword(0);
}

void colourTable(Bytes& out, int bits) {
    for (int i = 0; i < (1 << bits); ++i) {
        out.byte(uint8_t(i * 7));
        out.byte(uint8_t(i * 13));
        out.byte(uint8_t(i * 29));
        out.byte(0);
    }
}

std::vector<uint8_t> bitmapFile() {
    const int width = 5, height = 3, bits = 4;
    uint32_t pixels = stride(width, bits) * height;
    // File header, info header and 16 colours of 4 bytes come to 118; with 3 rows of 4 bytes the
    // file is 130 bytes long.
    uint32_t offset = 14 + 40 + 16 * 4;
    Bytes out;
    out.byte('B');
    out.byte('M');
    out.dword(offset + pixels);
    out.dword(0);
    out.dword(offset);
    infoHeader(out, width, height, bits, pixels);
    colourTable(out, bits);
    for (uint32_t i = 0; i < pixels; ++i) out.byte(uint8_t(0x10 + i));
    return out.b;
}

struct IconFormat {
    int size, bits;
};

std::vector<uint8_t> iconImage(const IconFormat& format, int index) {
    uint32_t xorBytes = stride(format.size, format.bits) * uint32_t(format.size);
    uint32_t andBytes = stride(format.size, 1) * uint32_t(format.size);
    Bytes out;
    // An icon's header gives twice the height, because the XOR rows and the AND rows follow each
    // other as one picture.
    infoHeader(out, format.size, format.size * 2, format.bits, xorBytes + andBytes);
    colourTable(out, format.bits);
    for (uint32_t i = 0; i < xorBytes; ++i) out.byte(i == 0 ? uint8_t(index + 1) : uint8_t(i));
    for (uint32_t i = 0; i < andBytes; ++i) out.byte(0);
    return out.b;
}

std::vector<uint8_t> iconFile() {
    const std::vector<IconFormat> formats{{16, 4}, {32, 4}, {32, 8}};
    std::vector<std::vector<uint8_t>> images;
    for (size_t i = 0; i < formats.size(); ++i) images.push_back(iconImage(formats[i], int(i)));
    Bytes out;
    out.word(0);
    out.word(1);
    out.word(uint16_t(formats.size()));
    // The first image follows the 6-byte header and three 16-byte entries, at 54. It is 40 + 64 +
    // 128 + 64 = 296 bytes long, so the second starts at 350. The images must be appended below in
    // the order of the entries.
    uint32_t offset = uint32_t(6 + 16 * formats.size());
    for (size_t i = 0; i < formats.size(); ++i) {
        out.byte(uint8_t(formats[i].size));
        out.byte(uint8_t(formats[i].size));
        // 256 colours do not fit in this byte, so they are given as 0.
        out.byte(formats[i].bits == 4 ? 16 : 0);
        out.byte(0);
        // Left zero, as many icon files do; the compiler reads them from the image.
        out.word(0);
        out.word(0);
        out.dword(uint32_t(images[i].size()));
        out.dword(offset);
        offset += uint32_t(images[i].size());
    }
    for (const auto& image : images) out.b.insert(out.b.end(), image.begin(), image.end());
    return out.b;
}

bool write(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Flushing first brings out errors of writes still in the buffer; a file that could not be
    // opened gives false as well.
    return bool(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_test_pictures FOLDER\n");
        return 1;
    }
    std::string dir = argv[1];
    if (!write(dir + "/tiny.bmp", bitmapFile()) || !write(dir + "/tiny.ico", iconFile())) {
        std::fprintf(stderr, "make_test_pictures: cannot write into %s\n", dir.c_str());
        return 1;
    }
    return 0;
}
