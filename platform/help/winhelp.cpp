/*
 * Answers the program's WinHelp calls and runs the window that shows the topics. A call is logged,
 * loads the file if it is not already open, shows the window, picks a topic in the navigator and
 * ends in refresh, which marks the layout stale and fits the scroll bar. Painting, clicks, keys
 * and scrolling come in through the window procedure and bring the layout up to date before they
 * use it. All of them share the one Engine, whose layout and link stops point into the open file's
 * topics, so they must be dropped before that file is replaced. Windows are found again by handle
 * after calls that can send messages or outlive them.
 */
#include "platform/help/winhelp.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

#include "engine.h"
#include "help_history.h"
#include "help_layout.h"
#include "help_load.h"
#include "help_paint.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/font.h"
#include "platform/gdi/painter.h"
#include "platform/state.h"
#include "platform/user/dialogs/dialog.h"
#include "platform/user/dialogs/dialog_template.h"
#include "platform/user/look/classic_look.h"
#include "platform/user/look/draw.h"
#include "platform/user/windows/paint.h"
#include "platform/user/windows/window.h"

namespace help {
namespace {

// Registration and ensureWindow both use this name, so the two must stay the same.
constexpr const char* windowClass = "HelpEngineWindow";
// These serve both as the buttons' control ids and as the ids that command() switches on.
constexpr int idContents = 1, idSearch = 2, idBack = 3, idHistory = 4;
// Kept apart from the button ids, because command() looks for a button with the id it is given and
// stops if that button is dimmed. For a menu id it finds no button and goes on.
constexpr int cmdExit = 100, cmdCopy = 101, cmdGuide = 102, cmdAbout = 103;  // the menu bar's
// The lines one notch of the wheel scrolls.
constexpr int wheelLines = 3;
// The most a scroll bar's range holds, as in Windows; longer topics are
// scaled to it (HelpWindowScrolling, KeysWheelAndThumbOnATopicOfManyLines).
constexpr int scrollUnits = 32767;
constexpr size_t kMaxRequests = 300;  // the requests the log keeps, the latest

// The platform state must already hold an engine: the pointer is followed without a check.
Engine& engine() { return *platform::state().help; }

// Names a request for the log. A command it does not list still gets an entry, as HELP_UNKNOWN.
const char* commandName(UINT command) {
    switch (command) {
        case HELP_CONTEXT:
            return "HELP_CONTEXT";
        case HELP_QUIT:
            return "HELP_QUIT";
        case HELP_INDEX:
            return "HELP_INDEX";
        case HELP_HELPONHELP:
            return "HELP_HELPONHELP";
        case HELP_SETINDEX:
            return "HELP_SETINDEX";
        case HELP_KEY:
            return "HELP_KEY";
        case HELP_SETWINPOS:
            return "HELP_SETWINPOS";
        default:
            return "HELP_UNKNOWN";
    }
}

HWND hwndOf(const user::Window& w) { return user::hwndOf(const_cast<user::Window*>(&w)); }

// The button bar: its buttons in the System font, each as wide as the widest
// caption needs and as tall as the font needs for the focus frame to stand
// on the face, side by side with gaps of 4 pixels, 3 pixels from the bar's
// top and its bottom line.
constexpr std::pair<int, const char*> barButtons[] = {
    {idContents, "&Contents"}, {idSearch, "&Search"}, {idBack, "&Back"}, {idHistory, "His&tory"}};
// The margin is used above and below the buttons, and the bottom line is drawn in the last row of
// the lower one.
constexpr int barGap = 4, barMargin = 3;

// In pixels, and shared by all buttons of the bar, so that they line up whatever their captions.
struct ButtonSize {
    int width, height;
};

// Measured from the font on each call, so the bar's height, the buttons and the text area all
// follow from the same numbers.
ButtonSize barButtonSize() {
    int widest = 0;
    user::TextLayout layout;
    for (auto [id, text] : barButtons)
        widest = std::max(widest, gdi::textWidth(gdi::systemFont(), layout.line(user::layOutCaption(text, layout))));
    return {widest + user::buttonCaptionRoomX, gdi::systemFont().height + user::buttonCaptionRoomY};
}

// With buttons 22 pixels high this is 3 + 22 + 3 = 28: the face fills rows 0 to 26, the line is
// row 27 and the text area starts at row 28.
int barHeight() { return barMargin + barButtonSize().height + barMargin; }

// What the bar leaves of the client area. In a window smaller than the bar the area becomes empty
// rather than inverted, as right never falls below 0 nor bottom below the bar's height.
geom::Rect textArea(const user::Window& w) {
    return {0, barHeight(), std::max(0, w.client.width()), std::max(barHeight(), w.client.height())};
}

// The topic on view, or for a file that could not be read, the reason in
// a topic of the engine's own.
const Topic* topicOnView() {
    Engine& e = engine();
    if (e.error.empty()) return e.nav.current();
    // Kept in the engine rather than returned by value, because a layout made from the topic
    // points into it after this function has returned.
    e.errorTopic = Topic{"", "Help", {}, {Block{BlockKind::Paragraph, {{e.error, ""}}}}};
    return &e.errorTopic;
}

// The lines of the topic on view with the engine's notice below its title.
// The topic is laid out where it stands, never copied: it may be as large
// as a help file.
Layout layOutShown(int width) {
    Engine& e = engine();
    const Topic* topic = topicOnView();
    // Stands in when no topic is on view; static because the layout returned may still point into
    // it.
    static const Topic none;
    return layoutTopic(topic ? *topic : none, width, bodyWidth, e.notice);
}

// Lays the topic out again only when it has been marked stale or the width has changed, so callers
// can ask before each use at little cost. A client 400 pixels wide gives lines of 400 - 16 = 384;
// the floor of 40 keeps a very narrow window from asking for a zero or negative width.
void ensureLayout(const user::Window& w) {
    Engine& e = engine();
    int width = std::max(textArea(w).width() - 2 * textMargin, 40);
    if (!e.stale && width == e.laidWidth) return;
    e.lines = layOutShown(width);
    e.stops = stopsOf(e.lines);
    e.laidWidth = width;
    e.stale = false;
    ++e.layouts;
    // The focus is an index into the stops, so it must not outlast a list that has become shorter.
    if (e.focusedStop >= int(e.stops.size())) e.focusedStop = -1;
}

// At least 1, so that the line counting below has room to start from even when the window shows
// nothing but the bar.
int textHeight(const user::Window& w) { return std::max(1, textArea(w).height() - textTopPad); }

// The lines that fit from line top on.
int pageFrom(const user::Window& w, int top) {
    Engine& e = engine();
    int room = textHeight(w), n = 0;
    for (size_t i = size_t(std::max(top, 0)); i < e.lines.lineCount(); ++i) {
        // Headings and body lines can differ in height, so the lines are added up one by one
        // rather than divided into the room.
        room -= lineHeight(e.lines.kind(i));
        if (room < 0) break;
        ++n;
    }
    // Never 0, or Page Down in a window lower than one line would not move.
    return std::max(n, 1);
}

// The highest first line: the one from which the end of the topic just fits.
int maxTop(const user::Window& w) {
    Engine& e = engine();
    int room = textHeight(w);
    size_t top = e.lines.lineCount();
    while (top > 0 && room - lineHeight(e.lines.kind(top - 1)) >= 0) room -= lineHeight(e.lines.kind(--top));
    // If not even the last line fits, the loop has not moved and the last line itself is taken, so
    // that there is something to show. An empty layout gives 0.
    return top == e.lines.lineCount() && top > 0 ? int(top - 1) : int(top);
}

// Lines and scroll-bar positions: a topic of more lines than a scroll bar's
// range holds is scaled down to it, in 64-bit arithmetic.
int barPosition(int line, int last) { return last <= scrollUnits ? line : int(int64_t(line) * scrollUnits / last); }
int lineAtBar(int position, int last) {
    return last <= scrollUnits ? position : int(int64_t(position) * last / scrollUnits);
}

// Shows the scroll bar only for a topic longer than the window, its thumb
// where the topic stands. Showing or hiding it resizes the client, which
// comes back here through WM_SIZE with the topic laid out for the new width.
void fitScrollBar(user::Window& w) {
    Engine& e = engine();
    ensureLayout(w);
    int last = maxTop(w);
    // A wider or taller window can make the last page start earlier, so the line the topic stands
    // at is pulled back to it.
    e.nav.setTopLine(std::min(e.nav.topLine(), last));
    HWND h = hwndOf(w);
    SetScrollRange(h, SB_VERT, 0, std::min(last, scrollUnits), TRUE);
    // The range call may have come back here through WM_SIZE and laid the topic out for another
    // width. So the window is looked up again and the thumb is placed by a fresh maxTop, not by
    // the value from before the call.
    if (user::Window* again = user::find(h)) {
        int now = maxTop(*again);
        SetScrollPos(h, SB_VERT, barPosition(e.nav.topLine(), now), TRUE);
    }
}

// Marks the text area alone, so scrolling or moving the link focus does not redraw the button bar.
void invalidateText(user::Window& w) {
    geom::Rect r = textArea(w);
    geom::Region area(r);
    user::invalidateClient(w, &area, true);
}

// The way all scrolling goes: callers may pass a line before the start or past the end, as it is
// clamped here.
void scrollTo(user::Window& w, int top) {
    Engine& e = engine();
    ensureLayout(w);
    int last = maxTop(w);
    top = std::clamp(top, 0, last);
    // At either end a further step changes nothing, so there is no repaint and no flicker.
    if (top == e.nav.topLine()) return;
    e.nav.setTopLine(top);
    SetScrollPos(hwndOf(w), SB_VERT, barPosition(top, last), TRUE);
    invalidateText(w);
}

// Brings the focused link into view.
void showStop(user::Window& w) {
    Engine& e = engine();
    // -1 stands for no focused link.
    if (e.focusedStop < 0) return;
    const LinkStop& stop = e.stops[size_t(e.focusedStop)];
    int first = int(stop.line), lastLine = int(stop.lastLine);
    int top = e.nav.topLine();
    if (first < top) scrollTo(w, first);
    else if (lastLine >= top + pageFrom(w, top))
        scrollTo(w, std::max(first, lastLine - pageFrom(w, first) + 1));
}

// After a change of topic, file or message: the buttons, the title, a new
// layout and the scroll bar.
void refresh(user::Window& w) {
    Engine& e = engine();
    // Done before anything else, because the scroll-range call below can come back through WM_SIZE
    // and lay the text out. It must then see the new topic, and a focused link index from the old
    // one would mean another link or none.
    e.stale = true;
    e.focusedStop = -1;
    HWND h = hwndOf(w);
    // False while an error is shown, even if the navigator still holds a file: the buttons then
    // have nothing to act on.
    bool haveFile = e.error.empty() && e.nav.file();
    EnableWindow(GetDlgItem(h, idContents), haveFile);
    EnableWindow(GetDlgItem(h, idSearch), haveFile);
    EnableWindow(GetDlgItem(h, idBack), haveFile && e.nav.canGoBack());
    EnableWindow(GetDlgItem(h, idHistory), haveFile);
    std::string title = haveFile && !e.nav.file()->title.empty() ? e.nav.file()->title : "Help";
    SetWindowText(h, title.c_str());
    // A new topic is laid out first beside the scroll bar, so that a long
    // one, the costly kind, is laid out once; a short one goes again
    // without the bar.
    SetScrollRange(h, SB_VERT, 0, 1, FALSE);
    // Looked up anew for each step, since the calls before it can run the window procedure and w
    // may no longer be there.
    if (user::Window* again = user::find(h)) fitScrollBar(*again);
    if (user::Window* again = user::find(h)) user::invalidateClient(*again, nullptr, true);
}

// The window's rectangle on the screen. Until the program has set a place it is the right three
// quarters, 16 pixels from the other edges: on a 640 by 480 screen, 160,16 to 624,464.
geom::Rect placement() {
    Engine& e = engine();
    const gdi::Framebuffer& screen = user::sys().screen;
    if (!e.placed) return {screen.width / 4, 16, screen.width - 16, screen.height - 16};
    // The position and size come in 1/1024 of the screen's width and height.
    int x = e.place.x * screen.width / 1024, y = e.place.y * screen.height / 1024;
    // On a screen 640 wide a dx of 512 gives 512 * 640 / 1024 = 320 pixels. Smaller requests are
    // raised to 160 by 120, so the window cannot be made too small to use.
    int w = e.place.dx * screen.width / 1024, h = e.place.dy * screen.height / 1024;
    return {x, y, x + std::max(w, 160), y + std::max(h, 120)};
}

// File, Edit and Help, as every help window has them.
HMENU makeMenuBar() {
    HMENU bar = CreateMenu();
    struct Entry {
        const char* title;
        std::vector<std::pair<int, const char*>> items;
    };
    const Entry entries[] = {{"&File", {{cmdExit, "E&xit"}}},
                             {"&Edit", {{cmdCopy, "&Copy"}}},
                             {"&Help", {{cmdGuide, "&How to Use Help"}, {cmdAbout, "&About Help..."}}}};
    for (const Entry& entry : entries) {
        HMENU popup = CreatePopupMenu();
        for (auto [id, text] : entry.items) AppendMenu(popup, MF_STRING, UINT(id), text);
        // Once appended a popup belongs to the bar, so destroying the bar, as ensureWindow does on
        // failure, frees it too.
        AppendMenu(bar, MF_POPUP, HANDLE_VALUE(popup), entry.title);
    }
    return bar;
}

// Returns the help window, making it with its buttons if there is none, or null if it cannot be
// made. It is created hidden: showWindowWithFile shows it.
user::Window* ensureWindow() {
    Engine& e = engine();
    if (user::Window* w = user::find(e.window)) return w;
    user::CreateParams p;
    HMENU menu = makeMenuBar();
    p.menu = HANDLE_VALUE(menu);
    p.className = windowClass;
    p.text = "Help";
    // WS_CLIPCHILDREN keeps paint, which fills the whole bar, from drawing over the buttons.
    p.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_CLIPCHILDREN;
    p.rect = placement();
    p.engine = true;
    e.window = user::createWindow(p);
    if (!user::find(e.window)) {
        // No window took the menu over, so it has to be freed here.
        DestroyMenu(menu);
        return nullptr;
    }
    const ButtonSize size = barButtonSize();
    int x = barGap;
    for (auto [id, text] : barButtons) {
        user::CreateParams b;
        b.className = "BUTTON";
        b.text = text;
        b.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
        // Each button starts one gap after the last: at a width of 70 the first stands at x 4 and
        // the second at 4 + 70 + 4 = 78.
        b.rect = {x, barMargin, x + size.width, barMargin + size.height};
        b.parent = e.window;
        b.id = id;
        b.engine = true;
        user::createWindow(b);
        x += size.width + barGap;
    }
    // Looked up by handle once the buttons are made, rather than kept as a pointer across those
    // calls.
    return user::find(e.window);
}

// The layout points into the file's topics: it goes before the file does.
void dropLayout() {
    Engine& e = engine();
    e.lines = Layout{};
    e.stops.clear();
    e.stale = true;
}

// A request from the program shows other text in the help window: the box
// open over it, chosen from what it showed, is cancelled.
void cancelBox() {
    Engine& e = engine();
    // Ending with 0 is the same as Cancel, so the box's follow-up picks no topic from the file
    // that is about to go.
    if (user::find(e.box)) EndDialog(user::hwndOf(e.box), 0);
}

// Opens the file, or the built-in guide, and shows the window. It does not choose a topic: the
// caller does that next, if error is empty, and then calls refresh. Notice and error are cleared
// here, so a caller sets its own notice only afterwards.
void showWindowWithFile(const std::string& file, bool guide) {
    Engine& e = engine();
    cancelBox();
    e.notice.clear();
    e.error.clear();
    if (guide) {
        std::string why;
        // Must come before the navigator takes the new file, since the lines point into the topics
        // of the old one.
        dropLayout();
        if (auto parsed = parseHelpFile(guideFileBytes(), &why)) e.nav.open(std::move(*parsed));
        else
            e.error = "The guide to using Help cannot be shown: " + why + ".";
        // The guide is not the program's file, so the name is forgotten and the next request for
        // that file loads it again.
        e.openFile.clear();
    } else if (file != e.openFile || !e.nav.file()) {
        Loaded loaded = loadHelpFile(file);
        dropLayout();
        if (loaded.file) {
            e.nav.open(std::move(*loaded.file));
            e.openFile = file;
        } else {
            e.error = loaded.error;
            // Lets go of the former file, so that nothing of it can be reached from the window
            // that now shows the reason. With no name kept, the next request tries the disk again.
            e.nav = Navigator{};
            e.openFile.clear();
        }
    }
    user::Window* w = ensureWindow();
    if (!w) return;
    // A maximised help window stays so; a minimised one comes back as it was.
    HWND hwnd = hwndOf(*w);
    ShowWindow(hwnd, IsIconic(hwnd) ? SW_RESTORE : SW_SHOW);
}

void paint(user::Window& w) {
    Engine& e = engine();
    // Before BeginPaint, so that the lines and stops drawn below belong to the width the window
    // has now.
    ensureLayout(w);
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwndOf(w), &ps);
    // Without a surface there is nothing to draw on, but EndPaint below still runs: each
    // BeginPaint needs its EndPaint.
    if (gdi::Dc* dc = gdi::findDc(HANDLE_VALUE(hdc)); dc && dc->surface) {
        gdi::Painter p(*dc);
        geom::Rect c = user::clientArea(w);
        const int bar = barHeight();
        p.fill({0, 0, c.right, bar - 1}, user::sysPixel(COLOR_BTNFACE));
        p.fill({0, bar - 1, c.right, bar}, user::sysPixel(COLOR_WINDOWFRAME));
        geom::Rect text = textArea(w);
        p.fill(text, user::sysPixel(COLOR_WINDOW));
        // Points into the stops and is good only until the next layout.
        const LinkStop* focused = e.focusedStop >= 0 ? &e.stops[size_t(e.focusedStop)] : nullptr;
        paintTopic(hdc, e.lines, size_t(std::max(e.nav.topLine(), 0)), text, focused);
    }
    EndPaint(hwndOf(w), &ps);
}

// The target must be a copy, not a view into the layout, because refresh replaces the layout that
// view would point into. An unknown target leaves the topic on view as it is.
void followLink(user::Window& w, const std::string& target) {
    Engine& e = engine();
    e.notice.clear();
    if (e.nav.showTopic(target)) refresh(w);
}

// Finds the link under the mouse by adding up line heights from the first visible line, the same
// way the text is placed. A run at x 40 and 30 wide is hit from 48 to 77, with the margin of 8
// added.
void click(user::Window& w, POINT p) {
    Engine& e = engine();
    ensureLayout(w);
    geom::Rect text = textArea(w);
    int y = text.top + textTopPad;
    for (size_t i = size_t(std::max(e.nav.topLine(), 0)); i < e.lines.lineCount() && y < text.bottom; ++i) {
        int h = lineHeight(e.lines.kind(i));
        if (p.y >= y && p.y < y + h)
            for (const LineRun& run : e.lines.runs(i)) {
                int x = text.left + textMargin + run.x;
                // Target 0 marks plain text. A hit leaves both loops at once, since following the
                // link replaces the lines they are walking over.
                if (run.target != 0 && p.x >= x && p.x < x + run.width)
                    return followLink(w, std::string(e.lines.target(run)));
            }
        y += h;
    }
}

// The topic's text as the reader sees it, for the clipboard: its title, then
// each block on lines of its own, lines ending in CR LF.
std::string topicText() {
    // Taken from the topic and not from the laid-out lines, so paragraphs are not broken where the
    // window wraps them and the engine's notice is left out. When a file could not be read, the
    // reason is what gets copied.
    const Topic* shown = topicOnView();
    if (!shown) return "";
    std::string out = shown->title + "\r\n\r\n";
    for (size_t b = 0; b < shown->blockCount(); ++b) {
        for (size_t s = shown->spanBegin(b); s < shown->spanEnd(b); ++s) out += shown->span(s).text;
        out += "\r\n";
    }
    return out;
}

// ---- The Search box ---------------------------------------------------

constexpr int idWord = 10, idKeywords = 11, idShowTopics = 12, idTopics = 13, idGoTo = 14;

user::DialogTemplate searchTemplate() {
    using Item = user::DialogItemTemplate;
    constexpr uint32_t child = WS_CHILD | WS_VISIBLE;
    // There is no LBS_SORT here, and there must not be: a row's position in the keyword list is
    // used as the index into the engine's keywords.
    constexpr uint32_t list = child | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY;
    return {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
            12,
            12,
            250,
            172,
            "",
            "",
            "Search",
            true,
            8,
            "MS Sans Serif",
            {Item{6, 4, 180, 10, -1, child | SS_LEFT, "STATIC", "Type a &word, or select one from the list."},
             Item{6, 16, 180, 12, idWord, child | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, "EDIT", ""},
             Item{6, 30, 180, 62, idKeywords, list, "LISTBOX", ""},
             Item{192, 16, 52, 16, idShowTopics, child | WS_TABSTOP | BS_DEFPUSHBUTTON, "BUTTON", "&Show Topics"},
             Item{192, 36, 52, 16, IDCANCEL, child | WS_TABSTOP | BS_PUSHBUTTON, "BUTTON", "Cancel"},
             Item{6, 100, 180, 10, -1, child | SS_LEFT, "STATIC", "Select a &topic, then choose Go To."},
             Item{6, 112, 180, 54, idTopics, list, "LISTBOX", ""},
             Item{192, 112, 52, 16, idGoTo, child | WS_TABSTOP | WS_DISABLED | BS_PUSHBUTTON, "BUTTON", "&Go To"}}};
}

// The first keyword that begins with the text, without regard to case.
int keywordFor(const std::string& text) {
    const auto& keywords = engine().keywords;
    for (size_t i = 0; i < keywords.size(); ++i)
        if (equalsIgnoreCase(std::string_view(keywords[i].first).substr(0, text.size()), text)) return int(i);
    return -1;
}

void showTopics(HWND box) {
    Engine& e = engine();
    int chosen = int(SendDlgItemMessage(box, idKeywords, LB_GETCURSEL, 0, 0));
    // LB_GETCURSEL gives a negative value when nothing is selected, as with a file that has no
    // keywords.
    if (chosen < 0 || size_t(chosen) >= e.keywords.size()) {
        MessageBeep(0);
        return;
    }
    SendDlgItemMessage(box, idTopics, LB_RESETCONTENT, 0, 0);
    // An entry pairs one keyword with one topic, so the lower list gets a single title; a keyword
    // shared by two topics has two rows in the upper list.
    e.listedTopic = e.keywords[size_t(chosen)].second;
    // The index still fits the open file, because a request that could replace the file cancels
    // this box first.
    const Topic& topic = e.nav.file()->topics[*e.listedTopic];
    SendDlgItemMessage(box, idTopics, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(topic.title.c_str()));
    SendDlgItemMessage(box, idTopics, LB_SETCURSEL, 0, 0);
    EnableWindow(GetDlgItem(box, idGoTo), TRUE);
    // Enter now means Go To, so pressing it twice after typing a word shows the topic and then
    // opens it. Typing or choosing another keyword gives Enter back to Show Topics.
    SendMessage(box, DM_SETDEFID, idGoTo, 0);
}

DWORD CALLBACK searchProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    Engine& e = engine();
    switch (message) {
        case WM_INITDIALOG:
            e.listedTopic.reset();
            for (const auto& [keyword, topic] : e.keywords)
                SendDlgItemMessage(box, idKeywords, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(keyword.c_str()));
            SendDlgItemMessage(box, idKeywords, LB_SETCURSEL, 0, 0);
            return TRUE;
        case WM_COMMAND: {
            // The notification code is in the high word of lParam and wParam is the control's id
            // alone, the 16-bit packing of WM_COMMAND.
            int code = HIWORD(lParam);
            switch (wParam) {
                case idWord:
                    // The flag tells the reader's typing from text the list has put in the field.
                    if (code == EN_CHANGE && !e.fieldFollowsList) {
                        char text[256] = "";
                        GetDlgItemText(box, idWord, text, sizeof text);
                        // If no keyword begins with the text, the list keeps its selection.
                        if (int found = keywordFor(text); found >= 0) {
                            SendDlgItemMessage(box, idKeywords, LB_SETCURSEL, WPARAM(found), 0);
                            SendDlgItemMessage(box, idKeywords, LB_SETTOPINDEX, WPARAM(found), 0);
                        }
                        SendMessage(box, DM_SETDEFID, idShowTopics, 0);
                    }
                    return TRUE;
                case idKeywords:
                    if (code == LBN_DBLCLK) showTopics(box);
                    if (code == LBN_SELCHANGE) {
                        // The field follows the list.
                        int chosen = int(SendDlgItemMessage(box, idKeywords, LB_GETCURSEL, 0, 0));
                        if (chosen >= 0 && size_t(chosen) < e.keywords.size()) {
                            // Setting the text sends EN_CHANGE back here. Without the flag,
                            // choosing the second of two equal keywords would search for its text
                            // and jump the selection back to the first.
                            e.fieldFollowsList = true;
                            SetDlgItemText(box, idWord, e.keywords[size_t(chosen)].first.c_str());
                            e.fieldFollowsList = false;
                        }
                        SendMessage(box, DM_SETDEFID, idShowTopics, 0);
                    }
                    return TRUE;
                case idShowTopics:
                    showTopics(box);
                    return TRUE;
                case idTopics:
                    // A double click on the topic does what Go To does; other notifications of
                    // that list need nothing.
                    if (code != LBN_DBLCLK) return TRUE;
                    [[fallthrough]];
                case idGoTo: {
                    bool listed = SendDlgItemMessage(box, idTopics, LB_GETCURSEL, 0, 0) >= 0;
                    if (!listed || !e.listedTopic) return TRUE;
                    // The topic's index plus 1, since 0 means cancelled: topic 0 ends the box with
                    // 1, and search() takes the 1 off again.
                    EndDialog(box, int(*e.listedTopic) + 1);
                    return TRUE;
                }
                case IDCANCEL:
                    EndDialog(box, 0);
                    return TRUE;
                default:
                    return FALSE;
            }
        }
        default:
            return FALSE;
    }
}

