/*
 * Turns the text form of a help file into topics held in memory, and writes such topics back as
 * text. Parsing goes line by line: a small state machine decides which kinds of line may come
 * next, inline markup becomes spans of plain and link text, and each block is packed into the
 * topic last begun. References between topics are checked once the last line has been read, so a
 * link may name a topic that comes later. A packed topic keeps its text in one string and its link
 * ids in another, with 32-bit places into both. Ids and keywords are compared without regard to
 * ASCII case throughout.
 */
#include "platform/help/help_file.h"

#include <cstdlib>
#include <map>

namespace help {

namespace {

constexpr std::string_view kMagic = "HELPTEXT";
constexpr std::string_view kVersion = "1";
constexpr size_t kMaxFileBytes = size_t(1) << 30;

// Only A to Z are folded, whatever the locale; bytes above 0x7F pass unchanged, so accented
// letters must match exactly.
char foldCase(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

std::string folded(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = foldCase(c);
    return out;
}

// Neighbouring plain pieces are joined into one span, so plain text is split only where a link
// stands between. Empty text adds nothing, which is how a line without text ends up with no spans
// at all.
void appendPlain(std::vector<Span>* spans, std::string_view text) {
    if (text.empty()) return;
    if (!spans->empty() && spans->back().linkTarget.empty()) spans->back().text += text;
    else
        spans->push_back(Span{std::string(text), {}});
}

// Doubles each brace, the form parseMarkup reads back as a single one: "a{b" becomes "a{{b".
void appendEscaped(std::string* out, std::string_view text) {
    for (char c : text) {
        if (c == '{' || c == '}') *out += c;
        *out += c;
    }
}

// Hands out the lines of a text one at a time; every line must end in '\n',
// or in "\r\n" as a file copied to or written on Windows has them.
class LineReader {
public:
    // The reader and the lines it returns are views into this text, so the bytes behind it must
    // outlive them.
    explicit LineReader(std::string_view text) : text_(text) {}

    // The next line without its '\n' (and the '\r' before it), or nullopt at
    // the end of the text and for a last line that has no '\n' (the file was
    // cut short).
    std::optional<std::string_view> next() {
        if (pos_ >= text_.size()) return std::nullopt;
        size_t end = text_.find('\n', pos_);
        if (end == std::string_view::npos) return std::nullopt;
        std::string_view line = text_.substr(pos_, end - pos_);
        // Only one '\r' is dropped. Another one left in the line is then refused by parseHelpFile
        // as a control character.
        if (line.ends_with('\r')) line.remove_suffix(1);
        pos_ = end + 1;
        ++number_;
        return line;
    }
    // The number of lines handed out so far, which is the 1-based number of the line last
    // returned. Error messages rely on this.
    int number() const { return number_; }
    bool atEnd() const { return pos_ >= text_.size(); }

private:
    std::string_view text_;
    size_t pos_ = 0;
    int number_ = 0;
};

// Quotes a piece of untrusted text for an error message, cut to a sane length.
std::string quoted(std::string_view text) {
    constexpr size_t kMax = 40;
    std::string out = "'";
    out += text.substr(0, kMax);
    if (text.size() > kMax) out += "...";
    return out + "'";
}

// Checks what only the whole file can show: unique ids and keywords, and
// that the index and every link name a topic.
std::optional<std::string> checkReferences(const HelpFile& file) {
    // Keyed by folded id, so "Intro" and "intro" count as the same topic. HelpFile::find ignores
    // case and returns the first match, so the second of such a pair could never be reached.
    std::map<std::string, const Topic*> ids;
    for (const Topic& topic : file.topics) {
        if (!ids.emplace(folded(topic.id), &topic).second) return "topic id " + quoted(topic.id) + " is used twice";
    }
    if (!ids.count(folded(file.indexTopic))) return "the index topic " + quoted(file.indexTopic) + " does not exist";
    std::map<std::string, const Topic*> keywords;
    for (const Topic& topic : file.topics) {
        for (const std::string& keyword : topic.keywords) {
            auto [it, added] = keywords.emplace(folded(keyword), &topic);
            // A keyword repeated within one topic is accepted, since both uses lead to the same
            // place; only a second topic claiming it is an error.
            if (!added && it->second != &topic) return "keyword " + quoted(keyword) + " names two topics";
        }
        uint32_t checked = 0;  // the last target found, so a repeated one is looked up once
        for (size_t s = 0; s < topic.spanCount(); ++s) {
            uint32_t target = topic.targetOf(s);
            if (target == 0 || target == checked) continue;
            // The id is looked up in folded form, so a link may differ in case from the topic id
            // it names.
            std::string_view id = topic.targetAt(target);
            if (!ids.count(folded(id)))
                return "topic " + quoted(topic.id) + " links to the unknown topic " + quoted(id);
            checked = target;
        }
    }
    return std::nullopt;
}

// Must agree with blockWord, which writes the same words back. parseHelpFile tries this last, so a
// word it does not know ends up as an unknown line.
std::optional<BlockKind> blockKindOf(std::string_view word) {
    if (word == "heading") return BlockKind::Heading;
    if (word == "para") return BlockKind::Paragraph;
    if (word == "example") return BlockKind::Example;
    if (word == "blank") return BlockKind::Blank;
    return std::nullopt;
}

std::string_view blockWord(BlockKind kind) {
    switch (kind) {
        case BlockKind::Heading:
            return "heading";
        case BlockKind::Paragraph:
            return "para";
        case BlockKind::Example:
            return "example";
        case BlockKind::Blank:
            return "blank";
    }
    return "blank";
}

}  // namespace

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (foldCase(a[i]) != foldCase(b[i])) return false;
    }
    return true;
}

