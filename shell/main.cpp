/* The entry point and the main screen: nine buttons, a menu bar and a
   picture in the system menu, and the commands they give. */
#include "demo1.h"

static const BOXCOLOURS mainColours = {RGB(0, 255, 255), RGB(0, 0, 0),
                                       KIND(CTLCOLOR_STATIC) | KIND(CTLCOLOR_DLG) | KIND(CTLCOLOR_BTN)};

int PASCAL WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int) {
    // Must come before RunBox, which makes the procedure instance and finds the template through
    // hInst; the handlers load their resources through it too.
    hInst = hInstance;
    return RunBox(NULL, "MainScreen", SELECTPROC);
}

DWORD CALLBACK SELECTPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // These handles are static because each message is a separate call: WM_INITDIALOG creates
    // them, later messages use them and IDM_EXIT frees them.
    static HICON hIcon;
    static HBRUSH hBrush;
    static HBITMAP hBitmap;
    PAINTSTRUCT ps;
    char szHelpFileName[145];

    switch (message) {
        case WM_INITDIALOG: {
            hBrush = CreateSolidBrush(RGB(0, 128, 128));
            SetHelpSize(hwnd);
            hIcon = LoadIcon(hInst, "DialogDemoOne");
            SetClassWord(hwnd, GCW_HICON, HANDLE_VALUE(hIcon));
            CentreWindow(hwnd);
            HMENU hMenu = GetSystemMenu(hwnd, FALSE);
            hBitmap = LoadBitmap(hInst, "BitmapMenu");
            AppendMenu(hMenu, MF_SEPARATOR, 0, NULL);
            // With MF_BITMAP the text argument carries the bitmap's handle. The menu draws from
            // that bitmap, so it must stay alive until the program exits.
            AppendMenu(hMenu, MF_BITMAP, IDM_SCHEMATICITEM, reinterpret_cast<LPCSTR>(hBitmap));
            return FALSE;
        }
        case WM_CTLCOLOR:
            return AnswerColour(hwnd, wParam, lParam, hBrush, &mainColours);
        case WM_PAINT:
            // Nothing is drawn here, but the pair marks the window as painted; otherwise WM_PAINT
            // would keep coming.
            BeginPaint(hwnd, &ps);
            EndPaint(hwnd, &ps);
            return FALSE;
        case WM_COMMAND:
            switch (wParam) {
                case IDM_SPOOLSMITH:
                    DoCoil(hwnd);
                    break;
                case IDM_CAPCODE:
                    DoCap(hwnd);
                    break;
                case IDM_DIPLEXER:
                    DoDip(hwnd);
                    break;
                case IDM_POWER:
                    DoPower(hwnd);
                    break;
                case IDM_VFO:
                    DoVFO(hwnd);
                    break;
                case IDM_FUTURE:
                    DoListbox(hwnd);
                    break;
                case IDM_ARTICLES:
                    DoBib(hwnd);
                    break;
                case IDM_SCHEMATIC:
                    DoBitmap(hwnd);
                    break;
                case IDM_DISTRIBUTION:
                    // FetchString returns its one static buffer, which DoMessage passes on by
                    // pointer. The text holds because the message box copies it into its control
                    // as it opens, before another fetch can overwrite it.
                    DoMessage(hwnd, FetchString(11));
                    break;
                case IDM_EXIT:
                    MakeHelpPathName(szHelpFileName);
                    WinHelp(hwnd, szHelpFileName, HELP_QUIT, 0);
                    if (hBrush) DeleteObject(hBrush);
                    // Each handle is zeroed once freed, so a message that still arrives before the
                    // box closes does not use a deleted object.
                    hBrush = 0;
                    DeleteObject(hBitmap);
                    hBitmap = 0;
                    DestroyIcon(hIcon);
                    hIcon = 0;
                    // The main screen ends through the quit message, which stops the modal loop
                    // inside RunBox, and not through EndDialog as the text boxes do.
                    PostQuitMessage(0);
                    break;
                case IDM_HELPINDEX:
                    MakeHelpPathName(szHelpFileName);
                    WinHelp(hwnd, szHelpFileName, HELP_INDEX, 0);
                    break;
                case IDM_USINGHELP:
                    WinHelp(hwnd, "", HELP_HELPONHELP, 0);
                    break;
                case IDM_ABOUT:
                    RunBox(hwnd, "AboutBox", ABOUTDLGPROC);
                    break;
            }
            return FALSE;
        case WM_SYSCOMMAND:
            // Windows uses the low four bits of a system command itself, so they are masked off:
            // 0xF063 still matches SC_CLOSE, 0xF060. The picture item below is compared whole,
            // because its id 300 is 0x12C and the mask would turn it into 0x120.
            if ((wParam & 0xFFF0) == SC_CLOSE) SendMessage(hwnd, WM_COMMAND, IDM_EXIT, 0);
            if (wParam == IDM_SCHEMATICITEM) SendMessage(hwnd, WM_COMMAND, IDM_SCHEMATIC, 0);
            return FALSE;
    }
    return FALSE;
}
