// The script runner's line language: splitting a line into its words.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace headless {

// The words of a line: blanks separate them; a word in double quotes may
// hold blanks, with \" and \\ inside. An empty result is a line to skip
// (blank, or a comment starting with #). Nothing, with a reason, when a
// quote is left open or an escape is unknown.
std::optional<std::vector<std::string>> splitLine(std::string_view line, std::string* error);

// A keystroke as the `key` command names it: "Enter", "Alt+F4", "Shift+End", "a".
struct KeyStroke {
    int key = 0;  // virtual-key code
    bool shift = false, ctrl = false, alt = false;
    char ch = 0;  // the character the key types with no Ctrl or Alt, or 0
};
std::optional<KeyStroke> parseKey(std::string_view name);

// A target text compared as the runner compares it: "&" markers removed
// ("&&" is a literal "&") and blanks trimmed at both ends.
std::string normalizeTarget(std::string_view text);

}  // namespace headless
