// The dialog manager's keyboard interface: Tab and the arrow keys, Enter and
// Escape, the copy keys, and mnemonics.
#include <cctype>

#include "platform/user/dialogs/dialog.h"
#include "platform/user/look/draw.h"
#include "platform/user/windows/window.h"
#include "windows/focus.h"

using namespace user;

namespace {

bool canTakeFocus(const Window* c) { return c && c->visible() && c->enabled(); }

bool within(const Window& dlg, const Window* w) {
    for (const Window* p = w; p; p = parentOf(*p))
        if (p == &dlg) return true;
    return false;
}

// The dialog's direct child that holds w, or w's own top when it is a child.
Window* controlOf(Window& dlg, Window* w) {
    while (w && parentOf(*w) && parentOf(*w) != &dlg) w = parentOf(*w);
    return w && parentOf(*w) == &dlg ? w : nullptr;
}

// A group of the dialog's children, [first, last) in template order: from the
// nearest control with WS_GROUP at or before a control up to the next one.
struct Group {
    int first, last;
};

Group groupAround(const Window& dlg, int at) {
    const auto& kids = dlg.children;
    int n = int(kids.size());
    auto startsGroup = [&](int i) {
        const Window* c = find(kids[size_t(i)]);
        return c && (c->style & WS_GROUP);
    };
    int first = at;
    while (first > 0 && !startsGroup(first)) --first;
    int last = at + 1;
    while (last < n && !startsGroup(last)) ++last;
    return {first, last};
}

bool isRadio(Window* c) { return c && (send(c, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON); }

// The checked radio button of the group that can take the focus, if any.
Window* checkedRadio(const Window& dlg, Group g) {
    for (int i = g.first; i < g.last; ++i) {
        WORD h = dlg.children[size_t(i)];
        if (Window* c = find(h); canTakeFocus(c) && isRadio(c) && send(find(h), BM_GETCHECK, 0, 0)) return find(h);
    }
    return nullptr;
}

// The checked button of the group when c is a radio button that has one, else c.
Window* radioOrChecked(Window& dlg, Window* c) {
    if (!isRadio(c)) return c;
    const auto& kids = dlg.children;
    for (size_t i = 0; i < kids.size(); ++i)
        if (kids[i] == c->handle)
            if (Window* checked = checkedRadio(dlg, groupAround(dlg, int(i)))) return checked;
    return c;
}

void focusControl(Window* c) {
    if (!c) return;
    WORD h = c->handle;
    setFocus(c);
    if (Window* x = find(h); x && (send(x, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL))
        send(x, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
}

void clickControl(Window* c) {
    if (!c) return;
    // A press and release at the control's centre, as a click of the mouse would give.
    LPARAM centre = MAKELPARAM(c->client.width() / 2, c->client.height() / 2);
    WORD h = c->handle;
    send(c, WM_LBUTTONDOWN, MK_LBUTTON, centre);
    send(find(h), WM_LBUTTONUP, 0, centre);
}

// A control whose text has the mnemonic letter, in template order after the focus.
bool doMnemonic(Window& dlg, char letter) {
    letter = char(std::tolower(static_cast<unsigned char>(letter)));
    const auto& kids = dlg.children;
    size_t n = kids.size(), start = 0;
    if (Window* f = controlOf(dlg, find(sys().focus)))
        for (size_t i = 0; i < n; ++i)
            if (kids[i] == f->handle) start = i + 1;
    for (size_t k = 0; k < n; ++k) {
        Window* c = find(kids[(start + k) % n]);
        if (!canTakeFocus(c)) continue;
        LRESULT code = send(c, WM_GETDLGCODE, 0, 0);
        if ((code & DLGC_STATIC) && (c->style & SS_NOPREFIX)) continue;
        if (mnemonicOf(c->text) != letter) continue;
        if (code & DLGC_STATIC) {
            // A label's mnemonic reaches the next control that takes the
            // focus; in a group of radio buttons, the checked one.
            focusControl(radioOrChecked(dlg, find(GetNextDlgTabItem(hwndOf(&dlg), hwndOf(c), FALSE))));
        } else if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
            send(&dlg, WM_COMMAND, WPARAM(c->id), MAKELPARAM(c->handle, BN_CLICKED));
        } else if (code & DLGC_BUTTON || code & DLGC_RADIOBUTTON) {
            focusControl(c);
            clickControl(find(kids[(start + k) % n]));
        } else {
            focusControl(c);
        }
        return true;
    }
    return false;
}

void pressEnter(Window& dlg) {
    HWND hwnd = hwndOf(&dlg);
    Window* f = find(sys().focus);
    WORD id = IDOK;
    Window* button = nullptr;
    if (f && within(dlg, f) && (send(f, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) {
        button = f;
    } else if (LRESULT def = send(&dlg, DM_GETDEFID, 0, 0); HIWORD(def) == DC_HASDEFID) {
        button = find(GetDlgItem(hwnd, LOWORD(def)));
        if (!button) id = LOWORD(def);
    }
    if (button) {
        if (!button->enabled()) {
            sys().host.beep();
            return;
        }
        id = WORD(button->id);
    }
    send(&dlg, WM_COMMAND, id, MAKELPARAM(button ? button->handle : 0, BN_CLICKED));
}

}  // namespace

HWND GetNextDlgTabItem(HWND hwnd, HWND control, BOOL previous) {
    Window* dlg = find(hwnd);
    if (!dlg || dlg->children.empty()) return nullptr;
    const auto& kids = dlg->children;
    int n = int(kids.size()), at = previous ? 0 : -1;
    if (Window* c = controlOf(*dlg, find(control)))
        for (int i = 0; i < n; ++i)
            if (kids[size_t(i)] == c->handle) at = i;
    // Every tab stop in template order, which is the tab order, each radio
    // button that has the style included: a group of them is not one stop
    // (RadioKeys, TabVisitsEveryButtonInTemplateOrder).
    for (int k = 1; k <= n; ++k) {
        int i = ((at + (previous ? -k : k)) % n + n) % n;
        Window* c = find(kids[size_t(i)]);
        if (canTakeFocus(c) && (c->style & WS_TABSTOP)) return hwndOf(c);
    }
    return control;
}

HWND GetNextDlgGroupItem(HWND hwnd, HWND control, BOOL previous) {
    Window* dlg = find(hwnd);
    Window* c = dlg ? controlOf(*dlg, find(control)) : nullptr;
    if (!c) return nullptr;
    const auto& kids = dlg->children;
    int n = int(kids.size()), at = 0;
    for (int i = 0; i < n; ++i)
        if (kids[size_t(i)] == c->handle) at = i;
    Group g = groupAround(*dlg, at);
    int size = g.last - g.first;
    for (int k = 1; k < size; ++k) {
        int i = g.first + (((at - g.first) + (previous ? -k : k)) % size + size) % size;
        // Labels and shades in the group take no focus: the arrows pass over them.
        if (Window* x = find(kids[size_t(i)]); canTakeFocus(x) && !(send(x, WM_GETDLGCODE, 0, 0) & DLGC_STATIC))
            return hwndOf(x);
    }
    return control;
}

BOOL IsDialogMessage(HWND hwnd, LPMSG msg) {
    Window* dlg = find(hwnd);
    if (!dlg || !msg || !within(*dlg, find(msg->hwnd))) return FALSE;
    Window* target = find(msg->hwnd);
    LRESULT code = send(target, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg));
    switch (msg->message) {
        case WM_KEYDOWN:
            if (code & DLGC_WANTALLKEYS) return FALSE;
            switch (msg->wParam) {
                case VK_TAB:
                    if (code & DLGC_WANTTAB) return FALSE;
                    focusControl(find(GetNextDlgTabItem(hwnd, GetFocus(), sys().shiftDown)));
                    return TRUE;
                case VK_LEFT:
                case VK_UP:
                case VK_RIGHT:
                case VK_DOWN: {
                    if (code & DLGC_WANTARROWS) return FALSE;
                    bool back = msg->wParam == VK_LEFT || msg->wParam == VK_UP;
                    Window* next = find(GetNextDlgGroupItem(hwnd, GetFocus(), back));
                    if (!next) return TRUE;
                    bool radio = (send(next, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) != 0;
                    focusControl(next);
                    if (radio) clickControl(find(next->handle));
                    return TRUE;
                }
                case VK_RETURN:
                    pressEnter(*dlg);
                    return TRUE;
                case VK_ESCAPE: {
                    HWND cancel = GetDlgItem(hwnd, IDCANCEL);
                    send(dlg, WM_COMMAND, IDCANCEL, MAKELPARAM(HANDLE_VALUE(cancel), BN_CLICKED));
                    return TRUE;
                }
                case 'C':
                case VK_INSERT:
                    // Ctrl+C and Ctrl+Ins over a control that takes no text
                    // ask the box itself to copy (DialogCopyKeys): a box
                    // that has something to copy answers WM_COPY.
                    if (!sys().ctrlDown || sys().shiftDown || sys().altDown || (code & DLGC_WANTCHARS)) return FALSE;
                    send(dlg, WM_COPY, 0, 0);
                    return TRUE;
                default:
                    return FALSE;
            }
        case WM_CHAR:
            if (code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)) return FALSE;
            if (msg->wParam == '\t' || msg->wParam == '\r' || msg->wParam == 27) return TRUE;
            doMnemonic(*dlg, char(msg->wParam));
            return TRUE;
        case WM_SYSCHAR:
            return doMnemonic(*dlg, char(msg->wParam)) ? TRUE : FALSE;
        default:
            return FALSE;
    }
}
