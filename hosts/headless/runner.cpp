#include "headless/runner.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "base/file.h"
#include "headless/dump.h"
#include "headless/png_writer.h"
#include "headless/script.h"
#include "platform/inspect.h"
#include "text/line_ends.h"

namespace headless {
namespace {

// The whole string must be the number: stoi stops at the x of "12x", used is then 2 and not 3, and
// the result is false. Empty, non-numeric and out-of-range text makes stoi throw. out may have
// been changed even when the result is false.
bool parseInt(const std::string& s, int& out) {
    try {
        size_t used = 0;
        out = std::stoi(s, &used);
        return used == s.size();
    } catch (...) {
        return false;
    }
}

// A line other than a `type` line is short: a target, a key, a file name.
// Past this length it is refused rather than held in memory.
constexpr size_t kMaxLine = size_t(1) << 20;
// How many typed characters are queued at a time.
constexpr size_t kTypeChunk = 64;
// How much of the script is read at a time.
constexpr size_t kReadChunk = 65536;

// A carriage return counts as a blank, so scripts with Windows line ends work. Neither '\n' nor
// the -1 of peekByte does, so loops that skip blanks stop at the end of the line or input.
bool isBlank(int c) { return c == ' ' || c == '\t' || c == '\r'; }

// Why a path that is not a regular file is not read or written: reading a
// pipe or a device may never end, and opening a pipe with no other end waits.
std::optional<std::string> notRegularFile(const struct stat& st) {
    if (S_ISREG(st.st_mode)) return std::nullopt;
    if (S_ISDIR(st.st_mode)) return "it is a directory";
    if (S_ISFIFO(st.st_mode)) return "it is a pipe (a FIFO), not a regular file";
    if (S_ISCHR(st.st_mode)) return "it is a device, not a regular file";
    return "it is not a regular file";
}

// Text of the script quoted in a message, with a NUL byte written as \0 so
// that it does not end the message.
std::string printable(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\0') out += "\\0";
        else
            out += c;
    }
    return out;
}

// The lines of a script held in memory, each with its line end.
class LinesInput final : public ScriptInput {
public:
    explicit LinesInput(std::vector<std::string> lines) : lines_(std::move(lines)) {}
    // Fills the buffer across line boundaries and resumes at line_ and at_. For "ab" and "c" with
    // a buffer of 3 the calls give "ab\n", then "c\n", then 0 for the end.
    size_t read(char* buffer, size_t size, std::string&) override {
        size_t done = 0;
        while (done < size && line_ < lines_.size()) {
            const std::string& l = lines_[line_];
            // Tested before copying, so an empty line yields just its line end.
            if (at_ == l.size()) {
                buffer[done++] = '\n';
                ++line_;
                at_ = 0;
                continue;
            }
            size_t n = std::min(size - done, l.size() - at_);
            std::memcpy(buffer + done, l.data() + at_, n);
            done += n;
            at_ += n;
        }
        return done;
    }

private:
    std::vector<std::string> lines_;
    size_t line_ = 0, at_ = 0;
};

// A script file or standard input, read at most kMaxScript bytes.
class FileInput final : public ScriptInput {
public:
    // owned is false for standard input, which must stay open when this object goes.
    FileInput(std::FILE* file, bool owned) : file_(file), owned_(owned) {}
    ~FileInput() override {
        if (owned_) std::fclose(file_);
    }
    FileInput(const FileInput&) = delete;
    FileInput& operator=(const FileInput&) = delete;

    // Returns 0 both at the end and on failure; only a filled error tells them apart. Bytes that
    // arrived before a read error are delivered first, and the error is reported by a call that
    // gets nothing.
    size_t read(char* buffer, size_t size, std::string& error) override {
        size_t got = std::fread(buffer, 1, size, file_);
        if (got == 0 && std::ferror(file_)) {
            error = std::string("cannot read the script: ") + std::strerror(errno);
            return 0;
        }
        total_ += got;
        // Counted while reading, since a pipe or standard input has no size to check in advance.
        if (total_ > kMaxScript) {
            error = "the script is longer than " + std::to_string(kMaxScript >> 20) + " MiB";
            return 0;
        }
        return got;
    }

private:
    std::FILE* file_;
    bool owned_;
    size_t total_ = 0;
};

}  // namespace

