/* The toroid coil calculator's computation: from the core button id and the
   inductance in microhenries that the input box leaves in globalInt1 and
   globalFloat1, to the lines PaintCoil draws; and the input box's range
   check. */
#pragma once

#include <cstdint>
#include <vector>

#include "result_line.h"
#include "tolvane_ids.h"

// Id of the first of the twelve core buttons (101 to 112, "T37-2" first).
constexpr int16_t firstCoreButton = IDC_COIL_T37_2;

// 0.1 to 80.1 uH, against the double bounds: the floats nearest the typed
// 0.1 and 80.1 lie inside them, so both are accepted.
bool CoilInductanceAccepted(float uH);

// The windings for uH on core coreId, unrounded: 100 * sqrt(uH / AL). coreId
// is 101 to 112; another id throws std::out_of_range.
float CoilTurns(int16_t coreId, float uH);

// The eleven lines, in drawing order: the goal (blue, row 1), the windings
// (black, row 2), the two heading lines of the wire table (blue, rows 6 and
// 7), and the most turns of gauge 18 to 30 (black, rows 9 to 15). coreId is
// 101 to 112; another id throws std::out_of_range.
std::vector<ResultLine> CoilResultLines(int16_t coreId, float uH);
