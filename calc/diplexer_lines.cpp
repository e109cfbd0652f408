#include "diplexer_lines.h"

bool DipFrequencyAccepted(float mhz) { return mhz >= 1.0 && mhz <= 30.0f; }

std::vector<ResultLine> DiplexerResultLines(float mhz) {
    // Each coil and each capacitor has a reactance of 50 ohms at the IF:
    // C = 1 / (2 pi f 50), with 2 pi 50 taken as 314, and L = 50 / (2 pi f).
    float hertz = static_cast<float>(static_cast<double>(mhz) / 1000000.0f);
    float cap = static_cast<float>(1.0 / (314.0f * static_cast<double>(hertz)));
    float inductor = static_cast<float>(50.0f / (static_cast<double>(mhz) * 6.28));
    // From 1000 pF up (IFs up to about 3.18 MHz) the line gives thousands of
    // picofarads, 1.00 to 3.18, and names them nanofarads, so that its unit
    // agrees with its number.
    float capMF = static_cast<float>(static_cast<double>(cap) / 1000.0f);

    std::vector<ResultLine> lines;
    lines.push_back({10, blueText, FormatLine("              You selected a diplexer for %.2f MHz", mhz)});
    lines.push_back({13, blackText, "             R1 and R2 -> 51 ohms"});
    lines.push_back({14, blackText, FormatLine("             L1 and L2  ->  %.2f microhenries", inductor)});
    if (cap < 1000.0f) lines.push_back({15, blackText, FormatLine("             C1 and C2  ->  %.0f picofarads", cap)});
    else
        lines.push_back({15, blackText, FormatLine("             C1 and C2  ->  %.2f nanofarads (nonpolar)", capMF)});
    return lines;
}
