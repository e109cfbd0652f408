// tolvane-calc: the calculators of Tolvane on the command line.
#include <algorithm>
#include <iostream>
#include <string>

#include "hosts/calc_cli/calculators.h"
#include "hosts/calc_cli/report.h"

namespace {

using calccli::Calculator;
using calccli::UsageError;

void usage(std::ostream& out)
{
    out << "usage: tolvane-calc CALCULATOR OPTIONS [--json]\n"
           "Prints the lines of the calculator's result box, one per line; with --json, the lines\n"
           "and the values as JSON. An entry the input box refuses gives the program's input-error\n"
           "text on standard error and exit status 1; a wrong command line gives exit status 2.\n\n"
           "calculators:\n";
    for (const Calculator& c : calccli::calculators()) out << "  " << c.help << "\n";
}

bool contains(const std::vector<std::string>& list, const std::string& s)
{
    return std::find(list.begin(), list.end(), s) != list.end();
}

// The options after the subcommand; --json is taken out into json.
calccli::Options parseOptions(const Calculator& c, int argc, char** argv, bool& json)
{
    calccli::Options options;
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--json") {
            json = true;
            continue;
        }
        if (!contains(c.flags, a) && !contains(c.valued, a))
            throw UsageError("unknown option " + a + " for " + c.name);
        if (options.count(a)) throw UsageError(a + " given twice");
        if (contains(c.flags, a)) {
            options[a] = "";
        } else {
            if (i + 1 >= argc) throw UsageError(a + " needs a value");
            options[a] = argv[++i];
        }
    }
    return options;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        usage(std::cerr);
        return 2;
    }
    std::string name = argv[1];
    if (name == "--help" || name == "-h") {
        usage(std::cout);
        return 0;
    }
    const auto& all = calccli::calculators();
    auto c = std::find_if(all.begin(), all.end(), [&](const Calculator& k) { return name == k.name; });
    if (c == all.end()) {
        std::cerr << "tolvane-calc: unknown calculator " << name << " (see tolvane-calc --help)\n";
        return 2;
    }
    try {
        if (argc == 3 && std::string(argv[2]) == "--help") {
            std::cout << "usage: tolvane-calc " << c->help << "\n";
            return 0;
        }
        bool json = false;
        calccli::Options options = parseOptions(*c, argc, argv, json);
        std::optional<calccli::Answer> answer = c->run(options);
        if (!answer) {
            std::cerr << calccli::inputErrorText() << "\n";
            return 1;
        }
        if (json)
            calccli::printJson(std::cout, c->name, *answer);
        else
            calccli::printLines(std::cout, *answer);
        return 0;
    } catch (const UsageError& e) {
        std::cerr << "tolvane-calc: " << e.what() << " (see tolvane-calc " << c->name << " --help)\n";
        return 2;
    }
}
