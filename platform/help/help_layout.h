// Lays out a help topic into display lines for a window of a given width,
// measuring text with the caller's font so that no drawing is needed here.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/help/help_file.h"

namespace help {

// A run of one line: its text starts x pixels from the line's left edge and
// is width pixels wide (measure(text)). A link run has the target topic id.
struct LineRun {
    int x;
    int width;
    std::string text;
    std::string linkTarget;
};

// One display line. A Blank line has no runs.
struct Line {
    BlockKind kind;
    std::vector<LineRun> runs;
};

// The lines of a topic: first its title as a Heading (wrapped like one),
// then a Blank line, then its blocks in order. Headings and paragraphs are
// word-wrapped at widthPx, breaking only at blanks (a run of blanks within a
// line becomes one blank); a word wider than the whole line is broken
// between characters. Example lines keep their blanks and are broken between
// characters only where they are wider than widthPx. A link keeps its
// target on every line it is wrapped onto; the blanks inside a link belong
// to it, those around it do not.
std::vector<Line> layoutTopic(const Topic& topic, int widthPx,
                              const std::function<int(std::string_view)>& measure);

}  // namespace help