// ---- The History box --------------------------------------------------

constexpr int idSeen = 10;

user::DialogTemplate historyTemplate() {
    using Item = user::DialogItemTemplate;
    constexpr uint32_t child = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    return {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
            24,
            24,
            170,
            112,
            "",
            "",
            "History",
            true,
            8,
            "MS Sans Serif",
            {Item{6, 6, 158, 78, idSeen, child | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, "LISTBOX", ""},
             Item{58, 90, 50, 16, IDOK, child | BS_DEFPUSHBUTTON, "BUTTON", "&Go To"},
             Item{114, 90, 50, 16, IDCANCEL, child | BS_PUSHBUTTON, "BUTTON", "Cancel"}}};
}

DWORD CALLBACK historyProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    Engine& e = engine();
    switch (message) {
        case WM_INITDIALOG:
            // Rows go in the order of the navigator's history, and the list does not sort, so a
            // row number is also an index into that history.
            for (const Topic* t : e.nav.history())
                SendDlgItemMessage(box, idSeen, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t->title.c_str()));
            SendDlgItemMessage(box, idSeen, LB_SETCURSEL, 0, 0);
            return TRUE;
        case WM_COMMAND:
            if (wParam == IDOK || (wParam == idSeen && HIWORD(lParam) == LBN_DBLCLK)) {
                int chosen = int(SendDlgItemMessage(box, idSeen, LB_GETCURSEL, 0, 0));
                // Row 2 ends the box with 3, which history() turns back into index 2. With no row
                // selected the list gives -1, so the result is 0, the same as Cancel.
                EndDialog(box, chosen + 1);
                return TRUE;
            }
            if (wParam == IDCANCEL) {
                EndDialog(box, 0);
                return TRUE;
            }
            return FALSE;
        default:
            return FALSE;
    }
}

