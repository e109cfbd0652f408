/*
 * Runs a dialog box from a named template under a scripted host and gives back the WM_COMMAND and
 * WM_CTLCOLOR lines logged meanwhile. The box's procedure notes the window handle when it opens,
 * and the queued actions receive that handle one after another; a final Escape then ends the modal
 * run. The remaining helpers look at an open box, so they are meant to be called from within an
 * action. Where they compare or look up controls, a mismatch is recorded as a test failure and a
 * value is still returned.
 */
#include "tests/bwcc/bwcc_box.h"

#include "tests/bwcc/bwcc_ids.h"

namespace btest {

using ptest::Lines;

BoxRun runBox(const char* templateName, const std::vector<Action>& actions, Colours colours) {
    ptest::MessageLog log;
    ptest::Boxes boxes(log);
    ptest::ScriptedHost host;
    HWND dlg = nullptr;
    HBRUSH dialogBrush = nullptr, staticBrush = nullptr;
    DLGPROC proc = boxes.proc("box", [&](HWND h, UINT message, WPARAM wParam, LPARAM lParam) -> DWORD {
        switch (message) {
            case WM_INITDIALOG:
                dlg = h;
                dialogBrush = CreateSolidBrush(colours.dialog);
                staticBrush = CreateSolidBrush(colours.statics);
                // Only a template that has IDC_PK gets its radio buttons preset, so boxes without
                // them can use the same procedure.
                if (GetDlgItem(h, IDC_PK)) {
                    SendDlgItemMessage(h, IDC_PK, BM_SETCHECK, 1, 0);
                    SendDlgItemMessage(h, IDC_W, BM_SETCHECK, 1, 0);
                }
                return TRUE;
            case WM_CTLCOLOR: {
                int kind = HIWORD(lParam);
                if (kind != CTLCOLOR_BTN && kind != CTLCOLOR_DLG && kind != CTLCOLOR_STATIC) return FALSE;
                HDC dc = MAKE_HANDLE(HDC, wParam);
                // Statics get their own background and brush, while buttons share the dialog's.
                // Text colour and brush are chosen by the same test, so they agree.
                COLORREF back = kind == CTLCOLOR_STATIC ? colours.statics : colours.dialog;
                SetBkColor(dc, back);
                SetTextColor(dc, colours.text);
                return HANDLE_VALUE(kind == CTLCOLOR_STATIC ? staticBrush : dialogBrush);
            }
            case WM_COMMAND:
                if (wParam == IDCANCEL) EndDialog(h, IDCANCEL);
                return TRUE;
            case WM_DESTROY:
                // The brushes are handed out for every WM_CTLCOLOR, so they have to last until the
                // box is destroyed.
                DeleteObject(dialogBrush);
                DeleteObject(staticBrush);
                return FALSE;
            default:
                return FALSE;
        }
    });
    // The handle is captured by reference because it is still null when the actions are queued;
    // WM_INITDIALOG fills it in before they use it.
    for (const Action& action : actions) host.then([&](ptest::ScriptedHost& h) { action(h, dlg); });
    host.then([](ptest::ScriptedHost& h) { h.key(VK_ESCAPE); });
    int status = ptest::runProgram(host, [&](HINSTANCE i) { return DialogBox(i, templateName, nullptr, proc); });
    EXPECT_EQ(status, IDCANCEL);
    Lines commands = log.lines({WM_COMMAND});
    // The last is the Escape that ended the box, from its Cancel button if it has one.
    if (!commands.empty() && commands.back().starts_with("box WM_COMMAND 2")) commands.pop_back();
    else
        ADD_FAILURE() << "the box did not end on IDCANCEL";
    return {commands, log.lines({WM_CTLCOLOR})};
}

std::set<int> checkedRadios(HWND dlg) {
    std::set<int> ids;
    for (int id : {IDC_PK, IDC_RMS, IDC_MW, IDC_W, IDC_KW}) {
        bool checked = SendDlgItemMessage(dlg, id, BM_GETCHECK, 0, 0) != 0;
        std::optional<inspect::Control> c = ptest::controlOf(dlg, id);
        // The state reported by the control's message is checked against the inspector's, and a
        // control the inspector cannot find fails too. The returned set follows the message.
        EXPECT_TRUE(c && c->checked == checked) << "the inspector disagrees about " << id;
        if (checked) ids.insert(id);
    }
    return ids;
}

gdi::Pixel pixelOf(COLORREF c) { return gdi::rgbPixel(GetRValue(c), GetGValue(c), GetBValue(c)); }

geom::Rect rectOf(HWND dlg, int id) {
    std::optional<inspect::Control> c = ptest::controlOf(dlg, id);
    EXPECT_TRUE(c.has_value()) << "no control " << id;
    return c ? c->rect : geom::Rect{};
}

}  // namespace btest