std::unique_ptr<ScriptInput> linesInput(std::vector<std::string> lines) {
    return std::make_unique<LinesInput>(std::move(lines));
}

Runner::Runner(std::vector<std::string> lines, DumpSink dumps)
    : Runner(linesInput(std::move(lines)), std::move(dumps)) {}

Runner::Runner(std::unique_ptr<ScriptInput> input, DumpSink dumps)
    : input_(std::move(input)), dumps_(std::move(dumps)) {}

// Keeps a pointer and no copy, so the framebuffer must stay alive for as long as a screenshot
// command may read it.
void Runner::present(const gdi::Framebuffer& screen) { screen_ = &screen; }

std::string Runner::clipboardText() { return host::toPlatformLineEnds(clipboard_); }

void Runner::setClipboardText(std::string_view text) { clipboard_ = host::toDesktopLineEnds(text); }

void Runner::fail(const std::string& reason, int status) {
    std::string message = "line " + std::to_string(current_) + ": " + printable(reason) + "\n";
    std::fwrite(message.data(), 1, message.size(), stderr);
    throw Failed{status};
}

// Gives the next byte without taking it, or -1 at the end, refilling the buffer when it is used
// up. A read error goes through fail, so any caller may be left by a throw.
int Runner::peekByte() {
    if (taken_ == buffer_.size()) {
        // The end is remembered, so the input is not read again after it has once returned 0.
        if (atEnd_) return -1;
        buffer_.resize(kReadChunk);
        std::string error;
        size_t got = input_->read(buffer_.data(), buffer_.size(), error);
        buffer_.resize(got);
        taken_ = 0;
        if (got == 0) {
            atEnd_ = true;
            if (!error.empty()) fail(error);
            return -1;
        }
        // A UTF-8 byte-order mark, which some editors put at the start of
        // a text file, is not part of the first line.
        if (!started_) {
            started_ = true;
            // A pipe may deliver just a byte or two at first, so the buffer is topped up to the
            // three bytes the mark needs, or to the end of a shorter script.
            while (buffer_.size() < 3 && !atEnd_) {
                char more[3];
                size_t n = input_->read(more, 3 - buffer_.size(), error);
                if (n == 0) {
                    atEnd_ = true;
                    if (!error.empty()) fail(error);
                }
                buffer_.append(more, n);
            }
            if (buffer_.rfind("\xEF\xBB\xBF", 0) == 0) taken_ = 3;
            // Starts over because skipping the mark may have used up the buffer, as in a file that
            // holds nothing else. started_ is set by now, so this happens once.
            return peekByte();
        }
    }
    // The cast keeps byte 0xFF at 255; as a negative char it could pass for the end.
    return static_cast<unsigned char>(buffer_[taken_]);
}

// At the end nothing is taken, so further calls go on returning -1.
int Runner::takeByte() {
    int c = peekByte();
    if (c >= 0) ++taken_;
    return c;
}

// Reads one line without its line end; false means the input had ended, while an empty line gives
// true. A type line is left partly read: for "type hello" it returns with line holding "type",
// typing_ set and the h still to be read by typeSome.
bool Runner::startLine(std::string& line) {
    line.clear();
    if (peekByte() < 0) return false;
    bool firstWordDone = false;
    for (int c = takeByte(); c >= 0 && c != '\n'; c = takeByte()) {
        // Checked before the byte is added, so a line of exactly kMaxLine bytes is still accepted.
        if (line.size() == kMaxLine)
            fail("the line is longer than " + std::to_string(kMaxLine >> 20) + " MiB (only a type line's text may be)");
        // A # starts a comment only as the first character after blanks. In "click #12" the line
        // already holds a word, so the # is kept.
        if (!firstWordDone && c == '#' && line.find_first_not_of(" \t\r") == std::string::npos) {
            // A comment, however long, is passed over unread.
            while (c >= 0 && c != '\n') c = takeByte();
            line = "#";
            return true;
        }
        if (!firstWordDone && isBlank(c)) {
            // Leading blanks are kept in line, so the first word is compared from start; a blank
            // with nothing before it ends no word.
            size_t start = line.find_first_not_of(" \t\r");
            if (start != std::string::npos) {
                firstWordDone = true;
                if (line.compare(start, std::string::npos, "type") == 0) {
                    while (isBlank(peekByte())) takeByte();
                    int next = peekByte();
                    if (next < 0 || next == '\n') fail("wrong number of arguments for type");
                    if (next == '"') {
                        takeByte();
                        typing_ = Typing::Quoted;
                    } else {
                        typing_ = Typing::Word;
                    }
                    return true;
                }
            }
        }
        line += char(c);
    }
    return true;
}

