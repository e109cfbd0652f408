/* The order in which a box draws its picture while it paints: measure the
   picture, read the client rectangle, load the resource, draw it at the top
   with its right edge a given distance inside the client area, release it. */
#include "demo1.h"

void PaintPicture(HWND hwnd, HDC hdc, LPCSTR name, int rightGap) {
    int16_t x, y, i;
    RECT rect;
    if (GetBitmapDimensions(name, &x, &y, &i) == 0) return;
    GetClientRect(hwnd, &rect);
    HRSRC hResource = FindResource(hInst, name, RT_BITMAP);
    HGLOBAL hBitmap = hResource ? LoadResource(hInst, hResource) : NULL;
    if (hBitmap == NULL) return;
    DrawImage(hdc, int16_t((rect.right - rect.left) - (x + rightGap)), 0, hBitmap);
    FreeResource(hBitmap);
}
