// The desktop window on a virtual X server, driven by the server's own input
// (XTest clicks and keystrokes, a resize), its pixels compared after every
// step with the runner's screenshot of the same steps.
#include "tests/e2e/x_window.h"
// After the shared header: it orders gtest and Xlib as they must be.
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "hosts/headless/png_writer.h"
#include "tests/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using xwindow::Child;
using xwindow::Clock;
using xwindow::compare;
using xwindow::readFile;

constexpr auto kSettle = std::chrono::seconds(15);  // generous for the sanitizer build

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// Whether a program is on the PATH.
bool onPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && access((dir + "/" + name).c_str(), X_OK) == 0) return true;
    return false;
}

// One user action, as a script line and as X input.
struct Step {
    enum Kind { Click, Type, Key, AltF4 } kind;
    int x = 0, y = 0;  // Click: a point of the virtual screen
    std::string text;  // Type: lower-case letters and digits; Key: an X key name
};

std::string scriptLine(const Step& s) {
    switch (s.kind) {
        case Step::Click:
            return "mouse click " + std::to_string(s.x) + " " + std::to_string(s.y);
        case Step::Type:
            return "type " + s.text;
        case Step::Key:
            return "key " + s.text;
        case Step::AltF4:
            return "key Alt+F4";
    }
    return {};
}

