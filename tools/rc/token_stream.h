// The tokens of a script after preprocessing: #include, #define and #undef,
// #ifdef, #ifndef, #else and #endif are carried out, and names defined as
// macros are replaced by their values. RC_INVOKED is defined, so that a
// header shared with C++ code can hide its C++ from the resource compiler.
#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rc/lexer.h"
#include "rc/token.h"

namespace rc {

class TokenStream {
public:
    explicit TokenStream(std::vector<std::string> includeDirs);

    void openScript(const std::string& path);
    Token next();
    const Token& peek();

    // A file that the script names: beside the file that names it, then in
    // each include folder in turn; nullopt when there is none.
    std::optional<std::string> findFile(const std::string& name, const std::string& namingFile) const;

private:
    struct Source {
        std::unique_ptr<Lexer> lexer;
        Lexer::Mode mode;
        size_t conditionalDepth;  // conditionals open when the file was entered
    };
    struct Conditional {
        bool parentTaking;
        bool condition;
        bool taking;
        bool seenElse;
        int line;
    };
    struct Macro {
        std::string value;
        const std::string* file;
        int line;
    };
    struct Expansion {
        std::string macro;
        std::vector<Token> tokens;
        size_t pos = 0;
    };

    Token raw();
    void directive(const Token& t);
    void conditional(const std::string& name, const std::string& rest, const Token& t);
    void define(const std::string& rest, const Token& t);
    void include(const std::string& rest, const Token& t);
    void open(const std::string& path, Lexer::Mode mode, const Token* includedBy);
    bool taking() const { return conditionals_.empty() || conditionals_.back().taking; }
    bool expanding(const std::string& macro) const;
    std::vector<Token> expand(const Macro& macro, const Token& use) const;

    std::vector<std::string> includeDirs_;
    std::deque<std::string> fileNames_;  // stable: tokens point into it
    std::vector<Source> sources_;
    std::vector<Conditional> conditionals_;
    std::map<std::string, Macro> macros_;
    std::vector<Expansion> expansions_;
    std::optional<Token> peeked_;
    Token end_;
};

}  // namespace rc
