/* The bonus schematic box: one picture in a box of its size, centred on
   the screen by the picture's size. */
#include "demo1.h"

static LPCSTR bitsize = "Bitmap256";

static DWORD CALLBACK BITMAPDLGPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM) {
    PAINTSTRUCT ps;
    int16_t w, h, bits;
    switch (message) {
        case WM_INITDIALOG:
            // When the dimensions cannot be had, the box keeps the place and size it was created
            // with.
            if (GetBitmapDimensions(bitsize, &w, &h, &bits) == 1) {
                // Half of what the picture leaves free: a 400 pixel picture on a 640 pixel screen
                // starts at 120.
                int16_t x = int16_t((int16_t(GetSystemMetrics(SM_CXSCREEN)) - w) / 2);
                int16_t y = int16_t((int16_t(GetSystemMetrics(SM_CYSCREEN)) - h) / 2);
                SetWindowPos(hwnd, NULL, x, y, w, h + GetSystemMetrics(SM_CYCAPTION), SWP_NOZORDER);
            }
            AppendMenu(GetSystemMenu(hwnd, FALSE), MF_SEPARATOR, 0, NULL);
            return FALSE;
        case WM_PAINT: {
            HDC hdc = BeginPaint(hwnd, &ps);
            HRSRC hResource = FindResource(hInst, bitsize, RT_BITMAP);
            HGLOBAL hBitmap = hResource ? LoadResource(hInst, hResource) : NULL;
            // Without the resource nothing is drawn, but EndPaint must still run to close the
            // BeginPaint above.
            if (hBitmap) {
                DrawImage(hdc, 0, 0, hBitmap);
                FreeResource(hBitmap);
            }
            EndPaint(hwnd, &ps);
            return FALSE;
        }
        case WM_SYSCOMMAND:
            // Windows uses the low four bits of wParam itself, so they are masked off before
            // comparing. Closing then takes the same way out as the Exit button.
            if ((wParam & 0xFFF0) == SC_CLOSE) SendMessage(hwnd, WM_COMMAND, IDC_EXIT, 0);
            return FALSE;
        case WM_COMMAND:
            if (wParam == IDC_EXIT) EndDialog(hwnd, IDC_EXIT);
            return FALSE;
    }
    return FALSE;
}

void DoBitmap(HWND hwnd) { RunBox(hwnd, "BitmapBox", BITMAPDLGPROC); }
