/* tolvane-calc's output: the result lines as text or as JSON, and the
   program's own input-error text. */
#pragma once

#include <string>

#include "calc_cli/calculators.h"

namespace calccli {

// One line per result line, in painting order, without its leading blanks.
std::string LinesText(const Answer& answer);

// {"calculator": name, "status": "ok" or "error", ["error": the box's error
// line,] "inputs": {...}, "results": {...}, "lines": [...]} on one line.
std::string JsonText(const std::string& name, const Answer& answer);

// {"calculator": name, "status": "refused", "option": ..., "value": the
// option's text, "reason": ...} on one line.
std::string RefusalJson(const std::string& name, const Refused& refused);

// {"calculator": name, "status": "usage error", "reason": ...} on one line.
std::string UsageJson(const std::string& name, const std::string& reason);

// The text of the program's string 10, its line breaks as newlines.
std::string InputErrorText();

}  // namespace calccli
