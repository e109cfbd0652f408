// Runs one of the built programs with arguments and collects what it wrote.
#pragma once

#include <string>

#include "tests/temp_folder.h"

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

std::string readFile(const std::string& path);
