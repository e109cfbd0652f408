// The program's own resources, compiled from res/tolvane.rc: the boxes,
// the menu and the strings the program shows, exactly as it shows them.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/user/dialog_template.h"
#include "platform/user/menu_template.h"
#include "tests/resources/test_support.h"

namespace {

using restest::ScopedModule;

// Compares the program's resources with values written out by hand. The fixture registers the
// program's table as a module for each test; dialogs and menus are parsed from its raw bytes and
// compared field by field, and strings are loaded by id. Sizes are asserted before elements are
// indexed, so a missing entry is reported and never read. Styles are compared whole, so that a bit
// too many fails as surely as one too few.
constexpr uint32_t pushButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr uint32_t defPushButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;
constexpr uint32_t centredText = WS_CHILD | WS_VISIBLE | WS_GROUP | SS_CENTER;

class ProgramResources : public ::testing::Test {
protected:
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. A refused
    // template is reported here and replaced by an empty one, so that the caller's comparisons
    // fail without reading an empty optional.
    user::DialogTemplate dialog(LPCSTR name) const {
        auto d = user::parseDialogTemplate(module.bytes(name, RT_DIALOG));
        EXPECT_TRUE(d) << name;
        return d.value_or(user::DialogTemplate{});
    }
    ScopedModule module{tolvaneResources()};
};

// One expected control; the tables below fill it by position, so the order of its members matters.
struct Control {
    int id;
    const char* className;
    const char* text;
    int x, y, cx, cy;
    uint32_t style;
};

void expectControls(const user::DialogTemplate& d, const std::vector<Control>& expected) {
    // Leaves only this function when the counts differ; the calling test goes on. Controls are
    // matched by position, as their order in a template is also their tab order.
    ASSERT_EQ(d.items.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        // Names the control in each failure, which would otherwise show only a line of this loop.
        SCOPED_TRACE(std::string("control \"") + expected[i].text + "\"");
        const user::DialogItemTemplate& item = d.items[i];
        EXPECT_EQ(item.id, expected[i].id);
        EXPECT_EQ(item.className, expected[i].className);
        EXPECT_EQ(item.text, expected[i].text);
        EXPECT_EQ(item.x, expected[i].x);
        EXPECT_EQ(item.y, expected[i].y);
        EXPECT_EQ(item.cx, expected[i].cx);
        EXPECT_EQ(item.cy, expected[i].cy);
        EXPECT_EQ(item.style, expected[i].style);
    }
}

TEST_F(ProgramResources, MainScreen) {
    user::DialogTemplate d = dialog("MainScreen");
    EXPECT_EQ(d.style, uint32_t(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX));
    EXPECT_EQ(d.x, 5);
    EXPECT_EQ(d.y, 20);
    EXPECT_EQ(d.cx, 208);
    EXPECT_EQ(d.cy, 148);
    EXPECT_EQ(d.caption, "Tolvane");
    // Expected in capitals, though the menu test asks for "MainMenu": Windows matches resource
    // names without regard to case.
    EXPECT_EQ(d.menu, "MAINMENU");
    EXPECT_EQ(d.className, "");
    EXPECT_FALSE(d.hasFont);
    // An x of -1 also checks that coordinates are read as signed; unsigned, it would come out as
    // 65535. The ids are out of sequence (105, 110, 109, 108, 199) because the list follows the
    // order in the template.
    expectControls(d, {
                          {101, "BUTTON", "Spoolsmith", -1, 2, 70, 15, pushButton},
                          {102, "BUTTON", "Cap Code Reader", 69, 2, 70, 15, pushButton},
                          {103, "BUTTON", "Universal Diplexer", 138, 2, 70, 15, pushButton},
                          {104, "BUTTON", "Power Converter", -1, 17, 70, 15, pushButton},
                          {105, "BUTTON", "Universal VFO", 69, 17, 70, 15, pushButton},
                          {110, "BUTTON", "Articles", 138, 17, 70, 15, pushButton},
                          {109, "BUTTON", "Future Versions", -1, 32, 70, 15, pushButton},
                          {108, "BUTTON", "Distribution ", 69, 32, 70, 15, pushButton},
                          {199, "BUTTON", "Exit", 138, 32, 70, 15, defPushButton},
                      });
}

TEST_F(ProgramResources, MessageAndAboutBoxes) {
    const uint32_t boxStyle = WS_POPUP | WS_CAPTION;
    user::DialogTemplate message = dialog("MessageBox");
    EXPECT_EQ(message.style, boxStyle);
    EXPECT_EQ(message.caption, "Tolvane");
    // Comparing the four numbers as vectors shows them all in one failure message.
    EXPECT_EQ(std::vector<int>({message.x, message.y, message.cx, message.cy}), std::vector<int>({100, 72, 163, 93}));
    EXPECT_FALSE(message.hasFont);
    EXPECT_EQ(message.menu, "");
    // The text runs from -12 to 176, past both sides of a box 163 wide. Its middle, at 82, is
    // still that of the box, so the text appears centred.
    expectControls(message, {
                                {101, "STATIC", "", -12, 20, 188, 72, centredText},
                                {1, "BUTTON", "Exit", 67, 75, 35, 12, defPushButton},
                            });

    user::DialogTemplate about = dialog("AboutBox");
    EXPECT_EQ(about.style, boxStyle);
    EXPECT_EQ(about.caption, "About Tolvane");
    EXPECT_EQ(std::vector<int>({about.x, about.y, about.cx, about.cy}), std::vector<int>({72, 41, 220, 151}));
    EXPECT_FALSE(about.hasFont);
    expectControls(about, {
                              {101, "STATIC", "", 16, 16, 188, 107, centredText},
                              {1, "BUTTON", "Exit", 95, 129, 39, 14, defPushButton},
                          });
}

TEST_F(ProgramResources, MainMenuTextsKeepTheirTrailingBlanks) {
    auto menu = user::parseMenuTemplate(module.bytes("MainMenu", RT_MENU));
    ASSERT_TRUE(menu);
    struct Item {
        unsigned id;
        const char* text;  // "" for a separator
    };
    struct Popup {
        const char* text;
        std::vector<Item> items;
    };
    // Texts are compared whole, so a trailing blank lost on the way fails the test. A separator is
    // an item with id 0 and no text, and passes through the same checks as the others.
    const std::vector<Popup> expected{
        {"&Programs",
         {{101, "&Spoolsmith  "},
          {102, "C&apacitor Code Reader"},
          {103, "&Universal Diplexer   "},
          {104, "&Power Converter   "},
          {105, "U&niversal VFO   "},
          {0, ""},
          {199, "E&xit  "}}},
        {"&Help", {{901, "&Index"}, {905, "U&sing help"}, {0, ""}, {999, "&About..."}}},
        {"&Documents", {{108, "&Distribution"}, {109, "&Future Versions"}, {110, "&Selected Articles"}}},
    };
    ASSERT_EQ(menu->size(), expected.size());
    for (size_t p = 0; p < expected.size(); ++p) {
        const user::MenuTemplateItem& popup = (*menu)[p];
        SCOPED_TRACE(expected[p].text);
        EXPECT_EQ(popup.text, expected[p].text);
        // Exactly MF_POPUP, for the last popup too: MF_END marks the end of a list in the bytes,
        // and the parser must not pass it on. The flags of 0 expected below ask the same of each
        // list's last item.
        EXPECT_EQ(popup.flags, unsigned(MF_POPUP));
        ASSERT_EQ(popup.items.size(), expected[p].items.size());
        for (size_t i = 0; i < popup.items.size(); ++i) {
            EXPECT_EQ(popup.items[i].text, expected[p].items[i].text);
            EXPECT_EQ(popup.items[i].id, expected[p].items[i].id);
            EXPECT_EQ(popup.items[i].flags, 0u);
            EXPECT_TRUE(popup.items[i].items.empty());
        }
    }
}

TEST_F(ProgramResources, InputErrorAndDistributionStrings) {
    EXPECT_EQ(restest::loadString(module.instance(), 10),
              "Input Error !\r\r    Refer to the Help File for this program");
    // 128 characters, well within the 255 that loadString can return.
    EXPECT_EQ(restest::loadString(module.instance(), 11),
              "Distribution:\r\r"
              "This program is freeware.\r\r"
              "A small fee to cover the cost of a diskette,\r"
              "shipping and handling is permitted only.\r");
}

TEST_F(ProgramResources, AboutTextFitsItsBox) {
    std::string about = restest::loadString(module.instance(), 0);
    // Without this, an empty text would pass the checks on line count and length below.
    ASSERT_FALSE(about.empty());
    EXPECT_EQ(about.find('\n'), std::string::npos) << "lines are separated by carriage returns alone";
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // text begins with the name.
    EXPECT_EQ(about.rfind("Tolvane\r", 0), 0u);
    std::vector<std::string> lines;
    std::istringstream in(about);
    // A return at the very end adds no empty line, but a blank line between two others counts
    // towards the six.
    for (std::string line; std::getline(in, line, '\r');) lines.push_back(line);
    EXPECT_LE(lines.size(), 6u);
    for (const std::string& line : lines) EXPECT_LE(line.size(), 45u) << line;
}

TEST_F(ProgramResources, PicturesAreThere) {
    // How the pictures look is the picture drawer's business; here, that the
    // script names the right ones: the 150 x 90 menu picture and an icon with
    // a 32 x 32 image.
    auto dword = [](const uint8_t* p) { return uint32_t(p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24); };
    std::vector<uint8_t> bitmap = module.bytes("BitmapMenu", RT_BITMAP);
    // The resource starts directly with the 40-byte info header, without the file header of a
    // .bmp; the width is at 4 and the height at 8.
    ASSERT_GE(bitmap.size(), 40u);
    EXPECT_EQ(dword(&bitmap[4]), 150u);
    EXPECT_EQ(dword(&bitmap[8]), 90u);

    std::span<const uint8_t> icon = kernel::findIconImage(module.instance(), "DialogDemoOne", 32);
    ASSERT_GE(icon.size(), 40u);
    EXPECT_EQ(dword(&icon[4]), 32u);
    // The header counts the rows of both masks, 32 each, so 64 here stands for an icon 32 high.
    EXPECT_EQ(dword(&icon[8]), 64u) << "XOR and AND masks";
}

}  // namespace
