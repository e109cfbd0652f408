// The Windows window's first frame and memory under Wine, against the least
// a Win32 program does to show the same frame (floor_win32.c), in one table
// laid out as bench_driver's.
// Usage: wine_bench RUNS SHIPPED_EXE FLOOR_EXE [BUILD_EXE]
// Run by bench/windows/wine_bench.sh, which gives it an X server (DISPLAY),
// a booted prefix (WINEPREFIX) and a wineserver kept running.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::string fileText(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

double statusField(const std::string& path, const std::string& key) {
    std::ifstream f(path);
    for (std::string line; std::getline(f, line);)
        if (line.rfind(key, 0) == 0) return std::atof(line.c_str() + key.size());
    return 0;
}

// What the Wine process holds, in KiB: its resident set now (VmRSS) and at
// its peak (VmHWM), and of it the private dirty part (heap, stacks, written
// data, and whatever Wine copied rather than mapped of the executable).
struct Memory {
    double rss = 0, peakRss = 0, privateDirty = 0;
};

Memory memoryOf(pid_t pid) {
    const std::string proc = "/proc/" + std::to_string(pid);
    return {statusField(proc + "/status", "VmRSS:"), statusField(proc + "/status", "VmHWM:"),
            statusField(proc + "/smaps_rollup", "Private_Dirty:")};
}

// The processes of this bench's Wine prefix running EXE: their command line
// names it, and their environment holds the prefix. Other Wine prefixes on
// the machine may run the same program at the same time.
std::vector<pid_t> processesOf(const std::string& exe) {
    const std::string prefix = std::string("WINEPREFIX=") + std::getenv("WINEPREFIX") + '\0';
    std::vector<pid_t> found;
    DIR* d = opendir("/proc");
    if (!d) return found;
    while (dirent* e = readdir(d)) {
        const pid_t pid = std::atoi(e->d_name);
        if (pid <= 0 || pid == getpid()) continue;
        const std::string proc = std::string("/proc/") + e->d_name;
        if (fileText(proc + "/cmdline").find(exe) == std::string::npos) continue;
        if (('\0' + fileText(proc + "/environ")).find('\0' + prefix) == std::string::npos) continue;
        found.push_back(pid);
    }
    closedir(d);
    return found;
}

pid_t spawn(const std::vector<std::string>& args) {
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_RDWR);
        if (null < 0) _exit(127);
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

// Waits up to the time given for the child to end; true when it did.
bool reaped(pid_t pid, std::chrono::milliseconds within) {
    const auto end = Clock::now() + within;
    do {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    } while (Clock::now() < end);
    return false;
}

struct FirstFrame {
    double ms = 0;
    Memory memory;
    int width = 0, height = 0;
    bool ok = false;      // its window showed a frame
    bool closed = false;  // and it ended on the window's close
};

// Starts `wine EXE` and watches the X server, as bench_driver does, for the
// first frame: a top-level window mapped whose pixels are no longer all of
// one colour. Then the Windows process is stopped where it stands, its
// memory read, and it is let go and asked to close through the window
// manager's protocol (WM_DELETE_WINDOW, which Wine hands the program as
// WM_CLOSE); one that has not ended after a while is killed.
class Observer {
public:
    Observer() : x_(XOpenDisplay(nullptr)) {
        if (!x_) return;
        XSetErrorHandler(ignoreError);  // a window may go away while it is looked at
        XSelectInput(x_, DefaultRootWindow(x_), SubstructureNotifyMask);
        protocols_ = XInternAtom(x_, "WM_PROTOCOLS", False);
        deleteWindow_ = XInternAtom(x_, "WM_DELETE_WINDOW", False);
        XSync(x_, True);
    }
    Observer(const Observer&) = delete;
    Observer& operator=(const Observer&) = delete;
    ~Observer() {
        if (x_) XCloseDisplay(x_);
    }
    bool ok() const { return x_ != nullptr; }

    FirstFrame start(const std::string& exe) {
        FirstFrame r;
        XSync(x_, True);  // forget the windows of earlier runs
        const auto start = Clock::now();
        const pid_t pid = spawn({"wine", exe});
        if (pid <= 0) return r;
        std::vector<::Window> mapped;
        ::Window shown = 0;
        const auto end = start + std::chrono::seconds(20);
        while (!shown && Clock::now() < end) {
            while (XPending(x_)) {
                XEvent e;
                XNextEvent(x_, &e);
                if (e.type == MapNotify && !e.xmap.override_redirect) mapped.push_back(e.xmap.window);
            }
            for (::Window w : mapped)
                if (drawn(w, r)) {
                    r.ms = msSince(start);
                    shown = w;
                    break;
                }
            if (!shown) {
                pollfd fd{ConnectionNumber(x_), POLLIN, 0};
                poll(&fd, 1, 1);
            }
        }
        // The wine command becomes the Windows process; should a later Wine
        // start it as a child instead, it is found by its command line.
        pid_t windows = pid;
        if (fileText("/proc/" + std::to_string(pid) + "/cmdline").find(exe) == std::string::npos) {
            const std::vector<pid_t> found = processesOf(exe);
            windows = found.size() == 1 ? found[0] : 0;
        }
        if (shown && windows > 0 && kill(windows, SIGSTOP) == 0) {
            waitForStop(windows);
            r.memory = memoryOf(windows);
            kill(windows, SIGCONT);
            r.ok = r.memory.rss > 0;
            close(shown);
            r.closed = reaped(pid, std::chrono::seconds(10));
        }
        if (!r.closed) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        return r;
    }

private:
    static int ignoreError(Display*, XErrorEvent*) { return 0; }

