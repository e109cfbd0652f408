// The DIALOG and MENU parsers on bytes they must refuse: every truncation of
// a valid template, corrupted fields, and nesting without end. Each input is
// copied into a buffer of exactly its size, so that a read past its end is
// caught by AddressSanitizer.

#include <gtest/gtest.h>

#include <vector>

#include "platform/user/dialogs/dialog_template.h"
#include "platform/user/menus/menu_template.h"
#include "tests/resources/test_support.h"

namespace {

using restest::ScopedModule;

// Gives the dialog and menu parsers damaged or hand-built templates and checks what they refuse
// and what they still accept. The TemplateBytes fixture registers two resource modules and hands
// out copies of their templates, which the tests then cut short or change. The truncation tests
// first parse the whole template, so that a refusal can only come from the cut. The MenuTemplate
// tests need no module, since they write their bytes out by hand.
std::vector<uint8_t> prefix(const std::vector<uint8_t>& bytes, size_t n) {
    return std::vector<uint8_t>(bytes.begin(), bytes.begin() + n);
}

size_t textBytes(const user::DialogTemplate& d) {
    size_t n = d.menu.size() + d.className.size() + d.caption.size() + d.faceName.size();
    for (const auto& item : d.items) n += item.className.size() + item.text.size();
    return n;
}

// Submenus are counted through recursion, which ends at items whose own list is empty.
size_t textBytes(const std::vector<user::MenuTemplateItem>& items) {
    size_t n = 0;
    for (const auto& item : items) n += item.text.size() + textBytes(item.items);
    return n;
}

class TemplateBytes : public ::testing::Test {
protected:
    // Google Test makes a new fixture object for each test, so both modules are registered before
    // the test body runs and removed after it.
    ScopedModule fixture{fixtureResources()};
    ScopedModule program{tolvaneResources()};

    std::vector<std::vector<uint8_t>> dialogs() const {
        return {fixture.bytes("Fixture", RT_DIALOG), fixture.bytes("Plain", RT_DIALOG),
                program.bytes("MainScreen", RT_DIALOG)};
    }
    std::vector<std::vector<uint8_t>> menus() const {
        return {fixture.bytes("FixtureMenu", RT_MENU), program.bytes("MainMenu", RT_MENU)};
    }
};

TEST_F(TemplateBytes, EveryTruncatedDialogIsRefused) {
    for (const auto& bytes : dialogs()) {
        ASSERT_TRUE(user::parseDialogTemplate(bytes));
        // Starts with the empty buffer and stops one byte short of the whole, which has to parse.
        for (size_t n = 0; n < bytes.size(); ++n)
            EXPECT_FALSE(user::parseDialogTemplate(prefix(bytes, n))) << "length " << n << " of " << bytes.size();
    }
}

TEST_F(TemplateBytes, EveryTruncatedMenuIsRefused) {
    for (const auto& bytes : menus()) {
        ASSERT_TRUE(user::parseMenuTemplate(bytes));
        for (size_t n = 0; n < bytes.size(); ++n)
            EXPECT_FALSE(user::parseMenuTemplate(prefix(bytes, n))) << "length " << n << " of " << bytes.size();
    }
}

TEST_F(TemplateBytes, CorruptedBytesNeverYieldMoreTextThanTheInputHolds) {
    for (uint8_t value : {0x00, 0x10, 0x7F, 0x80, 0x90, 0xFF}) {
        for (const auto& bytes : dialogs()) {
            for (size_t at = 0; at < bytes.size(); ++at) {
                // A fresh copy each time, so that exactly one byte is set and changes do not add
                // up.
                std::vector<uint8_t> corrupt = bytes;
                corrupt[at] = value;
                // Either outcome is allowed, as many changed bytes still leave a valid template.
                // Only an accepted result is measured: more text than input would mean bytes were
                // read twice or from beyond the end.
                if (auto d = user::parseDialogTemplate(corrupt)) {
                    EXPECT_LE(textBytes(*d), corrupt.size());
                }
            }
        }
        for (const auto& bytes : menus()) {
            for (size_t at = 0; at < bytes.size(); ++at) {
                std::vector<uint8_t> corrupt = bytes;
                corrupt[at] = value;
                if (auto m = user::parseMenuTemplate(corrupt)) {
                    EXPECT_LE(textBytes(*m), corrupt.size());
                }
            }
        }
    }
}

TEST_F(TemplateBytes, DialogFieldsThatCannotBeTrue) {
    std::vector<uint8_t> plain = fixture.bytes("Plain", RT_DIALOG);
    // Plain: style, count, 4 words, "", "", "" (no font), then its one control.
    const size_t countAt = 4, firstClassAt = 4 + 1 + 8 + 3 + 14;
    // Guards the offsets: if the Plain dialog changes its layout, the test stops here instead of
    // changing the wrong bytes below.
    ASSERT_EQ(plain[firstClassAt], 0x80);

    std::vector<uint8_t> moreItems = plain;
    moreItems[countAt] = 2;
    EXPECT_FALSE(user::parseDialogTemplate(moreItems)) << "a second control that is not there";

    std::vector<uint8_t> unknownClass = plain;
    unknownClass[firstClassAt] = 0x86;
    EXPECT_FALSE(user::parseDialogTemplate(unknownClass));

    std::vector<uint8_t> extraData = plain;
    extraData.back() = 1;  // one byte of creation data that is missing
    EXPECT_FALSE(user::parseDialogTemplate(extraData));

    std::vector<uint8_t> noItems = plain;
    // The control's bytes are still there after the header, so this also shows that data left over
    // at the end is no reason to refuse.
    noItems[countAt] = 0;
    auto empty = user::parseDialogTemplate(noItems);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->items.empty());
}

