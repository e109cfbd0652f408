/* The universal diplexer: for an IF of 1 to 30 MHz, the coils, capacitors
   and resistors of a 50-ohm diplexer, under its schematic. */
#include "calculator_box.h"
#include "demo1.h"
#include "diplexer_lines.h"
#include "number_text.h"
#include "result_paint.h"

/* The picture's right edge stands this far inside the client area. */
#define DIPLEXER_GAP 70

void PaintDiplexer(HDC hdc)
{
    PaintResultLines(hdc, DiplexerResultLines(globalFloat1));
}

/* The picture first, then the lines under it, also when there is no picture. */
static void PaintDiplexerBox(HWND hwnd, HDC hdc)
{
    PaintPicture(hwnd, hdc, "Diplexer", DIPLEXER_GAP);
    PaintDiplexer(hdc);
}

DWORD CALLBACK DIPBDLGPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM)
{
    return ResultBox(hwnd, message, wParam, PaintDiplexerBox, 1);
}

void DipCalculate(HWND hwnd)
{
    RunBox(hwnd, "DipBoxB", DIPBDLGPROC);
}

DWORD CALLBACK DIPADLGPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM)
{
    PAINTSTRUCT ps;
    char ifFreqString[12];
    switch (message) {
    case WM_INITDIALOG:
        CentreWindow(hwnd);
        SendDlgItemMessage(hwnd, 440, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
        SetFocus(GetDlgItem(hwnd, 440));
        return FALSE;
    case WM_PAINT: {
        HDC hdc = BeginPaint(hwnd, &ps);
        PaintPicture(hwnd, hdc, "Diplexer", DIPLEXER_GAP);
        EndPaint(hwnd, &ps);
        return FALSE;
    }
    case WM_COMMAND:
        switch (wParam) {
        case 1:
            EndDialog(hwnd, 1);
            break;
        case 441:
            GetDlgItemText(hwnd, 440, ifFreqString, sizeof ifFreqString);
            globalFloat1 = TextToFloat(ifFreqString);
            if (DipFrequencyAccepted(globalFloat1)) {
                DipCalculate(hwnd);
                SetFocus(GetDlgItem(hwnd, 440));
                break;
            }
            InputError(hwnd, NULL, 441);
            break;
        case 442:
            DoHelp(hwnd, "diplexer");
            break;
        }
        return FALSE;
    }
    return FALSE;
}

void DoDip(HWND hwnd)
{
    RunBox(hwnd, "DipBoxA", DIPADLGPROC);
}
