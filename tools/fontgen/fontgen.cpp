// tolvane_fontgen: rasterizes the System and MS Sans Serif bitmap fonts into
// C++ glyph tables, so that the program draws text without a font file.
//
//   tolvane_fontgen OUT.cpp SYSTEM.fon SANSSERIF.fon
//
// Each .fon is a Windows bitmap font; face 0 is used. The metrics come from
// the face's font header, the glyphs from FreeType. The output depends only on
// the fonts' contents, so the same fonts always give the same file.

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_WINFONTS_H

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kCodes = 256;
constexpr int kMaxHeight = 64;  // far above any screen font; guards the cell sizes

struct LibraryDeleter {
    void operator()(FT_Library lib) const { FT_Done_FreeType(lib); }
};
struct FaceDeleter {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using Library = std::unique_ptr<FT_LibraryRec_, LibraryDeleter>;
using Face = std::unique_ptr<FT_FaceRec_, FaceDeleter>;

// One face as it goes into the generated file.
struct FaceTables {
    std::string sourceName;  // file name, for the header comment
    std::string faceName;
    FT_WinFNT_HeaderRec header{};
    int firstChar = 0, lastChar = 0, defaultChar = 0, breakChar = 0;
    std::array<int, kCodes> widths{};
    std::array<uint32_t, kCodes> offsets{};
    std::vector<uint8_t> bits;
    std::vector<std::pair<int, uint32_t>> placed;  // (code, offset) of each glyph stored in bits
};

std::runtime_error fontError(const std::string& path, const std::string& what) {
    return std::runtime_error(path + ": " + what);
}

// A glyph cell: height rows of (width + 7) / 8 bytes, top row first.
struct Glyph {
    int width = 0;
    std::vector<uint8_t> cell;
};

// Loads `code` and draws it into a cell of the face's height and the glyph's
// advance width, placed on the baseline.
Glyph rasterize(FT_Face face, const std::string& path, int code, int height, int ascent) {
    if (FT_Load_Char(face, FT_ULong(code), FT_LOAD_RENDER | FT_LOAD_MONOCHROME | FT_LOAD_TARGET_MONO) != 0)
        throw fontError(path, "cannot load the glyph of code " + std::to_string(code));
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO)
        throw fontError(path, "the glyph of code " + std::to_string(code) + " is not a 1-bit bitmap");
    const long advance = slot->advance.x / 64;
    if (advance < 0 || advance > 255)
        throw fontError(path, "the glyph of code " + std::to_string(code) + " has a bad advance");
    Glyph glyph;
    glyph.width = int(advance);

    const int rowBytes = (glyph.width + 7) / 8;
    glyph.cell.assign(size_t(height) * size_t(rowBytes), 0);
    const unsigned pitch = unsigned(bitmap.pitch < 0 ? -bitmap.pitch : bitmap.pitch);
    for (unsigned r = 0; r < bitmap.rows; ++r) {
        // A negative pitch means the buffer holds the bottom row first.
        const unsigned char* row = bitmap.buffer + size_t(bitmap.pitch < 0 ? bitmap.rows - 1 - r : r) * pitch;
        for (unsigned c = 0; c < bitmap.width; ++c) {
            if ((row[c / 8] & (0x80u >> (c % 8))) == 0) continue;
            const int x = slot->bitmap_left + int(c);
            const int y = ascent - slot->bitmap_top + int(r);
            if (x < 0 || x >= glyph.width || y < 0 || y >= height)
                throw fontError(path, "the glyph of code " + std::to_string(code) + " has ink outside its cell");
            glyph.cell[size_t(y) * size_t(rowBytes) + size_t(x) / 8] |= uint8_t(0x80u >> (x % 8));
        }
    }
    return glyph;
}

FaceTables readFace(FT_Library lib, const std::string& path) {
    FT_Face rawFace = nullptr;
    if (FT_New_Face(lib, path.c_str(), 0, &rawFace) != 0) throw fontError(path, "cannot open the font");
    const Face face(rawFace);

    FaceTables t;
    t.sourceName = std::filesystem::path(path).filename().string();
    if (FT_Get_WinFNT_Header(face.get(), &t.header) != 0) throw fontError(path, "not a Windows bitmap font");
    if (face->num_charmaps < 1 || FT_Set_Charmap(face.get(), face->charmaps[0]) != 0)
        throw fontError(path, "the font has no character map");
    if (face->num_fixed_sizes < 1 || FT_Select_Size(face.get(), 0) != 0)
        throw fontError(path, "the font has no bitmap size");
    t.faceName = face->family_name ? face->family_name : "";
    if (t.faceName.empty()) throw fontError(path, "the font has no face name");

    const FT_WinFNT_HeaderRec& h = t.header;
    const int height = h.pixel_height;
    const int ascent = h.ascent;
    if (height < 1 || height > kMaxHeight || ascent < 1 || ascent > height)
        throw fontError(path, "the font header gives a bad height or ascent");
    if (h.first_char > h.last_char) throw fontError(path, "the font header gives no characters");
    // The header codes the default and break chars relative to the first char.
    t.firstChar = h.first_char;
    t.lastChar = h.last_char;
    t.defaultChar = h.first_char + h.default_char;
    t.breakChar = h.first_char + h.break_char;
    if (t.defaultChar > t.lastChar || t.breakChar > t.lastChar)
        throw fontError(path, "the font header's default or break char is outside the font");

    // The default char goes first; every code that shows it shares its cell.
    const Glyph fallback = rasterize(face.get(), path, t.defaultChar, height, ascent);
    t.bits = fallback.cell;
    t.placed.emplace_back(t.defaultChar, 0);
    for (int code = 0; code < kCodes; ++code) {
        const bool present = code >= t.firstChar && code <= t.lastChar && code != t.defaultChar &&
                             FT_Get_Char_Index(face.get(), FT_ULong(code)) != 0;
        if (!present) {
            t.widths[size_t(code)] = fallback.width;
            t.offsets[size_t(code)] = 0;
            continue;
        }
        const Glyph glyph = rasterize(face.get(), path, code, height, ascent);
        t.widths[size_t(code)] = glyph.width;
        t.offsets[size_t(code)] = uint32_t(t.bits.size());
        t.placed.emplace_back(code, uint32_t(t.bits.size()));
        t.bits.insert(t.bits.end(), glyph.cell.begin(), glyph.cell.end());
    }
    return t;
}

