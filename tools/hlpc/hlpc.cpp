// tolvane_hlpc SOURCE OUT: compiles help source text into a help file.
// Errors are printed as FILE:LINE: message, and the exit status is then 1.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "hlpc/help_source.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: tolvane_hlpc SOURCE OUT\n";
        return 2;
    }
    const std::string sourcePath = argv[1];
    const std::string outPath = argv[2];

    std::ifstream in(sourcePath, std::ios::binary);
    if (!in) {
        std::cerr << sourcePath << ": cannot be read\n";
        return 1;
    }
    std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    hlpc::Compiled compiled = hlpc::compileHelpSource(source);
    if (!compiled.file) {
        for (const hlpc::Diagnostic& d : compiled.errors)
            std::cerr << sourcePath << ':' << d.line << ": " << d.message << '\n';
        // No stale output may pass for the result of this source.
        std::remove(outPath.c_str());
        return 1;
    }

    std::string bytes = help::writeHelpFile(*compiled.file);
    std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    out.close();
    if (!out) {
        std::cerr << outPath << ": cannot be written\n";
        std::remove(outPath.c_str());
        return 1;
    }
    return 0;
}
