// The headless run of `tolvane --headless --script FILE` in a binary that
// does not link the SDL host, to show what loading SDL's libraries costs a
// headless start.
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "hosts/headless/runner.h"
#include "platform/run.h"

const kernel::ResourceTable& tolvaneResources();

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: bench_headless_only SCRIPT\n";
        return 2;
    }
    std::string error;
    std::optional<std::vector<std::string>> lines = headless::readScript(argv[1], &error);
    if (!lines) {
        std::cerr << "bench_headless_only: " << error << "\n";
        return 2;
    }
    headless::Runner runner(std::move(*lines), std::cout);
    platform::Program program{WinMain, &tolvaneResources(), argv[0]};
    const int status = platform::run(runner, program, {640, 480});
    return status == 0 ? runner.finish() : status;
}
