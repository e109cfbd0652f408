// Any bytes as a resource script: compiled, or refused with a CompileError.
// The script lies in a folder of its own with the program's pictures beside
// it, so that its BITMAP and ICON statements and its #includes find real
// files. A file name with '/' could reach outside that folder: a script
// whose strings or directives, as the compiler's own lexer reads them, hold
// one is passed over (macros are directives, so their values are seen too).
#include <unistd.h>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/rc/compile_error.h"
#include "tools/rc/cpp_output.h"
#include "tools/rc/lexer.h"
#include "tools/rc/script_parser.h"
#include "tools/rc/token_stream.h"

namespace fs = std::filesystem;

namespace {

// Made once, removed when the fuzzer ends.
struct ScriptFolder {
    fs::path dir;
    ScriptFolder() {
        dir = fs::temp_directory_path() / ("tolvane-rc-fuzz-" + std::to_string(getpid()));
        fs::create_directories(dir);
        for (const fs::directory_entry& e : fs::directory_iterator(TOLVANE_PICTURES_DIR))
            fs::copy_file(e.path(), dir / e.path().filename(), fs::copy_options::overwrite_existing);
    }
    ~ScriptFolder() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

bool namesOnlyFilesHere(const std::string& script) {
    const std::string file = "script.rc";
    rc::Lexer lexer(file, script, rc::Lexer::Mode::Script);
    try {
        for (rc::Token t = lexer.next(); t.kind != rc::Token::Kind::End; t = lexer.next())
            if ((t.kind == rc::Token::Kind::String || t.kind == rc::Token::Kind::Directive) &&
                t.text.find_first_of("/\\") != std::string::npos)
                return false;
    } catch (const rc::CompileError&) {
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ScriptFolder folder;
    std::string script(reinterpret_cast<const char*>(data), size);
    if (!namesOnlyFilesHere(script)) return 0;
    fs::path path = folder.dir / "script.rc";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << script;
    }
    try {
        rc::TokenStream tokens({folder.dir.string()});
        tokens.openScript(path.string());
        std::vector<rc::Resource> resources = rc::compileScript(tokens);
        std::ostringstream source;
        rc::writeResourceSource(source, resources, "fuzzResources", "script.rc");
    } catch (const rc::CompileError&) {
    }
    return 0;
}
