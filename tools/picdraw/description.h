// The picture description language: header lines, drawing statements,
// schematic symbols and macros (see tools/picdraw/README.md).
#pragma once

#include <filesystem>
#include <string_view>

#include "picdraw/picture.h"
#include "picdraw/tokens.h"

namespace picdraw {

// Draws the picture that `text` describes. Label fonts are read from
// `fontDir` when a statement first needs them. Throws DescriptionError.
Picture drawDescription(std::string_view text, const std::filesystem::path& fontDir);

}  // namespace picdraw
