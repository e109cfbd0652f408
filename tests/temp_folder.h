// A folder of a test's own under TMPDIR (/tmp when it is not set; on
// Windows the user's temporary folder), made fresh and removed with
// everything in it when the test is done.
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>
#include <vector>

class TempFolder {
public:
    TempFolder() {
#ifdef _WIN32
        // No mkdtemp: a random name, made only if it is new.
        std::error_code error;
        const std::filesystem::path root = std::filesystem::temp_directory_path(error);
        std::random_device random;
        for (int attempt = 0; attempt < 100 && path.empty() && !error; ++attempt) {
            const std::filesystem::path candidate = root / ("tolvane_test_" + std::to_string(random()));
            if (std::filesystem::create_directory(candidate, error)) path = candidate.generic_string();
        }
#else
        const char* root = std::getenv("TMPDIR");
        std::string pattern = std::string(root && *root ? root : "/tmp") + "/tolvane_test_XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (mkdtemp(name.data())) path = name.data();
#endif
    }
    ~TempFolder() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The path of a file named name inside it.
    std::string file(const std::string& name) const { return path + "/" + name; }

    std::string path;  // empty when the folder could not be made
};
