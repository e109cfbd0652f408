// The resource compiler: what fixture.rc compiles to, read back through the
// template parsers and KERNEL, and the errors it reports for bad scripts.

#include <unistd.h>

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/user/dialogs/dialog_template.h"
#include "platform/user/menus/menu_template.h"
#include "tests/resources/fixture_ids.h"
#include "tests/resources/test_support.h"

namespace {

using restest::ScopedModule;

// Tests the resource compiler from two sides. The CompiledFixture tests register the compiled
// fixture as a module, fetch raw resource bytes by name and type, and either compare them directly
// or pass them through the dialog and menu parsers. The CompilerRun tests start the compiler as a
// separate process on small scripts in a scratch directory and check its exit status, its stderr
// text and the output file. The expected tables of the first group mirror fixture.rc, so the two
// must change together; the second group carries its scripts inline.
constexpr uint32_t childVisible = WS_CHILD | WS_VISIBLE;

class CompiledFixture : public ::testing::Test {
protected:
    // gtest builds a new fixture object for each test, so no test sees handles or locks left by
    // another.
    ScopedModule module{fixtureResources()};
};

TEST_F(CompiledFixture, DialogHeaderKeepsEveryOptionalStatement) {
    auto dialog = user::parseDialogTemplate(module.bytes("Fixture", RT_DIALOG));
    ASSERT_TRUE(dialog);
    // DS_SETFONT tells a template reader that a point size and face name follow, so it has to
    // agree with hasFont below.
    EXPECT_EQ(dialog->style, uint32_t(DS_MODALFRAME | WS_POPUP | WS_CAPTION | DS_SETFONT));
    // Coordinates are 16-bit fields and must come back sign-extended: -10 is stored as 0xFFF6,
    // which would read as 65526 if taken as unsigned.
    EXPECT_EQ(dialog->x, -10);
    EXPECT_EQ(dialog->y, -20);
    EXPECT_EQ(dialog->cx, 200);
    EXPECT_EQ(dialog->cy, 120);  // from the #ifdef branch taken
    // The resource name is expected in upper case, while the class name and caption keep their
    // mixed case. Lookups ignore case, so the folded name still finds the menu.
    EXPECT_EQ(dialog->menu, "FIXTUREMENU");
    EXPECT_EQ(dialog->className, "FixtureClass");
    EXPECT_EQ(dialog->caption, "Fixture \"box\"");
    EXPECT_TRUE(dialog->hasFont);
    EXPECT_EQ(dialog->pointSize, 8);
    EXPECT_EQ(dialog->faceName, "MS Sans Serif");
}

TEST_F(CompiledFixture, DialogWithoutOptionsGetsTheDefaultStyle) {
    auto dialog = user::parseDialogTemplate(module.bytes("Plain", RT_DIALOG));
    ASSERT_TRUE(dialog);
    // DS_SETFONT is absent here, which matches hasFont being false.
    EXPECT_EQ(dialog->style, uint32_t(WS_POPUP | WS_BORDER | WS_SYSMENU));
    EXPECT_FALSE(dialog->hasFont);
    EXPECT_EQ(dialog->menu, "");
    EXPECT_EQ(dialog->className, "");
    EXPECT_EQ(dialog->caption, "");
    ASSERT_EQ(dialog->items.size(), 1u);
}

TEST_F(CompiledFixture, ControlStatementsGetTheirClassesAndDefaultStyles) {
    struct Expected {
        int id;
        const char* className;
        // For the SS_ICON row this is the name of an icon resource, so it is expected in upper
        // case like the menu name above.
        const char* text;
        int x, y, cx, cy;
        // Only the bits beyond WS_CHILD and WS_VISIBLE; the loop adds those two to each row.
        uint32_t style;
    };
    // Rows stand in template order and are compared by index, so a control that moved fails as
    // surely as one with a wrong field.
    const Expected expected[] = {
        {IDC_PUSH, "BUTTON", "&Push", -5, -6, 40, 14, BS_PUSHBUTTON | WS_TABSTOP},
        {IDOK, "BUTTON", "Default", 50, 2, 40, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
        {-1, "STATIC", "Left", 1, 20, 30, 8, SS_LEFT | WS_GROUP},
        {-1, "STATIC", "Centre", 40, 20, 30, 8, SS_CENTER | WS_GROUP | SS_NOPREFIX},
        {-1, "STATIC", "Right", 80, 20, 30, 8, SS_RIGHT | WS_GROUP},
        {IDC_EDIT, "EDIT", "", 1, 40, 50, 12, ES_LEFT | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
        {IDC_LIST, "LISTBOX", "", 60, 40, 50, 30, LBS_NOTIFY | WS_BORDER | WS_VSCROLL},
        {IDC_GROUP, "BUTTON", "Group", 120, 30, 70, 40, BS_GROUPBOX},
        {IDC_RADIO, "BUTTON", "Radio", 125, 40, 50, 10, BS_RADIOBUTTON | WS_TABSTOP},
        {IDC_AUTORADIO, "BUTTON", "Auto radio", 125, 52, 50, 10, BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP},
        {IDC_CHECK, "BUTTON", "Check", 1, 80, 50, 10, BS_CHECKBOX | WS_TABSTOP},
        {IDC_ICON, "STATIC", "FIXTUREICON", 150, 5, 0, 0, SS_ICON},
        {IDC_SHADE, "BorShade", "", 0, 100, 200, 2, 0x8001 | WS_GROUP},
        {IDC_CONTROL_EDIT, "EDIT", "Typed", 60, 80, 50, 12, ES_LEFT | WS_BORDER | WS_TABSTOP},
    };
    auto dialog = user::parseDialogTemplate(module.bytes("Fixture", RT_DIALOG));
    ASSERT_TRUE(dialog);
    // Fatal on purpose: with fewer items than rows the loop would index past the end of
    // dialog->items.
    ASSERT_EQ(dialog->items.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        // The index and text tell the rows apart on failure; the id cannot, since three STATIC
        // rows share -1.
        SCOPED_TRACE("control " + std::to_string(i) + " \"" + expected[i].text + "\"");
        const user::DialogItemTemplate& item = dialog->items[i];
        EXPECT_EQ(item.id, expected[i].id);
        EXPECT_EQ(item.className, expected[i].className);
        EXPECT_EQ(item.text, expected[i].text);
        EXPECT_EQ(item.x, expected[i].x);
        EXPECT_EQ(item.y, expected[i].y);
        EXPECT_EQ(item.cx, expected[i].cx);
        EXPECT_EQ(item.cy, expected[i].cy);
        // For the first row this is 0 for BS_PUSHBUTTON, 0x00010000 for WS_TABSTOP and 0x50000000
        // for childVisible, so 0x50010000 in all.
        EXPECT_EQ(item.style, expected[i].style | childVisible);
    }
}

TEST_F(CompiledFixture, QuotedClassNamesAndNumericStylesAreReadAsWritten) {
    struct Expected {
        int id;
        const char* className;
        // The whole style word. Unlike the table in the previous test, rows here include the child
        // and visible bits themselves, so the loop adds nothing.
        uint32_t style;
    };
    const Expected expected[] = {
        {IDOK, "BUTTON", 0x50010001},
        {-1, "STATIC", 0x50000007},
        {IDC_EDIT, "EDIT", 0x50810000},
        {IDC_LIST, "LISTBOX", LBS_NOTIFY | WS_VSCROLL | childVisible},
    };
    auto dialog = user::parseDialogTemplate(module.bytes("Numbered", RT_DIALOG));
    ASSERT_TRUE(dialog);
    // The value lies above 0x7FFFFFFF, so it survives only if styles are handled as unsigned
    // 32-bit numbers all the way through.
    EXPECT_EQ(dialog->style, 0x90C000C0u);
    ASSERT_EQ(dialog->items.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE("control " + std::to_string(i));
        EXPECT_EQ(dialog->items[i].id, expected[i].id);
        EXPECT_EQ(dialog->items[i].className, expected[i].className);
        EXPECT_EQ(dialog->items[i].style, expected[i].style);
    }
    EXPECT_EQ(dialog->items[3].x, 3);
    EXPECT_EQ(dialog->items[3].cy, 6);

    // A dialog with no controls is valid: the parser must return a template with an empty list,
    // not a failure.
    auto empty = user::parseDialogTemplate(module.bytes("Empty", RT_DIALOG));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->items.empty());
}

TEST_F(CompiledFixture, MenuKeepsNestingSeparatorsOptionsAndTrailingBlanks) {
    auto menu = user::parseMenuTemplate(module.bytes("fixturemenu", RT_MENU));
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->size(), 2u);
    const user::MenuTemplateItem& file = (*menu)[0];
    EXPECT_EQ(file.text, "&File");
    EXPECT_EQ(file.flags, unsigned(MF_POPUP));
    // The separator and the nested popup count as one entry each; the popup's own two commands sit
    // in its items, not here.
    ASSERT_EQ(file.items.size(), 4u);
    EXPECT_EQ(file.items[0].text, "&Open  ");
    EXPECT_EQ(file.items[0].id, 301u);
    EXPECT_EQ(file.items[0].flags, 0u);
    EXPECT_EQ(file.items[1].text, "");  // the separator
    // A separator has no flag of its own in this form: empty text, id 0 and flags 0 together mark
    // it.
    EXPECT_EQ(file.items[1].id, 0u);
    EXPECT_EQ(file.items[1].flags, 0u);
    const user::MenuTemplateItem& recent = file.items[2];
    EXPECT_EQ(recent.text, "&Recent ");
    EXPECT_EQ(recent.flags, unsigned(MF_POPUP));
    ASSERT_EQ(recent.items.size(), 2u);
    EXPECT_EQ(recent.items[0].id, 311u);
    EXPECT_EQ(recent.items[0].flags, unsigned(MF_CHECKED));
    EXPECT_EQ(recent.items[1].id, 312u);
    // Exact equality matters on the last entry of a list. The template format marks that entry
    // with MF_END, and the parser must use the bit up rather than pass it on in flags.
    EXPECT_EQ(recent.items[1].flags, unsigned(MF_GRAYED | MF_CHECKED));
    EXPECT_EQ(file.items[3].text, "E&xit");
    EXPECT_EQ(file.items[3].id, 399u);
    const user::MenuTemplateItem& help = (*menu)[1];
    EXPECT_EQ(help.text, "&Help");
    EXPECT_EQ(help.id, 302u);
    EXPECT_EQ(help.flags, unsigned(MF_DISABLED));
    // Help is a command placed directly on the menu bar, so it has an id and no children.
    EXPECT_TRUE(help.items.empty());
}

TEST_F(CompiledFixture, StringEscapesBecomeBytes) {
    struct Case {
        UINT id;
        // A std::string and not a char pointer, because string 18 has a zero in the middle: its 9
        // bytes would be cut to the 4 of "zero".
        std::string text;
    };
    const Case cases[] = {
        {1, "Tab\tcarriage return\rline feed\n"},
        {IDS_QUOTES, "Say \"hi\" and \"bye\""},
        {17, "AJ2\\"},  // \x takes at most two digits
        {18, std::string("zero\0byte", 9)},
        {40, "\xe9t\xe9"},
        {65535, "last"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("string " + std::to_string(c.id));
        EXPECT_EQ(restest::loadString(module.instance(), c.id), c.text);
    }
}

TEST_F(CompiledFixture, StringsAreGroupedInBlocksOfSixteen) {
    // Strings 1 and 2 share block 1; 17 and 18 are in block 2; 40 in block 3.
    std::vector<uint8_t> block1 = module.bytes(MAKEINTRESOURCE(1), RT_STRING);
    // Guards the two index reads below, since a missing resource comes back as an empty vector.
    ASSERT_FALSE(block1.empty());
    // Each string in a block is a length byte followed by its characters, so an undefined string
    // takes a single zero byte and string 1 starts at offset 1.
    EXPECT_EQ(block1[0], 0);  // string 0 is not defined
    // The length byte is 30 here, counting the tab, carriage return and line feed as one byte
    // each.
    EXPECT_EQ(block1[1], std::string("Tab\tcarriage return\rline feed\n").size());
    EXPECT_FALSE(module.bytes(MAKEINTRESOURCE(3), RT_STRING).empty());
    // Block 4 would hold strings 48 to 63. None is defined, so the block is left out rather than
    // written as sixteen zeros.
    EXPECT_TRUE(module.bytes(MAKEINTRESOURCE(4), RT_STRING).empty());
    // A string's block is id / 16 + 1, so 65535 falls in 4095 + 1 = 4096, the highest block there
    // can be.
    EXPECT_FALSE(module.bytes(MAKEINTRESOURCE(4096), RT_STRING).empty());
}

TEST_F(CompiledFixture, DataResourcesKeepTheirBytes) {
    std::vector<uint8_t> file = restest::readFile(restest::sourcePath("fixture.dat"));
    // Without this check an empty or unreadable file would equal the empty vector of a missing
    // resource, and both comparisons below would pass for nothing.
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(module.bytes("FixtureData", RT_RCDATA), file);
    EXPECT_EQ(module.bytes("notes", "text"), file);
    // The data ends at 'b': text inside a data resource gets no closing zero.
    EXPECT_EQ(module.bytes("Inline", RT_RCDATA), (std::vector<uint8_t>{1, 0, 2, 0, 0, 0, 0xFF, 0xFF, 'a', 'b'}));
    // A plain number takes two bytes, low byte first.
    EXPECT_EQ(module.bytes(MAKEINTRESOURCE(300), RT_RCDATA), (std::vector<uint8_t>{7, 0}));
}

TEST_F(CompiledFixture, BitmapIsThePackedDibOfItsFile) {
    std::vector<uint8_t> file = restest::readFile(restest::fixturePath("tiny.bmp"));
    // Keeps begin() + 14 inside the file. Those 14 bytes are the bitmap file header, which a
    // bitmap resource does not carry.
    ASSERT_GT(file.size(), 14u);
    EXPECT_EQ(module.bytes("FixtureBitmap", RT_BITMAP), std::vector<uint8_t>(file.begin() + 14, file.end()));
}

TEST_F(CompiledFixture, IconGroupListsItsNumberedImages) {
    std::vector<uint8_t> group = module.bytes("FixtureIcon", RT_GROUP_ICON);
    // A 6-byte directory header and three 14-byte entries make 48. Entries in an .ico file take 16
    // bytes, because they end in a 4-byte file offset where the resource has a 2-byte image id.
    ASSERT_EQ(group.size(), 6u + 3 * 14);
    EXPECT_EQ(group[4], 3);  // three images
    for (int i = 0; i < 3; ++i) {
        const uint8_t* entry = group.data() + 6 + 14 * i;
        int bitCount = entry[6] | entry[7] << 8;
        int id = entry[12] | entry[13] << 8;
        EXPECT_EQ(bitCount, i == 2 ? 8 : 4) << "taken from the image when the file leaves it zero";
        // Follows the entry's id to the separate RT_ICON resource and checks that its length
        // agrees with the directory. Only the low 16 bits of the 4-byte size are read, which is
        // enough for images below 65536 bytes.
        EXPECT_EQ(module.bytes(MAKEINTRESOURCE(id), RT_ICON).size(), size_t(entry[8] | entry[9] << 8));
    }
}

// ---- Errors ----------------------------------------------------------------

struct RunResult {
    // The exit code, or -1 when the command did not end by a normal exit.
    int status;
    std::string errors;
    // Means that out.cpp exists after the run, not that this run made it: a second run in the same
    // directory also sees the file of the first.
    bool wroteOutput;
};

class CompilerRun : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Test name and process id together keep tests running in parallel processes out of each
        // other's files.
        dir_ = std::filesystem::path(::testing::TempDir()) /
               ("tolvane_rc_" + std::string(info->name()) + "_" + std::to_string(getpid()));
        // Clears what a crashed run with the same name and process id may have left, since an old
        // out.cpp would falsify wroteOutput.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string write(const std::string& name, const std::string& bytes) {
        std::string path = (dir_ / name).string();
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before the compiler starts. An existing file of that name is replaced.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    std::string output() const { return (dir_ / "out.cpp").string(); }

    RunResult run(const std::string& scriptPath) {
        std::string errors = (dir_ / "errors.txt").string();
        // Single quotes let paths with spaces through the shell, so no path used here may contain
        // a single quote. The redirection is what makes stderr readable afterwards.
        std::string command = std::string("'") + TOLVANE_RC_PATH + "' -o '" + output() + "' -n testResources '" +
                              scriptPath + "' 2> '" + errors + "'";
        // Blocks until the compiler has ended, so the error file is complete when it is read next.
        int raw = std::system(command.c_str());
        std::ifstream in(errors);
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return RunResult{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, text, std::filesystem::exists(output())};
    }

    std::filesystem::path dir_;
};

// The size field is taken as given and not computed, so a caller can produce a matching header
// with 58 or a wrong one with any other number.
std::string bitmapFile(uint32_t sizeField) {
    // 1 x 1 pixel, 24 bits: 14 + 40 header bytes and one padded row of 4.
    std::string b = "BM";
    auto dword = [&](uint32_t v) {
        // Low byte first, as the format demands: 58 becomes 3A 00 00 00. The cast drops the higher
        // bits.
        for (int i = 0; i < 4; ++i) b += char(v >> (8 * i));
    };
    auto word = [&](uint16_t v) {
        b += char(v);
        b += char(v >> 8);
    };
    dword(sizeField);
    dword(0);
    // Offset of the pixels from the start of the file, 14 + 40.
    dword(54);
    dword(40);
    dword(1);
    dword(1);
    word(1);
    word(24);
    // The info header has 16 bytes so far, and these 24 fill it up to the 40 it declares.
    for (int i = 0; i < 6; ++i) dword(0);
    dword(0x00ABCDEF);
    return b;
}

struct ErrorCase {
    const char* name;
    std::string script;
    std::string file;  // where the error is, "" for the script
    // Counted from 1. Strings, comments and #ifdefs that are never closed are reported where they
    // open, not at the end of the script where the compiler notices.
    int line;
    std::string message;
    // The defaults let rows without a helper file leave both out; an empty name means nothing is
    // written.
    std::string extraName = "", extraBytes = "";
};

TEST_F(CompilerRun, ReportsErrorsWithFileAndLine) {
    const ErrorCase cases[] = {
        {"unterminated string", "A DIALOG 0, 0, 1, 1\nCAPTION \"abc\nBEGIN\nEND\n", "", 2, "unterminated string"},
        {"unknown statement", "\n\nFOOBAR\n", "", 3, "unknown statement 'FOOBAR'"},
        {"unknown resource type", "A RCDATA { 1 }\nB DIALGO 1, 2, 3, 4\n", "", 2, "unknown resource type 'DIALGO'"},
        {"unknown control statement", "A DIALOG 0, 0, 1, 1\nBEGIN\n  BUTTONX \"a\", 1, 0, 0, 1, 1\nEND\n", "", 3,
         "unknown control statement 'BUTTONX'"},
        {"missing file", "\nPic BITMAP \"nothere.bmp\"\n", "", 2, "cannot find file 'nothere.bmp'"},
        {"missing include", "// ids\n#include \"nothere.h\"\n", "", 2, "cannot find include file 'nothere.h'"},
        {"bad number", "A DIALOG 0, 0, 12x, 1\n", "", 1, "bad number '12x'"},
        {"unknown symbol", "A DIALOG 0, 0, 1, 1\nSTYLE WS_POPUP | WS_NOSUCH\nBEGIN\nEND\n", "", 2,
         "unknown symbol 'WS_NOSUCH'"},
        {"duplicate resource", "A RCDATA { 1 }\nB RCDATA { 1 }\na RCDATA { 2 }\n", "", 3, "duplicate resource A"},
        {"duplicate string", "STRINGTABLE\nBEGIN\n  5 \"a\"\n  5 \"b\"\nEND\n", "", 4, "duplicate string id 5"},
        {"unterminated comment", "A RCDATA { 1 }\n/* open\n\n", "", 2, "unterminated comment"},
        {"16-bit overflow", "A DIALOG 0, 70000, 1, 1\n", "", 1, "does not fit in 16 bits"},
        {"bad escape", "STRINGTABLE { 1 \"a\\qb\" }\n", "", 1, "unknown escape sequence '\\q'"},
        {"long string", "STRINGTABLE\n{\n 1 \"" + std::string(256, 'x') + "\"\n}\n", "", 3, "at most 255 bytes"},
        {"open #ifdef", "#ifdef RC_INVOKED\n\nA RCDATA { 1 }\n", "", 1, "without #endif"},
        {"empty popup", "M MENU\nBEGIN\n  POPUP \"x\"\n  BEGIN\n  END\nEND\n", "", 3, "empty popup"},
        {"error in an included header", "#include \"ids.h\"\n", "ids.h", 2, "unsupported directive '#if'", "ids.h",
         "#define X 1\n#if X\n#endif\n"},
        {"not a bitmap", "B BITMAP \"bad.bmp\"\n", "", 1, "no 'BM' signature", "bad.bmp",
         "XX" + bitmapFile(58).substr(2)},
        {"bitmap size field", "B BITMAP \"bad.bmp\"\n", "", 1, "size field says 99 bytes", "bad.bmp", bitmapFile(99)},
        {"icon that is no icon", "I ICON \"bad.ico\"\n", "", 1, "not an icon file", "bad.ico", bitmapFile(58)},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.extraName.empty()) write(c.extraName, c.extraBytes);
        std::string script = write("script.rc", c.script);
        // An error in an included header carries the header's path, while a bad bitmap or icon is
        // blamed on the script line that names it.
        std::string where = c.file.empty() ? script : (dir_ / c.file).string();
        RunResult result = run(script);
        EXPECT_EQ(result.status, 1);
        // Cases share one directory, so if one of them wrongly produced output, the cases after it
        // would fail here too.
        EXPECT_FALSE(result.wroteOutput);
        std::string prefix = where + ":" + std::to_string(c.line) + ": ";
        // rfind with position 0 looks only at the start, so this asks whether the text begins with
        // the file and line prefix.
        EXPECT_EQ(result.errors.rfind(prefix, 0), 0u) << result.errors;
        EXPECT_NE(result.errors.find(c.message), std::string::npos) << result.errors;
        // One newline means that the compiler stops at its first error and does not pile up
        // follow-on messages.
        EXPECT_EQ(std::count(result.errors.begin(), result.errors.end(), '\n'), 1) << "one line: " << result.errors;
    }
}

