/*
 * Runs a fixture box under a scripted host, gathers what it received, and offers helpers that set
 * or read a field through ordinary window calls. The box's procedure stores its handle at
 * WM_INITDIALOG, and the queued actions use it later. A last action copies the command log and
 * presses Escape, which ends the dialog so that the remaining results can be read.
 */
#include "tests/edit/edit_box.h"

namespace etest {

BoxRun runBox(const char* templateName, const std::vector<Action>& actions, const std::string& clipboard,
              ptest::DialogHandler handler) {
    ptest::MessageLog log;
    ptest::Boxes boxes(log);
    ScriptedHost host;
    host.setClipboardText(clipboard);
    HWND dlg = nullptr;
    DLGPROC proc = boxes.proc("box", [&](HWND h, UINT message, WPARAM wParam, LPARAM lParam) -> DWORD {
        if (message == WM_INITDIALOG) dlg = h;
        // A zero answer from the test's handler falls through to the default handling below.
        if (handler)
            if (DWORD answer = handler(h, message, wParam, lParam)) return answer;
        if (message == WM_COMMAND && wParam == IDCANCEL) EndDialog(h, IDCANCEL);
        return message == WM_INITDIALOG || message == WM_COMMAND;
    });
    BoxRun run;
    // The lambda holds dlg by reference because it is still null here and is set when the box
    // opens.
    for (const Action& action : actions) host.then([&](ScriptedHost& h) { action(h, dlg); });
    host.then([&](ScriptedHost& h) {
        run.commands = log.lines({WM_COMMAND});
        h.key(VK_ESCAPE);
    });
    int status = ptest::runProgram(host, [&](HINSTANCE i) { return DialogBox(i, templateName, nullptr, proc); });
    EXPECT_EQ(status, IDCANCEL);
    run.colours = log.lines({WM_CTLCOLOR});
    run.beeps = host.beeps();
    run.clipboard = host.clipboardText();
    return run;
}

void focusField(HWND dlg, int id, int start, int end) {
    SetFocus(GetDlgItem(dlg, id));
    SendDlgItemMessage(dlg, id, EM_SETSEL, 0, MAKELPARAM(start, end));
}

std::string textOf(HWND dlg, int id) {
    char buffer[256] = {};
    GetDlgItemText(dlg, id, buffer, sizeof buffer);
    return buffer;
}

DWORD selectionOf(HWND dlg, int id) { return DWORD(SendDlgItemMessage(dlg, id, EM_GETSEL, 0, 0)); }

geom::Rect rectOf(HWND dlg, int id) {
    RECT r{};
    GetWindowRect(GetDlgItem(dlg, id), &r);
    return {r.left, r.top, r.right, r.bottom};
}

POINT pointBefore(HWND dlg, int id, size_t pos) {
    geom::Rect r = rectOf(dlg, id);
    std::string text = textOf(dlg, id).substr(0, pos);
    return {r.left + textInset + gdi::textWidth(gdi::systemFont(), text), r.top + r.height() / 2};
}

}  // namespace etest
