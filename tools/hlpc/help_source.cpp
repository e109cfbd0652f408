/*
 * Turns help source text into a help document, or into a list of errors with their line numbers.
 * run() feeds the text to line() one line at a time; directives set the title, index and topics,
 * and other text becomes blocks of the newest topic. A paragraph stays open across lines, so
 * endParagraph() has to run before anything that adds a block or a topic. finish() checks links
 * and the index topic, since they may name topics defined further down. Errors are collected
 * rather than thrown, and a single one withholds the document.
 */
#include "hlpc/help_source.h"

#include <algorithm>
#include <cstdint>
#include <map>

namespace hlpc {

namespace {

using help::Block;
using help::BlockKind;
using help::Span;

constexpr int kTabStop = 4;

// An input of nothing but spaces and tabs gives an empty view, by which line() knows a blank line.
// The result points into the caller's text and must not outlive it.
std::string_view trim(std::string_view s) {
    size_t begin = s.find_first_not_of(" \t");
    if (begin == std::string_view::npos) return {};
    size_t end = s.find_last_not_of(" \t");
    return s.substr(begin, end - begin + 1);
}

// Lowers A to Z and leaves other bytes alone, so ids and keywords that differ in ASCII case count
// as the same, while accented letters stay distinct. The result serves as a map key; the document
// keeps the spelling of the source.
std::string folded(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    }
    return out;
}

std::string quoted(std::string_view s) { return "'" + std::string(s) + "'"; }

// True when the text holds a well-formed UTF-8 sequence of two or more
// bytes: a sign that the source was saved as UTF-8, not Windows-1252.
bool looksLikeUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size(); ++i) {
        uint8_t lead = uint8_t(s[i]);
        size_t more = 0;
        if (lead >= 0xC2 && lead <= 0xDF) more = 1;
        else if (lead >= 0xE0 && lead <= 0xEF)
            more = 2;
        else if (lead >= 0xF0 && lead <= 0xF4)
            more = 3;
        // A sequence cut off by the end of the text does not count, and this check also keeps s[i
        // + k] in range: for 0xC3 as the last byte, i + 1 equals the size.
        if (more == 0 || i + more >= s.size()) continue;
        bool sequence = true;
        for (size_t k = 1; k <= more; ++k) {
            if ((uint8_t(s[i + k]) & 0xC0) != 0x80) sequence = false;
        }
        if (sequence) return true;
    }
    return false;
}

// A tab fills up to the next multiple of kTabStop, counted from the start of the line: "ab" and a
// tab give four characters. The loop adds before it tests, so a tab at column 4 gives four spaces
// and not none.
std::string expandTabs(std::string_view s) {
    std::string out;
    for (char c : s) {
        if (c == '\t') {
            do out += ' ';
            while (out.size() % kTabStop != 0);
        } else {
            out += c;
        }
    }
    return out;
}

// Joins plain text to a plain last span, so that text flowed over several lines stays one span. A
// link keeps a span of its own, since its target applies to its text alone.
void appendSpans(std::vector<Span>* to, std::vector<Span> spans) {
    for (Span& span : spans) {
        if (span.linkTarget.empty() && !to->empty() && to->back().linkTarget.empty()) to->back().text += span.text;
        else
            to->push_back(std::move(span));
    }
}

class SourceCompiler {
public:
    Compiled run(std::string_view source);

private:
    void line(std::string_view text);
    void directive(std::string_view text);
    void topicDirective(std::string_view arg);
    void keywordsDirective(std::string_view arg);
    std::optional<std::vector<Span>> markup(std::string_view text);
    void addBlock(Block block);
    void endParagraph();
    void finish();
    void error(int line, std::string message) { errors_.push_back({line, std::move(message)}); }

    struct Place {
        std::string name;
        int line;
    };

    help::HelpFile file_;
    int lineNumber_ = 0;
    // Lines count from 1, so 0 here and in indexLine_ means that no such directive has been
    // accepted yet.
    int titleLine_ = 0;
    int indexLine_ = 0;
    std::map<std::string, int> topicLines_;    // folded id -> line of its @topic
    std::map<std::string, int> keywordLines_;  // folded keyword -> line
    std::vector<Place> links_;                 // every link target and its line
    std::optional<Block> paragraph_;
    // Set by an empty line after a block and spent by the next addBlock(), so a run of empty lines
    // gives one blank block, and those at the start or end of a topic give none.
    bool pendingBlank_ = false;
    std::vector<Diagnostic> errors_;
};

