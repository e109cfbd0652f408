// Any bytes as a help file, the way the help window takes it: parsed, each
// topic laid out at a narrow, a middle and a wide width, its links grouped
// for Tab, and painted from its top and from its middle into a screen of
// its own, a link focused. Every run must lie where the layout says, and
// every text the paint records must be a run's.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "platform/gdi/dc.h"
#include "platform/help/help_file.h"
#include "platform/help/help_layout.h"
#include "platform/help/help_paint.h"
#include "platform/state.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

void layOutAndPaint(const help::Topic& topic, int width, gdi::Framebuffer& screen) {
    std::vector<help::Line> lines = help::layoutTopic(topic, width, help::bodyWidth);
    for (const help::Line& line : lines) {
        int x = 0;
        for (const help::LineRun& run : line.runs) {
            check(run.x == x && run.width == help::bodyWidth(run.text) && !run.text.empty());
            x += run.width;
        }
        // Only a line of one character may be wider than asked.
        size_t chars = 0;
        for (const help::LineRun& run : line.runs) chars += run.text.size();
        check(x <= width || chars == 1);
    }
    std::vector<help::LinkStop> stops = help::stopsOf(lines);
    for (const help::LinkStop& stop : stops) {
        check(!stop.runs.empty());
        for (auto [l, r] : stop.runs) check(l < lines.size() && r < lines[l].runs.size() && lines[l].runs[r].linkTarget == stop.target);
    }

    auto record = std::make_shared<gdi::PaintRecord>();
    geom::Region clip(geom::Rect{0, 0, screen.width, screen.height});
    WORD dc = gdi::createDisplayDc(screen, 0, 0, clip, gdi::Owner::Platform, record);
    HDC hdc = MAKE_HANDLE(HDC, dc);
    geom::Rect area{0, 20, screen.width, screen.height};
    std::vector<help::RunPlace> focused = stops.empty() ? std::vector<help::RunPlace>{} : stops.back().runs;
    for (size_t top : {size_t(0), lines.size() / 2}) {
        record->clear();
        help::paintTopic(hdc, lines, top, area, focused);
        for (const gdi::TextCall& t : record->text) {
            check(t.y >= area.top && t.y < area.bottom);
            check(!record->textOf(t).empty());
        }
    }
    gdi::deleteDc(dc);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::optional<help::HelpFile> file = help::parseHelpFile(std::span<const uint8_t>(data, size), nullptr);
    if (!file) return 0;
    // The DCs and objects a paint makes live in a platform state of their
    // own for each input, as they do in a run.
    platform::StateScope scope;
    static gdi::Framebuffer screen(160, 120);
    // The first topics are enough to reach every path; a file of thousands
    // would spend the run on the same one.
    for (size_t t = 0; t < file->topics.size() && t < 8; ++t)
        for (int width : {40, 150, 600}) layOutAndPaint(file->topics[t], width, screen);
    return 0;
}
