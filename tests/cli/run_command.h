// Runs one of the built programs with arguments and collects what it wrote.
#pragma once

#include <string>

struct CommandResult {
    int status = -1;
    std::string out;
    std::string err;
};

// program and args are quoted for the shell; stdin is empty.
CommandResult runCommand(const std::string& program, const std::string& args);

// The same with standard output /dev/full, where every write fails.
CommandResult runIntoFullDevice(const std::string& program, const std::string& args);

// The same with standard output a pipe whose reading end is already closed.
CommandResult runIntoClosedPipe(const std::string& program, const std::string& args);

// A folder of the test's own under /tmp, removed with everything in it.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    // The path of a file named name inside it.
    std::string file(const std::string& name) const { return path + "/" + name; }
    std::string path;
};

std::string readFile(const std::string& path);
