#include "tests/soak/probe_run.h"

#include <fstream>
#include <ostream>
#include <streambuf>
#include <unistd.h>

#include "hosts/headless/runner.h"
#include "platform/run.h"

const kernel::ResourceTable& tolvaneResources();

namespace {

// Drops what the runner writes and signals the end of each dump line.
class LineSignal final : public std::streambuf {
public:
    std::function<void()> atLineEnd;

protected:
    int_type overflow(int_type c) override {
        if (c == '\n' && atLineEnd) atLineEnd();
        return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        for (std::streamsize i = 0; i < n; ++i)
            if (s[i] == '\n' && atLineEnd) atLineEnd();
        return n;
    }
};

}  // namespace

ProbeRun runProbed(std::vector<std::string> lines, const IdleProbe& atIdle) {
    LineSignal signal;
    std::ostream out(&signal);
    headless::Runner runner(std::move(lines), out);
    ProbeRun result;
    signal.atLineEnd = [&] {
        ++result.idles;
        atIdle(runner);
    };
    platform::Program program{WinMain, &tolvaneResources(), TOLVANE_BINARY};
    result.status = platform::run(runner, program, {640, 480});
    return result;
}

long residentBytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

std::string quoteWord(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}
