// The Windows program's desktop window under Wine, on the X server the
// stage runs in (DISPLAY), with the stage's Wine prefix and server: its
// pixels read back from the X server after each key pressed through XTest,
// compared with the Linux runner's screenshots of the same keys, and its
// ends, by Alt+F4 and by the window manager's close.
#include "tests/e2e/x_window.h"
// After the shared header: it orders gtest and Xlib as they must be.
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "hosts/headless/png_writer.h"
#include "tests/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using xwindow::Clock;
using xwindow::readFile;

// Wine's first start of a program takes seconds, more on a busy machine.
constexpr auto kStart = std::chrono::seconds(90);
constexpr auto kSettle = std::chrono::seconds(20);

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// A key as the runner's script names it and as the X keys pressed for it,
// released in the reverse order.
struct KeyStep {
    const char* script;
    std::vector<KeySym> keys;
};

// The main screen's focus moves, a lone Alt selects the menu bar and a
// second leaves it (the window keeps Alt from Windows' own menu mode), the
// Help menu opens from its mnemonic, Enter opens its first item (the help
// window), Alt+F4 closes that window.
const std::vector<KeyStep> kSteps{
    {"key Tab", {XK_Tab}},           {"key Alt", {XK_Alt_L}},    {"key Alt", {XK_Alt_L}},
    {"key Alt+H", {XK_Alt_L, XK_h}}, {"key Enter", {XK_Return}}, {"key Alt+F4", {XK_Alt_L, XK_F4}},
};
const KeyStep kAltF4{"key Alt+F4", {XK_Alt_L, XK_F4}};

// Spoolsmith's result copied with Ctrl+C, then, back in the input box, its
// first line pasted over the field's text with Shift+Ins: through the
// Windows clipboard, as the runner does through its own.
const std::vector<KeyStep> kCopyAndPaste{
    {"key Enter", {XK_Return}},
    {"type 1", {XK_1}},
    {"type 0", {XK_0}},
    {"key Enter", {XK_Return}},
    {"key Ctrl+C", {XK_Control_L, XK_c}},
    {"key Enter", {XK_Return}},
    {"key End", {XK_End}},
    {"key Shift+Home", {XK_Shift_L, XK_Home}},
    {"key Shift+Insert", {XK_Shift_L, XK_Insert}},
};

class WineWindow : public testing::Test {
protected:
    void SetUp() override {
        exe_ = environment("TOLVANE_WINDOWS_EXE");
        ASSERT_FALSE(exe_.empty()) << "TOLVANE_WINDOWS_EXE names no program: this test runs in the Windows stage "
                                      "of make test (tests/windows/run.sh)";
        ASSERT_TRUE(fs::is_regular_file(exe_)) << exe_;
        runner_ = environment("TOLVANE_LINUX_EXE");
        if (runner_.empty()) runner_ = TOLVANE_BINARY;
        ASSERT_FALSE(environment("DISPLAY").empty()) << "no X server: the Windows stage runs inside xvfb-run";
        ASSERT_FALSE(dir_.path.empty());
        XSetErrorHandler(xwindow::xError);
        x_ = XOpenDisplay(nullptr);
        ASSERT_NE(x_, nullptr) << environment("DISPLAY");
        int event, error, major, minor;
        ASSERT_TRUE(XTestQueryExtension(x_, &event, &error, &major, &minor));
        ASSERT_EQ(DefaultDepth(x_, DefaultScreen(x_)), 24) << "the pixels are compared exactly: the X server needs "
                                                              "24-bit colour (-screen 0 1600x1200x24)";
    }

    void TearDown() override {
        program_.stop();
        if (x_) XCloseDisplay(x_);
    }

