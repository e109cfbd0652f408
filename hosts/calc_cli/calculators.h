/* tolvane-calc's calculators: each reads its options' texts as its input
   box reads its fields (the same truncation to the field's buffer, the same
   conversion, the same checks in the same order) and answers with the lines
   its result box paints, the values it read, and every result as a number,
   taken from the lines as the box shows it, with the unrounded value where
   the box rounds it. */
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "result_line.h"

namespace calccli {

// The options given after the subcommand: "--volts" -> "10", a flag such as
// "--rms" -> "".
using Options = std::map<std::string, std::string>;

// A wrong command line: an unknown option or choice, a missing value.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// An entry refused: a value that is not wholly a number (status 2, unless
// --as-typed asks for the box's reading), or one the input box refuses
// (status 1), with the option, its text as given and why.
struct Refused {
    int status;
    std::string option;
    std::string value;
    std::string reason;
};
constexpr int notANumber = 2;
constexpr int outOfRange = 1;

// A JSON object's members, each value already written as JSON.
struct JsonObject {
    std::vector<std::pair<std::string, std::string>> members;

    void add(const std::string& name, const std::string& json) { members.emplace_back(name, json); }
    std::string text() const;
};

struct Answer {
    std::vector<ResultLine> lines;
    JsonObject inputs;
    JsonObject results;
    // The box's own error line when it reports the design as unusable, else empty.
    std::string error;
};

// What reading the options noticed: text a field would ignore (with
// --as-typed), a field's cut, one note each.
using Notes = std::vector<std::string>;

struct Calculator {
    const char* name;
    const char* help;                 // its options, ranges and defaults, for --help
    std::vector<std::string> flags;   // options without a value
    std::vector<std::string> valued;  // options with a value
    // Throws Refused when the entry is refused, UsageError for a wrong option.
    Answer (*run)(const Options&, Notes&);
};

const std::vector<Calculator>& calculators();

// The length of the number at the start of text as the boxes read it: blanks,
// a sign, digits with an optional point and, unless whole, an exponent. 0
// when the text begins with no number.
size_t NumberLength(const std::string& text, bool whole);

std::string JsonString(const std::string& s);

}  // namespace calccli
