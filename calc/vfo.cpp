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

// Order matters in this initialiser: core button id, XL in ohms, then the low entry, the high
// entry, the variation and C3, as VFOADLGPROC and XLDLGPROC store them. Swapping two floats would
// still compile and give a wrong design.
static std::vector<ResultLine> VFOLines() {
    VFOINPUTS in = {globalInt1, globalInt2, globalFloat1, globalFloat2, globalFloat3, globalFloat4};
    return VfoResultLines(in);
}

static void PaintVFO(HDC hdc) { PaintResultLines(hdc, VFOLines()); }

static void PaintVFOBox(HWND hwnd, HDC hdc) {
    // The picture goes down first so that the lines drawn after it are not covered.
    PaintPicture(hwnd, hdc, "vfo", VFO_GAP);
    PaintVFO(hdc);
}

static DWORD CALLBACK VFOBDLGPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM) {
    return ResultBox(hwnd, message, wParam, PaintVFOBox, VFOLines, IDC_EXIT);
}

static void VFOCalculate(HWND hwnd) { RunBox(hwnd, "VFOBoxB", VFOBDLGPROC); }

static DWORD CALLBACK XLDLGPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Separate from the brush in VFOADLGPROC, which stays in use: this box opens while the VFO box
    // is still open, and closing it deletes only its own brush.
    static HBRUSH hBrush;
    char XLString[8];
    switch (message) {
        case WM_INITDIALOG:
            hBrush = CreateSolidBrush(RGB(192, 192, 192));
            CentreWindow(hwnd);
            SendDlgItemMessage(hwnd, IDC_XL_OHMS, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
            // The field starts at 160 on each opening, not at an XL stored earlier, so opening the
            // box again and leaving at once sets 160.
            SendDlgItemMessage(hwnd, IDC_XL_OHMS, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("160"));
            SetFocus(GetDlgItem(hwnd, IDC_XL_OHMS));
            return FALSE;
        case WM_CTLCOLOR:
            return AnswerColour(hwnd, wParam, lParam, hBrush, &greyBox);
        case WM_COMMAND:
            // Only IDC_EXIT ends this box, and it stores a value either way.
            if (wParam == IDC_EXIT) {
                GetDlgItemText(hwnd, IDC_XL_OHMS, XLString, sizeof XLString);
                /* Judged as typed, before the narrowing into the 16-bit slot. */
                long XL = TextToLong(XLString);
                if (XLAccepted(XL)) {
                    globalInt2 = int16_t(XL);
                } else {
                    // Unlike a refused entry in the VFO box, a refused XL leaves the design open:
                    // it falls back to 160 and only this small box closes.
                    DoMessage(hwnd, FetchString(10));
                    globalInt2 = 160;
                }
                EndInputBox(hwnd, &hBrush, IDC_EXIT);
            }
            return FALSE;
    }
    return FALSE;
}

static void DoXL(HWND hwnd) { RunBox(hwnd, "XLBox", XLDLGPROC); }

static DWORD CALLBACK VFOADLGPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    static HBRUSH hBrush;
    char lowString[10], highString[10], varString[10], c3String[10];
    switch (message) {
        case WM_INITDIALOG:
            hBrush = CreateSolidBrush(RGB(192, 192, 192));
            globalInt1 = IDC_VFO_T68_6;
            // The XL used when the configure box is never opened. As it is set here, a value
            // chosen there lasts until the VFO box is opened anew.
            globalInt2 = 160;
            globalFloat1 = globalFloat2 = globalFloat3 = globalFloat4 = 0;
            CentreWindow(hwnd);
            SendDlgItemMessage(hwnd, globalInt1, BM_SETCHECK, 1, 0);
            // The selection in the C3 field also makes the 47.0 below replace its contents.
            for (int id : {IDC_VFO_HIGH, IDC_VFO_LOW, IDC_VFO_VARIATION, IDC_VFO_C3})
                SendDlgItemMessage(hwnd, id, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
            SendDlgItemMessage(hwnd, IDC_VFO_C3, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("47.0"));
            return FALSE;
        case WM_CTLCOLOR:
            return AnswerColour(hwnd, wParam, lParam, hBrush, &greyBox);
        case WM_COMMAND:
            if (wParam >= IDC_VFO_T44_6 && wParam <= IDC_VFO_T80_6) {
                SetFocus(GetDlgItem(hwnd, IDC_VFO_LOW));
                return FALSE;
            }
            switch (wParam) {
                case IDC_CANCEL:
                    EndInputBox(hwnd, &hBrush, IDC_CANCEL);
                    break;
                case IDC_VFO_CALCULATE:
                    for (int id = IDC_VFO_T44_6; id <= IDC_VFO_T80_6; id++)
                        if (SendDlgItemMessage(hwnd, id, BM_GETCHECK, 0, 0)) globalInt1 = int16_t(id);
                    GetDlgItemText(hwnd, IDC_VFO_LOW, lowString, sizeof lowString);
                    GetDlgItemText(hwnd, IDC_VFO_HIGH, highString, sizeof highString);
                    GetDlgItemText(hwnd, IDC_VFO_VARIATION, varString, sizeof varString);
                    GetDlgItemText(hwnd, IDC_VFO_C3, c3String, sizeof c3String);
                    globalFloat1 = TextToFloat(lowString);
                    globalFloat2 = TextToFloat(highString);
                    globalFloat3 = TextToFloat(varString);
                    globalFloat4 = TextToFloat(c3String);
                    // All four entries are stored before this one check, and on refusal they stay
                    // unused: the box closes and its next opening zeroes them.
                    if (VfoEntriesAccepted(globalFloat1, globalFloat2, globalFloat3, globalFloat4)) {
                        VFOCalculate(hwnd);
                        // The box stays open after a result, so another design can be tried with
                        // the XL still set.
                        SetFocus(GetDlgItem(hwnd, IDC_VFO_LOW));
                        break;
                    }
                    InputError(hwnd, &hBrush, IDC_VFO_CALCULATE);
                    break;
                case IDC_VFO_HELP:
                    DoHelp(hwnd, "Universal VFO");
                    break;
                case IDC_VFO_XL:
                    // Changes only globalInt2; the next Calculate hands it on through VFOLines.
                    DoXL(hwnd);
                    break;
            }
            return FALSE;
    }
    return FALSE;
}

void DoVFO(HWND hwnd) { RunBox(hwnd, "VFOBoxA", VFOADLGPROC); }
