// The document boxes and the bonus schematic box, through the runner.
#include <gtest/gtest.h>

#include <cctype>

#include "platform/gdi/font.h"
#include "tests/e2e/program_run.h"

using nlohmann::json;

namespace {

// Finds the first list box among the window's controls, or gives null when it has none. The
// pointer goes into the window's own JSON, so the ProgramRun that holds the dump must outlive it.
const json* listOf(const json& window) {
    for (const json& c : window["controls"])
        if (c["class"] == "LISTBOX") return &c;
    return nullptr;
}

struct Document {
    const char* open;
    const char* templateName;
    const char* title;
    const char* heading;
};

// The first two rows open the same box, once by its button and once by the menu, and must give the
// same result. In the third row LISTBOX is the name of a template; listOf looks for the same word
// as a control's class.
const Document documents[] = {
    {"click Articles", "BIBBOX", "Selected  Reference Articles", "Selected Articles:"},
    {"menu Documents \"Selected Articles\"", "BIBBOX", "Selected  Reference Articles", "Selected Articles:"},
    {"click \"Future Versions\"", "LISTBOX", "Future Versions of Tolvane", "The Future of Tolvane"},
};

}  // namespace

TEST(Documents, ShowTheirWholeTextBesideThePicture) {
    for (const Document& d : documents) {
        SCOPED_TRACE(d.open);
        ProgramRun run = runProgram(std::string(d.open) + "\ndump\n");
        ASSERT_EQ(run.status, 0);
        const json* box = windowWithTemplate(run.dumps[0], d.templateName);
        ASSERT_TRUE(box);
        EXPECT_EQ((*box)["title"], d.title);
        const json* list = listOf(*box);
        ASSERT_TRUE(list);
        const json& items = (*list)["items"];
        // More than twenty lines also makes the fixed indexes 0 to 3 below valid, since reading a
        // const JSON array past its end is undefined.
        ASSERT_GT(items.size(), 20u);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(items[size_t(i)], "") << i;
        EXPECT_EQ(items[3], d.heading);
        EXPECT_NE(items.back(), "ENDMARKER");
        // A list box reports -1 while nothing is selected.
        EXPECT_EQ((*list)["selected"], -1);
        EXPECT_EQ((*list)["top"], 0);
        // The receiver picture at the top right of the client area.
        ASSERT_EQ((*box)["blits"].size(), 1u);
        const json& blit = (*box)["blits"][0];
        // The client rectangle is left, top, right, bottom, so its width is [2] less [0]. The
        // picture's x is that width less its own 280, which puts it flush with the right edge: a
        // client 600 wide would give x 320.
        int clientWidth = (*box)["client"][2].get<int>() - (*box)["client"][0].get<int>();
        EXPECT_EQ(blit, json::parse("{\"x\":" + std::to_string(clientWidth - 280) + ",\"y\":0,\"w\":280,\"h\":404}"));
    }
}

// Each way of closing gets a run of its own. Escape comes first each time, and the dump after it
// must still show the box, so the second dump tests the closing step alone.
TEST(Documents, CloseByDoubleClickEnterAndExitButNotEscape) {
    for (const char* close : {"dblclick #105 4", "key Enter", "click Exit"}) {
        SCOPED_TRACE(close);
        ProgramRun run = runProgram(std::string("click Articles\nkey Escape\ndump\n") + close + "\ndump\n");
        ASSERT_EQ(run.status, 0);
        EXPECT_TRUE(windowWithTemplate(run.dumps[0], "BIBBOX"));
        EXPECT_FALSE(windowWithTemplate(run.dumps[1], "BIBBOX"));
        // One brush is on the count after the box has closed; a brush left over from the box would
        // raise it.
        EXPECT_EQ(run.dumps[1]["objects"]["brush"], 1);
    }
}

TEST(Documents, ScrollByKeyboardAndSelectByMouse) {
    ProgramRun run = runProgram("click \"Future Versions\"\nclick #101 5\ndump\nkey End\ndump\nkey Home\ndump\n");
    ASSERT_EQ(run.status, 0);
    const json& picked = *listOf(*windowWithTemplate(run.dumps[0], "LISTBOX"));
    EXPECT_EQ(picked["selected"], 5);
    const json& end = *listOf(*windowWithTemplate(run.dumps[1], "LISTBOX"));
    // Entries count from 0, so End selects size - 1. The top line moves off 0 only because the
    // list is longer than its box.
    EXPECT_EQ(end["selected"].get<int>(), int(end["items"].size()) - 1);
    EXPECT_GT(end["top"].get<int>(), 0);
    const json& home = *listOf(*windowWithTemplate(run.dumps[2], "LISTBOX"));
    EXPECT_EQ(home["selected"], 0);
    EXPECT_EQ(home["top"], 0);
}

