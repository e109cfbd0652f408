// A compiled resource: its type, its name and the bytes a Win16 program
// would see.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rc {

// A type or resource name: a number, or an upper-case name.
struct ResourceName {
    std::optional<uint16_t> id;
    std::string name;

    std::string describe() const { return id ? "#" + std::to_string(*id) : name; }
    bool operator<(const ResourceName& other) const { return id != other.id ? id < other.id : name < other.name; }
};

struct Resource {
    ResourceName type;
    ResourceName name;
    std::vector<uint8_t> data;
};

}  // namespace rc
