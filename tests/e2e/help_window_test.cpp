// The help window driven as a reader drives it: its buttons and their keys,
// links by Tab and Enter, Back, History and Search, scrolling, Copy; where
// the program looks for its help file, and what the window says for each
// kind of file it cannot show.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/gdi/font.h"
#include "tests/e2e/program_run.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// A folder of the test's own under the temporary folder, removed at the end.
class TempFolder {
public:
    TempFolder() {
        static int made = 0;
        path_ =
            fs::path(testing::TempDir()) / ("help_window_" + std::to_string(getpid()) + "_" + std::to_string(++made));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    std::string path() const { return path_.string(); }

private:
    fs::path path_;
};

void writeFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string realHelpFile() {
    std::ifstream in(helpFilePath(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The help window of a dump: the one top-level window made from no template.
const json& helpWindow(const json& dump) {
    for (const json& w : dump["windows"])
        if (w["template"].is_null()) return w;
    static const json none =
        json::object({{"title", "(no help window)"}, {"text", json::array()}, {"controls", json::array()}});
    return none;
}

const json* windowTitled(const json& dump, const std::string& title) {
    for (const json& w : dump["windows"])
        if (w["title"] == title) return &w;
    return nullptr;
}

// The topic's text as painted without its blanks, so that a message reads
// the same wherever the window wraps it.
std::string squeezed(const std::string& text) {
    std::string out;
    for (char ch : text)
        if (ch != ' ') out += ch;
    return out;
}

std::string shownText(const json& window) {
    std::string out;
    for (const json& t : window["text"]) out += t["text"].get<std::string>();
    return squeezed(out);
}

std::string firstLine(const json& window) {
    return window["text"].empty() ? "" : window["text"][0]["text"].get<std::string>();
}

const json& control(const json& window, int id) {
    for (const json& c : window["controls"])
        if (c["id"] == id) return c;
    static const json none = json::object({{"enabled", false}, {"text", ""}});
    return none;
}

constexpr int idContents = 1, idSearch = 2, idBack = 3, idHistory = 4;

TEST(HelpPath, NamesTheFileBesideTheProgramOrNothing) {
    TempFolder tmp;
    // A folder whose own path is cut by the 143-character limit: the part
    // left names an outer folder, which holds a help file of its own.
    std::string outer = tmp.path() + "/" + std::string(119 - tmp.path().size(), 'o') + "/";
    ASSERT_EQ(outer.size(), 121u);
    fs::create_directories(outer + std::string(60, 'f'));
    writeFile(outer + "TOLVANE.HLP", realHelpFile());

    struct Case {
        const char* what;
        std::string module;
        std::string helpPath;
    };
    const std::string dir131 = "/" + std::string(129, 'd') + "/";
    const std::string dir132 = "/" + std::string(130, 'd') + "/";
    const std::string dir60 = "/" + std::string(58, 'd') + "/";
    const Case cases[] = {
        {"a folder of 131 characters", dir131 + "tolvane", dir131 + "TOLVANE.HLP"},
        {"a folder of 132 characters", dir132 + "tolvane", dir132 + "?"},
        {"a path cut inside the program's own name", dir60 + std::string(100, 'n'), dir60 + "TOLVANE.HLP"},
        {"a path cut inside a folder's name", outer + std::string(60, 'f') + "/tolvane", outer + "?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramRun run = runProgramAs(c.module, "menu Help Index\ndump\n");
        ASSERT_EQ(run.status, 0);
        const json& help = run.dumps[0]["help"];
        ASSERT_GE(help.size(), 2u);
        EXPECT_EQ(help[0]["command"], "HELP_SETWINPOS");
        EXPECT_EQ(help[0]["file"], c.helpPath);
        EXPECT_EQ(help[1]["file"], c.helpPath);
    }
    // The outer folder's help file is not this program's, and is not shown.
    ProgramRun run = runProgramAs(outer + std::string(60, 'f') + "/tolvane", "menu Help Index\ndump\n");
    EXPECT_NE(shownText(helpWindow(run.dumps[0]))
                  .find(squeezed("The help file's path is longer than the program's path limit, so the program "
                                 "could not name it (it asked for " +
                                 outer + "?).")),
              std::string::npos)
        << shownText(helpWindow(run.dumps[0]));
}

TEST(HelpFileProblems, EachNamesItsReasonInTheHelpWindow) {
    struct Case {
        const char* what;
        std::function<void(const std::string& file)> make;
        std::string reason;  // after the file's path
    };
    const std::string header = "HELPTEXT\nversion 1\ntitle T\nindex a\n";
    const Case cases[] = {
        {"missing", [](const std::string&) {}, ""},
        {"a folder", [](const std::string& f) { fs::create_directory(f); }, " is a folder, not a file."},
#ifndef _WIN32  // Windows has no FIFOs, device files or symbolic link loops to give it
        {"a pipe", [](const std::string& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); },
         " is not a regular file (a pipe or a device), so it is not read."},
        {"a device", [](const std::string& f) { fs::create_symlink("/dev/zero", f); },
         " is not a regular file (a pipe or a device), so it is not read."},
        {"unreadable", [](const std::string& f) { fs::create_symlink(f, f); },
         std::string(" cannot be read: ") + std::strerror(ELOOP) + "."},
#endif
        {"empty", [](const std::string& f) { writeFile(f, ""); }, " is empty."},
        {"larger than 64 MiB",
         [](const std::string& f) {
             writeFile(f, "HELPTEXT\n");
             fs::resize_file(f, (uintmax_t(64) << 20) + 1);  // sparse: costs no disk
         },
         " is larger than 64 MiB, too large for a help file."},
        {"not a help file", [](const std::string& f) { writeFile(f, "MZ\x90\n"); },
         " is not a help file this engine can read (line 1: not a help file"},
        {"broken at a line", [&](const std::string& f) { writeFile(f, header + "topic a\nname A\npicture x\nend\n"); },
         " is not a help file this engine can read (line 7: unknown line 'picture')."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder tmp;
        std::string file = tmp.path() + "/TOLVANE.HLP";
        c.make(file);
        ProgramRun run = runProgramAs(tmp.path() + "/tolvane", "menu Help Index\nkey Alt+S\nkey Alt+T\ndump\n");
        ASSERT_EQ(run.status, 0);
        const json& w = helpWindow(run.dumps[0]);
        // The dimmed buttons' keys open nothing either.
        EXPECT_EQ(windowTitled(run.dumps[0], "Search"), nullptr);
        EXPECT_EQ(windowTitled(run.dumps[0], "History"), nullptr);
        std::string expected = c.reason.empty() ? "Cannot find the help file " + file + "." : file + c.reason;
        EXPECT_NE(shownText(w).find(squeezed(expected)), std::string::npos) << shownText(w);
        EXPECT_EQ(w["title"], "Help");
        for (int id : {idContents, idSearch, idBack, idHistory}) EXPECT_FALSE(control(w, id)["enabled"]) << id;
    }
}

TEST(HelpWindow, FirstTopicHasNothingToGoBackTo) {
    struct Case {
        const char* how;
        std::string script;
        std::string title;
    };
    const Case cases[] = {
        {"by keyword", "click \"Cap Code Reader\"\nclick Help\ndump\n", "Capacitor Code Reader"},
        {"by the index", "menu Help Index\ndump\n", "Tolvane Help Contents"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        ProgramRun run = runProgram(c.script);
        ASSERT_EQ(run.status, 0);
        const json& w = helpWindow(run.dumps[0]);
        EXPECT_NE(firstLine(w).find(c.title), std::string::npos) << firstLine(w);
        EXPECT_FALSE(control(w, idBack)["enabled"]);
        EXPECT_TRUE(control(w, idContents)["enabled"]);
    }
}

TEST(HelpWindow, ButtonsCarryTheirMnemonics) {
    ProgramRun run = runProgram("menu Help Index\ndump\n");
    const json& w = helpWindow(run.dumps[0]);
    EXPECT_EQ(control(w, idContents)["text"], "&Contents");
    EXPECT_EQ(control(w, idSearch)["text"], "&Search");
    EXPECT_EQ(control(w, idBack)["text"], "&Back");
    EXPECT_EQ(control(w, idHistory)["text"], "His&tory");
}

// A push button draws its caption centred and, when it has the focus, a
// dotted frame a pixel clear of the text all round, the text's cells below
// (MS Sans Serif's descenders and underlines reach their last row). Every
// button of help leaves room for that frame on its face: inside the black
// frame and bevel (4 pixels deep on a default button), with a pixel of face
// all round.
TEST(HelpWindow, EveryButtonHasRoomForItsFocusFrameOnItsFace) {
    ProgramRun run = runProgram(
        "menu Help Index\ndump\nclick Search\ndump\nkey Escape\nclick History\ndump\nkey Escape\n"
        "menu Help \"About Help...\"\ndump\n");
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.dumps.size(), 4u);
    struct Window {
        const json* window;
        const gdi::FontFace& font;
    };
    // The help window's buttons are in the System font, its boxes' in their
    // templates' MS Sans Serif.
    const Window windows[] = {{&helpWindow(run.dumps[0]), gdi::systemFont()},
                              {windowTitled(run.dumps[1], "Search"), gdi::sansSerif8Font()},
                              {windowTitled(run.dumps[2], "History"), gdi::sansSerif8Font()},
                              {windowTitled(run.dumps[3], "About Help"), gdi::sansSerif8Font()}};
    int buttons = 0;
    for (const Window& w : windows) {
        ASSERT_NE(w.window, nullptr);
        for (const json& c : (*w.window)["controls"]) {
            if (c["class"] != "BUTTON") continue;
            ++buttons;
            std::string caption;
            for (char ch : c["text"].get<std::string>())
                if (ch != '&') caption += ch;
            SCOPED_TRACE((*w.window)["title"].get<std::string>() + ": " + caption);
            int width = c["rect"][2].get<int>() - c["rect"][0].get<int>();
            int height = c["rect"][3].get<int>() - c["rect"][1].get<int>();
            int textWidth = gdi::textWidth(w.font, caption);
            int tx = (width - textWidth) / 2, ty = (height - w.font.height) / 2;
            EXPECT_GE(tx - 2, 5);
            EXPECT_LE(tx + textWidth + 2, width - 5);
            EXPECT_GE(ty - 1, 5);
            EXPECT_LE(ty + w.font.height + 2, height - 5);
        }
    }
    EXPECT_EQ(buttons, 4 + 3 + 2 + 1);
}

// The button bar's buttons are alike, sized from the widest caption, side by
// side above the topic.
TEST(HelpWindow, BarButtonsShareOneSizeAboveTheTopic) {
    ProgramRun run = runProgram("menu Help Index\ndump\n");
    ASSERT_EQ(run.status, 0);
    const json& w = helpWindow(run.dumps[0]);
    const json& first = control(w, idContents)["rect"];
    int width = first[2].get<int>() - first[0].get<int>(), height = first[3].get<int>() - first[1].get<int>();
    int widest = 0;
    for (const char* caption : {"Contents", "Search", "Back", "History"})
        widest = std::max(widest, gdi::textWidth(gdi::systemFont(), caption));
    EXPECT_LT(width, widest + 20);
    int right = first[0];
    for (int id : {idContents, idSearch, idBack, idHistory}) {
        const json& r = control(w, id)["rect"];
        EXPECT_EQ(r[2].get<int>() - r[0].get<int>(), width) << id;
        EXPECT_EQ(r[3].get<int>() - r[1].get<int>(), height) << id;
        EXPECT_EQ(r[1], first[1]) << id;
        EXPECT_GE(r[0].get<int>(), right) << id;
        right = r[2];
    }
    // The topic's first line, its title, stands below the bar.
    ASSERT_FALSE(w["text"].empty());
    EXPECT_GT(w["client"][1].get<int>() + w["text"][0]["y"].get<int>(), first[3].get<int>());
}

TEST(HelpWindow, TabAndEnterFollowLinksAndBackReturns) {
    ProgramRun run = runProgram(
        "menu Help Index\nkey Tab\nkey Tab\nkey Enter\ndump\n"  // the second link
        "key Alt+B\ndump\n"
        "key Shift+Tab\nkey Enter\ndump\n"  // from none backwards: the last link
        "click Contents\ndump\n");
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.dumps.size(), 4u);
    EXPECT_EQ(firstLine(helpWindow(run.dumps[0])), "Universal Diplexer");
    EXPECT_TRUE(control(helpWindow(run.dumps[0]), idBack)["enabled"]);
    EXPECT_EQ(firstLine(helpWindow(run.dumps[1])), "Tolvane Help Contents");
    EXPECT_FALSE(control(helpWindow(run.dumps[1]), idBack)["enabled"]);
    EXPECT_EQ(firstLine(helpWindow(run.dumps[2])), "Bonus Schematic");
    // Contents is a visit of its own: Back is there to take.
    EXPECT_EQ(firstLine(helpWindow(run.dumps[3])), "Tolvane Help Contents");
    EXPECT_TRUE(control(helpWindow(run.dumps[3]), idBack)["enabled"]);
}

TEST(HelpWindow, AClickOnALinkShowsItsTopic) {
    ProgramRun first = runProgram("menu Help Index\ndump\n");
    ASSERT_EQ(first.status, 0);
    // Where the link was painted, from the window's record of its text.
    const json& w = helpWindow(first.dumps[0]);
    const json* link = nullptr;
    for (const json& t : w["text"])
        if (t["text"] == "Spoolsmith: Toroid Coil Calculator") link = &t;
    ASSERT_NE(link, nullptr);
    EXPECT_EQ((*link)["color"], json::array({0, 128, 0}));
    int x = w["client"][0].get<int>() + (*link)["x"].get<int>() + 10;
    int y = w["client"][1].get<int>() + (*link)["y"].get<int>() + 5;
    ProgramRun run =
        runProgram("menu Help Index\nmouse click " + std::to_string(x) + " " + std::to_string(y) + "\ndump\n");
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(firstLine(helpWindow(run.dumps[0])), "Spoolsmith: Toroid Coil Calculator");
    EXPECT_TRUE(control(helpWindow(run.dumps[0]), idBack)["enabled"]);
}

TEST(HelpWindow, HistoryListsTheTopicsInTheOrderSeenMostRecentFirst) {
    ProgramRun run = runProgram(
        "menu Help Index\nkey Tab\nkey Enter\nkey Alt+C\nkey Tab\nkey Tab\nkey Enter\n"
        "key Alt+T\ndump\nkey Down\nkey Down\nkey Enter\ndump\n"
        "key Alt+T\nkey Escape\ndump\n"
        "click History\ndblclick #10 2\ndump\n");
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.dumps.size(), 4u);
    const json* box = windowTitled(run.dumps[0], "History");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE((*box)["active"]);
    // Contents, seen twice, is listed twice.
    EXPECT_EQ(control(*box, 10)["items"],
              json::array({"Universal Diplexer", "Tolvane Help Contents", "Power Converter", "Tolvane Help Contents"}));
    EXPECT_EQ(control(*box, 10)["selected"], 0);
    // Enter goes to the chosen topic.
    EXPECT_EQ(windowTitled(run.dumps[1], "History"), nullptr);
    EXPECT_EQ(firstLine(helpWindow(run.dumps[1])), "Power Converter");
    // Escape changes nothing.
    EXPECT_EQ(windowTitled(run.dumps[2], "History"), nullptr);
    EXPECT_EQ(firstLine(helpWindow(run.dumps[2])), "Power Converter");
    // A double click goes there too: now Power Converter, Diplexer,
    // Contents, Power Converter, Contents; the third is Contents.
    EXPECT_EQ(firstLine(helpWindow(run.dumps[3])), "Tolvane Help Contents");
}

TEST(HelpWindow, SearchShowsTheTopicsOfAKeywordAndGoesToOne) {
    ProgramRun run = runProgram(
        "menu Help Index\nkey Alt+S\ndump\n"
        "type capa\ndump\n"
        "key Enter\ndump\n"
        "key Enter\ndump\n"
        "key Alt+S\ntype zzz\nkey Escape\ndump\n");
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.dumps.size(), 5u);
    const json* box = windowTitled(run.dumps[0], "Search");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE((*box)["active"]);
    EXPECT_TRUE(control(*box, 10)["focus"]);
    // Every keyword of the file, sorted without regard to case.
    std::vector<std::string> keywords = control(*box, 11)["items"];
    ASSERT_GT(keywords.size(), 50u);
    EXPECT_TRUE(std::is_sorted(keywords.begin(), keywords.end(), [](const std::string& a, const std::string& b) {
        return strcasecmp(a.c_str(), b.c_str()) < 0;
    }));
    EXPECT_FALSE(control(*box, 14)["enabled"]);

    // Typing selects the first keyword that begins with the text.
    box = windowTitled(run.dumps[1], "Search");
    ASSERT_NE(box, nullptr);
    int selected = control(*box, 11)["selected"];
    ASSERT_GE(selected, 0);
    EXPECT_EQ(keywords[size_t(selected)], "capacitor code");

    // Enter is Show Topics: the lower list fills, and Go To becomes the default.
    box = windowTitled(run.dumps[2], "Search");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(control(*box, 13)["items"], json::array({"Capacitor Code Reader"}));
    EXPECT_TRUE(control(*box, 14)["enabled"]);
    EXPECT_TRUE(control(*box, 14)["default"]);

    // Enter again goes there.
    EXPECT_EQ(windowTitled(run.dumps[3], "Search"), nullptr);
    EXPECT_EQ(firstLine(helpWindow(run.dumps[3])), "Capacitor Code Reader");
    EXPECT_TRUE(control(helpWindow(run.dumps[3]), idBack)["enabled"]);

    // Cancel leaves the topic as it was.
    EXPECT_EQ(windowTitled(run.dumps[4], "Search"), nullptr);
    EXPECT_EQ(firstLine(helpWindow(run.dumps[4])), "Capacitor Code Reader");
}

TEST(HelpWindow, SearchFieldFollowsTheListAndGoToTakesTheListedTopic) {
    // Tab to the keywords, arrow down, the mnemonics of the box's buttons
    // and lists; then another keyword chosen after its topics were shown.
    ProgramRun run = runProgram(
        "menu Help Index\nkey Alt+S\ntype capa\nkey Tab\nkey Down\ndump\n"
        "key Up\nkey Alt+S\nkey Alt+W\ntype diplexer\ndump\n"
        "key Alt+T\nkey Alt+G\ndump\n");
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.dumps.size(), 3u);
    const json* box = windowTitled(run.dumps[0], "Search");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(control(*box, 11)["focus"]);
    std::vector<std::string> keywords = control(*box, 11)["items"];
    int selected = control(*box, 11)["selected"];
    ASSERT_GE(selected, 1);
    EXPECT_EQ(keywords[size_t(selected) - 1], "capacitor code");
    EXPECT_EQ(control(*box, 10)["text"], keywords[size_t(selected)]);

    box = windowTitled(run.dumps[1], "Search");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(control(*box, 13)["items"], json::array({"Capacitor Code Reader"}));
    EXPECT_EQ(keywords[control(*box, 11)["selected"].get<size_t>()], "diplexer");
    // Go To opens the topic the lower list shows, not the keyword's since.
    EXPECT_EQ(windowTitled(run.dumps[2], "Search"), nullptr);
    EXPECT_EQ(firstLine(helpWindow(run.dumps[2])), "Capacitor Code Reader");
}

TEST(HelpWindow, ScrollBarOnlyForALongTopicAndItScrolls) {
    ProgramRun run = runProgram(
        "menu Help Index\ndump\n"
        "activate Tolvane\nclick \"Cap Code Reader\"\nclick Help\ndump\n"
        "key Down\ndump\n"
        "key End\ndump\n"
        "key Home\ndump\n"
        "key PageDown\ndump\n");
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.dumps.size(), 6u);
    const json& shortTopic = helpWindow(run.dumps[0]);
    const json& longTopic = helpWindow(run.dumps[1]);
    // The bar takes 17 pixels of the client, and only for the long topic.
    int border = shortTopic["rect"][2].get<int>() - shortTopic["client"][2].get<int>();
    EXPECT_EQ(longTopic["rect"][2].get<int>() - longTopic["client"][2].get<int>(), border + 17);

