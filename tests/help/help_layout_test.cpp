/*
 * Checks help::layoutTopic, which breaks a topic's title, optional notice and blocks into lines of
 * positioned runs that fit a width. The tests build topics by hand, pass in a function that
 * measures text, and copy the layout into plain structs to compare texts, kinds, positions and
 * link targets. Most go through bodyLines(), which checks the title and the blank line after it
 * and returns the rest. The last test parses large files instead and limits the memory held by the
 * topic and its layout.
 */
#include "platform/help/help_layout.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tests/help/help_test_util.h"

namespace {

using help::BlockKind;

// A laid-out line copied out of the layout, its runs with their text.
struct LaidRun {
    // Offset from the start of the line, in the units of the measure function.
    int x;
    int width;
    std::string text;
    // Empty for plain text.
    std::string linkTarget;
};
struct Line {
    BlockKind kind;
    std::vector<LaidRun> runs;
};

// Runs hold no text of their own; the layout looks it up. The strings are copied so that the
// result stays valid after a temporary layout passed in is gone.
std::vector<Line> linesOf(const help::Layout& layout) {
    std::vector<Line> lines;
    for (size_t i = 0; i < layout.lineCount(); ++i) {
        Line line{layout.kind(i), {}};
        for (const help::LineRun& run : layout.runs(i))
            line.runs.push_back(
                LaidRun{run.x, run.width, std::string(layout.text(run)), std::string(layout.target(run))});
        lines.push_back(std::move(line));
    }
    return lines;
}

// With one width for all characters, tests can give widths as counts: 10 * kCharWidth has room for
// ten.
constexpr int kCharWidth = 8;

int fixedWidth(std::string_view text) { return int(text.size()) * kCharWidth; }

// A proportional measure, so that positions must add up run by run.
int proportional(std::string_view text) {
    int width = 0;
    // For example, "mix" is 11 + 2 + 6 = 19 wide. Characters are simply added up, so splitting a
    // text into runs does not change its total width.
    for (char c : text) width += c == ' ' ? 3 : c == 'm' || c == 'w' ? 11 : c == 'i' ? 2 : 6;
    return width;
}

help::Block paragraph(std::vector<help::Span> spans) { return help::Block{BlockKind::Paragraph, std::move(spans)}; }

help::Topic topicOf(std::vector<help::Block> blocks) { return help::Topic{"t", "Title", {}, std::move(blocks)}; }

// Adds no separators, since the blanks between words are part of the runs.
std::string textOf(const Line& line) {
    std::string text;
    for (const LaidRun& run : line.runs) text += run.text;
    return text;
}

// The lines of the topic's blocks: everything after the title and its blank.
std::vector<Line> bodyLines(const help::Topic& topic, int width, int (*measure)(std::string_view) = fixedWidth) {
    // The width must have room for "Title" on one line, 40 with fixedWidth, or the checks below
    // fail. Tests with narrower lines or another title call layoutTopic themselves.
    std::vector<Line> lines = linesOf(help::layoutTopic(topic, width, measure));
    EXPECT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0].kind, BlockKind::Heading);
    EXPECT_EQ(textOf(lines[0]), "Title");
    EXPECT_EQ(lines[1].kind, BlockKind::Blank);
    EXPECT_TRUE(lines[1].runs.empty());
    return std::vector<Line>(lines.begin() + 2, lines.end());
}

std::vector<std::string> textsOf(const std::vector<Line>& lines) {
    std::vector<std::string> texts;
    for (const Line& line : lines) texts.push_back(textOf(line));
    return texts;
}

