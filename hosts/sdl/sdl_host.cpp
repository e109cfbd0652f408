#include "hosts/sdl/sdl_host.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "hosts/sdl/keymap.h"

namespace host {

namespace {

// Room the desktop's window frame and title bar take around the client area.
constexpr int kFrameAllowanceX = 16;
constexpr int kFrameAllowanceY = 48;
constexpr int kMaxWindowSide = 16384;
constexpr uint32_t kBellMs = 80;

bool fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

std::string sdlError(const SdlLibrary& sdl) { return sdl.GetError(); }

std::string noDisplay(const std::string& reason) {
    return "cannot open a display (SDL: " + reason +
           "); run with --headless --script FILE to use Tolvane without one";
}

// Without a window system SDL falls back to drivers that show nothing; a
// window there would wait for input nobody can give. They stay available
// when asked for by name in SDL_VIDEODRIVER.
bool drawsNowhere(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// The largest whole factor at which the window, with its frame, fits the
// desktop's usable area.
int fittingScale(const SdlLibrary& sdl, int width, int height) {
    SDL_Rect usable;
    if (sdl.GetDisplayUsableBounds(0, &usable) != 0) return 1;
    const int scale = std::min((usable.w - kFrameAllowanceX) / width, (usable.h - kFrameAllowanceY) / height);
    return std::max(1, scale);
}

// Where the screen sits in the window's drawable area: the largest whole
// scale that fits, centred, the rest left black.
struct Viewport {
    int x, y, scale;
};

Viewport fitViewport(int outWidth, int outHeight, int width, int height) {
    const int scale = std::max(1, std::min(outWidth / width, outHeight / height));
    return {std::max(0, (outWidth - width * scale) / 2), std::max(0, (outHeight - height * scale) / 2),
            scale};
}

void setModifiers(Event& event, SDL_Keymod mod) {
    event.shift = (mod & KMOD_SHIFT) != 0;
    event.ctrl = (mod & KMOD_CTRL) != 0;
    event.alt = (mod & KMOD_ALT) != 0;
}

}  // namespace

SdlHost::SdlSession::~SdlSession() { sdl.Quit(); }

void SdlHost::Deleter::operator()(SDL_Window* window) const { sdl->DestroyWindow(window); }
void SdlHost::Deleter::operator()(SDL_Renderer* renderer) const { sdl->DestroyRenderer(renderer); }
void SdlHost::Deleter::operator()(SDL_Texture* texture) const { sdl->DestroyTexture(texture); }

SdlHost::SdlHost(Passkey, SdlLibrary sdl, int screenWidth, int screenHeight)
    : sdl_(sdl),
      session_(sdl_),
      window_(nullptr, Deleter{&sdl_}),
      renderer_(nullptr, Deleter{&sdl_}),
      texture_(nullptr, Deleter{&sdl_}),
      screenWidth_(screenWidth),
      screenHeight_(screenHeight) {}

std::unique_ptr<SdlHost> SdlHost::create(int screenWidth, int screenHeight, int scale, std::string* error) {
    if (screenWidth <= 0 || screenHeight <= 0 || scale < 0) {
        fail(error, "invalid screen size or scale");
        return nullptr;
    }
    std::string loadError;
    std::optional<SdlLibrary> sdl = SdlLibrary::open(&loadError);
    if (!sdl) {
        fail(error, noDisplay(loadError));
        return nullptr;
    }
    auto host = std::make_unique<SdlHost>(Passkey{}, *sdl, screenWidth, screenHeight);
    if (!host->open(scale, error)) return nullptr;
    return host;
}

bool SdlHost::open(int scale, std::string* error) {
    sdl_.SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");  // a dialog program, not a game
    sdl_.SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    sdl_.SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");  // closing the window gives one Close, not two
    sdl_.SetHint(SDL_HINT_WINDOWS_NO_CLOSE_ON_ALT_F4, "1");  // the program's system menu handles Alt+F4
    if (sdl_.Init(SDL_INIT_VIDEO) != 0) return fail(error, noDisplay(sdlError(sdl_)));
    if (drawsNowhere(sdl_.GetCurrentVideoDriver()) && !sdl_.getenv("SDL_VIDEODRIVER"))
        return fail(error, noDisplay("no window system found"));

    if (scale == 0) scale = fittingScale(sdl_, screenWidth_, screenHeight_);
    if (scale > kMaxWindowSide / screenWidth_ || scale > kMaxWindowSide / screenHeight_)
        return fail(error, "the window would be too large at scale " + std::to_string(scale));

    window_.reset(sdl_.CreateWindow("Tolvane", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   screenWidth_ * scale, screenHeight_ * scale, SDL_WINDOW_RESIZABLE));
    if (!window_) return fail(error, "cannot create the window (SDL: " + sdlError(sdl_) + ")");
    renderer_.reset(sdl_.CreateRenderer(window_.get(), -1, 0));
    if (!renderer_) return fail(error, "cannot draw into the window (SDL: " + sdlError(sdl_) + ")");
    if (!show(gdi::Framebuffer(screenWidth_, screenHeight_))) return fail(error, "cannot make the screen texture (SDL: " + sdlError(sdl_) + ")");
    sdl_.StartTextInput();
    return true;
}

bool SdlHost::waitEvent(Event& event, int timeoutMs) {
    const uint32_t start = sdl_.GetTicks();
    while (pending_.empty()) {
        SDL_Event sdl;
        if (timeoutMs < 0) {
            if (!sdl_.WaitEvent(&sdl)) return false;  // only when SDL's event queue is gone
        } else {
            const int64_t left = int64_t(timeoutMs) - int64_t(sdl_.GetTicks() - start);
            if (!sdl_.WaitEventTimeout(&sdl, int(std::max<int64_t>(0, left)))) return false;
        }
        translate(sdl);
    }
    event = pending_.front();
    pending_.pop_front();
    return true;
}

void SdlHost::translate(const SDL_Event& sdl) {
    const uint32_t time = sdl.common.timestamp;
    switch (sdl.type) {
    case SDL_QUIT:
        queue(EventType::Close, time);
        break;
    case SDL_WINDOWEVENT:
        switch (sdl.window.event) {
        case SDL_WINDOWEVENT_CLOSE: queue(EventType::Close, time); break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED: render(); break;
        default: break;
        }
        break;
    case SDL_MOUSEMOTION:
        queueMouse(EventType::MouseMove, sdl.motion.x, sdl.motion.y, Button::Left, time);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (sdl.button.button != SDL_BUTTON_LEFT && sdl.button.button != SDL_BUTTON_RIGHT) break;
        const EventType type = sdl.type == SDL_MOUSEBUTTONDOWN ? EventType::MouseDown : EventType::MouseUp;
        const Button button = sdl.button.button == SDL_BUTTON_LEFT ? Button::Left : Button::Right;
        queueMouse(type, sdl.button.x, sdl.button.y, button, time);
        break;
    }
    case SDL_MOUSEWHEEL: {
        const int notches = sdl.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -sdl.wheel.y : sdl.wheel.y;
        int x = 0, y = 0;
        sdl_.GetMouseState(&x, &y);
        for (int i = 0; i < std::abs(notches); ++i)
            queueMouse(EventType::MouseWheel, x, y, Button::Left, time).wheel = notches > 0 ? 1 : -1;
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const SDL_Keysym& keysym = sdl.key.keysym;
        const int key = virtualKeyFromSdl(keysym.sym, keysym.scancode, (keysym.mod & KMOD_NUM) != 0);
        if (key == 0) break;
        Event& event = queue(sdl.type == SDL_KEYDOWN ? EventType::KeyDown : EventType::KeyUp, time);
        event.key = key;
        setModifiers(event, SDL_Keymod(keysym.mod));
        break;
    }
    case SDL_TEXTINPUT:
        queueText(sdl.text.text, time);
        break;
    default:
        break;
    }
}

Event& SdlHost::queue(EventType type, uint32_t time) {
    Event& event = pending_.emplace_back();
    event.type = type;
    event.time = time;
    return event;
}

Event& SdlHost::queueMouse(EventType type, int windowX, int windowY, Button button, uint32_t time) {
    // Mouse positions come in window coordinates, which on a high-density
    // display differ from the drawable's pixels.
    int windowWidth = 0, windowHeight = 0, outWidth = 0, outHeight = 0;
    sdl_.GetWindowSize(window_.get(), &windowWidth, &windowHeight);
    sdl_.GetRendererOutputSize(renderer_.get(), &outWidth, &outHeight);
    const int64_t px = windowWidth > 0 ? int64_t(windowX) * outWidth / windowWidth : windowX;
    const int64_t py = windowHeight > 0 ? int64_t(windowY) * outHeight / windowHeight : windowY;
    const Viewport view = fitViewport(outWidth, outHeight, screenWidth_, screenHeight_);

    Event& event = queue(type, time);
    event.x = int(std::clamp<int64_t>((px - view.x) / view.scale, 0, screenWidth_ - 1));
    event.y = int(std::clamp<int64_t>((py - view.y) / view.scale, 0, screenHeight_ - 1));
    event.button = button;
    setModifiers(event, sdl_.GetModState());
    return event;
}

void SdlHost::queueText(const char* utf8, uint32_t time) {
    // X11 also types the letter of an Alt combination, where Windows types
    // nothing. The right Alt is left alone: on many layouts it is AltGr.
    const SDL_Keymod mod = sdl_.GetModState();
    if ((mod & KMOD_LALT) && !(mod & KMOD_CTRL)) return;
    for (char c : utf8ToCp1252(utf8)) {
        const auto ch = static_cast<unsigned char>(c);
        if (ch < 0x20 || ch == 0x7F) continue;  // the platform makes control characters from KeyDown
        Event& event = queue(EventType::Char, time);
        event.ch = ch;
        setModifiers(event, mod);
    }
}

void SdlHost::present(const gdi::Framebuffer& screen) {
    const bool valid = screen.width > 0 && screen.height > 0 &&
                       screen.pixels.size() == size_t(screen.width) * size_t(screen.height);
    if (!valid) return;
    shown_ = &screen;
    show(screen);
}

bool SdlHost::show(const gdi::Framebuffer& frame) {
    if (!texture_ || frame.width != screenWidth_ || frame.height != screenHeight_) {
        texture_.reset(sdl_.CreateTexture(renderer_.get(), SDL_PIXELFORMAT_XRGB8888,
                                         SDL_TEXTUREACCESS_STREAMING, frame.width, frame.height));
        if (!texture_) return false;
        sdl_.SetTextureScaleMode(texture_.get(), SDL_ScaleModeNearest);
        screenWidth_ = frame.width;
        screenHeight_ = frame.height;
    }
    sdl_.UpdateTexture(texture_.get(), nullptr, frame.pixels.data(), frame.width * int(sizeof(gdi::Pixel)));
    render();
    return true;
}

void SdlHost::render() {
    sdl_.SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
    sdl_.RenderClear(renderer_.get());
    if (texture_) {
        int outWidth = 0, outHeight = 0;
        sdl_.GetRendererOutputSize(renderer_.get(), &outWidth, &outHeight);
        const Viewport view = fitViewport(outWidth, outHeight, screenWidth_, screenHeight_);
        const SDL_Rect target{view.x, view.y, screenWidth_ * view.scale, screenHeight_ * view.scale};
        sdl_.RenderCopy(renderer_.get(), texture_.get(), nullptr, &target);
    }
    sdl_.RenderPresent(renderer_.get());
}

uint32_t SdlHost::now() { return sdl_.GetTicks(); }

std::string SdlHost::clipboardText() {
    char* utf8 = sdl_.GetClipboardText();
    if (!utf8) return {};
    std::string text = utf8ToCp1252(utf8);
    sdl_.free(utf8);
    return text;
}

void SdlHost::setClipboardText(std::string_view text) { sdl_.SetClipboardText(cp1252ToUtf8(text).c_str()); }

void SdlHost::beep() {
    if (!shown_) return;
    gdi::Framebuffer inverted = *shown_;
    for (gdi::Pixel& p : inverted.pixels) p ^= 0x00FFFFFF;
    show(inverted);
    sdl_.Delay(kBellMs);
    show(*shown_);
}

}  // namespace host
