// The script runner: a host without a display that plays a script of user
// actions into the program, one line each time the program is idle.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/host.h"

namespace headless {

class Runner final : public host::Host {
public:
    // Receives each dump, one line of JSON without its line end.
    using DumpSink = std::function<void(const std::string& dump)>;

    // Lines of the script, numbered from 1 as in its file.
    Runner(std::vector<std::string> lines, DumpSink dumps);

    bool waitEvent(host::Event& event, int timeoutMs) override;
    void present(const gdi::Framebuffer& screen) override;
    uint32_t now() override { return clock_; }
    std::string clipboardText() override { return clipboard_; }
    void setClipboardText(std::string_view text) override { clipboard_ = std::string(text); }
    void beep() override {}

    // After the program has ended: 0 when nothing but blank lines and
    // comments was left of the script, else 2 with the reason on stderr.
    int finish();

private:
    using Action = std::function<void()>;

    void runLine(const std::vector<std::string>& words);
    [[noreturn]] void fail(const std::string& reason);
    void click(int x, int y, bool twice);
    void keystroke(const std::string& name);
    void push(host::Event e);

    std::vector<std::string> lines_;
    DumpSink dumps_;
    size_t next_ = 0;        // index of the next line to run
    size_t current_ = 0;     // number of the line being run, from 1
    std::deque<host::Event> events_;
    std::deque<Action> actions_;  // later steps of the current line, run when idle
    const gdi::Framebuffer* screen_ = nullptr;
    uint32_t clock_ = 1000;
    std::string clipboard_;
    bool shift_ = false, ctrl_ = false, alt_ = false;
};

// The lines of the script at path, or of standard input for "-".
std::optional<std::vector<std::string>> readScript(const std::string& path, std::string* error);

// Writes a dump to standard output as its own line, at once, for whoever
// reads the runner's output as it goes.
void writeDumpLine(const std::string& dump);

}  // namespace headless
