/* The two document boxes: a fixed text read into a list box beside the
   receiver schematic. Both are the same box with other names. */
#include "demo1.h"
#include "document_text.h"

// What differs between the two boxes; DocumentBox and FillList take the rest as common.
typedef struct {
    LPCSTR textName; /* the RCDATA resource */
    int listId;      /* the list box */
} DOCUMENT;

static const DOCUMENT bibDocument = {"ListBibText", IDC_BIB_LIST};
static const DOCUMENT futureDocument = {"ListText", IDC_FUTURE_LIST};

static const BOXCOLOURS documentColours = {RGB(0, 255, 255), RGB(0, 0, 0), KIND(CTLCOLOR_STATIC) | KIND(CTLCOLOR_DLG)};

// Each failed step leaves the list empty and the box otherwise usable.
static void FillList(HWND hwnd, const DOCUMENT* document) {
    HRSRC hResource = FindResource(hInst, document->textName, RT_RCDATA);
    if (!hResource) return;
    HGLOBAL hText = LoadResource(hInst, hResource);
    if (!hText) return;
    const unsigned char* lpText = static_cast<const unsigned char*>(LockResource(hText));
    if (lpText) {
        // Index -1 appends, and LB_INSERTSTRING does not sort, so the list keeps the order of the
        // text.
        for (const std::string& b : ReadDocumentLines(lpText, SizeofResource(hInst, hResource)))
            SendDlgItemMessage(hwnd, document->listId, LB_INSERTSTRING, WPARAM(-1),
                               reinterpret_cast<LPARAM>(b.c_str()));
    }
    // The lines were copied into strings of their own, so the resource is no longer needed.
    UnlockResource(hText);
    FreeResource(hText);
}

// The shared dialog procedure. The brush belongs to the caller, which keeps it in a static,
// because it must last from WM_INITDIALOG to the exit, over many calls.
static DWORD DocumentBox(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, const DOCUMENT* document,
                         HBRUSH* hBrush) {
    PAINTSTRUCT ps;
    switch (message) {
        case WM_INITDIALOG:
            *hBrush = CreateSolidBrush(RGB(0, 128, 128));
            FillList(hwnd, document);
            CentreWindow(hwnd);
            return FALSE;
        case WM_CTLCOLOR:
            return AnswerColour(hwnd, wParam, lParam, *hBrush, &documentColours);
        case WM_PAINT: {
            HDC hdc = BeginPaint(hwnd, &ps);
            PaintPicture(hwnd, hdc, "ListBitmap", 0);
            EndPaint(hwnd, &ps);
            return FALSE;
        }
        case WM_COMMAND:
            if (wParam == IDC_EXIT) {
                // Deleted and then cleared, so that a second exit command cannot delete the same
                // brush twice.
                if (*hBrush) DeleteObject(*hBrush);
                *hBrush = 0;
                EndDialog(hwnd, IDC_EXIT);
            } else if (int(wParam) == document->listId && HIWORD(lParam) == LBN_DBLCLK) {
                // A double click on a line is sent round as an Exit command, so the brush is
                // released in one place only.
                SendMessage(hwnd, WM_COMMAND, IDC_EXIT, 0);
            }
            return FALSE;
    }
    return FALSE;
}

// Has its own static brush, apart from LISTDLGPROC's, so that neither box can release the other's.
static DWORD CALLBACK BIBDLGPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    static HBRUSH hBrush;
    return DocumentBox(hwnd, message, wParam, lParam, &bibDocument, &hBrush);
}

static DWORD CALLBACK LISTDLGPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    static HBRUSH hBrush;
    return DocumentBox(hwnd, message, wParam, lParam, &futureDocument, &hBrush);
}

void DoBib(HWND hwnd) { RunBox(hwnd, "BibBox", BIBDLGPROC); }

void DoListbox(HWND hwnd) { RunBox(hwnd, "ListBox", LISTDLGPROC); }
