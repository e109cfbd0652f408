/* tolvane-calc's output: the result lines as text or as JSON, and the
   program's own input-error text. */
#pragma once

#include <ostream>
#include <string>

#include "hosts/calc_cli/calculators.h"

namespace calccli {

// One line per result line, in painting order, without its leading blanks.
void printLines(std::ostream& out, const Answer& answer);

// {"calculator": name, "lines": [...], "values": {...}} on one line.
void printJson(std::ostream& out, const std::string& name, const Answer& answer);

// The text of the program's string 10, its line breaks as newlines.
std::string inputErrorText();

}  // namespace calccli