Compiled SourceCompiler::run(std::string_view source) {
    size_t pos = 0;
    while (pos < source.size()) {
        size_t end = source.find('\n', pos);
        if (end == std::string_view::npos) end = source.size();
        std::string_view text = source.substr(pos, end - pos);
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        ++lineNumber_;
        line(text);
        pos = end + 1;
    }
    finish();
    std::stable_sort(errors_.begin(), errors_.end(),
                     [](const Diagnostic& a, const Diagnostic& b) { return a.line < b.line; });
    Compiled result;
    if (errors_.empty()) result.file = std::move(file_);
    result.errors = std::move(errors_);
    return result;
}

void SourceCompiler::line(std::string_view text) {
    for (char c : text) {
        if ((uint8_t(c) < 0x20 && c != '\t') || c == 0x7F) {
            error(lineNumber_, "control character " + std::to_string(int(uint8_t(c))));
            return;
        }
    }
    if (looksLikeUtf8(text)) {
        error(lineNumber_, "UTF-8 text: write the help source in Windows-1252");
        return;
    }
    // The character checks above apply to comment lines too. Returning without endParagraph() lets
    // a comment stand inside a paragraph without splitting it.
    if (!text.empty() && text[0] == '#') return;
    if (trim(text).empty()) {
        // Has to come before blockCount() is asked, or a topic's first paragraph would not be
        // counted and the blank after it would be lost.
        endParagraph();
        if (!file_.topics.empty() && file_.topics.back().blockCount() > 0) pendingBlank_ = true;
        return;
    }
    if (text[0] == '@') {
        // The open paragraph belongs to the topic above this line; closed after @topic had added a
        // new one, it would land there.
        endParagraph();
        directive(text);
        return;
    }
    if (file_.topics.empty()) {
        error(lineNumber_, "text before the first @topic");
        return;
    }
    if (text[0] == ' ' || text[0] == '\t') {
        endParagraph();
        std::string example = expandTabs(text);
        example.erase(example.find_last_not_of(' ') + 1);
        if (auto spans = markup(example)) addBlock(Block{BlockKind::Example, std::move(*spans)});
        return;
    }
    std::string flowed(trim(text));
    std::replace(flowed.begin(), flowed.end(), '\t', ' ');
    if (flowed[0] == '=') {
        endParagraph();
        std::string_view heading = trim(std::string_view(flowed).substr(1));
        if (heading.empty()) {
            error(lineNumber_, "empty heading");
            return;
        }
        if (auto spans = markup(heading)) addBlock(Block{BlockKind::Heading, std::move(*spans)});
        return;
    }
    std::optional<std::vector<Span>> spans = markup(flowed);
    if (!spans) return;
    if (paragraph_) {
        // One space stands for the line break: "open the" and "file" become "open the file". After
        // a link the space forms a plain span, which plain text that follows then joins.
        appendSpans(&paragraph_->spans, {Span{" ", {}}});
        appendSpans(&paragraph_->spans, std::move(*spans));
    } else {
        paragraph_ = Block{BlockKind::Paragraph, std::move(*spans)};
    }
}

void SourceCompiler::directive(std::string_view text) {
    std::string line(text);
    std::replace(line.begin(), line.end(), '\t', ' ');
    std::string_view rest = line;
    size_t space = rest.find(' ');
    std::string_view name = rest.substr(0, space);
    std::string_view arg = space == std::string_view::npos ? "" : trim(rest.substr(space + 1));

    if (name == "@title") {
        if (titleLine_) {
            error(lineNumber_, "a second @title (the first is on line " + std::to_string(titleLine_) + ")");
        } else if (arg.empty()) {
            error(lineNumber_, "@title needs the help file's title");
        } else {
            file_.title = arg;
            // Recorded on success alone, so after a rejected @title a correct one may still
            // follow; if none does, finish() reports the title as missing too.
            titleLine_ = lineNumber_;
        }
    } else if (name == "@index") {
        if (indexLine_) {
            error(lineNumber_, "a second @index (the first is on line " + std::to_string(indexLine_) + ")");
        } else if (!help::isTopicId(arg)) {
            error(lineNumber_, "@index needs a topic id");
        } else {
            file_.indexTopic = arg;
            indexLine_ = lineNumber_;
        }
    } else if (name == "@topic") {
        topicDirective(arg);
    } else if (name == "@keywords") {
        keywordsDirective(arg);
    } else {
        error(lineNumber_, "unknown directive " + quoted(name));
    }
}

