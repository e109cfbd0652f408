// tolvane: the program on a desktop window (SDL, or Win32 on Windows), or
// headless under a script.
#include <cerrno>
#include <charconv>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "headless/runner.h"
#include "platform/run.h"

#ifdef _WIN32
#include "win32/process.h"
#include "win32/win32_host.h"
#else
#include <unistd.h>

#include "sdl/sdl_host.h"
#endif

const kernel::ResourceTable& tolvaneResources();

namespace {

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool verbose = false;
    // Empty means that no script was named, which is how parseOptions tests for it.
    std::string script;
    platform::ScreenSize screen;
    // 0 means that --scale was not given, since the parser accepts only 1 to 16; the window host
    // receives it unchanged.
    int scale = 0;
};

const char* const helpText =
    "usage: tolvane [--scale N] [--screen WxH] [--verbose]\n"
    "       tolvane --headless [--screen WxH] --script FILE   (FILE - for standard input)\n"
    "       tolvane --help | --version\n"
    "\n"
    "Tolvane: calculators for radio amateurs, on a Windows 3.1 screen.\n"
    "  --scale N       show each screen pixel as N x N desktop pixels (1 to 16)\n"
    "  --screen WxH    the size of the virtual screen (64 to 4096 each way; 640x480)\n"
    "  --headless      run without a display, carrying out the script's lines\n"
    "  --script FILE   the script of user actions for --headless\n"
#ifdef _WIN32
    "  --verbose       changes nothing on Windows (on Linux: add what SDL says while it looks for a display)\n"
#else
    "  --verbose       add what SDL says while it looks for a display\n"
#endif
    "  -h, --help      show this text\n"
    "  --version       show the version\n"
    "A value follows its option (--scale 2) or an equals sign (--scale=2).\n"
    "The calculators on the command line: tolvane-calc --help.\n";

// A number written as the options document it: decimal digits only (no
// blanks, signs or other text), from low to high, without overflow.
bool parseWhole(std::string_view s, int low, int high, int& out) {
    // from_chars would accept a leading minus, so the first character is tested here.
    if (s.empty() || s.front() < '0' || s.front() > '9') return false;
    int n = 0;
    auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), n);
    // The end test refuses trailing text such as "12px", and a number too big for int comes back
    // as an error code. out is written only after every test passes.
    if (error != std::errc() || end != s.data() + s.size() || n < low || n > high) return false;
    out = n;
    return true;
}

bool parseSize(std::string_view s, platform::ScreenSize& size) {
    size_t x = s.find('x');
    int w = 0, h = 0;
    // The split is at the first x, so "640x480x2" leaves "480x2" as the height, which parseWhole
    // refuses.
    if (x == std::string_view::npos || !parseWhole(s.substr(0, x), 64, 4096, w) ||
        !parseWhole(s.substr(x + 1), 64, 4096, h))
        return false;
    size = {w, h};
    return true;
}

void refuse(const std::string& option, const std::string& value, const char* what) {
    std::fprintf(stderr, "tolvane: %s '%s': %s\n", option.c_str(), value.c_str(), what);
}

bool parseOptions(const std::vector<std::string>& argv, Options& o) {
    const size_t argc = argv.size();
    // Starts at 1 because the first entry is the program's own name. When an option is repeated,
    // the last value wins.
    for (size_t i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // --option=value, or the value as the next argument.
        std::string v;
        bool joined = false;
        // Only words starting with two dashes are split, and at the first equals sign:
        // --script=a=b names the file "a=b".
        if (size_t equals = a.find('='); a.rfind("--", 0) == 0 && equals != std::string::npos) {
            v = a.substr(equals + 1);
            a.resize(equals);
            joined = true;
        }
        bool takesValue = a == "--script" || a == "--screen" || a == "--scale";
        if (takesValue && !joined) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "tolvane: %s needs a value (see tolvane --help)\n", a.c_str());
                return false;
            }
            // The next argument is taken whatever it looks like. That lets "--script -" work, and
            // it makes "--scale --help" fail on the value "--help".
            v = argv[++i];
        }
        if (joined && !takesValue) {
            std::fprintf(stderr, "tolvane: %s takes no value (see tolvane --help)\n", a.c_str());
            return false;
        }
        if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--version")
            o.version = true;
        else if (a == "--headless")
            o.headless = true;
        else if (a == "--verbose")
            o.verbose = true;
        else if (a == "--script")
            o.script = v;
        else if (a == "--screen") {
            if (!parseSize(v, o.screen)) {
                refuse(a, v, "takes WxH, each a whole number from 64 to 4096, such as 640x480");
                return false;
            }
        } else if (a == "--scale") {
            if (!parseWhole(v, 1, 16, o.scale)) {
                refuse(a, v, "takes a whole number from 1 to 16");
                return false;
            }
        } else {
            std::fprintf(stderr, "tolvane: unknown option %s (see tolvane --help)\n", a.c_str());
            return false;
        }
    }
    // These two checks wait until all arguments are read, so --script may come before --headless.
    if (!o.script.empty() && !o.headless) {
        std::fputs("tolvane: --script needs --headless\n", stderr);
        return false;
    }
    // Help and version end the program before a script is needed, so they waive this demand.
    if (o.headless && o.script.empty() && !o.help && !o.version) {
        std::fputs("tolvane: --headless needs --script FILE\n", stderr);
        return false;
    }
    return true;
}