// The allowed characters leave out braces, '|' and spaces, so an id can stand unescaped in link
// markup and on its own line. The limit of 64 also lets its length fit in the single byte that
// addBlock stores.
bool isTopicId(std::string_view id) {
    if (id.empty() || id.size() > 64) return false;
    for (char c : id) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
                  c == '.';
        if (!ok) return false;
    }
    return true;
}

const Topic* HelpFile::find(std::string_view id) const {
    for (const Topic& topic : topics) {
        if (equalsIgnoreCase(topic.id, id)) return &topic;
    }
    return nullptr;
}

// Searches topics in file order and returns the first that has the keyword, or null. The pointer
// leads into the topics vector and lasts only as long as that vector is not changed.
const Topic* HelpFile::findKeyword(std::string_view keyword) const {
    for (const Topic& topic : topics) {
        for (const std::string& k : topic.keywords) {
            if (equalsIgnoreCase(k, keyword)) return &topic;
        }
    }
    return nullptr;
}

Topic::Topic(std::string topicId, std::string topicTitle, std::vector<std::string> topicKeywords,
             const std::vector<Block>& blocks)
    : id(std::move(topicId)), title(std::move(topicTitle)), keywords(std::move(topicKeywords)) {
    for (const Block& block : blocks) addBlock(block);
}

