#include "platform/user/dialogs/dialog.h"
#include <utility>

#include <optional>

#include "platform/gdi/dc.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/painter.h"
#include "platform/user/dialogs/dialog_template.h"
#include "platform/user/windows/window.h"
#include "windows/focus.h"
#include "windows/nonclient.h"

namespace user {
namespace {

constexpr const char* dialogClassName = "#32770";

// Computes a * b / c rounded to the nearest integer, halves away from zero, for a positive c. The
// product is formed in 64 bits so it cannot overflow. For 5, 6, 4: (30 + 2) / 4 = 8, and for -5 it
// gives -8.
int mulDiv(int a, int b, int c) {
    long long p = (long long)a * b;
    return int((p >= 0 ? p + c / 2 : p - c / 2) / c);
}

std::optional<DialogTemplate> loadTemplate(HINSTANCE instance, LPCSTR name) {
    HRSRC res = FindResource(instance, name, RT_DIALOG);
    if (!res) return std::nullopt;
    HGLOBAL g = LoadResource(instance, res);
    const void* data = LockResource(g);
    std::optional<DialogTemplate> t;
    // Parsing has to finish before the resource is unlocked and freed, because the bytes are read
    // in place. A resource that cannot be locked leaves t empty, just as a malformed one does.
    if (data) t = parseDialogTemplate({static_cast<const uint8_t*>(data), SizeofResource(instance, res)});
    UnlockResource(g);
    FreeResource(g);
    return t;
}

// The fonts a template may ask for; anything else falls back to the System font.
const gdi::FontFace& faceFor(const DialogTemplate& t, int& baseX, int& baseY) {
    // Besides the face, this sets the base units that turn template units into pixels. They must
    // match the chosen font, or the controls would be sized for other text. The name is compared
    // without regard to case, and the size has to be exactly 8.
    if (t.hasFont && upper(t.faceName) == "MS SANS SERIF" && t.pointSize == 8) {
        baseX = 6;
        baseY = 13;
        return gdi::sansSerif8Font();
    }
    baseX = 8;
    baseY = 16;
    return gdi::systemFont();
}

bool isPushButton(Window* w) {
    if (!w) return false;
    // The control is asked what it is instead of having its class name compared, so a control of
    // another class that answers as a push button counts too.
    LRESULT code = send(w, WM_GETDLGCODE, 0, 0);
    return (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

Window* firstTabStop(Window& dlg) {
    HWND h = GetNextDlgTabItem(hwndOf(&dlg), nullptr, FALSE);
    return find(h);
}

void setDialogFocus(Window* control) {
    if (!control) return;
    // setFocus sends messages whose handlers may destroy the control, so the handle is kept and
    // looked up again before anything more is sent. A control that reports DLGC_HASSETSEL, such as
    // an edit field, then gets its whole text selected.
    WORD h = control->handle;
    setFocus(control);
    if (Window* c = find(h); c && (send(c, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL))
        send(c, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
}

// The control that had the focus when the box lost it, if it can take it back.
Window* savedFocus(Window& dlg) {
    Window* saved = find(dlg.dialog->focusSave);
    // The saved handle may be out of date: the control may be gone, belong to another box, or have
    // been disabled or hidden since. Each case yields null, and the callers then choose what to
    // do.
    if (!saved || dialogOf(saved) != &dlg || !saved->enabled() || !saved->visible()) return nullptr;
    return saved;
}

LRESULT defDialog(Window& w, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND hwnd = hwndOf(&w);
    DialogInfo& info = *w.dialog;
    switch (message) {
        case WM_ERASEBKGND: {
            gdi::Dc* d = gdi::findDc(WORD(wParam));
            if (!d) return 0;
            // Asks the box itself for its background brush, which gives the dialog procedure the
            // chance to answer with its own. The window is looked up again afterwards, as that
            // procedure may have destroyed it.
            LRESULT brush = send(&w, WM_CTLCOLOR, wParam, MAKELPARAM(w.handle, CTLCOLOR_DLG));
            if (Window* again = find(hwnd)) {
                gdi::Painter p(*d);
                gdi::fillWithBrush(p, clientArea(*again), WORD(brush));
            }
            return 1;
        }
        case WM_ACTIVATE:
            // Deactivation saves the focused control; activation puts the
            // focus back on it as it was. Whether Windows 3.1 selects an
            // edit's text again here is uncertain; the boxes' fields keep
            // their caret, as their users expect (FocusConformance,
            // ResultBoxClosesOverAField).
            if (LOWORD(wParam) == WA_INACTIVE) {
                // dialogOf begins at the parent, so a focus on the box itself does not match and
                // the control saved earlier is kept.
                if (Window* f = find(sys().focus); f && dialogOf(f) == &w) info.focusSave = f->handle;
            } else if (!w.minimized && !info.ended) {
                if (Window* saved = savedFocus(w)) setFocus(saved);
            }
            return 0;
        case WM_SETFOCUS:
            // The focus given to the box itself goes on to its saved control,
            // else to its first tab stop; a box without one keeps it, and
            // takes the keys itself (FocusConformance, BoxWithoutControls).
            if (info.ended) return 0;
            if (Window* saved = savedFocus(w)) setFocus(saved);
            else
                setDialogFocus(firstTabStop(w));
            return 0;
        case WM_CLOSE: {
            // Closing a box means Cancel, unless its Cancel button is disabled.
            HWND cancel = GetDlgItem(hwnd, IDCANCEL);
            // The command is posted, not sent, so it is handled after WM_CLOSE has returned. A box
            // without a Cancel button still gets IDCANCEL, with a zero handle in lParam.
            if (!cancel || IsWindowEnabled(cancel))
                PostMessage(hwnd, WM_COMMAND, IDCANCEL, MAKELPARAM(HANDLE_VALUE(cancel), 0));
            return 0;
        }
        case WM_NEXTDLGCTL: {
            // lParam decides how wParam is read: when nonzero, wParam is the handle of the control
            // to focus; when zero, it is a direction, with nonzero meaning the previous tab stop.
            Window* next = lParam ? find(WORD(wParam)) : find(GetNextDlgTabItem(hwnd, GetFocus(), wParam != 0));
            setDialogFocus(next);
            return 0;
        }
        case DM_GETDEFID:
            // The high word DC_HASDEFID tells a real answer from none, and pressEnter tests it.
            // With a default id of 1 the low word is 1; an id of 0 counts as no default.
            return info.defId ? MAKELONG(info.defId, DC_HASDEFID) : 0;
        case DM_SETDEFID:
            info.defId = wParam;
            // The default border may have to move at once, so the buttons are reconsidered against
            // the control that has the focus now.
            dialogFocusChanged(find(sys().focus));
            return TRUE;
        case WM_NCDESTROY:
            // The box owns the font made for its template. The exchange clears the field as it
            // removes the font, so the same handle is not removed twice.
            if (info.font) gdi::objects().remove(std::exchange(info.font, 0));
            return DefWindowProc(hwnd, message, wParam, lParam);
        default:
            return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

// The messages for which a dialog procedure's nonzero answer is itself the result.
bool answersDirectly(UINT message) {
    return message == WM_CTLCOLOR || message == WM_INITDIALOG || message == WM_QUERYDRAGICON;
}

LRESULT CALLBACK dialogWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = find(hwnd);
    if (!w || !w->dialog) return DefWindowProc(hwnd, message, wParam, lParam);
    // A box beside the loops destroyed before it ended: its handle may be
    // handed out again before the box is finished.
    if (message == WM_NCDESTROY)
        for (System::BoxBeside& b : sys().boxesBeside)
            if (b.box == w->handle) b.gone = true;
    if (DLGPROC proc = w->dialog->proc) {
        DWORD r = proc(hwnd, message, wParam, lParam);
        if (r) return answersDirectly(message) ? LRESULT(r) : 0;
        w = find(hwnd);
        if (!w || !w->dialog) return 0;
    }
    return defDialog(*w, message, wParam, lParam);
}

}  // namespace

bool isDialog(const Window& w) { return w.dialog != nullptr; }

Window* dialogOf(Window* control) {
    // The search starts at the parent, so a dialog is not its own answer, and for nested boxes the
    // nearest one is found.
    for (Window* p = control ? parentOf(*control) : nullptr; p; p = parentOf(*p))
        if (isDialog(*p)) return p;
    return nullptr;
}

// Keeps the default border on one push button at most: the focused one, else the one with the
// default id. If focus goes from OK to Cancel, Cancel gains the border and OK loses it; on moving
// to an edit field the border returns to the default id's button.
void dialogFocusChanged(Window* newFocus) {
    Window* dlg = dialogOf(newFocus);
    if (!dlg) return;
    WORD keep = isPushButton(newFocus) ? newFocus->handle : 0;
    if (!keep)
        if (Window* d = find(GetDlgItem(hwndOf(dlg), dlg->dialog->defId)); d && isPushButton(d)) keep = d->handle;
    // The loop works on a copy of the child list, because the messages sent below may create or
    // destroy controls and so change the original.
    for (WORD h : std::vector<WORD>(dlg->children)) {
        Window* c = find(h);
        if (!isPushButton(c)) continue;
        bool isDefault = (send(c, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) != 0;
        // A style is sent only where the present state differs from the wanted one, which spares
        // the other buttons a needless redraw.
        if (isDefault != (h == keep)) send(c, BM_SETSTYLE, h == keep ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
    }
}

WORD createDialog(HINSTANCE instance, LPCSTR templateName, WORD owner, DLGPROC proc, LPARAM param) {
    std::optional<DialogTemplate> t = loadTemplate(instance, templateName);
    if (!t) return 0;
    // Integer resource names become "#" and the number, so id 100 is recorded as "#100"; string
    // names are stored in upper case.
    std::string name =
        IS_INTRESOURCE(templateName) ? "#" + std::to_string(uintptr_t(templateName)) : upper(templateName);
    return createDialogFrom(*t, name, instance, owner, proc, param);
}

WORD createDialogFrom(const DialogTemplate& templ, const std::string& name, HINSTANCE instance, WORD owner,
                      DLGPROC proc, LPARAM param) {
    const DialogTemplate* t = &templ;
    auto info = std::make_unique<DialogInfo>();
    info->proc = proc;
    info->templateName = name;
    const gdi::FontFace& face = faceFor(*t, info->baseX, info->baseY);
    // The font object is made only when the template names a font, even if faceFor fell back to
    // the System font. Without one info->font stays 0, and the controls below are sent no
    // WM_SETFONT.
    if (t->hasFont) info->font = gdi::objects().add(gdi::FontObject{&face}, gdi::Owner::Platform);
    int bx = info->baseX, by = info->baseY;
    // Converts dialog units to pixels: a quarter of the base width across, an eighth of the base
    // height down. With base 6 by 13, a 50 by 14 button becomes 75 by 23 pixels. The size is
    // rounded apart from the position, so equal controls stay equal wherever they stand.
    auto du = [&](int x, int y, int cx, int cy) {
        int l = mulDiv(x, bx, 4), tp = mulDiv(y, by, 8);
        return geom::Rect{l, tp, l + mulDiv(cx, bx, 4), tp + mulDiv(cy, by, 8)};
    };

    DWORD style = t->style;
    DWORD exStyle = (style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0;
    WORD menu = 0;
    if (!t->menu.empty()) menu = HANDLE_VALUE(LoadMenu(instance, t->menu.c_str()));
    geom::Rect client = du(t->x, t->y, t->cx, t->cy);
    // Template positions count from the owner's client area unless DS_ABSALIGN is set. With that
    // area at (100, 80) on the screen, a box placed at pixel (20, 20) goes to (120, 100). Without
    // an owner they are used unchanged.
    if (Window* o = find(owner); o && !(style & DS_ABSALIGN) && !(style & WS_CHILD)) {
        geom::Rect oc = screenClient(*o);
        client = client.offset(oc.left, oc.top);
    }
    CreateParams p;
    p.className = t->className.empty() ? dialogClassName : t->className;
    p.text = t->caption;
    // WS_VISIBLE is held back so that the box appears only after its controls exist and
    // WM_INITDIALOG has run. The original bit is tested again near the end.
    p.style = style & ~WS_VISIBLE;
    p.exStyle = exStyle;
    p.rect = windowFromClient(client, style, exStyle, menu != 0);
    p.parent = owner;
    p.menu = menu;
    WORD h = createWindow(p);
    Window* w = find(h);
    // No DialogInfo is attached at this point, so WM_NCDESTROY cannot release the font; the menu
    // and the font are given back by hand.
    if (!w) {
        if (menu) DestroyMenu(MAKE_HANDLE(HMENU, menu));
        if (info->font) gdi::objects().remove(info->font);
        return 0;
    }
    w->font = info->font;
    // From here the window owns the DialogInfo, and its messages begin to reach the dialog
    // procedure. The font has to be read from info before the move.
    w->dialog = std::move(info);

    for (const DialogItemTemplate& item : t->items) {
        CreateParams c;
        c.className = item.className;
        c.text = item.text;
        c.style = item.style | WS_CHILD;
        c.rect = du(item.x, item.y, item.cx, item.cy);
        c.parent = h;
        c.id = item.id;
        WORD ch = createWindow(c);
        Window* control = find(ch);
        if (!control) {
            // A template whose control cannot be made makes no box, as on Windows.
            destroyWindow(h);
            return 0;
        }
        if (find(h)->font) send(control, WM_SETFONT, find(h)->font, FALSE);
        // The first control in template order that reports itself as a default push button
        // supplies the default id; later ones do not replace it.
        if (!find(h)->dialog->defId && (send(control, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON))
            find(h)->dialog->defId = WORD(item.id);
    }

    // The first tab stop is found before WM_INITDIALOG because its handle travels in wParam. A
    // zero answer leaves the focus where the procedure put it.
    Window* first = firstTabStop(*find(h));
    if (send(find(h), WM_INITDIALOG, first ? first->handle : 0, param) && first)
        if (Window* still = find(first->handle)) setDialogFocus(still);
    // The procedure may already have called EndDialog or destroyed the box while initialising. An
    // ended box stays hidden, and a destroyed one makes the function return 0.
    if (Window* d = find(h); d && (style & WS_VISIBLE) && !d->dialog->ended) showWindow(*d, true, true);
    return find(h) ? h : 0;
}

// Runs a nested message loop until the box ends, then destroys it and returns its result. The
// owner is disabled first, so it takes no input meanwhile, and its handle is stored for EndDialog
// to enable it early.
int runModal(WORD handle, WORD owner) {
    if (Window* o = find(owner)) EnableWindow(hwndOf(o), FALSE);
    if (Window* d = find(handle)) d->dialog->modalOwner = owner;
    // A modal box is shown even if its template lacks WS_VISIBLE, since the user could not
    // otherwise end it.
    if (Window* d = find(handle); d && !d->dialog->ended && !d->visible()) showWindow(*d, true, true);
    // This value remains if the window is destroyed without EndDialog, for then there is no
    // DialogInfo left to read a result from.
    int result = -1;
    MSG msg;
    for (;;) {
        Window* d = find(handle);
        if (!d) break;
        // The flag is tested before GetMessage, so a box ended during WM_INITDIALOG returns at
        // once instead of waiting for a message.
        if (d->dialog->ended) {
            result = d->dialog->result;
            break;
        }
        if (!GetMessage(&msg, nullptr, 0, 0)) {
            // A quit request ends this loop and every one around it.
            PostQuitMessage(int(msg.wParam));
            result = int(msg.wParam);
            break;
        }
        // Keys the dialog manager uses, such as Tab and Enter, stop here. Messages for other
        // windows are fetched as well and dispatched normally, so those windows go on painting.
        if (!IsDialogMessage(hwndOf(handle), &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    // The owner is enabled before the box is destroyed, so that it can take the activation when
    // the box goes. This also covers the exits that did not pass through EndDialog.
    if (Window* o = find(owner)) EnableWindow(hwndOf(o), TRUE);
    destroyWindow(handle);
    return result;
}

namespace {

// A message to a box beside the loops or to one of its controls, served as
// the box's own loop would serve it.
bool serveBoxBeside(const MSG& msg) {
    Window* top = topLevelOf(find(msg.hwnd));
    if (!top) return false;
    for (const System::BoxBeside& b : sys().boxesBeside) {
        if (b.gone || b.box != top->handle) continue;
        MSG m = msg;
        if (!IsDialogMessage(hwndOf(b.box), &m)) {
            TranslateMessage(&m);
            DispatchMessage(&m);
        }
        return true;
    }
    return false;
}

// Destroys each box beside the loops that has ended and hands its result on;
// what a result does may open or end boxes, so the list is looked at afresh
// after each.
void finishBoxesBeside() {
    std::vector<System::BoxBeside>& boxes = sys().boxesBeside;
    for (size_t i = 0; i < boxes.size();) {
        Window* d = boxes[i].gone ? nullptr : find(boxes[i].box);
        if (d && d->dialog && !d->dialog->ended) {
            ++i;
            continue;
        }
        System::BoxBeside b = std::move(boxes[i]);
        boxes.erase(boxes.begin() + ptrdiff_t(i));
        int result = d && d->dialog ? d->dialog->result : 0;
        if (Window* o = find(b.owner)) EnableWindow(hwndOf(o), TRUE);
        if (d) destroyWindow(b.box);
        if (b.done) b.done(result);
        i = 0;
    }
}

}  // namespace

void runBeside(WORD handle, WORD owner, std::function<void(int result)> done) {
    Window* d = find(handle);
    if (!d || !d->dialog) {
        if (done) done(0);
        return;
    }
    d->dialog->modalOwner = owner;
    sys().boxesBeside.push_back({handle, owner, false, std::move(done)});
    if (Window* o = find(owner)) EnableWindow(hwndOf(o), FALSE);
    if ((d = find(handle)) && !d->dialog->ended && !d->visible()) showWindow(*d, true, true);
}

void registerDialogClass() {
    registerClass(dialogClassName, dialogWindowProc, COLOR_WINDOW + 1, true);
    sys().serveBoxBeside = serveBoxBeside;
    sys().finishBoxesBeside = finishBoxesBeside;
}

}  // namespace user

using namespace user;

int DialogBox(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc) {
    Window* p = find(parent);
    // The parent may be a control or other child, so its top-level window is used as owner;
    // disabling that blocks the whole window.
    Window* owner = topLevelOf(p);
    WORD ownerHandle = owner ? owner->handle : 0;
    WORD dlg = createDialog(instance, templateName, ownerHandle, proc, 0);
    if (!dlg) return -1;
    return runModal(dlg, ownerHandle);
}

// Only marks the box as ended and hides it. The window lives on until the loop in runModal sees
// the flag, so a dialog procedure can call this and still return normally.
BOOL EndDialog(HWND hwnd, int result) {
    Window* w = find(hwnd);
    if (!w || !w->dialog) return FALSE;
    w->dialog->result = result;
    // A repeated call replaces the result but does not repeat the handover to the owner.
    if (std::exchange(w->dialog->ended, true)) return TRUE;
    // The owner takes over at once, as in Windows: it is enabled again, the
    // focus leaves the box's controls for the box itself, and the box hides,
    // which activates the owner (FocusConformance, EndDialog).
    WORD h = w->handle;
    if (Window* o = find(w->dialog->modalOwner)) EnableWindow(hwndOf(o), TRUE);
    if (Window* f = find(sys().focus); f && f != find(h) && topLevelOf(f) == find(h)) setFocus(find(h));
    if (Window* d = find(h); d && d->visible()) showWindow(*d, false, false);
    return TRUE;
}

HWND GetDlgItem(HWND hwnd, int id) {
    Window* w = find(hwnd);
    if (!w) return nullptr;
    // Only direct children are searched, and the first match wins. Ids are compared as 16 bits, so
    // -1 and 65535 find the same control.
    for (WORD h : w->children)
        if (Window* c = find(h); c && WORD(c->id) == WORD(id)) return hwndOf(c);
    return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
    Window* w = find(hwnd);
    return w ? w->id : 0;
}

LRESULT SendDlgItemMessage(HWND hwnd, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    return SendMessage(GetDlgItem(hwnd, id), message, wParam, lParam);
}

void SetDlgItemText(HWND hwnd, int id, LPCSTR text) { SetWindowText(GetDlgItem(hwnd, id), text); }

int GetDlgItemText(HWND hwnd, int id, LPSTR text, int max) { return GetWindowText(GetDlgItem(hwnd, id), text, max); }