std::vector<std::string> wordsOf(const std::string& text) {
    // Splits at any white space, so two texts compare equal here wherever their lines were broken.
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

TEST(HelpLayout, WrapsParagraphsAtWordsWithinTheWidth) {
    help::Topic topic = topicOf({paragraph({{"aaa bbb ccc dddd", ""}})});
    // "aaa bbb ccc" needs 11 characters, so ccc moves down. The blank at the break belongs to
    // neither line.
    EXPECT_EQ(textsOf(bodyLines(topic, 10 * kCharWidth)), (std::vector<std::string>{"aaa bbb", "ccc dddd"}));
    // A word that fits exactly is kept on the line.
    EXPECT_EQ(textsOf(bodyLines(topic, 11 * kCharWidth)), (std::vector<std::string>{"aaa bbb ccc", "dddd"}));
    EXPECT_EQ(textsOf(bodyLines(topic, 200)), (std::vector<std::string>{"aaa bbb ccc dddd"}));
}

// Over many widths and a proportional font: every line fits, runs are placed
// one after the other, and the words come out whole and in order.
TEST(HelpLayout, NeverSplitsWordsThatFit) {
    const std::string text =
        "The quick brown fox jumps over the lazy dog while seven wizards mix "
        "a mild drink; minimum width is what matters in a window.";
    // The three spans together spell out text again: the last starts after the 25 characters of
    // the first two. The link in the middle makes lines of several runs.
    help::Topic topic = topicOf({paragraph({{"The quick ", ""},
                                            {"brown fox jumps", "fox"},
                                            {text.substr(std::string("The quick brown fox jumps").size()), ""}})});
    // The widest word, "minimum", measures 49, so even at the smallest width of 70 no word has to
    // be broken.
    for (int width = 70; width <= 420; width += 7) {
        std::vector<Line> lines = bodyLines(topic, width, proportional);
        std::string joined;
        for (const Line& line : lines) {
            // Runs must touch: each begins where the one before ended, with no gap for blanks,
            // which are inside the runs.
            int x = 0;
            for (const LaidRun& run : line.runs) {
                EXPECT_EQ(run.x, x) << width;
                EXPECT_EQ(run.width, proportional(run.text)) << width;
                x += run.width;
            }
            EXPECT_LE(x, width) << textOf(line);
            std::string lineText = textOf(line);
            EXPECT_NE(lineText.front(), ' ') << width;
            EXPECT_NE(lineText.back(), ' ') << width;
            // The added blank stands for the one dropped at the line break; without it the last
            // word would run into the next line's first.
            joined += lineText + " ";
        }
        EXPECT_EQ(wordsOf(joined), wordsOf(text)) << width;
    }
}

TEST(HelpLayout, BreaksAWordWiderThanTheLine) {
    help::Topic topic = topicOf({paragraph({{"x abcdefghijklmnop y z", ""}})});
    // The long word starts on a new line instead of filling up the one with x. Ten of its 16
    // letters fit there; the other six and " y z" fill the next line exactly.
    EXPECT_EQ(textsOf(bodyLines(topic, 10 * kCharWidth)), (std::vector<std::string>{"x", "abcdefghij", "klmnop y z"}));
}

TEST(HelpLayout, CollapsesBlankRunsInParagraphs) {
    help::Topic topic = topicOf({paragraph({{"  a   b  ", ""}})});
    EXPECT_EQ(textsOf(bodyLines(topic, 200)), (std::vector<std::string>{"a b"}));
}

TEST(HelpLayout, LinksKeepTheirTargetOnEveryLine) {
    help::Topic topic = topicOf({paragraph({{"see ", ""}, {"the quick brown fox", "fox"}, {" now", ""}})});
    // "see the quick" is exactly 13 characters, so the break falls inside the link and both halves
    // must carry its target.
    std::vector<Line> lines = bodyLines(topic, 13 * kCharWidth);
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(lines[0].runs.size(), 2u);
    EXPECT_EQ(lines[0].runs[0].text, "see ");
    EXPECT_EQ(lines[0].runs[0].linkTarget, "");
    EXPECT_EQ(lines[0].runs[1].text, "the quick");
    EXPECT_EQ(lines[0].runs[1].linkTarget, "fox");
    EXPECT_EQ(lines[0].runs[1].x, 4 * kCharWidth);
    EXPECT_EQ(lines[0].runs[1].width, 9 * kCharWidth);
    ASSERT_EQ(lines[1].runs.size(), 2u);
    EXPECT_EQ(lines[1].runs[0].text, "brown fox");
    EXPECT_EQ(lines[1].runs[0].linkTarget, "fox");
    EXPECT_EQ(lines[1].runs[0].x, 0);
    // The blank between a link and plain text goes to the plain run.
    EXPECT_EQ(lines[1].runs[1].text, " now");
    EXPECT_EQ(lines[1].runs[1].linkTarget, "");
    EXPECT_EQ(lines[1].runs[1].x, 9 * kCharWidth);
}

TEST(HelpLayout, BlanksBetweenLinksArePlain) {
    help::Topic topic = topicOf({paragraph({{"a", "x"}, {" ", ""}, {"b", "y"}, {"c,", "y"}})});
    std::vector<Line> lines = bodyLines(topic, 200);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].runs.size(), 3u);
    EXPECT_EQ(lines[0].runs[0].linkTarget, "x");
    EXPECT_EQ(lines[0].runs[1].text, " ");
    EXPECT_EQ(lines[0].runs[1].linkTarget, "");
    // Neighbouring spans with the same target and no blank between them become one run.
    EXPECT_EQ(lines[0].runs[2].text, "bc,");
    EXPECT_EQ(lines[0].runs[2].linkTarget, "y");

    // A link whose text begins with a blank is underlined from its first word.
    lines = bodyLines(topicOf({paragraph({{"x", ""}, {" y z", "t"}})}), 200);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].runs.size(), 2u);
    // The blank came from the link's span but joins the plain run before it.
    EXPECT_EQ(lines[0].runs[0].text, "x ");
    EXPECT_EQ(lines[0].runs[0].linkTarget, "");
    EXPECT_EQ(lines[0].runs[1].text, "y z");
    EXPECT_EQ(lines[0].runs[1].linkTarget, "t");
}

