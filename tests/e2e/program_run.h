// Runs the real program in this process under a script, as the runner does.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

struct ProgramRun {
    int status = 0;
    std::vector<nlohmann::json> dumps;
};

namespace kernel {
struct ResourceTable;
}

// Script lines separated by newlines; each `dump` adds one entry. Without a
// table the program's own resources are used.
ProgramRun runProgram(const std::string& script, int width = 640, int height = 480,
                      const kernel::ResourceTable* resources = nullptr);

// The same with the program's file at another path, which decides where it
// looks for its help file.
ProgramRun runProgramAs(const std::string& modulePath, const std::string& script, int width = 640, int height = 480,
                        const kernel::ResourceTable* resources = nullptr);

// The window of a dump made from the named template, or null.
const nlohmann::json* windowWithTemplate(const nlohmann::json& dump, const std::string& name);

// The texts a window's latest paint drew, in order.
std::vector<std::string> paintedText(const nlohmann::json& window);

// Whether one of the lines holds the part.
bool contains(const std::vector<std::string>& lines, const std::string& part);

// The help file's full path as the program builds it beside its binary.
std::string helpFilePath();
