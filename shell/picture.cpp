/* Drawing the program's pictures: a bitmap resource drawn at its own size
   with a palette made from its own colour table, and a bitmap resource's
   size and depth.

   A picture is read only within its resource: a header, colour table or
   pixel rows that do not fit the resource's size give no picture. A
   picture deeper than 8 bits is drawn in true colour from its pixels,
   which follow a table of 256 entries that only the palette reads. */
#include <cstdint>

#include "demo1.h"

/* Whether the colour table of n entries and the pixel rows that the header
   p describes lie within the size bytes of its resource. The header must be
   the 40-byte one, after which the colour table starts. */
static BOOL FitsResource(const BITMAPINFOHEADER* p, DWORD size, int n) {
    if (p->biSize != sizeof(BITMAPINFOHEADER) || p->biWidth < 0) return FALSE;
    uint64_t offset = sizeof(BITMAPINFOHEADER) + 4 * uint64_t(n);
    if (offset > size) return FALSE;
    uint64_t stride = (uint64_t(p->biWidth) * p->biBitCount + 31) / 32 * 4;
    uint64_t rows = p->biHeight < 0 ? uint64_t(-int64_t(p->biHeight)) : uint64_t(p->biHeight);
    return stride == 0 || rows <= (size - offset) / stride;
}

void DrawImage(HDC hdc, int16_t x, int16_t y, HGLOBAL image) {
    if (image == NULL) return;
    BITMAPINFOHEADER* p = static_cast<BITMAPINFOHEADER*>(LockResource(image));
    if (p == NULL) return;
    DWORD size = GlobalSize(image);
    if (size < sizeof(BITMAPINFOHEADER)) {
        UnlockResource(image);
        return;
    }
    int n = p->biBitCount <= 8 ? 1 << p->biBitCount : 256;
    if (!FitsResource(p, size, n)) {
        UnlockResource(image);
        return;
    }
    BYTE* pi = reinterpret_cast<BYTE*>(p) + sizeof(BITMAPINFOHEADER) + 4 * n;

    HPALETTE hPal = NULL;
    HPALETTE hOldPal = NULL;
    HLOCAL hLogPal = LocalAlloc(LMEM_FIXED, sizeof(LOGPALETTE) + 256 * sizeof(PALETTEENTRY));
    LOGPALETTE* pLogPal = hLogPal ? static_cast<LOGPALETTE*>(LocalLock(hLogPal)) : NULL;
    if (pLogPal != NULL) {
        const RGBQUAD* colours = reinterpret_cast<BITMAPINFO*>(p)->bmiColors;
        PALETTEENTRY* entries = pLogPal->palPalEntry;
        pLogPal->palVersion = 0x300;
        pLogPal->palNumEntries = WORD(n);
        for (int i = 0; i < n; i++) {
            entries[i].peRed = colours[i].rgbRed;
            entries[i].peGreen = colours[i].rgbGreen;
            entries[i].peBlue = colours[i].rgbBlue;
            entries[i].peFlags = 0;
        }
        hPal = CreatePalette(pLogPal);
    }
    if (hLogPal) {
        LocalUnlock(hLogPal);
        LocalFree(hLogPal);
    }
    if (hPal) {
        hOldPal = SelectPalette(hdc, hPal, FALSE);
        RealizePalette(hdc);
    }

    HBITMAP hBitmap = CreateDIBitmap(hdc, p, CBM_INIT, pi, reinterpret_cast<BITMAPINFO*>(p), DIB_RGB_COLORS);
    if (hBitmap) {
        HDC hMemoryDC = CreateCompatibleDC(hdc);
        if (hMemoryDC) {
            HGDIOBJ hOldBitmap = SelectObject(hMemoryDC, hBitmap);
            if (hOldBitmap) {
                BitBlt(hdc, x, y, int16_t(p->biWidth), int16_t(p->biHeight), hMemoryDC, 0, 0, SRCCOPY);
                SelectObject(hMemoryDC, hOldBitmap);
            }
            DeleteDC(hMemoryDC);
        }
        DeleteObject(hBitmap);
    }
    UnlockResource(image);
    if (hPal) {
        SelectPalette(hdc, hOldPal, FALSE);
        DeleteObject(hPal);
    }
}

int GetBitmapDimensions(LPCSTR name, int16_t* x, int16_t* y, int16_t* bits) {
    HRSRC hResource = FindResource(hInst, name, RT_BITMAP);
    HGLOBAL hBitmap = hResource ? LoadResource(hInst, hResource) : NULL;
    if (hBitmap == NULL) return 0;
    BITMAPINFOHEADER* p = static_cast<BITMAPINFOHEADER*>(LockResource(hBitmap));
    if (p == NULL) {
        FreeResource(hBitmap);
        return 0;
    }
    if (SizeofResource(hInst, hResource) < sizeof(BITMAPINFOHEADER)) {
        UnlockResource(hBitmap);
        FreeResource(hBitmap);
        return 0;
    }
    *x = int16_t(LOWORD(p->biWidth));
    *y = int16_t(LOWORD(p->biHeight));
    *bits = int16_t(p->biBitCount);
    UnlockResource(hBitmap);
    FreeResource(hBitmap);
    return 1;
}
