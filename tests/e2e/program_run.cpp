/*
 * Runs the program's real WinMain in the test process against a scripted host, and offers small
 * queries over the JSON its dumps produce. A test hands a script to a run function, checks the
 * status, then finds a window in a dump and reads its painted text.
 */
#include "tests/e2e/program_run.h"

#include <sstream>

#include "hosts/headless/runner.h"
#include "platform/run.h"

const kernel::ResourceTable& tolvaneResources();

ProgramRun runProgram(const std::string& script, int width, int height, const kernel::ResourceTable* resources) {
    return runProgramAs(TOLVANE_BINARY, script, width, height, resources);
}

ProgramRun runProgramAs(const std::string& modulePath, const std::string& script, int width, int height,
                        const kernel::ResourceTable* resources) {
    std::vector<std::string> lines;
    std::istringstream in(script);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ProgramRun result;
    headless::Runner runner(std::move(lines),
                            [&](const std::string& dump) { result.dumps.push_back(nlohmann::json::parse(dump)); });
    platform::Program program{WinMain, resources ? resources : &tolvaneResources(), modulePath};
    result.status = platform::run(runner, program, {width, height});
    // finish() is asked only after a clean run, so an earlier failure keeps its own status.
    if (result.status == 0) result.status = runner.finish();
    return result;
}

// The result points into the dump, which must outlive it; of several matches the first listed
// wins.
const nlohmann::json* windowWithTemplate(const nlohmann::json& dump, const std::string& name) {
    for (const nlohmann::json& w : dump["windows"])
        if (w["template"] == name) return &w;
    return nullptr;
}

std::vector<std::string> paintedText(const nlohmann::json& window) {
    std::vector<std::string> out;
    for (const nlohmann::json& t : window["text"]) out.push_back(t["text"]);
    return out;
}

bool contains(const std::vector<std::string>& lines, const std::string& part) {
    for (const std::string& l : lines)
        if (l.find(part) != std::string::npos) return true;
    return false;
}

std::string helpFilePath() {
    std::string binary = TOLVANE_BINARY;
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, leaving the bare file name.
    return binary.substr(0, binary.rfind('/') + 1) + "TOLVANE.HLP";
}
