#include "calc_cli/command_line.h"

#include <algorithm>
#include <stdexcept>

#include "calc_cli/calculators.h"
#include "calc_cli/report.h"

namespace calccli {

namespace {

std::string usage() {
    std::string text =
        "usage: tolvane-calc CALCULATOR OPTIONS [--json]\n"
        "       tolvane-calc [CALCULATOR] --help | --version\n"
        "Prints the lines of the calculator's result box, one per line; with --json, one JSON object\n"
        "with the values read, every result as a number and the lines. An option's value follows it\n"
        "(--volts 10) or an equals sign (--volts=10).\n"
        "Exit status: 0 done; 1 the input box refuses an entry (the program's input-error text on\n"
        "standard error); 2 a wrong command line; 3 the result box reports the design as an error;\n"
        "4 the output could not be written; 70 an internal fault.\n\n"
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
// --json is taken out into json.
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
        bool flag = a == "--json" || contains(c.flags, a);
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

Outcome calculate(const Calculator& c, const std::vector<std::string>& args) {
    bool json = false;
    Options options = parseOptions(c, args, json);
    Notes notes;
    std::optional<Answer> answer = c.run(options, notes);
    Outcome outcome;
    for (const std::string& note : notes) outcome.err += "tolvane-calc: " + note + "\n";
    if (!answer) {
        outcome.err += InputErrorText() + "\n";
        outcome.status = kRefused;
        return outcome;
    }
    outcome.status = answer->error.empty() ? 0 : kDesignError;
    outcome.out = json ? JsonText(c.name, *answer) : LinesText(*answer);
    return outcome;
}

}  // namespace

Outcome runCommandLine(const std::vector<std::string>& args) {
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
        return calculate(*c, args);
    } catch (const UsageError& e) {
        return {kWrongCommandLine, "",
                "tolvane-calc: " + std::string(e.what()) + " (see tolvane-calc " + c->name + " --help)\n"};
    } catch (const std::logic_error& e) {
        // A result line this program cannot take its numbers from.
        return {kInternalFault, "", "tolvane-calc: internal fault: " + std::string(e.what()) + "\n"};
    }
}

}  // namespace calccli
