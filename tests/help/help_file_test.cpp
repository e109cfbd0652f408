/*
 * Runs the help file reader, the writer and the markup parser over small documents. The fixture
 * compiles one source text twice, to raw bytes and to a parsed file, so that its tests can compare
 * the two or damage the bytes and parse them again. The reject tests write the compiled form by
 * hand, because each needs one particular mistake and the reason given for it. The markup tests
 * need no file: they parse a line into spans, and the accepted ones are formatted back to the same
 * text.
 */
#include "platform/help/help_file.h"

#include <gtest/gtest.h>

#include "tests/help/help_test_util.h"

namespace {

using help::BlockKind;
using helptest::bytesOf;

// The tests below count on this text's details: two links in one paragraph, keywords spread over
// two lines, one example block and one pair of doubled braces. The id, title and keyword of the
// last topic share no word, so a lookup by one cannot succeed through another.
constexpr std::string_view kSource = R"(@title Test Help
@index contents

@topic contents Contents
@keywords contents; overview
See {the power topic|power} and {coils|coil}.

@topic power Power Converter
@keywords power converter; dBm
@keywords Milliwatts
= Heading
Text.

    P = V * V / R

@topic coil Spoolsmith
@keywords Inductors
Wind {{carefully}}.
)";

class HelpFileTest : public ::testing::Test {
protected:
    // Both members come from the same source, which the byte comparison of the round trip relies
    // on. Each test gets a fixture of its own, so nothing done to them carries over.
    std::string bytes_ = helptest::compileToBytes(kSource);
    help::HelpFile file_ = helptest::compileAndRead(kSource);
};

TEST_F(HelpFileTest, ReadsTopicsKeywordsAndBlocks) {
    EXPECT_EQ(file_.title, "Test Help");
    EXPECT_EQ(file_.indexTopic, "contents");
    ASSERT_EQ(file_.topics.size(), 3u);

    const help::Topic& power = file_.topics[1];
    EXPECT_EQ(power.id, "power");
    EXPECT_EQ(power.title, "Power Converter");
    // The two @keywords lines end up in one list, in source order and with their case kept,
    // although lookups ignore case.
    EXPECT_EQ(power.keywords, (std::vector<std::string>{"power converter", "dBm", "Milliwatts"}));
    std::vector<BlockKind> kinds;
    for (const help::Block& block : helptest::blocksOf(power)) kinds.push_back(block.kind);
    // The blank line between the text and the formula is a block of its own, while the one after
    // the formula, before the next topic, leaves none: four blocks, not five.
    EXPECT_EQ(kinds,
              (std::vector<BlockKind>{BlockKind::Heading, BlockKind::Paragraph, BlockKind::Blank, BlockKind::Example}));
    // An ASSERT, because the next line indexes block 3 and would read past the end of a shorter
    // list.
    ASSERT_EQ(helptest::blocksOf(power).size(), 4u);
    EXPECT_EQ(helptest::textOf(helptest::blocksOf(power)[3]), "    P = V * V / R");

    EXPECT_EQ(helptest::textOf(helptest::blocksOf(file_.topics[2])[0]), "Wind {carefully}.");

    const help::Block links = file_.topics[0].block(0);
    // The paragraph splits into "See ", the first link, " and ", the second link and ".". Plain
    // spans carry an empty linkTarget, which is what tells them from links.
    ASSERT_EQ(links.spans.size(), 5u);
    EXPECT_EQ(links.spans[1].text, "the power topic");
    EXPECT_EQ(links.spans[1].linkTarget, "power");
    EXPECT_EQ(links.spans[3].linkTarget, "coil");
    EXPECT_TRUE(links.spans[4].linkTarget.empty());
}

TEST_F(HelpFileTest, WritingWhatWasReadGivesTheSameBytes) { EXPECT_EQ(help::writeHelpFile(file_), bytes_); }

