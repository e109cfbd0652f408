// The two Windows bitmap fonts that labels are set in, read once with
// FreeType into 1-bit glyph cells.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "picdraw/picture.h"

namespace picdraw {

class BitmapFont {
public:
    // Reads face 0 of a .fon file. Throws std::runtime_error if it cannot.
    static BitmapFont load(const std::filesystem::path& path);

    int height() const { return height_; }
    // Width in pixels of `text` (Windows-1252 codes). Throws std::runtime_error
    // naming the first character that the font does not have.
    int width(std::string_view text) const;
    // Sets the ink pixels of `text` with the top left of its first cell at `topLeft`.
    void draw(Canvas& canvas, Point topLeft, std::string_view text, uint8_t colour) const;

private:
    struct Glyph {
        int advance = 0;
        std::vector<Point> ink;  // offsets from the cell's top left
    };
    const Glyph& glyph(unsigned char code) const;

    int height_ = 0;
    std::array<std::optional<Glyph>, 256> glyphs_;
};

enum class FontName { Sans, System };

// The fonts of a picture, loaded from `dir` the first time each is asked for.
class FontSet {
public:
    explicit FontSet(std::filesystem::path dir) : dir_(std::move(dir)) {}
    const BitmapFont& get(FontName name);

private:
    std::filesystem::path dir_;
    std::optional<BitmapFont> sans_;
    std::optional<BitmapFont> system_;
};

}  // namespace picdraw
