/*
 * next() skips blanks and comments, looks at the character it stands on and passes control to the
 * reader for that kind of token, which moves pos_ past it. The readers share pos_, line_ and
 * lineStart_; the last tells whether a '#' may open a directive. Newlines must be consumed through
 * take(), because that is where lines are counted. Any fault leaves through fail() as a
 * CompileError. In header mode the loop runs on until it meets a directive or the end.
 */
#include "rc/lexer.h"

#include <cctype>
#include <cstdio>

#include "rc/compile_error.h"

namespace rc {
namespace {

// The cast matters: a negative char passed to the <cctype> functions is undefined behaviour.
bool isIdentifierStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool isIdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // Also the result for the '\0' that peek() gives at the end, so digit loops stop there by
    // themselves.
    return -1;
}

std::string describe(char c) {
    auto byte = static_cast<unsigned char>(c);
    if (std::isprint(byte)) return std::string("'") + c + "'";
    char text[16];
    std::snprintf(text, sizeof text, "byte 0x%02X", byte);
    return text;
}

std::string trim(const std::string& s) {
    size_t first = 0, last = s.size();
    while (first < last && isBlank(s[first])) ++first;
    while (last > first && isBlank(s[last - 1])) --last;
    return s.substr(first, last - first);
}

}  // namespace

Lexer::Lexer(const std::string& file, std::string bytes, Mode mode, int firstLine)
    : file_(file), bytes_(std::move(bytes)), mode_(mode), line_(firstLine) {}

// A zero byte in the input looks the same as the end here; loops that must tell them apart ask
// atEnd().
char Lexer::peek(size_t ahead) const { return pos_ + ahead < bytes_.size() ? bytes_[pos_ + ahead] : '\0'; }

// Does not check for the end, so callers must know that a character is left.
char Lexer::take() {
    char c = bytes_[pos_++];
    if (c == '\n') ++line_;
    return c;
}

void Lexer::fail(int line, const std::string& message) const { throw CompileError(file_, line, message); }

Token Lexer::make(Token::Kind kind, int line) const {
    Token t;
    t.kind = kind;
    // A pointer to the caller's string, not a copy, hence the lifetime rule on the constructor.
    t.file = &file_;
    t.line = line;
    return t;
}

void Lexer::skipBlockComment() {
    int start = line_;
    pos_ += 2;
    while (!atEnd()) {
        if (peek() == '*' && peek(1) == '/') {
            pos_ += 2;
            return;
        }
        take();
    }
    fail(start, "unterminated comment");
}

bool Lexer::skipSpace() {
    while (!atEnd()) {
        char c = peek();
        if (c == '\n') {
            take();
            // Only a newline outside comments sets this. A block comment leaves it unchanged, so a
            // '#' after a comment at the start of a line still opens a directive.
            lineStart_ = true;
        } else if (isBlank(c)) {
            take();
        } else if (c == '/' && peek(1) == '/') {
            while (!atEnd() && peek() != '\n') take();
        } else if (c == '/' && peek(1) == '*') {
            skipBlockComment();
        } else {
            return true;
        }
    }
    return false;
}

Token Lexer::readDirective() {
    Token t = make(Token::Kind::Directive, line_);
    take();  // '#'
    std::string text;
    while (!atEnd() && peek() != '\n') {
        char c = peek();
        if (c == '\\' && (peek(1) == '\n' || (peek(1) == '\r' && peek(2) == '\n'))) {
            // Eats the backslash, a possible '\r' and the newline. The directive goes on with a
            // space in their place, while its token keeps the number of the first line.
            while (take() != '\n') {
            }
            text += ' ';
        } else if (c == '/' && peek(1) == '/') {
            while (!atEnd() && peek() != '\n') take();
        } else if (c == '/' && peek(1) == '*') {
            skipBlockComment();
            text += ' ';
        } else if (c == '"') {
            // Copied as written, so that "//" in a file name is no comment.
            text += take();
            while (!atEnd() && peek() != '\n' && peek() != '"') text += take();
            if (!atEnd() && peek() == '"') text += take();
        } else {
            text += take();
        }
    }
    // Also drops the '\r' of a CRLF line end. The newline itself was left unread for skipSpace(),
    // which needs it to set lineStart_.
    t.text = trim(text);
    return t;
}

