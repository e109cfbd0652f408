/* Drawing a result box's lines, as every result painter does: the
   device context's default font, a quarter inch from the left and the top,
   one line step per row. */
#pragma once

#include <vector>

#include "result_line.h"
#include "win16.h"

void PaintResultLines(HDC hdc, const std::vector<ResultLine>& lines);