// The temporary folder, Xvfb, the program and the X connection of one test.
class WindowTest : public testing::Test {
protected:
    void SetUp() override {
        if (!onPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed (make test installs it)";
        ASSERT_FALSE(temp_.path.empty());
        dir_ = temp_.path;
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        // -displayfd: the server picks a free display and writes its number.
        ASSERT_TRUE(xvfb_.start(
            {"Xvfb", "-displayfd", std::to_string(fds[1]), "-nolisten", "tcp", "-screen", "0", displaySize_}, {},
            (dir_ / "xvfb.err").string()));
        close(fds[1]);
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        ASSERT_FALSE(number.empty()) << readFile(dir_ / "xvfb.err");
        display_ = ":" + number;
        XSetErrorHandler(xwindow::xError);
        x_ = XOpenDisplay(display_.c_str());
        ASSERT_NE(x_, nullptr) << display_;
        int event, error, major, minor;
        ASSERT_TRUE(XTestQueryExtension(x_, &event, &error, &major, &minor));
    }

    void TearDown() override {
        program_.stop();
        if (x_) XCloseDisplay(x_);
        xvfb_.stop();
    }

    // Starts the desktop window and waits until it is on the screen. Unless
    // env names an audio driver, the program has none: a bell flashes the
    // screen, and no sound server's client leaves its files in TMPDIR.
    void startProgram(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
        std::vector<std::string> argv{TOLVANE_BINARY};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<std::string> environment{"DISPLAY=" + display_, "ASAN_OPTIONS=detect_leaks=0"};
        if (std::none_of(env.begin(), env.end(),
                         [](const std::string& e) { return e.starts_with("SDL_AUDIODRIVER="); }))
            environment.push_back("SDL_AUDIODRIVER=none");
        environment.insert(environment.end(), env.begin(), env.end());
        ASSERT_TRUE(program_.start(argv, environment, (dir_ / "tolvane.err").string()));
        const auto end = Clock::now() + kSettle;
        while (!(window_ = findWindow()) && Clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_NE(window_, 0u) << "no window appeared: " << readFile(dir_ / "tolvane.err");
    }

    // The program's window, among the root's children or, under a window
    // manager, inside the frame it was put in.
    ::Window findWindow(::Window under = 0, int depth = 0) {
        ::Window root, parent, *children = nullptr;
        unsigned count = 0;
        ::Window found = 0;
        if (!XQueryTree(x_, under ? under : DefaultRootWindow(x_), &root, &parent, &children, &count)) return 0;
        for (unsigned i = 0; i < count && !found; ++i) {
            XClassHint hint{};
            XWindowAttributes a;
            if (XGetClassHint(x_, children[i], &hint)) {
                if (std::string(hint.res_class ? hint.res_class : "") == "org.tolvane.Tolvane" &&
                    XGetWindowAttributes(x_, children[i], &a) && a.map_state == IsViewable)
                    found = children[i];
                XFree(hint.res_name);
                XFree(hint.res_class);
            }
            if (!found && depth < 2) found = findWindow(children[i], depth + 1);
        }
        if (children) XFree(children);
        return found;
    }

    void windowSize(int& width, int& height) { xwindow::windowSize(x_, window_, width, height); }

    // Resizes the window, keeping it on the display (the window's pixels can
    // only be read where the display has them).
    // The request is made again each second the size has not come: in the
    // sanitizer run on a loaded machine, a window asked once just after it
    // appeared was seen to keep its size for the whole wait, as a user's
    // second try would not.
    void resize(int width, int height) {
        const auto end = Clock::now() + kSettle;
        int w = 0, h = 0;
        auto asked = Clock::time_point{};
        do {
            if (Clock::now() - asked >= std::chrono::seconds(1)) {
                XMoveResizeWindow(x_, window_, 0, 0, unsigned(width), unsigned(height));
                XSync(x_, False);
                asked = Clock::now();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            windowSize(w, h);
        } while ((w != width || h != height) && Clock::now() < end);
        ASSERT_EQ(w, width);
        ASSERT_EQ(h, height);
    }

    void key(KeySym sym, bool down) { XTestFakeKeyEvent(x_, XKeysymToKeycode(x_, sym), down, CurrentTime); }

    void act(const Step& s) {
        int width = 0, height = 0;
        windowSize(width, height);
        const host::scaling::Viewport at = xwindow::placementIn(width, height);
        switch (s.kind) {
            case Step::Click: {
                int rootX = 0, rootY = 0;
                ::Window child;
                XTranslateCoordinates(x_, window_, DefaultRootWindow(x_),
                                      xwindow::windowCoordinate(s.x, at.x, at.width, 640),
                                      xwindow::windowCoordinate(s.y, at.y, at.height, 480), &rootX, &rootY, &child);
                XTestFakeMotionEvent(x_, DefaultScreen(x_), rootX, rootY, CurrentTime);
                XTestFakeButtonEvent(x_, 1, True, CurrentTime);
                XTestFakeButtonEvent(x_, 1, False, CurrentTime);
                break;
            }
            case Step::Type:
                for (char c : s.text) {
                    const char name[2] = {c, 0};
                    key(XStringToKeysym(name), true);
                    key(XStringToKeysym(name), false);
                }
                break;
            case Step::Key: {
                // The runner's key name: modifiers down first, up last.
                std::vector<KeySym> keys;
                std::string rest = s.text;
                for (size_t plus; (plus = rest.find('+')) != std::string::npos; rest = rest.substr(plus + 1))
                    keys.push_back(rest.substr(0, plus) == "Ctrl" ? XK_Control_L : XK_Shift_L);
                if (rest.size() == 1) rest = std::string(1, char(std::tolower(static_cast<unsigned char>(rest[0]))));
                keys.push_back(rest == "Enter" ? XK_Return : XStringToKeysym(rest.c_str()));
                for (KeySym k : keys) key(k, true);
                for (auto k = keys.rbegin(); k != keys.rend(); ++k) key(*k, false);
                break;
            }
            case Step::AltF4:
                key(XK_Alt_L, true);
                key(XK_F4, true);
                key(XK_F4, false);
                key(XK_Alt_L, false);
                break;
        }
        XSync(x_, False);
    }

    // The runner's screenshots before the first step and after each.
    std::vector<gdi::Framebuffer> runnerShots(const std::vector<Step>& steps) {
        std::ofstream script(dir_ / "steps.script");
        script << "screenshot " << (dir_ / "shot0.png").string() << "\n";
        for (size_t i = 0; i < steps.size(); ++i)
            script << scriptLine(steps[i]) << "\nscreenshot "
                   << (dir_ / ("shot" + std::to_string(i + 1) + ".png")).string() << "\n";
        script.close();
        const std::string command = std::string("'") + TOLVANE_BINARY + "' --headless --script '" +
                                    (dir_ / "steps.script").string() + "' 2>'" + (dir_ / "runner.err").string() + "'";
        EXPECT_EQ(std::system(command.c_str()), 0) << readFile(dir_ / "runner.err");
        std::vector<gdi::Framebuffer> shots;
        for (size_t i = 0; i <= steps.size(); ++i) {
            std::string error;
            auto shot = host::readPng((dir_ / ("shot" + std::to_string(i) + ".png")).string(), &error);
            EXPECT_TRUE(shot) << error;
            shots.push_back(shot ? *shot : gdi::Framebuffer(640, 480));
        }
        return shots;
    }

    gdi::Framebuffer capture() { return xwindow::capture(x_, window_); }

    // The text of the X server's CLIPBOARD selection, as UTF-8, asked of its
    // owner through a window of the test's own.
    std::string clipboardText() {
        const Atom clipboard = XInternAtom(x_, "CLIPBOARD", False);
        const Atom utf8 = XInternAtom(x_, "UTF8_STRING", False);
        const Atom into = XInternAtom(x_, "TOLVANE_TEST_PASTE", False);
        ::Window w = XCreateSimpleWindow(x_, DefaultRootWindow(x_), 0, 0, 1, 1, 0, 0, 0);
        XConvertSelection(x_, clipboard, utf8, into, w, CurrentTime);
        XFlush(x_);
        std::string text;
        const auto end = Clock::now() + kSettle;
        XEvent e;
        while (Clock::now() < end) {
            if (!XCheckTypedWindowEvent(x_, w, SelectionNotify, &e)) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                continue;
            }
            Atom type;
            int format;
            unsigned long count, after;
            unsigned char* data = nullptr;
            if (e.xselection.property != None &&
                XGetWindowProperty(x_, w, into, 0, 1 << 20, True, AnyPropertyType, &type, &format, &count, &after,
                                   &data) == Success &&
                data) {
                text.assign(reinterpret_cast<char*>(data), count);
                XFree(data);
            }
            break;
        }
        XDestroyWindow(x_, w);
        return text;
    }

    // Waits until the window shows expected, or says where it differs.
    ::testing::AssertionResult shows(const gdi::Framebuffer& expected, const std::string& what) {
        const auto end = Clock::now() + kSettle;
        std::string difference;
        for (;;) {
            const gdi::Framebuffer seen = capture();
            difference = compare(seen, expected);
            if (difference.empty()) return ::testing::AssertionSuccess();
            if (Clock::now() > end) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
        }
        return ::testing::AssertionFailure() << what << ": " << difference;
    }

    gdi::Framebuffer expectedWindow(const gdi::Framebuffer& shot) {
        int width = 0, height = 0;
        windowSize(width, height);
        return xwindow::expectedWindow(shot, width, height);
    }

    // Plays the steps on the window and checks it against the runner after each.
    void playAndCompare(const std::vector<Step>& steps) {
        const std::vector<gdi::Framebuffer> shots = runnerShots(steps);
        ASSERT_EQ(shots.size(), steps.size() + 1);
        EXPECT_TRUE(shows(expectedWindow(shots[0]), "at the start"));
        for (size_t i = 0; i < steps.size(); ++i) {
            act(steps[i]);
            ASSERT_TRUE(shows(expectedWindow(shots[i + 1]), "after " + scriptLine(steps[i])));
        }
    }

    TempFolder temp_;
    std::string displaySize_ = "1600x1200x24";
    fs::path dir_;
    Child xvfb_, program_;
    std::string display_;
    Display* x_ = nullptr;
    ::Window window_ = 0;
};

// Open the Power Converter, type a voltage, calculate with Enter, leave the
// result and the box with the mouse; back on the main screen.
const std::vector<Step> kSession{
    {Step::Click, 180, 159, ""}, {Step::Type, 0, 0, "12"},    {Step::Key, 0, 0, "Enter"},
    {Step::Click, 244, 379, ""}, {Step::Click, 209, 376, ""},
};

struct WindowCase {
    const char* name;
    int scale;
    int resizeWidth, resizeHeight;  // 0: the window as it opens
};

class WindowSessions : public WindowTest, public testing::WithParamInterface<WindowCase> {};

TEST_P(WindowSessions, ShowTheRunnersPixelsAndEndOnAltF4) {
    const WindowCase& c = GetParam();
    startProgram({"--scale", std::to_string(c.scale)});
    if (HasFatalFailure()) return;
    int width = 0, height = 0;
    windowSize(width, height);
    EXPECT_EQ(width, 640 * c.scale);
    EXPECT_EQ(height, 480 * c.scale);
    if (c.resizeWidth) resize(c.resizeWidth, c.resizeHeight);
    if (HasFatalFailure()) return;
    playAndCompare(kSession);
    if (HasFatalFailure()) return;
    act({Step::AltF4, 0, 0, ""});
    EXPECT_EQ(program_.waitExit(kSettle), std::optional<int>(0)) << readFile(dir_ / "tolvane.err");
}

INSTANTIATE_TEST_SUITE_P(Scales, WindowSessions,
                         testing::Values(WindowCase{"Scale1", 1, 0, 0}, WindowCase{"Scale2", 2, 0, 0},
                                         WindowCase{"Scale2Letterboxed", 2, 1340, 1000},
                                         WindowCase{"Scale1Stretched900x600", 1, 900, 600},
                                         WindowCase{"Scale1StretchedLaptop", 1, 1366, 768},
                                         WindowCase{"Scale2Stretched1400x1050", 2, 1400, 1050}),
                         [](const testing::TestParamInfo<WindowCase>& testInfo) {
                             return std::string(testInfo.param.name);
                         });

// Spoolsmith's result copied with Ctrl+C reaches the X clipboard with LF
// line ends; back in the input box, Shift+Ins pastes its first line over
// the field's text, as the runner does from its own clipboard.
TEST_F(WindowTest, CopiesAResultToTheDesktopsClipboardAndPastesItBack) {
    startProgram({"--scale", "1"});
    if (HasFatalFailure()) return;
    playAndCompare({{Step::Key, 0, 0, "Enter"},
                    {Step::Type, 0, 0, "10"},
                    {Step::Key, 0, 0, "Enter"},
                    {Step::Key, 0, 0, "Ctrl+C"},
                    {Step::Key, 0, 0, "Enter"},
                    {Step::Key, 0, 0, "End"},
                    {Step::Key, 0, 0, "Shift+Home"},
                    {Step::Key, 0, 0, "Shift+Insert"}});
    if (HasFatalFailure()) return;
    const std::string copied = clipboardText();
    const std::string head = "Spoolsmith Result \n        GOAL:   A  10.0 uH inductor using a T50-2 core\n";
    const std::string tail = "\n         30 guage wire ->    81 turns\n";
    EXPECT_EQ(copied.substr(0, head.size()), head) << copied;
    ASSERT_GE(copied.size(), tail.size());
    EXPECT_EQ(copied.substr(copied.size() - tail.size()), tail) << copied;
    EXPECT_EQ(copied.find('\r'), std::string::npos) << "Linux ends its lines in LF alone";
}

// At scale 1 the window's surface can hold the screen itself; stretched or
// letterboxed it cannot. Resizing from one to the other and back must carry
// the screen's pixels across, and drawing must keep reaching the window
// after each.
TEST_F(WindowTest, ResizingToOtherSizesAndBackKeepsThePixels) {
    startProgram({"--scale", "1"});
    if (HasFatalFailure()) return;
    const std::vector<gdi::Framebuffer> shots = runnerShots(kSession);
    ASSERT_EQ(shots.size(), kSession.size() + 1);
    struct Stage {
        int width, height;  // the window's size for this stage
        size_t until;       // the steps played up to, in this size
    };
    const Stage stages[] = {{640, 480, 1}, {900, 600, 2}, {1300, 960, 3}, {640, 480, 5}};
    size_t played = 0;
    for (const Stage& stage : stages) {
        resize(stage.width, stage.height);
        if (HasFatalFailure()) return;
        const std::string size = std::to_string(stage.width) + " x " + std::to_string(stage.height);
        ASSERT_TRUE(shows(expectedWindow(shots[played]), "resized to " + size));
        for (; played < stage.until; ++played) {
            act(kSession[played]);
            ASSERT_TRUE(
                shows(expectedWindow(shots[played + 1]), "at " + size + " after " + scriptLine(kSession[played])));
        }
    }
    act({Step::AltF4, 0, 0, ""});
    EXPECT_EQ(program_.waitExit(kSettle), std::optional<int>(0)) << readFile(dir_ / "tolvane.err");
}

// The screen at half size: each pixel the rounded mean of a 2 x 2 block.
gdi::Framebuffer halved(const gdi::Framebuffer& shot) {
    gdi::Framebuffer out(shot.width / 2, shot.height / 2);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            int sum[3] = {0, 0, 0};
            for (int k = 0; k < 4; ++k) {
                const gdi::Pixel p = shot.at(2 * x + k % 2, 2 * y + k / 2);
                for (int ch = 0; ch < 3; ++ch) sum[ch] += int(p >> (16 - 8 * ch)) & 255;
            }
            out.at(x, y) = gdi::rgbPixel((sum[0] + 2) / 4, (sum[1] + 2) / 4, (sum[2] + 2) / 4);
        }
    return out;
}

TEST_F(WindowTest, SmallerThanTheScreenShowsItWholeAndShrunk) {
    startProgram({"--scale", "1"});
    if (HasFatalFailure()) return;
    resize(320, 240);
    if (HasFatalFailure()) return;
    // The mouse is mapped through the shrink: the Power Converter button at (180, 159) is at (90, 79).
    const std::vector<gdi::Framebuffer> shots = runnerShots({{Step::Click, 180, 159, ""}});
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_TRUE(shows(halved(shots[0]), "at half size"));
    int rootX = 0, rootY = 0;
    ::Window child;
    XTranslateCoordinates(x_, window_, DefaultRootWindow(x_), 90, 79, &rootX, &rootY, &child);
    XTestFakeMotionEvent(x_, DefaultScreen(x_), rootX, rootY, CurrentTime);
    XTestFakeButtonEvent(x_, 1, True, CurrentTime);
    XTestFakeButtonEvent(x_, 1, False, CurrentTime);
    XSync(x_, False);
    EXPECT_TRUE(shows(halved(shots[1]), "after a click on the shrunk window"));
}

// Without audio (SDL is asked for a driver it does not have) the bell
// flashes the screen; the event loop, waiting for no input, ends the flash.
TEST_F(WindowTest, WithoutAudioTheBellFlashesTheScreenInvertedThenShowsItAgain) {
    startProgram({"--scale", "1"}, {"SDL_AUDIODRIVER=none"});
    if (HasFatalFailure()) return;
    // With the Distribution message open, a click on the main window it
    // disables beeps. (A box with an edit would blink its caret meanwhile.)
    const std::vector<Step> steps{{Step::Click, 320, 189, ""}, {Step::Click, 120, 380, ""}};
    const std::vector<gdi::Framebuffer> shots = runnerShots(steps);
    ASSERT_EQ(shots.size(), 3u);
    act(steps[0]);
    ASSERT_TRUE(shows(expectedWindow(shots[1]), "with the box open"));
    gdi::Framebuffer inverted = expectedWindow(shots[2]);
    for (gdi::Pixel& p : inverted.pixels) p ^= 0x00FFFFFF;
    act(steps[1]);
    bool flashed = false;
    for (const auto end = Clock::now() + kSettle; !flashed && Clock::now() < end;)
        flashed = compare(capture(), inverted).empty();
    EXPECT_TRUE(flashed) << "the inverted screen was never seen";
    EXPECT_TRUE(shows(expectedWindow(shots[2]), "after the bell"));
}

// With audio, the bell is a tone (here SDL's disk driver writes it to a
// file) and the screen is never inverted.
TEST_F(WindowTest, WithAudioTheBellIsAToneAndTheScreenStaysAsItIs) {
    const fs::path sound = dir_ / "bell.raw";
    startProgram({"--scale", "1"}, {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + sound.string()});
    if (HasFatalFailure()) return;
    const std::vector<Step> steps{{Step::Click, 320, 189, ""}, {Step::Click, 120, 380, ""}};
    const std::vector<gdi::Framebuffer> shots = runnerShots(steps);
    ASSERT_EQ(shots.size(), 3u);
    act(steps[0]);
    ASSERT_TRUE(shows(expectedWindow(shots[1]), "with the box open"));
    gdi::Framebuffer inverted = expectedWindow(shots[2]);
    for (gdi::Pixel& p : inverted.pixels) p ^= 0x00FFFFFF;
    act(steps[1]);
    bool flashed = false;
    for (const auto end = Clock::now() + std::chrono::milliseconds(400); Clock::now() < end;)
        flashed = flashed || compare(capture(), inverted).empty();
    EXPECT_FALSE(flashed) << "the screen was inverted";
    EXPECT_TRUE(shows(expectedWindow(shots[2]), "after the bell"));
    // The device was opened at the first ring, and the tone reached it.
    int loudest = 0;
    for (const auto end = Clock::now() + kSettle; loudest < 4000 && Clock::now() < end;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const std::string bytes = readFile(sound);
        for (size_t i = 0; i + 1 < bytes.size(); i += 2)
            loudest = std::max(loudest, std::abs(int(int16_t(uint8_t(bytes[i]) | uint8_t(bytes[i + 1]) << 8))));
    }
    EXPECT_GE(loudest, 4000) << "no tone was played";
}

// The resident memory of a process, in bytes, from /proc.
size_t residentBytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return size_t(std::stoul(line.substr(6))) * 1024;
    return 0;
}

