// The runner's `dump`: the platform's state as one line of JSON.
#pragma once

#include <string>

namespace headless {

std::string dumpState();
// A JSON string literal of Windows-1252 text.
std::string jsonString(const std::string& text);

}  // namespace headless
