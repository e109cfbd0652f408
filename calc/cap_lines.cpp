#include "cap_lines.h"

#include <array>

namespace {

struct MULTIPLYER {
    char multi[4];
};

struct TOLLETTER {
    char velvet[4];
};

struct TOLARRAY {
    char deviate[50];
};

// Indexed by the multiplier button id minus 301. The third digit as the code
// shows it ("None" shows a blank) and its factor: 8 and 9 divide by 100 and
// by 10, and there are no 6 and 7.
const std::array<MULTIPLYER, 9> multiplyer = {{{" "}, {"0"}, {"1"}, {"2"}, {"3"}, {"4"}, {"5"}, {"8"}, {"9"}}};
const std::array<float, 9> MP = {1.0f, 1.0f, 10.0f, 100.0f, 1000.0f, 10000.0f, 100000.0f, 0.01f, 0.1f};

// Indexed by the letter button id minus 201: the letter as the code shows it
// and its tolerance.
const std::array<TOLLETTER, 10> tolletter = {{{" "}, {"B"}, {"C"}, {"D"}, {"F"}, {"G"}, {"H"}, {"J"}, {"K"}, {"M"}}};
const std::array<TOLARRAY, 10> tolarray = {{{"not specified"},
                                            {"plus or minus  0.1 pF"},
                                            {"plus or minus  0.25 pF"},
                                            {"plus or minus  0.5 pF"},
                                            {"+/- 1.0 pF or if > than 10 pF +/- 1%"},
                                            {"+/- 2.0 pF or if > than 10 pF +/- 2%"},
                                            {"plus or minus  3 percent"},
                                            {"plus or minus  5 percent"},
                                            {"plus or minus  10 percent"},
                                            {"plus or minus  20 percent"}}};

}  // namespace

bool CapDigitsAccepted(long digits) { return digits >= 10 && digits <= 100; }

float CapPicofarads(int16_t digits, int16_t multiplierId) {
    size_t DIGIT3 = static_cast<size_t>(multiplierId - firstMultiplierButton);
    return static_cast<float>(digits * static_cast<double>(MP.at(DIGIT3)));
}

std::vector<ResultLine> CapResultLines(int16_t digits, int16_t multiplierId, int16_t letterId) {
    size_t DIGIT3 = static_cast<size_t>(multiplierId - firstMultiplierButton);
    size_t LETTER = static_cast<size_t>(letterId - firstLetterButton);
    float pfAnswer = CapPicofarads(digits, multiplierId);
    double uFAnswer = pfAnswer * 0.000001;

    std::vector<ResultLine> lines;
    lines.push_back({1, blueText,
                     FormatLine("               You entered a capacitor encoded   %d%s%s", digits,
                                multiplyer.at(DIGIT3).multi, tolletter.at(LETTER).velvet)});
    lines.push_back({6, blackText, FormatLine("          picofarads   ->  %.1f pF", pfAnswer)});
    lines.push_back({8, blackText, FormatLine("          microfarads ->  %.7f uF", uFAnswer)});
    lines.push_back({10, blackText, FormatLine("          tolerance     ->   %s", tolarray.at(LETTER).deviate)});
    return lines;
}
