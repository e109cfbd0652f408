/*
 * Checks conversion between Windows-1252 bytes and UTF-8 or UTF-16 text, and the lookup of one
 * code point. Tables of cases drive the two conversions into Windows-1252, where the text may be
 * malformed or have no byte, and such parts are expected to vanish without a replacement
 * character. The way out of Windows-1252 is tested on the bytes 0x80 to 0x9F and by a round trip
 * of all 256 byte values.
 */
#include "hosts/text/cp1252.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using host::cp1252ToUtf16;
using host::cp1252ToUtf8;
using host::utf16ToCp1252;
using host::utf8ToCp1252;

// Every byte, 0 last (a C string would end there).
std::string everyByte() {
    std::string all;
    for (int b = 1; b < 256; ++b) all += char(b);
    all += '\0';
    return all;
}

// The 32 bytes from 0x80 to 0x9F in rising order, which the expected texts below follow in four
// rows of eight.
std::string highRange() {
    std::string high;
    for (int b = 0x80; b < 0xA0; ++b) high += char(b);
    return high;
}

struct TextCase {
    const char* name;
    std::string utf8;
    std::string cp1252;
};
// GoogleTest finds this by its argument's type and prints the name where it would otherwise dump
// the struct.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class Utf8ToCp1252 : public testing::TestWithParam<TextCase> {};

TEST_P(Utf8ToCp1252, Converts) { EXPECT_EQ(utf8ToCp1252(GetParam().utf8), GetParam().cp1252); }

// Some literals are split because a hex escape takes in every hex digit after it: "\x80b" would be
// one escape, not 0x80 and a b. U+0080 is dropped although it fits in a byte, as byte 0x80 means
// the euro sign. The malformed rows would decode to something if taken loosely: C0 AF to a slash
// (0x2F), ED A0 80 to U+D800, F4 90 80 80 to U+110000.
const TextCase kTexts[] = {
    {"Ascii", "Watts 100\r\n", "Watts 100\r\n"},
    {"Latin1", "caf\xC3\xA9 \xC3\xBF \xC2\xA0", "caf\xE9 \xFF \xA0"},
    {"EuroSign", "\xE2\x82\xAC", "\x80"},
    {"Dashes", "\xE2\x80\x93\xE2\x80\x94", "\x96\x97"},
    {"SCaronAndYDiaeresis", "\xC5\xA0\xC5\xB8", "\x8A\x9F"},
    {"NoCodeDropped",
     "a\xE2\x86\x92"
     "b\xF0\x9F\x98\x80"
     "c",
     "abc"},
    {"C1ControlWithACodeElsewhereDropped", "\xC2\x80", ""},
    {"LoneContinuationDropped",
     "a\x80"
     "b",
     "ab"},
    {"LeadWithoutContinuationKeepsNext",
     "\xC3"
     "A",
     "A"},
    {"TruncatedAtEnd", "ok\xE2\x82", "ok"},
    {"OverlongDropped",
     "\xC0\xAF"
     "x",
     "x"},
    {"SurrogateDropped",
     "\xED\xA0\x80"
     "y",
     "y"},
    {"BeyondUnicodeDropped",
     "\xF4\x90\x80\x80"
     "z",
     "z"},
    {"InvalidLeadByte",
     "\xFF"
     "q",
     "q"},
};

INSTANTIATE_TEST_SUITE_P(Texts, Utf8ToCp1252, testing::ValuesIn(kTexts),
                         [](const testing::TestParamInfo<TextCase>& testInfo) {
                             // The name becomes part of the test's name, so it must be unique in
                             // the table and hold only letters, digits and underscores.
                             return std::string(testInfo.param.name);
                         });

TEST(Cp1252ToUtf8, ConvertsTheRangeWhereWindows1252DiffersFromLatin1) {
    // The five undefined bytes (0x81, 0x8D, 0x8F, 0x90, 0x9D) keep their number.
    const char8_t expected[] =
        u8"\u20AC\u0081\u201A\u0192\u201E\u2026\u2020\u2021"
        u8"\u02C6\u2030\u0160\u2039\u0152\u008D\u017D\u008F"
        u8"\u0090\u2018\u2019\u201C\u201D\u2022\u2013\u2014"
        u8"\u02DC\u2122\u0161\u203A\u0153\u009D\u017E\u0178";
    // The cast is needed because a u8 literal of char8_t does not convert to std::string.
    EXPECT_EQ(cp1252ToUtf8(highRange()), std::string(reinterpret_cast<const char*>(expected)));
    EXPECT_EQ(cp1252ToUtf8("caf\xE9 \xFF\r\n"), "caf\xC3\xA9 \xC3\xBF\r\n");
}

