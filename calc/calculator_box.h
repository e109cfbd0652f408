/* What the calculators' boxes share: the result box's messages, and the
   ways an input box ends. */
#pragma once

#include <vector>

#include "demo1.h"
#include "result_line.h"

/* A result box: centred when it opens, painted by paint on every WM_PAINT,
   copied on WM_COPY (Ctrl+C, Ctrl+Ins) as its caption and the text of the
   lines it paints, ended by its Exit button (exitId, also Enter) with that
   id as result. */
DWORD ResultBox(HWND hwnd, UINT message, WPARAM wParam, void (*paint)(HWND hwnd, HDC hdc),
                std::vector<ResultLine> (*lines)(), WPARAM exitId);

/* Ends an input box with result, deleting its brush first if it has one. */
void EndInputBox(HWND hwnd, HBRUSH* hBrush, int result);

/* A refused entry: the input error in the message box, then the input box
   ends with result. */
void InputError(HWND hwnd, HBRUSH* hBrush, int result);
