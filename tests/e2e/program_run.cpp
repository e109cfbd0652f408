#include "tests/e2e/program_run.h"

#include <sstream>

#include "hosts/headless/runner.h"
#include "platform/run.h"

const kernel::ResourceTable& tolvaneResources();

ProgramRun runProgram(const std::string& script, int width, int height, const kernel::ResourceTable* resources) {
    std::vector<std::string> lines;
    std::istringstream in(script);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::ostringstream out;
    headless::Runner runner(std::move(lines), out);
    platform::Program program{WinMain, resources ? resources : &tolvaneResources(), TOLVANE_BINARY};
    ProgramRun result;
    result.status = platform::run(runner, program, {width, height});
    if (result.status == 0) result.status = runner.finish();
    std::istringstream dumps(out.str());
    for (std::string line; std::getline(dumps, line);) result.dumps.push_back(nlohmann::json::parse(line));
    return result;
}

std::string helpFilePath() {
    std::string binary = TOLVANE_BINARY;
    return binary.substr(0, binary.rfind('/') + 1) + "TOLVANE.HLP";
}
