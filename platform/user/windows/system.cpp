/*
 * Keeps the state the window code shares: a table from handle to window and the window classes by
 * name. Constructing a System hooks its screen up to the host and destroying it unhooks it, and
 * sys() may be called only in between, which hasSystem() tests.
 */
#include "platform/user/windows/system.h"

#include <cctype>

#include "platform/kernel/handles.h"
#include "platform/state.h"

namespace user {

// Room for every window of a busy screen, so that marking them does not
// allocate while the program paints.
constexpr size_t kPaintListRoom = 256;

System::System(host::Host& h, int width, int height) : host(h), screen(width, height) {
    toPaint.reserve(kPaintListRoom);
    screen.trackDamage();
    host.attachScreen(&screen);
}

System::~System() {
    host.attachScreen(nullptr);
    // Windows still alive here have not been through destroyWindow, so only their handles are
    // given back; no messages are sent.
    for (const std::unique_ptr<Window>& w : windows)
        if (w) kernel::handles().release(w->handle);
}

System& sys() { return *platform::state().system; }
bool hasSystem() { return platform::hasState() && platform::state().system; }

Window* find(WORD handle) {
    if (handle == 0 || !hasSystem()) return nullptr;
    System& s = sys();
    // The handle is itself the index: with 10 slots, handle 10 gives null, as does an emptied
    // slot.
    return handle < s.windows.size() ? s.windows[handle].get() : nullptr;
}

Window* find(HWND hwnd) { return find(value(hwnd)); }

std::string upper(std::string s) {
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

WindowClass* findClass(const std::string& name) {
    auto it = sys().classes.find(upper(name));
    return it == sys().classes.end() ? nullptr : &it->second;
}

void registerClass(std::string name, WNDPROC proc, int background, bool doubleClicks) {
    WindowClass c;
    c.name = std::move(name);
    c.proc = proc;
    c.background = background;
    c.doubleClicks = doubleClicks;
    registerClass(std::move(c));
}

void registerClass(WindowClass cls) {
    std::string key = upper(cls.name);
    // Names differing only in case share one entry, so registering again overwrites the class that
    // existing windows point to.
    sys().classes[key] = std::move(cls);
}

}  // namespace user