    // Starts tolvane.exe under Wine and waits until its window is on the screen.
    void startProgram(int scale) {
        ASSERT_TRUE(program_.start({"wine", exe_, "--scale", std::to_string(scale)}, {}, dir_.file("tolvane.err")));
        const auto end = Clock::now() + kStart;
        while (!(window_ = findWindow(DefaultRootWindow(x_))) && Clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ASSERT_NE(window_, 0u) << "no window titled Tolvane appeared: " << readFile(dir_.file("tolvane.err"));
    }

    // The viewable window titled "Tolvane" at or under w. Without a window
    // manager Wine's top-level windows are the root's children, holding the
    // client area alone.
    ::Window findWindow(::Window w) {
        char* name = nullptr;
        if (XFetchName(x_, w, &name) && name) {
            const bool titled = std::strcmp(name, "Tolvane") == 0;
            XFree(name);
            XWindowAttributes a;
            if (titled && XGetWindowAttributes(x_, w, &a) && a.map_state == IsViewable) return w;
        }
        ::Window root, parent, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(x_, w, &root, &parent, &children, &count)) return 0;
        ::Window found = 0;
        for (unsigned i = 0; i < count && !found; ++i) found = findWindow(children[i]);
        if (children) XFree(children);
        return found;
    }

    void press(const KeyStep& step) {
        for (KeySym key : step.keys) XTestFakeKeyEvent(x_, XKeysymToKeycode(x_, key), True, CurrentTime);
        for (auto key = step.keys.rbegin(); key != step.keys.rend(); ++key)
            XTestFakeKeyEvent(x_, XKeysymToKeycode(x_, *key), False, CurrentTime);
        XSync(x_, False);
    }

