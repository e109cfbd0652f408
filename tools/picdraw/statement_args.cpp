/*
 * Reads the tokens of one statement from left to right, checking each as it is taken. Callers ask
 * for values in the order the statement expects, try optional keywords with take(), and call
 * finish() last to reject leftovers. The reads share the cursor next_, and failures throw a
 * DescriptionError with the line's number.
 */
#include "picdraw/statement_args.h"

#include <charconv>

namespace picdraw {

namespace {

// from_chars stops at the first character that does not fit, so the end check rejects 12px. It
// takes a minus sign but no plus or leading blanks, and reports overflow as an error.
bool parseInt(std::string_view text, int& value) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

constexpr int kCoordinateLimit = 100000;

}  // namespace

void StatementArgs::fail(const std::string& message) const { throw DescriptionError(line_.number, message); }

const Token& StatementArgs::next(std::string_view what) {
    if (done()) fail(name() + ": " + std::string(what) + " is missing");
    return line_.tokens[next_++];
}

bool StatementArgs::nextIsString() const { return !done() && line_.tokens[next_].kind == Token::Kind::String; }

bool StatementArgs::take(std::string_view keyword) {
    // A quoted string never counts as a keyword, and the cursor stays put on a mismatch, so
    // callers can try several keywords in turn.
    if (done() || nextIsString() || line_.tokens[next_].text != keyword) return false;
    ++next_;
    return true;
}

std::string StatementArgs::word(std::string_view what) {
    const Token& t = next(what);
    if (t.kind != Token::Kind::Word) fail(name() + ": expected " + std::string(what) + ", found a string");
    return t.text;
}

std::string StatementArgs::string(std::string_view what) {
    const Token& t = next(what);
    if (t.kind != Token::Kind::String)
        fail(name() + ": expected " + std::string(what) + " in quotes, found '" + t.text + "'");
    return t.text;
}

int StatementArgs::number(std::string_view what, int low, int high) {
    const std::string text = word(what);
    int value = 0;
    if (!parseInt(text, value))
        fail(name() + ": expected " + std::string(what) + " (a whole number), found '" + text + "'");
    if (value < low || value > high)
        fail(name() + ": " + std::string(what) + " must be from " + std::to_string(low) + " to " +
             std::to_string(high));
    return value;
}

Point StatementArgs::point(std::string_view what) {
    const std::string text = word(what);
    const size_t comma = text.find(',');
    Point p;
    // An empty half fails in parseInt, and so does a second comma: 1,2,3 leaves "2,3" for y.
    if (comma == std::string::npos || !parseInt(std::string_view(text).substr(0, comma), p.x) ||
        !parseInt(std::string_view(text).substr(comma + 1), p.y))
        fail(name() + ": expected " + std::string(what) + " as X,Y, found '" + text + "'");
    if (p.x < -kCoordinateLimit || p.x > kCoordinateLimit || p.y < -kCoordinateLimit || p.y > kCoordinateLimit)
        fail(name() + ": the point '" + text + "' is far outside any picture");
    // The limit applies to the written values, before the offset is added: 5,-3 with offset
    // (10,20) gives (15,17).
    return p + offset_;
}

Direction StatementArgs::direction() {
    const std::string text = word("a direction");
    if (text == "right") return Direction::Right;
    if (text == "down") return Direction::Down;
    if (text == "left") return Direction::Left;
    if (text == "up") return Direction::Up;
    // fail always throws, so the function cannot run off its end without a value.
    fail(name() + ": expected a direction (right, down, left or up), found '" + text + "'");
}

void StatementArgs::finish() const {
    if (done()) return;
    const Token& t = line_.tokens[next_];
    fail(name() + ": unexpected " + (t.kind == Token::Kind::String ? "string \"" + t.text + "\"" : "'" + t.text + "'"));
}

}  // namespace picdraw
