/*
 * Turns each line's row into a height on the page, using the metrics of the font currently
 * selected, and draws the lines in vector order.
 */
#include "result_paint.h"

void PaintResultLines(HDC hdc, const std::vector<ResultLine>& lines) {
    TEXTMETRIC textmetric;
    GetTextMetrics(hdc, &textmetric);
    int h = textmetric.tmHeight + textmetric.tmExternalLeading;
    int nDrawX = GetDeviceCaps(hdc, LOGPIXELSX) / 4;
    int nDrawY = GetDeviceCaps(hdc, LOGPIXELSY) / 4;
    for (const ResultLine& line : lines) {
        SetTextColor(hdc, line.colour);
        TextOut(hdc, nDrawX, nDrawY + line.row * h, line.text.c_str(), int(line.text.size()));
    }
}
