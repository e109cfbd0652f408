// The running program's module: its file name, its procedure instances and
// its local and global memory.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "win16.h"

namespace kernel {

struct ModuleState {
    std::string fileName;
    std::vector<FARPROC> instances;  // one entry per MakeProcInstance not yet freed
    using Local = std::map<WORD, std::vector<uint8_t>>;
    Local local;
    // Nodes of freed memory, kept for the next LocalAlloc: a program that
    // allocates and frees on every paint makes the table no new entry.
    std::vector<Local::node_type> spareLocal;
    std::map<WORD, std::vector<uint8_t>> global;  // GlobalAlloc's blocks
};

void setModuleFileName(std::string path);
int liveProcInstanceCount();
// The size of a GlobalAlloc block; 0 for a handle that is not one.
DWORD globalBlockSize(HGLOBAL memory);

}  // namespace kernel
