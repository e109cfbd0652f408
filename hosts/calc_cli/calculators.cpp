#include "calc_cli/calculators.h"

#include <strings.h>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "cap_lines.h"
#include "coil_lines.h"
#include "diplexer_lines.h"
#include "number_text.h"
#include "power_lines.h"
#include "vfo_design.h"
#include "wire_gauge.h"

namespace calccli {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
// The range from tab to carriage return also takes in newline, vertical tab and form feed, the
// same set as blanks in fieldText, and does not depend on the locale.
bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

// The value a field's text gives: a whole number in all its digits, as the
// box holds it, any other as %.9g prints it.
std::string readAs(const std::string& kept, bool whole) {
    char value[40];
    if (whole) std::snprintf(value, sizeof value, "%ld", TextToLong(kept.c_str()));
    else
        std::snprintf(value, sizeof value, "%.9g", TextToDouble(kept.c_str()));
    return value;
}

// The option's text as the box's GetDlgItemText leaves it in a buffer of
// bufferSize characters, at most bufferSize - 1 of them. A text that is not
// wholly a number (blanks around it aside) is refused, unless --as-typed
// asks for the box's reading, in which case what the box would not read of
// it goes into notes; so does a field's cut.
std::string fieldText(const Options& o, const std::string& name, size_t bufferSize, bool whole, Notes& notes,
                      const char* byDefault = nullptr) {
    auto it = o.find(name);
    if (it == o.end()) {
        if (!byDefault) throw UsageError("missing " + name);
        return byDefault;
    }
    const std::string& given = it->second;
    const char* blanks = " \t\n\v\f\r";
    const size_t last = given.find_last_not_of(blanks);
    const bool wholly = last != std::string::npos && NumberLength(given, whole) == last + 1;
    std::string kept = given.substr(0, bufferSize - 1);
    if (!wholly && !o.count("--as-typed"))
        throw Refused{notANumber, name, given,
                      std::string(whole ? "not a whole number" : "not a number") + "; the box would read it as " +
                          readAs(kept, whole) + " (--as-typed reads it so)"};
    std::string ignored = given.substr(NumberLength(kept, whole));
    size_t first = ignored.find_first_not_of(blanks);
    if (first != std::string::npos) {
        std::string note = name + " " + quoted(given) + ": ";
        if (kept.size() < given.size()) note += "the field holds " + std::to_string(bufferSize - 1) + " characters; ";
        std::string dropped = ignored.substr(first, ignored.find_last_not_of(blanks) + 1 - first);
        notes.push_back(note + "read as " + readAs(kept, whole) + ", ignoring " + quoted(dropped));
    }
    return kept;
}

// Refuses the option's value as the input box does when accepted is false.
void check(bool accepted, const Options& o, const std::string& option, const std::string& range,
           const char* byDefault = nullptr) {
    if (accepted) return;
    auto it = o.find(option);
    throw Refused{outOfRange, option, it == o.end() ? byDefault : it->second, "out of range: " + range};
}

// The button id of a named choice: the first name has id firstId.
template <size_t N>
int16_t choiceId(const Options& o, const std::string& option, const std::array<const char*, N>& names, int16_t firstId,
                 const char* byDefault) {
    auto it = o.find(option);
    std::string name = it == o.end() ? byDefault : it->second;
    // Case does not matter, and the position in names is the offset from firstId, so the ids have
    // to be consecutive and in the order of the array. "t50-2" is at index 4 of coilCores and
    // gives firstCoreButton + 4.
    for (size_t i = 0; i < N; ++i)
        if (strcasecmp(name.c_str(), names[i]) == 0) return int16_t(firstId + int(i));
    throw UsageError("unknown " + option + " choice '" + name + "'");
}

std::string number(double v, int digits) {
    // JSON has no way to write NaN or an infinity, so both become null.
    if (!std::isfinite(v)) return "null";
    char text[40];
    std::snprintf(text, sizeof text, "%.*g", digits, v);
    return text;
}

// Nine significant digits are enough to read the same float back.
std::string single(float v) { return number(v, 9); }
// Ten significant digits print whole numbers up to 9999999999 in full, without an exponent.
std::string whole(long v) { return number(double(v), 10); }

// A printf "%f" text is a JSON number once it has its digits; "nan" and
// "inf" are not.
bool isJsonNumber(const std::string& s) {
    // Positions are compared instead of counting digits: if i has not moved past digits, there was
    // none. "12.50" and "-3" pass; "5.", ".5" and an empty text do not, nor does a number with an
    // exponent.
    size_t i = !s.empty() && s[0] == '-' ? 1 : 0;
    size_t digits = i;
    while (i < s.size() && isDigit(s[i])) ++i;
    if (i == digits) return false;
    if (i < s.size() && s[i] == '.') {
        size_t fraction = ++i;
        while (i < s.size() && isDigit(s[i])) ++i;
        if (i == fraction) return false;
    }
    return i == s.size();
}

// A number as a result line shows it, and the word after it.
struct Shown {
    std::string number;
    std::string unit;
};

// The number after marker in line, as printed there. The lines come from the
// computations, so a marker that is missing is a fault of this program.
Shown shownAfter(const ResultLine& line, const std::string& marker) {
    const std::string& t = line.text;
    // Takes the first occurrence of marker, so a marker has to be specific enough not to match
    // earlier in the line.
    size_t at = t.find(marker);
    if (at == std::string::npos) throw std::logic_error("no \"" + marker + "\" in \"" + t + "\"");
    size_t start = t.find_first_not_of(' ', at + marker.size());
    if (start == std::string::npos) throw std::logic_error("no number after \"" + marker + "\" in \"" + t + "\"");
    // The number ends at a blank, a comma, a bracket, or a full stop that no
    // digit follows ("7 turns.", "78.6 pf,").
    auto ends = [&](size_t i) {
        // The point inside "78.6" is followed by a digit and stays in the number; the one that
        // closes a sentence ends it.
        bool stop = t[i] == '.' && (i + 1 == t.size() || !isDigit(t[i + 1]));
        return isBlank(t[i]) || t[i] == ',' || t[i] == ')' || stop;
    };
    size_t end = start;
    while (end < t.size() && !ends(end)) ++end;
    // The unit is the run of letters after the number: "7 turns." gives "7" and "turns". If the
    // line ends with the number, unitStart is npos, the loop does not run and the unit is empty; a
    // comma right after the number also leaves it empty.
    size_t unitStart = t.find_first_not_of(' ', end);
    size_t unitEnd = unitStart;
    while (unitEnd < t.size() && std::isalpha(static_cast<unsigned char>(t[unitEnd]))) ++unitEnd;
    if (end == start) throw std::logic_error("no number after \"" + marker + "\" in \"" + t + "\"");
    std::string unit = unitStart == std::string::npos ? "" : t.substr(unitStart, unitEnd - unitStart);
    return {t.substr(start, end - start), unit};
}

// {"shown": ..., "unit": ..., "unrounded": ...}: a result as its line shows
// it, and its value before the line rounded it when there is one.
std::string quantity(const Shown& s, const std::string& unrounded = {}) {
    JsonObject q;
    // The shown text goes out unquoted, so anything that is not a JSON number, the empty text
    // included, has to become null to keep the object readable.
    q.add("shown", isJsonNumber(s.number) ? s.number : "null");
    q.add("unit", JsonString(s.unit));
    if (!unrounded.empty()) q.add("unrounded", unrounded);
    return q.text();
}

// The most turns of each wire gauge as the table's lines give them: pairs of
// a gauge number and the turns after the marker that follows it.
std::vector<std::pair<int, long>> wireTurns(const std::vector<ResultLine>& lines, const std::string& marker) {
    std::vector<std::pair<int, long>> turns;
    for (const ResultLine& line : lines) {
        const std::string& t = line.text;
        for (size_t at = t.find(marker); at != std::string::npos; at = t.find(marker, at + 1)) {
            size_t gauge = at;
            while (gauge > 0 && isDigit(t[gauge - 1])) --gauge;
            if (gauge == at) continue;
            size_t count = t.find_first_not_of(' ', at + marker.size());
            if (count == std::string::npos || !isDigit(t[count])) continue;
            turns.emplace_back(std::atoi(t.substr(gauge, at - gauge).c_str()),
                               std::strtol(t.c_str() + count, nullptr, 10));
        }
    }
    if (turns.empty()) throw std::logic_error("no wire table in the lines");
    return turns;
}

// The wire table twice: {"18": 16, ...}, the turns by gauge, and the list of
// each gauge with its bare-copper diameter beside it.
void addWires(Answer& a, const std::string& marker) {
    JsonObject byGauge;
    std::string list = "[";
    for (const auto& [gauge, turns] : wireTurns(a.lines, marker)) {
        byGauge.add(std::to_string(gauge), whole(turns));
        JsonObject wire;
        wire.add("awg", whole(gauge));
        wire.add("mm", number(AwgDiameterMm(gauge), 4));
        wire.add("turns", whole(turns));
        list += (list.size() > 1 ? ", " : "") + wire.text();
    }
    a.results.add("wireTurns", byGauge.text());
    a.results.add("wires", list + "]");
}

// The order is part of the contract with choiceId, which turns an index into a button id, and with
// the run functions, which turn the id back into a name. Moving a name selects a different button
// for it.
const std::array<const char*, 12> coilCores = {"T37-2", "T37-6", "T44-2", "T44-6", "T50-2", "T50-6",
                                               "T50-7", "T68-2", "T68-6", "T68-7", "T80-2", "T80-6"};
const std::array<const char*, 6> vfoCores = {"T44-6", "T50-6", "T50-7", "T68-6", "T68-7", "T80-6"};
// 6 and 7 are absent, so from "8" on the index is no longer the digit plus one: "8" is at index 7.
const std::array<const char*, 9> multipliers = {"None", "0", "1", "2", "3", "4", "5", "8", "9"};
// Runs parallel to tolerances, which is indexed by the same offset; a letter added or moved here
// needs the same change there.
const std::array<const char*, 10> letters = {"None", "B", "C", "D", "F", "G", "H", "J", "K", "M"};

// Each letter's tolerance as numbers: in picofarads, in percent, or, for F
// and G, in picofarads up to 10 pF and in percent above.
struct Tolerance {
    double pF;
    double percent;
};
const std::array<Tolerance, 10> tolerances = {
    {{0, 0}, {0.1, 0}, {0.25, 0}, {0.5, 0}, {1.0, 1}, {2.0, 2}, {0, 3}, {0, 5}, {0, 10}, {0, 20}}};

Answer power(const Options& o, Notes& notes) {
    if (o.count("--rms") && o.count("--pp")) throw UsageError("--rms and --pp exclude each other");
    int16_t voltType = o.count("--rms") ? rmsButton : pkToPkButton;
    float volts = TextToFloat(fieldText(o, "--volts", 10, false, notes).c_str());
    check(PowerVoltageAccepted(volts), o, "--volts", "0.01 to 40.1 V, 0.01 itself refused");
    float ohms = TextToFloat(fieldText(o, "--ohms", 10, false, notes, "50.0").c_str());
    check(PowerImpedanceAccepted(ohms), o, "--ohms", "1 to 2001 ohms", "50.0");

    Answer a{PowerResultLines(voltType, volts, ohms), {}, {}, {}};
    a.inputs.add("volts", single(volts));
    a.inputs.add("voltType", JsonString(voltType == rmsButton ? "RMS" : "pk to pk"));
    a.inputs.add("ohms", single(ohms));
    POWERFIGURES f = PowerFigures(voltType, volts, ohms);
    a.results.add("dBm", quantity(shownAfter(a.lines.at(1), "->"), single(f.dBm)));
    Shown power = shownAfter(a.lines.at(2), "->");
    a.results.add("power", quantity(power, single(power.unit == "mW" ? f.mW : f.watts)));
    return a;
}

Answer diplexer(const Options& o, Notes& notes) {
    float mhz = TextToFloat(fieldText(o, "--mhz", 12, false, notes).c_str());
    check(DipFrequencyAccepted(mhz), o, "--mhz", "1 to 30 MHz");

    Answer a{DiplexerResultLines(mhz), {}, {}, {}};
    a.inputs.add("mhz", single(mhz));
    a.results.add("resistors", quantity(shownAfter(a.lines.at(1), "->")));
    a.results.add("coils", quantity(shownAfter(a.lines.at(2), "->")));
    a.results.add("capacitors", quantity(shownAfter(a.lines.at(3), "->")));
    return a;
}

Answer coil(const Options& o, Notes& notes) {
    int16_t core = choiceId(o, "--core", coilCores, firstCoreButton, "T50-2");
    float uH = TextToFloat(fieldText(o, "--uh", 16, false, notes).c_str());
    check(CoilInductanceAccepted(uH), o, "--uh", "0.1 to 80.1 uH");

    Answer a{CoilResultLines(core, uH), {}, {}, {}};
    a.inputs.add("uh", single(uH));
    a.inputs.add("core", JsonString(coilCores[size_t(core - firstCoreButton)]));
    a.results.add("turns", quantity(shownAfter(a.lines.at(1), "->"), single(CoilTurns(core, uH))));
    addWires(a, " guage wire ->");
    return a;
}

Answer cap(const Options& o, Notes& notes) {
    int16_t multiplier = choiceId(o, "--multiplier", multipliers, firstMultiplierButton, "None");
    int16_t letter = choiceId(o, "--letter", letters, firstLetterButton, "None");
    // Judged as read, before the narrowing into the 16-bit slot.
    long digits = TextToLong(fieldText(o, "--digits", 16, true, notes).c_str());
    check(CapDigitsAccepted(digits), o, "--digits", "10 to 100");

    Answer a{CapResultLines(int16_t(digits), multiplier, letter), {}, {}, {}};
    a.inputs.add("digits", whole(digits));
    a.inputs.add("multiplier", JsonString(multipliers[size_t(multiplier - firstMultiplierButton)]));
    a.inputs.add("letter", JsonString(letters[size_t(letter - firstLetterButton)]));
    float pF = CapPicofarads(int16_t(digits), multiplier);
    a.results.add("picofarads", quantity(shownAfter(a.lines.at(1), "->"), single(pF)));
    a.results.add("microfarads", quantity(shownAfter(a.lines.at(2), "->"), number(pF * 0.000001, 9)));

    JsonObject tolerance;
    const std::string& t = a.lines.at(3).text;
    size_t arrow = t.find("->");
    tolerance.add("text", JsonString(arrow == std::string::npos ? "" : t.substr(t.find_first_not_of(' ', arrow + 2))));
    const Tolerance& tol = tolerances[size_t(letter - firstLetterButton)];
    bool inPercent = tol.percent > 0 && (tol.pF == 0 || pF > 10);
    tolerance.add("picofarads", tol.pF > 0 && !inPercent ? number(tol.pF, 3) : "null");
    tolerance.add("percent", inPercent ? number(tol.percent, 3) : "null");
    a.results.add("tolerance", tolerance.text());
    return a;
}

// The first of the VFO box's entries that its check refuses, and why, in
// the order of the box's fields.
void checkVfo(const Options& o, float F1, float F2, float CV, float C3) {
    if (VfoEntriesAccepted(F1, F2, CV, C3)) return;
    check(VfoFrequencyAccepted(F1), o, "--low", "2.5 to 10.15 MHz");
    check(VfoFrequencyAccepted(F2), o, "--high", "2.5 to 10.15 MHz");
    if (!(F2 > F1)) throw Refused{outOfRange, "--high", o.at("--high"), "not above --low " + quoted(o.at("--low"))};
    check(VfoVariationAccepted(CV), o, "--variation", "1 to 1001 pF");
    check(VfoC3Accepted(C3), o, "--c3", "1 to 2001 pF", "47.0");
}

Answer vfo(const Options& o, Notes& notes) {
    VFOINPUTS in{};
    in.coreId = choiceId(o, "--core", vfoCores, firstVfoCoreButton, "T68-6");
    // XL is set in its own box before Calculate is pressed.
    long XL = TextToLong(fieldText(o, "--xl", 8, true, notes, "160").c_str());
    check(XLAccepted(XL), o, "--xl", "70 to 250 ohms", "160");
    in.XL = int16_t(XL);
    // The box reads all four fields, then checks them together.
    in.F1 = TextToFloat(fieldText(o, "--low", 10, false, notes).c_str());
    in.F2 = TextToFloat(fieldText(o, "--high", 10, false, notes).c_str());
    in.CV = TextToFloat(fieldText(o, "--variation", 10, false, notes).c_str());
    in.C3 = TextToFloat(fieldText(o, "--c3", 10, false, notes, "47.0").c_str());
    checkVfo(o, in.F1, in.F2, in.CV, in.C3);

    VFODESIGN d = DesignVFO(in);
    Answer a{VfoResultLines(in), {}, {}, {}};
    a.inputs.add("low", single(in.F1));
    a.inputs.add("high", single(in.F2));
    a.inputs.add("variation", single(in.CV));
    a.inputs.add("c3", single(in.C3));
    a.inputs.add("core", JsonString(vfoCores[size_t(in.coreId - firstVfoCoreButton)]));
    a.inputs.add("xl", whole(in.XL));

    a.results.add("variation", quantity(shownAfter(a.lines.at(0), "variation of"), single(d.deltaC)));
    const ResultLine& values = a.lines.at(1);
    if (values.text.find("ERROR") != std::string::npos) {
        // The box shows its error line instead of the capacitors.
        a.error = values.text.substr(values.text.find_first_not_of(' '));
        a.results.add("C2", quantity({"", "pf"}, single(d.C2)));
        a.results.add("C4", quantity({"", "pf"}, single(d.C4)));
    } else {
        a.results.add("C2", quantity(shownAfter(values, "C2 ->"), single(d.C2)));
        a.results.add("C3", quantity(shownAfter(values, "C3 ->"), single(in.C3)));
        a.results.add("C4", quantity(shownAfter(values, "C4 ->"), single(d.C4)));
        a.results.add("XL", quantity(shownAfter(values, "MHz)")));
    }
    const ResultLine& coilLine = a.lines.at(3);
    a.results.add("L1", quantity(shownAfter(coilLine, "L1 ->"), single(d.UH)));
    a.results.add("turns", quantity(shownAfter(coilLine, " or "), single(d.numTurns)));
    a.results.add("tap", quantity(shownAfter(coilLine, " tap "), single(d.centerTap)));
    addWires(a, "g ->");
    return a;
}

}  // namespace

