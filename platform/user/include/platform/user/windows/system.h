// USER's state: the windows and their Z order, activation, focus and capture,
// the message queue, timers, menus, icons and the virtual screen. There is
// one System for the length of a platform run, held by the platform's State
// (platform/state.h); it is what Windows itself would hold.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/dc.h"
#include "platform/gdi/dib.h"
#include "platform/gdi/framebuffer.h"
#include "platform/geometry.h"
#include "platform/host.h"
#include "platform/user/look/draw.h"
#include "win16.h"

namespace user {

struct MenuTracker;

// Per-class state for controls that keep some (button state, edit text, ...).
struct ControlData {
    virtual ~ControlData() = default;
};

struct DialogInfo {
    DLGPROC proc = nullptr;
    std::string templateName;   // upper case
    WORD font = 0;              // the dialog's font object, or 0 for the System font
    int baseX = 8, baseY = 16;  // dialog base units of that font
    int result = 0;
    bool ended = false;
    WORD modalOwner = 0;  // the owner its modal run disabled, or 0
    WORD defId = 0;       // the template's default push button, or 0
    WORD focusSave = 0;   // the control that had the focus when the box was deactivated
};

struct WindowClass {
    std::string name;
    WNDPROC proc = nullptr;
    int background = COLOR_WINDOW + 1;  // a system colour + 1, or 0 for none
    bool doubleClicks = false;
    WORD icon = 0;
    // Its windows paint every pixel of their client area when they paint, so
    // a parent need not paint under one that is about to (see BeginPaint).
    bool coversItself = false;
};

// A window's standard vertical scroll bar (WS_VSCROLL): its range and
// position, and how the mouse holds it while it is pressed.
struct ScrollBarState {
    int min = 0, max = 100, pos = 0;
    int pressed = -1;       // the part drawn pressed in (SB_LINEUP ... SB_PAGEDOWN), or -1
    bool dragging = false;  // the thumb follows the mouse, shown at trackPos
    int trackPos = 0;
};

struct Window;

// Whether a window's frame needs painting. Setting it, wherever that is
// done, puts the window on the system's list of windows to paint.
class FrameFlag {
public:
    explicit FrameFlag(Window& w) : window_(w) {}
    FrameFlag(const FrameFlag&) = delete;
    FrameFlag& operator=(const FrameFlag&) = delete;
    FrameFlag& operator=(bool dirty);
    operator bool() const { return dirty_; }

private:
    Window& window_;
    bool dirty_ = false;
};

struct Window {
    WORD handle = 0;
    WindowClass* cls = nullptr;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    WORD parent = 0;             // for a child: its parent
    WORD owner = 0;              // for a popup: the window that owns it
    std::vector<WORD> children;  // Z order: the first is on top
    geom::Rect rect;             // child: in the parent's client coordinates; popup: screen
    geom::Rect client;           // in the same coordinates as rect
    std::string text;
    int id = 0;
    WORD font = 0;
    WORD menu = 0;
    WORD sysMenu = 0;
    bool minimized = false;
    geom::Rect restoreRect;  // the place to come back to from an icon
    geom::Rect normalRect;   // the place to come back to from being maximised
    bool engine = false;     // made by the platform (help window, menus), not the program

    geom::Region update;  // client coordinates
    bool erase = false;
    FrameFlag ncDirty{*this};
    bool listedToPaint = false;  // on System::toPaint
    bool painting = false;
    std::shared_ptr<gdi::PaintRecord> lastPaint = std::make_shared<gdi::PaintRecord>();
    std::shared_ptr<gdi::PaintRecord> spareRecord;  // the one before, for the next paint
    unsigned paintsRecorded = 0;                    // counts lastPaint's turns

    std::unique_ptr<DialogInfo> dialog;
    std::unique_ptr<ControlData> data;
    LONG userData = 0;
    ScrollBarState vscroll;

