/*
 * Runs one dialog template as a whole program, so that a test can drive it and read what its lists
 * did. The test fills in a Box, and boxProc finds it through two file-level pointers, because
 * neither WinMain nor the dialog procedure is handed it. setBoxForWinMain must therefore come
 * before platform::run, and one box can run at a time. whileShown adds a scripted host that calls
 * the body and then presses Escape, while the remaining helpers talk to the lists through messages
 * and window calls.
 */
#include "tests/listbox/list_program.h"

#include <gtest/gtest.h>

#include "platform/run.h"
#include "tests/platform/scripted_host.h"

namespace lbtest {
namespace {

const char* currentTemplate = nullptr;
Box* current = nullptr;

DWORD CALLBACK boxProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
    Box& box = *current;
    // A nonzero answer skips the switch below, so a handler that answers WM_INITDIALOG itself
    // leaves hwnd null and fill uncalled.
    if (box.handler)
        if (DWORD r = box.handler(h, message, wParam, lParam)) return r;
    switch (message) {
        case WM_INITDIALOG:
            // Stored before fill runs, so box.item already works inside it.
            box.hwnd = h;
            if (box.fill) box.fill(h);
            return TRUE;
        case WM_CTLCOLOR:
            box.colours.emplace_back(int(HIWORD(lParam)), GetDlgCtrlID(MAKE_HANDLE(HWND, LOWORD(lParam))));
            if (HIWORD(lParam) == CTLCOLOR_LISTBOX && box.listBrush) return HANDLE_VALUE(box.listBrush);
            return FALSE;
        case WM_COMMAND:
            // In 16-bit Windows wParam is the control's id and the high word of lParam the
            // notification code. OK and Cancel leave no note: their id becomes DialogBox's result
            // and so the run's status.
            if (wParam == IDOK || wParam == IDCANCEL) EndDialog(h, wParam);
            else
                box.notes.emplace_back(int(wParam), int(HIWORD(lParam)));
            return TRUE;
        default:
            return FALSE;
    }
}

}  // namespace

int PASCAL boxWinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    return DialogBox(instance, currentTemplate, nullptr, boxProc);
}

void setBoxForWinMain(const char* templateName, Box* box) {
    currentTemplate = templateName;
    current = box;
}

int runBox(host::Host& host, const char* templateName, Box& box) {
    setBoxForWinMain(templateName, &box);
    platform::Program program{boxWinMain, &listBoxFixtures(), "/tests/LISTS.EXE"};
    int status = platform::run(host, program, {640, 480});
    // The box belongs to the caller, so no pointer to it is kept after the run.
    setBoxForWinMain(nullptr, nullptr);
    return status;
}

void whileShown(const char* templateName, Box& box, const std::function<void(Box&)>& body) {
    ptest::ScriptedHost host;
    host.then([&](ptest::ScriptedHost& h) {
        body(box);
        h.key(VK_ESCAPE);
    });
    EXPECT_EQ(runBox(host, templateName, box), IDCANCEL);
}

void addItems(HWND list, int count) {
    for (int i = 0; i < count; ++i) {
        std::string text = "Item " + std::to_string(i);
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
}

std::vector<std::string> itemsOf(HWND list) {
    std::vector<std::string> out;
    int n = int(SendMessage(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        // LB_GETTEXTLEN leaves out the terminating zero, which LB_GETTEXT writes over the string's
        // own terminator.
        std::string text(size_t(SendMessage(list, LB_GETTEXTLEN, WPARAM(i), 0)), '\0');
        SendMessage(list, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text.data()));
        out.push_back(text);
    }
    return out;
}

geom::Rect windowRect(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return {r.left, r.top, r.right, r.bottom};
}

POINT itemCentre(HWND list, int index) {
    RECT r{};
    SendMessage(list, LB_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(&r));
    POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ClientToScreen(list, &p);
    return p;
}

}  // namespace lbtest
