#include "hosts/headless/runner.h"

#include <algorithm>
#include <cstdio>

#include "hosts/headless/dump.h"
#include "hosts/headless/png_writer.h"
#include "hosts/headless/script.h"
#include "platform/inspect.h"
#include "platform/kernel/file.h"

namespace headless {
namespace {

int cx(const geom::Rect& r) { return r.left + r.width() / 2; }
int cy(const geom::Rect& r) { return r.top + r.height() / 2; }

bool parseInt(const std::string& s, int& out) {
    try {
        size_t used = 0;
        out = std::stoi(s, &used);
        return used == s.size();
    } catch (...) {
        return false;
    }
}

}  // namespace

Runner::Runner(std::vector<std::string> lines, DumpSink dumps) : lines_(std::move(lines)), dumps_(std::move(dumps)) {}

void Runner::present(const gdi::Framebuffer& screen) { screen_ = &screen; }

void Runner::fail(const std::string& reason) {
    std::fprintf(stderr, "line %zu: %s\n", current_, reason.c_str());
    throw host::Stop{2};
}

void Runner::push(host::Event e) {
    clock_ += 10;
    e.time = clock_;
    e.shift = e.shift || shift_;
    e.ctrl = e.ctrl || ctrl_;
    e.alt = e.alt || alt_;
    events_.push_back(e);
}

void Runner::click(int x, int y, bool twice) {
    for (int i = 0; i < (twice ? 2 : 1); ++i) {
        push({host::EventType::MouseMove, x, y});
        push({host::EventType::MouseDown, x, y});
        push({host::EventType::MouseUp, x, y});
    }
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
    key(host::EventType::KeyDown, k->key, k->shift, k->ctrl, k->alt);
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

void Runner::runLine(const std::vector<std::string>& w) {
    const std::string& cmd = w[0];
    auto need = [&](size_t lo, size_t hi) {
        if (w.size() < lo + 1 || w.size() > hi + 1) fail("wrong number of arguments for " + cmd);
    };
    auto activeWindow = [&]() {
        std::optional<inspect::Window> a = inspect::activeWindow();
        if (!a) fail("there is no active window");
        return *a;
    };
    if (cmd == "click" || cmd == "dblclick") {
        need(1, 2);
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
        if (w.size() == 3) {
            if (!found->isList) fail("control " + w[1] + " is not a list box");
            int entry = 0;
            if (!parseInt(w[2], entry) || entry < 0) fail("bad entry number " + w[2]);
            if (entry >= int(found->shownItems.size())) fail("no visible entry " + w[2] + " in list box " + w[1]);
            at = found->shownItems[size_t(entry)];
        }
        click(cx(at), cy(at), cmd == "dblclick");
    } else if (cmd == "menu") {
        need(2, 2);
        inspect::Window a = activeWindow();
        const inspect::MenuItemPlace* top = nullptr;
        std::vector<inspect::MenuItemPlace> bar = inspect::menuBar(a.handle);
        for (const auto& m : bar)
            if (!top && normalizeTarget(m.text) == normalizeTarget(w[1])) top = &m;
        if (!top) fail("no menu " + w[1] + " in the active window \"" + a.title + "\"");
        click(cx(top->rect), cy(top->rect), false);
        std::string item = w[2];
        actions_.push_back([this, item] {
            std::vector<inspect::MenuItemPlace> open = inspect::openMenu();
            for (const auto& m : open)
                if (normalizeTarget(m.text.substr(0, m.text.find('\t'))) == normalizeTarget(item)) {
                    click(cx(m.rect), cy(m.rect), false);
                    return;
                }
            fail("no item " + item + " in the open menu");
        });
    } else if (cmd == "sysmenu") {
        need(1, 1);
        inspect::Window a = activeWindow();
        std::optional<geom::Rect> box = inspect::systemMenuBox(a.handle);
        if (!box) fail("the active window \"" + a.title + "\" has no system menu");
        click(cx(*box), cy(*box), false);
        std::string item = w[1];
        actions_.push_back([this, item] {
            for (const auto& m : inspect::openMenu()) {
                bool byId = item.size() > 1 && item[0] == '#' && item.substr(1) == std::to_string(m.id);
                if (byId || (!m.text.empty() && normalizeTarget(m.text.substr(0, m.text.find('\t'))) == normalizeTarget(item))) {
                    click(cx(m.rect), cy(m.rect), false);
                    return;
                }
            }
            fail("no item " + item + " in the system menu");
        });
    } else if (cmd == "activate") {
        need(1, 1);
        for (const inspect::Window& win : inspect::windows())
            if (win.title == w[1]) {
                std::optional<geom::Rect> c = inspect::caption(win.handle);
                if (!c) fail("window \"" + w[1] + "\" has no caption");
                // The point of the caption nearest its middle that no other window covers.
                int y = cy(*c);
                for (int d = 0; d <= c->width() / 2; ++d)
                    for (int x : {cx(*c) - d, cx(*c) + d})
                        if (x >= c->left && x < c->right && inspect::windowAt(x, y) == win.handle) {
                            click(x, y, false);
                            return;
                        }
                fail("the caption of \"" + w[1] + "\" is covered");
            }
        fail("no window titled \"" + w[1] + "\"");
    } else if (cmd == "type") {
        need(1, 1);
        for (unsigned char ch : w[1]) {
            host::Event e{host::EventType::Char};
            e.ch = ch;
            push(e);
        }
    } else if (cmd == "key") {
        need(1, 1);
        keystroke(w[1]);
    } else if (cmd == "mouse") {
        need(3, 3);
        int x = 0, y = 0;
        if (!parseInt(w[2], x) || !parseInt(w[3], y)) fail("bad point " + w[2] + " " + w[3]);
        const std::string& a = w[1];
        if (a == "move") push({host::EventType::MouseMove, x, y});
        else if (a == "down") push({host::EventType::MouseDown, x, y});
        else if (a == "up") push({host::EventType::MouseUp, x, y});
        else if (a == "click" || a == "dblclick") click(x, y, a == "dblclick");
        else fail("unknown mouse action " + a);
    } else if (cmd == "drag") {
        need(4, 4);
        int p[4];
        for (int i = 0; i < 4; ++i)
            if (!parseInt(w[size_t(i) + 1], p[i])) fail("bad coordinate " + w[size_t(i) + 1]);
        push({host::EventType::MouseMove, p[0], p[1]});
        push({host::EventType::MouseDown, p[0], p[1]});
        for (int s = 1; s <= 4; ++s)
            push({host::EventType::MouseMove, p[0] + (p[2] - p[0]) * s / 4, p[1] + (p[3] - p[1]) * s / 4});
        push({host::EventType::MouseUp, p[2], p[3]});
    } else if (cmd == "dump") {
        need(0, 0);
        dumps_(dumpState());
    } else if (cmd == "screenshot") {
        need(1, 1);
        std::string error;
        if (!screen_) fail("nothing has been drawn yet");
        if (!host::writePng(w[1], *screen_, &error)) fail(error);
    } else if (cmd == "close") {
        need(0, 0);
        push({host::EventType::Close});
    } else {
        fail("unknown command \"" + cmd + "\"");
    }
}

bool Runner::waitEvent(host::Event& event, int) {
    for (;;) {
        if (!events_.empty()) {
            event = events_.front();
            events_.pop_front();
            return true;
        }
        if (!actions_.empty()) {
            Action a = std::move(actions_.front());
            actions_.pop_front();
            a();
            continue;
        }
        if (next_ >= lines_.size()) throw host::Stop{0};
        current_ = ++next_;
        std::string error;
        std::optional<std::vector<std::string>> words = splitLine(lines_[next_ - 1], &error);
        if (!words) fail(error);
        if (words->empty()) continue;
        // Each line starts a second after the last, so that separate clicks
        // are never taken for a double click.
        clock_ += 1000;
        runLine(*words);
    }
}

int Runner::finish() {
    for (size_t i = next_; i < lines_.size(); ++i) {
        std::optional<std::vector<std::string>> words = splitLine(lines_[i], nullptr);
        if (!words || !words->empty()) {
            current_ = i + 1;
            std::fprintf(stderr, "line %zu: the program has ended before the script\n", current_);
            return 2;
        }
    }
    return 0;
}

std::optional<std::vector<std::string>> readScript(const std::string& path, std::string* error) {
    constexpr size_t kMaxScript = size_t(1) << 30;
    std::vector<uint8_t> bytes;
    if (path == "-") {
        std::string why;
        if (!kernel::readAll(stdin, kMaxScript, bytes, &why)) {
            if (error) *error = "cannot read the script from standard input: " + why;
            return std::nullopt;
        }
    } else if (!kernel::readFile(path, kMaxScript, bytes, nullptr)) {
        if (error) *error = "cannot open script " + path;
        return std::nullopt;
    }
    // Lines end at each newline; a last line without one still counts.
    std::vector<std::string> lines;
    auto start = bytes.begin();
    while (start != bytes.end()) {
        auto end = std::find(start, bytes.end(), uint8_t('\n'));
        lines.emplace_back(start, end);
        start = end == bytes.end() ? end : end + 1;
    }
    return lines;
}

void writeDumpLine(const std::string& dump) {
    std::fwrite(dump.data(), 1, dump.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace headless
