/* What every part of Tolvane shares: the exchange slots through which an
   input box hands its values to its result box, the instance handle, the
   message box's text, the launchers and the dialog services. */
#pragma once

#include "platform/win16.h"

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
char* FetchString(WORD n);
void DoMessage(HWND hwnd, const char* message);
void MakeHelpPathName(char* szFileName);
void DoHelp(HWND hwnd, const char* keyword);
void SetHelpSize(HWND hwnd);

DWORD CALLBACK SELECTPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
DWORD CALLBACK MESSAGEDLGPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
DWORD CALLBACK ABOUTDLGPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