// Queues the next few characters of a `type` line's text; at the text's end,
// checks that nothing but blanks follows it on the line.
void Runner::typeSome() {
    // Queues at most kTypeChunk characters per call, so a huge text never sits in events_ as a
    // whole. nextEvent calls again once they are delivered: 150 characters go out as 64, 64 and
    // 22.
    for (size_t queued = 0; queued < kTypeChunk; ++queued) {
        int c = peekByte();
        if (typing_ == Typing::Word) {
            // The blank or line end stays unread, for endTypedText to judge together with the rest
            // of the line.
            if (c < 0 || c == '\n' || isBlank(c)) return endTypedText();
            takeByte();
        } else {
            if (c < 0 || c == '\n') fail("unterminated quoted text");
            takeByte();
            if (c == '"') {
                int after = peekByte();
                if (after >= 0 && after != '\n' && !isBlank(after)) fail("quoted text must be followed by a blank");
                return endTypedText();
            }
            if (c == '\\') {
                // The escaped character replaces the backslash, so \" types a lone quotation mark.
                // At the end of the input takeByte gives -1, which is refused like any other wrong
                // escape.
                c = takeByte();
                if (c != '"' && c != '\\') fail("unknown escape in quoted text (only \\\" and \\\\ are allowed)");
            }
        }
        host::Event e{host::EventType::Char};
        e.ch = static_cast<unsigned char>(c);
        push(e);
    }
}

// Reads through the line end and accepts only blanks there. typing_ is reset first, so nextEvent
// goes back to actions and lines.
void Runner::endTypedText() {
    typing_ = Typing::No;
    std::string rest;
    for (int c = takeByte(); c >= 0 && c != '\n'; c = takeByte()) {
        if (rest.size() == kMaxLine) fail("wrong number of arguments for type");
        rest += char(c);
    }
    if (rest.find_first_not_of(" \t\r") == std::string::npos) return;
    // More words: a malformed one is reported as such, as on any line.
    std::string error;
    if (!splitLine(rest, &error)) fail(error);
    fail("wrong number of arguments for type");
}

// Takes the next line and says whether it holds nothing but blanks or a
// comment; a line that holds more is left partly read.
bool Runner::restIsBlank() {
    while (isBlank(peekByte())) takeByte();
    // Decides what the line is without taking a byte of a real command. A comment is read up to,
    // but not including, its line end, which the next call then takes as a blank line.
    int c = peekByte();
    if (c == '#')
        while (c >= 0 && c != '\n') c = takeByte();
    else if (c == '\n')
        takeByte();
    return c < 0 || c == '\n';
}

// Queues an event 10 milliseconds after the one before, so times keep rising. The runner's own
// modifier state is only added: it can set a flag on the event but not clear one.
void Runner::push(host::Event e) {
    clock_ += 10;
    e.time = clock_;
    e.shift = e.shift || shift_;
    e.ctrl = e.ctrl || ctrl_;
    e.alt = e.alt || alt_;
    events_.push_back(e);
}

// A pointer event at a point of the screen: a point past an edge is taken
// at that edge, as a real pointer stops there.
void Runner::pointer(host::EventType type, int x, int y) {
    // On a screen 640 wide, x = 700 becomes 639 and -5 becomes 0. The inner max keeps the upper
    // bound from falling below 0, which std::clamp does not allow.
    inspect::Size size = inspect::screenSize();
    push({type, std::clamp(x, 0, std::max(0, size.width - 1)), std::clamp(y, 0, std::max(0, size.height - 1))});
}

