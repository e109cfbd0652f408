/* The universal diplexer: for an IF of 1 to 30 MHz, the coils, capacitors
   and resistors of a 50-ohm diplexer, under its schematic. */
#include "calculator_box.h"
#include "demo1.h"
#include "diplexer_lines.h"
#include "number_text.h"
#include "result_paint.h"

/* The picture's right edge stands this far inside the client area. */
#define DIPLEXER_GAP 70

static std::vector<ResultLine> DiplexerLines() { return DiplexerResultLines(globalFloat1); }

static void PaintDiplexer(HDC hdc) { PaintResultLines(hdc, DiplexerLines()); }

/* The picture first, then the lines under it, also when there is no picture. */
static void PaintDiplexerBox(HWND hwnd, HDC hdc) {
    PaintPicture(hwnd, hdc, "Diplexer", DIPLEXER_GAP);
    PaintDiplexer(hdc);
}

static DWORD CALLBACK DIPBDLGPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM) {
    return ResultBox(hwnd, message, wParam, PaintDiplexerBox, DiplexerLines, IDC_EXIT);
}

static void DipCalculate(HWND hwnd) { RunBox(hwnd, "DipBoxB", DIPBDLGPROC); }

static DWORD CALLBACK DIPADLGPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM) {
    PAINTSTRUCT ps;
    char ifFreqString[12];
    switch (message) {
        case WM_INITDIALOG:
            CentreWindow(hwnd);
            SendDlgItemMessage(hwnd, IDC_DIP_MHZ, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
            SetFocus(GetDlgItem(hwnd, IDC_DIP_MHZ));
            return FALSE;
        case WM_PAINT: {
            HDC hdc = BeginPaint(hwnd, &ps);
            PaintPicture(hwnd, hdc, "Diplexer", DIPLEXER_GAP);
            EndPaint(hwnd, &ps);
            return FALSE;
        }
        case WM_COMMAND:
            switch (wParam) {
                case IDC_CANCEL:
                    EndDialog(hwnd, IDC_CANCEL);
                    break;
                case IDC_DIP_CALCULATE:
                    GetDlgItemText(hwnd, IDC_DIP_MHZ, ifFreqString, sizeof ifFreqString);
                    globalFloat1 = TextToFloat(ifFreqString);
                    if (DipFrequencyAccepted(globalFloat1)) {
                        DipCalculate(hwnd);
                        SetFocus(GetDlgItem(hwnd, IDC_DIP_MHZ));
                        break;
                    }
                    InputError(hwnd, NULL, IDC_DIP_CALCULATE);
                    break;
                case IDC_DIP_HELP:
                    DoHelp(hwnd, "diplexer");
                    break;
            }
            return FALSE;
    }
    return FALSE;
}

void DoDip(HWND hwnd) { RunBox(hwnd, "DipBoxA", DIPADLGPROC); }
