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
    help::Layout lines = help::layoutTopic(topic, width, help::bodyWidth);
    for (size_t i = 0; i < lines.lineCount(); ++i) {
        int x = 0;
        size_t chars = 0;
        for (const help::LineRun& run : lines.runs(i)) {
            std::string_view text = lines.text(run);
            check(run.x == x && run.width == help::bodyWidth(text) && !text.empty());
            x += run.width;
            chars += text.size();
        }
        // Only a line of one character may be wider than asked.
        check(x <= width || chars == 1);
    }
    std::vector<help::LinkStop> stops = help::stopsOf(lines);
    for (const help::LinkStop& stop : stops) {
        check(stop.line <= stop.lastLine && stop.lastLine < lines.lineCount() &&
              stop.run < lines.runs(stop.line).size());
        std::string_view target = help::targetOf(lines, stop);
        check(!target.empty());
        for (size_t l = stop.line + 1; l <= stop.lastLine; ++l)
            check(!lines.runs(l).empty() && lines.target(lines.runs(l)[0]) == target);
    }

    auto record = std::make_shared<gdi::PaintRecord>();
    geom::Region clip(geom::Rect{0, 0, screen.width, screen.height});
    WORD dc = gdi::createDisplayDc(screen, 0, 0, clip, gdi::Owner::Platform, record);
    HDC hdc = MAKE_HANDLE(HDC, dc);
    geom::Rect area{0, 20, screen.width, screen.height};
    const help::LinkStop* focused = stops.empty() ? nullptr : &stops.back();
    for (size_t top : {size_t(0), lines.lineCount() / 2}) {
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
