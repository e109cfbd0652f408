// Every edit field of every box against bad input, as one table: each row
// is typed (or pasted) into each field, and the box must answer exactly as
// it does when the user types only the number it reads from the field --
// the longest number at the start of the text, within what the field holds
// and what the box asks of it -- or nothing when there is none. So no word
// the C library would read (nan, inf, 0x10), no text past the field's edge
// and no part of a paste beyond its first line can give a result.
//
// Fields without automatic scrolling refuse what does not fit their width,
// as Windows' do; the field's text is taken from a dump before the box is
// asked, and it must hold only characters that were entered, in order.
#include <gtest/gtest.h>

#include <sstream>

#include "hosts/headless/runner.h"
#include "platform/run.h"
#include "shell/demo1.h"
#include "tests/e2e/program_run.h"

const kernel::ResourceTable& tolvaneResources();

using nlohmann::json;

namespace {

struct Field {
    const char* name;
    const char* open;  // lines from the main screen to the box, the other fields filled
    int id;
    size_t reads;        // characters the box reads (its buffer less the NUL)
    bool integer;        // read as atol reads, else as atof
    const char* finish;  // lines that have the box judge the field
};

const Field fields[] = {
    {"coil", "click Spoolsmith", 113, 15, false, "key Enter"},
    {"capDigits", "click \"Cap Code Reader\"\nclick 3\nclick K", 230, 15, true, "key Enter"},
    {"diplexer", "click \"Universal Diplexer\"", 440, 11, false, "key Enter"},
    {"powerVolts", "click \"Power Converter\"", 450, 9, false, "key Enter"},
    {"powerOhms", "click \"Power Converter\"\nclick #450\ntype 10", 451, 9, false, "key Enter"},
    {"vfoLow", "click \"Universal VFO\"\nclick #608\ntype 7.2\nclick #609\ntype 100", 607, 9, false, "key Enter"},
    {"vfoHigh", "click \"Universal VFO\"\nclick #607\ntype 7.0\nclick #609\ntype 100", 608, 9, false, "key Enter"},
    {"vfoVariable", "click \"Universal VFO\"\nclick #607\ntype 7.0\nclick #608\ntype 7.2", 609, 9, false, "key Enter"},
    {"vfoC3", "click \"Universal VFO\"\nclick #607\ntype 7.0\nclick #608\ntype 7.2\nclick #609\ntype 100", 610, 9,
     false, "key Enter"},
    // The XL box hands its value on through the VFO's slot; #1 then closes
    // the input error if there is one, else the VFO box, and the slot is read.
    {"vfoXL", "click \"Universal VFO\"\nclick XL", 101, 7, true, "key Enter\ndump\nclick #1"},
};

struct Row {
    const char* name;
    std::string text;
    bool paste;         // through the clipboard and Ctrl+V, else typed
    const char* reads;  // the number read when the whole text fits the field
    const char* readsInteger;
};

const std::vector<Row>& rows() {
    static const std::vector<Row> table = {
        {"empty", "", false, "", ""},
        {"blanksOnly", "   ", false, "", ""},
        {"letters", "abc", false, "", ""},
        {"digitsThenLetters", "12ab", false, "12", "12"},
        {"pointThenLetters", "7.5x", false, "7.5", "7"},
        {"hundredThenLetters", "100x", false, "100", "100"},
        {"leadingBlanks", "  7.2", false, "7.2", "7"},
        {"plusSign", "+8", false, "+8", "+8"},
        {"exponentInRange", "7e0", false, "7e0", "7"},
        {"moreThanTheBoxReads", "1234567890123456", false, "1234567890123456", "1234567890123456"},
        {"farMoreTyped", std::string(300, '9'), false, nullptr, nullptr},
        {"farMorePasted", std::string(3000, '7'), true, nullptr, nullptr},
        {"pastedLines", "5\r\n6", true, "5", "5"},
        {"pastedLeadingBreak", "\r\n42", true, "", ""},
        {"pastedWord", "nan", true, "", ""},
        {"nan", "nan", false, "", ""},
        {"inf", "inf", false, "", ""},
        {"infinity", "INFINITY", false, "", ""},
        {"hexadecimal", "0x10", false, "0", "0"},
        {"hexFloat", "0x1p4", false, "0", "0"},
        {"hugeExponent", "1e999", false, "1e999", "1"},
        {"tinyExponent", "1e-999", false, "1e-999", "1"},
        {"exponentWithoutDigits", "5e", false, "5", "5"},
        {"decimalComma", "7,2", false, "7", "7"},
        {"minus", "-5", false, "-5", "-5"},
        {"minusZero", "-0", false, "-0", "-0"},
        {"twoMinus", "--5", false, "", ""},
        {"minusAlone", "-", false, "", ""},
        {"minusAfter", "5-", false, "5", "5"},
        {"utf8Before",
         "\xc3\xa9"
         "5",
         false, "", ""},
        {"utf8After", "5\xe2\x82\xac", false, "5", "5"},
        {"pastedUtf8",
         "\xf0\x9f\x93\xbb"
         "3",
         true, "", ""},
    };
    return table;
}

std::string quoteForScript(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// The dump writes the program's Windows-1252 text as UTF-8; the bytes back.
std::string windowsBytes(const std::string& utf8) {
    static const uint16_t high[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                      0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        unsigned cp = c;
        size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        if (length > 1) cp = c & (0x3F >> (length - 1));
        for (size_t k = 1; k < length && i + k < utf8.size(); ++k) cp = (cp << 6) | (utf8[i + k] & 0x3F);
        i += length;
        char byte = char(cp);
        for (unsigned b = 0; b < 32; ++b)
            if (high[b] == cp) byte = char(0x80 + b);
        out += byte;
    }
    return out;
}

// Whether every character of part comes in whole, in order.
bool isSubsequence(const std::string& part, const std::string& whole) {
    size_t at = 0;
    for (char c : whole)
        if (at < part.size() && part[at] == c) ++at;
    return at == part.size();
}

bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The number at the start of text as calc/number_text.h defines it.
std::string numberPrefix(const std::string& text, bool integer) {
    size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    size_t digits = 0;
    while (i < text.size() && isDigit(text[i])) ++i, ++digits;
    if (!integer && i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return "";
    size_t end = i;
    if (!integer && i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t e = i + 1;
        if (e < text.size() && (text[e] == '+' || text[e] == '-')) ++e;
        if (e < text.size() && isDigit(text[e])) {
            while (e < text.size() && isDigit(text[e])) ++e;
            end = e;
        }
    }
    return text.substr(start, end - start);
}

struct Outcome {
    std::string fieldText;  // what the field held when the box was asked
    json answer;            // the windows after, with what they painted
    int slot = 0;           // globalInt2, where the XL box leaves its value
    bool operator==(const Outcome& o) const { return answer == o.answer && slot == o.slot; }
};

// Runs the script with the clipboard holding `clipboard`; the first dump
// gives the field's text, the later ones the box's answer.
Outcome run(const Field& f, const std::string& entry, const std::string& clipboard) {
    std::string script = std::string(f.open) + "\nclick #" + std::to_string(f.id) +
                         "\nkey End\nkey Shift+Home\nkey Delete\n" + entry + "dump\n" + f.finish + "\ndump\n";
    std::vector<std::string> lines;
    std::istringstream in(script);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::vector<std::string> dumps;
    headless::Runner runner(std::move(lines), [&](const std::string& dump) { dumps.push_back(dump); });
    runner.setClipboardText(clipboard);
    platform::Program program{WinMain, &tolvaneResources(), TOLVANE_BINARY};
    int status = platform::run(runner, program, {640, 480});
    EXPECT_EQ(status == 0 ? runner.finish() : status, 0) << script;

    Outcome o;
    o.slot = globalInt2;
    if (dumps.empty()) return o;
    json before = json::parse(dumps.front());
    for (const json& w : before["windows"])
        for (const json& c : w["controls"])
            if (c["id"] == f.id && c["class"] == "EDIT") o.fieldText = windowsBytes(c["text"]);
    o.answer = json::array();
    for (size_t i = 1; i < dumps.size(); ++i) {
        json after = json::parse(dumps[i]);
        for (const json& w : after["windows"]) {
            json texts = json::array();
            for (const json& t : w["text"]) texts.push_back(t["text"]);
            json seen = {{"template", w["template"]}, {"painted", texts}};
            if (w["template"] == "MESSAGEBOX") seen["message"] = w["controls"][0]["text"];
            o.answer.push_back(seen);
        }
    }
    return o;
}

class BadInput : public testing::TestWithParam<Field> {};

TEST_P(BadInput, AnswersAsForTheNumberItReads) {
    const Field& f = GetParam();
    for (const Row& row : rows()) {
        SCOPED_TRACE(row.name);
        std::string entry = row.paste          ? "key Ctrl+V\n"
                            : row.text.empty() ? ""
                                               : "type " + quoteForScript(row.text) + "\n";
        Outcome bad = run(f, entry, row.paste ? row.text : "");

        // The field holds characters of what was entered, in order: each
        // typed one that does not fit its width is refused (a narrower one
        // after it may still fit), and a paste stops at its first line break.
        std::string entered = row.text.substr(0, row.paste ? row.text.find_first_of("\r\n") : std::string::npos);
        ASSERT_TRUE(isSubsequence(bad.fieldText, entered)) << "field holds " << bad.fieldText;

        std::string number = numberPrefix(bad.fieldText.substr(0, f.reads), f.integer);
        const char* expected = f.integer ? row.readsInteger : row.reads;
        if (expected && bad.fieldText == entered && entered.size() <= f.reads) {
            EXPECT_EQ(number, expected);
        }

        Outcome typedNumber = run(f, number.empty() ? "" : "type " + number + "\n", "");
        EXPECT_EQ(typedNumber.fieldText, number);
        EXPECT_TRUE(bad == typedNumber) << "field held \"" << bad.fieldText << "\", read as \"" << number
                                        << "\"\n  answer: " << bad.answer.dump() << " slot " << bad.slot
                                        << "\n  typed:  " << typedNumber.answer.dump() << " slot " << typedNumber.slot;
    }
}

INSTANTIATE_TEST_SUITE_P(Fields, BadInput, testing::ValuesIn(fields),
                         [](const testing::TestParamInfo<Field>& testInfo) {
                             return std::string(testInfo.param.name);
                         });

}  // namespace