std::string JsonObject::text() const {
    // Names are escaped here but values are copied as they are, so whatever is passed to add must
    // already be valid JSON. Members keep the order in which they were added.
    std::string out = "{";
    for (size_t i = 0; i < members.size(); ++i)
        out += (i ? ", " : "") + JsonString(members[i].first) + ": " + members[i].second;
    return out + "}";
}

namespace {

// The length of the well-formed UTF-8 sequence that starts at s[i], or 0
// where the byte there starts none.
size_t utf8SequenceAt(const std::string& s, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    if (c < 0x80) return 1;
    size_t n = 0;
    unsigned char low = 0x80, high = 0xBF;  // the second byte's range
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0) low = 0xA0;   // no overlong forms
        if (c == 0xED) high = 0x9F;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) low = 0x90;
        if (c == 0xF4) high = 0x8F;  // nothing past U+10FFFF
    } else {
        return 0;
    }
    if (i + n > s.size() || byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (size_t k = 2; k < n; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return n;
}

}  // namespace

// A command line's words are bytes: one that is not UTF-8 is written as
// U+FFFD, so that the document stays JSON.
std::string JsonString(const std::string& s) {
    std::string out = "\"";
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const size_t n = utf8SequenceAt(s, i);
        if (n == 0) {
            out += "\\ufffd";
            ++i;
            continue;
        }
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        } else {
            out.append(s, i, n);
        }
        i += n;
    }
    return out + "\"";
}

