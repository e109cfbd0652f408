// The desktop host: one SDL window showing the virtual screen through the
// window's own surface (no GL), scaled by a whole factor with square pixels
// and, in a window larger still, stretched by the remaining fraction with
// sharp edges, or smoothly down when the window is smaller than the screen;
// and the mouse, keyboard, text input and clipboard of the desktop.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/gdi/framebuffer.h"
#include "platform/host.h"
#include "scaling/scaling.h"
#include "sdl/bell.h"
#include "sdl/input_events.h"
#include "sdl/sdl_library.h"

namespace host {

class SdlHost final : public Host {
    struct Passkey {
        explicit Passkey() = default;
    };

public:
    // Loads SDL and opens the window. scale 0 chooses the largest whole factor
    // at which the window, with the frame the window manager gives it, fits
    // the desktop's usable area; a larger scale than fits is reduced to it,
    // with one line on standard error. Returns null, with the
    // reason in error when it is not null, when SDL cannot be loaded, there
    // is no display or the window cannot be made. What SDL and the libraries
    // it loads write to standard error while they look for a display is
    // dropped unless verbose, when it follows the reason (or, with a
    // display found, goes to standard error as it is).
    static std::unique_ptr<SdlHost> create(int screenWidth, int screenHeight, int scale, bool verbose,
                                           std::string* error);

    SdlHost(Passkey, SdlLibrary sdl, int screenWidth, int screenHeight);
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    bool waitEvent(Event& event, int timeoutMs) override;
    void present(const gdi::Framebuffer& screen) override;
    void attachScreen(gdi::Framebuffer* screen) override;
    uint32_t now() override;
    std::string clipboardText() override;
    void setClipboardText(std::string_view text) override;
    void beep() override;
    void setIcon(const gdi::Framebuffer& pixels, const std::vector<bool>& transparent) override;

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
    };

    using Viewport = scaling::Viewport;

    bool open(int scale, bool verbose, std::string* error);
    // The frame's width and height around the client area, as the window
    // manager reports it within waitMs (none at all when it gives the
    // window no frame, or there is no window manager). False where the
    // display cannot tell.
    bool frameSize(int& width, int& height, uint32_t waitMs) const;
    void toggleFullScreen();
    void translate(const SDL_Event& sdl);  // queues the program events an SDL event makes
    void queue(EventType type, uint32_t time);
    InputPlace inputPlace();  // the window now, as the next input event finds it
    Viewport viewport(const SDL_Surface& surface) const;
    // The window surface to draw into. While the screen is lent one, that
    // one: asking SDL again after a resize would free the screen's pixels.
    SDL_Surface* surface();
    // Lends the screen the surface's pixels when the surface shows them as
    // they are: the screen's size, 0x00RRGGBB, 32 bits.
    void lendIfFits(SDL_Surface& surface);
    void reclaim();  // the screen's pixels back in its own storage
    void invertLent();
    // Shows the frame, its colours XORed with invert: only the changed
    // rectangles (what was drawn since the last frame shown), unless the
    // surface does not hold that frame or the frame is inverted.
    void show(const gdi::Framebuffer& frame, gdi::Pixel invert, std::span<const geom::Rect> changed);
    void showRects(const gdi::Framebuffer& frame, gdi::Pixel invert, SDL_Surface& surface, const Viewport& view,
                   std::span<const geom::Rect> changed);
    void showShrunk(const gdi::Framebuffer& frame, gdi::Pixel invert, SDL_Surface& surface, const Viewport& view);
    // Ends the visual bell once its time is up; the time to wait until then,
    // or -1 when no flash is showing.
    int flashLeft();
    void showFraction(const gdi::Framebuffer& frame, gdi::Pixel invert, SDL_Surface& surface, const Viewport& view,
                      std::span<const geom::Rect> changed);

    const SdlLibrary sdl_;
    SdlSession session_;
    std::unique_ptr<SDL_Window, Deleter> window_;
    Bell bell_{sdl_};
    // Where there is no audio the bell is the screen shown inverted, until
    // this time; the event loop shows it again, never sleeping meanwhile.
    std::optional<uint32_t> flashEnds_;
    int screenWidth_, screenHeight_;
    gdi::Framebuffer* screen_ = nullptr;       // the platform's screen, while it has one
    SDL_Surface* lentTo_ = nullptr;            // the window surface whose pixels the screen holds, if any
    const gdi::Framebuffer* shown_ = nullptr;  // the platform's screen, for the visual bell and exposures
    SDL_Surface* drawn_ = nullptr;             // the window surface the last frame went into; SDL owns it
    bool whole_ = true;              // the next frame redraws the whole surface (new, resized, or after the bell)
    std::vector<SDL_Rect> changed_;  // reused for each frame's rectangles
    std::vector<uint32_t> row_;      // one scaled row, converted to a surface of another format
    scaling::FractionScaler fraction_;
    std::deque<Event> pending_;
};

}  // namespace host
