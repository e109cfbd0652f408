/*
 * Gathers a stream block by block into the caller's vector under a size cap; the path version
 * opens the file, hands it on and puts the path before any reason.
 */
#include "base/file.h"

#include <cerrno>
#include <cstring>
#include <memory>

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

bool readAll(std::FILE* file, size_t maxSize, std::vector<uint8_t>& out, std::string* error) {
    out.clear();
    uint8_t chunk[16384];
    for (;;) {
        const size_t got = std::fread(chunk, 1, sizeof chunk, file);
        // The subtraction cannot wrap, as out never outgrows maxSize: with a limit of 20000 and
        // 16384 held, 3617 more bytes fail before being added.
        if (got > maxSize - out.size()) return fail(error, "too large");
        out.insert(out.end(), chunk, chunk + got);
        // A short block means end of file or an error; ferror tells which.
        if (got < sizeof chunk) break;
    }
    if (std::ferror(file)) return fail(error, std::strerror(errno));
    return true;
}

bool readFile(const std::string& path, size_t maxSize, std::vector<uint8_t>& out, std::string* error) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) return fail(error, "cannot open " + path + ": " + std::strerror(errno));
    std::string why;
    if (!readAll(file.get(), maxSize, out, &why)) return fail(error, "cannot read " + path + ": " + why);
    return true;
}

}  // namespace base
