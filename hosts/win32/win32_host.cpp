#include "win32/win32_host.h"

// The wide calls throughout; IDC_ARROW and the like in their wide form.
#ifndef UNICODE
#define UNICODE
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <windowsx.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <deque>
#include <type_traits>
#include <vector>

#include "text/cp1252.h"
#include "text/line_ends.h"
#include "win32/view.h"

namespace host {

namespace {

using scaling::Viewport;

constexpr wchar_t kClassName[] = L"TolvaneScreen";
constexpr WORD kProgramIcon = 1;  // the icon the resource script gives the executable
constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW;
constexpr DWORD kExStyle = 0;
constexpr int kMaxWindowSide = 16384;
// The window may be made as small as half the screen each way, where the
// screen, shrunk, can still be read.
constexpr int kMinimumDivisor = 2;

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows' wide characters are UTF-16 units");

bool fail(std::string* error, const std::string& message) {
    if (error) *error = message + " (Windows error " + std::to_string(GetLastError()) + ")";
    return false;
}

struct WindowDestroyer {
    void operator()(HWND hwnd) const { DestroyWindow(hwnd); }
};
struct GdiDeleter {
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
struct IconDestroyer {
    void operator()(HICON icon) const { DestroyIcon(icon); }
};
using WindowHandle = std::unique_ptr<std::remove_pointer_t<HWND>, WindowDestroyer>;
using BitmapHandle = std::unique_ptr<std::remove_pointer_t<HBITMAP>, GdiDeleter>;
using IconHandle = std::unique_ptr<std::remove_pointer_t<HICON>, IconDestroyer>;

// Windows 10's per-monitor DPI calls, looked up so that the program still
// starts on a Windows without them.
struct DpiCalls {
    using AdjustForDpi = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
    using DpiForWindow = UINT(WINAPI*)(HWND);
    AdjustForDpi adjust = nullptr;
    DpiForWindow dpiOf = nullptr;

