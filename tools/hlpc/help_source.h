// The help compiler's front end: help source text (the language described in
// platform/help/FORMAT.md) to a checked help document.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/help/help_file.h"

namespace hlpc {

struct Diagnostic {
    int line;  // 1-based line of the source
    std::string message;
};

struct Compiled {
    std::optional<help::HelpFile> file;  // set when there are no errors
    std::vector<Diagnostic> errors;      // in line order
};

Compiled compileHelpSource(std::string_view source);

}  // namespace hlpc
