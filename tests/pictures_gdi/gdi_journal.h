// What the program asks of GDI and KERNEL while a Journal is open.
//
// The test binary is linked with the linker's --wrap for each function
// below (see CMakeLists.txt), so every call from the program passes through
// gdi_journal.cpp first: an open journal notes the call, and a function the
// test has made fail returns its failure without reaching the platform.
// Wrapped: LockResource, UnlockResource, LocalAlloc, LocalFree,
// CreatePalette, SelectPalette, RealizePalette, CreateDIBitmap,
// CreateCompatibleDC, SelectObject, BitBlt, DeleteDC, DeleteObject.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "win16.h"

namespace pictest {

class Journal {
public:
    Journal();  // one open at a time
    ~Journal();
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    // From now on calls to that function fail as it fails in Windows.
    void fail(const std::string& function) { failing_.insert(function); }

    // The wrapped functions called, by name, in order.
    const std::vector<std::string>& calls() const { return calls_; }
    // The entries of each palette made, as the platform holds them.
    const std::vector<std::vector<PALETTEENTRY>>& palettes() const { return palettes_; }

    // For the wrappers: notes a call; true when it is to fail.
    static bool note(const std::string& function);
    static void notePalette(HPALETTE palette);

private:
    std::vector<std::string> calls_;
    std::vector<std::vector<PALETTEENTRY>> palettes_;
    std::set<std::string> failing_;
};

}  // namespace pictest
