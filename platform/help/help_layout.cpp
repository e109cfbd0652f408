#include "platform/help/help_layout.h"

namespace help {

namespace {

using Measure = std::function<int(std::string_view)>;

// Text of one line or word that goes to one target (empty for plain text).
struct Piece {
    std::string text;
    std::string_view target;
};
using Pieces = std::vector<Piece>;

// A word of flowed text and the target of the blank before it: a link's own
// when the blank lies inside the same link as both its neighbours.
struct Word {
    Pieces pieces;
    std::string_view gapTarget;
};

void appendText(Pieces* pieces, std::string_view text, std::string_view target) {
    if (!pieces->empty() && pieces->back().target == target)
        pieces->back().text += text;
    else
        pieces->push_back(Piece{std::string(text), target});
}

void appendPieces(Pieces* pieces, const Pieces& more) {
    for (const Piece& piece : more) appendText(pieces, piece.text, piece.target);
}

int widthOf(const Pieces& pieces, const Measure& measure) {
    int width = 0;
    for (const Piece& piece : pieces) width += measure(piece.text);
    return width;
}

Line makeLine(BlockKind kind, const Pieces& pieces, const Measure& measure) {
    Line line{kind, {}};
    int x = 0;
    for (const Piece& piece : pieces) {
        int width = measure(piece.text);
        line.runs.push_back(LineRun{x, width, piece.text, std::string(piece.target)});
        x += width;
    }
    return line;
}

std::vector<Word> splitWords(const Block& block) {
    std::vector<Word> words;
    bool inGap = true;
    size_t gapSpan = 0;       // span of the gap's first blank
    bool gapInOneSpan = false;
    size_t lastCharSpan = 0;  // span of the previous word's last character
    for (size_t s = 0; s < block.spans.size(); ++s) {
        const Span& span = block.spans[s];
        for (char c : span.text) {
            if (c == ' ') {
                if (!inGap) {
                    inGap = true;
                    gapSpan = s;
                    gapInOneSpan = true;
                } else if (gapSpan != s) {
                    gapInOneSpan = false;
                }
                continue;
            }
            if (inGap) {
                Word word;
                bool linkedGap = !words.empty() && gapInOneSpan && gapSpan == s &&
                                 lastCharSpan == s && !span.linkTarget.empty();
                if (linkedGap) word.gapTarget = span.linkTarget;
                words.push_back(std::move(word));
                inGap = false;
            }
            appendText(&words.back().pieces, std::string_view(&c, 1), span.linkTarget);
            lastCharSpan = s;
        }
    }
    return words;
}

// Breaks text between characters into chunks no wider than widthPx; each
// chunk holds at least one character, so even a very narrow line advances.
// Text widths add up character by character, so each one is measured once
// and a long word costs time in proportion to its length.
std::vector<Pieces> splitHard(const Pieces& pieces, int widthPx, const Measure& measure) {
    std::vector<Pieces> chunks(1);
    int width = 0;
    for (const Piece& piece : pieces) {
        for (const char& c : piece.text) {
            std::string_view one(&c, 1);
            int w = measure(one);
            if (!chunks.back().empty() && width + w > widthPx) {
                chunks.emplace_back();
                width = 0;
            }
            appendText(&chunks.back(), one, piece.target);
            width += w;
        }
    }
    return chunks;
}

void flowBlock(const Block& block, int widthPx, const Measure& measure, std::vector<Line>* out) {
    const int blankWidth = measure(" ");
    Pieces line;
    int lineWidth = 0;
    for (const Word& word : splitWords(block)) {
        int width = widthOf(word.pieces, measure);
        if (!line.empty()) {
            if (lineWidth + blankWidth + width <= widthPx) {
                appendText(&line, " ", word.gapTarget);
                appendPieces(&line, word.pieces);
                lineWidth += blankWidth + width;
                continue;
            }
            out->push_back(makeLine(block.kind, line, measure));
            line.clear();
        }
        if (width <= widthPx) {
            line = word.pieces;
            lineWidth = width;
            continue;
        }
        std::vector<Pieces> chunks = splitHard(word.pieces, widthPx, measure);
        for (size_t i = 0; i + 1 < chunks.size(); ++i)
            out->push_back(makeLine(block.kind, chunks[i], measure));
        line = chunks.back();
        lineWidth = widthOf(line, measure);
    }
    if (!line.empty()) out->push_back(makeLine(block.kind, line, measure));
}

void layoutExample(const Block& block, int widthPx, const Measure& measure, std::vector<Line>* out) {
    Pieces text;
    for (const Span& span : block.spans) {
        if (!span.text.empty()) appendText(&text, span.text, span.linkTarget);
    }
    if (text.empty()) return;
    if (widthOf(text, measure) <= widthPx) {
        out->push_back(makeLine(BlockKind::Example, text, measure));
        return;
    }
    for (const Pieces& chunk : splitHard(text, widthPx, measure))
        out->push_back(makeLine(BlockKind::Example, chunk, measure));
}

}  // namespace

std::vector<Line> layoutTopic(const Topic& topic, int widthPx,
                              const std::function<int(std::string_view)>& measure) {
    std::vector<Line> lines;
    flowBlock(Block{BlockKind::Heading, {Span{topic.title, {}}}}, widthPx, measure, &lines);
    if (!lines.empty()) lines.push_back(Line{BlockKind::Blank, {}});
    for (const Block& block : topic.blocks) {
        switch (block.kind) {
            case BlockKind::Blank: lines.push_back(Line{BlockKind::Blank, {}}); break;
            case BlockKind::Example: layoutExample(block, widthPx, measure, &lines); break;
            case BlockKind::Heading:
            case BlockKind::Paragraph: flowBlock(block, widthPx, measure, &lines); break;
        }
    }
    return lines;
}

}  // namespace help
