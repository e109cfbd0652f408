// Runs every benchmark against its floor and prints one table: start-up,
// painting, a box appearing, idle cost, peak memory and binary size.
// Usage: bench_driver BUILD_DIR   (the SDL figures need DISPLAY, e.g. under xvfb-run)
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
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

namespace {

constexpr int kStartRuns = 21;   // start-up runs of each program, alternating
constexpr int kPaintReps = 15;   // repetitions of each timed paint
constexpr int kCallgrindReps = 3;
constexpr int kIdleSeconds = 10;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

struct Run {
    double wallMs = 0;
    double peakKb = 0;
    int status = -1;
};

pid_t spawn(const std::vector<std::string>& args, const std::string& stdinFile = "/dev/null") {
    pid_t pid = fork();
    if (pid == 0) {
        int in = open(stdinFile.c_str(), O_RDONLY);
        int null = open("/dev/null", O_WRONLY);
        if (in < 0 || null < 0) _exit(127);
        dup2(in, 0);
        dup2(null, 1);
        dup2(null, 2);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

Run runOnce(const std::vector<std::string>& args) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = spawn(args);
    int status = 0;
    rusage usage{};
    Run r;
    if (pid > 0 && wait4(pid, &status, 0, &usage) == pid) {
        r.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        r.peakKb = double(usage.ru_maxrss);
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return r;
}

struct Pair {
    double oursMs, floorMs, oursKb, floorKb;
    bool ok;
};

// Runs A and B in turn, so that drifts of a noisy machine hit both alike.
Pair alternate(const std::vector<std::string>& ours, const std::vector<std::string>& floor) {
    std::vector<double> a, b, ak, bk;
    bool ok = true;
    for (int i = 0; i < kStartRuns; ++i) {
        Run x = runOnce(ours), y = runOnce(floor);
        ok = ok && x.status == 0 && y.status == 0;
        a.push_back(x.wallMs);
        b.push_back(y.wallMs);
        ak.push_back(x.peakKb);
        bk.push_back(y.peakKb);
    }
    return {median(a), median(b), median(ak), median(bk), ok};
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

struct Idle {
    double cpuMs = 0, wakeupsPerSecond = 0, peakKb = 0;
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

double statusField(const std::string& path, const std::string& key) {
    std::ifstream f(path);
    for (std::string line; std::getline(f, line);)
        if (line.rfind(key, 0) == 0) return std::atof(line.c_str() + key.size());
    return 0;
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
    r.peakKb = statusField("/proc/" + std::to_string(pid) + "/status", "VmHWM:");
    kill(pid, SIGTERM);
    int status = 0;
    r.ok = waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0 && r.peakKb > 0;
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
    std::printf("| %-40s | %12.1f | %12s | %-5s | %8s | %-8s | %-7s |\n", figure.c_str(), ours, floorText,
                unit.c_str(), ratioText, targetText, verdict);
}

// A figure whose floor is zero, judged against an absolute limit.
void rowAtMost(const std::string& figure, double ours, const std::string& unit, double limit) {
    char targetText[32];
    std::snprintf(targetText, sizeof targetText, "<= %g", limit);
    std::printf("| %-40s | %12.1f | %12s | %-5s | %8s | %-8s | %-7s |\n", figure.c_str(), ours, "0", unit.c_str(),
                "-", targetText, ours <= limit ? "met" : "NOT met");
}

void header(const std::string& title) {
    std::printf("\n%s\n\n| %-40s | %12s | %12s | %-5s | %8s | %-8s | %-7s |\n", title.c_str(), "figure", "ours",
                "floor", "unit", "ratio", "target", "");
    std::printf("|%s|%s|%s|%s|%s|%s|%s|\n", std::string(42, '-').c_str(), std::string(14, '-').c_str(),
                std::string(14, '-').c_str(), std::string(7, '-').c_str(), std::string(10, '-').c_str(),
                std::string(10, '-').c_str(), std::string(9, '-').c_str());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: bench_driver BUILD_DIR\n";
        return 2;
    }
    const std::string build = argv[1];
    const std::string tolvane = build + "/tolvane", bench = build + "/bench/";
    char scratchTemplate[] = "/tmp/tolvane-bench-XXXXXX";
    if (!mkdtemp(scratchTemplate)) return 1;
    const std::string scratch = scratchTemplate;
    const std::string script = scratch + "/dump.txt";
    std::ofstream(script) << "dump\n";
    const bool display = std::getenv("DISPLAY") != nullptr;
    bool ok = true;

    header("Start-up (wall ms, median of " + std::to_string(kStartRuns) + " alternating runs) and peak RSS (KiB)");
    const Pair headless = alternate({tolvane, "--headless", "--script", script}, {bench + "bench_floor_headless"});
    ok = ok && headless.ok;
    row("start-up headless", headless.oursMs, headless.floorMs, "ms", 1.5);
    Pair sdl{};
    if (display) {
        sdl = alternate({bench + "bench_sdl_first_frame"}, {bench + "bench_floor_sdl"});
        ok = ok && sdl.ok;
        row("start-up SDL, first frame", sdl.oursMs, sdl.floorMs, "ms", 1.2);
    }
    row("peak RSS headless", headless.oursKb, headless.floorKb, "KiB", 1.2);
    if (display) row("peak RSS SDL, first frame", sdl.oursKb, sdl.floorKb, "KiB", 1.2);

    std::map<std::string, PaintLine> paint = readPaint(bench + "bench_paint " + std::to_string(kPaintReps));
    const std::string cgDir = scratch + "/callgrind";
    mkdir(cgDir.c_str(), 0700);
    // glibc's large memset and memcpy use `rep stosb` / `rep movsb`, which
    // callgrind counts once per byte; the tunables make them take the vector
    // loops instead, whose instructions are counted as the machine runs them.
    const std::string cg = "GLIBC_TUNABLES=glibc.cpu.x86_rep_stosb_threshold=0x7fffffffffffffff:"
                           "glibc.cpu.x86_rep_movsb_threshold=0x7fffffffffffffff valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file=" + cgDir +
                           "/cg.out " + bench + "bench_paint " + std::to_string(kCallgrindReps) + " >/dev/null 2>&1";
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
    header("A box appearing, click to painted, against one 60 Hz frame (16667 us); a tenth of it leaves room on a machine ten times slower");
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
        row("peak RSS SDL, idle", idle.peakKb, sdl.floorKb, "KiB", 1.2);
    }

    header("Size of the stripped binary");
    row("tolvane, stripped", strippedSize(tolvane, scratch) / 1024, 0, "KiB", 0);

    std::system(("rm -rf '" + scratch + "'").c_str());
    if (!ok) std::cerr << "bench_driver: some runs failed; their figures are not to be trusted\n";
    return ok ? 0 : 1;
}