    // The window manager's close: the message a window manager sends when
    // its close button is pressed.
    void closeLikeAWindowManager() {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = window_;
        e.xclient.message_type = XInternAtom(x_, "WM_PROTOCOLS", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = long(XInternAtom(x_, "WM_DELETE_WINDOW", False));
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(x_, window_, False, NoEventMask, &e);
        XSync(x_, False);
    }

    // The Linux runner's screenshots before the first step and after each.
    std::vector<gdi::Framebuffer> runnerShots(const std::vector<KeyStep>& steps) {
        const std::string script = dir_.file("steps.script");
        std::ofstream out(script);
        out << "screenshot " << dir_.file("shot0.png") << "\n";
        for (size_t i = 0; i < steps.size(); ++i)
            out << steps[i].script << "\nscreenshot " << dir_.file("shot" + std::to_string(i + 1) + ".png") << "\n";
        out.close();
        const std::string command =
            "'" + runner_ + "' --headless --script '" + script + "' 2>'" + dir_.file("runner.err") + "'";
        EXPECT_EQ(std::system(command.c_str()), 0) << readFile(dir_.file("runner.err"));
        std::vector<gdi::Framebuffer> shots;
        for (size_t i = 0; i <= steps.size(); ++i) {
            std::string error;
            auto shot = host::readPng(dir_.file("shot" + std::to_string(i) + ".png"), &error);
            EXPECT_TRUE(shot) << error;
            shots.push_back(shot ? *shot : gdi::Framebuffer(640, 480));
        }
        return shots;
    }

    // Waits until the window shows the screen, or says where it differs.
    testing::AssertionResult shows(const gdi::Framebuffer& screen, const std::string& what) {
        const auto end = Clock::now() + kSettle;
        std::string difference;
        for (;;) {
            int width = 0, height = 0;
            xwindow::windowSize(x_, window_, width, height);
            difference =
                xwindow::compare(xwindow::capture(x_, window_), xwindow::expectedWindow(screen, width, height));
            if (difference.empty()) return testing::AssertionSuccess();
            if (Clock::now() > end) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return testing::AssertionFailure() << what << ": " << difference;
    }

    void expectSize(int width, int height) {
        int w = 0, h = 0;
        xwindow::windowSize(x_, window_, w, h);
        EXPECT_EQ(w, width);
        EXPECT_EQ(h, height);
    }

    std::string exe_, runner_;
    TempFolder dir_;
    Display* x_ = nullptr;
    xwindow::Child program_;
    ::Window window_ = 0;
};

TEST_F(WineWindow, ShowsTheRunnersPixelsAfterEachKeyAndEndsOnAltF4) {
    const std::vector<gdi::Framebuffer> shots = runnerShots(kSteps);
    ASSERT_EQ(shots.size(), kSteps.size() + 1);
    startProgram(1);
    if (HasFatalFailure()) return;
    expectSize(640, 480);
    ASSERT_TRUE(shows(shots[0], "the main screen"));
    for (size_t i = 0; i < kSteps.size(); ++i) {
        press(kSteps[i]);
        ASSERT_TRUE(shows(shots[i + 1], std::string("after ") + kSteps[i].script));
    }
    // Alt+F4 went to the program alone, which closed its help window and
    // nothing else (Windows' own Alt+F4 would have closed the program).
    EXPECT_EQ(program_.waitExit(std::chrono::seconds(2)), std::nullopt) << "the program ended with its help window";
    // On the main window Alt+F4 reaches the program's own system menu, which
    // closes it, and the program ends.
    press(kAltF4);
    EXPECT_EQ(program_.waitExit(kSettle), std::optional<int>(0)) << readFile(dir_.file("tolvane.err"));
}

TEST_F(WineWindow, TheWindowManagersCloseEndsTheProgram) {
    const std::vector<gdi::Framebuffer> shots = runnerShots({});
    ASSERT_EQ(shots.size(), 1u);
    startProgram(2);
    if (HasFatalFailure()) return;
    expectSize(1280, 960);
    ASSERT_TRUE(shows(shots[0], "the main screen at scale 2"));
    closeLikeAWindowManager();
    EXPECT_EQ(program_.waitExit(kSettle), std::optional<int>(0)) << readFile(dir_.file("tolvane.err"));
}

// F11 makes the window cover the monitor, the screen stretched past its
// whole scale by the host's own filtering (2.5 times on 1600 x 1200), and
// a second F11 gives the window back its frame and size.
TEST_F(WineWindow, F11FillsTheMonitorAndComesBack) {
    const std::vector<gdi::Framebuffer> shots = runnerShots({});
    ASSERT_EQ(shots.size(), 1u);
    startProgram(1);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(shows(shots[0], "the main screen at scale 1"));
    const KeyStep f11{"", {XK_F11}};
    // The size the window settles at; Wine may give it another X window.
    auto settled = [&](int width, int height) {
        int w = 0, h = 0;
        for (const auto end = Clock::now() + kSettle; Clock::now() < end;) {
            if (::Window found = findWindow(DefaultRootWindow(x_))) window_ = found;
            xwindow::windowSize(x_, window_, w, h);
            if (w == width && h == height) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return std::to_string(w) + " x " + std::to_string(h);
    };
    press(f11);
    ASSERT_EQ(settled(1600, 1200), "1600 x 1200");
    EXPECT_TRUE(shows(shots[0], "full screen"));
    press(f11);
    ASSERT_EQ(settled(640, 480), "640 x 480");
    EXPECT_TRUE(shows(shots[0], "back from full screen"));
    press(kAltF4);
    EXPECT_EQ(program_.waitExit(kSettle), std::optional<int>(0)) << readFile(dir_.file("tolvane.err"));
}

}  // namespace

TEST_F(WineWindow, CopiesAResultAndPastesItThroughTheWindowsClipboard) {
    const std::vector<gdi::Framebuffer> shots = runnerShots(kCopyAndPaste);
    ASSERT_EQ(shots.size(), kCopyAndPaste.size() + 1);
    startProgram(1);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(shows(shots[0], "the main screen"));
    for (size_t i = 0; i < kCopyAndPaste.size(); ++i) {
        press(kCopyAndPaste[i]);
        ASSERT_TRUE(shows(shots[i + 1], std::string("after ") + kCopyAndPaste[i].script));
    }
    closeLikeAWindowManager();
    EXPECT_EQ(program_.waitExit(kSettle), std::optional<int>(0)) << readFile(dir_.file("tolvane.err"));
}
