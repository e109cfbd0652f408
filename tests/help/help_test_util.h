// Helpers shared by the help tests: compiling a source in memory and
// reading back the text of a document.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/help/help_file.h"
#include "tools/hlpc/help_source.h"

namespace helptest {

inline std::span<const uint8_t> bytesOf(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

inline std::string errorsOf(const hlpc::Compiled& compiled) {
    std::string out;
    for (const hlpc::Diagnostic& d : compiled.errors) out += std::to_string(d.line) + ": " + d.message + "\n";
    return out;
}

// The compiled bytes of a source that must compile.
inline std::string compileToBytes(std::string_view source) {
    hlpc::Compiled compiled = hlpc::compileHelpSource(source);
    EXPECT_TRUE(compiled.file) << errorsOf(compiled);
    return compiled.file ? help::writeHelpFile(*compiled.file) : std::string();
}

// A source compiled, written and read back as the engine reads it.
inline help::HelpFile compileAndRead(std::string_view source) {
    std::string bytes = compileToBytes(source);
    std::string error;
    std::optional<help::HelpFile> file = help::parseHelpFile(bytesOf(bytes), &error);
    EXPECT_TRUE(file) << error;
    return file ? *file : help::HelpFile{};
}

inline std::string textOf(const help::Block& block) {
    std::string text;
    for (const help::Span& span : block.spans) text += span.text;
    return text;
}

// A topic's blocks, copied out as built.
inline std::vector<help::Block> blocksOf(const help::Topic& topic) {
    std::vector<help::Block> blocks;
    for (size_t b = 0; b < topic.blockCount(); ++b) blocks.push_back(topic.block(b));
    return blocks;
}

inline std::string textOf(const help::Topic& topic) {
    std::string text = topic.title;
    for (const help::Block& block : blocksOf(topic)) text += "\n" + textOf(block);
    return text;
}

}  // namespace helptest
