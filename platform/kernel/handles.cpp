#include "platform/kernel/handles.h"

#include <cstddef>

#include "platform/state.h"

namespace kernel {

uint16_t HandleSpace::allocate(HandleKind kind) {
    // Handles are handed out in rising order and reused only after the space
    // wraps, so a stale handle stays invalid for as long as possible.
    constexpr uint32_t limit = 0xFFFF;
    for (uint32_t tries = 0; tries < limit; ++tries) {
        uint16_t h = next_;
        next_ = uint16_t(next_ == limit - 1 ? 1 : next_ + 1);
        // Values 0 and 1 have meanings of their own (HWND_TOP, HWND_BOTTOM).
        if (h < 2) continue;
        if (h >= kinds_.size()) kinds_.resize(size_t(h) + 1, HandleKind::Free);
        if (kinds_[h] == HandleKind::Free) {
            kinds_[h] = kind;
            return h;
        }
    }
    return 0;
}

void HandleSpace::release(uint16_t handle) {
    if (handle < kinds_.size()) kinds_[handle] = HandleKind::Free;
}

HandleKind HandleSpace::kind(uint16_t handle) const {
    return handle < kinds_.size() ? kinds_[handle] : HandleKind::Free;
}

HandleSpace& handles() { return *platform::state().handles; }

}  // namespace kernel