void Topic::addBlock(BlockKind kind, const std::vector<Span>& spans) {
    // Places are 32-bit, the top bit left for the layout's own text.
    constexpr size_t kMaxText = size_t(1) << 31;
    // An upper bound on the bytes to be added: one extra is counted for each span as the length
    // byte of its link id, even when the span has no link or shares its neighbour's.
    size_t adding = 0;
    for (const Span& span : spans) adding += span.text.size() + span.linkTarget.size() + 1;
    // The reader refuses a file of 1 GiB or more, so only a caller building
    // a larger topic by hand gets here: stop rather than wrap a place round.
    if (text_.size() + targets_.size() + adding >= kMaxText) std::abort();
    // A block records only the index of its first span, so it must be added before its spans are.
    // A blank block adds no spans, and the next block then starts at the same index.
    blocks_.push_back(PackedBlock{kind, uint32_t(spans_.size())});
    for (const Span& span : spans) {
        uint32_t target = 0;
        if (!span.linkTarget.empty()) {
            // Link ids are at most 64 characters; a neighbour's same target is shared.
            std::string_view linkId = std::string_view(span.linkTarget).substr(0, 255);
            uint32_t last = spans_.empty() ? 0 : spans_.back().target;
            // Sharing reaches across a block boundary but not across plain text, whose target is
            // 0. The comparison is exact, so the same id in another case is stored again.
            if (last != 0 && targetAt(last) == linkId) {
                target = last;
            } else {
                // A target is the place of the id's first character, one past its length byte,
                // which leaves 0 free to mean no link. With targets_ empty, "setup" gets target 1:
                // byte 0 holds 5 and bytes 1 to 5 the id. A different id stored next gets target
                // 7.
                target = uint32_t(targets_.size()) + 1;
                targets_ += char(linkId.size());
                targets_ += linkId;
            }
        }
        spans_.push_back(PackedSpan{uint32_t(text_.size()), target});
        text_ += span.text;
    }
}

SpanView Topic::span(size_t index) const {
    // A span stores only its start and ends where the next one begins, even if that belongs to
    // another block; the last ends with the text. For "See ", "Setup" and "." the offsets are 0, 4
    // and 9, so span 1 covers 4 up to 9. This holds only while text_ is appended in span order.
    size_t end = index + 1 < spans_.size() ? spans_[index + 1].offset : text_.size();
    std::string_view text = std::string_view(text_).substr(spans_[index].offset, end - spans_[index].offset);
    return SpanView{text, targetAt(spans_[index].target)};
}

Block Topic::block(size_t index) const {
    Block out{kindOf(index), {}};
    for (size_t s = spanBegin(index); s < spanEnd(index); ++s) {
        SpanView view = span(s);
        out.spans.push_back(Span{std::string(view.text), std::string(view.linkTarget)});
    }
    return out;
}

std::string_view Topic::targetAt(uint32_t target) const {
    if (target == 0) return {};
    // The length byte lies just before the id. It is read as unsigned because char may be signed,
    // which would turn a length above 127 negative. The view is good only until targets_ next
    // grows.
    return std::string_view(targets_).substr(target, uint8_t(targets_[target - 1]));
}

// Counts reserved capacity rather than bytes in use, and only the packed text, targets, spans and
// blocks; the id, title and keywords are left out.
size_t Topic::bytesHeld() const {
    return text_.capacity() + targets_.capacity() + spans_.capacity() * sizeof(PackedSpan) +
           blocks_.capacity() * sizeof(PackedBlock);
}

// One entry for each link span in reading order, so a topic linked to twice appears twice.
std::vector<Link> linksOf(const Topic& topic) {
    std::vector<Link> links;
    for (size_t s = 0; s < topic.spanCount(); ++s) {
        if (uint32_t target = topic.targetOf(s)) links.push_back(Link{std::string(topic.targetAt(target))});
    }
    return links;
}