// ---- The About Help box -----------------------------------------------

user::DialogTemplate aboutTemplate() {
    using Item = user::DialogItemTemplate;
    constexpr uint32_t text = WS_CHILD | WS_VISIBLE | SS_CENTER;
    return {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
            30,
            40,
            160,
            78,
            "",
            "",
            "About Help",
            true,
            8,
            "MS Sans Serif",
            {Item{6, 8, 148, 10, -1, text, "STATIC", "Help"}, Item{6, 20, 148, 10, -1, text, "STATIC", "Version 1.0"},
             Item{6, 34, 148, 10, -1, text, "STATIC", "Shows the topics of a program's help file."},
             Item{55, 54, 50, 16, IDOK, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, "BUTTON", "OK"}}};
}

DWORD CALLBACK aboutProc(HWND box, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) return TRUE;
    if (message == WM_COMMAND && (wParam == IDOK || wParam == IDCANCEL)) {
        EndDialog(box, 0);
        return TRUE;
    }
    return FALSE;
}

// Opens one of the engine's boxes over the help window. As the help engine
// is a program of its own, its box is modal to the help window only and has
// no loop of its own: the program's boxes go on working beside it, and
// either may close first. then is given the box's result once it has
// closed: 0 when cancelled, when the box could not be made, or when the
// program's next request to the engine has closed it.
void openBox(WORD window, const user::DialogTemplate& t, const char* name, DLGPROC proc,
             std::function<void(int chosen)> then) {
    Engine& e = engine();
    WORD box = user::createDialogFrom(t, name, nullptr, window, proc, 0);
    if (!box) return then(0);
    e.box = box;
    // The callback runs after this function has returned, so it owns then and holds the box by
    // handle.
    user::runBeside(box, window, [then = std::move(then), box](int result) {
        Engine& engineNow = engine();
        // Cleared only if it still names this box, so that a box opened since is not forgotten.
        if (engineNow.box == box) engineNow.box = 0;
        then(std::max(0, result));
    });
}

