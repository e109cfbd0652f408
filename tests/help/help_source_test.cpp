/*
 * Checks the help source compiler in two ways: as a library call that turns source text into a
 * help file or a list of errors, and as a program run through the shell. The library tests cover
 * errors with their lines, the accepted encoding, and how source lines become blocks, spans and
 * keywords; where a source is valid, the result is written and parsed again before it is examined.
 * The program tests look at the exit status, the messages and the output file.
 */
#include "tools/hlpc/help_source.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "tests/help/help_test_util.h"
#include "tests/temp_folder.h"

namespace {

using help::BlockKind;

// A valid head for sources that test one topic's text or one error.
constexpr std::string_view kHead = "@title T\n@index a\n@topic a Topic A\n";

TEST(HelpSource, ReportsEachErrorAtItsLine) {
    struct Case {
        std::string name;
        std::string source;
        int line;
        std::string message;  // a part of the message
    };
    const std::string head(kHead);
    // Ids and keywords clash without regard to case, as 'A' with a and 'volts' with Volts. In the
    // last case the literal is split because a hex escape takes in all hex digits after it:
    // "\x01b" would be the single character 0x1B.
    const Case cases[] = {
        {"no title", "@index a\n@topic a A\n", 1, "no @title"},
        {"no index", "@title T\n@topic a A\n", 1, "no @index"},
        {"missing index topic", "@title T\n@index b\n@topic a A\n", 2, "index topic 'b' does not exist"},
        {"no topics", "@title T\n@index a\n", 1, "no topics"},
        {"duplicate id", head + "text\n@topic A Again\n", 5, "'A' is already used on line 3"},
        {"topic without title", head + "@topic b\n", 4, "topic 'b' has no title"},
        {"topic without id", head + "@topic\n", 4, "@topic needs an id"},
        {"bad id", head + "@topic b/c Title\n", 4, "@topic needs an id"},
        {"link to a missing topic", head + "one\nsee {it|nowhere}\n", 5, "unknown topic 'nowhere'"},
        {"empty keyword", head + "@keywords a;; b\n", 4, "empty keyword"},
        {"trailing separator", head + "@keywords a;\n", 4, "empty keyword"},
        {"no keywords", head + "@keywords\n", 4, "at least one keyword"},
        {"keyword given twice", head + "@keywords Volts\n@topic b B\n@keywords volts\n", 6,
         "'volts' is already used on line 4"},
        {"keywords outside a topic", "@title T\n@index a\n@keywords k\n@topic a A\n", 3, "before the first @topic"},
        {"text outside a topic", "@title T\n@index a\nhello\n@topic a A\n", 3, "text before the first @topic"},
        {"unknown directive", head + "@image x.bmp\n", 4, "unknown directive '@image'"},
        {"second title", head + "@title U\n", 4, "a second @title (the first is on line 1)"},
        {"bad markup", head + "one }\n", 4, "'}'"},
        {"empty heading", head + "=  \n", 4, "empty heading"},
        {"UTF-8", head + "10 \xC2\xB5H\n", 4, "UTF-8"},
        {"control character",
         head + "a\x01"
                "b\n",
         4, "control character 1"},
    };
    for (const Case& c : cases) {
        hlpc::Compiled compiled = hlpc::compileHelpSource(c.source);
        EXPECT_FALSE(compiled.file) << c.name;
        // One mistake must give one error, not a chain of them. The source without topics also
        // names an index topic that does not exist, yet only "no topics" is reported. Stopping
        // here also protects errors[0] below.
        ASSERT_EQ(compiled.errors.size(), 1u) << c.name << "\n" << helptest::errorsOf(compiled);
        EXPECT_EQ(compiled.errors[0].line, c.line) << c.name;
        EXPECT_NE(compiled.errors[0].message.find(c.message), std::string::npos)
            << c.name << ": " << compiled.errors[0].message;
    }
}

TEST(HelpSource, ReportsAllErrorsInLineOrder) {
    // The link error is found only at the end, but is reported in its place.
    std::string source = std::string(kHead) + "see {x|missing}\n@bogus\n{y|gone} \n";
    hlpc::Compiled compiled = hlpc::compileHelpSource(source);
    ASSERT_EQ(compiled.errors.size(), 3u) << helptest::errorsOf(compiled);
    EXPECT_EQ(compiled.errors[0].line, 4);
    EXPECT_EQ(compiled.errors[1].line, 5);
    EXPECT_EQ(compiled.errors[2].line, 6);
}

TEST(HelpSource, AcceptsWindows1252Text) {
    // 0xB5 (micro) alone is not UTF-8; it is the Windows-1252 micro sign.
    help::HelpFile file = helptest::compileAndRead(std::string(kHead) + "10 \xB5H\n");
    ASSERT_EQ(file.topics.size(), 1u);
    // The character comes back as the same single byte, not as a UTF-8 pair.
    EXPECT_EQ(helptest::textOf(helptest::blocksOf(file.topics[0])[0]), "10 \xB5H");
}

TEST(HelpSource, BuildsBlocksFromLines) {
    std::string source = std::string(kHead) +
                         "\n"
                         "First line\n"
                         "# a comment does not end the paragraph\n"
                         "  \t\n"  // blanks only: a blank line
                         "\n"
                         "second   paragraph  \n"
                         "\tcontinued? no: an example\n"
                         "=  A heading \n"
                         "joined\r\n"
                         "with\tthis\n"
                         "    keep   these  blanks   \n"
                         "\n"
                         "\n";
    // Blank lines at the start and end of a topic vanish, and two in a row make one block. A
    // heading or an example ends a paragraph without a blank line between them.
    help::HelpFile file = helptest::compileAndRead(source);
    ASSERT_EQ(file.topics.size(), 1u);
    // blocksOf() returns a new vector; binding it to this reference keeps it alive to the end of
    // the test.
    const std::vector<help::Block>& blocks = helptest::blocksOf(file.topics[0]);
    struct Expected {
        BlockKind kind;
        std::string text;
    };
    // The blanks inside "second   paragraph" are kept, as folding them is left to the layout. A
    // leading tab becomes four blanks, while a tab inside a paragraph becomes one. Carriage
    // returns and blanks at line ends are dropped.
    const Expected expected[] = {
        {BlockKind::Paragraph, "First line"},
        {BlockKind::Blank, ""},
        {BlockKind::Paragraph, "second   paragraph"},
        {BlockKind::Example, "    continued? no: an example"},
        {BlockKind::Heading, "A heading"},
        {BlockKind::Paragraph, "joined with this"},
        {BlockKind::Example, "    keep   these  blanks"},
    };
    // Must stop on a difference, since the loop uses one index for both lists.
    ASSERT_EQ(blocks.size(), std::size(expected));
    for (size_t i = 0; i < blocks.size(); ++i) {
        EXPECT_EQ(blocks[i].kind, expected[i].kind) << i;
        EXPECT_EQ(helptest::textOf(blocks[i]), expected[i].text) << i;
    }
}

TEST(HelpSource, KeepsLinksAcrossJoinedLines) {
    std::string source = std::string(kHead) + "see {this|a}\nand {{that}}\n@keywords k1; k2\n@keywords k3\n";
    help::HelpFile file = helptest::compileAndRead(source);
    ASSERT_EQ(file.topics.size(), 1u);
    const help::Topic& topic = file.topics[0];
    // Both directives add to the same list, in source order, and may come after the topic's text.
    EXPECT_EQ(topic.keywords, (std::vector<std::string>{"k1", "k2", "k3"}));
    ASSERT_EQ(helptest::blocksOf(topic).size(), 1u);
    ASSERT_EQ(helptest::blocksOf(topic)[0].spans.size(), 3u);
    EXPECT_EQ(helptest::blocksOf(topic)[0].spans[1].linkTarget, "a");
    // The blank that joins the two source lines starts the plain span instead of extending the
    // link. Doubled braces stand for single ones.
    EXPECT_EQ(helptest::blocksOf(topic)[0].spans[2].text, " and {that}");
}

// The compiler program itself: its exit status, its messages and its output.
class HelpCompilerProgram : public ::testing::Test {
protected:
    // A folder of the test's own: test runs may go on side by side.
    TempFolder folder_;
    // Members are initialised in the order they are declared, so folder_ has to stay above the two
    // paths made from it.
    std::string out_ = folder_.file("help_compiler_test.hlp");
    std::string log_ = folder_.file("help_compiler_test.log");