std::string cString(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c >= 0x20 && c < 0x7f) {
            out += char(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\%03o", c);
            out += buf;
        }
    }
    return out + "\"";
}

std::string hexByte(unsigned v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "0x%02x", v & 0xffu);
    return buf;
}

std::string codeLabel(int code) {
    std::string label = hexByte(unsigned(code));
    if (code > 0x20 && code < 0x7f && code != '\\') label += std::string(" '") + char(code) + "'";
    return label;
}

template <typename T>
void writeTable(std::ostringstream& out, const char* type, const std::string& name, const std::array<T, kCodes>& v) {
    out << "constexpr " << type << ' ' << name << "[" << kCodes << "] = {\n";
    for (int row = 0; row < kCodes; row += 16) {
        out << "   ";
        for (int i = row; i < row + 16; ++i) out << ' ' << v[size_t(i)] << ',';
        out << "  // " << hexByte(unsigned(row)) << "\n";
    }
    out << "};\n";
}

void writeFace(std::ostringstream& out, const FaceTables& t, const std::string& prefix, const std::string& object) {
    const FT_WinFNT_HeaderRec& h = t.header;
    out << "\n// " << t.faceName << ", from " << t.sourceName << ".\n";
    out << "namespace {\n\n";
    writeTable(out, "uint8_t", prefix + "Widths", t.widths);
    out << "\n";
    writeTable(out, "uint32_t", prefix + "Offsets", t.offsets);
    out << "\nconstexpr uint8_t " << prefix << "Bits[" << t.bits.size() << "] = {\n";
    for (size_t g = 0; g < t.placed.size(); ++g) {
        const auto [code, begin] = t.placed[g];
        const size_t end = g + 1 < t.placed.size() ? t.placed[g + 1].second : t.bits.size();
        out << "    // " << codeLabel(code) << (code == t.defaultChar ? " (default char)" : "") << ", "
            << t.widths[size_t(code)] << " wide\n";
        for (size_t i = begin; i < end; i += 16) {
            out << "   ";
            for (size_t j = i; j < end && j < i + 16; ++j) out << ' ' << hexByte(t.bits[j]) << ',';
            out << "\n";
        }
    }
    out << "};\n\n";
    out << "}  // namespace\n\n";
    out << "constinit const FontFace " << object << " = {\n"
        << "    .faceName = " << cString(t.faceName) << ",\n"
        << "    .pointSize = " << h.nominal_point_size << ",\n"
        << "    .height = " << h.pixel_height << ",\n"
        << "    .ascent = " << h.ascent << ",\n"
        << "    .descent = " << (h.pixel_height - h.ascent) << ",\n"
        << "    .internalLeading = " << h.internal_leading << ",\n"
        << "    .externalLeading = " << h.external_leading << ",\n"
        << "    .avgCharWidth = " << h.avg_width << ",\n"
        << "    .maxCharWidth = " << h.max_width << ",\n"
        << "    .weight = " << h.weight << ",\n"
        << "    .firstChar = " << t.firstChar << ",\n"
        << "    .lastChar = " << t.lastChar << ",\n"
        << "    .defaultChar = " << t.defaultChar << ",\n"
        << "    .breakChar = " << t.breakChar << ",\n"
        << "    .widths = " << prefix << "Widths,\n"
        << "    .offsets = " << prefix << "Offsets,\n"
        << "    .bits = " << prefix << "Bits,\n"
        << "    .bitsSize = " << t.bits.size() << ",\n"
        << "};\n";
}

std::string generate(const FaceTables& system, const FaceTables& sansSerif) {
    std::ostringstream out;
    out << "// Generated by tolvane_fontgen from " << system.sourceName << " and " << sansSerif.sourceName
        << ": do not edit.\n"
        << "// The glyphs are Wine's bitmap fonts, LGPL-2.1-or-later; see NOTICE.\n\n"
        << "#include \"platform/gdi/font.h\"\n\n"
        << "namespace gdi::fontdata {\n";
    writeFace(out, system, "system", "systemFace");
    writeFace(out, sansSerif, "sansSerif8", "sansSerif8Face");
    out << "\n}  // namespace gdi::fontdata\n";
    return out.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: tolvane_fontgen OUT.cpp SYSTEM.fon SANSSERIF.fon\n");
        return 2;
    }
    try {
        FT_Library rawLib = nullptr;
        if (FT_Init_FreeType(&rawLib) != 0) throw std::runtime_error("cannot start FreeType");
        const Library lib(rawLib);
        const FaceTables system = readFace(lib.get(), argv[2]);
        const FaceTables sansSerif = readFace(lib.get(), argv[3]);
        const std::string text = generate(system, sansSerif);

        // Written only once everything has been read, so a failure leaves no half file.
        std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
        file << text;
        file.close();
        if (!file) throw std::runtime_error(std::string(argv[1]) + ": cannot write");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tolvane_fontgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
