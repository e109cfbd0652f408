// Helpers shared by the resource tests: a module registered for the length
// of a test, and file reading.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "platform/kernel/handles.h"
#include "platform/kernel/resource.h"
#include "win16.h"

// Lets a test register a resource table as a module, fetch resources from it and read files.
// ScopedModule ties a module handle to its table for as long as the object lives, and loadString
// takes the handle that its instance() returns. The two path helpers rely on RESOURCE_FIXTURE_DIR
// and RESOURCE_SOURCE_DIR being defined by the build.
const kernel::ResourceTable& fixtureResources();
const kernel::ResourceTable& tolvaneResources();

namespace restest {

class ScopedModule {
public:
    explicit ScopedModule(const kernel::ResourceTable& table)
        : instance_(MAKE_HANDLE(HINSTANCE, kernel::handles().allocate(kernel::HandleKind::Module))) {
        kernel::registerModule(instance_, table);
    }
    // Reverse order of the constructor: the handle is given back only once no table is registered
    // under it.
    ~ScopedModule() {
        kernel::unregisterModule(instance_);
        kernel::handles().release(HANDLE_VALUE(instance_));
    }
    // A copy would unregister and release the same handle a second time.
    ScopedModule(const ScopedModule&) = delete;
    ScopedModule& operator=(const ScopedModule&) = delete;

    HINSTANCE instance() const { return instance_; }
    std::vector<uint8_t> bytes(LPCSTR name, LPCSTR type) const {
        std::span<const uint8_t> b = kernel::findResourceBytes(instance_, name, type);
        // Copied, so that tests can change the bytes without touching the module's data.
        return {b.begin(), b.end()};
    }

private:
    HINSTANCE instance_;
};

inline std::vector<uint8_t> readFile(const std::string& path) {
    // Binary mode keeps line endings as they are. A file that cannot be opened yields an empty
    // vector.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string fixturePath(const std::string& name) { return std::string(RESOURCE_FIXTURE_DIR) + "/" + name; }
inline std::string sourcePath(const std::string& name) { return std::string(RESOURCE_SOURCE_DIR) + "/" + name; }

inline std::string loadString(HINSTANCE instance, UINT id) {
    char buffer[256];
    int n = LoadString(instance, id, buffer, sizeof buffer);
    // The count is used as the text's length, so 0 gives an empty string. The buffer holds at most
    // 255 characters and the closing zero.
    return std::string(buffer, size_t(n));
}

}  // namespace restest
