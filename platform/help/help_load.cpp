#include "help_load.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "base/file.h"

namespace help {
namespace {

struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

Loaded failed(std::string message) { return {std::nullopt, std::move(message)}; }

std::string unreadable(const std::string& path, int error) {
    return "The help file " + path + " cannot be read: " + std::strerror(error) + ".";
}

// A program whose folder's path leaves no room for its help file's name
// within its path limit names the file "?", which no Windows file may be
// called (it is a wildcard).
bool namedPastThePathLimit(const std::string& path) {
    return path == "?" || path.ends_with("/?") || path.ends_with("\\?") || path.ends_with(":?");
}

}  // namespace

Loaded loadHelpFile(const std::string& path) {
    if (namedPastThePathLimit(path))
        return failed(
            "The help file's path is longer than the program's path limit, so the program could not name "
            "it (it asked for " +
            path + ").");
    // Opened without blocking, so that a pipe with no writer cannot hold the
    // program; what it is is asked of the open file, not of the name, so the
    // answer holds for what is read.
    Fd file{base::openForReading(path)};
    if (file.fd < 0) {
        // Windows refuses a name it cannot hold (the "?" of a path cut short)
        // as invalid: no such file can be there either.
        if (errno == ENOENT || errno == EINVAL || path.empty())
            return failed("Cannot find the help file " + path + ".");
        if (errno == EISDIR) return failed("The help file " + path + " is a folder, not a file.");
        return failed(unreadable(path, errno));
    }
    const std::string tooLarge = "The help file " + path + " is larger than 64 MiB, too large for a help file.";
    struct stat info {};
    size_t expected = 0;
    if (::fstat(file.fd, &info) == 0) {
        if (S_ISDIR(info.st_mode)) return failed("The help file " + path + " is a folder, not a file.");
        if (!S_ISREG(info.st_mode))
            return failed("The help file " + path + " is not a regular file (a pipe or a device), so it is not read.");
        if (uint64_t(info.st_size) > kMaxHelpFile) return failed(tooLarge);
        expected = size_t(info.st_size);
    } else if (errno != ENOSYS) {
        // ENOSYS: a system with no way to tell what a file is, as the
        // browser's, whose one file is the page's help file.
        return failed(unreadable(path, errno));
    }

    // The file may change while it is read: read at most one byte past the
    // limit, and take what the reads give rather than the size seen above.
    std::vector<uint8_t> bytes(expected);
    size_t got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (bytes.size() > kMaxHelpFile) return failed(tooLarge);
            bytes.resize(std::min(bytes.size() + 65536, kMaxHelpFile + 1));
        }
        ssize_t n = ::read(file.fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return failed(unreadable(path, errno));
        if (n == 0) break;
        got += size_t(n);
    }
    bytes.resize(got);
    if (bytes.empty()) return failed("The help file " + path + " is empty.");

    std::string why;
    std::optional<HelpFile> parsed = parseHelpFile(bytes, &why);
    if (!parsed) return failed("The file " + path + " is not a help file this engine can read (" + why + ").");
    return {std::move(parsed), {}};
}

}  // namespace help
