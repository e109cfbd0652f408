// Whole-file reading: the size limit at its edge, across the helper's read
// chunks, and the reasons given for files that cannot be read.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/file.h"
#include "tests/temp_folder.h"

namespace {

class Files : public testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(folder_.path.empty()) << "no temporary folder"; }

    // A file of size bytes, each its offset modulo 251 so that a chunk read
    // twice or skipped shows.
    std::string make(const std::string& name, size_t size) {
        std::vector<uint8_t> bytes(size);
        for (size_t i = 0; i < size; ++i) bytes[i] = uint8_t(i % 251);
        std::string path = folder_.file(name);
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(size));
        return path;
    }

    TempFolder folder_;
};

TEST_F(Files, ReadsWholeFilesUpToTheLimit) {
    struct Case {
        size_t size, limit;
    };
    // Empty; within one read; exactly a read's length; across several reads,
    // at the limit and one under it.
    for (Case c : {Case{0, 0}, Case{100, 1000}, Case{16384, 16384}, Case{40000, 40000}, Case{40000, 40001}}) {
        SCOPED_TRACE(std::to_string(c.size) + " bytes, limit " + std::to_string(c.limit));
        std::string path = make("f.bin", c.size);
        std::vector<uint8_t> out{1, 2, 3};
        std::string error;
        ASSERT_TRUE(base::readFile(path, c.limit, out, &error)) << error;
        ASSERT_EQ(out.size(), c.size);
        for (size_t i = 0; i < c.size; ++i) ASSERT_EQ(out[i], uint8_t(i % 251)) << "at " << i;
    }
}

TEST_F(Files, RefusesAFileOverTheLimit) {
    for (size_t size : {size_t(1), size_t(16385), size_t(40001)}) {
        SCOPED_TRACE(size);
        std::string path = make("big.bin", size);
        std::vector<uint8_t> out;
        std::string error;
        EXPECT_FALSE(base::readFile(path, size - 1, out, &error));
        EXPECT_EQ(error, "cannot read " + path + ": too large");
    }
}

TEST_F(Files, NamesThePathOfAFileThatCannotBeRead) {
    std::vector<uint8_t> out;
    std::string error;
    std::string missing = folder_.file("missing.bin");
    EXPECT_FALSE(base::readFile(missing, 100, out, &error));
    EXPECT_EQ(error, "cannot open " + missing + ": No such file or directory");

    std::string folder = folder_.file("folder");
    std::filesystem::create_directory(folder);
    EXPECT_FALSE(base::readFile(folder, 100, out, &error));
    EXPECT_EQ(error, "cannot read " + folder + ": Is a directory");

    // No reason asked for: the answer alone.
    EXPECT_FALSE(base::readFile(missing, 100, out, nullptr));
}

// Paths are UTF-8 on every system: a name outside any one code page (here
// Cyrillic, Greek and an accented Latin letter, as in a user's profile path)
// is written and read as it is, and the folder lists it by that name. On
// Windows this takes the wide calls.
TEST_F(Files, OpensPathsAsUtf8Text) {
    const std::string folder = folder_.file("\xd0\x98\xd0\xb2\xd0\xb0\xd0\xbd");  // a folder named in Cyrillic
    std::filesystem::create_directory(std::filesystem::u8path(folder));
    const std::string name = "\xce\xb1\xce\xb2-caf\xc3\xa9.txt";
    const std::string path = folder + "/" + name;
    std::FILE* file = base::openFile(path, "wb");
    ASSERT_NE(file, nullptr) << path;
    ASSERT_GE(std::fputs("73", file), 0);
    ASSERT_EQ(std::fclose(file), 0);

    std::vector<uint8_t> out;
    std::string error;
    ASSERT_TRUE(base::readFile(path, 100, out, &error)) << error;
    EXPECT_EQ(std::string(out.begin(), out.end()), "73");
    const int fd = base::openForReading(path);
    EXPECT_GE(fd, 0);
    if (fd >= 0) ::close(fd);

    std::vector<std::string> listed;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::u8path(folder))) {
        const std::u8string n = entry.path().filename().u8string();
        listed.emplace_back(n.begin(), n.end());
    }
    EXPECT_EQ(listed, std::vector<std::string>{name});
}

// The help loader tells a folder from a file by what opening it gives.
TEST_F(Files, AFolderOpenedForReadingShowsAsOne) {
    const std::string folder = folder_.file("folder");
    std::filesystem::create_directory(folder);
    const int fd = base::openForReading(folder);
#ifdef _WIN32
    // Windows opens no folder: the refusal says what it is.
    EXPECT_EQ(fd, -1);
    EXPECT_EQ(errno, EISDIR);
#else
    // POSIX opens it, and the open file says what it is.
    ASSERT_GE(fd, 0);
    struct stat info {};
    EXPECT_EQ(::fstat(fd, &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    ::close(fd);
#endif
    EXPECT_EQ(base::openForReading(folder_.file("missing")), -1);
    EXPECT_EQ(errno, ENOENT);
}

}  // namespace
