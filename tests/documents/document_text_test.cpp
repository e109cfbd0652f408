// The line format of the document texts, on byte strings that show each of
// its rules.
#include <gtest/gtest.h>

#include "documents/document_text.h"

namespace {

std::vector<std::string> read(const std::string& bytes) {
    return ReadDocumentLines(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

using Lines = std::vector<std::string>;

}  // namespace

TEST(DocumentText, LinesAsTheFormatGivesThem) {
    struct Case {
        const char* name;
        std::string bytes;
        Lines lines;
    };
    const std::string long200(200, 'x');
    const Case cases[] = {
        {"crlfEnds", "one\r\ntwo\r\n", {"one", "two"}},
        {"emptyLinesWithCrlf", "a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"lfOnlyEndsSwallowEmptyLines", "a\n\n\nb\n", {"a", "b"}},
        {"tabsBeforeAHeading", "\t\t\tHeading\r\n", {"", "", "", "Heading"}},
        {"emptyFirstLineThenTwoTabs", "\r\n\t\tHeading\r\n", {"", "", "", "Heading"}},
        {"tabInsideSplits", "left\tright\r\n", {"left", "right"}},
        {"endMarkerStops", "a\r\nENDMARKER\r\nb\r\n", {"a"}},
        {"endMarkerOtherCaseIsText", "a\r\nEndMarker\r\nb\r\n", {"a", "EndMarker", "b"}},
        {"endMarkerWithBlankIsText", "ENDMARKER \r\n", {"ENDMARKER "}},
        {"noEndMarkerReadsToTheEnd", "a\r\nb", {"a", "b"}},
        {"highBytesEndLines", "caf\xE9s\r\n", {"caf", "s"}},
        {"zeroEndsALine", std::string("a\0b\r\n", 5), {"a", "b"}},
        {"nothing", "", {}},
        {"longLineCutAt128AndThe129thSkipped", long200 + "\r\n", {std::string(128, 'x'), std::string(71, 'x')}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(read(c.bytes), c.lines);
    }
}

TEST(DocumentText, NeverReadsPastTheBytesGiven) {
    // Every cut of a text ending in the middle of a line is read to its cut
    // and no further (the sanitizers watch the reads).
    const std::string text = "\t\tHeading\r\nline one\r\nENDMARKER\r\n";
    for (size_t n = 0; n <= text.size(); ++n) {
        std::vector<unsigned char> cut(text.begin(), text.begin() + long(n));
        Lines lines = ReadDocumentLines(cut.data(), cut.size());
        size_t chars = 0;
        for (const std::string& l : lines) chars += l.size();
        EXPECT_LE(chars, n);
    }
}
