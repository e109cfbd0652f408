#include "platform/help/help_paint.h"

#include <algorithm>

#include "platform/gdi/dc.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/painter.h"

namespace help {
const gdi::FontFace& bodyFont() { return gdi::sansSerif8Font(); }
const gdi::FontFace& headingFont() { return gdi::systemFont(); }
int bodyWidth(std::string_view text) { return gdi::textWidth(bodyFont(), text); }

int lineHeight(const Line& line) {
    return line.kind == BlockKind::Heading ? headingFont().height + 2 : bodyFont().height + 1;
}

std::vector<LinkStop> stopsOf(const std::vector<Line>& lines) {
    std::vector<LinkStop> stops;
    bool open = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::vector<LineRun>& runs = lines[i].runs;
        if (runs.empty()) open = false;
        for (size_t r = 0; r < runs.size(); ++r) {
            if (runs[r].linkTarget.empty()) {
                open = false;
                continue;
            }
            if (!(open && r == 0 && stops.back().target == runs[r].linkTarget)) stops.push_back({runs[r].linkTarget, {}});
            stops.back().runs.emplace_back(i, r);
            open = r + 1 == runs.size();
        }
    }
    return stops;
}

void paintTopic(HDC hdc, const std::vector<Line>& lines, size_t top, const geom::Rect& area,
                const std::vector<RunPlace>& focused) {
    gdi::Dc* dc = gdi::findDc(HANDLE_VALUE(hdc));
    if (!dc) return;
    gdi::Painter p(*dc);
    p.clipTo(area);
    const gdi::Pixel linkColor = gdi::rgbPixel(0, 128, 0);
    int y = area.top + textTopPad;
    for (size_t i = top; i < lines.size() && y < area.bottom; ++i) {
        const Line& l = lines[i];
        bool heading = l.kind == BlockKind::Heading;
        const gdi::FontFace& font = heading ? headingFont() : bodyFont();
        for (size_t r = 0; r < l.runs.size(); ++r) {
            const LineRun& run = l.runs[r];
            bool link = !run.linkTarget.empty();
            int x = area.left + textMargin + run.x;
            // The blanks that indent an example draw nothing on a transparent background.
            if (run.text.find_first_not_of(' ') != std::string::npos)
                p.text(x, y, font, run.text, link ? RGB(0, 128, 0) : heading ? RGB(0, 0, 128) : RGB(0, 0, 0), nullptr);
            if (link) p.fill({x, y + font.ascent + 1, x + run.width, y + font.ascent + 2}, linkColor);
            if (std::find(focused.begin(), focused.end(), RunPlace{i, r}) != focused.end())
                p.invert({x - 1, y, x + run.width + 1, y + lineHeight(l) - 1});
        }
        y += lineHeight(l);
    }
}

}  // namespace help
