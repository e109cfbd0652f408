/*
 * splitDescription() cuts the text at newlines and hands each line with its number to splitLine(),
 * which collects words and quoted strings. Characters of strings pass through appendCharacter(),
 * which turns UTF-8 into single bytes, while words are copied byte for byte. A fault throws
 * DescriptionError with the line number, so no partial result is returned.
 */
#include "picdraw/tokens.h"

#include <cstdint>
#include <string>
#include <utility>

namespace picdraw {

namespace {

// Counting '\r' as a blank lets files with CRLF line ends through, since lines are cut at '\n'
// alone.
bool blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Appends the character starting at line[i] to `out` in Windows-1252 and
// returns the index after it. Only the codes that Latin-1 and Windows-1252
// share (U+0020..U+007E, U+00A0..U+00FF) are taken.
size_t appendCharacter(std::string_view line, size_t i, std::string& out, int number) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(line[k]); };
    uint32_t code = byte(i);
    size_t next = i + 1;
    if (code >= 0x80) {
        const bool twoBytes = (code & 0xE0) == 0xC0 && next < line.size() && (byte(next) & 0xC0) == 0x80;
        if (!twoBytes) throw DescriptionError(number, "a string holds a character that the fonts do not have");
        // Joins the low 5 bits of the first byte to the low 6 of the second: C3 A9 gives (3 << 6)
        // | 0x29 = 0xE9.
        code = ((code & 0x1F) << 6) | (byte(next) & 0x3F);
        ++next;
    }
    if (code < 0x20 || code == 0x7F || (code >= 0x80 && code < 0xA0))
        throw DescriptionError(number, "a string holds a character that the fonts do not have");
    out.push_back(static_cast<char>(code));
    return next;
}

std::vector<Token> splitLine(std::string_view line, int number) {
    std::vector<Token> tokens;
    size_t i = 0;
    while (i < line.size()) {
        if (blank(line[i])) {
            ++i;
            continue;
        }
        // This test is reached only where a token would start, so a # inside a word, as in a#b,
        // stays part of the word.
        if (line[i] == '#') break;
        Token token;
        if (line[i] == '"') {
            token.kind = Token::Kind::String;
            ++i;
            for (;;) {
                if (i >= line.size()) throw DescriptionError(number, "a string is not closed");
                if (line[i] == '"') break;
                if (line[i] == '\\') {
                    if (i + 1 >= line.size() || (line[i + 1] != '"' && line[i + 1] != '\\'))
                        throw DescriptionError(number, "only \\\" and \\\\ may follow a backslash in a string");
                    // Stepping over the backslash hands the escaped character straight to
                    // appendCharacter(), so an escaped quote is not tested as the closing one.
                    ++i;
                }
                i = appendCharacter(line, i, token.text, number);
            }
            ++i;
            if (i < line.size() && !blank(line[i])) throw DescriptionError(number, "a blank must follow a string");
        } else {
            while (i < line.size() && !blank(line[i])) {
                if (line[i] == '"') throw DescriptionError(number, "a string must start after a blank");
                token.text.push_back(line[i++]);
            }
        }
        // Reached for "" as well, so an empty string still counts as a token.
        tokens.push_back(std::move(token));
    }
    return tokens;
}

}  // namespace

std::vector<SourceLine> splitDescription(std::string_view text) {
    std::vector<SourceLine> lines;
    int number = 0;
    size_t start = 0;
    // The test includes start == size, so empty text and text ending in a newline give one last
    // empty line. When no newline is left, start becomes size + 1 and the loop ends.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        ++number;
        std::vector<Token> tokens = splitLine(text.substr(start, end - start), number);
        // Lines without tokens are dropped but still counted, which keeps the numbers equal to
        // those in the file.
        if (!tokens.empty()) lines.push_back({number, std::move(tokens)});
        start = end + 1;
    }
    return lines;
}

}  // namespace picdraw
