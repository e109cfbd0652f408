// Whole files read through the C library rather than with iostreams, whose
// locale set-up would cost a start-up more than the reading does. The
// headless host reads pictures this way.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace base {

// Reads what is left of an open file, at most maxSize bytes. False, with
// the reason in error when it is not null, on a read error or a longer file.
bool readAll(std::FILE* file, size_t maxSize, std::vector<uint8_t>& out, std::string* error);

// Reads the file at path whole; the reasons name the path.
bool readFile(const std::string& path, size_t maxSize, std::vector<uint8_t>& out, std::string* error);

}  // namespace base