// A double click has no event type of its own here: it is the same three events twice, with the
// second press 30 milliseconds after the first, close enough to be taken as one.
void Runner::click(int x, int y, bool twice) {
    for (int i = 0; i < (twice ? 2 : 1); ++i) {
        pointer(host::EventType::MouseMove, x, y);
        pointer(host::EventType::MouseDown, x, y);
        pointer(host::EventType::MouseUp, x, y);
    }
}

inspect::Point Runner::aim(const geom::Rect& rect, WORD target, const std::string& what) {
    std::optional<inspect::Point> p = inspect::pointReaching(rect, target);
    if (p) return *p;
    inspect::Size size = inspect::screenSize();
    geom::Rect screen{0, 0, size.width, size.height};
    if (geom::intersect(rect, screen).empty()) fail(what + " is off the screen");
    fail(what + (geom::intersect(rect, screen) == rect ? " is covered" : " is covered where it is on the screen"));
}

void Runner::keystroke(const std::string& name) {
    std::optional<KeyStroke> k = parseKey(name);
    if (!k) fail("unknown key \"" + name + "\"");
    auto key = [&](host::EventType type, int vk, bool shift, bool ctrl, bool alt) {
        host::Event e{type};
        e.key = vk;
        e.shift = shift;
        e.ctrl = ctrl;
        e.alt = alt;
        push(e);
    };
    if (k->alt) key(host::EventType::KeyDown, VK_MENU, k->shift, k->ctrl, true);
    if (k->ctrl) key(host::EventType::KeyDown, VK_CONTROL, k->shift, true, k->alt);
    if (k->shift) key(host::EventType::KeyDown, VK_SHIFT, true, k->ctrl, k->alt);
    // A modifier on its own (key Alt) is down from its own key's press to
    // its release, as the host's keyboard reports it.
    key(host::EventType::KeyDown, k->key, k->shift || k->key == VK_SHIFT, k->ctrl || k->key == VK_CONTROL,
        k->alt || k->key == VK_MENU);
    if (k->ch) {
        host::Event c{host::EventType::Char};
        c.ch = static_cast<unsigned char>(k->ch);
        c.shift = k->shift;
        push(c);
    }
    key(host::EventType::KeyUp, k->key, k->shift, k->ctrl, k->alt);
    if (k->shift) key(host::EventType::KeyUp, VK_SHIFT, false, k->ctrl, k->alt);
    if (k->ctrl) key(host::EventType::KeyUp, VK_CONTROL, false, false, k->alt);
    if (k->alt) key(host::EventType::KeyUp, VK_MENU, false, false, false);
}

// The script's commands: each name, how many arguments it takes, and the
// member that carries it out once the count is right.
void Runner::runLine(const Words& w) {
    // One row of the table below. The counts leave out the command's own name, hence the + 1 where
    // they are compared with the number of words: click takes 1 or 2 arguments, so 2 or 3 words.
    struct Command {
        const char* name;
        size_t minArgs, maxArgs;
        void (Runner::*run)(const Words&);
    };
    static constexpr Command commands[] = {
        {"click", 1, 2, &Runner::clickCommand},
        {"dblclick", 1, 2, &Runner::clickCommand},
        {"menu", 2, 2, &Runner::menuCommand},
        {"sysmenu", 1, 1, &Runner::sysmenuCommand},
        {"activate", 1, 1, &Runner::activateCommand},
        {"type", 1, 1, &Runner::typeCommand},
        {"key", 1, 1, &Runner::keyCommand},
        {"mouse", 3, 3, &Runner::mouseCommand},
        {"drag", 4, 4, &Runner::dragCommand},
        {"dump", 0, 0, &Runner::dumpCommand},
        {"screenshot", 1, 1, &Runner::screenshotCommand},
        {"close", 0, 0, &Runner::closeCommand},
    };
    // There must be at least one word; nextEvent passes over lines that have none.
    const std::string& cmd = w[0];
    for (const Command& c : commands) {
        if (cmd != c.name) continue;
        if (w.size() < c.minArgs + 1 || w.size() > c.maxArgs + 1) fail("wrong number of arguments for " + cmd);
        (this->*c.run)(w);
        return;
    }
    fail("unknown command \"" + cmd + "\"");
}

