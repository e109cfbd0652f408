#include "hosts/calc_cli/calculators.h"

#include <array>
#include <cstdio>
#include <strings.h>

#include "calc/cap_lines.h"
#include "calc/coil_lines.h"
#include "calc/diplexer_lines.h"
#include "calc/number_text.h"
#include "calc/power_lines.h"
#include "calc/vfo_design.h"

namespace calccli {
namespace {

// The option's text as the box's GetDlgItemText leaves it in a buffer of
// bufferSize characters: at most bufferSize - 1 of them.
std::string fieldText(const Options& o, const std::string& name, size_t bufferSize, const char* byDefault = nullptr)
{
    auto it = o.find(name);
    if (it == o.end()) {
        if (!byDefault) throw UsageError("missing " + name);
        return byDefault;
    }
    return it->second.substr(0, bufferSize - 1);
}

// The button id of a named choice: the first name has id firstId.
template <size_t N>
int16_t choiceId(const Options& o, const std::string& option, const std::array<const char*, N>& names,
                 int16_t firstId, const char* byDefault)
{
    auto it = o.find(option);
    std::string name = it == o.end() ? byDefault : it->second;
    for (size_t i = 0; i < N; ++i)
        if (strcasecmp(name.c_str(), names[i]) == 0) return int16_t(firstId + int(i));
    throw UsageError("unknown " + option + " choice '" + name + "'");
}

Value number(const char* name, double v, int digits)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.*g", digits, v);
    return {name, text};
}

Value single(const char* name, float v) { return number(name, v, 9); }
Value whole(const char* name, long v) { return number(name, double(v), 10); }
Value text(const char* name, const char* v) { return {name, std::string("\"") + v + "\""}; }

const std::array<const char*, 12> coilCores = {"T37-2", "T37-6", "T44-2", "T44-6", "T50-2", "T50-6",
                                               "T50-7", "T68-2", "T68-6", "T68-7", "T80-2", "T80-6"};
const std::array<const char*, 6> vfoCores = {"T44-6", "T50-6", "T50-7", "T68-6", "T68-7", "T80-6"};
const std::array<const char*, 9> multipliers = {"None", "0", "1", "2", "3", "4", "5", "8", "9"};
const std::array<const char*, 10> letters = {"None", "B", "C", "D", "F", "G", "H", "J", "K", "M"};

std::optional<Answer> power(const Options& o)
{
    if (o.count("--rms") && o.count("--pp")) throw UsageError("--rms and --pp exclude each other");
    int16_t voltType = o.count("--rms") ? rmsButton : pkToPkButton;
    float volts = TextToFloat(fieldText(o, "--volts", 10).c_str());
    if (!PowerVoltageAccepted(volts)) return std::nullopt;
    float ohms = TextToFloat(fieldText(o, "--ohms", 10, "50.0").c_str());
    if (!PowerImpedanceAccepted(ohms)) return std::nullopt;
    return Answer{PowerResultLines(voltType, volts, ohms),
                  {text("voltType", voltType == rmsButton ? "RMS" : "pk to pk"), single("volts", volts),
                   single("ohms", ohms)}};
}

std::optional<Answer> diplexer(const Options& o)
{
    float mhz = TextToFloat(fieldText(o, "--mhz", 12).c_str());
    if (!DipFrequencyAccepted(mhz)) return std::nullopt;
    return Answer{DiplexerResultLines(mhz), {single("mhz", mhz)}};
}

std::optional<Answer> coil(const Options& o)
{
    int16_t core = choiceId(o, "--core", coilCores, firstCoreButton, "T50-2");
    float uH = TextToFloat(fieldText(o, "--uh", 16).c_str());
    if (!CoilInductanceAccepted(uH)) return std::nullopt;
    return Answer{CoilResultLines(core, uH), {text("core", coilCores[size_t(core - firstCoreButton)]), single("uH", uH)}};
}

std::optional<Answer> cap(const Options& o)
{
    int16_t multiplier = choiceId(o, "--multiplier", multipliers, firstMultiplierButton, "None");
    int16_t letter = choiceId(o, "--letter", letters, firstLetterButton, "None");
    // Judged as read, before the narrowing into the 16-bit slot.
    long digits = TextToLong(fieldText(o, "--digits", 16).c_str());
    if (!CapDigitsAccepted(digits)) return std::nullopt;
    return Answer{CapResultLines(int16_t(digits), multiplier, letter),
                  {whole("digits", digits), text("multiplier", multipliers[size_t(multiplier - firstMultiplierButton)]),
                   text("letter", letters[size_t(letter - firstLetterButton)])}};
}

std::optional<Answer> vfo(const Options& o)
{
    VFOINPUTS in{};
    in.coreId = choiceId(o, "--core", vfoCores, firstVfoCoreButton, "T68-6");
    // XL is set in its own box before Calculate is pressed.
    long XL = TextToLong(fieldText(o, "--xl", 8, "160").c_str());
    if (!XLAccepted(XL)) return std::nullopt;
    in.XL = int16_t(XL);
    // The box reads all four fields, then checks them together.
    in.F1 = TextToFloat(fieldText(o, "--low", 10).c_str());
    in.F2 = TextToFloat(fieldText(o, "--high", 10).c_str());
    in.CV = TextToFloat(fieldText(o, "--variation", 10).c_str());
    in.C3 = TextToFloat(fieldText(o, "--c3", 10, "47.0").c_str());
    if (!VfoEntriesAccepted(in.F1, in.F2, in.CV, in.C3)) return std::nullopt;
    VFODESIGN d = DesignVFO(in);
    return Answer{VfoResultLines(in),
                  {text("core", vfoCores[size_t(in.coreId - firstVfoCoreButton)]), whole("XL", in.XL),
                   single("F1", in.F1), single("F2", in.F2), single("CV", in.CV), single("C3", in.C3),
                   single("UH", d.UH), whole("calcAl", d.calcAl), single("numTurns", d.numTurns),
                   single("centerTap", d.centerTap), single("pfLow", d.pfLow), single("pfHigh", d.pfHigh),
                   single("x", d.x), single("deltaC", d.deltaC), number("y", d.y, 17), single("C2", d.C2),
                   single("C4", d.C4)}};
}

}  // namespace

const std::vector<Calculator>& calculators()
{
    static const std::vector<Calculator> all = {
        {"power",
         "power --volts V [--rms | --pp] [--ohms R]\n"
         "    voltage measured across a load: 0.01 to 40.1 V, peak to peak (--pp, the default) or RMS;\n"
         "    the load 1 to 2001 ohms (default 50.0)",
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
