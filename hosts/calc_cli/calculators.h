/* tolvane-calc's calculators: each reads its options' texts as its input
   box reads its fields (the same truncation to the field's buffer, the same
   conversion, the same checks in the same order) and answers with the lines
   its result box paints and the values it computed them from. */
#pragma once

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "calc/result_line.h"

namespace calccli {

// The options given after the subcommand: "--volts" -> "10", a flag such as
// "--rms" -> "".
using Options = std::map<std::string, std::string>;

// A wrong command line: an unknown option or choice, a missing value.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A JSON number or string, already written as JSON.
struct Value {
    std::string name;
    std::string json;
};

struct Answer {
    std::vector<ResultLine> lines;
    std::vector<Value> values;
};

struct Calculator {
    const char* name;
    const char* help;  // its options, ranges and defaults, for --help
    std::vector<std::string> flags;   // options without a value
    std::vector<std::string> valued;  // options with a value
    // Empty when the input box would refuse the entry; throws UsageError.
    std::optional<Answer> (*run)(const Options&);
};

const std::vector<Calculator>& calculators();

}  // namespace calccli
