// The script runner: a host without a display that plays a script of user
// actions into the program, one line each time the program is idle.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/inspect.h"

namespace headless {

// Where the runner reads its script from: bytes, piece by piece, so that a
// script of any length is run in bounded memory.
class ScriptInput {
public:
    virtual ~ScriptInput() = default;
    // Up to size bytes into buffer; 0 at the end of the script. A read that
    // fails returns 0 and says why in error.
    virtual size_t read(char* buffer, size_t size, std::string& error) = 0;
};

// Lines held in memory as a script, each given its line end.
std::unique_ptr<ScriptInput> linesInput(std::vector<std::string> lines);

// Exit statuses of the runner besides the program's own.
constexpr int kScriptFailed = 2;  // a line malformed, a target missing, the program ended first
constexpr int kOutputFailed = 3;  // a dump or a screenshot could not be written

// Thrown by a dump sink that could not write its dump; the runner reports it
// for the line that asked for the dump and stops with kOutputFailed.
struct OutputError {
    std::string reason;
};

class Runner final : public host::Host {
public:
    // Receives each dump, one line of JSON without its line end.
    using DumpSink = std::function<void(const std::string& dump)>;

    // Lines of the script, numbered from 1 as in its file.
    Runner(std::vector<std::string> lines, DumpSink dumps);
    // The script as it is read from input.
    Runner(std::unique_ptr<ScriptInput> input, DumpSink dumps);

    bool waitEvent(host::Event& event, int timeoutMs) override;
    void present(const gdi::Framebuffer& screen) override;
    uint32_t now() override { return clock_; }
    // The clipboard keeps its text as a desktop's would, in its line ends.
    std::string clipboardText() override;
    void setClipboardText(std::string_view text) override;
    void beep() override {}

    // After the program has ended: 0 when nothing but blank lines and
    // comments was left of the script, else 2 with the reason on stderr.
    int finish();

private:
    using Action = std::function<void()>;

    // The script's bytes: -1 at its end.
    int peekByte();
    int takeByte();
    // The next line read up to its end, into line; false at the script's end.
    // A `type` line stops after its first blank, its text to be typed.
    bool startLine(std::string& line);
    void typeSome();
    void endTypedText();
    bool restIsBlank();

    // The next event of the script; false at its end.
    bool nextEvent(host::Event& event);
    // Reports the reason for the current line and ends the script with
    // status: the program is then given Quit.
    struct Failed {
        int status;
    };

    using Words = std::vector<std::string>;
    // Carries out one line of words through the table of commands.
    void runLine(const Words& words);
    // The commands, each given the line's words once their count is right.
    void clickCommand(const Words& w);  // click and dblclick
    void menuCommand(const Words& w);
    void sysmenuCommand(const Words& w);
    void activateCommand(const Words& w);
    void typeCommand(const Words& w);
    void keyCommand(const Words& w);
    void mouseCommand(const Words& w);
    void dragCommand(const Words& w);
    void dumpCommand(const Words& w);
    void screenshotCommand(const Words& w);
    void closeCommand(const Words& w);
    // The active window; the line fails when there is none.
    inspect::Window activeWindow();
    [[noreturn]] void fail(const std::string& reason, int status = kScriptFailed);
    void click(int x, int y, bool twice);
    // A point of rect where a press reaches target (0: any point on the
    // screen): the centre when it does, else the nearest such point; the
    // line fails, saying why, when there is none.
    inspect::Point aim(const geom::Rect& rect, WORD target, const std::string& what);
    void keystroke(const std::string& name);
    void push(host::Event e);
    void pointer(host::EventType type, int x, int y);

    std::unique_ptr<ScriptInput> input_;
    std::string buffer_;  // bytes read from input_ and not yet taken
    size_t taken_ = 0;    // how many of buffer_ are taken
    bool atEnd_ = false;
    bool started_ = false;  // whether a byte-order mark at the start was looked for
    DumpSink dumps_;
    size_t current_ = 0;                                          // number of the line being run, from 1
    enum class Typing { No, Word, Quoted } typing_ = Typing::No;  // within a `type` line's text
    std::deque<host::Event> events_;
    std::deque<Action> actions_;  // later steps of the current line, run when idle
    const gdi::Framebuffer* screen_ = nullptr;
    uint32_t clock_ = 1000;
    std::string clipboard_;
    bool shift_ = false, ctrl_ = false, alt_ = false;
    std::optional<int> quitStatus_;  // set once the script has ended or failed
};

// The script at path, or standard input for "-", opened for reading. Refused
// at once, with the reason, when it cannot be opened, is a directory, or is a
// file larger than a script may be; a script read from a pipe or a device is
// refused once that much has been read.
std::unique_ptr<ScriptInput> openScript(const std::string& path, std::string* error);
constexpr size_t kMaxScript = size_t(1) << 30;

// Writes a dump to standard output as its own line, at once, for whoever
// reads the runner's output as it goes; throws OutputError when it cannot.
void writeDumpLine(const std::string& dump);

}  // namespace headless
