// How the runner takes its script and its points: `type` lines read and typed
// a few characters at a time, with the errors of any other line; a UTF-8
// byte-order mark at the start passed over; points past the screen's edge
// taken at the edge.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "hosts/headless/runner.h"
#include "platform/run.h"
#include "tests/e2e/program_run.h"

const kernel::ResourceTable& tolvaneResources();

namespace {

using nlohmann::json;

struct Outcome {
    int status;
    std::string err;
    std::vector<json> dumps;
};

Outcome run(const std::string& script) {
    testing::internal::CaptureStderr();
    ProgramRun r = runProgram(script);
    return {r.status, testing::internal::GetCapturedStderr(), r.dumps};
}

std::string fieldText(const json& dump, int id) {
    for (const json& w : dump["windows"])
        for (const json& c : w["controls"])
            if (c["id"] == id) return c["text"];
    return "(no control " + std::to_string(id) + ")";
}

struct TypeCase {
    const char* line;
    const char* typed;   // what reaches the field, when the line is good
    const char* reason;  // else the error on standard error
};

TEST(RunnerInput, TypeLinesTypeTheirTextOrGiveTheLinesError) {
    const TypeCase cases[] = {
        {"type 12", "12", nullptr},
        {"type \"1 2\"", "1 2", nullptr},
        {"type \"a\\\"b\\\\c\"", "a\"b\\c", nullptr},
        {"type \"\"", "", nullptr},
        {"  type\t 7.5  \r", "7.5", nullptr},
        {"type x\"y", "x\"y", nullptr},
        {"type", nullptr, "line 2: wrong number of arguments for type\n"},
        {"type   \r", nullptr, "line 2: wrong number of arguments for type\n"},
        {"type 1 2", nullptr, "line 2: wrong number of arguments for type\n"},
        {"type \"1\" \"2\"", nullptr, "line 2: wrong number of arguments for type\n"},
        {"type \"1\" # not a comment", nullptr, "line 2: wrong number of arguments for type\n"},
        {"type 1 \"2", nullptr, "line 2: unterminated quoted text\n"},
        {"type \"12", nullptr, "line 2: unterminated quoted text\n"},
        {"type \"1\\n\"", nullptr, "line 2: unknown escape in quoted text (only \\\" and \\\\ are allowed)\n"},
        {"type \"1\"2", nullptr, "line 2: quoted text must be followed by a blank\n"},
        {"typed 12", nullptr, "line 2: unknown command \"typed\"\n"},
    };
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(c.line);
        Outcome o = run(std::string("click Spoolsmith\n") + c.line + "\ndump\n");
        if (c.reason) {
            EXPECT_EQ(o.status, headless::kScriptFailed);
            EXPECT_EQ(o.err, c.reason);
            EXPECT_TRUE(o.dumps.empty());
        } else {
            EXPECT_EQ(o.status, 0) << o.err;
            ASSERT_EQ(o.dumps.size(), 1u);
            EXPECT_EQ(fieldText(o.dumps[0], 113), c.typed);
        }
    }
}