TEST(HelpLayout, ExamplesKeepTheirBlanksAndBreakOnlyWhenTooWide) {
    help::Block example{BlockKind::Example, {{"    a  b   ", ""}, {"c", "t"}}};
    help::Topic topic = topicOf({example});
    std::vector<Line> wide = bodyLines(topic, 200);
    ASSERT_EQ(wide.size(), 1u);
    EXPECT_EQ(wide[0].kind, BlockKind::Example);
    EXPECT_EQ(textOf(wide[0]), "    a  b   c");
    EXPECT_EQ(wide[0].runs.back().linkTarget, "t");
    // The example's first span is 11 characters with all its blanks, so the link starts at 88.
    EXPECT_EQ(wide[0].runs.back().x, 11 * kCharWidth);

    std::vector<Line> narrow = bodyLines(topic, 5 * kCharWidth);
    // Examples are cut after every five characters, wherever the words are, and blanks at the cuts
    // stay, unlike in a paragraph.
    EXPECT_EQ(textsOf(narrow), (std::vector<std::string>{"    a", "  b  ", " c"}));
    for (const Line& line : narrow) EXPECT_EQ(line.kind, BlockKind::Example);
}

TEST(HelpLayout, KeepsBlockKindsAndBlankLines) {
    help::Topic topic = topicOf({help::Block{BlockKind::Heading, {{"Head", ""}}}, help::Block{BlockKind::Blank, {}},
                                 paragraph({{"body", ""}})});
    std::vector<Line> lines = bodyLines(topic, 200);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].kind, BlockKind::Heading);
    EXPECT_EQ(lines[1].kind, BlockKind::Blank);
    // A blank block takes up a line, but one without runs.
    EXPECT_TRUE(lines[1].runs.empty());
    EXPECT_EQ(lines[2].kind, BlockKind::Paragraph);
}

TEST(HelpLayout, WrapsTheTitleAsAHeading) {
    help::Topic topic{"t", "A long title", {}, {}};
    std::vector<Line> lines = linesOf(help::layoutTopic(topic, 7 * kCharWidth, fixedWidth));
    // The blank line after the title is there even though the topic has no blocks.
    EXPECT_EQ(textsOf(lines), (std::vector<std::string>{"A long", "title", ""}));
    EXPECT_EQ(lines[1].kind, BlockKind::Heading);
    EXPECT_EQ(lines[2].kind, BlockKind::Blank);
}

