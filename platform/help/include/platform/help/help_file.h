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
// The form in which blocks are built and written; a topic keeps them packed.
struct Span {
    std::string text;
    std::string linkTarget;  // empty when plain text
};

enum class BlockKind : uint8_t { Heading, Paragraph, Example /* preformatted */, Blank };

struct Block {
    BlockKind kind;
    std::vector<Span> spans;
};

// A span as a topic hands it out, pointing into the topic's own storage.
struct SpanView {
    std::string_view text;
    std::string_view linkTarget;
};

// A topic. Its blocks are kept packed, since a topic may be as large as a
// help file: the text of all its spans once, one after another, and each
// span and block as a place in it, so a one-word paragraph costs a few
// bytes more than its word rather than a hundred.
class Topic {
public:
    std::string id;
    std::string title;
    std::vector<std::string> keywords;

    Topic() = default;
    Topic(std::string topicId, std::string topicTitle, std::vector<std::string> topicKeywords,
          const std::vector<Block>& blocks);

    // Adds a block at the end; its spans are copied in.
    void addBlock(BlockKind kind, const std::vector<Span>& spans);
    void addBlock(const Block& block) { addBlock(block.kind, block.spans); }

    size_t blockCount() const { return blocks_.size(); }
    BlockKind kindOf(size_t block) const { return blocks_[block].kind; }
    // The spans of a block are spanBegin(block) up to spanEnd(block).
    size_t spanBegin(size_t block) const { return blocks_[block].firstSpan; }
    size_t spanEnd(size_t block) const {
        return block + 1 < blocks_.size() ? blocks_[block + 1].firstSpan : spans_.size();
    }
    size_t spanCount() const { return spans_.size(); }
    SpanView span(size_t index) const;
    // A block as built, its text copied out.
    Block block(size_t index) const;

    // A link target stored in the topic, by the number span() and the
    // layout carry for it (0 for plain text).
    std::string_view targetAt(uint32_t target) const;
    uint32_t targetOf(size_t span) const { return spans_[span].target; }
    // Where a span's text begins in text(); it runs to the next span's start.
    uint32_t textOffset(size_t span) const { return spans_[span].offset; }
    std::string_view text() const { return text_; }

    // The bytes the topic's blocks hold (text, targets, spans and blocks).
    size_t bytesHeld() const;

private:
    struct PackedSpan {
        uint32_t offset;  // into text_; the span ends where the next begins
        uint32_t target;  // 0 for plain text, else 1 + the place of its id in targets_
    };
    struct PackedBlock {
        BlockKind kind;
        uint32_t firstSpan;
    };
    std::string text_;
    std::string targets_;  // each id as its length in one byte, then its characters
    std::vector<PackedSpan> spans_;
    std::vector<PackedBlock> blocks_;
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
// reason in *error (when error is not null). Any bytes are safe to pass;
// 1 GiB or more is refused, past what a topic's 31-bit places hold.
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
