/*
 * Keeps the running program's procedure instances, file name and memory blocks in the ModuleState
 * of the current platform State, so each run starts with empty tables. An allocation takes a
 * handle and files a zeroed vector under it in the local or global map; a lock finds that vector
 * and gives its address; a free removes the entry, then releases the handle. Freed local entries
 * wait in spareLocal as map nodes, which LocalAlloc uses before making new ones.
 */
#include "module.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

#include "platform/kernel/handles.h"
#include "platform/state.h"
#include "win16.h"

namespace kernel {
namespace {

ModuleState& state() { return *platform::state().module; }

}  // namespace

void setModuleFileName(std::string path) { state().fileName = std::move(path); }

int liveProcInstanceCount() { return int(state().instances.size()); }

DWORD globalBlockSize(HGLOBAL memory) {
    auto it = state().global.find(HANDLE_VALUE(memory));
    return it == state().global.end() ? 0 : DWORD(it->second.size());
}

}  // namespace kernel

using namespace kernel;

// On this platform a procedure can be called directly; the instance is the
// procedure itself, and the count of those not yet freed is kept.
FARPROC MakeProcInstance(FARPROC proc, HINSTANCE) {
    if (!proc) return nullptr;
    // A procedure passed in twice is entered twice, and needs two frees.
    state().instances.push_back(proc);
    return proc;
}

void FreeProcInstance(FARPROC proc) {
    auto& v = state().instances;
    // Removes the first match only; a procedure not in the list is ignored.
    if (auto it = std::find(v.begin(), v.end(), proc); it != v.end()) v.erase(it);
}

int GetModuleFileName(HINSTANCE, LPSTR fileName, int size) {
    if (!fileName || size <= 0) return 0;
    const std::string& name = state().fileName;
    // One byte is held back for the terminator: with size 5, GAME.EXE is cut to GAME and the
    // result is 4.
    size_t n = std::min(name.size(), size_t(size) - 1);
    std::memcpy(fileName, name.data(), n);
    fileName[n] = 0;
    return int(n);
}

HLOCAL LocalAlloc(UINT flags, UINT bytes) {
    WORD h = handles().allocate(HandleKind::Memory);
    if (!h) return nullptr;
    (void)flags;  // memory is always zero-filled here
    std::vector<uint8_t> memory(bytes, 0);
    auto& spare = state().spareLocal;
    if (spare.empty()) {
        state().local.emplace(h, std::move(memory));
    } else {
        ModuleState::Local::node_type node = std::move(spare.back());
        spare.pop_back();
        // The node is outside the map here, which is what allows its key to change.
        node.key() = h;
        node.mapped() = std::move(memory);
        state().local.insert(std::move(node));
    }
    return MAKE_HANDLE(HLOCAL, h);
}

void* LocalLock(HLOCAL memory) {
    auto it = state().local.find(HANDLE_VALUE(memory));
    if (it == state().local.end()) return nullptr;
    // A block of zero bytes has no address to give, though LocalUnlock still answers TRUE for it.
    return it->second.empty() ? nullptr : it->second.data();
}

BOOL LocalUnlock(HLOCAL memory) { return state().local.count(HANDLE_VALUE(memory)) ? TRUE : FALSE; }

HLOCAL LocalFree(HLOCAL memory) {
    auto it = state().local.find(HANDLE_VALUE(memory));
    if (it == state().local.end()) return memory;
    ModuleState::Local::node_type node = state().local.extract(it);
    node.mapped() = {};
    state().spareLocal.push_back(std::move(node));
    // Released only after the map has let the entry go, so a reused handle value cannot meet an
    // old entry.
    handles().release(HANDLE_VALUE(memory));
    return nullptr;
}

// Global memory does not move here: the flags are taken, and the block is
// always zero-filled.
HGLOBAL GlobalAlloc(UINT, DWORD bytes) {
    WORD h = handles().allocate(HandleKind::Memory);
    if (!h) return nullptr;
    state().global.emplace(h, std::vector<uint8_t>(bytes, 0));
    return MAKE_HANDLE(HGLOBAL, h);
}

void* GlobalLock(HGLOBAL memory) {
    auto it = state().global.find(HANDLE_VALUE(memory));
    if (it == state().global.end() || it->second.empty()) return nullptr;
    return it->second.data();
}

BOOL GlobalUnlock(HGLOBAL memory) { return state().global.count(HANDLE_VALUE(memory)) ? TRUE : FALSE; }

HGLOBAL GlobalFree(HGLOBAL memory) {
    if (state().global.erase(HANDLE_VALUE(memory)) == 0) return memory;
    handles().release(HANDLE_VALUE(memory));
    return nullptr;
}
