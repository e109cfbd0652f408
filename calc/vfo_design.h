/* The Universal VFO designer's computation: from the core, XL, the frequency
   range, the variation of C1 and C3 that the input boxes leave in the
   exchange slots, to the design of a common-drain Hartley oscillator and the
   lines PaintVFO draws under the picture; and the input boxes' range checks.

   The tank: L1 from the top node to ground, tapped a quarter of its turns up
   from ground; C4 across it; C3 from the top node to a second node, from
   which C2 and C1 (the tuning capacitor, varying over CV) run to ground. */
#pragma once

#include <cstdint>
#include <vector>

#include "result_line.h"
#include "tolvane_ids.h"

// Id of the first of the six core buttons (601 to 606, "T44-6" first).
constexpr int16_t firstVfoCoreButton = IDC_VFO_T44_6;

// The slot values the design is made from.
struct VFOINPUTS {
    int16_t coreId;  // globalInt1: 601 to 606
    int16_t XL;      // globalInt2: reactance of L1 at F1, ohms
    float F1;        // globalFloat1: lower limit frequency, MHz
    float F2;        // globalFloat2: upper limit frequency, MHz
    float CV;        // globalFloat3: variation of C1, pF
    float C3;        // globalFloat4: C3, pF
};

// The nine checks of Calculate on the values as stored: both frequencies 2.5
// to 10.15 MHz (10.15 in double: a typed 10.15 is stored just below it and
// passes), the upper strictly above the lower; CV 1 to 1001 pF; C3 1 to 2001
// pF.
bool VfoEntriesAccepted(float F1, float F2, float CV, float C3);
// Each range of those checks alone.
bool VfoFrequencyAccepted(float F);
bool VfoVariationAccepted(float CV);
bool VfoC3Accepted(float C3);

// XL 70 to 250 ohms, judged on the number as read, before it is narrowed to
// a 16-bit slot.
bool XLAccepted(long XL);

// The steps of the design; each returns its value unrounded, and the caller
// rounds it to the type of the quantity it stores.
double GetUH(const VFOINPUTS& in);                   // L1 in uH: XL / (2 pi F1)
int16_t GetCalcAL(int NUM);                          // AL of core NUM, 0 to 5 (else std::out_of_range)
double GetPicoLow(const VFOINPUTS& in);              // tank pF resonating at F1
double GetPicoHigh(const VFOINPUTS& in, double UH);  // tank pF resonating L1 at F2
double getY(const VFOINPUTS& in, double deltaC);     // constant term of the equation for C2
double GetC2(float x, double y);                     // its larger root
double GetC3(const VFOINPUTS& in, float C2);         // C4, the capacitor across L1

// Every quantity of the design, in the type it is stored in.
struct VFODESIGN {
    float UH;
    int16_t calcAl;
    float numTurns;
    float centerTap;
    float pfLow;
    float pfHigh;
    float x;
    float deltaC;
    double y;
    float C2;
    float C4;
};

// The design in its order of computation. in.coreId is 601 to 606; another
// id throws std::out_of_range.
VFODESIGN DesignVFO(const VFOINPUTS& in);

// The six lines, in drawing order, at rows 20 to 25: the effective variation
// of C1 (blue); C2, C3, C4 and XL, or the error text when C2 or C4 is below
// zero (black); the note on C4 (black); L1 and its tap (teal); the heading of
// the wire table (blue) and the table (black).
std::vector<ResultLine> VfoResultLines(const VFOINPUTS& in);
