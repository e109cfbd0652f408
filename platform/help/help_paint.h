// Drawing a laid-out help topic into a device context, and the links of its
// lines as the reader tabs through them. Shared by the help window and the
// tests that feed it any file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "help_layout.h"
#include "platform/gdi/font.h"
#include "platform/geometry.h"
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
int lineHeight(BlockKind kind);

// One link of a topic as the reader tabs through it: its first run, (line,
// run), and the last line it is wrapped onto; on each line after the first
// it goes on in that line's first run.
struct LinkStop {
    uint32_t line;
    uint32_t run;
    uint32_t lastLine;
    bool holds(size_t atLine, size_t atRun) const {
        return atLine == line ? atRun == run : atLine > line && atLine <= lastLine && atRun == 0;
    }
};
// The links in reading order.
std::vector<LinkStop> stopsOf(const Layout& layout);
std::string_view targetOf(const Layout& layout, const LinkStop& stop);

// Draws the lines from line top on into area (logical coordinates of the
// DC) through a painter, so that a window's paint record holds the text;
// links underlined and the runs of focused (when not null) inverted. Nothing
// is drawn outside area, and the DC's state is left as it was.
void paintTopic(HDC hdc, const Layout& layout, size_t top, const geom::Rect& area, const LinkStop* focused);

}  // namespace help