void search(WORD window) {
    Engine& e = engine();
    if (!e.nav.file()) return;
    // Gathered again for each search, as another file may have been opened since the last one.
    e.keywords.clear();
    const std::vector<Topic>& topics = e.nav.file()->topics;
    for (size_t t = 0; t < topics.size(); ++t)
        for (const std::string& k : topics[t].keywords) e.keywords.emplace_back(k, t);
    // Sorted without regard to case, so that the first match in keywordFor is the first in the
    // list the reader sees. The cast to uint8_t is needed because tolower must not be given a
    // negative char. Equal keywords may end up in either order.
    std::sort(e.keywords.begin(), e.keywords.end(), [](const auto& a, const auto& b) {
        return std::lexicographical_compare(
            a.first.begin(), a.first.end(), b.first.begin(), b.first.end(),
            [](char x, char y) { return std::tolower(uint8_t(x)) < std::tolower(uint8_t(y)); });
    });
    // Only the window's handle is kept for later: by the time the box closes the window may be
    // gone and the file another one, so both are checked before the topic is shown.
    openBox(window, searchTemplate(), "HELPSEARCH", searchProc, [window](int chosen) {
        Engine& now = engine();
        user::Window* w = user::find(window);
        if (w && chosen > 0 && now.nav.file() && size_t(chosen) <= now.nav.file()->topics.size()) {
            now.notice.clear();
            now.nav.showTopic(now.nav.file()->topics[size_t(chosen - 1)].id);
            refresh(*w);
        }
    });
}

