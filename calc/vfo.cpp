/* The universal VFO designer: the input box, the XL configure box, and the
   result box with the oscillator's schematic and its design. */
#include "calculator_box.h"
#include "grey_box.h"
#include "number_text.h"
#include "result_paint.h"
#include "vfo_design.h"

/* The picture's right edge stands this far inside the client area, where
   the Exit button is. */
#define VFO_GAP 96

void PaintVFO(HDC hdc)
{
    VFOINPUTS in = {globalInt1, globalInt2, globalFloat1, globalFloat2, globalFloat3, globalFloat4};
    PaintResultLines(hdc, VfoResultLines(in));
}

static void PaintVFOBox(HWND hwnd, HDC hdc)
{
    PaintPicture(hwnd, hdc, "vfo", VFO_GAP);
    PaintVFO(hdc);
}

DWORD CALLBACK VFOBDLGPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM)
{
    return ResultBox(hwnd, message, wParam, PaintVFOBox, 1);
}

void VFOCalculate(HWND hwnd)
{
    RunBox(hwnd, "VFOBoxB", VFOBDLGPROC);
}

DWORD CALLBACK XLDLGPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    static HBRUSH hBrush;
    char XLString[8];
    switch (message) {
    case WM_INITDIALOG:
        hBrush = CreateSolidBrush(RGB(192, 192, 192));
        CentreWindow(hwnd);
        SendDlgItemMessage(hwnd, 101, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
        SendDlgItemMessage(hwnd, 101, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("160"));
        SetFocus(GetDlgItem(hwnd, 101));
        return FALSE;
    case WM_CTLCOLOR:
        return AnswerColour(hwnd, wParam, lParam, hBrush, &greyBox);
    case WM_COMMAND:
        if (wParam == 1) {
            GetDlgItemText(hwnd, 101, XLString, sizeof XLString);
            /* Judged as typed, before the narrowing into the 16-bit slot. */
            long XL = TextToLong(XLString);
            if (XLAccepted(XL)) {
                globalInt2 = int16_t(XL);
            } else {
                DoMessage(hwnd, FetchString(10));
                globalInt2 = 160;
            }
            EndInputBox(hwnd, &hBrush, 1);
        }
        return FALSE;
    }
    return FALSE;
}

void DoXL(HWND hwnd)
{
    RunBox(hwnd, "XLBox", XLDLGPROC);
}

DWORD CALLBACK VFOADLGPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    static HBRUSH hBrush;
    char lowString[10], highString[10], varString[10], c3String[10];
    switch (message) {
    case WM_INITDIALOG:
        hBrush = CreateSolidBrush(RGB(192, 192, 192));
        globalInt1 = 604;
        globalInt2 = 160;
        globalFloat1 = globalFloat2 = globalFloat3 = globalFloat4 = 0;
        CentreWindow(hwnd);
        SendDlgItemMessage(hwnd, globalInt1, BM_SETCHECK, 1, 0);
        for (int id : {608, 607, 609, 610})
            SendDlgItemMessage(hwnd, id, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
        SendDlgItemMessage(hwnd, 610, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("47.0"));
        return FALSE;
    case WM_CTLCOLOR:
        return AnswerColour(hwnd, wParam, lParam, hBrush, &greyBox);
    case WM_COMMAND:
        if (wParam >= 601 && wParam <= 606) {
            SetFocus(GetDlgItem(hwnd, 607));
            return FALSE;
        }
        switch (wParam) {
        case 1:
            EndInputBox(hwnd, &hBrush, 1);
            break;
        case 611:
            for (int id = 601; id <= 606; id++)
                if (SendDlgItemMessage(hwnd, id, BM_GETCHECK, 0, 0))
                    globalInt1 = int16_t(id);
            GetDlgItemText(hwnd, 607, lowString, sizeof lowString);
            GetDlgItemText(hwnd, 608, highString, sizeof highString);
            GetDlgItemText(hwnd, 609, varString, sizeof varString);
            GetDlgItemText(hwnd, 610, c3String, sizeof c3String);
            globalFloat1 = TextToFloat(lowString);
            globalFloat2 = TextToFloat(highString);
            globalFloat3 = TextToFloat(varString);
            globalFloat4 = TextToFloat(c3String);
            if (VfoEntriesAccepted(globalFloat1, globalFloat2, globalFloat3, globalFloat4)) {
                VFOCalculate(hwnd);
                SetFocus(GetDlgItem(hwnd, 607));
                break;
            }
            InputError(hwnd, &hBrush, 611);
            break;
        case 612:
            DoHelp(hwnd, "Universal VFO");
            break;
        case 613:
            DoXL(hwnd);
            break;
        }
        return FALSE;
    }
    return FALSE;
}

void DoVFO(HWND hwnd)
{
    RunBox(hwnd, "VFOBoxA", VFOADLGPROC);
}
