/*
 * Designs a tuned circuit from a core, a reactance and a tuning range, and words the result for
 * display. DesignVFO sizes the coil, finds the capacitance that tunes it at each end of the range,
 * then solves for the C2 that lets C1's swing cover the difference; C4 makes up the rest. The
 * Accepted functions judge entries separately, so callers apply them before designing.
 */
#include "vfo_design.h"

#include <array>
#include <cmath>

#include "core_type.h"

// The constants are the design's own, each where it is used: 6.2831853 for
// 2 pi in L1, 6.28 in the resonance formulas and 6.28331853 in L1's
// reactance at F2. They differ on purpose; the results depend on them.

bool VfoFrequencyAccepted(float F) { return F >= 2.5 && F <= 10.15; }

bool VfoVariationAccepted(float CV) { return CV >= 1 && CV <= 1001; }

bool VfoC3Accepted(float C3) { return C3 >= 1 && C3 <= 2001; }

// F2 must exceed F1 because getY divides by the capacitance difference between them. NaN fails
// these comparisons and is refused.
bool VfoEntriesAccepted(float F1, float F2, float CV, float C3) {
    return VfoFrequencyAccepted(F1) && VfoFrequencyAccepted(F2) && F2 > F1 && VfoVariationAccepted(CV) &&
           VfoC3Accepted(C3);
}

bool XLAccepted(long XL) { return XL >= 70 && XL <= 250; }

double GetUH(const VFOINPUTS& in) { return in.XL / (in.F1 * 6.2831853); }

int16_t GetCalcAL(int NUM) {
    static const std::array<int16_t, 6> aL = {42, 40, 43, 47, 52, 45};
    return aL.at(static_cast<size_t>(NUM));
}

// The 1000000 turns MHz into Hz and 1e12 turns farads into pF: 7 MHz and 160 ohms give about
// 142.2.
double GetPicoLow(const VFOINPUTS& in) { return (1 / (in.F1 * 6.28 * 1000000 * in.XL)) * 1e12; }

double GetPicoHigh(const VFOINPUTS& in, double UH) {
    double XC = in.F2 * 6.28331853 * UH;
    return (1 / (in.F2 * 6.28 * 1000000 * XC)) * 1e12;
}

// Equating C1's swing, as seen through C3, with deltaC gives C2 * C2 + x * C2 + y = 0, where x = 2
// * C3 + CV. CV 50, C3 47 and deltaC 7.79 make y about -9619.
double getY(const VFOINPUTS& in, double deltaC) {
    double multer = 1 - in.CV / deltaC;
    return std::pow(static_cast<double>(in.C3), 2.0) * multer + static_cast<double>(in.C3) * in.CV;
}

// With x positive the other root is negative. An x of 144 and y of -9619 give about 49.7 pF.
double GetC2(float x, double y) {
    double multer = std::sqrt(static_cast<double>(x) * x - 4 * y);
    return (-static_cast<double>(x) + multer) * 0.5;
}

double GetC3(const VFOINPUTS& in, float C2) {
    float pfTank = static_cast<float>(GetPicoLow(in));
    // C1 counts at its full variation because the lowest frequency needs the most capacitance.
    double withC1 = static_cast<double>(in.CV) + C2;
    float pfSeries = static_cast<float>((withC1 * in.C3) / (withC1 + in.C3));
    return static_cast<double>(pfTank) - pfSeries;
}

VFODESIGN DesignVFO(const VFOINPUTS& in) {
    VFODESIGN d;
    int NUM = in.coreId - firstVfoCoreButton;
    d.UH = static_cast<float>(GetUH(in));
    d.calcAl = GetCalcAL(NUM);
    // AL is in uH per 100 turns: 3.64 uH at 47 needs about 27.8 turns.
    d.numTurns = static_cast<float>(std::sqrt(static_cast<double>(d.UH) / d.calcAl) * 100);
    d.centerTap = static_cast<float>(static_cast<double>(d.numTurns) / 4);
    d.pfLow = static_cast<float>(GetPicoLow(in));
    d.pfHigh = static_cast<float>(GetPicoHigh(in, d.UH));
    d.x = static_cast<float>(2 * static_cast<double>(in.C3) + in.CV);
    d.deltaC = static_cast<float>(static_cast<double>(d.pfLow) - d.pfHigh);
    d.y = getY(in, d.deltaC);
    d.C2 = static_cast<float>(GetC2(d.x, d.y));
    d.C4 = static_cast<float>(GetC3(in, d.C2));
    return d;
}

std::vector<ResultLine> VfoResultLines(const VFOINPUTS& in) {
    // The names table and the turns of 20 to 28 gauge wire, indexed by the
    // core button id minus 601; separate from the coil calculator's table.
    static const std::array<CORETYPE, 6> coretype = {
        {{"T44-6"}, {"T50-6"}, {"T50-7"}, {"T68-6"}, {"T68-7"}, {"T80-6"}}};
    static const std::array<int16_t, 6> g20 = {15, 21, 21, 28, 28, 39};
    static const std::array<int16_t, 6> g22 = {20, 28, 28, 36, 36, 51};
    static const std::array<int16_t, 6> g24 = {27, 37, 37, 47, 47, 66};
    static const std::array<int16_t, 6> g26 = {35, 49, 49, 61, 61, 84};
    static const std::array<int16_t, 6> g28 = {46, 63, 63, 79, 79, 108};

    // This must precede the table lookups below: a core id out of range throws here.
    VFODESIGN d = DesignVFO(in);
    size_t NUM = static_cast<size_t>(in.coreId - firstVfoCoreButton);
    const char* coreT = coretype[NUM].coreT;

    std::string C1GDI = FormatLine("To tune from %.2f to %.2f MHz,  C1 will have an effective variation of %.1f pF. ",
                                   in.F1, in.F2, d.deltaC);
    std::string C2GDI =
        FormatLine("Thus...    C2 -> %.1f pf,    C3 -> %.1f pf,    C4 -> %.1f pf.   XL -> (%.2fMHz) %d ohms.", d.C2,
                   in.C3, d.C4, in.F1, in.XL);
    // "C3" here is the capacitor the line above calls C4.
    std::string Cerror =
        " ** ERROR ** You picked values that will result in C2 or C3 being negative. Exit and try again.";
    std::string C3GDI =
        "A portion of C4 should be variable.  All fixed-value caps in the VFO LC circuit should be NP0.";
    std::string L1GDI =
        FormatLine("L1 ->    %.2f uH  or %.0f turns on a %s core with a tap %.0f turns from the grounded end.", d.UH,
                   d.numTurns, coreT, d.centerTap);
    std::string L2GDI = FormatLine("Maximum number of turns vs. wire guage for %s core:", coreT);
    std::string L3GDI =
        FormatLine("20g ->%d turns.    22g -> %d turns.    24g -> %d turns.    26g -> %d turns.    28g -> %d turns.",
                   g20[NUM], g22[NUM], g24[NUM], g26[NUM], g28[NUM]);

    // C2 falls below zero once deltaC exceeds CV * C3 / (CV + C3), about 8.2 pF for CV 10 and C3
    // 47.
    bool negative = d.C2 < 0 || d.C4 < 0;
    // The command line's vfo picks lines by position and numbers by markers such as "C2 ->", so
    // order and wording matter.
    return {
        {20, blueText, C1GDI},  {21, blackText, negative ? Cerror : C2GDI},
        {22, blackText, C3GDI}, {23, tealText, L1GDI},
        {24, blueText, L2GDI},  {25, blackText, L3GDI},
    };
}
