// The system's one space of 16-bit handle values. Every kind of object the
// platform hands out (windows, menus, GDI objects, icons, procedure
// instances, resources, memory) takes its value from here, so that no two
// live objects share a handle and a handle of one kind is never mistaken for
// another.
#pragma once

#include <cstdint>
#include <vector>

namespace kernel {

enum class HandleKind : uint8_t {
    Free,
    Module,
    Window,
    Menu,
    Brush,
    Pen,
    Font,
    Bitmap,
    Palette,
    Dc,
    Icon,
    ProcInstance,
    Resource,
    Memory,
};

class HandleSpace {
public:
    // Room for every value at once, so that handing out handles never
    // allocates, even while a paint makes and frees its DCs.
    HandleSpace() { kinds_.reserve(0x10000); }

    // A fresh value for an object of that kind; 0 when all are taken.
    uint16_t allocate(HandleKind kind);
    void release(uint16_t handle);
    HandleKind kind(uint16_t handle) const;
    bool is(uint16_t handle, HandleKind k) const { return handle != 0 && kind(handle) == k; }

private:
    std::vector<HandleKind> kinds_ = std::vector<HandleKind>(1, HandleKind::Free);
    uint16_t next_ = 1;
};

HandleSpace& handles();

}  // namespace kernel
