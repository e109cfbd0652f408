/*
 * Turns the glyphs of a Windows bitmap font into lists of ink offsets, so that setting text later
 * needs no FreeType. Loading opens the font, checks its header and renders each character code
 * present to a 1-bit bitmap, whose set bits become points in a cell. Measuring and drawing both go
 * through one glyph lookup, which throws for a code without a glyph. A font set loads its two
 * fonts on first request and keeps them.
 */
#include "picdraw/bitmap_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_WINFONTS_H

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

namespace picdraw {

namespace {

struct LibraryDeleter {
    void operator()(FT_Library lib) const { FT_Done_FreeType(lib); }
};
struct FaceDeleter {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};

std::runtime_error fontError(const std::filesystem::path& path, const std::string& what) {
    return std::runtime_error(path.string() + ": " + what);
}

}  // namespace

BitmapFont BitmapFont::load(const std::filesystem::path& path) {
    FT_Library rawLib = nullptr;
    if (FT_Init_FreeType(&rawLib) != 0) throw fontError(path, "cannot start FreeType");
    // Declared before the face so that it is destroyed after it: FT_Done_FreeType also discards
    // the library's faces, and a later FT_Done_Face would touch freed memory.
    const std::unique_ptr<FT_LibraryRec_, LibraryDeleter> lib(rawLib);
    FT_Face rawFace = nullptr;
    if (FT_New_Face(lib.get(), path.c_str(), 0, &rawFace) != 0) throw fontError(path, "cannot open the font");
    const std::unique_ptr<FT_FaceRec_, FaceDeleter> face(rawFace);

    FT_WinFNT_HeaderRec header{};
    if (FT_Get_WinFNT_Header(face.get(), &header) != 0) throw fontError(path, "not a Windows bitmap font");
    if (face->num_charmaps < 1 || FT_Set_Charmap(face.get(), face->charmaps[0]) != 0)
        throw fontError(path, "the font has no character map");
    if (face->num_fixed_sizes < 1 || FT_Select_Size(face.get(), 0) != 0)
        throw fontError(path, "the font has no bitmap size");
    if (header.pixel_height < 1 || header.pixel_height > 64 || header.ascent > header.pixel_height)
        throw fontError(path, "the font header gives a bad height or ascent");

    BitmapFont font;
    font.height_ = header.pixel_height;
    // An int counter can pass 255; a byte-sized one would wrap to 0 and never end when last_char
    // is 255.
    for (int code = header.first_char; code <= header.last_char && code < 256; ++code) {
        // Index 0 means the font lacks this code; its slot stays empty and glyph() throws for it.
        if (FT_Get_Char_Index(face.get(), FT_ULong(code)) == 0) continue;
        if (FT_Load_Char(face.get(), FT_ULong(code), FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0)
            throw fontError(path, "cannot load the glyph of code " + std::to_string(code));
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO)
            throw fontError(path, "the glyph of code " + std::to_string(code) + " is not a 1-bit bitmap");
        Glyph glyph;
        // FreeType advances are in 1/64 pixel: 512 becomes 8.
        glyph.advance = int(slot->advance.x / 64);
        const unsigned pitch = unsigned(bitmap.pitch < 0 ? -bitmap.pitch : bitmap.pitch);
        for (unsigned r = 0; r < bitmap.rows; ++r) {
            // A negative pitch means the buffer holds the bottom row first.
            const unsigned char* row = bitmap.buffer + size_t(bitmap.pitch < 0 ? bitmap.rows - 1 - r : r) * pitch;
            // The leftmost pixel is the high bit of each byte: column 10 tests 0x20 in row[1].
            for (unsigned c = 0; c < bitmap.width; ++c)
                if (row[c / 8] & (0x80u >> (c % 8)))
                    glyph.ink.push_back({slot->bitmap_left + int(c), header.ascent - slot->bitmap_top + int(r)});
        }
        font.glyphs_[size_t(code)] = std::move(glyph);
    }
    return font;
}

const BitmapFont::Glyph& BitmapFont::glyph(unsigned char code) const {
    const std::optional<Glyph>& g = glyphs_[code];
    if (!g) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "0x%02X", unsigned(code));
        throw std::runtime_error(std::string("the font has no character ") + hex);
    }
    return *g;
}

int BitmapFont::width(std::string_view text) const {
    int w = 0;
    for (char c : text) w += glyph(static_cast<unsigned char>(c)).advance;
    return w;
}

// A missing character or a pixel off the canvas throws midway, leaving the ink already plotted in
// place.
void BitmapFont::draw(Canvas& canvas, Point topLeft, std::string_view text, uint8_t colour) const {
    Point pen = topLeft;
    for (char c : text) {
        const Glyph& g = glyph(static_cast<unsigned char>(c));
        for (Point p : g.ink) canvas.plot(pen + p, colour);
        pen.x += g.advance;
    }
}

// If loading throws, the slot stays empty and the next call tries again. The reference lasts as
// long as this FontSet.
const BitmapFont& FontSet::get(FontName name) {
    std::optional<BitmapFont>& slot = name == FontName::Sans ? sans_ : system_;
    if (!slot)
        slot =
            BitmapFont::load(dir_ / (name == FontName::Sans ? TOLVANE_SANS_SERIF_FON_NAME : TOLVANE_SYSTEM_FON_NAME));
    return *slot;
}

}  // namespace picdraw
