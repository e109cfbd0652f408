// Writes compiled resources as a C++ source file defining
// `const kernel::ResourceTable& FUNCTION();` over plain arrays.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "rc/resource.h"

namespace rc {

void writeResourceSource(std::ostream& out, const std::vector<Resource>& resources, const std::string& functionName,
                         const std::string& scriptName);

}  // namespace rc
