// The EDIT class: single-line edit fields, as Windows 3.1 draws and drives
// them. The text model lives in edit_text.h; this file gives it a window:
// painting, the blinking caret, keyboard, mouse, clipboard and messages.
#include <algorithm>

#include "controls/controls.h"
#include "controls/edit_text.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/painter.h"
#include "platform/user/controls/control_proc.h"
#include "platform/user/look/draw.h"
#include "platform/user/windows/paint.h"
#include "platform/user/windows/window.h"
#include "windows/focus.h"

namespace user {
namespace {

constexpr int margin = 1;  // blank pixels between the border and the text, on each side
constexpr int caretWidth = 1;
constexpr UINT blinkTimer = 1;
constexpr UINT blinkTime = 530;  // GetCaretBlinkTime's default

struct EditState : ControlData {
    EditText model;
    int scroll = 0;         // pixels of text scrolled off the left edge (ES_AUTOHSCROLL)
    bool caretOn = false;   // the blinking caret's phase; it changes on the blink timer
    bool tracking = false;  // the mouse button went down in the field and is held
};

bool autoScrolls(const Window& w) { return (w.style & ES_AUTOHSCROLL) != 0; }
bool hasFocus(const Window& w) { return sys().focus == w.handle; }
int textRoom(const Window& w) { return w.client.width() - 2 * margin; }

EditState& state(Window& w) {
    if (!w.data) {
        auto s = std::make_unique<EditState>();
        // Without automatic scrolling the text may not grow wider than the field.
        if (!autoScrolls(w)) {
            WORD h = w.handle;
            s->model.setFits([h](std::string_view text) {
                Window* x = find(h);
                return !x || gdi::textWidth(fontOf(*x), text) <= textRoom(*x);
            });
        }
        w.data = std::move(s);
    }
    return controlState<EditState>(w);
}

int textTop(const Window& w) { return std::max(0, (w.client.height() - fontOf(w).height) / 2); }

int widthTo(const Window& w, const EditText& m, size_t pos) {
    return gdi::textWidth(fontOf(w), std::string_view(m.text()).substr(0, pos));
}

// The client x of the boundary before character pos.
int xOf(const Window& w, const EditState& s, size_t pos) { return margin - s.scroll + widthTo(w, s.model, pos); }

// The text position for a client x: the nearest character boundary, or with
// under set, the character the point is on.
size_t positionAt(const Window& w, const EditState& s, int x, bool under) {
    const gdi::FontFace& font = fontOf(w);
    const std::string& text = s.model.text();
    int px = x - margin + s.scroll, left = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        int cw = gdi::charWidth(font, static_cast<unsigned char>(text[i]));
        if (px < left + (under ? cw : cw / 2)) return i;
        left += cw;
    }
    return text.size();
}

void keepCaretVisible(Window& w, EditState& s) {
    if (!autoScrolls(w)) {
        s.scroll = 0;
        return;
    }
    // Like Windows, jump by a third of the field so that typing on does not
    // scroll at every character.
    int room = std::max(1, textRoom(w)), jump = room / 3;
    int at = widthTo(w, s.model, s.model.caret());
    if (at < s.scroll) s.scroll = std::max(0, at - jump);
    else if (at + caretWidth > s.scroll + room)
        s.scroll = at + caretWidth - room + jump;
}

void notify(WORD h, WORD code) {
    Window* w = find(h);
    if (Window* p = w ? parentOf(*w) : nullptr) send(p, WM_COMMAND, WPARAM(w->id), MAKELPARAM(h, code));
}

// The caret or the selection moved: show it where it is now, in its on phase,
// and restart the blink.
void moved(Window& w, EditState& s, bool scroll = true) {
    if (scroll) keepCaretVisible(w, s);
    if (hasFocus(w)) {
        s.caretOn = true;
        SetTimer(hwndOf(&w), blinkTimer, blinkTime, nullptr);
    }
    invalidateClient(w, nullptr, false);
}

// The text changed: the window text follows the model, and the parent hears
// of it once the field shows the change.
void changed(Window& w, EditState& s, bool scroll = true) {
    w.text = s.model.text();
    moved(w, s, scroll);
    WORD h = w.handle;
    notify(h, EN_UPDATE);
    notify(h, EN_CHANGE);
}

// The user tried to put in more than the field takes.
void refused(WORD h) {
    sys().host.beep();
    notify(h, EN_MAXTEXT);
}

void copy(const EditState& s) {
    if (s.model.hasSelection()) sys().host.setClipboardText(s.model.selectedText());
}

void clear(Window& w, EditState& s) {
    if (s.model.hasSelection() && s.model.deleteBackward()) changed(w, s);
}

void paste(Window& w, EditState& s) {
    // One line only: the text stops at the first line break.
    std::string text = sys().host.clipboardText();
    text = text.substr(0, text.find_first_of("\r\n"));
    if (text.empty() && !s.model.hasSelection()) return;
    bool whole = s.model.replaceSelection(text);
    WORD h = w.handle;
    changed(w, s);
    if (!whole) refused(h);
}

void typeChar(Window& w, EditState& s, char ch) {
    if (!s.model.type(ch)) {
        refused(w.handle);
        return;
    }
    changed(w, s);
}

void keyDown(Window& w, EditState& s, WPARAM vk) {
    bool shift = sys().shiftDown, ctrl = sys().ctrlDown;
    auto go = [&](EditText::Move how) {
        s.model.move(how, shift);
        moved(w, s);
    };
    switch (vk) {
        case VK_LEFT:
        case VK_UP:
            go(ctrl ? EditText::Move::WordLeft : EditText::Move::Left);
            break;
        case VK_RIGHT:
        case VK_DOWN:
            go(ctrl ? EditText::Move::WordRight : EditText::Move::Right);
            break;
        case VK_HOME:
            go(EditText::Move::Home);
            break;
        case VK_END:
            go(EditText::Move::End);
            break;
        case VK_DELETE:
            if (shift) {
                copy(s);
                clear(w, s);
            } else if (s.model.deleteForward()) {
                changed(w, s);
            }
            break;
        case VK_INSERT:
            if (ctrl) copy(s);
            else if (shift)
                paste(w, s);
            break;
        default:
            break;
    }
}

void charTyped(Window& w, EditState& s, WPARAM ch) {
    switch (ch) {
        case VK_BACK:
            if (s.model.deleteBackward()) changed(w, s);
            break;
        case 3:  // Ctrl+C
            copy(s);
            break;
        case 24:  // Ctrl+X
            copy(s);
            clear(w, s);
            break;
        case 22:  // Ctrl+V
            paste(w, s);
            break;
        default:
            // Other control characters (Tab, Enter, Escape, Ctrl+letters) are
            // not text; the dialog manager has the keys that mean something.
            if (ch >= 0x20 && ch != 0x7F && ch <= 0xFF) typeChar(w, s, char(ch));
            break;
    }
}

void paint(Window& w) {
    ControlPaint cp(w, CTLCOLOR_EDIT);
    Window* again = cp.window;
    gdi::Dc* dc = cp.dc;
    if (again && dc && dc->surface) {
        gdi::Painter p(*dc);
        const EditState& s = state(*again);
        geom::Rect r = clientArea(*again);
        gdi::fillWithBrush(p, r, cp.background);
        const gdi::FontFace& font = fontOf(*again);
        const std::string& text = s.model.text();
        int top = textTop(*again);
        bool focused = hasFocus(*again);
        bool showSelection = s.model.hasSelection() && (focused || (again->style & ES_NOHIDESEL));
        const COLORREF fg = again->enabled() ? dc->textColor : sysColor(COLOR_GRAYTEXT);
        const gdi::Pixel bg = gdi::toPixel(dc->bkColor);
        const gdi::Pixel* cellBg = dc->bkMode == OPAQUE ? &bg : nullptr;
        const gdi::Pixel highlight = sysPixel(COLOR_HIGHLIGHT);
        const COLORREF highlightText = sysColor(COLOR_HIGHLIGHTTEXT);
        auto run = [&](size_t from, size_t to, COLORREF ink, const gdi::Pixel* cells) {
            if (from >= to) return;
            p.text(xOf(*again, s, from), top, font, std::string_view(text).substr(from, to - from), ink, cells);
        };
        size_t a = showSelection ? s.model.selStart() : text.size(), b = showSelection ? s.model.selEnd() : text.size();
        run(0, a, fg, cellBg);
        run(a, b, highlightText, &highlight);
        run(b, text.size(), fg, cellBg);
        if (focused && s.caretOn) {
            int x = xOf(*again, s, s.model.caret());
            p.invert({x, top, x + caretWidth, top + font.height});
        }
    }
}

LRESULT CALLBACK editProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = find(hwnd);
    if (!w) return 0;
    EditState& s = state(*w);
    switch (message) {
        case WM_CREATE:
            s.model.setText(w->text);
            return 0;
        case WM_GETDLGCODE:
            return DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL;
        case WM_SETTEXT:
            s.model.setText(lParam ? reinterpret_cast<const char*>(lParam) : "");
            s.scroll = 0;
            changed(*w, s, false);
            return TRUE;
        case EM_GETSEL:
            return MAKELONG(s.model.selStart(), s.model.selEnd());
        case EM_SETSEL: {
            // The lower position starts the selection; positions past the end
            // (0xFFFF, -1) mean the end. wParam 1 keeps the field from scrolling.
            size_t from = LOWORD(lParam), to = HIWORD(lParam);
            s.model.select(std::min(from, to), std::max(from, to));
            moved(*w, s, wParam == 0);
            return TRUE;
        }
        case EM_REPLACESEL: {
            bool whole = s.model.replaceSelection(lParam ? reinterpret_cast<const char*>(lParam) : "");
            changed(*w, s);
            if (!whole) notify(value(hwnd), EN_MAXTEXT);
            return 0;
        }
        case EM_LIMITTEXT:
            s.model.setLimit(wParam);
            return 0;
        case WM_CUT:
            copy(s);
            clear(*w, s);
            return 0;
        case WM_COPY:
            copy(s);
            return 0;
        case WM_PASTE:
            paste(*w, s);
            return 0;
        case WM_CLEAR:
            clear(*w, s);
            return 0;
        case WM_KEYDOWN:
            keyDown(*w, s, wParam);
            return 0;
        case WM_CHAR:
            charTyped(*w, s, wParam);
            return 0;
        case WM_LBUTTONDOWN: {
            if (!hasFocus(*w)) {
                setFocus(w);
                if ((w = find(hwnd)) == nullptr || !hasFocus(*w)) return 0;
            }
            size_t at = positionAt(*w, s, int16_t(LOWORD(lParam)), false);
            if (wParam & MK_SHIFT) s.model.extendTo(at);
            else
                s.model.select(at, at);
            s.tracking = true;
            SetCapture(hwnd);
            moved(*w, s);
            return 0;
        }
        case WM_MOUSEMOVE:
            if (s.tracking) {
                size_t at = positionAt(*w, s, int16_t(LOWORD(lParam)), false);
                if (at != s.model.caret()) {
                    s.model.extendTo(at);
                    moved(*w, s);
                }
            }
            return 0;
        case WM_LBUTTONUP:
            if (s.tracking) {
                s.tracking = false;
                ReleaseCapture();
            }
            return 0;
        case WM_LBUTTONDBLCLK:
            s.model.selectWordAt(positionAt(*w, s, int16_t(LOWORD(lParam)), true));
            moved(*w, s);
            return 0;
        case WM_CANCELMODE:
            s.tracking = false;
            return DefWindowProc(hwnd, message, wParam, lParam);
        case WM_SETFOCUS:
            moved(*w, s);
            notify(value(hwnd), EN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            KillTimer(hwnd, blinkTimer);
            s.caretOn = false;
            if (s.tracking) {
                s.tracking = false;
                ReleaseCapture();
            }
            invalidateClient(*w, nullptr, false);
            notify(value(hwnd), EN_KILLFOCUS);
            return 0;
        case WM_TIMER:
            if (wParam != blinkTimer) return 0;
            if (!hasFocus(*w)) {
                KillTimer(hwnd, blinkTimer);
                return 0;
            }
            s.caretOn = !s.caretOn;
            invalidateClient(*w, nullptr, false);
            return 0;
        case WM_SETFONT:
            w->font = wParam;
            keepCaretVisible(*w, s);
            if (lParam) invalidateClient(*w, nullptr, false);
            return 0;
        case WM_SIZE:
            keepCaretVisible(*w, s);
            return 0;
        default:
            return controlDefault(hwnd, message, wParam, lParam, paint, false);
    }
}

}  // namespace

void registerEditClass() { registerClass("EDIT", editProc, 0, true); }

}  // namespace user
