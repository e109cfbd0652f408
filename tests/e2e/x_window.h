// What the desktop window tests share: a child process, a window's pixels
// read back from the X server, and the screen as a window should show it.
#pragma once

#include <gtest/gtest.h>
// After gtest: Xlib's macros (None, Bool) would rename gtest's own names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/gdi/framebuffer.h"
#include "scaling/scaling.h"

namespace xwindow {

using Clock = std::chrono::steady_clock;

// A child process, ended and reaped with its owner.
class Child {
public:
    Child() = default;
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() { stop(); }

    // Starts argv with the extra environment; the child's standard error goes to errFile.
    bool start(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& errFile) {
        pid_ = fork();
        if (pid_ < 0) return false;
        if (pid_ == 0) {
            for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
            const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (err >= 0) dup2(err, STDERR_FILENO);
            const int null = open("/dev/null", O_RDWR);
            if (null >= 0) {
                dup2(null, STDIN_FILENO);
                dup2(null, STDOUT_FILENO);
            }
            std::vector<char*> args;
            for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
            args.push_back(nullptr);
            execvp(args[0], args.data());
            _exit(127);
        }
        return true;
    }

    pid_t pid() const { return pid_; }

    // The exit status once the child has ended within the time, or nothing.
    std::optional<int> waitExit(std::chrono::milliseconds limit) {
        const auto end = Clock::now() + limit;
        while (pid_ > 0) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            if (Clock::now() > end) return std::nullopt;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return std::nullopt;
    }

    void stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
};

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A failed X request fails the test instead of ending the process, as
// Xlib's own handler would.
inline int xError(Display* display, XErrorEvent* event) {
    char text[128];
    XGetErrorText(display, event->error_code, text, sizeof text);
    ADD_FAILURE() << "X error: " << text << " (request " << int(event->request_code) << ")";
    return 0;
}

// The window's size; 0 x 0 for a window that is gone.
inline void windowSize(Display* x, ::Window window, int& width, int& height) {
    XWindowAttributes a{};
    const bool known = XGetWindowAttributes(x, window, &a) != 0;
    width = known ? a.width : 0;
    height = known ? a.height : 0;
}

// The window's pixels, as 0x00RRGGBB.
inline gdi::Framebuffer capture(Display* x, ::Window window) {
    int width = 0, height = 0;
    windowSize(x, window, width, height);
    gdi::Framebuffer out(width, height);
    if (width <= 0 || height <= 0) return out;
    XImage* image = XGetImage(x, window, 0, 0, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
    if (!image) return out;
    for (int y = 0; y < height; ++y)
        for (int px = 0; px < width; ++px) out.at(px, y) = gdi::Pixel(XGetPixel(image, px, y)) & 0x00FFFFFF;
    XDestroyImage(image);
    return out;
}

// Nothing when the two are alike; else how many pixels differ and the first.
inline std::string compare(const gdi::Framebuffer& seen, const gdi::Framebuffer& expected) {
    if (seen.width != expected.width || seen.height != expected.height)
        return "window " + std::to_string(seen.width) + "x" + std::to_string(seen.height) + ", expected " +
               std::to_string(expected.width) + "x" + std::to_string(expected.height);
    size_t differing = 0;
    std::string first;
    for (int y = 0; y < seen.height; ++y)
        for (int x = 0; x < seen.width; ++x)
            if (seen.at(x, y) != expected.at(x, y) && differing++ == 0) {
                char buf[96];
                std::snprintf(buf, sizeof buf, "first at (%d, %d): %06x, expected %06x", x, y, seen.at(x, y),
                              expected.at(x, y));
                first = buf;
            }
    return differing ? std::to_string(differing) + " pixels differ, " + first : std::string();
}

// Where a screen should sit in a window of the given size.
inline host::scaling::Viewport placementIn(int width, int height, int screenWidth = 640, int screenHeight = 480) {
    return host::scaling::viewportIn(width, height, screenWidth, screenHeight);
}

// The window pixel at the centre of a screen pixel.
inline int windowCoordinate(int screenAt, int viewAt, int viewSide, int screenSide) {
    return viewAt + int((2 * int64_t(screenAt) + 1) * viewSide / (2 * int64_t(screenSide)));
}

// The screen as a window of that size should show it, centred, black
// around it: scaled by whole pixels, and by the fraction beyond as the
// hosts' scaling draws it (its own tests check that drawing).
inline gdi::Framebuffer expectedWindow(const gdi::Framebuffer& shot, int width, int height) {
    const host::scaling::Viewport at = placementIn(width, height, shot.width, shot.height);
    gdi::Framebuffer out(width, height);
    if (at.fraction) {
        host::scaling::FractionScaler scaler;
        scaler.draw({shot.row(0), shot.stride(), shot.width, shot.height}, at, {0, 0, width, height}, 0, 0,
                    {out.pixels.data(), size_t(width), 0, 0});
        return out;
    }
    for (int y = 0; y < shot.height * at.scale; ++y)
        for (int x = 0; x < shot.width * at.scale; ++x)
            out.at(at.x + x, at.y + y) = shot.at(x / at.scale, y / at.scale);
    return out;
}

}  // namespace xwindow