// A reader that has gone away then fails the next write with EPIPE,
// reported as such, instead of ending the program unheard. Windows has no
// such signal: its writes fail as they are.
void keepGoingOnClosedPipes() {
#ifdef SIGPIPE
    std::signal(SIGPIPE, SIG_IGN);
#endif
}

// Writes all of text to standard output; a write the system refuses (a full
// disk, a closed pipe) is said on standard error and gives status 1.
int written(const std::string& text) {
    keepGoingOnClosedPipes();
    // fwrite may only fill the buffer, so a full disk can first show in fflush; both must succeed
    // before 0 is returned.
    if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0) return 0;
    std::fprintf(stderr, "tolvane: cannot write the output: %s\n", std::strerror(errno));
    return 1;
}

#ifdef _WIN32
// The parameters of main are ignored on Windows; the host supplies the list, program name first.
std::vector<std::string> arguments(int, char**) {
    std::vector<std::string> args = host::commandLineArguments();
#ifdef TOLVANE_GUI_SUBSYSTEM
    // A program of the GUI subsystem starts with no console of its own. This runs before
    // parseOptions, which may already write messages.
    if (args.size() > 1) host::useParentConsole();
#endif
    return args;
}

std::string programPath(const std::string&) { return host::programFile(); }

int runWindow(const platform::Program& program, const Options& o) {
    std::string error;
    // The host stays owned here until platform::run returns, so it outlives the program's run.
    std::unique_ptr<host::Win32Host> window = host::Win32Host::create(o.screen.width, o.screen.height, o.scale, &error);
    if (!window) {
        host::reportError("tolvane: " + error);
        return 1;
    }
    return platform::run(*window, program, o.screen);
}
#else
std::vector<std::string> arguments(int argc, char** argv) { return std::vector<std::string>(argv, argv + argc); }

std::string programPath(const std::string& argv0) {
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    // readlink adds no terminating NUL, so the length it returns bounds the string. If the link
    // cannot be read, the name the program was started with serves instead.
    if (n > 0) return std::string(buf, size_t(n));
    return argv0;
}

int runWindow(const platform::Program& program, const Options& o) {
    std::string error;
    std::unique_ptr<host::SdlHost> sdl =
        host::SdlHost::create(o.screen.width, o.screen.height, o.scale, o.verbose, &error);
    if (!sdl) {
        std::fprintf(stderr, "tolvane: %s\n", error.c_str());
        return 1;
    }
    return platform::run(*sdl, program, o.screen);
}
#endif

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args = arguments(argc, argv);
    Options o;
    // Status 2 stands for a refused command line or a script that cannot be opened, 1 for a window
    // that cannot be made or help and version text that cannot be written.
    if (!parseOptions(args, o)) return 2;
    if (o.help) return written(helpText);
    if (o.version) return written("tolvane " TOLVANE_VERSION "\n");
    // The argument list can be empty, so args[0] is read only after a check.
    platform::Program program{WinMain, &tolvaneResources(), programPath(args.empty() ? "tolvane" : args[0])};
    if (o.headless) {
        std::string error;
        // The script is opened before the program starts, so a wrong file name ends the run before
        // WinMain is entered.
        std::unique_ptr<headless::ScriptInput> script = headless::openScript(o.script, &error);
        if (!script) {
            std::fprintf(stderr, "tolvane: %s\n", error.c_str());
            return 2;
        }
        // Must come before the run, so that a closed output pipe shows up as a failed write and
        // not as a fatal signal.
        keepGoingOnClosedPipes();
        headless::Runner runner(std::move(script), headless::writeDumpLine);
        int status = platform::run(runner, program, o.screen);
        // The runner's own failures become the exit status as they are. After a run that ended
        // with 0, finish decides; any other status from the program itself is reported as 0.
        if (status == headless::kScriptFailed || status == headless::kOutputFailed) return status;
        return status == 0 ? runner.finish() : 0;
    }
    return runWindow(program, o);
}
