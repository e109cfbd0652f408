// Compiles the statements of a resource script: DIALOG, MENU, STRINGTABLE,
// BITMAP, ICON, RCDATA and program-defined types.
#pragma once

#include <vector>

#include "rc/resource.h"
#include "rc/token_stream.h"

namespace rc {

// The script's resources in the order they are defined, string-table
// blocks last; throws CompileError.
std::vector<Resource> compileScript(TokenStream& tokens);

}  // namespace rc