TEST_F(HelpFileTest, KeywordsAndIdsAreFoundWithoutRegardToCase) {
    struct Case {
        std::string_view keyword;
        std::string_view topic;  // empty: not found
    };
    // The last rows fix what is not forgiven: a trailing space is not trimmed, and an empty
    // keyword matches nothing.
    const Case cases[] = {
        {"power converter", "power"},
        {"POWER CONVERTER", "power"},
        {"dbm", "power"},
        {"milliwatts", "power"},
        {"inductors", "coil"},
        {"Overview", "contents"},
        {"diplexer", ""},
        {"power", ""} /* an id, not a keyword */,
        {"power converter ", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        const help::Topic* topic = file_.findKeyword(c.keyword);
        if (c.topic.empty()) {
            EXPECT_EQ(topic, nullptr) << c.keyword;
        } else {
            ASSERT_NE(topic, nullptr) << c.keyword;
            EXPECT_EQ(topic->id, c.topic) << c.keyword;
        }
    }
    // find goes by topic id, also ignoring case, so "POWER" succeeds here although "power" fails
    // as a keyword above.
    ASSERT_NE(file_.find("POWER"), nullptr);
    EXPECT_EQ(file_.find("POWER")->id, "power");
    EXPECT_EQ(file_.find("nowhere"), nullptr);
}

TEST_F(HelpFileTest, EveryTruncationIsRejected) {
    // The loop stops short of the full size, since the whole file is valid. The longest piece
    // lacks just the last byte, and even that must be refused.
    for (size_t length = 0; length < bytes_.size(); ++length) {
        std::string error;
        EXPECT_FALSE(help::parseHelpFile(bytesOf(std::string_view(bytes_).substr(0, length)), &error))
            << "length " << length;
        EXPECT_FALSE(error.empty()) << "length " << length;
    }
}

// Whatever single byte is changed, the reader either rejects the file with a
// reason or returns a document whose references all hold.
TEST_F(HelpFileTest, ChangedBytesAreRejectedOrConsistent) {
    // The set holds characters with a meaning in the format (line ends, the space, braces and the
    // bar) beside an ordinary letter and bytes outside printable ASCII. Where a value equals the
    // byte already there the file is unchanged, which the test allows, as it accepts either
    // outcome.
    const uint8_t values[] = {0x00, '\n', '\r', ' ', '{', '}', '|', 'x', 0x7F, 0xFF};
    for (size_t at = 0; at < bytes_.size(); ++at) {
        for (uint8_t value : values) {
            std::string changed = bytes_;
            changed[at] = char(value);
            std::string error;
            std::optional<help::HelpFile> file = help::parseHelpFile(bytesOf(changed), &error);
            if (!file) {
                EXPECT_FALSE(error.empty());
                continue;
            }
            // A changed byte can rename a topic, the index entry or a link's target. If the reader
            // still accepts the file, each of these references must lead to a topic.
            EXPECT_NE(file->find(file->indexTopic), nullptr);
            for (const help::Topic& topic : file->topics) {
                for (const help::Link& link : help::linksOf(topic))
                    EXPECT_NE(file->find(link.target), nullptr) << "at " << at;
            }
        }
    }
}

// A file whose lines end in CR LF, as on Windows, or in a mix of both, reads
// as the same document.
TEST_F(HelpFileTest, WindowsLineEndsReadAsLineFeeds) {
    std::string crlf;
    std::string mixed;
    for (char c : bytes_) {
        if (c == '\n') {
            crlf += '\r';
            // The length so far decides whether a line end gets its carriage return: after 8
            // characters the line feed goes in bare, after 9 a carriage return comes first. This
            // spreads both kinds through one file without a random choice.
            if (mixed.size() % 2) mixed += '\r';
        }
        crlf += c;
        mixed += c;
    }
    for (const std::string& bytes : {crlf, mixed}) {
        std::string error;
        std::optional<help::HelpFile> read = help::parseHelpFile(bytesOf(bytes), &error);
        ASSERT_TRUE(read) << error;
        // Comparing the rewritten bytes covers the whole document at once: a carriage return left
        // in a title or paragraph would show up here.
        EXPECT_EQ(help::writeHelpFile(*read), bytes_);
    }
}

std::string compiled(std::string_view body) {
    return "HELPTEXT\nversion 1\ntitle T\nindex a\n" + std::string(body) + "end\n";
}

TEST(HelpFileReject, MalformedFilesGiveTheirReason) {
    struct Case {
        std::string name;
        std::string bytes;
        std::string reason;  // a part of the error text
    };
    // Ids and keywords clash even when they differ in case alone, hence the pairs a and A, k and
    // K. One carriage return before a line feed belongs to the line end; a second one counts as a
    // control character.
    const Case cases[] = {
        {"empty", "", "not a help file"},
        {"wrong magic", "HELPTEXX\nversion 1\ntitle T\nindex a\ntopic a\nname A\nend\n", "not a help file"},
        {"no version", "HELPTEXT\ntitle T\nindex a\ntopic a\nname A\nend\n", "no version"},
        {"other version", "HELPTEXT\nversion 2\ntitle T\nindex a\ntopic a\nname A\nend\n",
         "unsupported help file version '2'"},
        {"link to a missing topic", compiled("topic a\nname A\npara see {b|nowhere}\n"),
         "links to the unknown topic 'nowhere'"},
        {"missing index topic", compiled("topic b\nname B\n"), "index topic 'a' does not exist"},
        {"duplicate id", compiled("topic a\nname A\ntopic A\nname B\n"), "used twice"},
        {"keyword of two topics", compiled("topic a\nname A\nkeyword k\ntopic b\nname B\nkeyword K\n"),
         "names two topics"},
        {"topic without name", compiled("topic a\npara x\n"), "line 6: a topic must begin with its name"},
        {"empty name", compiled("topic a\nname \n"), "line 6: empty topic name"},
        {"keyword after text", compiled("topic a\nname A\npara x\nkeyword k\n"), "line 8: misplaced keyword"},
        {"empty paragraph", compiled("topic a\nname A\npara \n"), "line 7: empty para"},
        {"bad markup", compiled("topic a\nname A\npara {open\n"), "line 7: a link without"},
        {"control character", compiled("topic a\nname A\npara a\tb\n"), "line 7: control character"},
        {"carriage return inside a line", compiled("topic a\nname A\rB\n"), "line 6: control character"},
        {"two carriage returns", compiled("topic a\nname A\r\r\n"), "line 6: control character"},
        {"unknown line", compiled("topic a\nname A\nimage x.bmp\n"), "line 7: unknown line 'image'"},
        {"text outside a topic", "HELPTEXT\nversion 1\ntitle T\nindex a\npara x\nend\n", "text outside a topic"},
        {"no topics", compiled(""), "no topics"},
        {"bytes after end", compiled("topic a\nname A\n") + "x", "bytes after the end line"},
        {"second title", compiled("title U\ntopic a\nname A\n"), "line 5: misplaced title"},
        {"bad topic id", compiled("topic a b\nname A\n"), "line 5: bad topic id"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(help::parseHelpFile(bytesOf(c.bytes), &error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
    // The error pointer is optional: without one the file is still refused, just with no reason
    // given.
    EXPECT_FALSE(help::parseHelpFile(bytesOf(""), nullptr));
}

TEST(HelpMarkup, ParsesLinksAndEscapes) {
    struct Case {
        std::string_view text;
        std::vector<help::Span> spans;
    };
    // Doubled braces stand for a single brace both in plain text and inside a link's text, and a
    // bar outside a link is plain text. Empty text gives no spans rather than one empty span.
    const Case cases[] = {
        {"plain", {{"plain", ""}}},
        {"{a link|t}", {{"a link", "t"}}},
        {"x {a|t}{b|u} y", {{"x ", ""}, {"a", "t"}, {"b", "u"}, {" y", ""}}},
        {"{{braces}} and |bars|", {{"{braces} and |bars|", ""}}},
        {"{in {{ and }} link|t}", {{"in { and } link", "t"}}},
        {"", {}},
    };
    for (const Case& c : cases) {
        std::vector<help::Span> spans;
        std::string error;
        ASSERT_TRUE(help::parseMarkup(c.text, &spans, &error)) << c.text << ": " << error;
        // The sizes must agree before the loop, which indexes both lists by the same i.
        ASSERT_EQ(spans.size(), c.spans.size()) << c.text;
        for (size_t i = 0; i < spans.size(); ++i) {
            EXPECT_EQ(spans[i].text, c.spans[i].text) << c.text;
            EXPECT_EQ(spans[i].linkTarget, c.spans[i].linkTarget) << c.text;
        }
        // Formatting has to undo the parsing exactly: the span "in { and } link" with target t
        // becomes "{in {{ and }} link|t}" again, its braces doubled.
        EXPECT_EQ(help::formatMarkup(spans), c.text);
    }
}

TEST(HelpMarkup, RejectsMalformedLinks) {
    // The rows cover a missing bar, a missing closing brace, an empty text or target, a target
    // with a space in it, and a single brace where only a doubled one may stand.
    const std::string_view cases[] = {
        "{no bar}", "{unclosed|t", "{text|bad id}", "{|t}", "stray }", "{a{b|t}", "{text|}", "{open",
    };
    for (std::string_view text : cases) {
        std::vector<help::Span> spans;
        std::string error;
        EXPECT_FALSE(help::parseMarkup(text, &spans, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

// An id may have 1 to 64 characters. A bar could not be allowed in one, since it parts a link's
// text from its target.
TEST(HelpTopicId, AcceptsOnlyIdCharacters) {
    EXPECT_TRUE(help::isTopicId("vfo-xl_2.a"));
    EXPECT_TRUE(help::isTopicId(std::string(64, 'a')));
    EXPECT_FALSE(help::isTopicId(std::string(65, 'a')));
    EXPECT_FALSE(help::isTopicId(""));
    EXPECT_FALSE(help::isTopicId("two words"));
    EXPECT_FALSE(help::isTopicId("a|b"));
}

}  // namespace
