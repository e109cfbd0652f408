/* The dialog services every box uses: launching, centring, the colour
   answer, the string table, the message box and the About box, and the
   copy of a box's text. */
#include <cstring>
#include <string>

#include "demo1.h"

// Gives the boxes their shared state and runs them modally. DoMessage parks its text in
// messagehook and calls RunBox; the box's procedure then hands that text to TextBox, which the
// About box also uses with a string resource. TextBox creates a brush when a box opens, answers
// colour requests with it through AnswerColour and deletes it on IDC_EXIT, so each procedure keeps
// its own static brush between messages.
HINSTANCE hInst;
const char* messagehook;

int16_t globalInt1;
int16_t globalInt2;
int16_t globalInt3;
float globalFloat1;
float globalFloat2;
float globalFloat3;
float globalFloat4;

int RunBox(HWND parent, LPCSTR templateName, DLGPROC dialogProc) {
    FARPROC lpfnDlgProc = MakeProcInstance(reinterpret_cast<FARPROC>(dialogProc), hInst);
    if (lpfnDlgProc == NULL) return 0;
    int result = BWCCDialogBox(hInst, templateName, parent, reinterpret_cast<DLGPROC>(lpfnDlgProc));
    // The box calls its procedure through this instance, so it is freed only after the modal run
    // has returned.
    FreeProcInstance(lpfnDlgProc);
    return result;
}

DWORD AnswerColour(HWND hwnd, WPARAM wParam, LPARAM lParam, HBRUSH hBrush, const BOXCOLOURS* colours) {
    // The high word of lParam is the CTLCOLOR_ kind. CTLCOLOR_STATIC is 6, so its bit is 1 << 6 =
    // 64; a kind whose bit is not set gets 0 and no brush.
    if (!(colours->kinds & KIND(HIWORD(lParam)))) return 0;
    HDC hdc = MAKE_HANDLE(HDC, wParam);
    SetBkColor(hdc, colours->textBack);
    SetTextColor(hdc, colours->text);
    POINT point = {0, 0};
    ClientToScreen(hwnd, &point);
    // Lines the brush up with the box's client corner, so that a patterned brush runs on unbroken
    // from box to control. The brush must be unrealized first, or it keeps its former origin.
    UnrealizeObject(hBrush);
    SetBrushOrg(hdc, point.x, point.y);
    return HANDLE_VALUE(hBrush);
}

void CentreWindow(HWND hwnd) {
    RECT rect;
    GetWindowRect(hwnd, &rect);
    int16_t width = int16_t(rect.right - rect.left);
    int16_t height = int16_t(rect.bottom - rect.top);
    int16_t x = int16_t((int16_t(GetSystemMetrics(SM_CXSCREEN)) - width) / 2);
    int16_t y = int16_t((int16_t(GetSystemMetrics(SM_CYSCREEN)) - height) / 2);
    SetWindowPos(hwnd, HWND_TOP, x, y, 0, 0, SWP_NOSIZE);
}

// The static buffer is overwritten by the next call, so a caller that keeps the text must copy it.
char* FetchString(WORD n) {
    static char b[257];
    if (LoadString(hInst, n, b, 256) == 0) strcpy(b, "String table error - this application may be damaged");
    return b;
}

void CopyBoxText(HWND hwnd, const char* text) {
    char caption[128];
    GetWindowText(hwnd, caption, sizeof caption);
    std::string copy = caption;
    copy += "\r\n";
    // Each line ends in CR LF, whichever of CR, LF or CR LF ended it in the box.
    for (const char* p = text; *p;) {
        size_t n = strcspn(p, "\r\n");
        copy.append(p, n);
        copy += "\r\n";
        p += n;
        if (p[0] == '\r' && p[1] == '\n') p++;
        // Steps over the break, but not over the closing zero. "a\r\n\r\nb" gives "a", an empty
        // line and "b".
        if (*p) p++;
    }
    HGLOBAL hText = GlobalAlloc(GHND, DWORD(copy.size() + 1));
    char* lpText = static_cast<char*>(GlobalLock(hText));
    if (lpText == NULL) {
        GlobalFree(hText);
        return;
    }
    strcpy(lpText, copy.c_str());
    GlobalUnlock(hText);
    if (!OpenClipboard(hwnd)) {
        GlobalFree(hText);
        return;
    }
    EmptyClipboard();
    // Once SetClipboardData succeeds the clipboard owns the memory; it is freed here only on
    // failure.
    if (SetClipboardData(CF_TEXT, hText) == NULL) GlobalFree(hText);
    CloseClipboard();
}

static const BOXCOLOURS cyanBox = {RGB(0, 255, 255), RGB(0, 0, 0),
                                   KIND(CTLCOLOR_STATIC) | KIND(CTLCOLOR_DLG) | KIND(CTLCOLOR_BTN)};

/* The message box and the About box: a centred text on cyan, closed only
   by its "Exit" button (also Enter), copied with Ctrl+C or Ctrl+Ins. */
static DWORD TextBox(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, const char* text, HBRUSH* hBrush) {
    char BoxText[257];
    switch (message) {
        case WM_INITDIALOG:
            *hBrush = CreateSolidBrush(RGB(0, 255, 255));
            SetDlgItemText(hwnd, IDC_BOXTEXT, text);
            CentreWindow(hwnd);
            return FALSE;
        case WM_CTLCOLOR:
            return AnswerColour(hwnd, wParam, lParam, *hBrush, &cyanBox);
        case WM_COPY:
            GetDlgItemText(hwnd, IDC_BOXTEXT, BoxText, sizeof BoxText);
            CopyBoxText(hwnd, BoxText);
            return FALSE;
        case WM_COMMAND:
            if (wParam == IDC_EXIT) {
                if (*hBrush) DeleteObject(*hBrush);
                *hBrush = 0;
                EndDialog(hwnd, IDC_EXIT);
            }
            return FALSE;
    }
    return FALSE;
}

DWORD CALLBACK MESSAGEDLGPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    static HBRUSH hBrush;
    return TextBox(hwnd, message, wParam, lParam, messagehook, &hBrush);
}

DWORD CALLBACK ABOUTDLGPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    static HBRUSH hBrush;
    // TextBox reads the text only at WM_INITDIALOG, so the string is loaded just for that message.
    return TextBox(hwnd, message, wParam, lParam, message == WM_INITDIALOG ? FetchString(0) : NULL, &hBrush);
}

void DoMessage(HWND hwnd, const char* message) {
    // Only the pointer is kept, so the text must stay valid until the box has opened.
    messagehook = message;
    RunBox(hwnd, "MessageBox", MESSAGEDLGPROC);
}
