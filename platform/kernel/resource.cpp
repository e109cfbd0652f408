/*
 * Finds resources in the tables of registered modules and gives the program handles to them.
 * FindResource turns a name and type into an HRSRC, LoadResource turns that into an HGLOBAL with a
 * writable copy behind it, and LockResource gives the copy's address. LoadString and findIconImage
 * go through findResourceBytes instead, which reads the table's own data and makes no handle. A
 * module must be registered before any of this succeeds, and its handles and copies go when it is
 * replaced or removed.
 */
#include "platform/kernel/resource.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "module.h"
#include "platform/kernel/handles.h"
#include "platform/state.h"
#include "resource_registry.h"

namespace kernel {
namespace {

ResourceRegistry& registry() { return *platform::state().resources; }

// The pointer is into the modules vector, so it holds only until a module is added or removed.
Module* findModule(WORD instance) {
    for (Module& m : registry().modules)
        if (m.instance == instance) return &m;
    return nullptr;
}

// Releases the module's HRSRCs with their found records, and its HGLOBALs with their copies. It
// leaves module.handles filled, so a caller that keeps the module must clear that map itself.
void releaseHandles(const Module& module) {
    ResourceRegistry& r = registry();
    for (const auto& [index, handle] : module.handles) {
        handles().release(handle);
        r.found.erase(handle);
    }
    std::erase_if(r.loaded, [&](const LoadedResource& l) {
        if (l.instance != module.instance) return false;
        // A freed record has handle 0 and nothing to release, but its kept bytes still go with it.
        if (l.handle) handles().release(l.handle);
        return true;
    });
}

// A resource name or type as the program passes it.
struct Key {
    std::optional<uint16_t> id;
    std::string_view name;
};

// A pointer that is really a small integer is an id, and so is a string such as "#123". "#12a" and
// "#70000" stay names, the second because it does not fit 16 bits. At most five digits are read,
// so value cannot overflow for a real number. The name is a view of the caller's string and lasts
// no longer than it.
Key keyOf(LPCSTR p) {
    if (IS_INTRESOURCE(p)) return Key{uint16_t(uintptr_t(p)), {}};
    std::string_view s(p);
    if (s.size() >= 2 && s.size() <= 6 && s[0] == '#') {
        unsigned long value = 0;
        bool digits = true;
        for (char c : s.substr(1)) {
            digits = digits && std::isdigit(static_cast<unsigned char>(c));
            value = value * 10 + unsigned(c - '0');
        }
        if (digits && value <= 0xFFFF) return Key{uint16_t(value), {}};
    }
    return Key{std::nullopt, s};
}

// An id matches only entries without a name, and a name only entries that have one. Names compare
// without regard to case, so "Menu" finds "MENU".
bool matches(const Key& key, uint16_t id, const char* name) {
    if (key.id) return name == nullptr && id == *key.id;
    if (name == nullptr || std::strlen(name) != key.name.size()) return false;
    for (size_t i = 0; i < key.name.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(key.name[i])) != std::toupper(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

// The first match in table order wins. Its index identifies the resource from then on, in the
// module's handles and in the found and loaded records.
std::optional<size_t> findEntry(const Module& module, LPCSTR name, LPCSTR type) {
    Key nameKey = keyOf(name), typeKey = keyOf(type);
    for (size_t i = 0; i < module.table->count; ++i) {
        const ResourceEntry& e = module.table->entries[i];
        if (matches(typeKey, e.typeId, e.typeName) && matches(nameKey, e.nameId, e.name)) return i;
    }
    return std::nullopt;
}

std::span<const uint8_t> bytesOf(const ResourceEntry& e) {
    if (e.data == nullptr) return {};
    return {e.data, e.size};
}

const FoundResource* foundResource(HINSTANCE instance, HRSRC resource) {
    auto it = registry().found.find(HANDLE_VALUE(resource));
    // An HRSRC works only with the instance it was found in.
    if (it == registry().found.end() || it->second.instance != HANDLE_VALUE(instance)) return nullptr;
    return &it->second;
}

LoadedResource* loadedResource(HGLOBAL resource) {
    WORD handle = HANDLE_VALUE(resource);
    // Freed records carry handle 0, so without this test a null handle would match one of them.
    if (handle == 0) return nullptr;
    for (LoadedResource& l : registry().loaded)
        if (l.handle == handle) return &l;
    return nullptr;
}

// Low byte first: 0x34 0x12 reads as 0x1234. The caller must have checked that at + 1 is within
// the span.
uint16_t word(std::span<const uint8_t> b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }

}  // namespace

void registerModule(HINSTANCE instance, const ResourceTable& table) {
    if (Module* existing = findModule(HANDLE_VALUE(instance))) {
        // The old records hold indexes into the old table, and LoadResource refills kept memory on
        // the understanding that its size still fits the entry. They have to go before the table
        // changes.
        releaseHandles(*existing);
        existing->handles.clear();
        existing->table = &table;
        return;
    }
    // Only the table's address is kept, so the table must outlive the registration.
    registry().modules.push_back(Module{HANDLE_VALUE(instance), &table, {}});
}

void unregisterModule(HINSTANCE instance) {
    auto& modules = registry().modules;
    for (auto it = modules.begin(); it != modules.end(); ++it) {
        if (it->instance == HANDLE_VALUE(instance)) {
            // This comes before the erase, because the module's own map lists the handles to
            // release.
            releaseHandles(*it);
            modules.erase(it);
            return;
        }
    }
}

std::span<const uint8_t> findResourceBytes(HINSTANCE instance, LPCSTR name, LPCSTR type) {
    const Module* module = findModule(HANDLE_VALUE(instance));
    if (!module) return {};
    std::optional<size_t> index = findEntry(*module, name, type);
    if (!index) return {};
    return bytesOf(module->table->entries[*index]);
}

std::span<const uint8_t> findIconImage(HINSTANCE instance, LPCSTR name, int wantSize) {
    // The group directory: reserved 0, type 1, count, then 14-byte entries
    // of width, height, colours, reserved, planes, bit count, size, image id.
    constexpr size_t headerSize = 6, entrySize = 14;
    std::span<const uint8_t> group = findResourceBytes(instance, name, RT_GROUP_ICON);
    if (group.size() < headerSize || word(group, 0) != 0 || word(group, 2) != 1) return {};
    size_t count = word(group, 4);
    // The count comes from the data, so the whole group is refused unless all its entries fit: two
    // entries need 6 + 2 * 14 = 34 bytes.
    if (headerSize + count * entrySize > group.size()) return {};
    std::optional<uint16_t> best;
    int bestDistance = 0, bestBits = 0;
    for (size_t i = 0; i < count; ++i) {
        std::span<const uint8_t> entry = group.subspan(headerSize + i * entrySize, entrySize);
        int width = entry[0] == 0 ? 256 : entry[0];
        int bits = word(entry, 6);
        int distance = std::abs(width - wantSize);
        // The nearest width wins, then the higher bit count. With 32 wanted, widths 16 and 48 are
        // both 16 away, so bits decide; if those are equal too, the earlier entry stays.
        if (!best || distance < bestDistance || (distance == bestDistance && bits > bestBits)) {
            best = word(entry, 12);
            bestDistance = distance;
            bestBits = bits;
        }
    }
    if (!best) return {};
    return findResourceBytes(instance, MAKEINTRESOURCE(*best), RT_ICON);
}

int liveResourceCount() {
    int count = 0;
    // A resource loaded twice counts as 2, and a freed record has loads 0 and adds nothing.
    for (const LoadedResource& loaded : registry().loaded) count += loaded.loads;
    return count;
}

}  // namespace kernel

using namespace kernel;

HRSRC FindResource(HINSTANCE instance, LPCSTR name, LPCSTR type) {
    Module* module = findModule(HANDLE_VALUE(instance));
    if (!module) return nullptr;
    std::optional<size_t> index = findEntry(*module, name, type);
    if (!index) return nullptr;
    // Looking up the same entry again gives the same HRSRC, so repeated lookups use up no handles.
    auto known = module->handles.find(*index);
    if (known != module->handles.end()) return MAKE_HANDLE(HRSRC, known->second);
    WORD handle = handles().allocate(HandleKind::Resource);
    if (handle == 0) return nullptr;
    module->handles[*index] = handle;
    registry().found[handle] = FoundResource{module->instance, *index};
    return MAKE_HANDLE(HRSRC, handle);
}

HGLOBAL LoadResource(HINSTANCE instance, HRSRC resource) {
    const FoundResource* found = foundResource(instance, resource);
    if (!found) return nullptr;
    auto& loaded = registry().loaded;
    auto it = std::find_if(loaded.begin(), loaded.end(), [&](const LoadedResource& l) {
        return l.instance == found->instance && l.index == found->index;
    });
    // A resource still loaded is shared: the same handle comes back with one more load to free.
    // Otherwise a new handle is needed, for a new record or for a freed one that is filled again.
    if (it != loaded.end() && it->handle) {
        ++it->loads;
        return MAKE_HANDLE(HGLOBAL, it->handle);
    }
    WORD handle = handles().allocate(HandleKind::Resource);
    if (handle == 0) return nullptr;
    // The module is sure to be there, since its found records are erased when it is unregistered.
    std::span<const uint8_t> bytes = bytesOf(findModule(found->instance)->table->entries[found->index]);
    if (it == loaded.end()) {
        loaded.push_back(LoadedResource{handle, found->instance, found->index, {bytes.begin(), bytes.end()}, 1, 0});
    } else {
        // The kept memory, with any bytes the program wrote over made afresh.
        std::copy(bytes.begin(), bytes.end(), it->bytes.begin());
        it->handle = handle;
        it->loads = 1;
        it->locks = 0;
    }
    return MAKE_HANDLE(HGLOBAL, handle);
}

void* LockResource(HGLOBAL resource) {
    LoadedResource* loaded = loadedResource(resource);
    if (!loaded || loaded->bytes.empty()) return nullptr;
    ++loaded->locks;
    return loaded->bytes.data();
}

BOOL UnlockResource(HGLOBAL resource) {
    // As GlobalUnlock: nonzero while the resource is still locked.
    LoadedResource* loaded = loadedResource(resource);
    if (!loaded) return FALSE;
    if (loaded->locks > 0) --loaded->locks;
    return loaded->locks > 0;
}

BOOL FreeResource(HGLOBAL resource) {
    // Windows 3.1 answers zero when it has freed the resource and nonzero
    // for a handle it could not free.
    LoadedResource* loaded = loadedResource(resource);
    if (!loaded) return TRUE;
    // After two loads, the first free leaves the handle working and the second retires it. The
    // record itself stays, with handle 0, for LoadResource to use again.
    if (--loaded->loads == 0) {
        handles().release(loaded->handle);
        loaded->handle = 0;
    }
    return FALSE;
}

DWORD SizeofResource(HINSTANCE instance, HRSRC resource) {
    const FoundResource* found = foundResource(instance, resource);
    if (!found) return 0;
    return findModule(found->instance)->table->entries[found->index].size;
}

DWORD GlobalSize(HGLOBAL memory) {
    // Covers both sorts of HGLOBAL: loaded resources first, then GlobalAlloc blocks. A handle that
    // is neither gives 0.
    LoadedResource* loaded = loadedResource(memory);
    return loaded ? DWORD(loaded->bytes.size()) : globalBlockSize(memory);
}

int LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int bufferMax) {
    if (buffer == nullptr || bufferMax < 1) return 0;
    // Set before the lookup, so that each failure below leaves the caller an empty string.
    buffer[0] = '\0';
    if (id > 0xFFFF) return 0;
    // Strings are kept 16 to a block, block id / 16 + 1, each string a length
    // byte and that many characters.
    std::span<const uint8_t> block = findResourceBytes(instance, MAKEINTRESOURCE(id / 16 + 1), RT_STRING);
    size_t pos = 0;
    // Id 35 is in block 3 and has three strings before it, each skipped by its length byte plus
    // its characters.
    for (UINT i = 0; i < id % 16; ++i) {
        if (pos >= block.size()) return 0;
        pos += 1 + size_t(block[pos]);
    }
    if (pos >= block.size()) return 0;
    size_t length = block[pos];
    if (pos + 1 + length > block.size()) return 0;
    // bufferMax counts the terminator, so a longer string is cut to bufferMax - 1 characters; the
    // result leaves the terminator out.
    size_t copied = std::min(length, size_t(bufferMax - 1));
    std::memcpy(buffer, block.data() + pos + 1, copied);
    buffer[copied] = '\0';
    return int(copied);
}