TEST(Cp1252ToUtf8, EveryByteSurvivesTheRoundTrip) { EXPECT_EQ(utf8ToCp1252(cp1252ToUtf8(everyByte())), everyByte()); }

struct Utf16Case {
    const char* name;
    std::u16string utf16;
    std::string cp1252;
};
void PrintTo(const Utf16Case& c, std::ostream* os) { *os << c.name; }

class Utf16ToCp1252 : public testing::TestWithParam<Utf16Case> {};

TEST_P(Utf16ToCp1252, Converts) { EXPECT_EQ(utf16ToCp1252(GetParam().utf16), GetParam().cp1252); }

// 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
constexpr char16_t kHigh = 0xD83D, kLow = 0xDE00;  // together U+1F600

// The braces build the strings from single units, so a lone surrogate or a 0 can stand in them.
// With two high surrogates before a low one, the first is dropped alone and the second with its
// partner. The expected "a\0b" needs its length, or it would end after the a.
const Utf16Case kUtf16Texts[] = {
    {"Ascii", u"Watts 100\r\n", "Watts 100\r\n"},
    {"Latin1", u"caf\u00E9 \u00FF \u00A0", "caf\xE9 \xFF \xA0"},
    {"EuroAndDashes", u"\u20AC\u2013\u2014", "\x80\x96\x97"},
    {"UndefinedBytesKeepTheirNumber", u"\u0081\u008D\u008F\u0090\u009D", "\x81\x8D\x8F\x90\x9D"},
    {"NoCodeDropped", u"a\u2192b", "ab"},
    {"C1ControlWithACodeElsewhereDropped", u"\u0080\u009F", ""},
    {"SurrogatePairDroppedWhole", std::u16string{u'a', kHigh, kLow, u'b'}, "ab"},
    {"LoneHighSurrogateDropped", std::u16string{u'a', kHigh, u'b'}, "ab"},
    {"LoneLowSurrogateDropped", std::u16string{u'a', kLow, u'b'}, "ab"},
    {"HighSurrogateAtTheEnd", std::u16string{u'o', u'k', kHigh}, "ok"},
    {"TwoHighSurrogatesThenALow", std::u16string{kHigh, kHigh, kLow, u'z'}, "z"},
    {"NulKept", std::u16string{u'a', 0, u'b'}, std::string("a\0b", 3)},
};

INSTANTIATE_TEST_SUITE_P(Texts, Utf16ToCp1252, testing::ValuesIn(kUtf16Texts),
                         [](const testing::TestParamInfo<Utf16Case>& testInfo) {
                             return std::string(testInfo.param.name);
                         });

TEST(Cp1252ToUtf16, ConvertsTheRangeWhereWindows1252DiffersFromLatin1) {
    const std::u16string expected =
        u"\u20AC\u0081\u201A\u0192\u201E\u2026\u2020\u2021"
        u"\u02C6\u2030\u0160\u2039\u0152\u008D\u017D\u008F"
        u"\u0090\u2018\u2019\u201C\u201D\u2022\u2013\u2014"
        u"\u02DC\u2122\u0161\u203A\u0153\u009D\u017E\u0178";
    EXPECT_EQ(cp1252ToUtf16(highRange()), expected);
    EXPECT_EQ(cp1252ToUtf16("caf\xE9 \xFF\r\n"), u"caf\u00E9 \u00FF\r\n");
}

TEST(Cp1252ToUtf16, EveryByteSurvivesTheRoundTrip) {
    const std::u16string utf16 = cp1252ToUtf16(everyByte());
    // One unit for each byte, the NUL included; a lost or doubled one shows here before the way
    // back can hide it.
    EXPECT_EQ(utf16.size(), 256u);
    EXPECT_EQ(utf16ToCp1252(utf16), everyByte());
}

// The result must be wider than a byte, so that 0xFF and the -1 for "none" stay apart. Cutting the
// number to its low byte would turn both U+0100 and U+1F600 into 0.
TEST(Cp1252FromCodePoint, GivesTheByteOrNone) {
    EXPECT_EQ(host::cp1252FromCodePoint(U'A'), 'A');
    EXPECT_EQ(host::cp1252FromCodePoint(U'\u20AC'), 0x80);
    EXPECT_EQ(host::cp1252FromCodePoint(U'\u0178'), 0x9F);
    EXPECT_EQ(host::cp1252FromCodePoint(U'\u00FF'), 0xFF);
    EXPECT_EQ(host::cp1252FromCodePoint(U'\u0080'), -1);
    EXPECT_EQ(host::cp1252FromCodePoint(U'\u0100'), -1);
    EXPECT_EQ(host::cp1252FromCodePoint(U'\U0001F600'), -1);
}

}  // namespace