// Appends to spans without clearing them. Plain text gathers in one buffer and is flushed when a
// link is complete, so "See {Setup|setup}." gives plain "See ", a link "Setup" to setup, and plain
// ".". On failure, spans from earlier links stay in the vector, so a caller should discard it.
bool parseMarkup(std::string_view text, std::vector<Span>* spans, std::string* error) {
    auto fail = [&](std::string reason) {
        if (error) *error = std::move(reason);
        return false;
    };
    // Reading past the end gives '\0', which matches no brace, so a lone brace at the very end
    // takes the same path as one followed by other text.
    auto at = [&](size_t i) { return i < text.size() ? text[i] : '\0'; };
    std::string plain;
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '}') {
            if (at(i + 1) != '}') return fail("a '}' without its link (write '}}' for a brace)");
            plain += '}';
            i += 2;
            continue;
        }
        if (c != '{') {
            plain += c;
            ++i;
            continue;
        }
        if (at(i + 1) == '{') {
            plain += '{';
            i += 2;
            continue;
        }
        // A link: its text up to '|', then a topic id up to '}'.
        std::string linkText;
        ++i;
        while (true) {
            if (i >= text.size()) return fail("a link without its '|' and '}'");
            c = text[i];
            if (c == '|') break;
            if (c == '{' || c == '}') {
                // Inside link text a brace must be doubled as well: "{a}}b|t}" has the text "a}b".
                // A single '}' here means the link closed before its '|'.
                if (at(i + 1) != c) return fail("a link needs '|' and a topic id before its '}'");
                i += 2;
            } else {
                ++i;
            }
            linkText += c;
        }
        ++i;
        // The id is taken raw up to the first '}'; no escapes apply, since isTopicId refuses
        // braces anyway.
        size_t close = text.find('}', i);
        if (close == std::string_view::npos) return fail("a link without its closing '}'");
        std::string_view target = text.substr(i, close - i);
        if (!isTopicId(target)) return fail("a link to the bad topic id " + quoted(target));
        if (linkText.empty()) return fail("a link with no text");
        appendPlain(spans, plain);
        plain.clear();
        spans->push_back(Span{std::move(linkText), std::string(target)});
        i = close + 1;
    }
    // Flushes the text after the last link, or the whole line when it has no link.
    appendPlain(spans, plain);
    return true;
}

std::string formatMarkup(const std::vector<Span>& spans) {
    std::string out;
    for (const Span& span : spans) {
        if (span.linkTarget.empty()) {
            appendEscaped(&out, span.text);
        } else {
            out += '{';
            appendEscaped(&out, span.text);
            out += '|';
            out += span.linkTarget;
            out += '}';
        }
    }
    return out;
}

