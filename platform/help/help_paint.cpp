/*
 * Finds the links of a laid-out topic and draws its lines on a device context. stopsOf turns link
 * runs into stops, joining a link wrapped over several lines into one, and paintTopic highlights
 * the stop it is given. Both walk the layout's lines in order, and lineHeight sets how far
 * painting moves down for each.
 */
#include "help_paint.h"

#include "platform/gdi/dc.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/painter.h"

namespace help {
const gdi::FontFace& bodyFont() { return gdi::sansSerif8Font(); }
const gdi::FontFace& headingFont() { return gdi::systemFont(); }
int bodyWidth(std::string_view text) { return gdi::textWidth(bodyFont(), text); }

int lineHeight(BlockKind kind) { return kind == BlockKind::Heading ? headingFont().height + 2 : bodyFont().height + 1; }

std::vector<LinkStop> stopsOf(const Layout& layout) {
    std::vector<LinkStop> stops;
    // True while the last run seen is a link that ends its line and so may go on at the start of
    // the next. A stop has been added by then, which is what makes stops.back() valid below.
    bool open = false;
    for (size_t i = 0; i < layout.lineCount(); ++i) {
        std::span<const LineRun> runs = layout.runs(i);
        if (runs.empty()) open = false;
        for (size_t r = 0; r < runs.size(); ++r) {
            if (runs[r].target == 0) {
                open = false;
                continue;
            }
            if (open && r == 0 && layout.target(runs[r]) == targetOf(layout, stops.back()))
                stops.back().lastLine = uint32_t(i);
            else
                stops.push_back(LinkStop{uint32_t(i), uint32_t(r), uint32_t(i)});
            open = r + 1 == runs.size();
        }
    }
    return stops;
}

std::string_view targetOf(const Layout& layout, const LinkStop& stop) {
    return layout.target(layout.runs(stop.line)[stop.run]);
}

void paintTopic(HDC hdc, const Layout& layout, size_t top, const geom::Rect& area, const LinkStop* focused) {
    gdi::Dc* dc = gdi::findDc(HANDLE_VALUE(hdc));
    if (!dc) return;
    gdi::Painter p(*dc);
    p.clipTo(area);
    const gdi::Pixel linkColor = gdi::rgbPixel(0, 128, 0);
    int y = area.top + textTopPad;
    // top counts lines, not pixels. A last line that only partly fits is still drawn, and the clip
    // cuts it at the area's bottom.
    for (size_t i = top; i < layout.lineCount() && y < area.bottom; ++i) {
        std::span<const LineRun> runs = layout.runs(i);
        int height = lineHeight(layout.kind(i));
        bool heading = layout.kind(i) == BlockKind::Heading;
        const gdi::FontFace& font = heading ? headingFont() : bodyFont();
        for (size_t r = 0; r < runs.size(); ++r) {
            const LineRun& run = runs[r];
            std::string_view text = layout.text(run);
            bool link = run.target != 0;
            int x = area.left + textMargin + run.x;
            // The blanks that indent an example draw nothing on a transparent background.
            if (text.find_first_not_of(' ') != std::string_view::npos)
                p.text(x, y, font, text, link ? RGB(0, 128, 0) : heading ? RGB(0, 0, 128) : RGB(0, 0, 0), nullptr);
            if (link) p.fill({x, y + font.ascent + 1, x + run.width, y + font.ascent + 2}, linkColor);
            // Comes after the text and underline, so that both are inverted along with the
            // background.
            if (focused && focused->holds(i, r)) p.invert({x - 1, y, x + run.width + 1, y + height - 1});
        }
        y += height;
    }
}

}  // namespace help