// Returns a copy of the window's description, so a pointer into its controls is good only while
// the caller keeps that copy.
inspect::Window Runner::activeWindow() {
    std::optional<inspect::Window> a = inspect::activeWindow();
    if (!a) fail("there is no active window");
    return *a;
}

void Runner::clickCommand(const Words& w) {
    inspect::Window a = activeWindow();
    const inspect::Control* found = nullptr;
    if (w[1].size() > 1 && w[1][0] == '#') {
        int id = 0;
        if (!parseInt(w[1].substr(1), id)) fail("bad control id " + w[1]);
        for (const inspect::Control& c : a.controls)
            if (c.id == id && !found) found = &c;
    } else {
        std::string want = normalizeTarget(w[1]);
        for (const inspect::Control& c : a.controls)
            if (!found && normalizeTarget(c.text) == want) found = &c;
    }
    if (!found) fail("no control " + w[1] + " in the active window \"" + a.title + "\"");
    geom::Rect at = found->rect;
    std::string what = "control " + w[1] + " of \"" + a.title + "\"";
    if (w.size() == 3) {
        if (!found->isList) fail("control " + w[1] + " is not a list box");
        int entry = 0;
        if (!parseInt(w[2], entry) || entry < 0) fail("bad entry number " + w[2]);
        if (entry >= int(found->shownItems.size())) fail("no visible entry " + w[2] + " in list box " + w[1]);
        at = found->shownItems[size_t(entry)];
        what = "entry " + w[2] + " of list box " + w[1] + " of \"" + a.title + "\"";
    }
    inspect::Point p = aim(at, found->handle, what);
    click(p.x, p.y, w[0] == "dblclick");
}

void Runner::menuCommand(const Words& w) {
    inspect::Window a = activeWindow();
    const inspect::MenuItemPlace* top = nullptr;
    std::vector<inspect::MenuItemPlace> bar = inspect::menuBar(a.handle);
    for (const auto& m : bar)
        if (!top && normalizeTarget(m.text) == normalizeTarget(w[1])) top = &m;
    if (!top) fail("no menu " + w[1] + " in the active window \"" + a.title + "\"");
    inspect::Point p = aim(top->rect, a.handle, "menu " + w[1] + " of \"" + a.title + "\"");
    click(p.x, p.y, false);
    std::string item = w[2];
    actions_.push_back([this, item] {
        std::vector<inspect::MenuItemPlace> open = inspect::openMenu();
        for (const auto& m : open)
            if (normalizeTarget(m.text.substr(0, m.text.find('\t'))) == normalizeTarget(item)) {
                // The open popup is the top window: any point of the item on the screen.
                inspect::Point at = aim(m.rect, 0, "menu item " + item);
                click(at.x, at.y, false);
                return;
            }
        fail("no item " + item + " in the open menu");
    });
}

void Runner::sysmenuCommand(const Words& w) {
    inspect::Window a = activeWindow();
    std::optional<geom::Rect> box = inspect::systemMenuBox(a.handle);
    if (!box) fail("the active window \"" + a.title + "\" has no system menu");
    inspect::Point p = aim(*box, a.handle, "the system menu box of \"" + a.title + "\"");
    click(p.x, p.y, false);
    std::string item = w[1];
    actions_.push_back([this, item] {
        for (const auto& m : inspect::openMenu()) {
            bool byId = item.size() > 1 && item[0] == '#' && item.substr(1) == std::to_string(m.id);
            if (byId ||
                (!m.text.empty() && normalizeTarget(m.text.substr(0, m.text.find('\t'))) == normalizeTarget(item))) {
                inspect::Point at = aim(m.rect, 0, "system menu item " + item);
                click(at.x, at.y, false);
                return;
            }
        }
        fail("no item " + item + " in the system menu");
    });
}

