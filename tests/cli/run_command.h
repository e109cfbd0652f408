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