    std::vector<std::string> top = paintedText(longTopic);
    ASSERT_GT(top.size(), 2u);
    EXPECT_EQ(top[0], "Capacitor Code Reader");
    EXPECT_EQ(paintedText(helpWindow(run.dumps[2]))[0], top[1]);
    std::vector<std::string> end = paintedText(helpWindow(run.dumps[3]));
    EXPECT_NE(end[0], top[0]);
    EXPECT_EQ(end.back(), ".");  // the topic's last line: "...{The Input Error Message|...}."
    EXPECT_EQ(paintedText(helpWindow(run.dumps[4])), top);
    // A page down shows the line that was below the window at the top.
    std::vector<std::string> page = paintedText(helpWindow(run.dumps[5]));
    EXPECT_FALSE(contains(top, page[0]) && page[0] != top.back()) << page[0];

    // The thumb dragged to the bottom of the bar and back; the arrows.
    const json& c = longTopic["client"];
    int barX = c[2].get<int>() + 8, top0 = c[1].get<int>(), bottom = c[3].get<int>();
    std::string thumbAtTop = std::to_string(top0 + 17 + 8), thumbAtBottom = std::to_string(bottom - 17 - 8);
    std::string x = std::to_string(barX);
    run = runProgram(
        "click \"Cap Code Reader\"\nclick Help\n"
        "drag " +
        x + " " + thumbAtTop + " " + x + " " + thumbAtBottom +
        "\ndump\n"
        "drag " +
        x + " " + thumbAtBottom + " " + x + " " + thumbAtTop +
        "\ndump\n"
        "mouse click " +
        x + " " + std::to_string(bottom - 8) +
        "\ndump\n"
        "mouse click " +
        x + " " + std::to_string(top0 + 8) + "\ndump\n");
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.dumps.size(), 4u);
    EXPECT_EQ(paintedText(helpWindow(run.dumps[0])), end);
    EXPECT_EQ(paintedText(helpWindow(run.dumps[1])), top);
    EXPECT_EQ(paintedText(helpWindow(run.dumps[2]))[0], top[1]);
    EXPECT_EQ(paintedText(helpWindow(run.dumps[3])), top);
}

