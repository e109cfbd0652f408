#include "help_layout.h"

#include <cstdlib>

namespace help {

using Measure = std::function<int(std::string_view)>;

namespace {

constexpr uint32_t kNowhere = UINT32_MAX;  // text that is not in the topic

// A run of text, given where it is found in the topic's text, or nowhere.
struct Source {
    std::string_view text;
    uint32_t offset;
    uint32_t target;
};

// Text of one line or word that goes to one target. While its characters
// stand together in the topic it is only their place; otherwise a copy.
struct Piece {
    uint32_t target;
    uint32_t offset;  // kNowhere once copied
    uint32_t length;
    std::string copy;
};
using Pieces = std::vector<Piece>;

// A word of flowed text and the blank before it: the blank's place in the
// topic and its target, a link's own when the blank lies inside the same
// link as both its neighbours.
struct Word {
    Pieces pieces;
    uint32_t gapOffset = kNowhere;
    uint32_t gapTarget = 0;
};

}  // namespace

class LayoutBuilder {
public:
    LayoutBuilder(const Topic& topic, int widthPx, const Measure& measure)
        : widthPx_(widthPx), measure_(measure), topicText_(topic.text()) {
        out_.topic_ = &topic;
    }

    void flow(BlockKind kind, const std::vector<Source>& sources);
    void example(const std::vector<Source>& sources);
    void blankLine() { out_.lines_.push_back({BlockKind::Blank, uint32_t(out_.runs_.size())}); }
    size_t lineCount() const { return out_.lines_.size(); }
    // Room for this many lines of one run each, what a topic of short
    // paragraphs needs, so that it is not copied as it grows.
    void reserve(size_t lines) {
        out_.lines_.reserve(lines);
        out_.runs_.reserve(lines);
    }
    Layout take() { return std::move(out_); }

private:
    std::string_view textOf(const Piece& piece) const {
        return piece.offset == kNowhere ? std::string_view(piece.copy) : topicText_.substr(piece.offset, piece.length);
    }
    void append(Pieces* pieces, std::string_view text, uint32_t offset, uint32_t target) const;
    void appendPieces(Pieces* pieces, const Pieces& more) const {
        for (const Piece& piece : more) append(pieces, textOf(piece), piece.offset, piece.target);
    }
    int widthOf(const Pieces& pieces) const {
        int width = 0;
        for (const Piece& piece : pieces) width += measure_(textOf(piece));
        return width;
    }
    void addLine(BlockKind kind, const Pieces& pieces);
    std::vector<Word> splitWords(const std::vector<Source>& sources) const;
    std::vector<Pieces> splitHard(const Pieces& pieces) const;

