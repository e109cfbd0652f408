// tolvane: the program on a desktop window (SDL), or headless under a script.
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "hosts/headless/runner.h"
#include "hosts/sdl/sdl_host.h"
#include "platform/run.h"

const kernel::ResourceTable& tolvaneResources();

namespace {

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::string script;
    platform::ScreenSize screen;
    int scale = 0;
};

void usage(std::FILE* out) {
    std::fputs("usage: tolvane [--scale N] [--screen WxH]\n"
           "       tolvane --headless [--screen WxH] --script FILE   (FILE - for standard input)\n"
           "       tolvane --help | --version\n",
               out);
}

void help(std::FILE* out) {
    usage(out);
    std::fputs("\n"
           "Tolvane: calculators for radio amateurs, on a Windows 3.1 screen.\n"
           "  --scale N       show each screen pixel as N x N desktop pixels (1 to 16)\n"
           "  --screen WxH    the size of the virtual screen (64 to 4096 each way; 640x480)\n"
           "  --headless      run without a display, carrying out the script's lines\n"
           "  --script FILE   the script of user actions for --headless\n"
           "  --help          show this text\n"
           "  --version       show the version\n"
           "The calculators on the command line: tolvane-calc --help.\n",
               out);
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
        if (a == "--help") o.help = true;
        else if (a == "--version") o.version = true;
        else if (a == "--headless") o.headless = true;
        else if (a == "--script" && value(o.script)) continue;
        else if (a == "--screen" && value(v)) {
            if (!parseSize(v, o.screen)) {
                std::fputs("tolvane: --screen takes WxH, each from 64 to 4096, such as 640x480\n", stderr);
                return false;
            }
        }
        else if (a == "--scale" && value(v)) {
            try {
                size_t used = 0;
                o.scale = std::stoi(v, &used);
                if (used != v.size() || o.scale < 1 || o.scale > 16) throw std::invalid_argument(v);
            } catch (...) {
                std::fputs("tolvane: --scale takes a whole number from 1 to 16\n", stderr);
                return false;
            }
        } else {
            std::fprintf(stderr, "tolvane: unknown or incomplete option %s (see tolvane --help)\n", a.c_str());
            return false;
        }
    }
    if (!o.script.empty() && !o.headless) {
        std::fputs("tolvane: --script needs --headless\n", stderr);
        return false;
    }
    if (o.headless && o.script.empty() && !o.help && !o.version) {
        std::fputs("tolvane: --headless needs --script FILE\n", stderr);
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
    if (!parseOptions(argc, argv, o)) return 2;
    if (o.help) {
        help(stdout);
        return 0;
    }
    if (o.version) {
        std::fputs("tolvane " TOLVANE_VERSION "\n", stdout);
        return 0;
    }
    platform::Program program{WinMain, &tolvaneResources(), programPath(argv[0])};
    if (o.headless) {
        std::string error;
        std::unique_ptr<headless::ScriptInput> script = headless::openScript(o.script, &error);
        if (!script) {
            std::fprintf(stderr, "tolvane: %s\n", error.c_str());
            return 2;
        }
        // A reader that has gone away makes the next dump fail with EPIPE,
        // reported as such, rather than ending the runner unannounced.
        std::signal(SIGPIPE, SIG_IGN);
        headless::Runner runner(std::move(script), headless::writeDumpLine);
        int status = platform::run(runner, program, o.screen);
        if (status == headless::kScriptFailed || status == headless::kOutputFailed) return status;
        return status == 0 ? runner.finish() : 0;
    }
    std::string error;
    std::unique_ptr<host::SdlHost> sdl = host::SdlHost::create(o.screen.width, o.screen.height, o.scale, &error);
    if (!sdl) {
        std::fprintf(stderr, "tolvane: %s\n", error.c_str());
        return 1;
    }
    return platform::run(*sdl, program, o.screen);
}