void SourceCompiler::topicDirective(std::string_view arg) {
    // An empty line above @topic must not become a blank block at the head of the new topic.
    pendingBlank_ = false;
    size_t space = arg.find(' ');
    std::string_view id = arg.substr(0, space);
    std::string_view title = space == std::string_view::npos ? "" : trim(arg.substr(space + 1));
    // The topic is started even when its line is wrong, so that its text is
    // still checked and not reported as lying outside any topic.
    file_.topics.push_back(help::Topic{std::string(id), std::string(title), {}, {}});
    if (!help::isTopicId(id)) {
        error(lineNumber_, "@topic needs an id of letters, digits, '_', '-' or '.'");
        return;
    }
    // emplace() leaves an existing entry alone, so it->second is the line of the first use, even
    // when an id turns up a third time.
    auto [it, added] = topicLines_.emplace(folded(id), lineNumber_);
    if (!added) error(lineNumber_, "topic id " + quoted(id) + " is already used on line " + std::to_string(it->second));
    if (title.empty()) error(lineNumber_, "topic " + quoted(id) + " has no title");
}

void SourceCompiler::keywordsDirective(std::string_view arg) {
    if (file_.topics.empty()) {
        error(lineNumber_, "@keywords before the first @topic");
        return;
    }
    if (arg.empty()) {
        error(lineNumber_, "@keywords needs at least one keyword");
        return;
    }
    // Each piece between semicolons must hold a keyword: "a;b" gives two, while "a;" gives one and
    // an error for the empty piece. A bad piece does not stop the rest from being checked.
    while (true) {
        size_t semicolon = arg.find(';');
        std::string_view keyword = trim(arg.substr(0, semicolon));
        if (keyword.empty()) {
            error(lineNumber_, "empty keyword");
        } else {
            // The map covers the whole file, so a keyword can lead to one topic only.
            auto [it, added] = keywordLines_.emplace(folded(keyword), lineNumber_);
            if (added) file_.topics.back().keywords.emplace_back(keyword);
            else
                error(lineNumber_,
                      "keyword " + quoted(keyword) + " is already used on line " + std::to_string(it->second));
        }
        if (semicolon == std::string_view::npos) break;
        arg = arg.substr(semicolon + 1);
    }
}

std::optional<std::vector<Span>> SourceCompiler::markup(std::string_view text) {
    std::vector<Span> spans;
    std::string reason;
    if (!help::parseMarkup(text, &spans, &reason)) {
        error(lineNumber_, reason);
        return std::nullopt;
    }
    for (const Span& span : spans) {
        if (!span.linkTarget.empty()) links_.push_back(Place{span.linkTarget, lineNumber_});
    }
    return spans;
}

// Needs a topic to exist, which line() ensures by refusing text before the first @topic.
void SourceCompiler::addBlock(Block block) {
    help::Topic& topic = file_.topics.back();
    if (pendingBlank_) topic.addBlock(BlockKind::Blank, {});
    pendingBlank_ = false;
    topic.addBlock(block);
}

void SourceCompiler::endParagraph() {
    if (!paragraph_) return;
    Block block = std::move(*paragraph_);
    paragraph_.reset();
    addBlock(std::move(block));
}

void SourceCompiler::finish() {
    endParagraph();
    if (!titleLine_) error(1, "no @title line gives the help file's title");
    if (!indexLine_) error(1, "no @index line names the index topic");
    if (file_.topics.empty()) error(1, "no topics");
    else if (indexLine_ && !topicLines_.count(folded(file_.indexTopic)))
        error(indexLine_, "the index topic " + quoted(file_.indexTopic) + " does not exist");
    // Names are folded as they were when the topics were stored, so a link to Intro finds the
    // topic intro.
    for (const Place& link : links_) {
        if (!topicLines_.count(folded(link.name))) error(link.line, "link to the unknown topic " + quoted(link.name));
    }
    if (!errors_.empty()) return;
    // The reader is the final judge of what the engine can show.
    std::string compiled = help::writeHelpFile(file_);
    std::string reason;
    if (!help::parseHelpFile({reinterpret_cast<const uint8_t*>(compiled.data()), compiled.size()}, &reason))
        error(1, "the compiled file does not read back: " + reason);
}

}  // namespace

Compiled compileHelpSource(std::string_view source) { return SourceCompiler().run(source); }

}  // namespace hlpc
