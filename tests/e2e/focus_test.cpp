// Where the keyboard goes, played through the script runner: which box is
// in front and which control has the focus after boxes close, in a box
// without controls, across minimise and restore, along Tab, and with the
// caret of a field that gets the focus back.
#include <gtest/gtest.h>

#include <ostream>

#include "tests/e2e/program_run.h"

using nlohmann::json;

namespace {

struct FocusCase {
    const char* what;
    const char* script;      // ends with one dump
    const char* front;       // the template of the window on top
    int focus;               // the control with the focus in it
    bool isDefault = false;  // whether that control shows the default border
    int fieldId = 0;         // with fieldText: a control's text
    const char* fieldText = nullptr;
    int checkedId = 0;  // a radio button that is checked
};

void PrintTo(const FocusCase& c, std::ostream* os) { *os << c.what; }

class KeyboardFocus : public ::testing::TestWithParam<FocusCase> {};

TEST_P(KeyboardFocus, LandsWhereWindowsPutsIt) {
    const FocusCase& c = GetParam();
    ProgramRun run = runProgram(c.script);
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.dumps.size(), 1u);
    const json& front = run.dumps[0]["windows"][0];
    EXPECT_EQ(front["template"], c.front);
    EXPECT_TRUE(front["active"]);
    int focused = 0;
    bool focusedDefault = false;
    for (const json& w : run.dumps[0]["windows"])
        for (const json& k : w["controls"]) {
            if (k["focus"].get<bool>()) {
                EXPECT_EQ(focused, 0) << "two controls with the focus";
                EXPECT_EQ(&w, &front) << "the focus is outside the window in front";
                focused = k["id"];
                focusedDefault = k["default"];
            }
            if (&w != &front) continue;
            if (c.fieldText && k["id"] == c.fieldId) {
                EXPECT_EQ(k["text"], c.fieldText);
            }
            if (c.checkedId && k["id"] == c.checkedId) {
                EXPECT_TRUE(k["checked"].get<bool>());
            }
        }
    EXPECT_EQ(focused, c.focus);
    if (c.isDefault) {
        EXPECT_TRUE(focusedDefault);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, KeyboardFocus,
    ::testing::Values(
        // A closed box gives the focus and the default border back to the
        // button that opened it, by Cancel and after the input error alike.
        FocusCase{"PowerConverterCancel", "click \"Power Converter\"\nclick Cancel\ndump\n", "MAINSCREEN", 104, true},
        FocusCase{"DiplexerAfterTheInputError", "click \"Universal Diplexer\"\nkey Enter\nkey Enter\ndump\n",
                  "MAINSCREEN", 103, true},
        FocusCase{"CapCodeReaderFromTheKeyboard", "key Tab\nkey Enter\nkey Enter\nkey Enter\ndump\n", "MAINSCREEN", 102,
                  true},
        FocusCase{"XlExit", "click \"Universal VFO\"\nclick XL\nkey Enter\ndump\n", "VFOBOXA", 613, true},
        // The bonus schematic has no controls and takes the keys itself.
        FocusCase{"BonusSchematicEndsOnEnter", "sysmenu #300\nkey Enter\ndump\n", "MAINSCREEN", 101, true},
        FocusCase{"BonusSchematicEndsOnTheCloseKey", "sysmenu #300\nkey Alt+F4\ndump\n", "MAINSCREEN", 101, true},
        FocusCase{"BonusSchematicKeepsSpaceFromItsOwner", "sysmenu #300\nkey Space\ndump\n", "BITMAPBOX", 0},
        FocusCase{"BonusSchematicOpensItsOwnSystemMenu", "sysmenu #300\nkey Alt+Space\nkey C\ndump\n", "MAINSCREEN",
                  101, true},
        // Minimise and restore keep the focus, and Enter works at once.
        FocusCase{"RestoreFromTheSystemMenu", "key Tab\nsysmenu Minimize\nsysmenu Restore\ndump\n", "MAINSCREEN", 102,
                  true},
        FocusCase{"RestoreByADoubleClickOnTheIcon",
                  "key Tab\nsysmenu Minimize\nmouse dblclick 37 436\nkey Enter\ndump\n", "CAPBOXA", 230},
        FocusCase{"MinimiseAndRestoreFromTheKeyboard",
                  "key Tab\nkey Alt+Space\nkey N\nkey Alt+Space\nkey R\nkey Enter\ndump\n", "CAPBOXA", 230},
        // Tab visits each radio button in template order and checks none.
        FocusCase{"TabVisitsEachRadioButton",
                  "click \"Power Converter\"\nkey Tab\nkey Tab\nkey Tab\nkey Tab\nkey Tab\ndump\n", "POWERBOXA", 455,
                  false, 0, nullptr, 454},
        // An arrow checks the next button; the box puts the focus back in
        // its field.
        FocusCase{"ArrowChecksAndTheFocusGoesBack",
                  "click \"Power Converter\"\nkey Tab\nkey Tab\nkey Tab\nkey Tab\nkey Down\ndump\n", "POWERBOXA", 450,
                  false, 0, nullptr, 455},
        // After a result box the field has the focus with its caret where it
        // was and nothing selected, so typing goes on after the text.
        FocusCase{"FieldAfterCalculateByEnter",
                  "click \"Power Converter\"\ntype 1\nkey Enter\nkey Enter\ntype 2\ndump\n", "POWERBOXA", 450, false,
                  450, "12"},
        FocusCase{"FieldAfterCalculateByClick",
                  "click \"Power Converter\"\ntype 1\nclick Calculate\nclick Exit\ntype 2\ndump\n", "POWERBOXA", 450,
                  false, 450, "12"},
        FocusCase{"SpoolsmithFieldAfterEnter",
                  "click Spoolsmith\ntype 1\nkey Home\nkey Enter\nkey Enter\ntype 2\ndump\n", "COILBOXA", 113, false,
                  113, "21"}),
    [](const ::testing::TestParamInfo<FocusCase>& testInfo) { return std::string(testInfo.param.what); });

}  // namespace
