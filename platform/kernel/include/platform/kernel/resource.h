// KERNEL's resources: the table of modules and their compiled resources,
// and the lookups behind FindResource, LoadResource, LockResource,
// UnlockResource, FreeResource, SizeofResource, GlobalSize (of a loaded
// resource) and LoadString (declared in win16.h).
//
// A name or type is a string, compared without regard to case, or a number
// made with MAKEINTRESOURCE; a string "#123" also means the number 123.
// HRSRC values stay valid while their module is registered; LoadResource
// gives one HGLOBAL per loaded resource with a usage count, as Windows 3.1
// does: loading a loaded resource again counts up, FreeResource counts down
// and releases the handle at zero. LockResource gives the program its own
// writable copy of the bytes (null for an empty resource); a freed
// resource's memory is kept, and a later load gives it back with the
// resource's bytes as they were.
#pragma once

#include <cstdint>
#include <span>

#include "platform/kernel/resource_table.h"
#include "win16.h"

namespace kernel {

// The table must outlive the registration. Registering an instance again
// replaces its table and invalidates its resource handles.
void registerModule(HINSTANCE instance, const ResourceTable& table);
void unregisterModule(HINSTANCE instance);

// The bytes of a resource, for the platform's own loaders (dialog templates,
// menus, bitmaps), without handing out handles; empty when there is none.
std::span<const uint8_t> findResourceBytes(HINSTANCE instance, LPCSTR name, LPCSTR type);

// The image (BITMAPINFOHEADER, colour table, XOR bits, AND mask) of the
// icon `name` whose width is closest to wantSize, the one with more colours
// among equals; empty when the icon or its image is missing or malformed.
std::span<const uint8_t> findIconImage(HINSTANCE instance, LPCSTR name, int wantSize);

// Loads of resources not yet freed, over all modules.
int liveResourceCount();

}  // namespace kernel
