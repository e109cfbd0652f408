/*
 * Turns script text into values that can be acted on: a line into words, a key name into a virtual
 * key with its modifiers and typed character, and a target text into its comparable form. The
 * functions share no mutable state and do not call one another, so they can be used in any order.
 * The two parsers answer bad input with nullopt, and only the splitter can also give a reason.
 */
#include "headless/script.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "win16.h"

namespace headless {

std::optional<std::vector<std::string>> splitLine(std::string_view line, std::string* error) {
    std::vector<std::string> words;
    size_t i = 0;
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (i < line.size() && blank(line[i])) ++i;
    // A # starts a comment only as the first character after leading blanks; in "say #1" it
    // belongs to the second word.
    if (i == line.size() || line[i] == '#') return words;
    while (i < line.size()) {
        std::string word;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\') {
                    // A backslash that ends the line is caught here, before the check for an open
                    // quote, so line[i] is never read past the end.
                    if (i == line.size() || (line[i] != '"' && line[i] != '\\')) {
                        if (error) *error = "unknown escape in quoted text (only \\\" and \\\\ are allowed)";
                        return std::nullopt;
                    }
                    c = line[i++];
                }
                word += c;
            }
            if (!closed) {
                if (error) *error = "unterminated quoted text";
                return std::nullopt;
            }
            if (i < line.size() && !blank(line[i])) {
                if (error) *error = "quoted text must be followed by a blank";
                return std::nullopt;
            }
        } else {
            while (i < line.size() && !blank(line[i])) word += line[i++];
        }
        // A quoted "" is pushed as an empty word, so such a line differs from one to skip.
        words.push_back(std::move(word));
        while (i < line.size() && blank(line[i])) ++i;
    }
    return words;
}

std::optional<KeyStroke> parseKey(std::string_view name) {
    KeyStroke k;
    for (;;) {
        size_t plus = name.find('+');
        // A plus at the very end is no separator: "Ctrl++" leaves "+", which matches no key below
        // and gives nullopt.
        if (plus == std::string_view::npos || plus + 1 == name.size()) break;
        std::string_view mod = name.substr(0, plus);
        if (mod == "Shift") k.shift = true;
        else if (mod == "Ctrl")
            k.ctrl = true;
        else if (mod == "Alt")
            k.alt = true;
        else
            return std::nullopt;
        name.remove_prefix(plus + 1);
    }
    static const std::map<std::string_view, int> named = {
        {"Enter", VK_RETURN},  {"Escape", VK_ESCAPE}, {"Tab", VK_TAB},   {"Space", VK_SPACE},  {"Backspace", VK_BACK},
        {"Delete", VK_DELETE}, {"Insert", VK_INSERT}, {"Left", VK_LEFT}, {"Right", VK_RIGHT},  {"Up", VK_UP},
        {"Down", VK_DOWN},     {"Home", VK_HOME},     {"End", VK_END},   {"PageUp", VK_PRIOR}, {"PageDown", VK_NEXT},
        {"Shift", VK_SHIFT},   {"Ctrl", VK_CONTROL},  {"Alt", VK_MENU},
    };
    if (auto it = named.find(name); it != named.end()) {
        k.key = it->second;
        // A modifier is pressed once: Alt+Alt names no keystroke.
        if ((k.key == VK_SHIFT && k.shift) || (k.key == VK_CONTROL && k.ctrl) || (k.key == VK_MENU && k.alt))
            return std::nullopt;
        if (k.key == VK_SPACE && !k.ctrl && !k.alt) k.ch = ' ';
        return k;
    }
    auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    // F1 to F12: at most two digits, so that a long run of them cannot overflow stoi.
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F' && std::all_of(name.begin() + 1, name.end(), digit)) {
        int n = std::stoi(std::string(name.substr(1)));
        if (n < 1 || n > 12) return std::nullopt;
        // Relies on the function keys having consecutive codes: F4 gives VK_F1 + 3.
        k.key = VK_F1 + n - 1;
        return k;
    }
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) {
        char c = name[0];
        // Letters and digits have their upper-case ASCII code as virtual key, so "a" and "A" both
        // give 0x41.
        k.key = std::toupper(static_cast<unsigned char>(c));
        if (!k.ctrl && !k.alt) {
            bool upperCase = std::isupper(static_cast<unsigned char>(c)) || k.shift;
            k.ch =
                std::isalpha(static_cast<unsigned char>(c)) ? char(upperCase ? std::toupper(c) : std::tolower(c)) : c;
            // "A" and "Shift+a" give the same keystroke, Shift held and 'A' typed. With Ctrl or
            // Alt the letter's case adds no Shift, so "Ctrl+A" equals "Ctrl+a".
            if (std::isupper(static_cast<unsigned char>(c))) k.shift = true;
        }
        return k;
    }
    return std::nullopt;
}

std::string normalizeTarget(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            // Pairs are taken from the left: "&&&File" becomes "&File", the third marker being
            // dropped. A lone & at the end is dropped too.
            if (i + 1 < text.size() && text[i + 1] == '&') {
                out += '&';
                ++i;
            }
            continue;
        }
        out += text[i];
    }
    // Trimming comes after the markers are gone, so "& Open" also loses its blank.
    size_t a = out.find_first_not_of(" \t"), b = out.find_last_not_of(" \t");
    return a == std::string::npos ? "" : out.substr(a, b - a + 1);
}

}  // namespace headless
