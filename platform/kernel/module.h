// The running program's module: its file name, its procedure instances and
// its local memory.
#pragma once

#include <string>

namespace kernel {

void setModuleFileName(std::string path);
int liveProcInstanceCount();
// The program has ended: its procedure instances and memory go.
void releaseModuleState();

}  // namespace kernel