size_t NumberLength(const std::string& text, bool whole) {
    size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    // Counts the digits on both sides of the point, so ".5" has length 2 while "." alone gives 0.
    // With whole set, "10.5" stops at the point and gives 2.
    size_t digits = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) ++digits;
    if (!whole && i < text.size() && text[i] == '.')
        for (++i; i < text.size() && isDigit(text[i]); ++i) ++digits;
    if (digits == 0) return 0;
    if (!whole && i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        // The exponent is tried with a separate index and taken only if it has a digit: "3e" has
        // length 1, "3e-2" length 4.
        size_t e = i + 1;
        if (e < text.size() && (text[e] == '+' || text[e] == '-')) ++e;
        if (e < text.size() && isDigit(text[e])) {
            while (e < text.size() && isDigit(text[e])) ++e;
            i = e;
        }
    }
    return i;
}

const std::vector<Calculator>& calculators() {
    // Built on the first call and kept until the program ends, so references to its entries stay
    // valid. An option that a run function reads must also be in flags or valued of its entry, or
    // parseOptions rejects it beforehand.
    static const std::vector<Calculator> all = {
        {"power",
         "power --volts V [--rms | --pp] [--ohms R]\n"
         "    voltage measured across a load: 0.01 to 40.1 V, where 0.01 itself is refused (the box\n"
         "    stores it just below 0.01); peak to peak (--pp, the default) or RMS; the load 1 to 2001\n"
         "    ohms (default 50.0)",
         {"--rms", "--pp"},
         {"--volts", "--ohms"},
         power},
        {"diplexer", "diplexer --mhz F\n    the intermediate frequency, 1 to 30 MHz", {}, {"--mhz"}, diplexer},
        {"coil",
         "coil --uh L [--core CORE]\n"
         "    the inductance, 0.1 to 80.1 uH, on one of T37-2 T37-6 T44-2 T44-6 T50-2 T50-6\n"
         "    T50-7 T68-2 T68-6 T68-7 T80-2 T80-6 (default T50-2)",
         {},
         {"--uh", "--core"},
         coil},
        {"cap",
         "cap --digits NN [--multiplier M] [--letter T]\n"
         "    the code's two digits, 10 to 100; the multiplier None 0 1 2 3 4 5 8 9 and the\n"
         "    tolerance letter None B C D F G H J K M (both default None)",
         {},
         {"--digits", "--multiplier", "--letter"},
         cap},
        {"vfo",
         "vfo --low F1 --high F2 --variation CV [--c3 C3] [--core CORE] [--xl XL]\n"
         "    the tuning range, 2.5 to 10.15 MHz with F2 above F1; the variation of C1, 1 to 1001 pF;\n"
         "    C3, 1 to 2001 pF (default 47.0); the core T44-6 T50-6 T50-7 T68-6 T68-7 T80-6\n"
         "    (default T68-6); the reactance of L1 at F1, 70 to 250 ohms (default 160)",
         {},
         {"--low", "--high", "--variation", "--c3", "--core", "--xl"},
         vfo},
    };
    return all;
}

}  // namespace calccli
