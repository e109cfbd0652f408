// The help engine's document: a help file read into topics, keywords and an
// index topic, and the reading and writing of the compiled file format
// (described in platform/help/FORMAT.md).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace help {

struct Link {
    std::string target;
};

// A run of text within a block; a link when linkTarget names a topic id.
struct Span {
    std::string text;
    std::string linkTarget;  // empty when plain text
};

enum class BlockKind { Heading, Paragraph, Example /* preformatted */, Blank };

struct Block {
    BlockKind kind;
    std::vector<Span> spans;
};

struct Topic {
    std::string id;
    std::string title;
    std::vector<std::string> keywords;
    std::vector<Block> blocks;
};

struct HelpFile {
    std::string title;
    std::string indexTopic;
    std::vector<Topic> topics;

    // Topic ids and keywords are compared without regard to ASCII case.
    const Topic* find(std::string_view id) const;
    const Topic* findKeyword(std::string_view keyword) const;
};

// Parses the compiled file; on failure returns nullopt and puts a short
// reason in *error (when error is not null). Any bytes are safe to pass.
std::optional<HelpFile> parseHelpFile(std::span<const uint8_t> bytes, std::string* error);

// Writes the compiled form of a file that satisfies the rules of FORMAT.md
// (as the compiler's output does); parseHelpFile reads it back unchanged.
std::string writeHelpFile(const HelpFile& file);

// The engine's own guide to using help, compiled into the platform.
std::span<const uint8_t> guideFileBytes();

// Every link of a topic, in reading order.
std::vector<Link> linksOf(const Topic& topic);

// Topic ids are 1 to 64 characters of letters, digits, '_', '-' and '.'.
bool isTopicId(std::string_view id);

bool equalsIgnoreCase(std::string_view a, std::string_view b);

// Inline text markup, shared by the source language and the compiled file:
// "{link text|topic-id}" is a link, "{{" and "}}" stand for literal braces.
// Appends the spans of text to *spans, merging neighbouring plain text.
// Returns false with a reason in *error on malformed markup.
bool parseMarkup(std::string_view text, std::vector<Span>* spans, std::string* error);
std::string formatMarkup(const std::vector<Span>& spans);

}  // namespace help
