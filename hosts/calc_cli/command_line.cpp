#include "calc_cli/command_line.h"

#include <algorithm>
#include <stdexcept>

#include "calc_cli/calculators.h"
#include "calc_cli/report.h"

namespace calccli {

namespace {

std::string usage() {
    std::string text =
        "usage: tolvane-calc CALCULATOR OPTIONS [--as-typed] [--json]\n"
        "       tolvane-calc [CALCULATOR] --help | --version\n"
        "Prints the lines of the calculator's result box, one per line; with --json, one JSON object\n"
        "with the values read, every result as a number and the lines, or why the entry was refused;\n"
        "--json may stand anywhere on the line, before the calculator too.\n"
        "An option's value follows it (--volts 10) or an equals sign (--volts=10), and is a number\n"
        "and nothing else; with --as-typed it is read as the box reads a field (1,5 is 1).\n"
        "Exit status: 0 done; 1 the input box refuses an entry (the program's input-error text and\n"
        "the option's range on standard error); 2 a wrong command line or a value that is not a\n"
        "number; 3 the result box reports the design as an error; 4 the output could not be\n"
        "written; 70 an internal fault.\n\n"
        "calculators:\n";
    for (const Calculator& c : calculators()) text += std::string("  ") + c.help + "\n";
    return text;
}

bool contains(const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

bool asksForHelp(const std::vector<std::string>& args) {
    return std::any_of(args.begin() + 1, args.end(), [](const std::string& a) { return a == "--help" || a == "-h"; });
}

// The options after the subcommand, each --option value or --option=value;
// --json is taken out into json (which an earlier --json may have set);
// --as-typed stays among them.
Options parseOptions(const Calculator& c, const std::vector<std::string>& args, bool& json) {
    Options options;
    for (size_t i = 1; i < args.size(); ++i) {
        std::string a = args[i];
        std::string value;
        size_t equals = a.find('=');
        bool joined = a.rfind("--", 0) == 0 && equals != std::string::npos;
        if (joined) {
            value = a.substr(equals + 1);
            a.resize(equals);
        }
        bool flag = a == "--json" || a == "--as-typed" || contains(c.flags, a);
        if (!flag && !contains(c.valued, a)) throw UsageError("unknown option " + a + " for " + c.name);
        if (flag && joined) throw UsageError(a + " takes no value");
        if (a == "--json") {
            json = true;
            continue;
        }
        if (options.count(a)) throw UsageError(a + " given twice");
        if (!flag && !joined) {
            if (i + 1 >= args.size()) throw UsageError(a + " needs a value");
            value = args[++i];
        }
        options[a] = value;
    }
    return options;
}

// Whether --json is among the arguments, for a command line that is wrong
// elsewhere.
bool asksForJson(const std::vector<std::string>& args) {
    return std::find(args.begin() + 1, args.end(), "--json") != args.end();
}

// A refused entry: the box's input error and the option's range on standard
// error, or the one line of a value that is not a number; with --json, the
// refusal's document on standard output as well.
void refusal(const Calculator& c, const Refused& r, bool json, Outcome& outcome) {
    if (r.status == outOfRange) outcome.err += InputErrorText() + "\n";
    outcome.err += "tolvane-calc: " + r.option + " \"" + r.value + "\": " + r.reason + "\n";
    outcome.status = r.status;
    if (json) outcome.out = RefusalJson(c.name, r);
}

Outcome calculate(const Calculator& c, const std::vector<std::string>& args, bool json) {
    Options options = parseOptions(c, args, json);
    Notes notes;
    Outcome outcome;
    try {
        Answer answer = c.run(options, notes);
        for (const std::string& note : notes) outcome.err += "tolvane-calc: " + note + "\n";
        outcome.status = answer.error.empty() ? 0 : kDesignError;
        outcome.out = json ? JsonText(c.name, answer) : LinesText(answer);
    } catch (const Refused& r) {
        for (const std::string& note : notes) outcome.err += "tolvane-calc: " + note + "\n";
        refusal(c, r, json, outcome);
    }
    return outcome;
}

}  // namespace

Outcome runCommandLine(const std::vector<std::string>& words) {
    // A --json before the calculator counts as one among its options; the
    // arguments are then read from the calculator's name on.
    const auto named = std::find_if(words.begin(), words.end(), [](const std::string& w) { return w != "--json"; });
    const bool jsonBefore = named != words.begin();
    const std::vector<std::string> args(named, words.end());
    if (args.empty()) return {kWrongCommandLine, "", usage()};
    const std::string& name = args[0];
    if (name == "--help" || name == "-h") return {0, usage(), ""};
    if (name == "--version") return {0, "tolvane-calc " TOLVANE_VERSION "\n", ""};
    const auto& all = calculators();
    auto c = std::find_if(all.begin(), all.end(), [&](const Calculator& k) { return name == k.name; });
    if (c == all.end())
        return {kWrongCommandLine, "", "tolvane-calc: unknown calculator " + name + " (see tolvane-calc --help)\n"};
    if (asksForHelp(args)) return {0, std::string("usage: tolvane-calc ") + c->help + "\n", ""};
    try {
        return calculate(*c, args, jsonBefore);
    } catch (const UsageError& e) {
        return {kWrongCommandLine, jsonBefore || asksForJson(args) ? UsageJson(c->name, e.what()) : "",
                "tolvane-calc: " + std::string(e.what()) + " (see tolvane-calc " + c->name + " --help)\n"};
    } catch (const std::logic_error& e) {
        // A result line this program cannot take its numbers from.
        return {kInternalFault, "", "tolvane-calc: internal fault: " + std::string(e.what()) + "\n"};
    }
}

}  // namespace calccli