// Floods of clicks on a disabled window (each one rings the bell, here
// without audio: the screen flashes) and of keys to the box in front, as
// fast as the X server takes them: after each the program closes the box
// on Escape within a second of the flood's last event, and its memory does
// not grow flood after flood. (A bell that slept in the event loop took
// 80 ms a click, minutes for one flood; SDL's capture of the mouse at each
// press kept 1.8 KB a click.) Under the sanitizers, whose allocator keeps
// memory of its own, the memory is shown but not judged, as in the soak,
// and the program, several times slower there, has three seconds.
TEST_F(WindowTest, FloodsOfInputAreTakenAsTheyComeInFlatMemory) {
    startProgram({"--scale", "1"}, {"SDL_AUDIODRIVER=none"});
    if (HasFatalFailure()) return;
    // The Distribution message, its one button focused, so that Tab keeps
    // the focus there; Escape closes it.
    const std::vector<Step> steps{{Step::Click, 320, 189, ""}, {Step::Key, 0, 0, "Escape"}};
    const std::vector<gdi::Framebuffer> shots = runnerShots(steps);
    ASSERT_EQ(shots.size(), 3u);
    int rootX = 0, rootY = 0;
    ::Window child;
    XTranslateCoordinates(x_, window_, DefaultRootWindow(x_), 120, 380, &rootX, &rootY, &child);
    constexpr int kRounds = 6, kClicks = 5000, kClicksAKey = 5;
    const size_t atStart = residentBytes(program_.pid());
    ASSERT_GT(atStart, 0u);
    size_t firstRound = 0, peak = 0;
    for (int round = 1; round <= kRounds; ++round) {
        act(steps[0]);
        ASSERT_TRUE(shows(expectedWindow(shots[1]), "with the box open"));
        for (int i = 0; i < kClicks; ++i) {
            XTestFakeMotionEvent(x_, DefaultScreen(x_), rootX + i % 7, rootY, CurrentTime);
            XTestFakeButtonEvent(x_, 1, True, CurrentTime);
            XTestFakeButtonEvent(x_, 1, False, CurrentTime);
            if (i % kClicksAKey == 0) {
                key(XK_Tab, true);
                key(XK_Tab, false);
            }
            if (i % 100 == 0) XFlush(x_);
        }
        XSync(x_, False);
        const auto flooded = Clock::now();
        act(steps[1]);
        ASSERT_TRUE(shows(expectedWindow(shots[2]), "after flood " + std::to_string(round)));
        const double seconds = std::chrono::duration<double>(Clock::now() - flooded).count();
        const size_t resident = residentBytes(program_.pid());
        if (round == 1) firstRound = resident;
        peak = std::max(peak, resident);
        std::printf(
            "flood %d of %d clicks and %d keys: the box closed %.3f s after its last event; resident "
            "memory %.1f MB\n",
            round, kClicks, kClicks / kClicksAKey, seconds, double(resident) / 1e6);
        EXPECT_LT(seconds, kSanitized ? 3.0 : 1.0) << "flood " << round;
    }
    std::printf("resident memory %.1f MB at the start, %.1f MB after the first flood, %.1f MB at the most\n",
                double(atStart) / 1e6, double(firstRound) / 1e6, double(peak) / 1e6);
    // A flood the program fell behind on is held in memory once (13 MB at
    // the most in a busy machine's runs); 1.8 KB a click held for good
    // would be 54 MB.
    if (!kSanitized) {
        EXPECT_LT(peak, atStart + (size_t(32) << 20)) << "memory grew flood after flood";
    }
}