Token Lexer::readNumber() {
    Token t = make(Token::Kind::Number, line_);
    size_t start = pos_;
    uint64_t value = 0;
    bool hex = peek() == '0' && (peek(1) == 'x' || peek(1) == 'X');
    int digits = 0;
    auto tooLarge = [&] { fail(t.line, "number too large: " + bytes_.substr(start, pos_ - start)); };
    if (hex) {
        pos_ += 2;
        while (hexDigit(peek()) >= 0) {
            value = value * 16 + uint64_t(hexDigit(take()));
            // Checked after each digit, so the 64-bit value cannot overflow before the limit is
            // noticed.
            if (value > 0xFFFFFFFFu) tooLarge();
            ++digits;
        }
    } else {
        // A leading zero does not mean octal: 010 is ten.
        while (std::isdigit(static_cast<unsigned char>(peek()))) {
            value = value * 10 + uint64_t(take() - '0');
            if (value > 0xFFFFFFFFu) tooLarge();
            ++digits;
        }
    }
    while (peek() == 'L' || peek() == 'l' || peek() == 'U' || peek() == 'u') {
        char suffix = take();
        if (suffix == 'L' || suffix == 'l') t.isLong = true;
    }
    // Catches "0x" without digits and letters run into a number, as in 12AB; the rest is taken
    // first so that the message shows the whole word.
    if (digits == 0 || isIdentifierChar(peek())) {
        while (isIdentifierChar(peek())) take();
        fail(t.line, "bad number '" + bytes_.substr(start, pos_ - start) + "'");
    }
    t.value = uint32_t(value);
    t.text = bytes_.substr(start, pos_ - start);
    return t;
}

Token Lexer::readString() {
    Token t = make(Token::Kind::String, line_);
    take();  // the opening quote
    for (;;) {
        if (atEnd() || peek() == '\n') fail(t.line, "unterminated string");
        char c = take();
        if (c == '"') {
            // A doubled quote stands for one quote: "a""b" gives a"b.
            if (peek() != '"') return t;
            t.text += take();
        } else if (c == '\\') {
            if (atEnd() || peek() == '\n') fail(t.line, "unterminated string");
            char e = take();
            switch (e) {
                case 'r':
                    t.text += '\r';
                    break;
                case 'n':
                    t.text += '\n';
                    break;
                case 't':
                    t.text += '\t';
                    break;
                case 'a':
                    t.text += '\x08';
                    break;  // right-aligns the rest of a menu item
                case '\\':
                    t.text += '\\';
                    break;
                case '"':
                    t.text += '"';
                    break;
                case '0':
                    t.text += '\0';
                    // Takes a single digit, so \012 is a zero byte followed by the characters 1
                    // and 2.
                    break;
                case 'x':
                case 'X': {
                    int value = 0, digits = 0;
                    // At most two digits are read: \x414 gives the character 0x41 and then a plain
                    // 4.
                    while (digits < 2 && hexDigit(peek()) >= 0) {
                        value = value * 16 + hexDigit(take());
                        ++digits;
                    }
                    if (digits == 0) fail(line_, "\\x without hex digits in a string");
                    t.text += char(value);
                    break;
                }
                default:
                    fail(line_, "unknown escape sequence '\\" + std::string(1, e) + "' in a string");
            }
        } else {
            t.text += c;
        }
    }
}

Token Lexer::readIdentifier() {
    Token t = make(Token::Kind::Identifier, line_);
    while (isIdentifierChar(peek())) t.text += take();
    return t;
}

void Lexer::skipHeaderToken() {
    char c = peek();
    // Literals are skipped as a unit so that comment marks inside them are not taken for comments.
    // An unmatched quote costs no more than the rest of its line.
    if (c == '"' || c == '\'') {
        take();
        while (!atEnd() && peek() != '\n' && peek() != c) {
            if (take() == '\\' && !atEnd() && peek() != '\n') take();
        }
        if (!atEnd() && peek() == c) take();
    } else if (isIdentifierChar(c)) {
        while (isIdentifierChar(peek())) take();
    } else {
        // Taking at least one character here keeps the loop in next() moving.
        take();
    }
}

Token Lexer::next() {
    for (;;) {
        if (!skipSpace()) return make(Token::Kind::End, line_);
        char c = peek();
        bool startOfLine = lineStart_;
        // Cleared before any token is read, so a later '#' on the same line is no directive; in a
        // script it ends in the error below.
        lineStart_ = false;
        if (c == '#' && startOfLine) return readDirective();
        if (mode_ == Mode::Header) {
            skipHeaderToken();
            continue;
        }
        if (std::isdigit(static_cast<unsigned char>(c))) return readNumber();
        if (c == '"') return readString();
        if (isIdentifierStart(c)) return readIdentifier();
        // Signs are tokens of their own, so -1 comes back as '-' and then the number 1.
        static const std::string punctuation = ",|+-(){}";
        if (punctuation.find(c) != std::string::npos) {
            Token t = make(Token::Kind::Punct, line_);
            t.text = std::string(1, take());
            return t;
        }
        fail(line_, "unexpected character " + describe(c));
    }
}

}  // namespace rc
