/* The power converter: a voltage measured across a load and the load's
   impedance, to power in dBm and in milliwatts or watts. */
#include "calculator_box.h"
#include "demo1.h"
#include "grey_box.h"
#include "number_text.h"
#include "power_lines.h"
#include "result_paint.h"

void PaintPower(HDC hdc)
{
    PaintResultLines(hdc, PowerResultLines(globalInt1, globalFloat1, globalFloat2));
}

static void PaintPowerBox(HWND, HDC hdc)
{
    PaintPower(hdc);
}

DWORD CALLBACK POWERBDLGPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM)
{
    return ResultBox(hwnd, message, wParam, PaintPowerBox, 1);
}

void PowerCalculate(HWND hwnd)
{
    RunBox(hwnd, "PowerBoxB", POWERBDLGPROC);
}

DWORD CALLBACK POWERADLGPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    static HBRUSH hBrush;
    char PowerString[10];
    char ImpString[10];
    HWND hCtlPower;

    switch (message) {
    case WM_INITDIALOG:
        hBrush = CreateSolidBrush(RGB(192, 192, 192));
        globalInt1 = pkToPkButton;
        CentreWindow(hwnd);
        SendDlgItemMessage(hwnd, globalInt1, BM_SETCHECK, 1, 0);
        SendDlgItemMessage(hwnd, 451, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
        SendDlgItemMessage(hwnd, 451, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("50.0"));
        hCtlPower = GetDlgItem(hwnd, 450);
        SendMessage(hCtlPower, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
        SetFocus(hCtlPower);
        return FALSE;
    case WM_CTLCOLOR:
        return AnswerColour(hwnd, wParam, lParam, hBrush, &greyBox);
    case WM_COMMAND:
        switch (wParam) {
        case 1:
            EndInputBox(hwnd, &hBrush, 1);
            break;
        case 452:
            globalInt1 = SendDlgItemMessage(hwnd, rmsButton, BM_GETCHECK, 0, 0) ? rmsButton : pkToPkButton;
            GetDlgItemText(hwnd, 450, PowerString, sizeof PowerString);
            globalFloat1 = TextToFloat(PowerString);
            if (PowerVoltageAccepted(globalFloat1)) {
                GetDlgItemText(hwnd, 451, ImpString, sizeof ImpString);
                globalFloat2 = TextToFloat(ImpString);
                if (PowerImpedanceAccepted(globalFloat2)) {
                    PowerCalculate(hwnd);
                    SetFocus(GetDlgItem(hwnd, 450));
                    break;
                }
            }
            InputError(hwnd, &hBrush, 452);
            break;
        case 453:
            DoHelp(hwnd, "power converter");
            break;
        case 454:
        case 455:
            SetFocus(GetDlgItem(hwnd, 450));
            break;
        }
        return FALSE;
    }
    return FALSE;
}

void DoPower(HWND hwnd)
{
    RunBox(hwnd, "PowerBoxA", POWERADLGPROC);
}
