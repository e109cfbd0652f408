/*
 * Turns each message a dialog procedure gets into a line of text and keeps the lines in order of
 * arrival, so tests can compare whole sequences or count one kind. Recording formats the line at
 * once and stores it with the box's name and the message number; the queries then filter on those
 * stored values and never go back to a window.
 */
#include "tests/platform/message_log.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace ptest {
namespace {

// The table is built on the first call and shared by later ones. A message missing from it still
// gets a stable text, its number in at least four hex digits: 0x0113 gives "0x0113".
std::string nameOf(UINT message) {
    static const std::map<UINT, const char*> names{
        {WM_CREATE, "WM_CREATE"},
        {WM_DESTROY, "WM_DESTROY"},
        {WM_MOVE, "WM_MOVE"},
        {WM_SIZE, "WM_SIZE"},
        {WM_ACTIVATE, "WM_ACTIVATE"},
        {WM_SETFOCUS, "WM_SETFOCUS"},
        {WM_KILLFOCUS, "WM_KILLFOCUS"},
        {WM_ENABLE, "WM_ENABLE"},
        {WM_SETTEXT, "WM_SETTEXT"},
        {WM_GETTEXT, "WM_GETTEXT"},
        {WM_PAINT, "WM_PAINT"},
        {WM_CLOSE, "WM_CLOSE"},
        {WM_ERASEBKGND, "WM_ERASEBKGND"},
        {WM_SHOWWINDOW, "WM_SHOWWINDOW"},
        {WM_CTLCOLOR, "WM_CTLCOLOR"},
        {WM_SETFONT, "WM_SETFONT"},
        {WM_NCCREATE, "WM_NCCREATE"},
        {WM_NCDESTROY, "WM_NCDESTROY"},
        {WM_NCPAINT, "WM_NCPAINT"},
        {WM_NCACTIVATE, "WM_NCACTIVATE"},
        {WM_NCHITTEST, "WM_NCHITTEST"},
        {WM_NCMOUSEMOVE, "WM_NCMOUSEMOVE"},
        {WM_NCLBUTTONDOWN, "WM_NCLBUTTONDOWN"},
        {WM_NCLBUTTONUP, "WM_NCLBUTTONUP"},
        {WM_KEYDOWN, "WM_KEYDOWN"},
        {WM_KEYUP, "WM_KEYUP"},
        {WM_CHAR, "WM_CHAR"},
        {WM_SYSKEYDOWN, "WM_SYSKEYDOWN"},
        {WM_SYSKEYUP, "WM_SYSKEYUP"},
        {WM_SYSCHAR, "WM_SYSCHAR"},
        {WM_INITDIALOG, "WM_INITDIALOG"},
        {WM_COMMAND, "WM_COMMAND"},
        {WM_SYSCOMMAND, "WM_SYSCOMMAND"},
        {WM_COPY, "WM_COPY"},
        {WM_INITMENU, "WM_INITMENU"},
        {WM_INITMENUPOPUP, "WM_INITMENUPOPUP"},
        {WM_MENUSELECT, "WM_MENUSELECT"},
        {WM_ENTERIDLE, "WM_ENTERIDLE"},
        {WM_MOUSEMOVE, "WM_MOUSEMOVE"},
        {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"},
        {WM_LBUTTONUP, "WM_LBUTTONUP"},
        {DM_GETDEFID, "DM_GETDEFID"},
        {DM_SETDEFID, "DM_SETDEFID"},
    };
    auto it = names.find(message);
    if (it != names.end()) return it->second;
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%04X", message);
    return hex;
}

// "self" for the dialog, else the control's id.
std::string sender(HWND dialog, WORD handle) {
    // Tested first, so that the dialog's own handle is never looked up as a control id.
    if (handle == HANDLE_VALUE(dialog)) return "self";
    return std::to_string(GetDlgCtrlID(MAKE_HANDLE(HWND, handle)));
}

}  // namespace

std::string describeMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    std::string line = nameOf(message);
    switch (message) {
        case WM_COMMAND:
            line += " " + std::to_string(wParam);
            // A zero handle or code is left out, so a command with lParam 0 reads "WM_COMMAND 2",
            // and code 1 from control 103 reads "WM_COMMAND 103 from 103 code 1".
            if (LOWORD(lParam)) line += " from " + sender(dialog, LOWORD(lParam));
            if (HIWORD(lParam)) line += " code " + std::to_string(HIWORD(lParam));
            break;
        case WM_SYSCOMMAND: {
            char hex[16];
            std::snprintf(hex, sizeof hex, " 0x%04X", unsigned(wParam));
            line += hex;
            // The low four bits of a system command are reserved for the system, so they are
            // masked off before comparing. With 'f' in lParam, 0xF100 reads "WM_SYSCOMMAND 0xF100
            // 'f'".
            if ((wParam & 0xFFF0) == SC_KEYMENU && LOWORD(lParam))
                line += std::string(" '") + char(LOWORD(lParam)) + "'";
            break;
        }
        case WM_CTLCOLOR:
            // The high word is the kind of control. The dialog asking for its own background
            // passes its own handle, which reads "from self".
            line += " " + std::to_string(HIWORD(lParam)) + " from " + sender(dialog, LOWORD(lParam));
            break;
        case WM_ACTIVATE:
        case WM_ENABLE:
        case WM_SHOWWINDOW:
        case WM_NCACTIVATE:
            line += " " + std::to_string(LOWORD(wParam));
            break;
        case WM_INITMENUPOPUP:
            line += " " + std::to_string(LOWORD(lParam));
            if (HIWORD(lParam)) line += " system";
            break;
        default:
            break;
    }
    return line;
}

void MessageLog::record(const std::string& box, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    received_.push_back({box, message, describeMessage(dialog, message, wParam, lParam)});
}

// The order of the result comes from the log, not from the argument; an empty list of messages
// gives no lines.
Lines MessageLog::lines(std::initializer_list<UINT> messages) const {
    Lines out;
    for (const Received& r : received_)
        if (std::find(messages.begin(), messages.end(), r.message) != messages.end())
            out.push_back(r.box + " " + r.line);
    return out;
}

int MessageLog::count(const std::string& box, UINT message) const {
    return int(std::count_if(received_.begin(), received_.end(),
                             [&](const Received& r) { return r.box == box && r.message == message; }));
}

}  // namespace ptest
