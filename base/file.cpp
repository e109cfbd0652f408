/*
 * Opens files by UTF-8 path and reads them whole into memory under a size limit. readFile opens
 * through openFile, hands the stream to readAll and puts the path before whatever reason comes
 * back. The cause of a failed open travels in errno, which the Windows half adjusts for folders
 * before readFile turns it into text.
 */
#include "base/file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <memory>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#endif

namespace base {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

bool fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

}  // namespace

#ifdef _WIN32
std::wstring wideFromUtf8(std::string_view utf8) {
    // The conversion call rejects a length of zero, so empty text is answered here.
    if (utf8.empty()) return {};
    // This first call only measures; with an explicit length, no terminator is counted.
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring wide(size_t(n > 0 ? n : 0), L'\0');
    if (n > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), wide.data(), n);
    return wide;
}

std::string utf8FromWide(std::wstring_view wide) {
    if (wide.empty()) return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(size_t(n > 0 ? n : 0), '\0');
    if (n > 0) WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), utf8.data(), n, nullptr, nullptr);
    return utf8;
}

namespace {

// Windows refuses to open a folder with EACCES: the folder is told apart so
// that it is reported as one, as on other systems.
void tellFolderApart(const std::wstring& path) {
    const int error = errno;
    const DWORD attributes = GetFileAttributesW(path.c_str());
    errno = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) ? EISDIR : error;
}

}  // namespace

std::FILE* openFile(const std::string& path, const char* mode) {
    const std::wstring wide = wideFromUtf8(path);
    std::FILE* file = _wfopen(wide.c_str(), wideFromUtf8(mode).c_str());
    if (!file) tellFolderApart(wide);
    return file;
}

int openForReading(const std::string& path) {
    // Windows has no FIFOs to wait on.
    const std::wstring wide = wideFromUtf8(path);
    const int fd = _wopen(wide.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    if (fd < 0) tellFolderApart(wide);
    return fd;
}
#else
std::FILE* openFile(const std::string& path, const char* mode) { return std::fopen(path.c_str(), mode); }

// O_NONBLOCK stays set on the descriptor, so a later read of an empty pipe that has a writer fails
// with EAGAIN instead of waiting.
int openForReading(const std::string& path) { return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); }
#endif

bool readAll(std::FILE* file, size_t maxSize, std::vector<uint8_t>& out, std::string* error) {
    out.clear();
    uint8_t chunk[16384];
    for (;;) {
        const size_t got = std::fread(chunk, 1, sizeof chunk, file);
        // out never exceeds maxSize, so the subtraction cannot wrap. With maxSize 20000, a first
        // chunk of 16384 leaves 3616: a second of 3616 passes, 3617 fails and out keeps the first
        // chunk.
        if (got > maxSize - out.size()) return fail(error, "too large");
        out.insert(out.end(), chunk, chunk + got);
        // A short count means end of file or an error, which ferror tells apart below.
        if (got < sizeof chunk) break;
    }
    if (std::ferror(file)) return fail(error, std::strerror(errno));
    return true;
}

bool readFile(const std::string& path, size_t maxSize, std::vector<uint8_t>& out, std::string* error) {
    // Closes the stream on every return; a null pointer never reaches the deleter.
    std::unique_ptr<std::FILE, FileCloser> file(openFile(path, "rb"));
    // A folder is named as one whether the system refuses to open it
    // (Windows) or only to read it.
    if (!file)
        return fail(error, (errno == EISDIR ? "cannot read " : "cannot open ") + path + ": " + std::strerror(errno));
    std::string why;
    if (!readAll(file.get(), maxSize, out, &why)) return fail(error, "cannot read " + path + ": " + why);
    return true;
}

}  // namespace base
