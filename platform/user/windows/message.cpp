#include "windows/message.h"

#include <algorithm>

#include "platform/user/windows/paint.h"
#include "platform/user/windows/window.h"

namespace user {

namespace {

// Shows the screen if anything drew on it since it was last shown; the host
// is told which parts, and they count as shown from then on.
void present() {
    System& s = sys();
    if (s.screen.damage.empty()) return;
    s.host.present(s.screen);
    s.screen.damage.clear();
}

}  // namespace

void paintAll() {
    // A paint can invalidate again; a bounded number of rounds keeps a
    // window that always invalidates itself from hanging the program.
    for (int round = 0; round < 10000; ++round) {
        Window* w = nextToPaint();
        if (!w) break;
        paintOne(*w);
    }
    present();
}

namespace {

// A real pointer never leaves the screen: a host's position past an edge is
// taken at that edge. Everything that follows the pointer (hit testing,
// moving a window by its caption, sizing it by its frame) relies on this, and
// a window dragged past the edge stops where the pointer meets it, its
// caption within reach (NonClientEdges tests).
void noteEvent(host::Event& e) {
    System& s = sys();
    e.x = std::clamp(e.x, 0, std::max(0, s.screen.width - 1));
    e.y = std::clamp(e.y, 0, std::max(0, s.screen.height - 1));
    s.lastTime = e.time;
    s.shiftDown = e.shift;
    s.ctrlDown = e.ctrl;
    s.altDown = e.alt;
    switch (e.type) {
        case host::EventType::MouseMove:
        case host::EventType::MouseDown:
        case host::EventType::MouseUp:
            s.cursor = {e.x, e.y};
            break;
        default:
            break;
    }
    if (e.type == host::EventType::MouseDown || e.type == host::EventType::MouseUp) {
        bool down = e.type == host::EventType::MouseDown;
        (e.button == host::Button::Left ? s.lButtonDown : s.rButtonDown) = down;
    }
}

// The host's Quit: the run ends with its status.
void noteQuit(const host::Event& e) {
    System& s = sys();
    s.hostQuit = true;
    s.hostStatus = e.status;
}

// After the host's Quit, WM_QUIT carries the host's status whatever the
// program posted.
MSG quitMessage() {
    System& s = sys();
    WPARAM code = WPARAM(s.hostQuit ? s.hostStatus : s.quitCode);
    return MSG{nullptr, WM_QUIT, code, 0, s.lastTime, s.cursor};
}

int timeoutToNextTimer() {
    System& s = sys();
    if (s.timers.empty()) return -1;
    uint32_t now = s.host.now();
    uint32_t due = std::min_element(s.timers.begin(), s.timers.end(), [](const Timer& a, const Timer& b) {
                       return a.due < b.due;
                   })->due;
    return due <= now ? 0 : int(due - now);
}

bool takeDueTimer(MSG& msg) {
    System& s = sys();
    uint32_t now = s.host.now();
    for (Timer& t : s.timers)
        if (t.due <= now) {
            t.due = now + t.interval;
            msg = MSG{hwndOf(t.window), WM_TIMER, WPARAM(t.id), 0, now, s.cursor};
            return true;
        }
    return false;
}

}  // namespace

bool nextRawEvent(host::Event& e) { return waitRawEvent(e, -1) == RawWait::Event; }

RawWait waitRawEvent(host::Event& e, int timeoutMs) {
    System& s = sys();
    if (s.closePending || s.hostQuit) return RawWait::Closed;
    paintAll();
    // A wait without limit fails only when the host has no events left to give.
    if (!s.host.waitEvent(e, timeoutMs)) return timeoutMs < 0 ? RawWait::Closed : RawWait::Timeout;
    if (e.type == host::EventType::Quit) {
        noteQuit(e);
        return RawWait::Closed;
    }
    noteEvent(e);
    if (e.type == host::EventType::Close) {
        s.closePending = true;
        return RawWait::Closed;
    }
    return RawWait::Event;
}

void requestClose() {
    System& s = sys();
    s.closePending = false;
    for (WORD h : std::vector<WORD>(s.topLevels)) {
        Window* w = find(h);
        if (w && !w->engine && !w->owner) send(w, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
}

void postMessage(WORD window, UINT message, WPARAM wParam, LPARAM lParam) {
    System& s = sys();
    s.posted.push_back(MSG{hwndOf(window), message, wParam, lParam, s.lastTime, s.cursor});
}

}  // namespace user

using namespace user;

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return send(find(hwnd), message, wParam, lParam);
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (hwnd && !find(hwnd)) return FALSE;
    postMessage(value(hwnd), message, wParam, lParam);
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    sys().quitPosted = true;
    sys().quitCode = exitCode;
}

BOOL PeekMessage(LPMSG msg, HWND, UINT, UINT, UINT remove) {
    System& s = sys();
    std::deque<MSG>* q = !s.posted.empty() ? &s.posted : !s.input.empty() ? &s.input : nullptr;
    if (q == &s.input && s.hostQuit) q = nullptr;
    if (!q) {
        if (!s.quitPosted && !s.hostQuit) return FALSE;
        if (msg) *msg = quitMessage();
        if (remove & PM_REMOVE) s.quitPosted = false;
        return TRUE;
    }
    if (msg) *msg = q->front();
    if (remove & PM_REMOVE) q->pop_front();
    return TRUE;
}

BOOL GetMessage(LPMSG msg, HWND, UINT, UINT) {
    System& s = sys();
    // The messages of a box running beside the modal loops are served here,
    // whichever loop asks, and never reach that loop.
    auto servedHere = [&](const MSG& m) { return s.serveBoxBeside && s.serveBoxBeside(m); };
    for (;;) {
        if (!s.boxesBeside.empty() && s.finishBoxesBeside) s.finishBoxesBeside();
        if (!s.posted.empty()) {
            *msg = s.posted.front();
            s.posted.pop_front();
            if (servedHere(*msg)) continue;
            return TRUE;
        }
        if (s.quitPosted || s.hostQuit) {
            s.quitPosted = false;
            *msg = quitMessage();
            return FALSE;
        }
        if (!s.input.empty()) {
            *msg = s.input.front();
            s.input.pop_front();
            if (servedHere(*msg)) continue;
            return TRUE;
        }
        if (s.closePending) {
            requestClose();
            continue;
        }
        if (Window* w = nextToPaint()) {
            paintOne(*w);
            continue;
        }
        if (takeDueTimer(*msg)) return TRUE;
        present();
        host::Event e;
        if (!s.host.waitEvent(e, timeoutToNextTimer())) continue;
        if (e.type == host::EventType::Quit) {
            noteQuit(e);
            continue;
        }
        noteEvent(e);
        translateEvent(e);
    }
}

BOOL TranslateMessage(const MSG* msg) {
    if (!msg) return FALSE;
    System& s = sys();
    auto queueChar = [&](UINT message, WPARAM ch) {
        s.input.push_front(MSG{msg->hwnd, message, ch, msg->lParam, msg->time, msg->pt});
        return TRUE;
    };
    WPARAM vk = msg->wParam;
    if (msg->message == WM_KEYDOWN) {
        if (vk == VK_RETURN || vk == VK_TAB || vk == VK_BACK || vk == VK_ESCAPE) return queueChar(WM_CHAR, vk);
        if (s.ctrlDown && vk >= 'A' && vk <= 'Z') return queueChar(WM_CHAR, WPARAM(vk - 'A' + 1));
    } else if (msg->message == WM_SYSKEYDOWN && s.altDown) {
        if (vk >= 'A' && vk <= 'Z') return queueChar(WM_SYSCHAR, WPARAM(vk - 'A' + 'a'));
        if ((vk >= '0' && vk <= '9') || vk == VK_SPACE) return queueChar(WM_SYSCHAR, vk);
    }
    return FALSE;
}

LRESULT DispatchMessage(const MSG* msg) {
    if (!msg) return 0;
    return send(find(msg->hwnd), msg->message, msg->wParam, msg->lParam);
}

UINT SetTimer(HWND hwnd, UINT id, UINT interval, void*) {
    System& s = sys();
    std::erase_if(s.timers, [&](const Timer& t) { return t.window == value(hwnd) && t.id == id; });
    s.timers.push_back(Timer{value(hwnd), id, std::max(interval, 1u), s.host.now() + std::max(interval, 1u)});
    return id;
}

BOOL KillTimer(HWND hwnd, UINT id) {
    size_t n = std::erase_if(sys().timers, [&](const Timer& t) { return t.window == value(hwnd) && t.id == id; });
    return n ? TRUE : FALSE;
}

void MessageBeep(UINT) { sys().host.beep(); }

int GetKeyState(int key) {
    System& s = sys();
    bool down = (key == VK_SHIFT && s.shiftDown) || (key == VK_CONTROL && s.ctrlDown) ||
                (key == VK_MENU && s.altDown) || (key == VK_LBUTTON && s.lButtonDown) ||
                (key == VK_RBUTTON && s.rButtonDown);
    return down ? int(int16_t(0x8000)) : 0;
}