    int run(const std::string& sourceText, const std::string& sourceName) {
        std::string source = folder_.file(sourceName);
        // The temporary stream closes at the end of this statement, so the source is fully written
        // before the compiler reads it.
        std::ofstream(source, std::ios::binary) << sourceText;
        // The quotes keep paths with blanks in one piece, so sourceName must not contain a single
        // quote. The program's error output goes to the log.
        std::string command = std::string(TOLVANE_HLPC_PATH) + " '" + source + "' '" + out_ + "' 2>'" + log_ + "'";
        int status = std::system(command.c_str());
        // std::system() returns a wait status, not the exit code. The code can be taken from it
        // only after a normal exit; otherwise -1 is returned, which no test expects.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // A file that cannot be opened reads as an empty string.
    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
};

TEST_F(HelpCompilerProgram, WritesTheCompiledFile) {
    std::string source = std::string(kHead) + "Some text.\n";
    ASSERT_EQ(run(source, "good.hlp.txt"), 0) << read(log_);
    std::string bytes = read(out_);
    std::string error;
    EXPECT_TRUE(help::parseHelpFile(helptest::bytesOf(bytes), &error)) << error;
    // The program must write the same bytes as the library does in memory.
    EXPECT_EQ(bytes, helptest::compileToBytes(source));
}

TEST_F(HelpCompilerProgram, PrintsFileAndLineAndFailsWithoutOutput) {
    // Leaves an older output in place, so that the last check shows it being removed and not
    // merely left unwritten.
    std::ofstream(out_) << "stale";
    std::string source = std::string(kHead) + "see {it|nowhere}\n@keywords ;\n";
    EXPECT_EQ(run(source, "bad.hlp.txt"), 1);
    std::string log = read(log_);
    // The search text starts at the file name because the folder before it differs between runs.
    EXPECT_NE(log.find("bad.hlp.txt:4: link to the unknown topic 'nowhere'\n"), std::string::npos) << log;
    EXPECT_NE(log.find("bad.hlp.txt:5: empty keyword\n"), std::string::npos) << log;
    // After a failed compile no output can be opened, so the old file cannot be taken for a new
    // one.
    EXPECT_FALSE(std::ifstream(out_).good());
}

}  // namespace
