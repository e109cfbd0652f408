/*
 * Opens the SDL2 shared library at run time and fills a table of function pointers, succeeding
 * only when every listed function is found.
 */
#include "sdl/sdl_library.h"

#include <dlfcn.h>

namespace host {

namespace {

// The file name of the SDL2 ABI the header describes.
constexpr const char* kSdlFile = "libSDL2-2.0.so.0";

std::string loadError(const std::string& what) {
    // dlerror clears its message as it returns it, so one call is kept for both the test and the
    // text.
    const char* reason = dlerror();
    return what + (reason ? std::string(" (") + reason + ")" : std::string());
}

}  // namespace

std::optional<SdlLibrary> SdlLibrary::open(std::string* error) {
    void* handle = dlopen(kSdlFile, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        if (error) *error = loadError(std::string("cannot load ") + kSdlFile);
        return std::nullopt;
    }
    SdlLibrary sdl;
    std::string missing;
// Only the first name not found is kept for the message; later ones find missing already filled.
#define TOLVANE_SDL_RESOLVE(name)                                                      \
    sdl.name = reinterpret_cast<decltype(&::SDL_##name)>(dlsym(handle, "SDL_" #name)); \
    if (!sdl.name && missing.empty()) missing = "SDL_" #name;
    TOLVANE_SDL_FUNCTIONS(TOLVANE_SDL_RESOLVE)
#undef TOLVANE_SDL_RESOLVE
    if (!missing.empty()) {
        dlclose(handle);  // nothing of it has run yet
        if (error) *error = std::string(kSdlFile) + " has no " + missing + "; SDL 2.0.12 or later is needed";
        return std::nullopt;
    }
    return sdl;
}

}  // namespace host
