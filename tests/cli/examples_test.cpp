// Every example of the README and of tolvane-calc's manual page runs as
// printed: a "$ COMMAND" line and the lines under it are a command and what
// it prints; in a block without prompts, the lines that run the programs
// must just succeed.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "tests/cli/run_command.h"

namespace {

struct Example {
    std::string command;
    std::string output;  // standard output and standard error as printed
    bool transcript;     // false: only its success is checked
};

bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// The examples in a list of lines of one example block.
void collect(const std::vector<std::string>& block, std::vector<Example>& examples) {
    bool prompts = false;
    for (const std::string& line : block) prompts = prompts || startsWith(line, "$ ");
    for (const std::string& line : block) {
        if (startsWith(line, "$ ")) examples.push_back({line.substr(2), "", true});
        else if (prompts && !examples.empty())
            examples.back().output += line + "\n";
        else if (!prompts && (startsWith(line, "build/tolvane") || startsWith(line, "printf ")))
            examples.push_back({line, "", false});
    }
}

// The README's sh blocks.
std::vector<Example> readmeExamples(const std::string& text) {
    std::vector<Example> examples;
    std::vector<std::string> block;
    bool inside = false;
    for (const std::string& line : lines(text)) {
        if (!inside && line == "```sh") {
            inside = true;
            block.clear();
        } else if (inside && line == "```") {
            inside = false;
            collect(block, examples);
        } else if (inside) {
            block.push_back(line);
        }
    }
    return examples;
}

// The text of a manual page's line as man shows it: "\-" is "-", "\e" "\".
std::string unescape(const std::string& line) {
    std::string out;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '-' || line[i + 1] == 'e')) {
            out += line[i + 1] == '-' ? '-' : '\\';
            ++i;
        } else {
            out += line[i];
        }
    }
    return out;
}

// The manual page's .nf ... .fi blocks.
std::vector<Example> manualExamples(const std::string& text) {
    std::vector<Example> examples;
    std::vector<std::string> block;
    bool inside = false;
    for (const std::string& line : lines(text)) {
        if (line == ".nf") {
            inside = true;
            block.clear();
        } else if (line == ".fi") {
            inside = false;
            collect(block, examples);
        } else if (inside) {
            block.push_back(unescape(line));
        }
    }
    return examples;
}

std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}

// Runs the example in a folder of its own, with build/ the build folder and
// tolvane-calc on the PATH.
void check(const Example& e, const std::string& source) {
    std::string program = TOLVANE_CALC;
    std::string buildDir = program.substr(0, program.rfind('/'));
    TempFolder folder;
    std::ofstream(folder.file("example.sh"))
        << "exec 2>&1\ncd '" << folder.path << "'\nPATH='" << buildDir << "':$PATH\n"
        << replaceAll(e.command, "build/", buildDir + "/") << "\n";
    CommandResult r = runCommand("sh", "'" + folder.file("example.sh") + "'");
    EXPECT_EQ(r.status, 0) << source << ": " << e.command << "\n" << r.out;
    if (e.transcript) {
        EXPECT_EQ(r.out, e.output) << source << ": " << e.command;
    }
}

TEST(Examples, OfTheReadmeRunAsPrinted) {
    std::vector<Example> examples = readmeExamples(readFile(TOLVANE_SOURCE_DIR "/README.md"));
    ASSERT_FALSE(examples.empty());
    for (const Example& e : examples) check(e, "README.md");
}

TEST(Examples, OfTheManualPageRunAsPrinted) {
    std::vector<Example> examples = manualExamples(readFile(TOLVANE_SOURCE_DIR "/packaging/tolvane-calc.1"));
    ASSERT_FALSE(examples.empty());
    for (const Example& e : examples) check(e, "tolvane-calc.1");
}

}  // namespace