void history(WORD window) {
    openBox(window, historyTemplate(), "HELPHISTORY", historyProc, [window](int chosen) {
        Engine& now = engine();
        // Read again when the box closes instead of being kept, as these pointers lead into the
        // open file's topics.
        std::vector<const Topic*> seen = now.nav.history();
        user::Window* w = user::find(window);
        if (w && chosen > 0 && size_t(chosen) <= seen.size()) {
            now.notice.clear();
            now.nav.showTopic(seen[size_t(chosen - 1)]->id);
            refresh(*w);
        }
    });
}

// Carries out a button or menu command. The handle is taken first because several of the commands
// can destroy or rebuild the window, after which w must not be used.
void command(user::Window& w, WPARAM id) {
    Engine& e = engine();
    WORD h = w.handle;
    // A button's key does nothing while the button is dimmed.
    if (HWND button = GetDlgItem(user::hwndOf(h), int(id)); button && !IsWindowEnabled(button)) return;
    switch (id) {
        case idContents:
            e.notice.clear();
            if (e.nav.showIndex()) refresh(w);
            break;
        case idBack:
            e.notice.clear();
            if (e.nav.back()) refresh(w);
            break;
        case idSearch:
            search(h);
            break;
        case idHistory:
            history(h);
            break;
        case cmdExit:
            user::destroyWindow(h);
            // Returns at once, as the window is gone and there is no focus to put back.
            return;
        case cmdCopy:
            user::sys().host.setClipboardText(topicText());
            break;
        case cmdGuide:
            showWindowWithFile("", true);
            if (e.error.empty()) e.nav.showIndex();
            // The guide has replaced the file under the window, so the buttons, title and layout
            // all have to follow it.
            if (user::Window* again = user::find(h)) refresh(*again);
            break;
        case cmdAbout:
            openBox(h, aboutTemplate(), "HELPABOUT", aboutProc, [](int) {});
            break;
        default:
            break;
    }
    // A button pressed with the mouse keeps the focus; the keys belong to the topic.
    if (user::find(h) && user::find(GetFocus()) && GetParent(GetFocus()) == user::hwndOf(h)) SetFocus(user::hwndOf(h));
}

