// The style constants a script may name without defining them: window,
// dialog, button, static, edit, list box, combo box and scroll bar styles,
// with their documented values, and the dialog result ids.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace rc {

std::optional<uint32_t> builtInSymbol(const std::string& name);

}  // namespace rc
