// The desktop host: one SDL window showing the virtual screen, scaled by a
// whole factor with square pixels, and the mouse, keyboard, text input and
// clipboard of the desktop.
#pragma once

#include <deque>
#include <memory>
#include <string>

#include "hosts/sdl/sdl_library.h"
#include "platform/gdi/framebuffer.h"
#include "platform/host.h"

namespace host {

class SdlHost final : public Host {
    struct Passkey {
        explicit Passkey() = default;
    };

public:
    // Loads SDL and opens the window. scale 0 chooses the largest whole factor
    // at which the window fits the desktop. Returns null, with the reason in
    // error when it is not null, when SDL cannot be loaded, there is no
    // display or the window cannot be made.
    static std::unique_ptr<SdlHost> create(int screenWidth, int screenHeight, int scale, std::string* error);

    SdlHost(Passkey, SdlLibrary sdl, int screenWidth, int screenHeight);
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    bool waitEvent(Event& event, int timeoutMs) override;
    void present(const gdi::Framebuffer& screen) override;
    uint32_t now() override;
    std::string clipboardText() override;
    void setClipboardText(std::string_view text) override;
    void beep() override;

private:
    // Shuts SDL down after every other member has released its SDL object.
    struct SdlSession {
        explicit SdlSession(const SdlLibrary& library) : sdl(library) {}
        SdlSession(const SdlSession&) = delete;
        SdlSession& operator=(const SdlSession&) = delete;
        ~SdlSession();
        const SdlLibrary& sdl;
    };
    struct Deleter {
        const SdlLibrary* sdl;
        void operator()(SDL_Window* window) const;
        void operator()(SDL_Renderer* renderer) const;
        void operator()(SDL_Texture* texture) const;
    };

    bool open(int scale, std::string* error);
    void translate(const SDL_Event& sdl);  // queues the program events an SDL event makes
    Event& queue(EventType type, uint32_t time);
    Event& queueMouse(EventType type, int windowX, int windowY, Button button, uint32_t time);
    void queueText(const char* utf8, uint32_t time);
    bool show(const gdi::Framebuffer& frame);  // uploads and renders a frame
    void render();                             // draws the texture into the window

    const SdlLibrary sdl_;
    SdlSession session_;
    std::unique_ptr<SDL_Window, Deleter> window_;
    std::unique_ptr<SDL_Renderer, Deleter> renderer_;
    std::unique_ptr<SDL_Texture, Deleter> texture_;
    int screenWidth_, screenHeight_;
    const gdi::Framebuffer* shown_ = nullptr;  // the platform's screen, for the visual bell
    std::deque<Event> pending_;
};

}  // namespace host
