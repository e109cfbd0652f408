// Reading a help file from disk for the help window, with a message in the
// engine's own words for each way it can fail.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/help/help_file.h"

namespace help {

// Far beyond any help file; refuses a stray huge file before reading it.
constexpr size_t kMaxHelpFile = size_t(64) << 20;

struct Loaded {
    std::optional<HelpFile> file;
    std::string error;  // when file is empty: why, naming the path
};

// Reads and parses the file at path. Only a regular file is read: a folder,
// a pipe or a device is refused before any read, so nothing can block.
Loaded loadHelpFile(const std::string& path);

}  // namespace help
