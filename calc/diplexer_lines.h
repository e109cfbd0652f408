/* The universal diplexer's computation: from the intermediate frequency in
   MHz that the input box leaves in globalFloat1, to the lines PaintDiplexer
   draws under the picture; and the input box's range check. */
#pragma once

#include <vector>

#include "result_line.h"

// 1 to 30 MHz; both bounds are exact floats.
bool DipFrequencyAccepted(float mhz);

// The four lines, in drawing order, all at x = LOGPIXELSX / 4: the frequency
// (blue, row 10), the resistors (black, row 13), the coils (black, row 14),
// and the capacitors (black, row 15): in picofarads below 1000 pF, else in
// nanofarads.
std::vector<ResultLine> DiplexerResultLines(float mhz);
