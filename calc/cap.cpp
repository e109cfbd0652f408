/* The capacitor code reader: two digits, a multiplier digit and a
   tolerance letter, to picofarads, microfarads and a tolerance text. */
#include "calculator_box.h"
#include "cap_lines.h"
#include "grey_box.h"
#include "number_text.h"
#include "result_paint.h"

// Recomputed from the globals on each paint and each copy, so these must keep their values while
// the result box is open. Digits 47 with buttons 304 and 208 read as 472J: 47 * 100 is 4700 pF, or
// 0.0047 uF, at 5 percent.
static std::vector<ResultLine> CapLines() { return CapResultLines(globalInt1, globalInt2, globalInt3); }

static void PaintCap(HDC hdc) { PaintResultLines(hdc, CapLines()); }

// Fits PaintCap to the painter type ResultBox takes; with no picture to place, the window goes
// unused.
static void PaintCapBox(HWND, HDC hdc) { PaintCap(hdc); }

static DWORD CALLBACK CAPBDLGPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM) {
    return ResultBox(hwnd, message, wParam, PaintCapBox, CapLines, IDC_EXIT);
}

static void CapCalculate(HWND hwnd) { RunBox(hwnd, "CapBoxB", CAPBDLGPROC); }

static DWORD CALLBACK CAPADLGPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Static because the brush made in WM_INITDIALOG must outlast that call: WM_CTLCOLOR uses it
    // and EndInputBox deletes it.
    static HBRUSH hBrush;
    char digit12String[16];

    switch (message) {
        case WM_INITDIALOG:
            hBrush = CreateSolidBrush(RGB(192, 192, 192));
            globalInt3 = firstLetterButton;
            globalInt2 = firstMultiplierButton;
            CentreWindow(hwnd);
            globalInt1 = 0;
            SendDlgItemMessage(hwnd, firstLetterButton, BM_SETCHECK, 1, 0);
            SendDlgItemMessage(hwnd, firstMultiplierButton, BM_SETCHECK, 1, 0);
            SendDlgItemMessage(hwnd, IDC_CAP_DIGITS, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
            SetFocus(GetDlgItem(hwnd, IDC_CAP_DIGITS));
            // FALSE keeps Windows from moving the focus off the digits field just set.
            return FALSE;
        case WM_CTLCOLOR:
            return AnswerColour(hwnd, wParam, lParam, hBrush, &greyBox);
        case WM_COMMAND:
            // A click on a radio button only returns the focus to the digits; which buttons are
            // checked is read at Calculate.
            if ((wParam >= IDC_CAP_LETTER_NONE && wParam <= IDC_CAP_LETTER_M) ||
                (wParam >= IDC_CAP_DIGIT_NONE && wParam <= IDC_CAP_DIGIT_9)) {
                SetFocus(GetDlgItem(hwnd, IDC_CAP_DIGITS));
                return FALSE;
            }
            switch (wParam) {
                case IDC_CANCEL:
                    EndInputBox(hwnd, &hBrush, IDC_CANCEL);
                    break;
                case IDC_CAP_CALCULATE: {
                    // The ids are stored, not the factors; CapResultLines subtracts 301 and 201 to
                    // index its tables, so the ids must stay consecutive.
                    for (int id = IDC_CAP_DIGIT_NONE; id <= IDC_CAP_DIGIT_9; id++)
                        if (SendDlgItemMessage(hwnd, id, BM_GETCHECK, 0, 0)) globalInt2 = int16_t(id);
                    for (int id = IDC_CAP_LETTER_NONE; id <= IDC_CAP_LETTER_M; id++)
                        if (SendDlgItemMessage(hwnd, id, BM_GETCHECK, 0, 0)) globalInt3 = int16_t(id);
                    GetDlgItemText(hwnd, IDC_CAP_DIGITS, digit12String, sizeof digit12String);
                    /* Judged as typed: the number is checked before it is narrowed
                       into its 16-bit slot, so 65583 is not taken for 47. */
                    long digits = TextToLong(digit12String);
                    globalInt1 = int16_t(digits);
                    // Takes the long, not globalInt1. An empty field reads as 0 and is refused,
                    // like 9 or 101.
                    if (CapDigitsAccepted(digits)) {
                        CapCalculate(hwnd);
                        SetFocus(GetDlgItem(hwnd, IDC_CAP_DIGITS));
                        break;
                    }
                    InputError(hwnd, &hBrush, IDC_CAP_CALCULATE);
                    break;
                }
                case IDC_CAP_HELP:
                    DoHelp(hwnd, "capacitors");
                    break;
            }
            return FALSE;
    }
    return FALSE;
}

void DoCap(HWND hwnd) { RunBox(hwnd, "CapBoxA", CAPADLGPROC); }