// Turns scroll-bar codes into a new first line. Steps may go past either end, since scrollTo
// clamps them. Only the thumb codes read lParam, whose low word is the position; the keys can
// therefore pass 0.
void vscroll(user::Window& w, WPARAM code, LPARAM lParam) {
    Engine& e = engine();
    ensureLayout(w);
    int top = e.nav.topLine();
    switch (code) {
        case SB_LINEUP:
            scrollTo(w, top - 1);
            break;
        case SB_LINEDOWN:
            scrollTo(w, top + 1);
            break;
        case SB_PAGEUP:
            scrollTo(w, top - pageFrom(w, top));
            break;
        case SB_PAGEDOWN:
            scrollTo(w, top + pageFrom(w, top));
            break;
        case SB_TOP:
            scrollTo(w, 0);
            break;
        case SB_BOTTOM:
            scrollTo(w, maxTop(w));
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            scrollTo(w, lineAtBar(int(LOWORD(lParam)), maxTop(w)));
            break;
        default:
            break;
    }
}

// The scrolling keys scroll as the bar's parts do; Tab and Enter walk and
// follow the links; Ctrl+C and Ctrl+Ins copy the topic.
void key(user::Window& w, WPARAM vk) {
    Engine& e = engine();
    // Makes sure the focused link's index fits the stops before Tab or Enter uses it.
    ensureLayout(w);
    switch (vk) {
        case VK_UP:
            vscroll(w, SB_LINEUP, 0);
            break;
        case VK_DOWN:
            vscroll(w, SB_LINEDOWN, 0);
            break;
        case VK_PRIOR:
            vscroll(w, SB_PAGEUP, 0);
            break;
        case VK_NEXT:
            vscroll(w, SB_PAGEDOWN, 0);
            break;
        case VK_HOME:
            vscroll(w, SB_TOP, 0);
            break;
        case VK_END:
            vscroll(w, SB_BOTTOM, 0);
            break;
        case VK_TAB: {
            int n = int(e.stops.size());
            if (n == 0) break;
            bool backwards = GetKeyState(VK_SHIFT) < 0;
            int from = e.focusedStop;
            // Going back adds n - 1 instead of taking 1 off, so the sum is never negative. With
            // three links, back from 0 gives (0 + 2) % 3 = 2 and forward from 2 gives 3 % 3 = 0.
            // With no link focused it starts at the first, or at the last when going back.
            e.focusedStop = from < 0 ? (backwards ? n - 1 : 0) : (from + (backwards ? n - 1 : 1)) % n;
            showStop(w);
            // Needed even when nothing has scrolled, because the highlight has moved.
            invalidateText(w);
            break;
        }
        case VK_RETURN:
            if (e.focusedStop >= 0) followLink(w, std::string(targetOf(e.lines, e.stops[size_t(e.focusedStop)])));
            break;
        case VK_INSERT:
        case 'C':
            if (GetKeyState(VK_CONTROL) < 0) command(w, cmdCopy);
            break;
        default:
            break;
    }
}

