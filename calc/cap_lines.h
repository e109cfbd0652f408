/* The capacitor code reader's computation: from the two digits, the
   multiplier button id and the tolerance letter button id that the input
   box leaves in globalInt1, globalInt2 and globalInt3, to the lines PaintCap
   draws; and the input box's range check. */
#pragma once

#include <cstdint>
#include <vector>

#include "result_line.h"
#include "tolvane_ids.h"

// Ids of the first multiplier button ("None", then 0 to 5, 8 and 9: 301 to
// 309) and of the first letter button ("None", then B to M: 201 to 210).
constexpr int16_t firstMultiplierButton = IDC_CAP_DIGIT_NONE;
constexpr int16_t firstLetterButton = IDC_CAP_LETTER_NONE;

// 10 to 100 (100, not 99), judged on the number as read, before it is
// narrowed to a 16-bit slot.
bool CapDigitsAccepted(long digits);

// The capacitance in picofarads as PaintCap stores it: the digits times the
// multiplier's factor. multiplierId is 301 to 309; another id throws
// std::out_of_range.
float CapPicofarads(int16_t digits, int16_t multiplierId);

// The four lines, in drawing order: the code as entered (blue, row 1), the
// picofarads (black, row 6), the microfarads (black, row 8) and the
// tolerance (black, row 10). multiplierId is 301 to 309 and letterId 201 to
// 210; other ids throw std::out_of_range.
std::vector<ResultLine> CapResultLines(int16_t digits, int16_t multiplierId, int16_t letterId);
