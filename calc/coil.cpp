/* Spoolsmith, the toroid coil calculator: the turns for an inductance on
   one of twelve powdered-iron cores, and the most turns of each wire gauge
   that fit on it. */
#include "calculator_box.h"
#include "coil_lines.h"
#include "grey_box.h"
#include "number_text.h"
#include "result_paint.h"

void PaintCoil(HDC hdc)
{
    PaintResultLines(hdc, CoilResultLines(globalInt1, globalFloat1));
}

static void PaintCoilBox(HWND, HDC hdc)
{
    PaintCoil(hdc);
}

DWORD CALLBACK COILBDLGPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM)
{
    return ResultBox(hwnd, message, wParam, PaintCoilBox, 117);
}

void CoilCalculate(HWND hwnd)
{
    RunBox(hwnd, "CoilBoxB", COILBDLGPROC);
}

DWORD CALLBACK COILADLGPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    static HBRUSH hBrush;
    char uHstring[16];

    switch (message) {
    case WM_INITDIALOG:
        CentreWindow(hwnd);
        globalFloat1 = 0;
        hBrush = CreateSolidBrush(RGB(192, 192, 192));
        globalInt1 = 105;
        SendDlgItemMessage(hwnd, 105, BM_SETCHECK, 1, 0);
        SendDlgItemMessage(hwnd, 113, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
        SetFocus(GetDlgItem(hwnd, 113));
        return FALSE;
    case WM_CTLCOLOR:
        return AnswerColour(hwnd, wParam, lParam, hBrush, &greyBox);
    case WM_COMMAND:
        if (wParam >= 101 && wParam <= 112) {
            SetFocus(GetDlgItem(hwnd, 113));
            return FALSE;
        }
        switch (wParam) {
        case 1:
            EndInputBox(hwnd, &hBrush, 1);
            break;
        case 115:
            for (int id = 101; id <= 112; id++)
                if (SendDlgItemMessage(hwnd, id, BM_GETCHECK, 0, 0))
                    globalInt1 = int16_t(id);
            GetDlgItemText(hwnd, 113, uHstring, sizeof uHstring);
            globalFloat1 = TextToFloat(uHstring);
            if (CoilInductanceAccepted(globalFloat1)) {
                CoilCalculate(hwnd);
                SetFocus(GetDlgItem(hwnd, 113));
                break;
            }
            InputError(hwnd, &hBrush, 115);
            break;
        case 116:
            DoHelp(hwnd, "Inductors");
            break;
        }
        return FALSE;
    }
    return FALSE;
}

void DoCoil(HWND hwnd)
{
    RunBox(hwnd, "CoilBoxA", COILADLGPROC);
}