void Runner::activateCommand(const Words& w) {
    for (const inspect::Window& win : inspect::windows())
        if (win.title == w[1]) {
            std::optional<geom::Rect> c = inspect::caption(win.handle);
            if (!c) fail("window \"" + w[1] + "\" has no caption");
            // The point of the caption nearest its middle that no other window covers.
            inspect::Point p = aim(*c, win.handle, "the caption of \"" + w[1] + "\"");
            click(p.x, p.y, false);
            return;
        }
    fail("no window titled \"" + w[1] + "\"");
}

void Runner::typeCommand(const Words& w) {
    // The unsigned loop variable keeps characters above 127 positive. Unlike typeSome, this queues
    // the whole word at once.
    for (unsigned char ch : w[1]) {
        host::Event e{host::EventType::Char};
        e.ch = ch;
        push(e);
    }
}

void Runner::keyCommand(const Words& w) { keystroke(w[1]); }

// The point is parsed before the action is looked at, so a bad number is what gets reported when
// both are wrong. down and up are separate actions, so a button can stay pressed across script
// lines.
void Runner::mouseCommand(const Words& w) {
    int x = 0, y = 0;
    if (!parseInt(w[2], x) || !parseInt(w[3], y)) fail("bad point " + w[2] + " " + w[3]);
    const std::string& a = w[1];
    if (a == "move") pointer(host::EventType::MouseMove, x, y);
    else if (a == "down")
        pointer(host::EventType::MouseDown, x, y);
    else if (a == "up")
        pointer(host::EventType::MouseUp, x, y);
    else if (a == "click" || a == "dblclick")
        click(x, y, a == "dblclick");
    else
        fail("unknown mouse action " + a);
}

void Runner::dragCommand(const Words& w) {
    int p[4];
    for (int i = 0; i < 4; ++i)
        if (!parseInt(w[size_t(i) + 1], p[i])) fail("bad coordinate " + w[size_t(i) + 1]);
    // The way between the points is figured in 64 bits: any two ints
    // are a drag, whose moves past the screen's edge stop at it.
    auto along = [](int from, int to, int step) { return int(from + (int64_t(to) - from) * step / 4); };
    pointer(host::EventType::MouseMove, p[0], p[1]);
    pointer(host::EventType::MouseDown, p[0], p[1]);
    // Four moves with the button held, the last exactly on the end point. The division drops
    // fractions: from 0 to 10 the stops are 2, 5, 7 and 10.
    for (int s = 1; s <= 4; ++s) pointer(host::EventType::MouseMove, along(p[0], p[2], s), along(p[1], p[3], s));
    pointer(host::EventType::MouseUp, p[2], p[3]);
}

void Runner::dumpCommand(const Words&) {
    try {
        dumps_(dumpState(clipboard_));
    } catch (const OutputError& e) {
        fail(e.reason, kOutputFailed);
    }
}

void Runner::screenshotCommand(const Words& w) {
    std::string error;
    if (!screen_) fail("nothing has been drawn yet");
    // Asked of the name, which does not open it: opening a pipe to write
    // waits for its reader.
    struct stat st {};
    if (::stat(w[1].c_str(), &st) == 0)
        if (std::optional<std::string> why = notRegularFile(st)) fail("cannot write " + w[1] + ": " + *why);
    if (!host::writePng(w[1], *screen_, &error)) fail(error, kOutputFailed);
}

void Runner::closeCommand(const Words&) { push({host::EventType::Close}); }

// Returns true on every call. Once the script has ended or failed, quitStatus_ is set, the script
// is not read again and each further call gives the quit event with the same status.
bool Runner::waitEvent(host::Event& event, int) {
    if (!quitStatus_) {
        try {
            if (nextEvent(event)) return true;
            quitStatus_ = 0;
        } catch (const Failed& failed) {
            quitStatus_ = failed.status;
        }
        // Events queued before a failure are dropped, not delivered. In "type abc def" the three
        // characters are already queued when the extra word is found, and the program sees none of
        // them.
        events_.clear();
        actions_.clear();
    }
    event = host::quitEvent(*quitStatus_);
    event.time = clock_;
    return true;
}