TEST_F(CompilerRun, WellFormedBitmapCompiles) {
    // The counterpart of the size field case above: the same bytes with the true size must be
    // accepted.
    write("good.bmp", bitmapFile(58));
    RunResult result = run(write("script.rc", "B BITMAP \"good.bmp\"\n"));
    EXPECT_EQ(result.status, 0) << result.errors;
    EXPECT_TRUE(result.wroteOutput);
}

TEST_F(CompilerRun, FailedRunLeavesThePreviousOutput) {
    std::string script = write("script.rc", "A RCDATA { 1 }\n");
    ASSERT_EQ(run(script).status, 0);
    std::vector<uint8_t> before = restest::readFile(output());
    ASSERT_FALSE(before.empty());
    // The same path again, now without the closing brace, so the second run fails with a good
    // output already in place.
    write("script.rc", "A RCDATA { 1 \n");
    EXPECT_EQ(run(script).status, 1);
    EXPECT_EQ(restest::readFile(output()), before);
    // A failed run must not leave a half-written temporary file beside the output either.
    EXPECT_FALSE(std::filesystem::exists(output() + ".tmp"));
}

TEST_F(CompilerRun, MissingScriptIsAnError) {
    RunResult result = run((dir_ / "absent.rc").string());
    EXPECT_EQ(result.status, 1);
    // No line number stands between the name and the message, since no line was ever read.
    EXPECT_NE(result.errors.find("absent.rc: cannot open the script"), std::string::npos) << result.errors;
}

}  // namespace