TEST(HelpWindow, CopyPutsTheTopicOnTheClipboard) {
    // The clipboard seen through a field that pastes it: its first line.
    ProgramRun run = runProgram("menu Help Index\nkey Tab\nkey Enter\nkey Ctrl+C\nkey Alt+S\nkey Ctrl+V\ndump\n");
    ASSERT_EQ(run.status, 0);
    const json* box = windowTitled(run.dumps[0], "Search");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(control(*box, 10)["text"], "Power Converter");
}

TEST(HelpWindow, MenuBarExitsCopiesAndShowsTheGuideAndAbout) {
    ProgramRun run = runProgram(
        "menu Help Index\nmenu Help \"How to Use Help\"\ndump\n"
        "menu Help \"About Help...\"\ndump\nkey Enter\n"
        "key Tab\nkey Enter\nmenu Edit Copy\nkey Alt+S\nkey Ctrl+V\ndump\nkey Escape\n"
        "menu File Exit\ndump\n");
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.dumps.size(), 4u);
    const json& guide = helpWindow(run.dumps[0]);
    EXPECT_EQ(guide["title"], "How to Use Help");
    EXPECT_EQ(firstLine(guide), "How to Use Help");
    EXPECT_FALSE(control(guide, idBack)["enabled"]);
    const json* about = windowTitled(run.dumps[1], "About Help");
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE((*about)["active"]);
    const json* box = windowTitled(run.dumps[2], "Search");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(control(*box, 10)["text"], "The Contents Button");
    EXPECT_EQ(windowTitled(run.dumps[3], "How to Use Help"), nullptr);
    EXPECT_NE(windowTitled(run.dumps[3], "Tolvane"), nullptr);
}

