/*
 * Reads the process's arguments and path as wide strings and returns them in UTF-8. One test of
 * the standard handles decides both which streams join the parent's console and whether an error
 * is printed or shown in a box.
 */
#include "win32/process.h"

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <cstdio>

#include "base/file.h"

namespace host {

namespace {

bool leadsSomewhere(DWORD which) {
    const HANDLE handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

}  // namespace

std::vector<std::string> commandLineArguments() {
    std::vector<std::string> arguments;
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide) return arguments;
    for (int i = 0; i < count; ++i) arguments.push_back(base::utf8FromWide(wide[i]));
    LocalFree(wide);
    return arguments;
}

std::string programFile() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (n == 0) return {};
        // A path that fits returns its length without the terminator, so n equal to the buffer
        // size means truncation: 260 of 260 leads to a try with 520.
        if (n < path.size()) {
            path.resize(n);
            return base::utf8FromWide(path);
        }
        path.resize(path.size() * 2);  // cut short: try again with more room
    }
}

void useParentConsole() {
    const bool out = leadsSomewhere(STD_OUTPUT_HANDLE), err = leadsSomewhere(STD_ERROR_HANDLE);
    // A stream that already leads to a file or pipe is not reopened, so redirecting just one of
    // them still works.
    if ((out && err) || !AttachConsole(ATTACH_PARENT_PROCESS)) return;
    if (!out) (void)std::freopen("CONOUT$", "w", stdout);
    if (!err) (void)std::freopen("CONOUT$", "w", stderr);
}

void reportError(const std::string& message) {
    if (leadsSomewhere(STD_ERROR_HANDLE)) {
        std::fprintf(stderr, "%s\n", message.c_str());
        return;
    }
    MessageBoxW(nullptr, base::wideFromUtf8(message).c_str(), L"Tolvane", MB_OK | MB_ICONERROR);
}

}  // namespace host
