// A token of the resource-script language.
#pragma once

#include <cstdint>
#include <string>

namespace rc {

struct Token {
    enum class Kind { End, Identifier, Number, String, Punct, Directive };

    Kind kind = Kind::End;
    // Identifier: its name; Number: its spelling; String: its bytes, escapes
    // resolved; Punct: the character; Directive: the line after '#',
    // comments removed.
    std::string text;
    uint32_t value = 0;   // Number: its value, modulo 2^32
    bool isLong = false;  // Number: written with an L suffix
    const std::string* file = nullptr;
    int line = 0;

    bool is(char punct) const { return kind == Kind::Punct && text.size() == 1 && text[0] == punct; }
};

}  // namespace rc
