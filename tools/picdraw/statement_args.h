// Reading the arguments of one statement, word by word, with errors that
// name the line and what was expected.
#pragma once

#include <string>
#include <string_view>

#include "picdraw/raster.h"
#include "picdraw/symbols.h"
#include "picdraw/tokens.h"

namespace picdraw {

class StatementArgs {
public:
    // Points are moved by `offset` (the place a macro is used at).
    StatementArgs(const SourceLine& line, Point offset) : line_(line), offset_(offset) {}

    int line() const { return line_.number; }
    const std::string& name() const { return line_.tokens.front().text; }
    bool done() const { return next_ >= line_.tokens.size(); }
    bool nextIsString() const;

    // Takes the next word if it is `keyword`.
    bool take(std::string_view keyword);
    std::string word(std::string_view what);
    std::string string(std::string_view what);
    int number(std::string_view what, int low, int high);
    Point point(std::string_view what);
    Direction direction();
    // Fails if anything is left over.
    void finish() const;

    [[noreturn]] void fail(const std::string& message) const;

private:
    const Token& next(std::string_view what);

    const SourceLine& line_;
    Point offset_;
    size_t next_ = 1;  // token 0 is the statement's name
};

}  // namespace picdraw