    int widthPx_;
    const Measure& measure_;
    std::string_view topicText_;
    Layout out_;
};

// Adds text to the last piece when it has the same target, keeping it a
// place in the topic while the text follows on there.
void LayoutBuilder::append(Pieces* pieces, std::string_view text, uint32_t offset, uint32_t target) const {
    if (pieces->empty() || pieces->back().target != target) {
        if (offset != kNowhere) pieces->push_back(Piece{target, offset, uint32_t(text.size()), {}});
        else
            pieces->push_back(Piece{target, kNowhere, uint32_t(text.size()), std::string(text)});
        return;
    }
    Piece& last = pieces->back();
    if (last.offset != kNowhere && offset == last.offset + last.length) {
        last.length += uint32_t(text.size());
        return;
    }
    if (last.offset != kNowhere) {
        last.copy = topicText_.substr(last.offset, last.length);
        last.offset = kNowhere;
    }
    last.copy += text;
    last.length = uint32_t(last.copy.size());
}

void LayoutBuilder::addLine(BlockKind kind, const Pieces& pieces) {
    out_.lines_.push_back({kind, uint32_t(out_.runs_.size())});
    int x = 0;
    for (const Piece& piece : pieces) {
        std::string_view text = textOf(piece);
        int width = measure_(text);
        uint32_t offset = piece.offset;
        if (offset == kNowhere) {
            // Copied text is part of a topic the reader bounded at 1 GiB.
            if (out_.ownText_.size() + text.size() >= Layout::kOwnText) std::abort();
            offset = uint32_t(out_.ownText_.size()) | Layout::kOwnText;
            out_.ownText_ += text;
        }
        out_.runs_.push_back(LineRun{x, width, offset, piece.length, piece.target});
        x += width;
    }
}

std::vector<Word> LayoutBuilder::splitWords(const std::vector<Source>& sources) const {
    std::vector<Word> words;
    bool inGap = true;
    size_t gapSource = 0;  // source of the gap's first blank
    uint32_t gapOffset = kNowhere;
    bool gapInOneSource = false;
    size_t lastCharSource = 0;  // source of the previous word's last character
    for (size_t s = 0; s < sources.size(); ++s) {
        const Source& source = sources[s];
        for (size_t i = 0; i < source.text.size(); ++i) {
            uint32_t offset = source.offset == kNowhere ? kNowhere : source.offset + uint32_t(i);
            if (source.text[i] == ' ') {
                if (!inGap) {
                    inGap = true;
                    gapSource = s;
                    gapOffset = offset;
                    gapInOneSource = true;
                } else if (gapSource != s) {
                    gapInOneSource = false;
                }
                continue;
            }
            if (inGap) {
                Word word;
                word.gapOffset = gapOffset;
                bool linkedGap =
                    !words.empty() && gapInOneSource && gapSource == s && lastCharSource == s && source.target != 0;
                if (linkedGap) word.gapTarget = source.target;
                words.push_back(std::move(word));
                inGap = false;
            }
            append(&words.back().pieces, source.text.substr(i, 1), offset, source.target);
            lastCharSource = s;
        }
    }
    return words;
}

// Breaks text between characters into chunks no wider than widthPx; each
// chunk holds at least one character, so even a very narrow line advances.
// Text widths add up character by character, so each one is measured once
// and a long word costs time in proportion to its length.
std::vector<Pieces> LayoutBuilder::splitHard(const Pieces& pieces) const {
    std::vector<Pieces> chunks(1);
    int width = 0;
    for (const Piece& piece : pieces) {
        std::string_view text = textOf(piece);
        for (size_t i = 0; i < text.size(); ++i) {
            std::string_view one = text.substr(i, 1);
            int w = measure_(one);
            if (!chunks.back().empty() && width + w > widthPx_) {
                chunks.emplace_back();
                width = 0;
            }
            append(&chunks.back(), one, piece.offset == kNowhere ? kNowhere : piece.offset + uint32_t(i), piece.target);
            width += w;
        }
    }
    return chunks;
}

void LayoutBuilder::flow(BlockKind kind, const std::vector<Source>& sources) {
    const int blankWidth = measure_(" ");
    Pieces line;
    int lineWidth = 0;
    for (const Word& word : splitWords(sources)) {
        int width = widthOf(word.pieces);
        if (!line.empty()) {
            if (lineWidth + blankWidth + width <= widthPx_) {
                append(&line, " ", word.gapOffset, word.gapTarget);
                appendPieces(&line, word.pieces);
                lineWidth += blankWidth + width;
                continue;
            }
            addLine(kind, line);
            line.clear();
        }
        if (width <= widthPx_) {
            line = word.pieces;
            lineWidth = width;
            continue;
        }
        std::vector<Pieces> chunks = splitHard(word.pieces);
        for (size_t i = 0; i + 1 < chunks.size(); ++i) addLine(kind, chunks[i]);
        line = chunks.back();
        lineWidth = widthOf(line);
    }
    if (!line.empty()) addLine(kind, line);
}

void LayoutBuilder::example(const std::vector<Source>& sources) {
    Pieces text;
    for (const Source& source : sources) {
        if (!source.text.empty()) append(&text, source.text, source.offset, source.target);
    }
    if (text.empty()) return;
    if (widthOf(text) <= widthPx_) {
        addLine(BlockKind::Example, text);
        return;
    }
    for (const Pieces& chunk : splitHard(text)) addLine(BlockKind::Example, chunk);
}

std::span<const LineRun> Layout::runs(size_t line) const {
    size_t end = line + 1 < lines_.size() ? lines_[line + 1].firstRun : runs_.size();
    return std::span<const LineRun>(runs_).subspan(lines_[line].firstRun, end - lines_[line].firstRun);
}

std::string_view Layout::text(const LineRun& run) const {
    if (run.offset & kOwnText) return std::string_view(ownText_).substr(run.offset & ~kOwnText, run.length);
    return topic_->text().substr(run.offset, run.length);
}

std::string_view Layout::target(const LineRun& run) const { return topic_->targetAt(run.target); }

size_t Layout::bytesHeld() const {
    return lines_.capacity() * sizeof(LineStart) + runs_.capacity() * sizeof(LineRun) + ownText_.capacity();
}

Layout layoutTopic(const Topic& topic, int widthPx, const Measure& measure, std::string_view notice) {
    LayoutBuilder builder(topic, widthPx, measure);
    builder.reserve(topic.blockCount() + 4);
    builder.flow(BlockKind::Heading, {Source{topic.title, kNowhere, 0}});
    if (builder.lineCount() > 0) builder.blankLine();
    if (!notice.empty()) {
        builder.flow(BlockKind::Paragraph, {Source{notice, kNowhere, 0}});
        builder.blankLine();
    }
    std::vector<Source> sources;
    for (size_t b = 0; b < topic.blockCount(); ++b) {
        sources.clear();
        for (size_t s = topic.spanBegin(b); s < topic.spanEnd(b); ++s)
            sources.push_back(Source{topic.span(s).text, topic.textOffset(s), topic.targetOf(s)});
        switch (topic.kindOf(b)) {
            case BlockKind::Blank:
                builder.blankLine();
                break;
            case BlockKind::Example:
                builder.example(sources);
                break;
            case BlockKind::Heading:
            case BlockKind::Paragraph:
                builder.flow(topic.kindOf(b), sources);
                break;
        }
    }
    return builder.take();
}

}  // namespace help