TEST(HelpWindow, MaximiseBoxFillsTheScreenAndRestores) {
    // The boxes at the right end of the caption: maximise, then minimise left of it.
    ProgramRun first = runProgram("menu Help Index\ndump\n");
    ASSERT_EQ(first.status, 0);
    const json& normal = helpWindow(first.dumps[0]);
    std::string boxX = std::to_string(normal["rect"][2].get<int>() - 4 - 9);
    std::string boxY = std::to_string(normal["rect"][1].get<int>() + 4 + 9);
    ProgramRun run = runProgram("menu Help Index\nmouse click " + boxX + " " + boxY + "\ndump\n" +
                                "mouse click 630 9\ndump\n"
                                "sysmenu Maximize\ndump\nsysmenu Restore\ndump\n"
                                "mouse dblclick 200 " +
                                boxY +
                                "\ndump\nmouse dblclick 320 9\ndump\n"
                                "key Alt+Space\nkey X\ndump\n");
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.dumps.size(), 7u);
    // Maximised: the screen, the sizing border beyond its edges, and the
    // topic laid out again for the width.
    const json& big = helpWindow(run.dumps[0]);
    EXPECT_EQ(big["rect"], json::array({-4, -4, 644, 484}));
    EXPECT_TRUE(contains(paintedText(big), "who build and test their own low-power equipment."));
    EXPECT_FALSE(contains(paintedText(normal), "who build and test their own low-power equipment."));
    // The same box, now the restore box, brings back the place it had.
    EXPECT_EQ(helpWindow(run.dumps[1])["rect"], normal["rect"]);
    EXPECT_EQ(paintedText(helpWindow(run.dumps[1])), paintedText(normal));
    EXPECT_EQ(helpWindow(run.dumps[2])["rect"], json::array({-4, -4, 644, 484}));
    EXPECT_EQ(helpWindow(run.dumps[3])["rect"], normal["rect"]);
    // A double click on the caption does the same.
    EXPECT_EQ(helpWindow(run.dumps[4])["rect"], json::array({-4, -4, 644, 484}));
    EXPECT_EQ(helpWindow(run.dumps[5])["rect"], normal["rect"]);
    // And the keyboard's way, through the system menu.
    EXPECT_EQ(helpWindow(run.dumps[6])["rect"], json::array({-4, -4, 644, 484}));
}

