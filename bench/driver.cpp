// Runs every benchmark against its floor and prints one table: start-up,
// painting, a box appearing, idle cost, memory and binary size.
// Usage: bench_driver BUILD_DIR   (the desktop figures need DISPLAY, e.g. under xvfb-run)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/temp_folder.h"

namespace {

constexpr int kStartRuns = 21;  // start-up runs of each program, alternating
constexpr int kBoxRuns = 9;     // runs of each box on the desktop window, at each scale
constexpr int kPaintReps = 15;  // repetitions of each timed paint
constexpr int kCallgrindReps = 3;
constexpr int kIdleSeconds = 10;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

struct Run {
    double wallMs = 0;
    double cpuMs = 0;  // user and system time: less at the mercy of other loads than the wall
    int status = -1;
};

// Starts a program with its standard input from a file (or the read end
// given) and its output to /dev/null (or the write end given).
pid_t spawn(const std::vector<std::string>& args, const std::string& stdinFile = "/dev/null", int outFd = -1) {
    pid_t pid = fork();
    if (pid == 0) {
        int in = open(stdinFile.c_str(), O_RDONLY);
        int null = open("/dev/null", O_WRONLY);
        if (in < 0 || null < 0) _exit(127);
        dup2(in, 0);
        dup2(outFd >= 0 ? outFd : null, 1);
        dup2(null, 2);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

// What a process holds, from /proc: private dirty memory (its anonymous
// memory: heap, stacks, written data; what it costs the machine alone), its
// resident and proportional set sizes, and its peak resident size, in KiB.
struct Memory {
    double privateDirty = 0, rss = 0, pss = 0, peakRss = 0;
};

double statusField(const std::string& path, const std::string& key) {
    std::ifstream f(path);
    for (std::string line; std::getline(f, line);)
        if (line.rfind(key, 0) == 0) return std::atof(line.c_str() + key.size());
    return 0;
}

Memory memoryOf(pid_t pid) {
    const std::string proc = "/proc/" + std::to_string(pid);
    Memory m;
    m.privateDirty = statusField(proc + "/smaps_rollup", "Private_Dirty:");
    m.rss = statusField(proc + "/smaps_rollup", "Rss:");
    m.pss = statusField(proc + "/smaps_rollup", "Pss:");
    m.peakRss = statusField(proc + "/status", "VmHWM:");
    return m;
}

// A headless program held while it writes its output: its standard output is
// a pipe of one page that nobody reads until the program blocks on it, after
// it has made its frame. Then its memory is read, the pipe drained and the
// program let run to its end.
struct Held {
    Memory memory;
    bool ok = false;
};

Held heldAtOutput(const std::vector<std::string>& args, const std::string& stdinFile) {
    Held h;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return h;
    fcntl(fds[1], F_SETPIPE_SZ, 4096);
    const int pipeSize = fcntl(fds[1], F_GETPIPE_SZ);
    const pid_t pid = spawn(args, stdinFile, fds[1]);
    close(fds[1]);
    if (pid <= 0) {
        close(fds[0]);
        return h;
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (int queued = 0; std::chrono::steady_clock::now() < end;) {
        ioctl(fds[0], FIONREAD, &queued);
        if (queued >= pipeSize) break;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    h.memory = memoryOf(pid);
    char buf[65536];
    while (read(fds[0], buf, sizeof buf) > 0) {
    }
    close(fds[0]);
    int status = 0;
    h.ok = waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0 && h.memory.rss > 0;
    return h;
}

Run runOnce(const std::vector<std::string>& args) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = spawn(args);
    int status = 0;
    Run r;
    rusage usage{};
    if (pid > 0 && wait4(pid, &status, 0, &usage) == pid) {
        r.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
        r.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return r;
}

struct Pair {
    double oursMs, floorMs;
    double oursCpuMs, floorCpuMs;
    bool ok;
};

// Runs A and B in turn, so that drifts of a noisy machine hit both alike.
Pair alternate(const std::vector<std::string>& ours, const std::vector<std::string>& floor) {
    std::vector<double> a, b, aCpu, bCpu;
    bool ok = true;
    for (int i = 0; i < kStartRuns; ++i) {
        Run x = runOnce(ours), y = runOnce(floor);
        ok = ok && x.status == 0 && y.status == 0;
        a.push_back(x.wallMs);
        b.push_back(y.wallMs);
        aCpu.push_back(x.cpuMs);
        bCpu.push_back(y.cpuMs);
    }
    return {median(a), median(b), median(aCpu), median(bCpu), ok};
}

// "KIND NAME MICROSECONDS PIXELS" lines of bench_paint.
struct PaintLine {
    double us;
    long pixels;
};
std::map<std::string, PaintLine> readPaint(const std::string& command) {
    std::map<std::string, PaintLine> out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    char kind[64], name[128];
    double us = 0;
    long pixels = 0;
    while (std::fscanf(p, "%63s %127s %lf %ld", kind, name, &us, &pixels) == 4)
        out[std::string(kind) + ":" + name] = {us, pixels};
    pclose(p);
    return out;
}

// Instructions per named stretch from callgrind's dumps: the median over
// the repetitions of each name.
std::map<std::string, double> readCallgrind(const std::string& dir) {
    std::map<std::string, std::vector<double>> all;
    DIR* d = opendir(dir.c_str());
    if (!d) return {};
    while (dirent* e = readdir(d)) {
        std::ifstream f(dir + "/" + e->d_name);
        std::string line, name;
        double total = -1;
        while (std::getline(f, line)) {
            const std::string trigger = "desc: Trigger: Client Request: ";
            if (line.rfind(trigger, 0) == 0) name = line.substr(trigger.size());
            else if (line.rfind("summary: ", 0) == 0 || line.rfind("totals: ", 0) == 0)
                total = std::atof(line.c_str() + line.find(' ') + 1);
        }
        if (!name.empty() && total >= 0) all[name].push_back(total);
    }
    closedir(d);
    std::map<std::string, double> out;
    for (auto& [name, v] : all) out[name] = median(v);
    return out;
}

// The desktop programs' start, seen the same way for each of them through
// the X server: from the fork to the first frame of its window on the
// screen, that is its top-level window mapped and its pixels no longer all
// of one colour. Then the program is stopped where it stands, its memory
// read, and it is killed.
struct FirstFrame {
    double ms = 0;
    Memory memory;
    bool ok = false;
};

class Observer {
public:
    Observer() : x_(XOpenDisplay(nullptr)) {
        if (!x_) return;
        XSetErrorHandler(ignoreError);  // a window may go away while it is looked at
        XSelectInput(x_, DefaultRootWindow(x_), SubstructureNotifyMask);
        XSync(x_, True);
    }
    Observer(const Observer&) = delete;
    Observer& operator=(const Observer&) = delete;
    ~Observer() {
        if (x_) XCloseDisplay(x_);
    }
    bool ok() const { return x_ != nullptr; }

    FirstFrame start(const std::vector<std::string>& args) {
        FirstFrame r;
        XSync(x_, True);  // forget the windows of earlier runs
        const auto start = std::chrono::steady_clock::now();
        const pid_t pid = spawn(args);
        if (pid <= 0) return r;
        std::vector<::Window> mapped;
        const auto end = start + std::chrono::seconds(10);
        while (!r.ok && std::chrono::steady_clock::now() < end) {
            while (XPending(x_)) {
                XEvent e;
                XNextEvent(x_, &e);
                if (e.type == MapNotify && !e.xmap.override_redirect) mapped.push_back(e.xmap.window);
            }
            for (::Window w : mapped)
                if (drawn(w)) {
                    r.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
                    kill(pid, SIGSTOP);
                    r.ok = true;
                    break;
                }
            if (!r.ok) {
                pollfd fd{ConnectionNumber(x_), POLLIN, 0};
                poll(&fd, 1, 1);
            }
        }
        if (r.ok) {
            int status = 0;
            waitpid(pid, &status, WUNTRACED);  // stopped
            r.memory = memoryOf(pid);
        }
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return r;
    }

private:
    static int ignoreError(Display*, XErrorEvent*) { return 0; }

    bool drawn(::Window w) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(x_, w, &a) || a.map_state != IsViewable || a.width < 2 || a.height < 2) return false;
        XImage* image = XGetImage(x_, w, 0, 0, unsigned(a.width), unsigned(a.height), AllPlanes, ZPixmap);
        if (!image) return false;
        const unsigned long first = XGetPixel(image, 0, 0);
        bool varied = false;
        for (int y = 0; y < a.height && !varied; ++y)
            for (int x = 0; x < a.width && !varied; ++x) varied = XGetPixel(image, x, y) != first;
        XDestroyImage(image);
        return varied;
    }

    Display* x_;
};

Memory medianMemory(const std::vector<Memory>& v) {
    std::vector<double> d, r, p, h;
    for (const Memory& m : v) {
        d.push_back(m.privateDirty);
        r.push_back(m.rss);
        p.push_back(m.pss);
        h.push_back(m.peakRss);
    }
    return {median(d), median(r), median(p), median(h)};
}

struct Desktop {
    std::string name;
    std::vector<std::string> args;
    std::vector<FirstFrame> runs = {};
    bool ok = true;

    double ms() const {
        std::vector<double> v;
        for (const FirstFrame& f : runs) v.push_back(f.ms);
        return median(v);
    }
    Memory memory() const {
        std::vector<Memory> v;
        for (const FirstFrame& f : runs) v.push_back(f.memory);
        return medianMemory(v);
    }
};

struct Idle {
    double cpuMs = 0, wakeupsPerSecond = 0;
    Memory memory;
    bool ok = false;
};

long ticksOf(pid_t pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
    std::string s((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::istringstream rest(s.substr(s.rfind(')') + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14) utime = std::atol(field.c_str());
        if (i == 15) stime = std::atol(field.c_str());
    }
    return utime + stime;
}

// Context switches of every thread: each is a wake-up of the process.
double switchesOf(pid_t pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    double n = 0;
    if (DIR* d = opendir(tasks.c_str())) {
        while (dirent* e = readdir(d)) {
            if (e->d_name[0] == '.') continue;
            const std::string status = tasks + "/" + e->d_name + "/status";
            n += statusField(status, "voluntary_ctxt_switches:") + statusField(status, "nonvoluntary_ctxt_switches:");
        }
        closedir(d);
    }
    return n;
}

Idle idleRun(const std::string& tolvane) {
    Idle r;
    const pid_t pid = spawn({tolvane, "--scale", "1"});
    if (pid <= 0) return r;
    std::this_thread::sleep_for(std::chrono::seconds(2));  // start-up and first frame
    const long t0 = ticksOf(pid);
    const double s0 = switchesOf(pid);
    std::this_thread::sleep_for(std::chrono::seconds(kIdleSeconds));
    const long t1 = ticksOf(pid);
    const double s1 = switchesOf(pid);
    r.memory = memoryOf(pid);
    kill(pid, SIGTERM);
    int status = 0;
    r.ok = waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0 && r.memory.rss > 0;
    r.cpuMs = double(t1 - t0) * 1000.0 / double(sysconf(_SC_CLK_TCK));
    r.wakeupsPerSecond = (s1 - s0) / kIdleSeconds;
    return r;
}

double strippedSize(const std::string& binary, const std::string& scratch) {
    const std::string out = scratch + "/stripped";
    if (std::system(("strip -o '" + out + "' '" + binary + "'").c_str()) != 0) return 0;
    struct stat st {};
    return stat(out.c_str(), &st) == 0 ? double(st.st_size) : 0;
}

// One line of the table: a figure against its floor, judged by the ratio
// when a target is given.
void row(const std::string& figure, double ours, double floor, const std::string& unit, double target) {
    const double ratio = floor > 0 ? ours / floor : 0;
    const char* verdict = target <= 0 || floor <= 0 ? "" : ratio <= target ? "met" : "NOT met";
    char ratioText[32] = "-", targetText[32] = "", floorText[32] = "-";
    if (floor > 0) {
        std::snprintf(ratioText, sizeof ratioText, "%.2fx", ratio);
        std::snprintf(floorText, sizeof floorText, "%.1f", floor);
    }
    if (target > 0) std::snprintf(targetText, sizeof targetText, "<= %.1fx", target);
    std::printf("| %-40s | %12.1f | %12s | %-5s | %8s | %-8s | %-7s |\n", figure.c_str(), ours, floorText, unit.c_str(),
                ratioText, targetText, verdict);
}

// A figure whose floor is zero, judged against an absolute limit.
void rowAtMost(const std::string& figure, double ours, const std::string& unit, double limit) {
    char targetText[32];
    std::snprintf(targetText, sizeof targetText, "<= %g", limit);
    std::printf("| %-40s | %12.1f | %12s | %-5s | %8s | %-8s | %-7s |\n", figure.c_str(), ours, "0", unit.c_str(), "-",
                targetText, ours <= limit ? "met" : "NOT met");
}

void header(const std::string& title) {
    std::printf("\n%s\n\n| %-40s | %12s | %12s | %-5s | %8s | %-8s | %-7s |\n", title.c_str(), "figure", "ours",
                "floor", "unit", "ratio", "target", "");
    std::printf("|%s|%s|%s|%s|%s|%s|%s|\n", std::string(42, '-').c_str(), std::string(14, '-').c_str(),
                std::string(14, '-').c_str(), std::string(7, '-').c_str(), std::string(10, '-').c_str(),
                std::string(10, '-').c_str(), std::string(9, '-').c_str());
}

// Runs a program that prints two numbers and takes them; false when it fails.
bool numbersFrom(const std::string& command, double& first, double& second) {
    FILE* p = popen(command.c_str(), "r");
    if (!p) return false;
    const bool read = std::fscanf(p, "%lf %lf", &first, &second) == 2;
    return pclose(p) == 0 && read;
}

std::string quoted(const std::string& s) { return "'" + s + "'"; }

void memoryRows(const std::string& what, const Memory& ours, const Memory& floor, double target) {
    row(what + ", private dirty", ours.privateDirty, floor.privateDirty, "KiB", target);
    row(what + ", RSS", ours.rss, floor.rss, "KiB", 0);
    row(what + ", PSS", ours.pss, floor.pss, "KiB", 0);
    row(what + ", peak RSS", ours.peakRss, floor.peakRss, "KiB", 0);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: bench_driver BUILD_DIR\n";
        return 2;
    }
    const std::string build = argv[1];
    const std::string tolvane = build + "/tolvane", bench = build + "/bench/";
    const TempFolder scratchFolder;
    if (scratchFolder.path.empty()) return 1;
    const std::string scratch = scratchFolder.path;
    const std::string script = scratch + "/dump.txt", dumps = scratch + "/dumps.txt";
    std::ofstream(script) << "dump\n";
    {
        std::ofstream many(dumps);  // more output than the held pipe takes
        for (int i = 0; i < 16; ++i) many << "dump\n";
    }
    const bool display = std::getenv("DISPLAY") != nullptr;
    bool ok = true;
    // A program file written moments ago (by the build) has dirty pages in
    // the page cache, which /proc counts as the process's private dirty
    // memory until they reach the disk.
    sync();

    header("Headless: start-up (wall ms, median of " + std::to_string(kStartRuns) +
           " alternating runs) and memory (KiB) held with its frame");
    const Pair headless = alternate({tolvane, "--headless", "--script", script}, {bench + "bench_floor_headless"});
    ok = ok && headless.ok;
    row("start-up headless", headless.oursMs, headless.floorMs, "ms", 1.3);
    row("start-up headless, CPU time", headless.oursCpuMs, headless.floorCpuMs, "ms", 0);
    const Pair calc = alternate({build + "/tolvane-calc", "power", "--volts", "10"}, {bench + "bench_floor_print"});
    ok = ok && calc.ok;
    row("tolvane-calc power, one result", calc.oursMs, calc.floorMs, "ms", 1.3);
    row("tolvane-calc power, CPU time", calc.oursCpuMs, calc.floorCpuMs, "ms", 0);
    {
        std::vector<Memory> ours, floor;
        for (int i = 0; i < kBoxRuns; ++i) {
            const Held a = heldAtOutput({tolvane, "--headless", "--script", dumps}, "/dev/null");
            const Held b = heldAtOutput({bench + "bench_floor_headless"}, "/dev/null");
            ok = ok && a.ok && b.ok;
            ours.push_back(a.memory);
            floor.push_back(b.memory);
        }
        memoryRows("headless", medianMemory(ours), medianMemory(floor), 1.2);
    }

    Memory desktopFloor;
    if (display) {
        Observer observer;
        ok = ok && observer.ok();
        // The desktop window and its floor, then the programs a user might
        // pick instead, each to its first frame, in turn.
        std::vector<Desktop> programs{
            {"tolvane --scale 1", {tolvane, "--scale", "1"}},
            {"SDL2 window surface (floor)", {bench + "bench_floor_sdl"}},
            {"xcalc", {"xcalc"}},
            {"Tk window (python3-tk)",
             {"/usr/bin/python3", "-c",
              "import tkinter as t; r = t.Tk(); t.Label(r, text='Tolvane').pack(); "
              "t.Button(r, text='Exit', command=r.destroy).pack(); r.mainloop()"}},
            {"GTK3 dialog (zenity --info)", {"env", "NO_AT_BRIDGE=1", "zenity", "--info", "--text=Tolvane"}},
        };
        for (int i = 0; i < kStartRuns && observer.ok(); ++i)
            for (Desktop& p : programs) {
                const FirstFrame f = observer.start(p.args);
                p.ok = p.ok && f.ok;
                p.runs.push_back(f);
            }
        const Desktop& ours = programs[0];
        const Desktop& floor = programs[1];
        const Desktop& xcalc = programs[2];
        ok = ok && ours.ok && floor.ok;
        desktopFloor = floor.memory();
        header("Desktop: first frame on the X server (wall ms from the start, median of " + std::to_string(kStartRuns) +
               " alternating runs) and memory at that frame (KiB)");
        row("first frame, against the floor", ours.ms(), floor.ms(), "ms", 1.2);
        row("first frame, against xcalc", ours.ms(), xcalc.ms(), "ms", 1.0);
        memoryRows("desktop", ours.memory(), desktopFloor, 1.2);
        header("Desktop peers: first frame and memory at it, against the SDL2 floor, reported, not judged");
        for (size_t k = 2; k < programs.size(); ++k) {
            const Desktop& p = programs[k];
            if (!p.ok) {
                std::printf("| %-40s | %12s | %12s | %-5s | %8s | %-8s | %-7s |\n", p.name.c_str(), "failed", "-", "",
                            "-", "", "");
                continue;
            }
            row(p.name + ", first frame", p.ms(), floor.ms(), "ms", 0);
            row(p.name + ", private dirty", p.memory().privateDirty, desktopFloor.privateDirty, "KiB", 0);
            row(p.name + ", RSS", p.memory().rss, desktopFloor.rss, "KiB", 0);
            row(p.name + ", PSS", p.memory().pss, desktopFloor.pss, "KiB", 0);
        }

        header("A box appearing on the desktop window, from the click to the frame presented (median of " +
               std::to_string(kBoxRuns) + " runs), against one 60 Hz frame (16667 us)");
        const char* buttons[] = {"Power Converter", "Spoolsmith", "Cap Code Reader", "Universal Diplexer",
                                 "Universal VFO",   "Articles",   "Future Versions", "Distribution "};
        for (int scale : {1, 2})
            for (const char* button : buttons) {
                std::vector<double> us, presenting;
                for (int i = 0; i < kBoxRuns; ++i) {
                    double total = 0, present = 0;
                    ok = numbersFrom(quoted(bench + "bench_sdl_box") + " " + std::to_string(scale) + " " +
                                         quoted(button) + " 2>/dev/null",
                                     total, present) &&
                         ok;
                    us.push_back(total);
                    presenting.push_back(present);
                }
                const std::string name = std::string(button) + ", scale " + std::to_string(scale);
                row(name, median(us), 16667, "us", 0.1);
                row(name + ", presenting", median(presenting), 0, "us", 0);
            }
    }

    std::map<std::string, PaintLine> paint = readPaint(bench + "bench_paint " + std::to_string(kPaintReps));
    const std::string cgDir = scratch + "/callgrind";
    mkdir(cgDir.c_str(), 0700);
    // glibc's large memset and memcpy use `rep stosb` / `rep movsb`, which
    // callgrind counts once per byte; the tunables make them take the vector
    // loops instead, whose instructions are counted as the machine runs them.
    const std::string cg =
        "GLIBC_TUNABLES=glibc.cpu.x86_rep_stosb_threshold=0x7fffffffffffffff:"
        "glibc.cpu.x86_rep_movsb_threshold=0x7fffffffffffffff valgrind --tool=callgrind --collect-atstart=no "
        "--callgrind-out-file=" +
        cgDir + "/cg.out " + bench + "bench_paint " + std::to_string(kCallgrindReps) + " >/dev/null 2>&1";
    const bool haveCallgrind = std::system(cg.c_str()) == 0;
    std::map<std::string, double> instr = haveCallgrind ? readCallgrind(cgDir) : std::map<std::string, double>{};
    ok = ok && !paint.empty() && haveCallgrind;

    header("Painting, in instructions (callgrind), against filling the same pixels once");
    for (const auto& [key, line] : paint) {
        const std::string kind = key.substr(0, key.find(':')), name = key.substr(key.find(':') + 1);
        if (kind == "full") row("full screen, " + name, instr[key], instr["floor:screen"], "instr", 4);
        if (kind == "box") row("box paint, " + name, instr[key], instr["floor:" + name], "instr", 4);
    }
    header("Painting, in microseconds (median of " + std::to_string(kPaintReps) + "), reported, not judged");
    for (const auto& [key, line] : paint) {
        const std::string kind = key.substr(0, key.find(':')), name = key.substr(key.find(':') + 1);
        if (kind == "full") row("full screen, " + name, line.us, paint["floor:screen"].us, "us", 0);
        if (kind == "box") row("box paint, " + name, line.us, paint["floor:" + name].us, "us", 0);
    }
    header("A box appearing in the headless runner, click to painted, against one 60 Hz frame (16667 us)");
    for (const auto& [key, line] : paint)
        if (key.rfind("appear:", 0) == 0) {
            row(key.substr(7) + " (us)", line.us, 16667, "us", 0.1);
            row(key.substr(7) + " (instr)", instr[key], 0, "instr", 0);
        }

    if (display) {
        header("Idle: the SDL host over " + std::to_string(kIdleSeconds) + " s with nothing happening (floor: zero)");
        const Idle idle = idleRun(tolvane);
        ok = ok && idle.ok;
        rowAtMost("CPU time over the 10 s", idle.cpuMs, "ms", 10);
        rowAtMost("wake-ups (context switches) per second", idle.wakeupsPerSecond, "1/s", 5);
        row("private dirty at the end", idle.memory.privateDirty, desktopFloor.privateDirty, "KiB", 1.2);
        row("peak RSS", idle.memory.peakRss, desktopFloor.peakRss, "KiB", 0);
    }

    header("Size of the stripped binaries");
    row("tolvane, stripped", strippedSize(tolvane, scratch) / 1024, 0, "KiB", 0);
    row("tolvane-calc, stripped", strippedSize(build + "/tolvane-calc", scratch) / 1024, 0, "KiB", 0);

    if (!ok) std::cerr << "bench_driver: some runs failed; their figures are not to be trusted\n";
    return ok ? 0 : 1;
}
