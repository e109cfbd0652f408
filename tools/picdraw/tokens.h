// Splitting a picture description into lines of words and quoted strings.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace picdraw {

// A fault in a description, with the number of the line it was found on.
struct DescriptionError : std::runtime_error {
    DescriptionError(int at, const std::string& message) : std::runtime_error(message), line(at) {}
    int line;
};

struct Token {
    enum class Kind { Word, String };
    Kind kind = Kind::Word;
    std::string text;  // a string's text is in Windows-1252, as the fonts are
};

struct SourceLine {
    int number = 0;
    std::vector<Token> tokens;  // never empty
};

// Every line that holds a statement. Words are separated by blanks; a string
// is written in double quotes with \" and \\ inside and is read as UTF-8;
// `#` outside a string starts a comment.
std::vector<SourceLine> splitDescription(std::string_view text);

}  // namespace picdraw