TEST(HelpWindow, AskedForAgainWhileAnIconComesBackWhereItWas) {
    ProgramRun run = runProgram(
        "menu Help Index\ndump\nkey Alt+Space\nkey N\ndump\n"
        "activate Tolvane\nmenu Help Index\ndump\n");
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.dumps.size(), 3u);
    const json& shown = helpWindow(run.dumps[0]);
    EXPECT_TRUE(helpWindow(run.dumps[1])["minimized"].get<bool>());
    const json& again = helpWindow(run.dumps[2]);
    EXPECT_FALSE(again["minimized"].get<bool>());
    EXPECT_TRUE(again["active"].get<bool>());
    EXPECT_EQ(again["rect"], shown["rect"]);
    EXPECT_EQ(paintedText(again), paintedText(shown));
}

// Help's boxes are modal to the help window only, as boxes of a program of
// their own: the program's boxes go on working beside them, either may
// close first, and a launcher returns as soon as its own box has closed
// (its procedure instance freed then, not when Search closes).
TEST(HelpBoxes, CloseInAnyOrderBesideTheProgramsBoxes) {
    struct Step {
        std::string script;               // then a dump
        std::vector<std::string> titles;  // the top-level windows, the top first
        int procInstances;
        bool helpEnabled;
    };
    const std::string searchOverPower = "click \"Power Converter\"\nclick Help\nclick Search\n";
    const struct {
        const char* what;
        std::vector<Step> steps;
    } cases[] = {
        {"the program's box closes first, another opens and closes",
         {{searchOverPower + "activate \"Power Converter\"\nclick Cancel\n",
           {"Tolvane", "Search", "Tolvane Help"},
           1,
           false},
          {"click Spoolsmith\n", {"Spoolsmith", "Tolvane", "Search", "Tolvane Help"}, 2, false},
          {"activate Search\nclick Cancel\n", {"Tolvane Help", "Spoolsmith", "Tolvane"}, 2, true},
          {"activate Spoolsmith\nclick Cancel\n", {"Tolvane", "Tolvane Help"}, 1, true}}},
        {"Search closes first",
         {{searchOverPower, {"Search", "Tolvane Help", "Power Converter", "Tolvane"}, 2, false},
          {"key Escape\n", {"Tolvane Help", "Power Converter", "Tolvane"}, 2, true},
          {"activate \"Power Converter\"\nclick Cancel\n", {"Tolvane", "Tolvane Help"}, 1, true}}},
        {"a box opened while Search is open closes before it",
         {{searchOverPower + "activate \"Power Converter\"\nclick Cancel\nclick \"Cap Code Reader\"\n",
           {"Capacitor Code Reader", "Tolvane", "Search", "Tolvane Help"},
           2,
           false},
          {"click Cancel\n", {"Tolvane", "Search", "Tolvane Help"}, 1, false},
          {"activate Search\nkey Escape\n", {"Tolvane Help", "Tolvane"}, 1, true}}},
        // The program's next request shows other text: the box chosen from
        // what was shown is cancelled.
        {"the program asks for help again",
         {{searchOverPower + "activate \"Power Converter\"\nclick Help\n",
           {"Tolvane Help", "Power Converter", "Tolvane"},
           2,
           true}}},
        {"History and About Help in the same way",
         {{"click \"Power Converter\"\nclick Help\nclick History\nactivate \"Power Converter\"\nclick Cancel\n",
           {"Tolvane", "History", "Tolvane Help"},
           1,
           false},
          {"activate History\nclick Cancel\nactivate \"Tolvane Help\"\nmenu Help \"About Help...\"\n",
           {"About Help", "Tolvane Help", "Tolvane"},
           1,
           false},
          {"activate Tolvane\nclick Spoolsmith\n", {"Spoolsmith", "Tolvane", "About Help", "Tolvane Help"}, 2, false},
          {"activate \"About Help\"\nclick OK\n", {"Tolvane Help", "Spoolsmith", "Tolvane"}, 2, true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string script;
        for (const Step& step : c.steps) script += step.script + "dump\n";
        ProgramRun run = runProgram(script);
        ASSERT_EQ(run.status, 0);
        ASSERT_EQ(run.dumps.size(), c.steps.size());
        for (size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE("after step " + std::to_string(i + 1));
            const json& dump = run.dumps[i];
            std::vector<std::string> titles;
            for (const json& w : dump["windows"]) titles.push_back(w["title"]);
            EXPECT_EQ(titles, c.steps[i].titles);
            EXPECT_EQ(dump["objects"]["procinstance"], c.steps[i].procInstances);
            EXPECT_EQ(helpWindow(dump)["enabled"], c.steps[i].helpEnabled);
        }
    }
}

// Search, served by whichever message loop runs, keeps its keys: a word
// typed, Enter for Show Topics and again for Go To, with the program's
// box open beside it and after it has closed.
TEST(HelpBoxes, SearchKeepsItsKeysWhateverLoopServesIt) {
    for (const char* closeFirst : {"", "activate \"Power Converter\"\nclick Cancel\nactivate Search\n"}) {
        SCOPED_TRACE(*closeFirst ? "after the program's box closed" : "beside the program's box");
        ProgramRun run = runProgram(std::string("click \"Power Converter\"\nclick Help\nclick Search\n") + closeFirst +
                                    "type Spoolsmith\nkey Enter\nkey Enter\ndump\n");
        ASSERT_EQ(run.status, 0);
        ASSERT_EQ(run.dumps.size(), 1u);
        EXPECT_EQ(windowTitled(run.dumps[0], "Search"), nullptr);
        EXPECT_NE(firstLine(helpWindow(run.dumps[0])).find("Spoolsmith"), std::string::npos)
            << firstLine(helpWindow(run.dumps[0]));
    }
}

}  // namespace