LRESULT CALLBACK helpWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    user::Window* w = user::find(hwnd);
    if (!w) return 0;
    Engine& e = engine();
    // Signed, so that a point left of or above the client area comes out negative and not as a
    // huge number.
    POINT p{int16_t(LOWORD(lParam)), int16_t(HIWORD(lParam))};
    switch (message) {
        case WM_PAINT:
            if (w->minimized) return DefWindowProc(hwnd, message, wParam, lParam);
            paint(*w);
            return 0;
        case WM_SIZE:
            // A minimised window has no text area worth laying out for; the layout is kept until
            // it is restored.
            if (!w->minimized) fitScrollBar(*w);
            return 0;
        case WM_COMMAND:
            command(*w, wParam);
            return 0;
        case WM_LBUTTONDOWN:
            SetFocus(hwnd);
            click(*w, p);
            return 0;
        case WM_VSCROLL:
            vscroll(*w, wParam, lParam);
            return 0;
        case WM_MOUSEWHEEL:
            // The low word of wParam is the signed wheel turn, 120 to a notch. One notch up moves
            // 3 lines back, and two notches down (-240) move 6 on. A turn of 30 gives 90 / 120 = 0
            // and does not scroll.
            scrollTo(*w, e.nav.topLine() - wheelLines * int16_t(wParam) / 120);
            return 0;
        case WM_KEYDOWN:
            key(*w, wParam);
            return 0;
        case WM_SYSCHAR:
            // Alt with a button's letter. It is sent on as WM_COMMAND so that the check for a
            // dimmed button in command() covers it too; other letters go to the default handling.
            switch (std::tolower(int(wParam))) {
                case 'c':
                    return SendMessage(hwnd, WM_COMMAND, idContents, 0);
                case 's':
                    return SendMessage(hwnd, WM_COMMAND, idSearch, 0);
                case 'b':
                    return SendMessage(hwnd, WM_COMMAND, idBack, 0);
                case 't':
                    return SendMessage(hwnd, WM_COMMAND, idHistory, 0);
                default:
                    return DefWindowProc(hwnd, message, wParam, lParam);
            }
        case WM_DESTROY:
            // The engine outlives its window: the open file and its history stay, and the next
            // request makes a new window for them.
            e.window = 0;
            return 0;
        default:
            return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

// Puts a request's data into words for the log. What data is depends on the command: a pointer to
// text for HELP_KEY, a pointer to a structure for HELP_SETWINPOS (logged as x,y,dx,dy,wMax), and
// otherwise a number. Zero is logged as an empty string.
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

// This is the live log, not a copy: the next WinHelp call changes it.
const std::vector<Request>& requests() { return engine().log; }

size_t layoutsDone() { return engine().layouts; }

void registerHelpWindowClass() { user::registerClass(windowClass, helpWindowProc, 0, false); }

}  // namespace help