// Takes from the sources in a fixed order: queued events, the rest of a typed text, waiting
// actions, and only then a new script line. So each line starts after everything the one before it
// caused has been delivered. False means the script is at its end.
bool Runner::nextEvent(host::Event& event) {
    for (;;) {
        if (!events_.empty()) {
            event = events_.front();
            events_.pop_front();
            return true;
        }
        if (typing_ != Typing::No) {
            typeSome();
            continue;
        }
        if (!actions_.empty()) {
            // Moved out and removed before it runs, because an action may queue more work or
            // throw. current_ has not moved on since, so an error names the line the action came
            // from.
            Action a = std::move(actions_.front());
            actions_.pop_front();
            a();
            continue;
        }
        std::string line;
        // Counted before the read, so an error while reading the line already carries its number.
        ++current_;
        // Each line starts a second after the last, so that separate clicks
        // are never taken for a double click.
        if (!startLine(line)) return false;
        if (typing_ != Typing::No) {
            clock_ += 1000;
            continue;
        }
        std::string error;
        std::optional<std::vector<std::string>> words = splitLine(line, &error);
        if (!words) fail(error);
        // Blank lines and comments are passed over before the clock moves, so they do not change
        // the times of later events.
        if (words->empty()) continue;
        // Has to come before runLine, which stamps events from the clock: if it stood at 5000, a
        // click is sent at 6010, 6020 and 6030.
        clock_ += 1000;
        runLine(*words);
    }
}

// To be called after the program has ended. Gives 0 when only blank lines and comments are left
// and kScriptFailed at the first command not reached. It looks at unread script text, not at
// events still queued.
int Runner::finish() {
    // The rest of a line the program ended in was carried out as far as it went.
    if (typing_ != Typing::No)
        for (int c = takeByte(); c >= 0 && c != '\n'; c = takeByte()) {
        }
    typing_ = Typing::No;
    try {
        while (peekByte() >= 0) {
            ++current_;
            if (!restIsBlank()) {
                std::fprintf(stderr, "line %zu: the program has ended before the script\n", current_);
                return kScriptFailed;
            }
        }
    } catch (const Failed& failed) {
        return failed.status;  // a read that failed, already reported
    }
    return 0;
}

std::unique_ptr<ScriptInput> openScript(const std::string& path, std::string* error) {
    auto refuse = [&](const std::string& why) {
        if (error) *error = why;
        return nullptr;
    };
    if (path == "-") return std::make_unique<FileInput>(stdin, false);
    const int fd = base::openForReading(path);
    if (fd < 0 && errno == EISDIR) return refuse("cannot read script " + path + ": it is a directory");
    if (fd < 0) return refuse("cannot open script " + path + ": " + std::strerror(errno));
    std::FILE* file = ::fdopen(fd, "rb");
    if (!file) {
        const int why = errno;
        ::close(fd);
        return refuse("cannot open script " + path + ": " + std::strerror(why));
    }
    auto input = std::make_unique<FileInput>(file, true);
    // What the script is, asked of the open file, holds for what is read.
    struct stat st {};
    if (fstat(fd, &st) != 0) return refuse("cannot open script " + path + ": " + std::strerror(errno));
    if (std::optional<std::string> why = notRegularFile(st)) return refuse("cannot read script " + path + ": " + *why);
    if (uint64_t(st.st_size) > kMaxScript)
        return refuse("cannot read script " + path + ": it is larger than " + std::to_string(kMaxScript >> 20) +
                      " MiB");
    return input;
}

// The results of fwrite and fputc need no check of their own: a failure sets the stream's error
// flag, which ferror sees after the flush. Flushing each line lets a reader at the other end of a
// pipe have the dump at once. The exception is the type dumpCommand catches around its sink.
void writeDumpLine(const std::string& dump) {
    std::fwrite(dump.data(), 1, dump.size(), stdout);
    std::fputc('\n', stdout);
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        throw OutputError{std::string("cannot write the dump to standard output: ") + std::strerror(errno)};
}

}  // namespace headless
