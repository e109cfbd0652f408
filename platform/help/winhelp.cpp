#include "platform/help/winhelp.h"

#include <algorithm>

#include "platform/gdi/dc.h"
#include "platform/gdi/raster.h"
#include "platform/help/help_history.h"
#include "platform/help/help_layout.h"
#include "base/file.h"
#include "platform/user/draw.h"
#include "platform/user/nonclient.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"

namespace help {
namespace {

constexpr const char* windowClass = "HelpEngineWindow";
constexpr int idIndex = 1, idBack = 2;
constexpr int barHeight = 28;
constexpr int scrollWidth = 17;
constexpr int margin = 8;
constexpr size_t kMaxHelpFile = size_t(64) << 20;  // far beyond any help file; refuses a stray huge file

struct Engine {
    std::vector<Request> log;
    WORD window = 0;
    Navigator nav;
    std::string openFile;  // the file on view ("" for the engine's own guide)
    std::string notice;    // a message in the engine's own words, above the topic
    std::string error;     // shown instead of a topic when no file could be read
    HELPWININFO place{14, 0, 0, 1024, 1024, 0, {0, 0}};
    bool placed = false;
    int lineCount = 0;
    bool dragging = false;
};

Engine& engine() {
    static Engine e;
    return e;
}

const gdi::FontFace& bodyFont() { return gdi::sansSerif8Font(); }
const gdi::FontFace& headingFont() { return gdi::systemFont(); }

const char* commandName(UINT command) {
    switch (command) {
        case HELP_CONTEXT: return "HELP_CONTEXT";
        case HELP_QUIT: return "HELP_QUIT";
        case HELP_INDEX: return "HELP_INDEX";
        case HELP_HELPONHELP: return "HELP_HELPONHELP";
        case HELP_SETINDEX: return "HELP_SETINDEX";
        case HELP_KEY: return "HELP_KEY";
        case HELP_SETWINPOS: return "HELP_SETWINPOS";
        default: return "HELP_UNKNOWN";
    }
}

std::vector<uint8_t> readFile(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!base::readFile(path, kMaxHelpFile, bytes, nullptr)) return {};
    return bytes;
}

geom::Rect textArea(const user::Window& w) {
    return {0, barHeight, std::max(0, w.client.width() - scrollWidth), w.client.height()};
}

// The topic on view, with the engine's notice, laid out for the window.
std::vector<Line> currentLines(const user::Window& w) {
    Engine& e = engine();
    Topic shown;
    if (!e.error.empty()) {
        shown.title = "Help";
        shown.blocks.push_back({BlockKind::Paragraph, {{e.error, ""}}});
    } else if (const Topic* t = e.nav.current()) {
        shown = *t;
    }
    if (!e.notice.empty()) {
        shown.blocks.insert(shown.blocks.begin(), {BlockKind::Blank, {}});
        shown.blocks.insert(shown.blocks.begin(), {BlockKind::Paragraph, {{e.notice, ""}}});
    }
    int width = textArea(w).width() - 2 * margin;
    return layoutTopic(shown, std::max(width, 40), [](std::string_view s) { return gdi::textWidth(bodyFont(), s); });
}

int lineHeight(const Line& l) { return l.kind == BlockKind::Heading ? headingFont().height + 2 : bodyFont().height + 1; }

int visibleLines(const user::Window& w, const std::vector<Line>& lines, int top) {
    int y = textArea(w).top + 4, n = 0;
    for (size_t i = size_t(std::max(top, 0)); i < lines.size() && y + lineHeight(lines[i]) <= w.client.height(); ++i) {
        y += lineHeight(lines[i]);
        ++n;
    }
    return std::max(n, 1);
}

void scrollTo(user::Window& w, int top) {
    Engine& e = engine();
    int maxTop = std::max(0, e.lineCount - visibleLines(w, currentLines(w), 0));
    top = std::clamp(top, 0, maxTop);
    if (top != e.nav.topLine()) {
        e.nav.setTopLine(top);
        user::invalidateClient(w, nullptr, true);
    }
}

void refresh(user::Window& w) {
    Engine& e = engine();
    e.lineCount = int(currentLines(w).size());
    EnableWindow(GetDlgItem(user::hwndOf(&w), idBack), e.nav.canGoBack());
    std::string title = !e.error.empty() ? "Help" : e.nav.file() && !e.nav.file()->title.empty() ? e.nav.file()->title : "Help";
    SetWindowText(user::hwndOf(&w), title.c_str());
    user::invalidateClient(w, nullptr, true);
}

geom::Rect placement() {
    Engine& e = engine();
    const gdi::Framebuffer& screen = user::sys().screen;
    if (!e.placed) return {screen.width / 4, 16, screen.width - 16, screen.height - 16};
    // The position and size come in 1/1024 of the screen's width and height.
    int x = e.place.x * screen.width / 1024, y = e.place.y * screen.height / 1024;
    int w = e.place.dx * screen.width / 1024, h = e.place.dy * screen.height / 1024;
    return {x, y, x + std::max(w, 160), y + std::max(h, 120)};
}

user::Window* ensureWindow() {
    Engine& e = engine();
    if (user::Window* w = user::find(e.window)) return w;
    user::CreateParams p;
    p.className = windowClass;
    p.text = "Help";
    p.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
    p.rect = placement();
    p.engine = true;
    e.window = user::createWindow(p);
    user::Window* w = user::find(e.window);
    if (!w) return nullptr;
    for (auto [id, text, x] : {std::tuple{idIndex, "&Index", 4}, std::tuple{idBack, "&Back", 70}}) {
        user::CreateParams b;
        b.className = "BUTTON";
        b.text = text;
        b.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
        b.rect = {x, 3, x + 62, 3 + 22};
        b.parent = e.window;
        b.id = id;
        b.engine = true;
        user::createWindow(b);
    }
    return user::find(e.window);
}

void showWindowWithFile(const std::string& file, bool guide) {
    Engine& e = engine();
    e.notice.clear();
    e.error.clear();
    if (guide) {
        std::string why;
        if (auto parsed = parseHelpFile(guideFileBytes(), &why)) e.nav.open(std::move(*parsed));
        else e.error = "The guide to using Help cannot be shown: " + why + ".";
        e.openFile.clear();
    } else if (file != e.openFile || !e.nav.file()) {
        std::vector<uint8_t> bytes = readFile(file);
        std::string why;
        std::optional<HelpFile> parsed;
        if (bytes.empty()) e.error = "Cannot find the help file " + file + ".";
        else if (!(parsed = parseHelpFile(bytes, &why))) e.error = "The file " + file + " is not a help file this engine can read (" + why + ").";
        if (parsed) {
            e.nav.open(std::move(*parsed));
            e.openFile = file;
        } else {
            e.nav = Navigator{};
            e.openFile.clear();
        }
    }
    user::Window* w = ensureWindow();
    if (!w) return;
    WORD h = w->handle;
    if (w->minimized) user::restore(*w);
    if (user::Window* again = user::find(h)) user::showWindow(*again, true, true);
    if (user::Window* again = user::find(h)) refresh(*again);
}

void paint(user::Window& w) {
    Engine& e = engine();
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(user::hwndOf(&w), &ps);
    gdi::Dc* dc = gdi::findDc(HANDLE_VALUE(hdc));
    if (dc && dc->surface) {
        gdi::Framebuffer& fb = *dc->surface;
        auto at = [&](geom::Rect r) { return gdi::toSurface(*dc, r); };
        geom::Rect c = user::clientArea(w);
        gdi::fillRect(fb, dc->clip, at({0, 0, c.right, barHeight - 1}), user::sysPixel(COLOR_BTNFACE));
        gdi::fillRect(fb, dc->clip, at({0, barHeight - 1, c.right, barHeight}), user::sysPixel(COLOR_WINDOWFRAME));
        geom::Rect text = textArea(w);
        gdi::fillRect(fb, dc->clip, at(text), user::sysPixel(COLOR_WINDOW));
        std::vector<Line> lines = currentLines(w);
        geom::Region clip = dc->clip;
        clip.intersect(at(text));
        int y = text.top + 4;
        for (size_t i = size_t(std::max(e.nav.topLine(), 0)); i < lines.size() && y < text.bottom; ++i) {
            const Line& l = lines[i];
            const gdi::FontFace& font = l.kind == BlockKind::Heading ? headingFont() : bodyFont();
            for (const LineRun& run : l.runs) {
                bool link = !run.linkTarget.empty();
                gdi::Pixel color = link ? gdi::rgbPixel(0, 128, 0) : l.kind == BlockKind::Heading ? gdi::rgbPixel(0, 0, 128) : 0;
                int x = text.left + margin + run.x;
                gdi::drawText(fb, clip, dc->originX + x, dc->originY + y, font, run.text, color, nullptr);
                if (link) gdi::fillRect(fb, clip, at({x, y + font.ascent + 1, x + run.width, y + font.ascent + 2}), color);
            }
            y += lineHeight(l);
        }
        // The scroll bar: arrows at the ends and a thumb for the position.
        geom::Rect bar{text.right, text.top, c.right, c.bottom};
        gdi::fillRect(fb, dc->clip, at(bar), user::sysPixel(COLOR_SCROLLBAR));
        gdi::fillRect(fb, dc->clip, at({bar.left, bar.top, bar.left + 1, bar.bottom}), user::sysPixel(COLOR_WINDOWFRAME));
        geom::Rect up{bar.left + 1, bar.top, bar.right, bar.top + scrollWidth};
        geom::Rect down{bar.left + 1, bar.bottom - scrollWidth, bar.right, bar.bottom};
        for (geom::Rect arrow : {up, down}) user::drawRaised(fb, dc->clip, at(arrow));
        int cx = bar.left + 1 + (bar.width() - 1) / 2;
        for (int k = 0; k < 4; ++k) {
            gdi::fillRect(fb, dc->clip, at({cx - k, up.top + 6 + k, cx + k + 1, up.top + 7 + k}), 0);
            gdi::fillRect(fb, dc->clip, at({cx - k, down.bottom - 7 - k, cx + k + 1, down.bottom - 6 - k}), 0);
        }
        int track = down.top - up.bottom - scrollWidth;
        int maxTop = std::max(1, e.lineCount - visibleLines(w, lines, 0));
        if (track > 0 && e.lineCount > visibleLines(w, lines, 0)) {
            int ty = up.bottom + track * std::min(e.nav.topLine(), maxTop) / maxTop;
            user::drawRaised(fb, dc->clip, at({bar.left + 1, ty, bar.right, ty + scrollWidth}));
        }
    }
    EndPaint(user::hwndOf(&w), &ps);
}

void click(user::Window& w, POINT p) {
    Engine& e = engine();
    geom::Rect text = textArea(w);
    if (p.x >= text.right) {
        int page = visibleLines(w, currentLines(w), e.nav.topLine());
        int maxTop = std::max(0, e.lineCount - visibleLines(w, currentLines(w), 0));
        int track = w.client.height() - scrollWidth - (text.top + scrollWidth) - scrollWidth;
        int thumb = text.top + scrollWidth + (maxTop ? track * e.nav.topLine() / maxTop : 0);
        if (p.y < text.top + scrollWidth) scrollTo(w, e.nav.topLine() - 1);
        else if (p.y >= w.client.height() - scrollWidth) scrollTo(w, e.nav.topLine() + 1);
        else if (p.y < thumb) scrollTo(w, e.nav.topLine() - page);
        else if (p.y >= thumb + scrollWidth) scrollTo(w, e.nav.topLine() + page);
        else {
            e.dragging = true;
            SetCapture(user::hwndOf(&w));
        }
        return;
    }
    std::vector<Line> lines = currentLines(w);
    int y = text.top + 4;
    for (size_t i = size_t(std::max(e.nav.topLine(), 0)); i < lines.size(); ++i) {
        int h = lineHeight(lines[i]);
        if (p.y >= y && p.y < y + h)
            for (const LineRun& run : lines[i].runs)
                if (!run.linkTarget.empty() && p.x >= text.left + margin + run.x && p.x < text.left + margin + run.x + run.width) {
                    e.notice.clear();
                    if (e.nav.showTopic(run.linkTarget)) refresh(w);
                    return;
                }
        y += h;
    }
}

void dragThumb(user::Window& w, int y) {
    Engine& e = engine();
    geom::Rect text = textArea(w);
    int track = w.client.height() - 3 * scrollWidth - text.top;
    int maxTop = std::max(0, e.lineCount - visibleLines(w, currentLines(w), 0));
    if (track > 0) scrollTo(w, (y - text.top - scrollWidth - scrollWidth / 2) * maxTop / track);
}

LRESULT CALLBACK helpWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    user::Window* w = user::find(hwnd);
    if (!w) return 0;
    Engine& e = engine();
    POINT p{int16_t(LOWORD(lParam)), int16_t(HIWORD(lParam))};
    switch (message) {
        case WM_PAINT:
            if (w->minimized) return DefWindowProc(hwnd, message, wParam, lParam);
            paint(*w);
            return 0;
        case WM_SIZE:
            refresh(*w);
            return 0;
        case WM_COMMAND:
            e.notice.clear();
            if (wParam == idIndex && e.nav.showIndex()) refresh(*w);
            if (wParam == idBack && e.nav.back()) refresh(*w);
            return 0;
        case WM_LBUTTONDOWN:
            SetFocus(hwnd);
            click(*w, p);
            return 0;
        case WM_MOUSEMOVE:
            if (e.dragging) dragThumb(*w, p.y);
            return 0;
        case WM_LBUTTONUP:
            if (e.dragging) {
                e.dragging = false;
                ReleaseCapture();
            }
            return 0;
        case WM_MOUSEWHEEL:
            scrollTo(*w, e.nav.topLine() - 3 * int16_t(wParam) / 120);
            return 0;
        case WM_KEYDOWN: {
            int page = visibleLines(*w, currentLines(*w), e.nav.topLine());
            switch (wParam) {
                case VK_UP: scrollTo(*w, e.nav.topLine() - 1); break;
                case VK_DOWN: scrollTo(*w, e.nav.topLine() + 1); break;
                case VK_PRIOR: scrollTo(*w, e.nav.topLine() - page); break;
                case VK_NEXT: scrollTo(*w, e.nav.topLine() + page); break;
                case VK_HOME: scrollTo(*w, 0); break;
                case VK_END: scrollTo(*w, e.lineCount); break;
                default: break;
            }
            return 0;
        }
        case WM_SYSCHAR:
            if (wParam == 'i') return SendMessage(hwnd, WM_COMMAND, idIndex, 0);
            if (wParam == 'b' && e.nav.canGoBack()) return SendMessage(hwnd, WM_COMMAND, idBack, 0);
            return DefWindowProc(hwnd, message, wParam, lParam);
        case WM_DESTROY:
            e.window = 0;
            return 0;
        default:
            return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

std::string describe(UINT command, DWORD_PTR data) {
    switch (command) {
        case HELP_KEY:
            return data ? reinterpret_cast<const char*>(data) : "";
        case HELP_SETWINPOS: {
            if (!data) return "";
            auto* info = reinterpret_cast<const HELPWININFO*>(data);
            return std::to_string(info->x) + "," + std::to_string(info->y) + "," + std::to_string(info->dx) + "," +
                   std::to_string(info->dy) + "," + std::to_string(info->wMax);
        }
        default:
            return data ? std::to_string(data) : "";
    }
}

}  // namespace

const std::vector<Request>& requests() { return engine().log; }

void resetEngine() { engine() = Engine{}; }

void registerHelpWindowClass() {
    user::registerClass(windowClass, helpWindowProc, 0, false);
}

}  // namespace help