TEST(RunnerInput, AByteOrderMarkAtTheStartIsPassedOver) {
    const struct {
        const char* script;
        int status;
        size_t dumps;
        const char* err;
    } cases[] = {
        {"\xEF\xBB\xBF"
         "dump\n",
         0, 1, ""},
        {"\xEF\xBB\xBF# a comment\ndump\n", 0, 1, ""},
        {"\xEF\xBB\xBF", 0, 0, ""},
        {"\xEF\xBB", 2, 0, "line 1: unknown command \"\xEF\xBB\"\n"},
        {"dump\n\xEF\xBB\xBF"
         "dump\n",
         2, 1,
         "line 2: unknown command \"\xEF\xBB\xBF"
         "dump\"\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        Outcome o = run(c.script);
        EXPECT_EQ(o.status, c.status);
        EXPECT_EQ(o.dumps.size(), c.dumps);
        EXPECT_EQ(o.err, c.err);
    }
}

// The main screen, 424 x 341 at (108, 69), grabbed by its caption at
// (300, 80) and dragged: it stops where the pointer meets the edge.
TEST(RunnerInput, PointsPastTheScreensEdgeAreTakenAtTheEdge) {
    const struct {
        const char* what;
        const char* lines;
        int dx, dy;
    } cases[] = {
        {"to the largest int", "mouse down 300 80\nmouse move 2147483647 2147483647\nmouse up 2147483647 2147483647\n",
         339, 399},
        {"to the smallest int",
         "mouse down 300 80\nmouse move -2147483648 -2147483648\nmouse up -2147483648 -2147483648\n", -300, -80},
        {"far off the bottom right", "drag 300 80 100000 100000\n", 339, 399},
        {"between the ends of the range", "drag 300 80 -2147483648 2147483647\n", -300, 399},
        {"from the desktop, far off", "drag 0 0 1000000000 1000000000\n", 0, 0},
        {"within the screen", "drag 300 80 400 100\n", 100, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Outcome o = run(std::string(c.lines) + "dump\n");
        ASSERT_EQ(o.status, 0) << o.err;
        ASSERT_EQ(o.dumps.size(), 1u);
        const json* main = windowWithTemplate(o.dumps[0], "MAINSCREEN");
        ASSERT_TRUE(main);
        EXPECT_EQ((*main)["rect"], json::array({108 + c.dx, 69 + c.dy, 532 + c.dx, 410 + c.dy}));
    }
}

// A click aims at the control it names: its centre, or where the centre is
// off the screen, the nearest point of it on the screen; a control with no
// such point fails the line instead of pressing whatever lies at the edge.
TEST(RunnerInput, AClickPressesTheControlItNamesOrTheLineFails) {
    const std::string dragged = "click \"Power Converter\"\ndrag 320 53 ";
    const struct {
        const char* what;
        int width;
        std::string lines;
        const char* reason;  // on standard error, or null when the line runs
        const char* opened;  // the template of the window on top afterwards
    } cases[] = {
        {"a narrow screen: a button wholly off it", 100, "click \"Power Converter\"\n",
         "line 1: control Power Converter of \"Tolvane\" is off the screen\n", nullptr},
        {"a narrow screen: a button partly on it", 100, "click \"Universal VFO\"\n", nullptr, "VFOBOXA"},
        {"a box dragged until its Help is off the screen", 640, dragged + "620 53\nclick Help\n",
         "line 3: control Help of \"Power Converter\" is off the screen\n", nullptr},
        {"a box dragged until its Help is partly off the screen", 640, dragged + "560 53\nclick Help\n", nullptr,
         nullptr},
        {"a menu of a window partly off the screen", 100, "menu Programs Spoolsmith\n",
         "line 1: menu Programs of \"Tolvane\" is off the screen\n", nullptr},
        {"the system menu box off the screen", 100, "sysmenu Close\n",
         "line 1: the system menu box of \"Tolvane\" is off the screen\n", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing::internal::CaptureStderr();
        ProgramRun r = runProgram(c.lines + "dump\n", c.width, 480);
        std::string err = testing::internal::GetCapturedStderr();
        if (c.reason) {
            EXPECT_EQ(r.status, 2);
            EXPECT_EQ(err, c.reason);
            EXPECT_TRUE(r.dumps.empty());
            continue;
        }
        ASSERT_EQ(r.status, 0) << err;
        ASSERT_EQ(r.dumps.size(), 1u);
        const json& top = r.dumps[0]["windows"][0];
        if (c.opened) {
            EXPECT_EQ(top["template"], c.opened);
        } else {
            // Help, not the Calculate button that lies at the screen's edge.
            EXPECT_TRUE(top["template"].is_null()) << top["title"];
            EXPECT_EQ(r.dumps[0]["help"].back()["data"], "power converter");
        }
    }
}

// The runner as the program's host, counting the characters it hands over.
class CountingHost final : public host::Host {
public:
    CountingHost(headless::Runner& runner, size_t& chars) : runner_(runner), chars_(chars) {}
    bool waitEvent(host::Event& e, int timeoutMs) override {
        bool got = runner_.waitEvent(e, timeoutMs);
        if (got && e.type == host::EventType::Char) ++chars_;
        return got;
    }
    void present(const gdi::Framebuffer& screen) override { runner_.present(screen); }
    uint32_t now() override { return runner_.now(); }
    std::string clipboardText() override { return runner_.clipboardText(); }
    void setClipboardText(std::string_view text) override { runner_.setClipboardText(text); }
    void beep() override {}

private:
    headless::Runner& runner_;
    size_t& chars_;
};

// A script made as it is read, never held whole: "click Spoolsmith", a
// `type` line of `length` digits, "dump". At each read it notes how far the
// characters handed to the program lag behind the text read so far.
class MadeScript final : public headless::ScriptInput {
public:
    MadeScript(size_t length, const size_t& typed) : length_(length), typed_(typed) {}
    size_t read(char* buffer, size_t size, std::string&) override {
        if (served_ > head_.size())
            lag = std::max(lag, std::min(served_, head_.size() + length_) - head_.size() - typed_);
        size_t done = 0;
        for (; done < size && served_ < head_.size() + length_ + tail_.size(); ++done, ++served_) {
            size_t text = served_ - head_.size();
            buffer[done] = served_ < head_.size() ? head_[served_]
                           : text < length_       ? char('0' + text % 10)
                                                  : tail_[text - length_];
        }
        return done;
    }
    size_t lag = 0;

private:
    const std::string head_ = "click Spoolsmith\ntype ", tail_ = "\ndump\n";
    size_t length_, served_ = 0;
    const size_t& typed_;
};

TEST(RunnerInput, ALongTypeLineIsTypedAsItIsRead) {
    constexpr size_t length = size_t(1) << 20;
    size_t typed = 0;
    auto input = std::make_unique<MadeScript>(length, typed);
    MadeScript& script = *input;
    int dumps = 0;
    headless::Runner runner(std::move(input), [&](const std::string&) { ++dumps; });
    CountingHost host(runner, typed);
    platform::Program program{WinMain, &tolvaneResources(), TOLVANE_BINARY};
    ASSERT_EQ(platform::run(host, program, {640, 480}), 0);
    EXPECT_EQ(runner.finish(), 0);
    EXPECT_EQ(dumps, 1);
    EXPECT_EQ(typed, length);
    // Read in pieces, each typed before the next is read: the program is
    // never more than a piece behind, however long the line.
    EXPECT_LE(script.lag, size_t(65536 + 64));
}

}  // namespace
