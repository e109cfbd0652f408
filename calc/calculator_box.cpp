/*
 * Handles the messages of the calculators' result boxes and closes their input boxes. Painting and
 * copying go through the paint and lines callbacks, so ResultBox itself keeps nothing between
 * messages.
 */
#include "calculator_box.h"

DWORD ResultBox(HWND hwnd, UINT message, WPARAM wParam, void (*paint)(HWND hwnd, HDC hdc),
                std::vector<ResultLine> (*lines)(), WPARAM exitId) {
    PAINTSTRUCT ps;
    std::string ResultText;
    switch (message) {
        case WM_INITDIALOG:
            CentreWindow(hwnd);
            return FALSE;
        case WM_PAINT:
            paint(hwnd, BeginPaint(hwnd, &ps));
            EndPaint(hwnd, &ps);
            return FALSE;
        case WM_COPY:
            for (const ResultLine& line : lines()) ResultText += line.text + "\n";
            CopyBoxText(hwnd, ResultText.c_str());
            return FALSE;
        case WM_COMMAND:
            if (wParam == exitId) EndDialog(hwnd, int(exitId));
            return FALSE;
    }
    return FALSE;
}

void EndInputBox(HWND hwnd, HBRUSH* hBrush, int result) {
    // The diplexer passes NULL, having no brush; zeroing the handle keeps a second call from
    // deleting it twice.
    if (hBrush && *hBrush) {
        DeleteObject(*hBrush);
        *hBrush = 0;
    }
    EndDialog(hwnd, result);
}

void InputError(HWND hwnd, HBRUSH* hBrush, int result) {
    DoMessage(hwnd, FetchString(10));
    EndInputBox(hwnd, hBrush, result);
}
