/* The power converter: a voltage measured across a load and the load's
   impedance, to power in dBm and in milliwatts or watts. */
#include "calculator_box.h"
#include "demo1.h"
#include "grey_box.h"
#include "number_text.h"
#include "power_lines.h"
#include "result_paint.h"

// globalInt1 holds the voltage type, globalFloat1 the volts and globalFloat2 the ohms. The figures
// are worked out again on each paint or copy, so nothing may change these while the result box
// shows.
static std::vector<ResultLine> PowerLines() { return PowerResultLines(globalInt1, globalFloat1, globalFloat2); }

static void PaintPower(HDC hdc) { PaintResultLines(hdc, PowerLines()); }

static void PaintPowerBox(HWND, HDC hdc) { PaintPower(hdc); }

static DWORD CALLBACK POWERBDLGPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM) {
    return ResultBox(hwnd, message, wParam, PaintPowerBox, PowerLines, IDC_EXIT);
}

static void PowerCalculate(HWND hwnd) { RunBox(hwnd, "PowerBoxB", POWERBDLGPROC); }

static DWORD CALLBACK POWERADLGPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    static HBRUSH hBrush;
    // Room for nine characters and the terminator, so a longer entry is cut before it is read:
    // 12.3456789 becomes 12.345678.
    char PowerString[10];
    char ImpString[10];
    HWND hCtlPower;

    switch (message) {
        case WM_INITDIALOG:
            hBrush = CreateSolidBrush(RGB(192, 192, 192));
            globalInt1 = pkToPkButton;
            CentreWindow(hwnd);
            SendDlgItemMessage(hwnd, globalInt1, BM_SETCHECK, 1, 0);
            SendDlgItemMessage(hwnd, IDC_POWER_OHMS, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
            // Replaces the selection made just above; without that the 50.0 would be inserted
            // beside any text already there.
            SendDlgItemMessage(hwnd, IDC_POWER_OHMS, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("50.0"));
            hCtlPower = GetDlgItem(hwnd, IDC_POWER_VOLTS);
            SendMessage(hCtlPower, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
            // The volts field gets the focus, as the ohms already hold a value that passes the
            // check.
            SetFocus(hCtlPower);
            return FALSE;
        case WM_CTLCOLOR:
            return AnswerColour(hwnd, wParam, lParam, hBrush, &greyBox);
        case WM_COMMAND:
            switch (wParam) {
                case IDC_CANCEL:
                    EndInputBox(hwnd, &hBrush, IDC_CANCEL);
                    break;
                case IDC_POWER_CALCULATE:
                    // RMS only when its button is checked, otherwise peak to peak, so one of the
                    // two ids is stored even if neither is checked.
                    globalInt1 = SendDlgItemMessage(hwnd, rmsButton, BM_GETCHECK, 0, 0) ? rmsButton : pkToPkButton;
                    GetDlgItemText(hwnd, IDC_POWER_VOLTS, PowerString, sizeof PowerString);
                    globalFloat1 = TextToFloat(PowerString);
                    // The ohms are read only once the volts pass. Either refusal drops out of the
                    // nested ifs to the one InputError below, which closes the box; 5 volts with 0
                    // ohms ends there too.
                    if (PowerVoltageAccepted(globalFloat1)) {
                        GetDlgItemText(hwnd, IDC_POWER_OHMS, ImpString, sizeof ImpString);
                        globalFloat2 = TextToFloat(ImpString);
                        if (PowerImpedanceAccepted(globalFloat2)) {
                            PowerCalculate(hwnd);
                            SetFocus(GetDlgItem(hwnd, IDC_POWER_VOLTS));
                            break;
                        }
                    }
                    InputError(hwnd, &hBrush, IDC_POWER_CALCULATE);
                    break;
                case IDC_POWER_HELP:
                    DoHelp(hwnd, "power converter");
                    break;
                case IDC_POWER_PKTOPK:
                case IDC_POWER_RMS:
                    SetFocus(GetDlgItem(hwnd, IDC_POWER_VOLTS));
                    break;
            }
            return FALSE;
    }
    return FALSE;
}

void DoPower(HWND hwnd) { RunBox(hwnd, "PowerBoxA", POWERADLGPROC); }
