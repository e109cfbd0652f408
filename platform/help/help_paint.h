// Drawing a laid-out help topic into a device context, and the links of its
// lines as the reader tabs through them. Shared by the help window and the
// tests that feed it any file.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/gdi/font.h"
#include "platform/geometry.h"
#include "platform/help/help_layout.h"
#include "win16.h"

namespace help {

// Where a topic's text stands in the area it is drawn in: this far from the
// area's left, and its first line this far below the top.
constexpr int textMargin = 8;
constexpr int textTopPad = 4;

const gdi::FontFace& bodyFont();
const gdi::FontFace& headingFont();
// The width of text in the body font, the measure topics are laid out with.
int bodyWidth(std::string_view text);
int lineHeight(const Line& line);

// One link of a topic: the runs it was laid out in, (line, run), which may
// span lines.
using RunPlace = std::pair<size_t, size_t>;
struct LinkStop {
    std::string target;
    std::vector<RunPlace> runs;
};
// The links in reading order; a link wrapped onto the next line goes on in
// that line's first run.
std::vector<LinkStop> stopsOf(const std::vector<Line>& lines);

// Draws the lines from line top on into area (logical coordinates of the
// DC) through a painter, so that a window's paint record holds the text;
// links underlined and the runs of focused inverted. Nothing is drawn
// outside area, and the DC's state is left as it was.
void paintTopic(HDC hdc, const std::vector<Line>& lines, size_t top, const geom::Rect& area,
                const std::vector<RunPlace>& focused);

}  // namespace help