using namespace help;

BOOL WinHelp(HWND, LPCSTR helpFile, UINT command, DWORD_PTR data) {
    Engine& e = engine();
    std::string file = helpFile ? helpFile : "";
    e.log.push_back({commandName(command), file, describe(command, data)});
    switch (command) {
        case HELP_KEY: {
            std::string keyword = data ? reinterpret_cast<const char*>(data) : "";
            showWindowWithFile(file, false);
            if (e.error.empty() && !e.nav.showKeyword(keyword)) {
                e.nav.showIndex();
                e.notice = "There is no topic for the keyword \"" + keyword + "\". The index of topics is shown instead.";
            }
            if (user::Window* w = user::find(e.window)) refresh(*w);
            return TRUE;
        }
        case HELP_INDEX:
        case HELP_CONTEXT:
            showWindowWithFile(file, false);
            if (e.error.empty()) e.nav.showIndex();
            if (user::Window* w = user::find(e.window)) refresh(*w);
            return TRUE;
        case HELP_HELPONHELP:
            showWindowWithFile("", true);
            return TRUE;
        case HELP_SETWINPOS:
            if (!data) return FALSE;
            e.place = *reinterpret_cast<const HELPWININFO*>(data);
            e.placed = true;
            if (user::Window* w = user::find(e.window)) user::moveWindow(*w, placement(), true);
            return TRUE;
        case HELP_QUIT:
            if (e.window) user::destroyWindow(e.window);
            return TRUE;
        default:
            return FALSE;
    }
}