    DpiCalls() {
        if (HMODULE user = GetModuleHandleW(L"user32.dll")) {
            adjust = reinterpret_cast<AdjustForDpi>(
                reinterpret_cast<void*>(GetProcAddress(user, "AdjustWindowRectExForDpi")));
            dpiOf = reinterpret_cast<DpiForWindow>(reinterpret_cast<void*>(GetProcAddress(user, "GetDpiForWindow")));
        }
    }
};

const DpiCalls& dpiCalls() {
    static const DpiCalls calls;
    return calls;
}

// What the frame, title bar and borders add to the client area, in the
// window's own pixels at its monitor's DPI.
SIZE frameSize(HWND hwnd) {
    RECT r{0, 0, 0, 0};
    const DpiCalls& dpi = dpiCalls();
    if (dpi.adjust && dpi.dpiOf) dpi.adjust(&r, kStyle, FALSE, kExStyle, dpi.dpiOf(hwnd));
    else
        AdjustWindowRectEx(&r, kStyle, FALSE, kExStyle);
    return {r.right - r.left, r.bottom - r.top};
}

BITMAPINFO topDownInfo(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // negative: the first row is the top one
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;  // 0x00RRGGBB in memory, as the screen's pixels are
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

RECT toRect(const geom::Rect& r) { return {r.left, r.top, r.right, r.bottom}; }
geom::Rect fromRect(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace

struct Win32Host::Window {
    Window(int width, int height) : screenWidth(width), screenHeight(height) {}
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window() {
        reclaim();
        // The window's last messages find no host behind it.
        if (hwnd) SetWindowLongPtrW(hwnd.get(), GWLP_USERDATA, 0);
    }

    bool open(int scale, std::string* error);
    LRESULT handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    // The DIB holds a screen of that size; a new one loses the old pixels.
    bool makeDib(int width, int height);
    void reclaim();
    Viewport viewport() const;
    void paint();

    Event& queue(EventType type);
    Event& queueMouse(EventType type, int clientX, int clientY, Button button);
    void key(EventType type, WPARAM virtualKey);
    void type(WPARAM unit);
    bool charFollows() const;
    void toggleFullScreen();

    int screenWidth, screenHeight;
    BitmapHandle dib;
    gdi::Pixel* bits = nullptr;  // the DIB's pixels, which Windows keeps
    int dibWidth = 0, dibHeight = 0;
    BITMAPINFO dibInfo{};
    IconHandle icon;  // the program's icon, once it gave one
    WindowHandle hwnd;
    gdi::Framebuffer* screen = nullptr;  // the platform's screen, while it has one
    bool lent = false;                   // the screen's pixels are the DIB's
    std::deque<Event> pending;
    win32::Utf16Joiner typed;
    scaling::FractionScaler fraction;
    bool fullScreen = false;
    WINDOWPLACEMENT placement{};      // where the window was before full screen
    std::vector<uint32_t> stretched;  // the filtered pixels of one paint
    int wheelRest = 0;                // wheel movement short of a whole notch
};

namespace {

LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* window = reinterpret_cast<Win32Host::Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    return window ? window->handle(hwnd, message, wParam, lParam) : DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

bool Win32Host::Window::open(int scale, std::string* error) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW cls{};
    cls.cbSize = sizeof cls;
    // No CS_DBLCLKS: the platform tells double clicks itself.
    cls.style = CS_HREDRAW | CS_VREDRAW;
    cls.lpfnWndProc = windowProc;
    cls.hInstance = instance;
    cls.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    cls.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(kProgramIcon));  // null without an icon resource
    cls.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(kProgramIcon), IMAGE_ICON,
                                                GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
    cls.lpszClassName = kClassName;
    if (!RegisterClassExW(&cls) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        return fail(error, "cannot register the window class");
    if (!makeDib(screenWidth, screenHeight)) return fail(error, "cannot make the screen's pixels");

    hwnd.reset(CreateWindowExW(kExStyle, kClassName, L"Tolvane", kStyle, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                               CW_USEDEFAULT, nullptr, nullptr, instance, this));
    if (!hwnd) return fail(error, "cannot create the window");

    // Sized for the monitor it opened on, in that monitor's pixels.
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoW(MonitorFromWindow(hwnd.get(), MONITOR_DEFAULTTOPRIMARY), &monitor))
        return fail(error, "cannot find the monitor");
    const RECT& work = monitor.rcWork;
    const int workWidth = work.right - work.left, workHeight = work.bottom - work.top;
    const SIZE frame = frameSize(hwnd.get());
    const int fits = scaling::fittingScale(workWidth, workHeight, frame.cx, frame.cy, screenWidth, screenHeight);
    if (scale == 0) {
        scale = fits;
    } else if (scale > fits) {
        std::fprintf(stderr, "tolvane: scale %d does not fit the display; using scale %d\n", scale, fits);
        scale = fits;
    }
    if (scale > kMaxWindowSide / screenWidth || scale > kMaxWindowSide / screenHeight) {
        SetLastError(0);
        return fail(error, "the window would be too large at scale " + std::to_string(scale));
    }
    const int width = screenWidth * scale + frame.cx, height = screenHeight * scale + frame.cy;
    SetWindowPos(hwnd.get(), nullptr, work.left + std::max(0, (workWidth - width) / 2),
                 work.top + std::max(0, (workHeight - height) / 2), width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(hwnd.get(), SW_SHOWDEFAULT);
    UpdateWindow(hwnd.get());
    return true;
}

bool Win32Host::Window::makeDib(int width, int height) {
    BITMAPINFO info = topDownInfo(width, height);
    void* pixels = nullptr;
    BitmapHandle made(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0));
    if (!made || !pixels) return false;
    dib = std::move(made);
    bits = static_cast<gdi::Pixel*>(pixels);
    dibWidth = width;
    dibHeight = height;
    dibInfo = info;
    return true;
}

void Win32Host::Window::reclaim() {
    if (!lent) return;
    screen->reclaim();
    lent = false;
}

Viewport Win32Host::Window::viewport() const {
    RECT client{};
    GetClientRect(hwnd.get(), &client);
    return scaling::viewportIn(client.right, client.bottom, dibWidth, dibHeight);
}

void Win32Host::Window::paint() {
    PAINTSTRUCT ps;
    const HDC dc = BeginPaint(hwnd.get(), &ps);
    RECT client{};
    GetClientRect(hwnd.get(), &client);
    const Viewport view = scaling::viewportIn(client.right, client.bottom, dibWidth, dibHeight);
    // Black around the screen.
    const geom::Rect around[] = {
        {0, 0, client.right, view.y},
        {0, view.y + view.height, client.right, client.bottom},
        {0, view.y, view.x, view.y + view.height},
        {view.x + view.width, view.y, client.right, view.y + view.height},
    };
    for (const geom::Rect& band : around) {
        const RECT r = toRect(geom::intersect(band, fromRect(ps.rcPaint)));
        if (r.right > r.left && r.bottom > r.top) FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    }
    const geom::Rect stretchedArea =
        view.fraction
            ? geom::intersect(fromRect(ps.rcPaint), geom::Rect::ofSize(view.x, view.y, view.width, view.height))
            : geom::Rect{};
    if (!stretchedArea.empty()) {
        // Past the whole scale the filtered pixels are drawn here, as the
        // desktop host on Linux draws them, and copied as they are.
        const int width = stretchedArea.width(), height = stretchedArea.height();
        stretched.resize(size_t(width) * size_t(height));
        fraction.draw({bits, size_t(dibWidth), dibWidth, dibHeight}, view, stretchedArea, 0, 0,
                      {stretched.data(), size_t(width), stretchedArea.left, stretchedArea.top});
        const BITMAPINFO info = topDownInfo(width, height);
        SetStretchBltMode(dc, COLORONCOLOR);
        StretchDIBits(dc, stretchedArea.left, stretchedArea.top, width, height, 0, 0, width, height, stretched.data(),
                      &info, DIB_RGB_COLORS, SRCCOPY);
    }
    const win32::Blit blit = win32::blitFor(view, fromRect(ps.rcPaint), dibWidth, dibHeight);
    if (!blit.source.empty()) {
        // Whole scales copy pixels; a shrunk screen is filtered so that its
        // text stays readable.
        SetStretchBltMode(dc, view.scale > 0 ? COLORONCOLOR : HALFTONE);
        if (view.scale == 0) SetBrushOrgEx(dc, 0, 0, nullptr);
        // StretchDIBits counts the source's rows from the bottom even in a
        // top-down DIB (WineWindow's steps after the first show it: they
        // repaint only part of the screen).
        StretchDIBits(dc, blit.target.left, blit.target.top, blit.target.width(), blit.target.height(),
                      blit.source.left, dibHeight - blit.source.bottom, blit.source.width(), blit.source.height(), bits,
                      &dibInfo, DIB_RGB_COLORS, SRCCOPY);
    }
    EndPaint(hwnd.get(), &ps);
}

Event& Win32Host::Window::queue(EventType type) {
    Event& event = pending.emplace_back();
    event.type = type;
    event.time = uint32_t(GetMessageTime());
    event.shift = GetKeyState(VK_SHIFT) < 0;
    event.ctrl = GetKeyState(VK_CONTROL) < 0;
    event.alt = GetKeyState(VK_MENU) < 0;
    return event;
}

Event& Win32Host::Window::queueMouse(EventType type, int clientX, int clientY, Button button) {
    const scaling::ScreenPoint at = scaling::screenPointAt(viewport(), clientX, clientY, dibWidth, dibHeight);
    Event& event = queue(type);
    event.x = at.x;
    event.y = at.y;
    event.button = button;
    return event;
}

// Whether the key being handled types a character: TranslateMessage has
// queued it already.
bool Win32Host::Window::charFollows() const {
    MSG next;
    return PeekMessageW(&next, hwnd.get(), WM_CHAR, WM_DEADCHAR, PM_NOREMOVE) != 0;
}

void Win32Host::Window::key(EventType type, WPARAM virtualKey) {
    const int vk = win32::platformKey(unsigned(virtualKey));
    if (vk == 0) return;
    Event& event = queue(type);
    event.key = vk;
    // Windows reports AltGr as Ctrl+Alt. A key that types a character with
    // it is not a Ctrl+Alt shortcut, and must not reach the menus as Alt.
    if (type == EventType::KeyDown && event.ctrl && event.alt && charFollows()) event.ctrl = event.alt = false;
}

void Win32Host::Window::type(WPARAM unit) {
    const char32_t cp = typed.take(char16_t(unit));
    const int ch = cp == 0 ? -1 : cp1252FromCodePoint(cp);
    if (ch < 0x20 || ch == 0x7F) return;  // the platform makes control characters from KeyDown
    Event& event = queue(EventType::Char);
    event.ch = static_cast<unsigned char>(ch);
    if (event.ctrl && event.alt) event.ctrl = event.alt = false;  // typed with AltGr
}

namespace {

bool f11Alone(WPARAM virtualKey) {
    return virtualKey == VK_F11 && GetKeyState(VK_SHIFT) >= 0 && GetKeyState(VK_CONTROL) >= 0 &&
           GetKeyState(VK_MENU) >= 0;
}

}  // namespace

// Full screen is a frameless window over the whole monitor; leaving it
// puts back the frame and the place the window had.
void Win32Host::Window::toggleFullScreen() {
    const HWND h = hwnd.get();
    if (!fullScreen) {
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        placement.length = sizeof placement;
        if (!GetWindowPlacement(h, &placement) ||
            !GetMonitorInfoW(MonitorFromWindow(h, MONITOR_DEFAULTTONEAREST), &monitor))
            return;
        SetWindowLongPtrW(h, GWL_STYLE, LONG_PTR(WS_POPUP | WS_VISIBLE));
        const RECT& r = monitor.rcMonitor;
        SetWindowPos(h, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
        fullScreen = true;
    } else {
        SetWindowLongPtrW(h, GWL_STYLE, LONG_PTR(kStyle | WS_VISIBLE));
        SetWindowPlacement(h, &placement);
        SetWindowPos(h, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
        fullScreen = false;
    }
    InvalidateRect(h, nullptr, FALSE);
}

LRESULT Win32Host::Window::handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CLOSE:
            // The platform decides; its program ends the run when it will.
            queue(EventType::Close);
            return 0;
        case WM_PAINT:
            paint();
            return 0;
        case WM_ERASEBKGND:
            return 1;  // WM_PAINT covers every pixel
        case WM_GETMINMAXINFO: {
            auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
            const SIZE frame = frameSize(window);
            limits->ptMinTrackSize = {frame.cx + std::max(1, screenWidth / kMinimumDivisor),
                                      frame.cy + std::max(1, screenHeight / kMinimumDivisor)};
            return 0;
        }
        case WM_DPICHANGED: {
            const auto* suggested = reinterpret_cast<const RECT*>(lParam);
            SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                         suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        // Alt, F10, Alt+Space and Alt+F4 go to the platform alone: its menus
        // and system menu answer them, so Windows' own handling is skipped.
        // F11 alone is the host's, as on Linux: full screen and back.
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            if (f11Alone(wParam)) {
                if (!(lParam & (LPARAM(1) << 30))) toggleFullScreen();  // not a repeat
                return 0;
            }
            key(EventType::KeyDown, wParam);
            return 0;
        case WM_KEYUP:
        case WM_SYSKEYUP:
            if (f11Alone(wParam)) return 0;
            key(EventType::KeyUp, wParam);
            return 0;
        case WM_CHAR:
            type(wParam);
            return 0;
        case WM_SYSCHAR:  // Alt+letter types nothing; the platform takes the key itself
        case WM_SYSDEADCHAR:
            return 0;
        case WM_SYSCOMMAND:
            if ((wParam & 0xFFF0) == SC_KEYMENU) return 0;
            break;
        case WM_MOUSEMOVE:
            queueMouse(EventType::MouseMove, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), Button::Left);
            return 0;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
            SetCapture(window);  // the release comes here wherever the mouse is then
            queueMouse(EventType::MouseDown, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam),
                       message == WM_LBUTTONDOWN ? Button::Left : Button::Right);
            return 0;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
            queueMouse(EventType::MouseUp, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam),
                       message == WM_LBUTTONUP ? Button::Left : Button::Right);
            if (!(wParam & (MK_LBUTTON | MK_RBUTTON))) ReleaseCapture();
            return 0;
        case WM_MOUSEWHEEL: {
            POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};  // screen coordinates
            ScreenToClient(window, &at);
            wheelRest += GET_WHEEL_DELTA_WPARAM(wParam);
            while (std::abs(wheelRest) >= WHEEL_DELTA) {
                const int notch = wheelRest > 0 ? 1 : -1;
                queueMouse(EventType::MouseWheel, at.x, at.y, Button::Left).wheel = notch;
                wheelRest -= notch * WHEEL_DELTA;
            }
            return 0;
        }
        default:
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

Win32Host::Win32Host(Passkey, std::unique_ptr<Window> window) : window_(std::move(window)) {}

Win32Host::~Win32Host() = default;

std::unique_ptr<Win32Host> Win32Host::create(int screenWidth, int screenHeight, int scale, std::string* error) {
    if (screenWidth <= 0 || screenHeight <= 0 || scale < 0) {
        if (error) *error = "invalid screen size or scale";
        return nullptr;
    }
    auto window = std::make_unique<Window>(screenWidth, screenHeight);
    if (!window->open(scale, error)) return nullptr;
    return std::make_unique<Win32Host>(Passkey{}, std::move(window));
}

bool Win32Host::waitEvent(Event& event, int timeoutMs) {
    const DWORD start = GetTickCount();
    while (window_->pending.empty()) {
        MSG msg;
        if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                window_->queue(EventType::Close);
                continue;
            }
            TranslateMessage(&msg);  // before the key reaches the window: it looks for the character
            DispatchMessageW(&msg);
            continue;
        }
        DWORD wait = INFINITE;
        if (timeoutMs >= 0) {
            const DWORD elapsed = GetTickCount() - start;
            if (elapsed >= DWORD(timeoutMs)) {
                GdiFlush();
                return false;
            }
            wait = DWORD(timeoutMs) - elapsed;
        }
        MsgWaitForMultipleObjectsEx(0, nullptr, wait, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
    GdiFlush();  // the platform draws into the DIB next: Windows is done reading it
    event = window_->pending.front();
    window_->pending.pop_front();
    return true;
}

void Win32Host::present(const gdi::Framebuffer& screen) {
    Window& w = *window_;
    const bool valid = screen.width > 0 && screen.height > 0 &&
                       (screen.lent() || screen.pixels.size() == size_t(screen.width) * size_t(screen.height));
    if (!valid) return;
    const bool mine = w.lent && &screen == w.screen;
    std::span<const geom::Rect> changed = screen.damage.rects();
    const geom::Rect all{0, 0, screen.width, screen.height};
    if (!mine) {
        // Pixels held elsewhere are copied into the DIB first.
        if (screen.width != w.dibWidth || screen.height != w.dibHeight) {
            w.reclaim();
            if (!w.makeDib(screen.width, screen.height)) return;
            changed = std::span(&all, 1);
        }
        for (const geom::Rect& c : changed) {
            const geom::Rect r = geom::intersect(c, all);
            for (int y = r.top; y < r.bottom; ++y)
                std::memcpy(w.bits + size_t(y) * size_t(w.dibWidth) + size_t(r.left), screen.row(y) + r.left,
                            size_t(r.width()) * sizeof(gdi::Pixel));
        }
    }
    const Viewport view = w.viewport();
    for (const geom::Rect& c : changed) {
        const geom::Rect r = geom::intersect(c, all);
        if (r.empty()) continue;
        const RECT client = toRect(scaling::clientRectOf(view, r, w.dibWidth, w.dibHeight));
        InvalidateRect(w.hwnd.get(), &client, FALSE);
    }
    UpdateWindow(w.hwnd.get());  // shown now, not when the input stops
    GdiFlush();
}

void Win32Host::attachScreen(gdi::Framebuffer* screen) {
    Window& w = *window_;
    w.reclaim();
    w.screen = screen;
    if (!screen || screen->width <= 0 || screen->height <= 0) return;
    if ((screen->width != w.dibWidth || screen->height != w.dibHeight) && !w.makeDib(screen->width, screen->height))
        return;
    GdiFlush();
    screen->lend(w.bits, size_t(w.dibWidth));  // 32-bit rows need no padding
    w.lent = true;
    InvalidateRect(w.hwnd.get(), nullptr, FALSE);
}

uint32_t Win32Host::now() { return GetTickCount(); }  // the clock of GetMessageTime

std::string Win32Host::clipboardText() {
    if (!OpenClipboard(window_->hwnd.get())) return {};
    std::string text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* units = static_cast<const wchar_t*>(GlobalLock(data))) {
            const size_t length = wcsnlen(units, GlobalSize(data) / sizeof(wchar_t));
            std::u16string utf16(length, u'\0');
            std::memcpy(utf16.data(), units, length * sizeof(wchar_t));
            text = toPlatformLineEnds(utf16ToCp1252(utf16));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

void Win32Host::setClipboardText(std::string_view text) {
    const std::u16string utf16 = cp1252ToUtf16(text);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (utf16.size() + 1) * sizeof(wchar_t));
    if (!memory) return;
    auto* units = static_cast<wchar_t*>(GlobalLock(memory));
    if (!units) {
        GlobalFree(memory);
        return;
    }
    std::memcpy(units, utf16.data(), utf16.size() * sizeof(wchar_t));
    units[utf16.size()] = L'\0';
    GlobalUnlock(memory);
    if (!OpenClipboard(window_->hwnd.get())) {
        GlobalFree(memory);
        return;
    }
    EmptyClipboard();
    if (!SetClipboardData(CF_UNICODETEXT, memory)) GlobalFree(memory);  // else the clipboard owns it
    CloseClipboard();
}

void Win32Host::beep() { MessageBeep(MB_OK); }

void Win32Host::setIcon(const gdi::Framebuffer& pixels, const std::vector<bool>& transparent) {
    const int width = pixels.width, height = pixels.height;
    if (width <= 0 || height <= 0 || transparent.size() != size_t(width) * size_t(height)) return;
    // The colours with alpha, and a mask of one bit a pixel (rows of whole
    // 16-bit words) set where the icon is see-through.
    BITMAPINFO info = topDownInfo(width, height);
    void* colourBits = nullptr;
    BitmapHandle colour(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &colourBits, nullptr, 0));
    if (!colour || !colourBits) return;
    const size_t maskRow = size_t((width + 15) / 16) * 2;
    std::vector<uint8_t> maskBits(maskRow * size_t(height), 0);
    auto* out = static_cast<uint32_t*>(colourBits);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool clear = transparent[size_t(y) * size_t(width) + size_t(x)];
            out[size_t(y) * size_t(width) + size_t(x)] = clear ? 0 : (pixels.at(x, y) | 0xFF000000u);
            if (clear) maskBits[size_t(y) * maskRow + size_t(x / 8)] |= uint8_t(0x80 >> (x % 8));
        }
    BitmapHandle mask(CreateBitmap(width, height, 1, 1, maskBits.data()));
    if (!mask) return;
    ICONINFO parts{};
    parts.fIcon = TRUE;
    parts.hbmMask = mask.get();
    parts.hbmColor = colour.get();
    IconHandle made(CreateIconIndirect(&parts));  // copies both bitmaps
    if (!made) return;
    SendMessageW(window_->hwnd.get(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(made.get()));
    SendMessageW(window_->hwnd.get(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(made.get()));
    window_->icon = std::move(made);  // the window no longer shows the one before
}

}  // namespace host
