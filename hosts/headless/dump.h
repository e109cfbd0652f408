// The runner's `dump`: the platform's state as one line of JSON.
#pragma once

#include <string>

namespace headless {

// With the text of the host's clipboard, when it holds any.
std::string dumpState(const std::string& clipboard = {});
// A JSON string literal of Windows-1252 text.
std::string jsonString(const std::string& text);
// A JSON string literal of a file's path: UTF-8 on every host, as the
// program's own path is passed on to it; a path that is not UTF-8 reads as
// Windows-1252.
std::string jsonPath(const std::string& path);

}  // namespace headless
