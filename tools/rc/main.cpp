// tolvane_rc: compiles a resource script into a C++ source file.
//
//   tolvane_rc [-I DIR]... -o OUT.cpp -n FUNCTION_NAME SCRIPT.rc
//
// Errors are printed as "FILE:LINE: message"; the exit status is then 1 and
// OUT.cpp is left as it was.

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "rc/compile_error.h"
#include "rc/cpp_output.h"
#include "rc/script_parser.h"
#include "rc/token_stream.h"

namespace {

// What the command line asked for. A string left empty means the argument was not given, and
// parseArguments() relies on that when it looks for missing or repeated ones.
struct Options {
    std::vector<std::string> includeDirs;
    std::string output, functionName, script;
};

// The casts to unsigned char matter because the <cctype> functions are undefined for negative char
// values.
bool isIdentifier(const std::string& s) {
    if (s.empty() || std::isdigit(static_cast<unsigned char>(s[0]))) return false;
    for (char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

// Returns false on the first argument it cannot accept, and main() then prints the usage line. By
// then options may be partly filled, so it is only used after a true result.
bool parseArguments(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the next argument whatever it looks like and moves i past it, so the loop does not
        // read it again as the script name.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        // Must be tested before the prefix form below, which would also match a bare "-I" and add
        // an empty directory.
        if (arg == "-I") {
            std::string dir;
            if (!value(dir)) return false;
            options.includeDirs.push_back(dir);
        } else if (arg.rfind("-I", 0) == 0) {
            options.includeDirs.push_back(arg.substr(2));
        } else if (arg == "-o") {
            if (!value(options.output)) return false;
        } else if (arg == "-n") {
            if (!value(options.functionName)) return false;
        } else if (!arg.empty() && arg[0] == '-') {
            return false;
        } else {
            // A second script name is an error; only one script is compiled per run.
            if (!options.script.empty()) return false;
            options.script = arg;
        }
    }
    return !options.output.empty() && isIdentifier(options.functionName) && !options.script.empty();
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseArguments(argc, argv, options)) {
        std::cerr << "usage: tolvane_rc [-I DIR]... -o OUT.cpp -n FUNCTION_NAME SCRIPT.rc\n";
        return 1;
    }
    try {
        rc::TokenStream tokens(options.includeDirs);
        tokens.openScript(options.script);
        // The whole script is compiled before any file is opened for writing, so a script error
        // leaves the disk untouched.
        std::vector<rc::Resource> resources = rc::compileScript(tokens);

        // Written beside the output and renamed, so that a failed run never
        // leaves a partial file that looks up to date.
        std::string temporary = options.output + ".tmp";
        {
            // The enclosing block closes the stream before the rename, since some systems refuse
            // to rename an open file.
            std::ofstream out(temporary, std::ios::binary);
            rc::writeResourceSource(out, resources, options.functionName,
                                    std::filesystem::path(options.script).filename().string());
            // One check covers opening, writing and flushing, because a stream that failed earlier
            // stays failed. Without the flush, a full disk might only show up in the destructor,
            // unnoticed.
            if (!out.flush()) {
                std::cerr << options.output << ": cannot write the output\n";
                return 1;
            }
        }
        std::error_code ec;
        std::filesystem::rename(temporary, options.output, ec);
        if (ec) {
            std::cerr << options.output << ": cannot write the output: " << ec.message() << "\n";
            return 1;
        }
    } catch (const rc::CompileError& e) {
        // Errors that belong to no particular line are printed with the file name alone.
        if (e.line() > 0) std::cerr << e.file() << ":" << e.line() << ": " << e.what() << "\n";
        else
            std::cerr << e.file() << ": " << e.what() << "\n";
        return 1;
    }
    return 0;
}
