// The style constants a script may name without defining them: window,
// dialog, button, static, edit, list box, combo box and scroll bar styles,
// with their documented values, and the dialog result ids.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace rc {

// Combo box and scroll bar styles, which the program-facing header leaves
// out because no program code uses them.
inline constexpr uint32_t CBS_SIMPLE = 0x0001, CBS_DROPDOWN = 0x0002, CBS_DROPDOWNLIST = 0x0003,
                          CBS_AUTOHSCROLL = 0x0040, CBS_SORT = 0x0100, CBS_HASSTRINGS = 0x0200;
inline constexpr uint32_t SBS_HORZ = 0x0000, SBS_VERT = 0x0001;

std::optional<uint32_t> builtInSymbol(const std::string& name);

}  // namespace rc