// Stops at the first problem and returns nothing, giving the reason through error when that is not
// null. The result holds copies of the text, so the bytes may be freed afterwards.
std::optional<HelpFile> parseHelpFile(std::span<const uint8_t> bytes, std::string* error) {
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    LineReader lines(text);
    auto fail = [&](std::string reason) -> std::optional<HelpFile> {
        if (error) *error = std::move(reason);
        return std::nullopt;
    };
    // A topic's text is held with 31-bit places; the engine reads far less.
    if (bytes.size() >= kMaxFileBytes) return fail("the file is larger than 1 GiB");
    auto failLine = [&](const std::string& reason) {
        return fail("line " + std::to_string(lines.number()) + ": " + reason);
    };

    std::optional<std::string_view> line = lines.next();
    if (!line || *line != kMagic) return fail("line 1: not a help file (it does not begin with HELPTEXT)");
    line = lines.next();
    // The prefix "version " is eight characters long, and what follows it must equal the version
    // exactly. A shorter line is no trouble, as substr gives what there is.
    if (!line || line->substr(0, 8) != "version ") return fail("line 2: not a help file (no version)");
    if (line->substr(8) != kVersion) return fail("unsupported help file version " + quoted(line->substr(8)));

    HelpFile file;
    std::vector<Span> spans;  // one block's, before the topic packs them
    bool haveIndex = false;
    bool ended = false;
    // Where the current topic is: just after its "topic" line, among its
    // keywords, or in its text.
    enum class Place { Header, AfterTopic, Keywords, Text } place = Place::Header;

    // Also stops at a last line without '\n', so a file that breaks off in the middle of "end" is
    // reported as cut short.
    while ((line = lines.next())) {
        for (char c : *line) {
            // The cast keeps bytes from 0x80 up from looking negative where char is signed, so
            // they pass. Tabs are refused.
            if (uint8_t(c) < 0x20 || c == 0x7F) return failLine("control character");
        }
        // Only the first space separates: "name Getting started" gives the word "name" and the
        // argument "Getting started". Further spaces belong to the argument.
        size_t space = line->find(' ');
        std::string_view word = line->substr(0, space);
        std::string_view arg = space == std::string_view::npos ? "" : line->substr(space + 1);

        // Tested before the word "end", so a file cannot finish on a topic that has no name.
        if (place == Place::AfterTopic && word != "name") return failLine("a topic must begin with its name");
        if (word == "end") {
            if (space != std::string_view::npos) return failLine("text after 'end'");
            ended = true;
            break;
        }
        if (word == "title") {
            // An empty title stands for none seen yet, which works because an empty one is refused
            // just below.
            if (place != Place::Header || !file.title.empty()) return failLine("misplaced title");
            if (arg.empty()) return failLine("empty title");
            file.title = arg;
        } else if (word == "index") {
            if (place != Place::Header || haveIndex) return failLine("misplaced index");
            if (!isTopicId(arg)) return failLine("bad index topic id " + quoted(arg));
            // The index usually names a topic not read yet, so only its form is checked here;
            // checkReferences looks for the topic itself.
            file.indexTopic = arg;
            haveIndex = true;
        } else if (word == "topic") {
            if (file.title.empty() || !haveIndex) return failLine("topic before the title and index");
            if (!isTopicId(arg)) return failLine("bad topic id " + quoted(arg));
            // Starts with the id alone. The lines that follow fill in the topic through
            // topics.back(), so the one being read must stay last in the vector.
            file.topics.push_back(Topic{std::string(arg), {}, {}, {}});
            place = Place::AfterTopic;
        } else if (word == "name") {
            if (place != Place::AfterTopic) return failLine("misplaced name");
            if (arg.empty()) return failLine("empty topic name");
            file.topics.back().title = arg;
            place = Place::Keywords;
        } else if (word == "keyword") {
            if (place != Place::Keywords) return failLine("misplaced keyword");
            if (arg.empty()) return failLine("empty keyword");
            file.topics.back().keywords.emplace_back(arg);
        } else if (std::optional<BlockKind> kind = blockKindOf(word)) {
            // The first block moves the topic into its text, after which a keyword line is
            // misplaced: keywords come between the name and the text.
            if (place != Place::Keywords && place != Place::Text) return failLine("text outside a topic");
            place = Place::Text;
            spans.clear();
            if (*kind == BlockKind::Blank) {
                if (space != std::string_view::npos) return failLine("text after 'blank'");
            } else {
                std::string reason;
                if (!parseMarkup(arg, &spans, &reason)) return failLine(reason);
                // Catches both "para" alone and "para " with nothing after it, since neither
                // yields a span.
                if (spans.empty()) return failLine("empty " + std::string(word));
            }
            file.topics.back().addBlock(*kind, spans);
        } else {
            return failLine("unknown line " + quoted(word));
        }
    }
    if (!ended) return fail("the file is cut short (no end line)");
    // The reader stands just past the '\n' of the end line, so even one more empty line counts as
    // extra bytes.
    if (!lines.atEnd()) return fail("bytes after the end line");
    if (file.topics.empty()) return fail("no topics");
    if (std::optional<std::string> reason = checkReferences(file)) return fail(*reason);
    return file;
}

// Writes the lines in the order parseHelpFile demands: title and index before the topics, and in
// each topic the name, then keywords, then blocks. Lines end in '\n' alone, so a file read with
// "\r\n" comes out without the '\r'.
std::string writeHelpFile(const HelpFile& file) {
    std::string out;
    out += kMagic;
    out += "\nversion ";
    out += kVersion;
    out += "\ntitle " + file.title + "\nindex " + file.indexTopic + "\n";
    for (const Topic& topic : file.topics) {
        out += "topic " + topic.id + "\nname " + topic.title + "\n";
        for (const std::string& keyword : topic.keywords) out += "keyword " + keyword + "\n";
        for (size_t b = 0; b < topic.blockCount(); ++b) {
            out += blockWord(topic.kindOf(b));
            // A blank block is written as the bare word, because the parser refuses even a
            // trailing space after it.
            if (topic.kindOf(b) != BlockKind::Blank) {
                out += ' ';
                out += formatMarkup(topic.block(b).spans);
            }
            out += '\n';
        }
    }
    out += "end\n";
    return out;
}

}  // namespace help
