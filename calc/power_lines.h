/* The power converter's computation: from the voltage type, the voltage and
   the load impedance that the input box leaves in globalInt1, globalFloat1
   and globalFloat2, to the lines PaintPower draws; and the input box's range
   checks on the values as it stores them. */
#pragma once

#include <cstdint>
#include <vector>

#include "result_line.h"
#include "tolvane_ids.h"

// Ids of the voltage-type radio buttons; the choice travels as one of them.
constexpr int16_t pkToPkButton = IDC_POWER_PKTOPK;
constexpr int16_t rmsButton = IDC_POWER_RMS;

// 0.01 to 40.1 volts, against the double bounds: a typed 0.01 is stored as
// 0.0099999998 and refused, a typed 40.1 as 40.0999985 and accepted.
bool PowerVoltageAccepted(float volts);

// 1 to 2001 ohms.
bool PowerImpedanceAccepted(float ohms);

// The powers PaintPower computes, each as it stores it.
struct POWERFIGURES {
    float mW;
    float dBm;
    float watts;
};
POWERFIGURES PowerFigures(int16_t voltType, float volts, float ohms);

// The three lines, in drawing order: the entry (blue, row 2), the dBm line
// (black, row 8), and the milliwatt line below 1000 mW or else the watt line
// (black, row 9). Any voltType other than 454 counts as RMS.
std::vector<ResultLine> PowerResultLines(int16_t voltType, float volts, float ohms);
