// The program's help file and the engine's own guide, as shipped.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

#include "platform/help/help_file.h"
#include "tests/help/help_test_util.h"

namespace {

// Opens in binary mode so that line ends arrive unchanged, which the byte-for-byte comparison of
// the built file depends on. A file that cannot be opened is recorded as a failure, yet the
// function still returns, with an empty string.
std::string readFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Folds the ASCII letters A to Z alone, whatever the locale; other bytes pass through unchanged.
std::string lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    }
    return text;
}

// Every topic but the index is reachable by a link from the index topic.
void expectIndexListsEveryTopic(const help::HelpFile& file) {
    const help::Topic* index = file.find(file.indexTopic);
    // A fatal assertion leaves this helper but not the test that called it, so the caller's later
    // checks still run.
    ASSERT_NE(index, nullptr);
    std::set<std::string> listed;
    // Link targets and topic ids are both lowered, so the two may differ in case and still match.
    for (const help::Link& link : help::linksOf(*index)) listed.insert(lower(link.target));
    for (const help::Topic& topic : file.topics) {
        // The index is told apart by its address, which relies on find returning a pointer into
        // file.topics.
        if (&topic != index) {
            EXPECT_TRUE(listed.count(lower(topic.id))) << topic.id;
        }
    }
}

class TolvaneHelpTest : public ::testing::Test {
protected:
    // Must stay above file_: members are initialised in the order of their declaration, and file_
    // is compiled from this text.
    std::string source_ = readFile(TOLVANE_HELP_SOURCE_PATH);
    help::HelpFile file_ = helptest::compileAndRead(source_);
};

TEST_F(TolvaneHelpTest, EachBoxKeywordFindsItsTopic) {
    struct Case {
        const char* keyword;  // as the program asks for it
        const char* title;    // a part of the title the topic must have
    };
    const Case cases[] = {
        {"power converter", "Power Converter"}, {"diplexer", "Diplexer"},           {"Inductors", "Spoolsmith"},
        {"capacitors", "Capacitor Code"},       {"Universal VFO", "Universal VFO"}, {"BibBox", "Articles"},
        {"Listbox", "Future Versions"},         {"Bitmaps", "Schematic"},
    };
    for (const Case& c : cases) {
        const help::Topic* topic = file_.findKeyword(c.keyword);
        // Fatal, because the pointer is used next; a wrong title below only marks a failure and
        // lets the loop go on.
        ASSERT_NE(topic, nullptr) << c.keyword;
        EXPECT_NE(topic->title.find(c.title), std::string::npos) << c.keyword << " -> " << topic->title;
    }
}

TEST_F(TolvaneHelpTest, IsTheProgramsHelpWithAnIndexOfAllTopics) {
    EXPECT_EQ(file_.title, "Tolvane Help");
    expectIndexListsEveryTopic(file_);
}

TEST_F(TolvaneHelpTest, CalculatorTopicsExplainTheInputError) {
    for (const char* keyword : {"power converter", "diplexer", "Inductors", "capacitors", "Universal VFO"}) {
        const help::Topic* topic = file_.findKeyword(keyword);
        ASSERT_NE(topic, nullptr) << keyword;
        EXPECT_NE(helptest::textOf(*topic).find("\"Input Error !\""), std::string::npos) << keyword;
    }
}

// Each tolerance letter's line in the capacitor topic reads as the result
// box prints its tolerance, "plus or minus" first.
TEST_F(TolvaneHelpTest, CapacitorLettersAllReadPlusOrMinus) {
    const help::Topic* topic = file_.findKeyword("capacitors");
    ASSERT_NE(topic, nullptr);
    std::set<char> letters;
    for (const help::Block& block : helptest::blocksOf(*topic)) {
        // The test for 7 characters must come before the indexing, and it also keeps the compare
        // from position 6 within the line.
        std::string line = helptest::textOf(block);
        // "    B: ..." to "    M: ...": one capital letter and a colon.
        if (block.kind != help::BlockKind::Example || line.size() < 7 || line.compare(0, 4, "    ") != 0 ||
            line[5] != ':' || line[4] < 'A' || line[4] > 'Z')
            continue;
        letters.insert(line[4]);
        // Position 6 is just after the colon, and the expected text is 15 characters long with its
        // spaces, so "    B: plus or minus ..." passes.
        EXPECT_EQ(line.compare(6, 15, " plus or minus "), 0) << line;
    }
    EXPECT_EQ(letters, (std::set<char>{'B', 'C', 'D', 'F', 'G', 'H', 'J', 'K', 'M'}));
}

// The schematic box ends on Enter and on Alt+F4 alike; its topic says so.
TEST_F(TolvaneHelpTest, SchematicTopicNamesEveryWayToCloseTheBox) {
    const help::Topic* topic = file_.findKeyword("Bitmaps");
    ASSERT_NE(topic, nullptr);
    std::string text = helptest::textOf(*topic);
    for (const char* way : {"Enter", "Alt+F4", "Close"}) EXPECT_NE(text.find(way), std::string::npos) << way;
}

TEST_F(TolvaneHelpTest, SourceIsPlainAscii) {
    // Where plain char is signed, a byte such as 0xE9 is negative and would pass as less than 0x80
    // without the cast.
    for (size_t i = 0; i < source_.size(); ++i) ASSERT_LT(uint8_t(source_[i]), 0x80) << "byte " << i;
}

TEST_F(TolvaneHelpTest, BuiltFileIsTheCompiledSource) {
    std::string built = readFile(TOLVANE_HELP_FILE_PATH);
    std::string error;
    EXPECT_TRUE(help::parseHelpFile(helptest::bytesOf(built), &error)) << error;
    // Compiles from the source and compares whole files, so a built file left over from an older
    // source fails here even though it parses.
    EXPECT_EQ(built, help::writeHelpFile(file_));
}

TEST(HelpGuide, IsAGenericGuideToTheWindow) {
    std::string error;
    std::optional<help::HelpFile> guide = help::parseHelpFile(help::guideFileBytes(), &error);
    ASSERT_TRUE(guide) << error;
    EXPECT_EQ(guide->title, "How to Use Help");
    expectIndexListsEveryTopic(*guide);
    for (const char* keyword :
         {"Contents button", "Search", "Back", "History", "scrolling", "links", "copying", "closing"})
        EXPECT_NE(guide->findKeyword(keyword), nullptr) << keyword;
    for (const help::Topic& topic : guide->topics)
        EXPECT_EQ(lower(helptest::textOf(topic)).find("tolvane"), std::string::npos) << topic.id;
}

}  // namespace
