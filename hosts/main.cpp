// tolvane: the program on a desktop window (SDL), or headless under a script.
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

#include "hosts/headless/runner.h"
#include "hosts/sdl/sdl_host.h"
#include "platform/run.h"

const kernel::ResourceTable& tolvaneResources();

namespace {

struct Options {
    bool headless = false;
    std::string script;
    platform::ScreenSize screen;
    int scale = 0;
};

void usage(std::ostream& out) {
    out << "usage: tolvane [--scale N] [--screen WxH]\n"
           "       tolvane --headless [--screen WxH] --script FILE   (FILE - for standard input)\n";
}

bool parseSize(const std::string& s, platform::ScreenSize& size) {
    int w = 0, h = 0;
    char x = 0, extra = 0;
    if (std::sscanf(s.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X')) return false;
    if (w < 64 || h < 64 || w > 4096 || h > 4096) return false;
    size = {w, h};
    return true;
}

bool parseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") o.headless = true;
        else if (a == "--script" && value(o.script)) continue;
        else if (a == "--screen" && value(v) && parseSize(v, o.screen)) continue;
        else if (a == "--scale" && value(v)) {
            try {
                size_t used = 0;
                o.scale = std::stoi(v, &used);
                if (used != v.size() || o.scale < 1 || o.scale > 16) throw std::invalid_argument(v);
            } catch (...) {
                std::cerr << "tolvane: --scale takes a whole number from 1 to 16\n";
                return false;
            }
        } else {
            std::cerr << "tolvane: unknown or incomplete option " << a << "\n";
            return false;
        }
    }
    if (o.headless && o.script.empty()) {
        std::cerr << "tolvane: --headless needs --script FILE\n";
        return false;
    }
    return true;
}

std::string programPath(const char* argv0) {
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n > 0) return std::string(buf, size_t(n));
    return argv0;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parseOptions(argc, argv, o)) {
        usage(std::cerr);
        return 2;
    }
    platform::Program program{WinMain, &tolvaneResources(), programPath(argv[0])};
    if (o.headless) {
        std::string error;
        auto lines = headless::readScript(o.script, &error);
        if (!lines) {
            std::cerr << "tolvane: " << error << "\n";
            return 2;
        }
        headless::Runner runner(std::move(*lines), std::cout);
        int status = platform::run(runner, program, o.screen);
        if (status == 2 || (status == 0 && runner.finish() != 0)) return 2;
        return 0;
    }
    std::string error;
    std::unique_ptr<host::SdlHost> sdl = host::SdlHost::create(o.screen.width, o.screen.height, o.scale, &error);
    if (!sdl) {
        std::cerr << "tolvane: " << error << "\n";
        return 1;
    }
    return platform::run(*sdl, program, o.screen);
}