// F11 fills the display, the screen stretched past its whole scale (2.5
// times on 1600 x 1200), and a second F11 gives the window back its size.
// Full screen is the window manager's to grant: the test runs under one.
TEST_F(WindowTest, F11FillsTheDisplayAndComesBack) {
    if (!onPath("openbox")) GTEST_SKIP() << "no window manager to grant full screen (apt-get install openbox)";
    Child manager;
    ASSERT_TRUE(manager.start({"openbox"}, {"DISPLAY=" + display_}, (dir_ / "openbox.err").string()));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    startProgram({"--scale", "1"});
    if (HasFatalFailure()) return;
    const std::vector<gdi::Framebuffer> shots = runnerShots({{Step::Click, 180, 159, ""}});
    ASSERT_EQ(shots.size(), 2u);
    ASSERT_TRUE(shows(expectedWindow(shots[0]), "at the start"));
    auto sizeBecomes = [&](int width, int height) {
        int w = 0, h = 0;
        for (const auto end = Clock::now() + kSettle; Clock::now() < end;) {
            windowSize(w, h);
            if (w == width && h == height) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ADD_FAILURE() << "the window is " << w << " x " << h << ", not " << width << " x " << height;
        return false;
    };
    act({Step::Key, 0, 0, "F11"});
    ASSERT_TRUE(sizeBecomes(1600, 1200));
    ASSERT_TRUE(shows(expectedWindow(shots[0]), "full screen"));
    // The mouse goes through the fraction: the click opens the Power Converter.
    act({Step::Click, 180, 159, ""});
    ASSERT_TRUE(shows(expectedWindow(shots[1]), "full screen, after a click"));
    act({Step::Key, 0, 0, "F11"});
    ASSERT_TRUE(sizeBecomes(640, 480));
    EXPECT_TRUE(shows(expectedWindow(shots[1]), "back from full screen"));
}

// A 1280 x 1024 display, where a frame of even two pixels across decides
// between scales 2 and 1.
class SmallDisplay : public WindowTest {
protected:
    void SetUp() override {
        displaySize_ = "1280x1024x24";
        WindowTest::SetUp();
    }
};

TEST_F(SmallDisplay, OpensAtTheWholeScaleThatFitsWithTheWindowManagersFrame) {
    // The size the window settles at.
    auto settled = [&](int width, int height) {
        int w = 0, h = 0;
        for (const auto end = Clock::now() + std::chrono::seconds(2); Clock::now() < end;) {
            windowSize(w, h);
            if (w == width && h == height) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return std::to_string(w) + " x " + std::to_string(h);
    };
    // With no window manager there is no frame: scale 2 fits.
    startProgram({});
    if (HasFatalFailure()) return;
    EXPECT_EQ(settled(1280, 960), "1280 x 960");
    program_.stop();
    if (!onPath("openbox")) GTEST_SKIP() << "no window manager to give a frame (apt-get install openbox)";
    // Under one whose frame has a border of a pixel each side, 1282 pixels
    // would not fit across: scale 1.
    Child manager;
    ASSERT_TRUE(manager.start({"openbox"}, {"DISPLAY=" + display_}, (dir_ / "openbox.err").string()));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    window_ = 0;
    startProgram({});
    if (HasFatalFailure()) return;
    EXPECT_EQ(settled(640, 480), "640 x 480");
}

TEST_F(WindowTest, AScaleLargerThanTheDisplayIsReducedWithOneLine) {
    startProgram({"--scale", "5"});
    if (HasFatalFailure()) return;
    int width = 0, height = 0;
    windowSize(width, height);
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 960);
    const std::string err = readFile(dir_ / "tolvane.err");
    EXPECT_EQ(err, "tolvane: scale 5 does not fit the display; using scale 2\n");
}

TEST_F(WindowTest, CarriesTheProgramsIconClassAndMinimumSize) {
    startProgram({"--scale", "1"});
    if (HasFatalFailure()) return;
    // _NET_WM_ICON: width, height, then one ARGB value per pixel; the icon has
    // see-through pixels and opaque ones.
    const Atom iconAtom = XInternAtom(x_, "_NET_WM_ICON", False);
    Atom type;
    int format;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    const auto end = Clock::now() + kSettle;
    while (Clock::now() < end) {
        if (XGetWindowProperty(x_, window_, iconAtom, 0, 1 << 16, False, AnyPropertyType, &type, &format, &items,
                               &after, &data) == Success &&
            items > 0)
            break;
        if (data) XFree(data);
        data = nullptr;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_NE(data, nullptr) << "no _NET_WM_ICON";
    const auto* values = reinterpret_cast<const unsigned long*>(data);
    ASSERT_GE(items, 2u);
    EXPECT_EQ(values[0], 32u);
    EXPECT_EQ(values[1], 32u);
    ASSERT_EQ(items, 2u + 32 * 32);
    int clear = 0, opaque = 0;
    for (unsigned long i = 2; i < items; ++i) (values[i] >> 24) == 0 ? ++clear : ++opaque;
    EXPECT_GT(clear, 0);
    EXPECT_GT(opaque, 0);
    XFree(data);

    XSizeHints hints{};
    long supplied = 0;
    ASSERT_TRUE(XGetWMNormalHints(x_, window_, &hints, &supplied));
    EXPECT_TRUE(hints.flags & PMinSize);
    EXPECT_EQ(hints.min_width, 320);
    EXPECT_EQ(hints.min_height, 240);
}

TEST(WindowDisplay, AFailedConnectionNamesTheDisplayItTried) {
    // A display number nobody serves, and no Wayland: SDL's own lines come
    // after ours. (SDL then tries its other drivers, which load libdbus; it
    // keeps a buffer for the life of the process, which a sanitizer build
    // would report as a leak of ours.)
    const TempFolder temp;
    ASSERT_FALSE(temp.path.empty());
    const fs::path dir = temp.path;
    const std::string command = std::string("env -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR DISPLAY=:4093 ") +
                                "ASAN_OPTIONS=detect_leaks=0 '" + TOLVANE_BINARY + "' 2>'" + (dir / "err").string() +
                                "'";
    const int status = std::system(command.c_str());
    const std::string err = readFile(dir / "err");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    EXPECT_EQ(err.rfind("tolvane: cannot open a display", 0), 0u) << err;
    EXPECT_NE(err.find("X11 display \":4093\""), std::string::npos) << err;
}

}  // namespace
