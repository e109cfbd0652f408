/* What every part of Tolvane shares: the exchange slots through which an
   input box hands its values to its result box, the instance handle, the
   message box's text, the launchers and the dialog services. */
#pragma once

#include "tolvane_ids.h"
#include "win16.h"

extern HINSTANCE hInst;
extern const char* messagehook;

extern int16_t globalInt1;
extern int16_t globalInt2;
extern int16_t globalInt3;
extern float globalFloat1;
extern float globalFloat2;
extern float globalFloat3;
extern float globalFloat4;

/* The colours a coloured box answers WM_CTLCOLOR with. kinds is a set of
   CTLCOLOR_ kinds, one bit each (1 << CTLCOLOR_STATIC, ...). */
typedef struct {
    COLORREF textBack;
    COLORREF text;
    unsigned kinds;
} BOXCOLOURS;

#define KIND(k) (1u << (k))

/* Runs a box's template modally over parent with its procedure, through a
   procedure instance and the BWCC library's modal-box entry; returns what
   the modal run returned, or 0 when no procedure instance could be made. */
int RunBox(HWND parent, LPCSTR templateName, DLGPROC dialogProc);

DWORD AnswerColour(HWND hwnd, WPARAM wParam, LPARAM lParam, HBRUSH hBrush, const BOXCOLOURS* colours);

void CentreWindow(HWND hwnd);

/* Puts the box on the clipboard as plain text: its caption, then each line
   of text (lines separated by CR, LF or CR LF), every line ended by CR LF. */
void CopyBoxText(HWND hwnd, const char* text);

/* Draws the loaded bitmap resource image unscaled with its top left corner
   at (x, y) of hdc, with a palette made from its own colour table; the
   caller loads the resource before and frees it after. */
void DrawImage(HDC hdc, int16_t x, int16_t y, HGLOBAL image);
/* Writes the width, height and bits per pixel of the bitmap resource name
   and returns 1; returns 0 and writes nothing when it cannot be read. */
int GetBitmapDimensions(LPCSTR name, int16_t* x, int16_t* y, int16_t* bits);

char* FetchString(WORD n);
void DoMessage(HWND hwnd, const char* message);
void MakeHelpPathName(char* szFileName);
void DoHelp(HWND hwnd, const char* keyword);
void SetHelpSize(HWND hwnd);

/* Draws the named picture at the top of the box, its right edge rightGap
   pixels inside the client area; nothing when the picture is missing. */
void PaintPicture(HWND hwnd, HDC hdc, LPCSTR name, int rightGap);

/* The launchers of the boxes the main screen opens. */
void DoCoil(HWND hwnd);
void DoCap(HWND hwnd);
void DoDip(HWND hwnd);
void DoPower(HWND hwnd);
void DoVFO(HWND hwnd);
void DoBib(HWND hwnd);
void DoListbox(HWND hwnd);
void DoBitmap(HWND hwnd);

DWORD CALLBACK SELECTPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
DWORD CALLBACK MESSAGEDLGPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
DWORD CALLBACK ABOUTDLGPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