    bool visible() const { return (style & WS_VISIBLE) != 0; }
    bool enabled() const { return (style & WS_DISABLED) == 0; }
    bool isChild() const { return (style & WS_CHILD) != 0; }
};

struct MenuItem {
    UINT flags = 0;
    UINT id = 0;
    std::string text;
    WORD bitmap = 0;  // MF_BITMAP: the picture
    WORD popup = 0;   // MF_POPUP: the menu it opens
};

struct Menu {
    std::vector<MenuItem> items;
    bool system = false;
};

struct Timer {
    WORD window;
    UINT id;
    UINT interval;
    uint32_t due;
};

// The clipboard as the program has it open: between OpenClipboard and
// CloseClipboard. Its text lives on the host.
struct Clipboard {
    bool open = false;
    // Emptied or set since it was opened: the host takes the text when it closes.
    bool changed = false;
    std::string text;
    // Global memory given to it or handed out since it was opened, freed when it closes.
    std::vector<HGLOBAL> blocks;
};

class System {
public:
    System(host::Host& host, int width, int height);
    ~System();
    System(const System&) = delete;
    System& operator=(const System&) = delete;

    host::Host& host;
    gdi::Framebuffer screen;  // its damage: what was drawn since the host last showed it
    // Where painting lays out its text, kept so that it keeps its capacity.
    TextLayout textLayout;

    // Indexed by handle, null where no window has that value: looked up on
    // every message, so in constant time. Handles are handed out from the
    // bottom, which keeps the table small.
    std::vector<std::unique_ptr<Window>> windows;
    std::vector<WORD> topLevels;  // visible or not; Z order, the first on top
    // Every window whose frame or client was marked for painting since it was
    // last found painted, in no order; nextToPaint picks from it.
    std::vector<WORD> toPaint;
    WORD desktop = 0;
    std::map<std::string, WindowClass> classes;  // by upper-case name

    WORD active = 0;
    WORD focus = 0;
    WORD capture = 0;

    std::deque<MSG> posted;
    std::deque<MSG> input;  // mouse and keyboard messages made from host events
    bool quitPosted = false;
    int quitCode = 0;
    // The host has ended the run: from now on every message loop gets
    // WM_QUIT with the host's status, and the platform's own loops end.
    bool hostQuit = false;
    int hostStatus = 0;

    std::vector<Timer> timers;
    Clipboard clipboard;

    std::map<WORD, Menu> menus;
    // The menu loop's state while a menu is tracked (menus/menu.cpp), else null.
    MenuTracker* menuTracker = nullptr;
    std::map<WORD, gdi::IconImage> icons;  // the program's, from LoadIcon
    std::map<int, WORD> sysBrushes;        // by system colour: brushes of the platform's own
    int beginPaintCount = 0;               // BeginPaint calls so far

    // Keyboard state as the latest event left it.
    bool shiftDown = false, ctrlDown = false, altDown = false;
    bool lButtonDown = false, rButtonDown = false;
    POINT cursor{0, 0};
    uint32_t lastTime = 0;

    // For double-click detection.
    WORD lastClickWindow = 0;
    int lastClickHit = 0;
    uint32_t lastClickTime = 0;
    POINT lastClickPoint{-100, -100};
    bool lastClickWasDouble = false;

    // Alt pressed with no other key since: releasing it enters the menu bar.
    bool altAlone = false;
    // The host asked to close while a platform loop was running.
    bool closePending = false;

    // Boxes that run beside the modal loops instead of in one of their own
    // (the dialog manager's runBeside), each with the owner it disabled and
    // what is to be done with its result once it has ended.
    struct BoxBeside {
        WORD box = 0;
        WORD owner = 0;
        bool gone = false;  // destroyed before it ended
        std::function<void(int result)> done;
    };
    std::vector<BoxBeside> boxesBeside;
    // The dialog manager's part in every message loop for those boxes, set
    // when the dialog class is registered: serve a message meant for one of
    // them (true when it was), and finish the boxes that have ended.
    bool (*serveBoxBeside)(const MSG& msg) = nullptr;
    void (*finishBoxesBeside)() = nullptr;
};

System& sys();
bool hasSystem();

Window* find(WORD handle);
Window* find(HWND hwnd);
inline WORD value(HWND hwnd) { return HANDLE_VALUE(hwnd); }
inline HWND hwndOf(WORD w) { return MAKE_HANDLE(HWND, w); }
inline HWND hwndOf(const Window* w) { return w ? hwndOf(w->handle) : nullptr; }

WindowClass* findClass(const std::string& name);
void registerClass(WindowClass cls);
// A class of that name and procedure, with a system colour + 1 (or 0) for
// its background.
void registerClass(std::string name, WNDPROC proc, int background, bool doubleClicks);
std::string upper(std::string s);

}  // namespace user