std::vector<uint8_t> nestedMenu(int depth) {
    // depth popups, each holding the next, the innermost holding one item.
    std::vector<uint8_t> b{0, 0, 0, 0};
    // A popup has flags and text but no id, unlike the item below, whose id is 1. MF_END is set on
    // each because each is the last, and only, entry of its level.
    for (int i = 0; i < depth; ++i) b.insert(b.end(), {MF_POPUP | MF_END, 0, 'p', 0});
    b.insert(b.end(), {MF_END, 0, 1, 0, 'x', 0});
    return b;
}

TEST(MenuTemplate, NestingIsBounded) {
    // 15 popups and the list inside the innermost make 16 levels, the deepest accepted; 16 popups
    // make 17 and are refused. The 5000 show that the parser gives up by its limit and not by
    // running out of stack.
    auto deep = user::parseMenuTemplate(nestedMenu(15));
    ASSERT_TRUE(deep);
    const std::vector<user::MenuTemplateItem>* level = &*deep;
    for (int i = 0; i < 15; ++i) {
        ASSERT_EQ(level->size(), 1u);
        // Points into deep, which must stay alive and unchanged during the walk. After 15 steps it
        // is at the innermost list.
        level = &(*level)[0].items;
    }
    ASSERT_EQ(level->size(), 1u);
    EXPECT_EQ((*level)[0].text, "x");
    EXPECT_FALSE(user::parseMenuTemplate(nestedMenu(16)));
    EXPECT_FALSE(user::parseMenuTemplate(nestedMenu(5000)));
}

TEST(MenuTemplate, RefusesOtherVersionsAndMissingEnds) {
    // Version 0, header length 0, then one item with id 7 and text "a": 10 bytes. The variants
    // below each change a single byte of it.
    std::vector<uint8_t> good{0, 0, 0, 0, MF_END, 0, 7, 0, 'a', 0};
    ASSERT_TRUE(user::parseMenuTemplate(good));
    std::vector<uint8_t> version = good;
    version[0] = 1;
    EXPECT_FALSE(user::parseMenuTemplate(version));
    std::vector<uint8_t> noEnd = good;
    noEnd[4] = 0;
    EXPECT_FALSE(user::parseMenuTemplate(noEnd)) << "the items run on past the data";
    std::vector<uint8_t> header = good;
    header[2] = 200;  // a header longer than the data
    EXPECT_FALSE(user::parseMenuTemplate(header));
}

}  // namespace