// The list of articles: nine numbered entries of two to four lines, each
// with the year it was published, none later than the program's own time;
// a note after the second and a sentence before the third; the closing
// remark; and no line the list box cannot show whole.
TEST(Documents, SelectedArticlesListNineDatedEntries) {
    ProgramRun run = runProgram("click Articles\ndump\n");
    ASSERT_EQ(run.status, 0);
    const json* box = windowWithTemplate(run.dumps[0], "BIBBOX");
    ASSERT_TRUE(box);
    std::vector<std::string> items = (*listOf(*box))["items"];
    // Paragraphs: runs of lines between empty entries.
    std::vector<std::vector<std::string>> paragraphs;
    // True while the last line read belongs to a paragraph. Several empty lines in a row therefore
    // start nothing, and no paragraph is ever empty: "", "A", "B", "", "", "C" gives {A, B} and
    // {C}, which makes paragraphs[i][0] valid below.
    bool open = false;
    for (const std::string& item : items) {
        EXPECT_LE(item.size(), 41u) << item;
        if (item.empty()) {
            open = false;
            continue;
        }
        if (!open) paragraphs.emplace_back();
        open = true;
        paragraphs.back().push_back(item);
    }
    // Indexes into paragraphs of those that start with one digit, a full stop and two blanks, as
    // in "1.  Title". A two-digit number would not match, because characters 1 to 3 of "10.  " are
    // "0. ".
    std::vector<size_t> entries;
    for (size_t i = 0; i < paragraphs.size(); ++i)
        if (paragraphs[i][0].size() > 4 && isdigit(static_cast<unsigned char>(paragraphs[i][0][0])) &&
            paragraphs[i][0].substr(1, 3) == ".  ")
            entries.push_back(i);
    // Stops here on any other count, since entries[1] and entries[2] are read below and the
    // numbers are checked as single characters, '1' to '9'.
    ASSERT_EQ(entries.size(), 9u);
    for (size_t n = 0; n < entries.size(); ++n) {
        const std::vector<std::string>& entry = paragraphs[entries[n]];
        SCOPED_TRACE(entry[0]);
        EXPECT_EQ(entry[0][0], char('1' + n));
        EXPECT_GE(entry.size(), 2u);
        EXPECT_LE(entry.size(), 4u);
        // Stays 0 when no line has "19" followed by two digits, and then fails the lower bound.
        // With several matches the last one counts. In "June 1978" the match is at 5, and 5 + 4
        // fits the length of 9, so the year is 1978.
        int year = 0;
        for (const std::string& line : entry)
            for (size_t at = line.find("19"); at != std::string::npos; at = line.find("19", at + 1))
                if (at + 4 <= line.size() && isdigit(static_cast<unsigned char>(line[at + 2])) &&
                    isdigit(static_cast<unsigned char>(line[at + 3])))
                    year = std::stoi(line.substr(at, 4));
        EXPECT_GE(year, 1900) << "no year";
        EXPECT_LE(year, 1995);
    }
    // The note after entry 2, then the sentence that brings in the others.
    EXPECT_EQ(entries[2] - entries[1], 3u);
    // Entry 3 stands three paragraphs after entry 2, so two lie between them: the note, then this
    // sentence, directly before entry 3.
    EXPECT_TRUE(paragraphs[entries[2] - 1].back().ends_with(":"));
    EXPECT_NE(paragraphs.back()[0].find("reprinted"), std::string::npos);
    EXPECT_EQ(entries.back(), paragraphs.size() - 2);
    // The list box, less its border and scroll bar, shows every line whole.
    const json& rect = (*listOf(*box))["rect"];
    // Takes off one pixel of border on each side and 17 for the scroll bar. The 41-character limit
    // above can't stand in for this check, because the width of a line depends on its letters.
    int inside = rect[2].get<int>() - rect[0].get<int>() - 2 - 17;
    for (const std::string& item : items) EXPECT_LE(gdi::textWidth(gdi::systemFont(), item), inside) << item;
}

// Opens the box twice, with a close between, so that the second opening must give the same place
// and picture as the first.
TEST(BonusSchematic, SizedToItsPictureAndCentredByIt) {
    ProgramRun run = runProgram("sysmenu #300\ndump\nsysmenu Close\nsysmenu #300\ndump\n");
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.dumps.size(), 2u);
    for (const json& dump : run.dumps) {
        const json* box = windowWithTemplate(dump, "BITMAPBOX");
        ASSERT_TRUE(box);
        EXPECT_EQ((*box)["title"], "Bonus Schematic");
        // On a 640 by 480 screen (640 - 345) / 2 gives 147 and (480 - 300) / 2 gives 90. The
        // picture's size alone sets the corner; the extra 20 of height is added below and takes no
        // part in the centring.
        EXPECT_EQ((*box)["rect"], json::array({147, 90, 147 + 345, 90 + 300 + 20}));
        ASSERT_EQ((*box)["blits"].size(), 1u);
        EXPECT_EQ((*box)["blits"][0], json::parse(R"({"x":0,"y":0,"w":345,"h":300})"));
    }
}

// The second opening comes after a first close, so the last dump shows that both closes worked and
// that the main window outlived them.
TEST(BonusSchematic, CloseInItsSystemMenuEndsItEachTime) {
    ProgramRun run = runProgram("sysmenu #300\nsysmenu Close\nsysmenu #300\nsysmenu Close\ndump\n");
    ASSERT_EQ(run.status, 0);
    EXPECT_FALSE(windowWithTemplate(run.dumps[0], "BITMAPBOX"));
    EXPECT_TRUE(windowWithTemplate(run.dumps[0], "MAINSCREEN"));
}
