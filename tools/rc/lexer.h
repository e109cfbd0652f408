// Splits the bytes of one script or header into tokens. Comments are
// skipped; a line whose first non-blank character is '#' comes back whole as
// a Directive token. In header mode only directives are returned: the rest
// of a C or C++ header is skipped, as the resource compiler of Windows does.
#pragma once

#include <string>

#include "rc/token.h"

namespace rc {

class Lexer {
public:
    enum class Mode { Script, Header };

    // file must outlive the lexer and the tokens it gives.
    Lexer(const std::string& file, std::string bytes, Mode mode, int firstLine = 1);

    Token next();
    const std::string& file() const { return file_; }

private:
    bool atEnd() const { return pos_ >= bytes_.size(); }
    char peek(size_t ahead = 0) const;
    char take();
    // Skips blanks, newlines and comments; false at the end of the input.
    bool skipSpace();
    void skipBlockComment();
    Token readDirective();
    Token readNumber();
    Token readString();
    Token readIdentifier();
    void skipHeaderToken();
    Token make(Token::Kind kind, int line) const;
    [[noreturn]] void fail(int line, const std::string& message) const;

    const std::string& file_;
    std::string bytes_;
    Mode mode_;
    size_t pos_ = 0;
    int line_;
    bool lineStart_ = true;
};

}  // namespace rc
