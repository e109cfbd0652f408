// tolvane-calc: the calculators of Tolvane on the command line.
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

#include "calc_cli/calculators.h"
#include "calc_cli/report.h"

namespace {

using calccli::Calculator;
using calccli::UsageError;

// The exit statuses, as the manual page lists them.
constexpr int refused = 1;
constexpr int wrongCommandLine = 2;
constexpr int designError = 3;
constexpr int notWritten = 4;
constexpr int internalFault = 70;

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
    for (const Calculator& c : calccli::calculators()) text += std::string("  ") + c.help + "\n";
    return text;
}

// Writes all of text to standard output; a write the system refuses (a full
// disk, a closed pipe) is said on standard error and gives its own status.
int written(const std::string& text, int status) {
    if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0) return status;
    std::fprintf(stderr, "tolvane-calc: cannot write the output: %s\n", std::strerror(errno));
    return notWritten;
}

bool contains(const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

bool asksForHelp(int argc, char** argv) {
    for (int i = 2; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) return true;
    return false;
}

// The options after the subcommand, each --option value or --option=value;
// --json is taken out into json.
calccli::Options parseOptions(const Calculator& c, int argc, char** argv, bool& json) {
    calccli::Options options;
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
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
            if (i + 1 >= argc) throw UsageError(a + " needs a value");
            value = argv[++i];
        }
        options[a] = value;
    }
    return options;
}

int calculate(const Calculator& c, int argc, char** argv) {
    bool json = false;
    calccli::Options options = parseOptions(c, argc, argv, json);
    calccli::Notes notes;
    std::optional<calccli::Answer> answer = c.run(options, notes);
    for (const std::string& note : notes) std::fprintf(stderr, "tolvane-calc: %s\n", note.c_str());
    if (!answer) {
        std::fprintf(stderr, "%s\n", calccli::InputErrorText().c_str());
        return refused;
    }
    int status = answer->error.empty() ? 0 : designError;
    return written(json ? calccli::JsonText(c.name, *answer) : calccli::LinesText(*answer), status);
}

}  // namespace

int main(int argc, char** argv) {
    // A closed pipe is a failed write to report, not a silent end.
#ifdef SIGPIPE
    std::signal(SIGPIPE, SIG_IGN);
#endif
    if (argc < 2) {
        std::fputs(usage().c_str(), stderr);
        return wrongCommandLine;
    }
    std::string name = argv[1];
    if (name == "--help" || name == "-h") return written(usage(), 0);
    if (name == "--version") return written("tolvane-calc " TOLVANE_VERSION "\n", 0);
    const auto& all = calccli::calculators();
    auto c = std::find_if(all.begin(), all.end(), [&](const Calculator& k) { return name == k.name; });
    if (c == all.end()) {
        std::fprintf(stderr, "tolvane-calc: unknown calculator %s (see tolvane-calc --help)\n", name.c_str());
        return wrongCommandLine;
    }
    if (asksForHelp(argc, argv)) return written(std::string("usage: tolvane-calc ") + c->help + "\n", 0);
    try {
        return calculate(*c, argc, argv);
    } catch (const UsageError& e) {
        std::fprintf(stderr, "tolvane-calc: %s (see tolvane-calc %s --help)\n", e.what(), c->name);
        return wrongCommandLine;
    } catch (const std::logic_error& e) {
        // A result line this program cannot take its numbers from.
        std::fprintf(stderr, "tolvane-calc: internal fault: %s\n", e.what());
        return internalFault;
    }
}
