// The one kind of failure the resource compiler reports: a message tied to a
// place in a script, printed as "FILE:LINE: message".
#pragma once

#include <stdexcept>
#include <string>

namespace rc {

class CompileError : public std::runtime_error {
public:
    CompileError(std::string file, int line, const std::string& message)
        : std::runtime_error(message), file_(std::move(file)), line_(line) {}

    const std::string& file() const { return file_; }
    int line() const { return line_; }

private:
    std::string file_;
    int line_;
};

}  // namespace rc