TEST(HelpLayout, ANarrowOrEmptyWindowStillAdvances) {
    help::Topic topic = topicOf({paragraph({{"ab cd", ""}})});
    // None of these widths has room for one character of width 8. A line takes one anyway, or the
    // layout would never get to the end of the text.
    for (int width : {0, -5, 1}) {
        std::vector<Line> lines = linesOf(help::layoutTopic(topic, width, fixedWidth));
        EXPECT_EQ(textsOf(lines), (std::vector<std::string>{"T", "i", "t", "l", "e", "", "a", "b", "c", "d"})) << width;
    }
}

TEST(HelpLayout, PutsANoticeAfterTheTitle) {
    help::Topic topic = topicOf({paragraph({{"body", ""}})});
    std::vector<Line> lines = linesOf(help::layoutTopic(topic, 200, fixedWidth, "two  words"));
    // The notice is laid out as a paragraph, so its two blanks become one, and a blank line sets
    // it off from the body.
    EXPECT_EQ(textsOf(lines), (std::vector<std::string>{"Title", "", "two words", "", "body"}));
    EXPECT_EQ(lines[2].kind, BlockKind::Paragraph);
    EXPECT_EQ(lines[3].kind, BlockKind::Blank);

    help::Topic untitled{"t", "", {}, {paragraph({{"body", ""}})}};
    // Without a title there is neither a heading nor the blank line after it, so the notice comes
    // first.
    EXPECT_EQ(textsOf(linesOf(help::layoutTopic(untitled, 200, fixedWidth, "note"))),
              (std::vector<std::string>{"note", "", "body"}));
}

// A large topic is held in a few bytes for each byte of its file, parsed and
// laid out: a string or a vector of its own for every line or block would
// take some hundred bytes for each of these short lines. Words broken between
// characters are given lines of eight of them.
TEST(HelpLayout, ALargeTopicIsHeldInAFewBytesForEachOfItsFile) {
    struct Case {
        const char* name;
        std::string line;  // repeated as the topic's text
        int count;
        int width;
    };
    const Case cases[] = {
        {"OneWordParagraphs", "para x\n", 200000, 200},
        {"WrappedLinks", "para see {the quick brown fox|t} jumps over the lazy dog and on\n", 20000, 12 * kCharWidth},
        {"FoldedBlanks", "para a  b   c  d\n", 50000, 200},
        {"ExamplesBrokenBetweenCharacters", "example     " + std::string(60, 'w') + "\n", 5000, 8 * kCharWidth},
        {"OneLongWord", "para " + std::string(300000, 'm') + "\n", 1, 8 * kCharWidth},
    };
    for (const Case& c : cases) {
        // Writes the compiled format directly, so only parsing and layout are exercised, not the
        // source compiler.
        std::string file = "HELPTEXT\nversion 1\ntitle T\nindex t\ntopic t\nname Title\n";
        for (int i = 0; i < c.count; ++i) file += c.line;
        file += "end\n";
        std::string error;
        std::optional<help::HelpFile> parsed = help::parseHelpFile(helptest::bytesOf(file), &error);
        ASSERT_TRUE(parsed) << c.name << ": " << error;
        const help::Topic& topic = parsed->topics[0];
        help::Layout layout = help::layoutTopic(topic, c.width, fixedWidth);
        // The title and its blank line come on top of at least one line for each repeated one.
        // OneLongWord alone gives 300000 / 8 = 37500 lines.
        EXPECT_GT(layout.lineCount(), size_t(c.count)) << c.name;
        // The shortest line, "para x", takes 7 bytes in the file, which leaves about 35 for its
        // block here and 42 for its laid-out line below.
        EXPECT_LE(topic.bytesHeld(), 5 * file.size()) << c.name;
        EXPECT_LE(layout.bytesHeld(), 6 * file.size()) << c.name;
    }
}

}  // namespace
