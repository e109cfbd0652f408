// Whole files read through the C library rather than with iostreams, whose
// locale set-up would cost a start-up more than the reading does. The
// headless host reads pictures this way.
//
// Paths are UTF-8 text on every system. On Windows they are opened through
// the wide calls, so that a name outside the ANSI code page (a Cyrillic
// user name in the profile's path) opens as it is written.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace base {

// std::fopen for a UTF-8 path; where it fails on a folder, errno is EISDIR.
std::FILE* openFile(const std::string& path, const char* mode);

// Opens path for reading as a descriptor, without waiting for a writer where
// the path is a pipe, and not inherited by child processes. -1 with errno
// set on failure: EISDIR where the path is a folder.
int openForReading(const std::string& path);

// Reads what is left of an open file, at most maxSize bytes. False, with
// the reason in error when it is not null, on a read error or a longer file.
bool readAll(std::FILE* file, size_t maxSize, std::vector<uint8_t>& out, std::string* error);

// Reads the file at path whole; the reasons name the path.
bool readFile(const std::string& path, size_t maxSize, std::vector<uint8_t>& out, std::string* error);

#ifdef _WIN32
// UTF-8 and the UTF-16 of Windows' wide calls; a malformed sequence becomes
// U+FFFD.
std::wstring wideFromUtf8(std::string_view utf8);
std::string utf8FromWide(std::wstring_view wide);
#endif

}  // namespace base