using namespace help;

// The program's entry to the engine. The request is logged before it is acted on, so one that
// fails or is not handled is in the log as well. A file that cannot be read still returns TRUE, as
// the window itself tells the reader why.
BOOL WinHelp(HWND, LPCSTR helpFile, UINT command, DWORD_PTR data) {
    Engine& e = engine();
    std::string file = helpFile ? helpFile : "";
    // Makes room for exactly one more: at 300 entries it erases 300 - 300 + 1 = 1, and the new
    // entry brings the log back to 300.
    if (e.log.size() >= kMaxRequests)
        e.log.erase(e.log.begin(), e.log.begin() + ptrdiff_t(e.log.size() - kMaxRequests + 1));
    e.log.push_back({commandName(command), file, describe(command, data)});
    switch (command) {
        case HELP_KEY: {
            std::string keyword = data ? reinterpret_cast<const char*>(data) : "";
            showWindowWithFile(file, false);
            if (e.error.empty() && !e.nav.showKeyword(keyword)) {
                e.nav.showIndex();
                // Set after the file has been opened, as opening clears the notice, and before
                // refresh, whose layout puts it below the title.
                e.notice = "There is no topic for the keyword \"" + keyword + "\". The contents are shown instead.";
            }
            if (user::Window* w = user::find(e.window)) refresh(*w);
            return TRUE;
        }
        case HELP_INDEX:
        // The number of a HELP_CONTEXT request goes into the log; what is shown is the index
        // topic, as for HELP_INDEX.
        case HELP_CONTEXT:
            showWindowWithFile(file, false);
            if (e.error.empty()) e.nav.showIndex();
            if (user::Window* w = user::find(e.window)) refresh(*w);
            return TRUE;
        case HELP_HELPONHELP:
            showWindowWithFile("", true);
            if (e.error.empty()) e.nav.showIndex();
            if (user::Window* w = user::find(e.window)) refresh(*w);
            return TRUE;
        case HELP_SETWINPOS:
            if (!data) return FALSE;
            // Copied, because the place is also used later, when a window is made after the
            // program's structure may be gone. A window already open is moved at once.
            e.place = *reinterpret_cast<const HELPWININFO*>(data);
            e.placed = true;
            if (user::Window* w = user::find(e.window)) user::moveWindow(*w, placement(), true);
            return TRUE;
        case HELP_QUIT:
            // Destroying the window sends WM_DESTROY, which clears the handle. With no window open
            // the request still succeeds.
            if (e.window) user::destroyWindow(e.window);
            return TRUE;
        default:
            return FALSE;
    }
}