    // A stopped process's memory no longer moves: every thread has stopped
    // once /proc says so of the process.
    static void waitForStop(pid_t pid) {
        const auto end = Clock::now() + std::chrono::seconds(2);
        while (Clock::now() < end &&
               fileText("/proc/" + std::to_string(pid) + "/stat").find(") T ") == std::string::npos)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
    }

    bool drawn(::Window w, FirstFrame& r) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(x_, w, &a) || a.map_state != IsViewable || a.width < 2 || a.height < 2) return false;
        XImage* image = XGetImage(x_, w, 0, 0, unsigned(a.width), unsigned(a.height), AllPlanes, ZPixmap);
        if (!image) return false;
        const unsigned long first = XGetPixel(image, 0, 0);
        bool varied = false;
        for (int y = 0; y < a.height && !varied; ++y)
            for (int x = 0; x < a.width && !varied; ++x) varied = XGetPixel(image, x, y) != first;
        XDestroyImage(image);
        r.width = a.width;
        r.height = a.height;
        return varied;
    }

    void close(::Window w) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = protocols_;
        e.xclient.format = 32;
        e.xclient.data.l[0] = long(deleteWindow_);
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(x_, w, False, NoEventMask, &e);
        XFlush(x_);
    }

    Display* x_;
    Atom protocols_ = 0, deleteWindow_ = 0;
};

struct Program {
    std::string name, exe;
    std::vector<FirstFrame> runs = {};

    bool ok() const {
        return !runs.empty() && std::all_of(runs.begin(), runs.end(), [](const FirstFrame& f) { return f.ok; });
    }
    int closed() const {
        return int(std::count_if(runs.begin(), runs.end(), [](const FirstFrame& f) { return f.closed; }));
    }
    double ms() const { return medianOf(&FirstFrame::ms); }
    Memory memory() const {
        return {medianOf([](const FirstFrame& f) { return f.memory.rss; }),
                medianOf([](const FirstFrame& f) { return f.memory.peakRss; }),
                medianOf([](const FirstFrame& f) { return f.memory.privateDirty; })};
    }
    template <typename Field>
    double medianOf(Field field) const {
        std::vector<double> v;
        for (const FirstFrame& f : runs) v.push_back(std::invoke(field, f));
        return median(v);
    }
};

// One line of the table, as bench_driver prints it.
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

void header(const std::string& title) {
    std::printf("\n%s\n\n| %-40s | %12s | %12s | %-5s | %8s | %-8s | %-7s |\n", title.c_str(), "figure", "ours",
                "floor", "unit", "ratio", "target", "");
    std::printf("|%s|%s|%s|%s|%s|%s|%s|\n", std::string(42, '-').c_str(), std::string(14, '-').c_str(),
                std::string(14, '-').c_str(), std::string(7, '-').c_str(), std::string(10, '-').c_str(),
                std::string(10, '-').c_str(), std::string(9, '-').c_str());
}

void rows(const std::string& what, const Program& ours, const Program& floor, double target) {
    const Memory m = ours.memory(), f = floor.memory();
    row(what + ", first frame", ours.ms(), floor.ms(), "ms", target);
    row(what + ", RSS (VmRSS)", m.rss, f.rss, "KiB", target);
    row(what + ", peak RSS (VmHWM)", m.peakRss, f.peakRss, "KiB", 0);
    row(what + ", private dirty", m.privateDirty, f.privateDirty, "KiB", 0);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4 || argc > 5 || std::atoi(argv[1]) < 1 || !std::getenv("WINEPREFIX")) {
        std::cerr << "usage: WINEPREFIX=DIR wine_bench RUNS SHIPPED_EXE FLOOR_EXE [BUILD_EXE]\n";
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    std::vector<Program> programs{{"tolvane.exe as shipped", argv[2]}, {"floor_win32.exe", argv[3]}};
    if (argc == 5) programs.push_back({"tolvane.exe of the build", argv[4]});
    Observer observer;
    if (!observer.ok()) {
        std::cerr << "wine_bench: no X server (DISPLAY)\n";
        return 1;
    }
    // One start of each first, not counted: Wine reads each program's file
    // and makes its registry entries once.
    for (Program& p : programs) observer.start(p.exe);
    for (int i = 0; i < runs; ++i)
        for (Program& p : programs) p.runs.push_back(observer.start(p.exe));

    bool ok = true;
    int left = 0;
    for (const Program& p : programs) {
        ok = ok && p.ok() && p.closed() == runs;
        left += int(processesOf(p.exe).size());
    }
    const Program& floor = programs[1];
    header("Windows, under Wine: first frame on the X server (wall ms from `wine` started, median of " +
           std::to_string(runs) + " alternating runs) and memory of the Windows process at that frame (KiB)");
    rows("tolvane.exe", programs[0], floor, 1.2);
    // The build's copy keeps its debug information, which Wine reads into
    // memory with the code: shown beside the shipped one, with no target.
    if (programs.size() > 2) rows("build's tolvane.exe", programs[2], floor, 0);
    std::printf("\n");
    for (const Program& p : programs) {
        const FirstFrame& last = p.runs.back();
        std::printf("%s: window %d x %d, closed by WM_DELETE_WINDOW in %d of %d runs\n", p.name.c_str(), last.width,
                    last.height, p.closed(), runs);
        ok = ok && last.width == floor.runs.back().width && last.height == floor.runs.back().height;
    }
    std::printf("processes left running: %d\n", left);
    ok = ok && left == 0;
    if (!ok) std::cerr << "wine_bench: some runs failed; their figures are not to be trusted\n";
    return ok ? 0 : 1;
}
