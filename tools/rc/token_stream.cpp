/*
 * Turns a stack of open files into one flat run of tokens. next() serves a peeked token first and
 * otherwise draws from raw(), which uses up pending macro expansions before it reads on in the
 * innermost file. raw() also carries out directive lines and drops tokens in branches not taken,
 * so callers see neither. When next() meets a macro's name it pushes the macro's tokens as a new
 * expansion and draws again, so names inside a value expand in turn. Until openScript() is called
 * the stream gives only End tokens.
 */
#include "rc/token_stream.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "rc/compile_error.h"

namespace rc {
namespace {

// Counts the script itself, so a file that keeps including itself is stopped when a 17th would be
// open.
constexpr size_t maxIncludeDepth = 16;
constexpr size_t maxExpansionDepth = 64;

// An empty file gives an empty string, not nullopt: inserting nothing sets the fail bit on bytes,
// while the check looks at in.
std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return bytes.str();
}

// The cast matters because isalnum is undefined for negative char values, which bytes above 127
// can be.
bool isIdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Splits "name rest" at the end of the leading identifier.
std::pair<std::string, std::string> splitWord(const std::string& text) {
    size_t end = 0;
    while (end < text.size() && isIdentifierChar(text[end])) ++end;
    // Only blanks between the two parts are dropped: "define WIDTH 40" gives "define" and "WIDTH
    // 40". Text that starts with another character gives an empty first word.
    size_t restStart = end;
    while (restStart < text.size() && (text[restStart] == ' ' || text[restStart] == '\t')) ++restStart;
    return {text.substr(0, end), text.substr(restStart)};
}

// The extension is compared in lower case, so APP.H counts as a header too.
Lexer::Mode modeFor(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
    for (const char* header : {".h", ".hh", ".hpp", ".c", ".cc", ".cpp"})
        if (ext == header) return Lexer::Mode::Header;
    return Lexer::Mode::Script;
}

}  // namespace

TokenStream::TokenStream(std::vector<std::string> includeDirs) : includeDirs_(std::move(includeDirs)) {
    // Gives the predefined macro and the initial End token a file name to point to, so that their
    // file pointers are never null.
    fileNames_.push_back("<built-in>");
    macros_["RC_INVOKED"] = Macro{"1", &fileNames_.back(), 0};
    end_.file = &fileNames_.back();
}

void TokenStream::openScript(const std::string& path) { open(path, Lexer::Mode::Script, nullptr); }

void TokenStream::open(const std::string& path, Lexer::Mode mode, const Token* includedBy) {
    std::optional<std::string> bytes = readFile(path);
    if (!bytes) {
        if (includedBy)
            throw CompileError(*includedBy->file, includedBy->line, "cannot open include file '" + path + "'");
        throw CompileError(path, 0, "cannot open the script");
    }
    if (sources_.size() >= maxIncludeDepth)
        throw CompileError(*includedBy->file, includedBy->line, "#include nested too deeply");
    // The name goes in before the lexer is built, because the lexer is handed the stored string.
    // Adding to a deque leaves references to its elements valid.
    fileNames_.push_back(path);
    sources_.push_back(
        Source{std::make_unique<Lexer>(fileNames_.back(), std::move(*bytes), mode), mode, conditionals_.size()});
}

std::optional<std::string> TokenStream::findFile(const std::string& name, const std::string& namingFile) const {
    namespace fs = std::filesystem;
    // With an error code the checks don't throw; a path that cannot be examined counts as not
    // found.
    std::error_code ec;
    fs::path given(name);
    if (given.is_absolute()) return fs::is_regular_file(given, ec) ? std::optional(name) : std::nullopt;
    std::vector<fs::path> candidates{fs::path(namingFile).parent_path() / given};
    for (const std::string& dir : includeDirs_) candidates.push_back(fs::path(dir) / given);
    for (const fs::path& candidate : candidates)
        if (fs::is_regular_file(candidate, ec)) return candidate.string();
    return std::nullopt;
}

// The reference is good only until the following next(), which moves the token out.
const Token& TokenStream::peek() {
    if (!peeked_) peeked_ = next();
    return *peeked_;
}

bool TokenStream::expanding(const std::string& macro) const {
    for (const Expansion& e : expansions_)
        if (e.macro == macro) return true;
    return false;
}

// The value is lexed anew at each use, and names in it are looked up only then, so a later #define
// of such a name changes the result.
std::vector<Token> TokenStream::expand(const Macro& macro, const Token& use) const {
    Lexer lexer(*macro.file, macro.value, Lexer::Mode::Script, macro.line);
    std::vector<Token> tokens;
    for (Token t = lexer.next(); t.kind != Token::Kind::End; t = lexer.next()) {
        if (t.kind == Token::Kind::Directive) throw CompileError(*macro.file, macro.line, "unexpected '#' in a macro");
        // Errors in the expanded tokens are reported where the macro is used.
        t.file = use.file;
        t.line = use.line;
        tokens.push_back(std::move(t));
    }
    return tokens;
}

Token TokenStream::next() {
    if (peeked_) {
        Token t = std::move(*peeked_);
        peeked_.reset();
        return t;
    }
    for (;;) {
        Token t = raw();
        // A name inside its own expansion is returned as it stands, which ends cycles: with A
        // defined as B and B as A, reading A gives the identifier A. A used-up expansion stays on
        // the stack until the next raw(), so this holds for its last token as well.
        if (t.kind != Token::Kind::Identifier || expanding(t.text)) return t;
        auto macro = macros_.find(t.text);
        if (macro == macros_.end()) return t;
        if (expansions_.size() >= maxExpansionDepth) throw CompileError(*t.file, t.line, "macros nested too deeply");
        expansions_.push_back(Expansion{t.text, expand(macro->second, t)});
    }
}

