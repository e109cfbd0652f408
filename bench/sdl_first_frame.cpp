// The desktop host's start-up as a user sees it: the real program on the SDL
// host, ended as soon as its first frame is on the window. The platform asks
// its host for an event only once every window is painted and presented, so
// the first wait marks the first frame.
#include <iostream>
#include <memory>
#include <string>

#include "hosts/sdl/sdl_host.h"
#include "platform/run.h"

const kernel::ResourceTable& tolvaneResources();

namespace {

class FirstFrame final : public host::Host {
public:
    explicit FirstFrame(host::Host& inner) : inner_(inner) {}
    bool waitEvent(host::Event& event, int) override {
        event = host::quitEvent(0);
        return true;
    }
    void present(const gdi::Framebuffer& screen) override { inner_.present(screen); }
    uint32_t now() override { return inner_.now(); }
    std::string clipboardText() override { return inner_.clipboardText(); }
    void setClipboardText(std::string_view text) override { inner_.setClipboardText(text); }
    void beep() override {}

private:
    host::Host& inner_;
};

}  // namespace

int main(int, char** argv) {
    std::string error;
    std::unique_ptr<host::SdlHost> sdl = host::SdlHost::create(640, 480, 1, &error);
    if (!sdl) {
        std::cerr << "sdl_first_frame: " << error << "\n";
        return 1;
    }
    FirstFrame host(*sdl);
    platform::Program program{WinMain, &tolvaneResources(), argv[0]};
    return platform::run(host, program, {640, 480});
}
