// KERNEL's table of registered modules and the resources loaded from them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "platform/kernel/resource_table.h"
#include "win16.h"

namespace kernel {

struct Module {
    WORD instance;
    const ResourceTable* table;
    std::map<size_t, WORD> handles;  // entry index -> its HRSRC, made on first lookup
};

struct FoundResource {
    WORD instance;
    size_t index;
};

// A resource that has been loaded. Once freed it loses its handle but keeps
// its memory, as Windows 3.1 kept discardable resources, so that loading it
// again needs no new copy.
struct LoadedResource {
    WORD handle;  // its HGLOBAL value; 0 while freed
    WORD instance;
    size_t index;
    std::vector<uint8_t> bytes;  // the program's own copy, which it may write to
    int loads;
    int locks;
};

struct ResourceRegistry {
    std::vector<Module> modules;
    std::map<WORD, FoundResource> found;  // by HRSRC value
    std::vector<LoadedResource> loaded;
};

}  // namespace kernel
