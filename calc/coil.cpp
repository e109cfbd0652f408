/* Spoolsmith, the toroid coil calculator: the turns for an inductance on
   one of twelve powdered-iron cores, and the most turns of each wire gauge
   that fit on it. */
#include "calculator_box.h"
#include "coil_lines.h"
#include "grey_box.h"
#include "number_text.h"
#include "result_paint.h"

// globalInt1 carries the core button id here and globalFloat1 the microhenries. Other calculators
// use the same globals, so COILADLGPROC sets both again when its box opens.
static std::vector<ResultLine> CoilLines() { return CoilResultLines(globalInt1, globalFloat1); }

static void PaintCoil(HDC hdc) { PaintResultLines(hdc, CoilLines()); }

static void PaintCoilBox(HWND, HDC hdc) { PaintCoil(hdc); }

static DWORD CALLBACK COILBDLGPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM) {
    return ResultBox(hwnd, message, wParam, PaintCoilBox, CoilLines, IDC_COIL_EXIT);
}

static void CoilCalculate(HWND hwnd) { RunBox(hwnd, "CoilBoxB", COILBDLGPROC); }

static DWORD CALLBACK COILADLGPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Kept between messages: created once per opening, used for each WM_CTLCOLOR, and deleted and
    // zeroed by EndInputBox on either way out.
    static HBRUSH hBrush;
    char uHstring[16];

    switch (message) {
        case WM_INITDIALOG:
            CentreWindow(hwnd);
            globalFloat1 = 0;
            hBrush = CreateSolidBrush(RGB(192, 192, 192));
            globalInt1 = IDC_COIL_T50_2;
            SendDlgItemMessage(hwnd, IDC_COIL_T50_2, BM_SETCHECK, 1, 0);
            // Positions 0 to 0xFFFF select the whole field, so the first typed character replaces
            // what is there.
            SendDlgItemMessage(hwnd, IDC_COIL_UH, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
            SetFocus(GetDlgItem(hwnd, IDC_COIL_UH));
            return FALSE;
        case WM_CTLCOLOR:
            return AnswerColour(hwnd, wParam, lParam, hBrush, &greyBox);
        case WM_COMMAND:
            // Choosing a core stores nothing yet; it puts the cursor back in the inductance field.
            if (wParam >= IDC_COIL_T37_2 && wParam <= IDC_COIL_T80_6) {
                SetFocus(GetDlgItem(hwnd, IDC_COIL_UH));
                return FALSE;
            }
            switch (wParam) {
                case IDC_CANCEL:
                    EndInputBox(hwnd, &hBrush, IDC_CANCEL);
                    break;
                case IDC_COIL_CALCULATE:
                    // With no button checked, globalInt1 keeps the id it had, at first that of
                    // T50-2, so CoilResultLines still gets an id from 101 to 112.
                    for (int id = IDC_COIL_T37_2; id <= IDC_COIL_T80_6; id++)
                        if (SendDlgItemMessage(hwnd, id, BM_GETCHECK, 0, 0)) globalInt1 = int16_t(id);
                    GetDlgItemText(hwnd, IDC_COIL_UH, uHstring, sizeof uHstring);
                    globalFloat1 = TextToFloat(uHstring);
                    // Text without a number gives 0 and 1e40 gives infinity; both fail here,
                    // before CoilTurns could take the root.
                    if (CoilInductanceAccepted(globalFloat1)) {
                        CoilCalculate(hwnd);
                        SetFocus(GetDlgItem(hwnd, IDC_COIL_UH));
                        break;
                    }
                    InputError(hwnd, &hBrush, IDC_COIL_CALCULATE);
                    break;
                case IDC_COIL_HELP:
                    DoHelp(hwnd, "Inductors");
                    break;
            }
            return FALSE;
    }
    return FALSE;
}

void DoCoil(HWND hwnd) { RunBox(hwnd, "CoilBoxA", COILADLGPROC); }
