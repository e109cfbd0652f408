// The virtual screen as a PNG file, and back.
#pragma once

#include <optional>
#include <string>

#include "platform/gdi/framebuffer.h"

namespace host {

// Writes fb as an 8-bit RGB PNG. The bytes depend only on the pixels: a fixed
// compression level, no filters chosen by heuristics, no time stamp. On
// failure returns false and, when error is not null, says why. Pixels of the
// colour transparent, when given, are marked see-through (a tRNS chunk).
bool writePng(const std::string& path, const gdi::Framebuffer& fb, std::string* error,
              std::optional<gdi::Pixel> transparent = std::nullopt);

// Reads an 8-bit RGB or RGBA PNG without interlacing (what writePng writes,
// and what image tools usually write for such pictures); alpha is dropped.
// Returns nothing, with the reason in error when it is not null, for a file
// that cannot be read, is not such a PNG or is damaged.
std::optional<gdi::Framebuffer> readPng(const std::string& path, std::string* error);

}  // namespace host
