// A module's compiled resources as plain data. The resource compiler writes
// source files that fill these in; KERNEL looks resources up in them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kernel {

struct ResourceEntry {
    uint16_t typeId;       // RT_* number, or 0 when typeName is used
    const char* typeName;  // upper-case name of a program-defined type, or null
    uint16_t nameId;       // the resource's number, or 0 when name is used
    const char* name;      // upper-case name, or null when nameId is used
    const uint8_t* data;   // the bytes a Win16 program would see
    uint32_t size;
};

struct ResourceTable {
    const ResourceEntry* entries;
    size_t count;
};

}  // namespace kernel
