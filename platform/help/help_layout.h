// Lays out a help topic into display lines for a window of a given width,
// measuring text with the caller's font so that no drawing is needed here.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/help/help_file.h"

namespace help {

// A run of one line: its text starts x pixels from the line's left edge and
// is width pixels wide (measure(text)). Its text and link target are looked
// up in the layout, which keeps them as places in the topic's own text.
struct LineRun {
    int x;
    int width;
    uint32_t offset;  // in the topic's text, or with kOwnText in the layout's
    uint32_t length;
    uint32_t target;  // the topic's number for the link target, 0 for plain text
};

// The lines of a laid-out topic. It points into the topic it was made from,
// which must outlive it and stay unchanged.
class Layout {
public:
    size_t lineCount() const { return lines_.size(); }
    BlockKind kind(size_t line) const { return lines_[line].kind; }
    std::span<const LineRun> runs(size_t line) const;
    std::string_view text(const LineRun& run) const;
    std::string_view target(const LineRun& run) const;
    // The bytes the layout's own structures hold, the topic's not counted.
    size_t bytesHeld() const;

private:
    friend class LayoutBuilder;
    // Marks a run whose text is not found as it stands in the topic (a
    // title, a notice, words whose blanks were folded) and is kept here.
    static constexpr uint32_t kOwnText = uint32_t(1) << 31;
    struct LineStart {
        BlockKind kind;
        uint32_t firstRun;  // the line's runs go on to the next line's first
    };
    const Topic* topic_ = nullptr;
    std::vector<LineStart> lines_;
    std::vector<LineRun> runs_;
    std::string ownText_;
};

// The lines of a topic: first its title as a Heading (wrapped like one),
// then a Blank line, then its blocks in order. Headings and paragraphs are
// word-wrapped at widthPx, breaking only at blanks (a run of blanks within a
// line becomes one blank); a word wider than the whole line is broken
// between characters. Example lines keep their blanks and are broken between
// characters only where they are wider than widthPx. A link keeps its
// target on every line it is wrapped onto; the blanks inside a link belong
// to it, those around it do not. A notice, when given, is laid out as a
// paragraph and a Blank line after the title's Blank line.
Layout layoutTopic(const Topic& topic, int widthPx, const std::function<int(std::string_view)>& measure,
                   std::string_view notice = {});

}  // namespace help
