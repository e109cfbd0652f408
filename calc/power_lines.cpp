/*
 * Squares the RMS voltage, divides it by the impedance and scales the result to milliwatts, from
 * which dBm and watts follow. PowerResultLines takes its figures from PowerFigures and only words
 * them, choosing the unit by size. The range checks are not repeated there: the caller applies
 * them first, and a voltage above zero keeps the logarithm finite.
 */
#include "power_lines.h"

#include <cmath>

bool PowerVoltageAccepted(float volts) { return volts >= 0.01 && volts <= 40.1; }

bool PowerImpedanceAccepted(float ohms) { return ohms >= 1.0 && ohms <= 2001.0f; }

POWERFIGURES PowerFigures(int16_t voltType, float volts, float ohms) {
    // A peak-to-peak reading of a sine wave is turned into RMS with
    // 1 / (2 * sqrt(2)), to four places.
    float factor = voltType == pkToPkButton ? 0.3535f : 1.0f;
    // 10 volts peak to peak is 3.535 volts RMS, which into 50 ohms gives about 250 mW, or 24.0
    // dBm.
    float mW = static_cast<float>(std::pow(static_cast<double>(volts) * factor, 2.0f) / ohms * 1000.0f);
    float dBm = static_cast<float>(std::log10(static_cast<double>(mW)) * 10.0f);
    float watts = static_cast<float>(static_cast<double>(mW) / 1000.0f);
    return {mW, dBm, watts};
}

std::vector<ResultLine> PowerResultLines(int16_t voltType, float volts, float ohms) {
    const char* voltype = voltType == pkToPkButton ? "pk to pk" : "RMS";
    auto [mW, dBm, watts] = PowerFigures(voltType, volts, ohms);

    std::vector<ResultLine> lines;
    lines.push_back({2, blueText, FormatLine("  ENTRY:   %.2f volts %s into a %.1f ohm load", volts, voltype, ohms)});
    lines.push_back({8, blackText, FormatLine("           dBm    -> %.1f  dBm", dBm)});
    if (mW < 1000.0f) lines.push_back({9, blackText, FormatLine("           mW     -> %.1f  mW", mW)});
    else
        lines.push_back({9, blackText, FormatLine("           watts   -> %.2f  watts", watts)});
    return lines;
}
