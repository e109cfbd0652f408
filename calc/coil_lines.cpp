/*
 * Computes what the coil calculator shows for a chosen core and inductance. The button id becomes
 * an index into fixed tables: the core's AL value gives the windings through a square root, and
 * the gauge tables give the turns that fit. CoilTurns and CoilResultLines share Turns, so both use
 * one formula.
 */
#include "coil_lines.h"

#include <array>
#include <cmath>

#include "core_type.h"

namespace {

// The coil calculator's core table, as nine parallel arrays indexed by the
// core button id minus 101. al is the inductance in microhenries of 100
// turns; g18 to g30 the most turns of each wire gauge that fit on the core,
// which depend only on its size.
const std::array<CORETYPE, 12> coretype = {{{"T37-2"},
                                            {"T37-6"},
                                            {"T44-2"},
                                            {"T44-6"},
                                            {"T50-2"},
                                            {"T50-6"},
                                            {"T50-7"},
                                            {"T68-2"},
                                            {"T68-6"},
                                            {"T68-7"},
                                            {"T80-2"},
                                            {"T80-6"}}};
// Order follows coretype: index 4 is T50-2, with 49 here and 16 in g18. A core added or moved must
// change place in all the arrays alike.
const std::array<int16_t, 12> al = {40, 30, 52, 42, 49, 40, 43, 57, 47, 52, 55, 45};
const std::array<int16_t, 12> g18 = {9, 9, 10, 10, 16, 16, 16, 21, 21, 21, 30, 30};
const std::array<int16_t, 12> g20 = {12, 12, 15, 15, 21, 21, 21, 28, 28, 28, 39, 39};
const std::array<int16_t, 12> g22 = {17, 17, 20, 20, 28, 28, 28, 36, 36, 36, 51, 51};
const std::array<int16_t, 12> g24 = {23, 23, 27, 27, 37, 37, 37, 47, 47, 47, 66, 66};
const std::array<int16_t, 12> g26 = {31, 31, 35, 35, 49, 49, 49, 61, 61, 61, 84, 84};
const std::array<int16_t, 12> g28 = {41, 41, 46, 46, 63, 63, 63, 79, 79, 79, 108, 108};
const std::array<int16_t, 12> g30 = {53, 53, 60, 60, 81, 81, 81, 101, 101, 101, 137, 137};

// N = 100 * sqrt(L / AL), L in microhenries and AL those of 100 turns.
float Turns(size_t NUM, float uH) {
    // at() rejects an index past the twelfth core. An id below 101 is caught too, because its
    // negative difference turns into a huge size_t.
    int calcAl = al.at(NUM);
    double q = static_cast<double>(uH) / calcAl;
    // For 10 uH on T50-2, 10 / 49 is about 0.204 and its root about 0.452, giving about 45.2
    // turns.
    return static_cast<float>(std::sqrt(q) * 100);
}

}  // namespace

// NaN fails both comparisons and is refused, and the positive lower bound keeps negative values
// away from the square root.
bool CoilInductanceAccepted(float uH) { return uH >= 0.1 && uH <= 80.1; }

float CoilTurns(int16_t coreId, float uH) { return Turns(static_cast<size_t>(coreId - firstCoreButton), uH); }

std::vector<ResultLine> CoilResultLines(int16_t coreId, float uH) {
    size_t NUM = static_cast<size_t>(coreId - firstCoreButton);
    const char* coreT = coretype.at(NUM).coreT;
    float numTurns = Turns(NUM, uH);

    std::vector<ResultLine> lines;
    lines.push_back({1, blueText, FormatLine("        GOAL:   A  %.1f uH inductor using a %s core", uH, coreT)});
    lines.push_back({2, blackText, FormatLine("        Required number of windings ->    %.0f turns.", numTurns)});
    lines.push_back({6, blueText, "         Maximum number of turns versus wire"});
    lines.push_back({7, blueText, FormatLine("         guage for a %s core...", coreT)});
    // Plain indexing is enough here, as coretype.at has already thrown for a bad index and the
    // gauge tables also have twelve entries. For 45 turns on T50-2, 26 gauge (49) fits and 24
    // gauge (37) does not.
    lines.push_back({9, blackText, FormatLine("         18 guage wire ->    %d turns", g18[NUM])});
    lines.push_back({10, blackText, FormatLine("         20 guage wire ->    %d turns", g20[NUM])});
    lines.push_back({11, blackText, FormatLine("         22 guage wire ->    %d turns", g22[NUM])});
    lines.push_back({12, blackText, FormatLine("         24 guage wire ->    %d turns", g24[NUM])});
    lines.push_back({13, blackText, FormatLine("         26 guage wire ->    %d turns", g26[NUM])});
    lines.push_back({14, blackText, FormatLine("         28 guage wire ->    %d turns", g28[NUM])});
    lines.push_back({15, blackText, FormatLine("         30 guage wire ->    %d turns", g30[NUM])});
    return lines;
}