Token TokenStream::raw() {
    for (;;) {
        while (!expansions_.empty()) {
            Expansion& e = expansions_.back();
            if (e.pos < e.tokens.size()) return e.tokens[e.pos++];
            expansions_.pop_back();
        }
        if (sources_.empty()) return end_;
        Source& source = sources_.back();
        Token t = source.lexer->next();
        if (t.kind == Token::Kind::End) {
            // More conditionals than at entry means this file left one open; the innermost is
            // reported.
            if (conditionals_.size() > source.conditionalDepth)
                throw CompileError(*t.file, conditionals_.back().line, "#ifdef or #ifndef without #endif");
            // Kept so that every call after the last file gives an End token with a position. The
            // End of an included file is swallowed and reading goes on in the includer.
            end_ = t;
            sources_.pop_back();
            continue;
        }
        if (t.kind == Token::Kind::Directive) {
            // An #include adds to sources_, which can invalidate source, so the loop must start
            // over and fetch it again.
            directive(t);
            continue;
        }
        if (taking()) return t;
    }
}

void TokenStream::directive(const Token& t) {
    auto [name, rest] = splitWord(t.text);
    // Handled even in a skipped branch, since nested conditionals must still be paired with their
    // #endif. The other directives, #error and unknown ones included, are ignored there.
    if (name == "ifdef" || name == "ifndef" || name == "else" || name == "endif") {
        conditional(name, rest, t);
        return;
    }
    if (!taking()) return;
    if (name.empty() && rest.empty()) return;  // a lone '#'
    if (name == "define") {
        define(rest, t);
    } else if (name == "undef") {
        macros_.erase(splitWord(rest).first);
    } else if (name == "include") {
        include(rest, t);
    } else if (name == "pragma") {
        // #pragma once and the like change nothing here.
    } else if (name == "error") {
        throw CompileError(*t.file, t.line, "#error " + rest);
    } else {
        throw CompileError(*t.file, t.line, "unsupported directive '#" + name + "'");
    }
}

void TokenStream::conditional(const std::string& name, const std::string& rest, const Token& t) {
    if (name == "ifdef" || name == "ifndef") {
        auto [macro, extra] = splitWord(rest);
        if (macro.empty() || !extra.empty()) throw CompileError(*t.file, t.line, "#" + name + " needs one name");
        // count() is 0 or 1, so an undefined name gives 0 == 0, true, for #ifndef and 0 == 1,
        // false, for #ifdef.
        bool condition = macros_.count(macro) == (name == "ifdef" ? 1u : 0u);
        // Read before the push, after which taking() would answer for the new entry.
        bool parent = taking();
        conditionals_.push_back(Conditional{parent, condition, parent && condition, false, t.line});
        return;
    }
    // Entries up to conditionalDepth belong to the including files, so an included file cannot
    // close or flip them.
    if (conditionals_.size() <= sources_.back().conditionalDepth)
        throw CompileError(*t.file, t.line, "#" + name + " without #ifdef or #ifndef");
    if (name == "endif") {
        conditionals_.pop_back();
        return;
    }
    Conditional& c = conditionals_.back();
    if (c.seenElse) throw CompileError(*t.file, t.line, "#else after #else");
    c.seenElse = true;
    // Inside a skipped parent both branches stay skipped, whatever the condition was.
    c.taking = c.parentTaking && !c.condition;
}

void TokenStream::define(const std::string& rest, const Token& t) {
    auto [macro, value] = splitWord(rest);
    if (macro.empty() || std::isdigit(static_cast<unsigned char>(macro[0])))
        throw CompileError(*t.file, t.line, "#define needs a name");
    // The parenthesis must touch the name: "F(x) y" has a parameter, while "F (x)" defines F with
    // the value "(x)".
    if (rest.size() > macro.size() && rest[macro.size()] == '(') {
        // Function-like macros belong to the C++ side of a shared header.
        if (sources_.back().mode == Lexer::Mode::Header) return;
        throw CompileError(*t.file, t.line, "macros with parameters are not supported");
    }
    // A second definition silently replaces the first.
    macros_[macro] = Macro{value, t.file, t.line};
}

void TokenStream::include(const std::string& rest, const Token& t) {
    // The length check keeps a lone quote from serving as both opening and closing mark.
    bool quoted = rest.size() >= 2 && rest.front() == '"' && rest.back() == '"';
    bool angled = rest.size() >= 2 && rest.front() == '<' && rest.back() == '>';
    if (!quoted && !angled) throw CompileError(*t.file, t.line, "#include needs a \"file\" or <file>");
    std::string name = rest.substr(1, rest.size() - 2);
    std::optional<std::string> path;
    if (quoted) {
        path = findFile(name, *t.file);
    } else {
        // The angled form tries the include folders in order and skips the folder of the including
        // file, which findFile() would try first.
        for (const std::string& dir : includeDirs_) {
            std::error_code ec;
            std::filesystem::path candidate = std::filesystem::path(dir) / name;
            if (std::filesystem::is_regular_file(candidate, ec)) {
                path = candidate.string();
                break;
            }
        }
    }
    if (!path) throw CompileError(*t.file, t.line, "cannot find include file '" + name + "'");
    open(*path, modeFor(*path), &t);
}

}  // namespace rc
