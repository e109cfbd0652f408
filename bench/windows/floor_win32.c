/* The least a Win32 program does to show a 640 x 480 frame: one window of
 * the desktop window's class style, style and title, whose client area is
 * one 32-bit DIB section filled once with a fixed pattern and copied to the
 * window with StretchDIBits on each WM_PAINT. It closes on WM_CLOSE. The
 * bench starts it beside tolvane.exe under Wine (bench/windows/wine_bench.cpp). */
#define UNICODE
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

enum { kWidth = 640, kHeight = 480 };

static BITMAPINFO frameInfo;
static UINT32* framePixels;

/* Squares of 16 pixels in two colours, so that the frame is not all of one
 * colour anywhere the bench looks. */
static void fillPattern(UINT32* pixels) {
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) pixels[y * kWidth + x] = ((x / 16 + y / 16) % 2) ? 0x00C0C0C0u : 0x00000080u;
}

static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd, &ps);
            StretchDIBits(dc, 0, 0, kWidth, kHeight, 0, 0, kWidth, kHeight, framePixels, &frameInfo, DIB_RGB_COLORS,
                          SRCCOPY);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_ERASEBKGND:
            return 1; /* WM_PAINT covers every pixel */
        case WM_CLOSE:
            DestroyWindow(hwnd);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) {
    (void)previous;
    (void)commandLine;
    (void)show;
    frameInfo.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    frameInfo.bmiHeader.biWidth = kWidth;
    frameInfo.bmiHeader.biHeight = -kHeight; /* top-down */
    frameInfo.bmiHeader.biPlanes = 1;
    frameInfo.bmiHeader.biBitCount = 32;
    frameInfo.bmiHeader.biCompression = BI_RGB;
    void* bits = NULL;
    HBITMAP dib = CreateDIBSection(NULL, &frameInfo, DIB_RGB_COLORS, &bits, NULL, 0);
    if (!dib || !bits) return 1;
    framePixels = bits;
    fillPattern(framePixels);

    WNDCLASSEXW cls = {0};
    cls.cbSize = sizeof cls;
    cls.style = CS_HREDRAW | CS_VREDRAW;
    cls.lpfnWndProc = windowProc;
    cls.hInstance = instance;
    cls.hCursor = LoadCursorW(NULL, IDC_ARROW);
    cls.lpszClassName = L"TolvaneFloor";
    if (!RegisterClassExW(&cls)) return 1;

    RECT r = {0, 0, kWidth, kHeight};
    AdjustWindowRectEx(&r, WS_OVERLAPPEDWINDOW, FALSE, 0);
    HWND hwnd = CreateWindowExW(0, cls.lpszClassName, L"Tolvane", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                                r.right - r.left, r.bottom - r.top, NULL, NULL, instance, NULL);
    if (!hwnd) return 1;
    ShowWindow(hwnd, SW_SHOWDEFAULT);
    UpdateWindow(hwnd);

    MSG msg;
    while (GetMessageW(&msg, NULL, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    DeleteObject(dib);
    return 0;
}
