#include "sdl/sdl_host.h"

#include <unistd.h>
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "sdl/input_events.h"
#include "sdl/x11_errors.h"
#include "text/cp1252.h"
#include "text/line_ends.h"

namespace host {

namespace {

// Room a window frame and title bar typically take around the client area,
// for when the window manager does not say.
constexpr int kFrameAllowanceX = 16;
constexpr int kFrameAllowanceY = 48;
constexpr int kMaxWindowSide = 16384;
// How long a new window waits for the window manager to tell its frame.
constexpr uint32_t kFrameWaitMs = 300;
constexpr uint32_t kFramePollMs = 5;
constexpr uint32_t kBellMs = 80;
constexpr gdi::Pixel kInverted = 0x00FFFFFF;
// The window may be made as small as half the screen each way, where the
// screen, shrunk, can still be read.
constexpr int kMinimumDivisor = 2;
// The window's class on X11 and its app id on Wayland, which the desktop
// entry's StartupWMClass names so that a taskbar finds the entry's icon.
constexpr const char* kWindowClass = "org.tolvane.Tolvane";

bool fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

std::string sdlError(const SdlLibrary& sdl) { return sdl.GetError(); }

std::string noDisplay(const std::string& reason) {
    return "cannot open a display (SDL: " + reason + "); run with --headless --script FILE to use Tolvane without one";
}

// The displays SDL tries, as the environment names them.
std::string displaysTried() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    std::string tried =
        x11 && *x11 ? "X11 display \"" + std::string(x11) + "\"" : "no X11 display (DISPLAY is not set)";
    if (wayland && *wayland) tried += ", Wayland display \"" + std::string(wayland) + "\"";
    return tried;
}

// Holds what SDL and the libraries it loads write to standard error while
// they look for a display (Wayland's complaint about XDG_RUNTIME_DIR, say),
// so that a failure is told in the program's one line, with theirs after it
// only when asked for.
class StderrHeld {
public:
    StderrHeld() {
        std::fflush(stderr);
        file_ = std::tmpfile();
        saved_ = file_ ? dup(STDERR_FILENO) : -1;
        if (saved_ >= 0 && dup2(fileno(file_), STDERR_FILENO) < 0) {
            close(saved_);
            saved_ = -1;
        }
    }
    StderrHeld(const StderrHeld&) = delete;
    StderrHeld& operator=(const StderrHeld&) = delete;
    ~StderrHeld() { std::fputs(release().c_str(), stderr); }

    // Gives standard error back and returns what was written meanwhile.
    std::string release() {
        std::string text;
        if (saved_ >= 0) {
            std::fflush(stderr);
            dup2(saved_, STDERR_FILENO);
            close(saved_);
            saved_ = -1;
            std::rewind(file_);
            char buf[512];
            for (size_t n; (n = std::fread(buf, 1, sizeof buf, file_)) > 0;) text.append(buf, n);
        }
        if (file_) std::fclose(file_);
        file_ = nullptr;
        return text;
    }

private:
    std::FILE* file_ = nullptr;
    int saved_ = -1;
};

// Without a window system SDL falls back to drivers that show nothing; a
// window there would wait for input nobody can give. They stay available
// when asked for by name in SDL_VIDEODRIVER.
bool drawsNowhere(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// A screen pixel in a 32-bit surface's format.
uint32_t packed(const SDL_PixelFormat& f, gdi::Pixel p) {
    return (((p >> 16) & 255u) << f.Rshift) | (((p >> 8) & 255u) << f.Gshift) | ((p & 255u) << f.Bshift) | f.Amask;
}

uint32_t* surfaceRow(SDL_Surface& surface, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface.pixels) + ptrdiff_t(y) * surface.pitch);
}

// Locks a surface that needs it for as long as its pixels are written.
class SurfaceLock {
public:
    SurfaceLock(const SdlLibrary& sdl, SDL_Surface& surface) : sdl_(sdl), surface_(surface) {
        locked_ = !SDL_MUSTLOCK(&surface) || sdl.LockSurface(&surface) == 0;
    }
    SurfaceLock(const SurfaceLock&) = delete;
    SurfaceLock& operator=(const SurfaceLock&) = delete;
    ~SurfaceLock() {
        if (locked_ && SDL_MUSTLOCK(&surface_)) sdl_.UnlockSurface(&surface_);
    }
    bool locked() const { return locked_; }

private:
    const SdlLibrary& sdl_;
    SDL_Surface& surface_;
    bool locked_;
};

}  // namespace

SdlHost::SdlSession::~SdlSession() { sdl.Quit(); }

void SdlHost::Deleter::operator()(SDL_Window* window) const { sdl->DestroyWindow(window); }

SdlHost::SdlHost(Passkey, SdlLibrary sdl, int screenWidth, int screenHeight)
    : sdl_(sdl),
      session_(sdl_),
      window_(nullptr, Deleter{&sdl_}),
      screenWidth_(screenWidth),
      screenHeight_(screenHeight) {}

std::unique_ptr<SdlHost> SdlHost::create(int screenWidth, int screenHeight, int scale, bool verbose,
                                         std::string* error) {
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
    if (!host->open(scale, verbose, error)) return nullptr;
    return host;
}

bool SdlHost::open(int scale, bool verbose, std::string* error) {
    sdl_.SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");  // a dialog program, not a game
    sdl_.SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    sdl_.SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");   // closing the window gives one Close, not two
    sdl_.SetHint(SDL_HINT_WINDOWS_NO_CLOSE_ON_ALT_F4, "1");  // the program's system menu handles Alt+F4
    // The window surface stays in memory and goes to the display as it is;
    // left to itself SDL would put it behind an OpenGL texture.
    sdl_.SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The window system already gives a window the pointer's moves and its
    // release while a button is held on it. SDL's own capture of the mouse
    // at each press left X events queued and unread: their input lost, and
    // some 1.8 KB a click held for good
    // (WindowTest.FloodsOfInputAreTakenAsTheyComeInFlatMemory).
    sdl_.SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
    sdl_.SetHint(SDL_HINT_APP_NAME, kWindowClass);
    setenv("SDL_VIDEO_X11_WMCLASS", kWindowClass, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", kWindowClass, 0);

    if (std::getenv("DISPLAY")) ignoreLateWakeupErrors();
    StderrHeld held;
    std::string reason;
    if (sdl_.Init(SDL_INIT_VIDEO) != 0) reason = sdlError(sdl_);
    else if (drawsNowhere(sdl_.GetCurrentVideoDriver()) && !sdl_.getenv("SDL_VIDEODRIVER"))
        reason = "no window system found";
    std::string theirs = held.release();
    if (!reason.empty()) {
        while (!theirs.empty() && theirs.back() == '\n') theirs.pop_back();
        const bool said = verbose && !theirs.empty();
        return fail(error, noDisplay(reason + "; tried " + displaysTried()) + (said ? "\n" + theirs : ""));
    }
    if (verbose) std::fputs(theirs.c_str(), stderr);

    // The window opens at the scale that fits with no frame (or the one
    // asked for, if smaller); once shown it learns its real frame and takes
    // the scale that fits with that, so that without a frame it opens as it
    // stays.
    SDL_Rect usable{};
    const bool measured = sdl_.GetDisplayUsableBounds(0, &usable) == 0;
    auto fitting = [&](int frameWidth, int frameHeight) {
        return measured
                   ? scaling::fittingScale(usable.w, usable.h, frameWidth, frameHeight, screenWidth_, screenHeight_)
                   : 1;
    };
    const int first = scale == 0 ? fitting(0, 0) : std::min(scale, fitting(0, 0));
    if (first > kMaxWindowSide / screenWidth_ || first > kMaxWindowSide / screenHeight_)
        return fail(error, "the window would be too large at scale " + std::to_string(first));

    window_.reset(sdl_.CreateWindow("Tolvane", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, screenWidth_ * first,
                                    screenHeight_ * first, SDL_WINDOW_RESIZABLE));
    if (!window_) return fail(error, "cannot create the window (SDL: " + sdlError(sdl_) + ")");
    // The wait for a frame that is not there (no window manager) is spent
    // only where the frame decides the scale.
    int frameWidth = 0, frameHeight = 0;
    const bool decides = fitting(kFrameAllowanceX, kFrameAllowanceY) != fitting(0, 0) &&
                         (scale == 0 || scale > fitting(kFrameAllowanceX, kFrameAllowanceY));
    if (!frameSize(frameWidth, frameHeight, decides ? kFrameWaitMs : 0)) {
        frameWidth = kFrameAllowanceX;
        frameHeight = kFrameAllowanceY;
    }
    const int fits = fitting(frameWidth, frameHeight);
    if (scale == 0) {
        scale = fits;
    } else if (scale > fits) {
        std::fprintf(stderr, "tolvane: scale %d does not fit the display; using scale %d\n", scale, fits);
        scale = fits;
    }
    if (scale != first) {
        sdl_.SetWindowSize(window_.get(), screenWidth_ * scale, screenHeight_ * scale);
        sdl_.SetWindowPosition(window_.get(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    sdl_.SetWindowMinimumSize(window_.get(), std::max(1, screenWidth_ / kMinimumDivisor),
                              std::max(1, screenHeight_ / kMinimumDivisor));
    if (!sdl_.GetWindowSurface(window_.get()))
        return fail(error, "cannot draw into the window (SDL: " + sdlError(sdl_) + ")");
    sdl_.StartTextInput();
    return true;
}

bool SdlHost::frameSize(int& width, int& height, uint32_t waitMs) const {
    // A window manager sets the frame's extents a moment after the window is
    // mapped; SDL reads them while it takes in events, which stay queued.
    const uint32_t start = sdl_.GetTicks();
    for (;;) {
        int top = 0, left = 0, bottom = 0, right = 0;
        if (sdl_.GetWindowBordersSize(window_.get(), &top, &left, &bottom, &right) != 0) return false;
        width = left + right;
        height = top + bottom;
        // No frame by the end of the wait: no window manager, or one that
        // draws none.
        if (width > 0 || height > 0 || sdl_.GetTicks() - start >= waitMs) return true;
        sdl_.PumpEvents();
        sdl_.Delay(kFramePollMs);
    }
}

// F11, as in most desktop programs; the window manager's own full screen
// comes as a resize like any other.
void SdlHost::toggleFullScreen() {
    const bool full = (sdl_.GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
    sdl_.SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool SdlHost::waitEvent(Event& event, int timeoutMs) {
    const uint32_t start = sdl_.GetTicks();
    while (pending_.empty()) {
        SDL_Event sdl;
        const int flash = flashLeft();
        int64_t left = timeoutMs < 0 ? -1 : std::max<int64_t>(0, int64_t(timeoutMs) - int64_t(sdl_.GetTicks() - start));
        // A flash showing ends in time, whatever else is awaited.
        const bool forFlash = flash >= 0 && (left < 0 || flash < left);
        if (forFlash) left = flash;
        if (left < 0) {
            if (!sdl_.WaitEvent(&sdl)) return false;  // only when SDL's event queue is gone
        } else if (!sdl_.WaitEventTimeout(&sdl, int(left))) {
            if (forFlash) continue;
            return false;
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
                case SDL_WINDOWEVENT_CLOSE:
                    queue(EventType::Close, time);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // SDL frees the old surface when it is next asked for one: the
                    // screen takes its pixels back first.
                    reclaim();
                    if (SDL_Surface* fresh = sdl_.GetWindowSurface(window_.get()); fresh && screen_) lendIfFits(*fresh);
                    whole_ = true;
                    if (shown_) show(*shown_, 0, {});
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    // The surface still holds the frame; the display lost its copy.
                    if (shown_ && !whole_) sdl_.UpdateWindowSurface(window_.get());
                    else if (shown_)
                        show(*shown_, 0, {});
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // F11 alone is the host's: the window goes to full screen and back.
            if (sdl.key.keysym.sym == SDLK_F11 && !(sdl.key.keysym.mod & (KMOD_SHIFT | KMOD_CTRL | KMOD_ALT))) {
                if (sdl.type == SDL_KEYDOWN && !sdl.key.repeat) toggleFullScreen();
                break;
            }
            translateInput(sdl, inputPlace(), pending_);
            break;
        default:
            translateInput(sdl, inputPlace(), pending_);
            break;
    }
}

void SdlHost::queue(EventType type, uint32_t time) {
    Event& event = pending_.emplace_back();
    event.type = type;
    event.time = time;
}

InputPlace SdlHost::inputPlace() {
    InputPlace place;
    place.screenWidth = screenWidth_;
    place.screenHeight = screenHeight_;
    sdl_.GetWindowSize(window_.get(), &place.windowWidth, &place.windowHeight);
    if (SDL_Surface* surface = this->surface()) {
        place.surfaceWidth = surface->w;
        place.surfaceHeight = surface->h;
    }
    place.mod = sdl_.GetModState();
    sdl_.GetMouseState(&place.mouseX, &place.mouseY);
    return place;
}

void SdlHost::present(const gdi::Framebuffer& screen) {
    const bool valid = screen.width > 0 && screen.height > 0 &&
                       (screen.lent() || screen.pixels.size() == size_t(screen.width) * size_t(screen.height));
    if (!valid) return;
    if (lentTo_ && &screen != screen_) reclaim();  // another frame goes where the screen's pixels are
    if (screen.width != screenWidth_ || screen.height != screenHeight_) {
        screenWidth_ = screen.width;
        screenHeight_ = screen.height;
        whole_ = true;
    }
    shown_ = &screen;
    // A frame drawn while the bell flashes is shown inverted until the flash ends.
    show(screen, flashEnds_ ? kInverted : 0, screen.damage.rects());
}

SdlHost::Viewport SdlHost::viewport(const SDL_Surface& surface) const {
    return scaling::viewportIn(surface.w, surface.h, screenWidth_, screenHeight_);
}

void SdlHost::attachScreen(gdi::Framebuffer* screen) {
    reclaim();
    screen_ = screen;
    if (!screen) {
        shown_ = nullptr;
        return;
    }
    if (SDL_Surface* s = surface()) lendIfFits(*s);
}

SDL_Surface* SdlHost::surface() { return lentTo_ ? lentTo_ : sdl_.GetWindowSurface(window_.get()); }

void SdlHost::lendIfFits(SDL_Surface& surface) {
    const SDL_PixelFormat& f = *surface.format;
    const bool fits = surface.w == screen_->width && surface.h == screen_->height && f.BytesPerPixel == 4 &&
                      f.Rshift == 16 && f.Gshift == 8 && f.Bshift == 0 && f.Amask == 0 && surface.pitch > 0 &&
                      surface.pitch % 4 == 0 && screen_->width == screenWidth_ && screen_->height == screenHeight_;
    if (!fits) return;
    // Held locked for as long as the screen draws there.
    if (SDL_MUSTLOCK(&surface) && sdl_.LockSurface(&surface) != 0) return;
    screen_->lend(static_cast<gdi::Pixel*>(surface.pixels), size_t(surface.pitch) / 4);
    lentTo_ = &surface;
    drawn_ = &surface;
    whole_ = true;
}

void SdlHost::reclaim() {
    if (!lentTo_) return;
    screen_->reclaim();
    if (SDL_MUSTLOCK(lentTo_)) sdl_.UnlockSurface(lentTo_);
    lentTo_ = nullptr;
    drawn_ = nullptr;  // the surface no longer holds the frame as drawn
    whole_ = true;
}

void SdlHost::invertLent() {
    for (int y = 0; y < screen_->height; ++y)
        for (gdi::Pixel *p = screen_->row(y), *end = p + screen_->width; p != end; ++p) *p ^= kInverted;
}

void SdlHost::show(const gdi::Framebuffer& frame, gdi::Pixel invert, std::span<const geom::Rect> changed) {
    if (lentTo_) {
        // The surface holds the screen itself: only the damage is sent.
        if (whole_ || invert != 0) {
            if (invert != 0) invertLent();
            sdl_.UpdateWindowSurface(window_.get());
            if (invert != 0) invertLent();  // the screen as drawn again; the window shows it inverted
            whole_ = invert != 0;
            return;
        }
        changed_.clear();
        for (const geom::Rect& c : changed) {
            const geom::Rect r = geom::intersect(c, {0, 0, frame.width, frame.height});
            if (!r.empty()) changed_.push_back({r.left, r.top, r.width(), r.height()});
        }
        if (!changed_.empty()) sdl_.UpdateWindowSurfaceRects(window_.get(), changed_.data(), int(changed_.size()));
        return;
    }
    SDL_Surface* surface = this->surface();
    if (!surface || surface->w <= 0 || surface->h <= 0) {
        whole_ = true;  // nothing was shown: the next frame goes whole
        return;
    }
    if (surface != drawn_) whole_ = true;
    const geom::Rect all{0, 0, frame.width, frame.height};
    if (whole_ || invert != 0) changed = std::span(&all, 1);
    {
        SurfaceLock lock(sdl_, *surface);
        if (!lock.locked()) {
            whole_ = true;
            return;
        }
        const Viewport view = viewport(*surface);
        if (whole_) sdl_.FillRect(surface, nullptr, sdl_.MapRGB(surface->format, 0, 0, 0));
        if (view.scale == 0) showShrunk(frame, invert, *surface, view);
        else if (view.fraction)
            showFraction(frame, invert, *surface, view, changed);
        else
            showRects(frame, invert, *surface, view, changed);
    }
    if (whole_) sdl_.UpdateWindowSurface(window_.get());
    else if (!changed_.empty())
        sdl_.UpdateWindowSurfaceRects(window_.get(), changed_.data(), int(changed_.size()));
    drawn_ = surface;
    // An inverted frame leaves the surface unlike the screen everywhere.
    whole_ = invert != 0;
}

void SdlHost::showRects(const gdi::Framebuffer& frame, gdi::Pixel invert, SDL_Surface& surface, const Viewport& view,
                        std::span<const geom::Rect> changed) {
    // Each rectangle is written scaled into the surface and sent; a surface
    // of 32 bits a pixel is written where it stands, any other format
    // through one converted row.
    const SDL_PixelFormat& format = *surface.format;
    const bool direct = format.BytesPerPixel == 4;
    const int s = view.scale;
    // Most surfaces hold pixels as the screen does (0x00RRGGBB, perhaps with
    // alpha): a pixel is then written without repacking.
    const bool sameLayout = direct && format.Rshift == 16 && format.Gshift == 8 && format.Bshift == 0;
    auto pack = [&](gdi::Pixel p) { return sameLayout ? (p ^ invert) | format.Amask : packed(format, p ^ invert); };
    changed_.clear();
    for (const geom::Rect& c : changed) {
        const geom::Rect r = geom::intersect(c, {0, 0, frame.width, frame.height});
        if (r.empty()) continue;
        const size_t bytes = size_t(r.width()) * size_t(s) * format.BytesPerPixel;
        for (int row = r.top; row < r.bottom; ++row) {
            const gdi::Pixel* src = frame.row(row);
            uint8_t* first = reinterpret_cast<uint8_t*>(surfaceRow(surface, view.y + row * s)) +
                             size_t(view.x + r.left * s) * format.BytesPerPixel;
            uint32_t* out = direct ? reinterpret_cast<uint32_t*>(first) : nullptr;
            if (!direct) {
                row_.resize(size_t(r.width()) * size_t(s));
                out = row_.data();
            }
            for (int x = r.left; x < r.right; ++x) {
                const uint32_t p = direct ? pack(src[x]) : (src[x] ^ invert);
                for (int k = 0; k < s; ++k) *out++ = p;
            }
            if (!direct)
                sdl_.ConvertPixels(r.width() * s, 1, SDL_PIXELFORMAT_XRGB8888, row_.data(), 0, format.format, first,
                                   surface.pitch);
            for (int k = 1; k < s; ++k) std::memcpy(first + ptrdiff_t(k) * surface.pitch, first, bytes);
        }
        changed_.push_back({view.x + r.left * s, view.y + r.top * s, r.width() * s, r.height() * s});
    }
}

void SdlHost::showShrunk(const gdi::Framebuffer& frame, gdi::Pixel invert, SDL_Surface& surface, const Viewport& view) {
    // Each pixel of the window is the average of the screen pixels it covers.
    const SDL_PixelFormat& format = *surface.format;
    row_.resize(size_t(view.width));
    for (int ty = 0; ty < view.height; ++ty) {
        const int y0 = int(int64_t(ty) * frame.height / view.height);
        const int y1 = std::max(y0 + 1, int(int64_t(ty + 1) * frame.height / view.height));
        for (int tx = 0; tx < view.width; ++tx) {
            const int x0 = int(int64_t(tx) * frame.width / view.width);
            const int x1 = std::max(x0 + 1, int(int64_t(tx + 1) * frame.width / view.width));
            uint32_t r = 0, g = 0, b = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    const gdi::Pixel p = frame.at(x, y) ^ invert;
                    r += (p >> 16) & 255u;
                    g += (p >> 8) & 255u;
                    b += p & 255u;
                }
            const uint32_t n = uint32_t((y1 - y0) * (x1 - x0));
            row_[size_t(tx)] = gdi::rgbPixel(int((r + n / 2) / n), int((g + n / 2) / n), int((b + n / 2) / n));
        }
        uint8_t* first =
            reinterpret_cast<uint8_t*>(surfaceRow(surface, view.y + ty)) + size_t(view.x) * format.BytesPerPixel;
        if (format.BytesPerPixel == 4) {
            uint32_t* out = reinterpret_cast<uint32_t*>(first);
            for (int tx = 0; tx < view.width; ++tx) out[tx] = packed(format, row_[size_t(tx)]);
        } else {
            sdl_.ConvertPixels(view.width, 1, SDL_PIXELFORMAT_XRGB8888, row_.data(), 0, format.format, first,
                               surface.pitch);
        }
    }
    whole_ = true;  // sent whole
}

void SdlHost::showFraction(const gdi::Framebuffer& frame, gdi::Pixel invert, SDL_Surface& surface, const Viewport& view,
                           std::span<const geom::Rect> changed) {
    // Each rectangle is drawn again where its filtered pixels reach: into the
    // surface where it holds pixels as the screen does, else through a
    // buffer converted to the surface's format.
    const SDL_PixelFormat& format = *surface.format;
    const bool sameLayout = format.BytesPerPixel == 4 && format.Rshift == 16 && format.Gshift == 8 &&
                            format.Bshift == 0 && surface.pitch % 4 == 0;
    const scaling::FractionScaler::Source source{frame.row(0), frame.stride(), frame.width, frame.height};
    changed_.clear();
    for (const geom::Rect& c : changed) {
        const geom::Rect r = geom::intersect(c, {0, 0, frame.width, frame.height});
        if (r.empty()) continue;
        const geom::Rect area = scaling::clientRectOf(view, r, frame.width, frame.height);
        if (area.empty()) continue;
        if (sameLayout) {
            fraction_.draw(source, view, area, invert, format.Amask,
                           {surfaceRow(surface, 0), size_t(surface.pitch) / 4, 0, 0});
        } else {
            row_.resize(size_t(area.width()) * size_t(area.height()));
            fraction_.draw(source, view, area, invert, 0, {row_.data(), size_t(area.width()), area.left, area.top});
            uint8_t* first =
                reinterpret_cast<uint8_t*>(surfaceRow(surface, area.top)) + size_t(area.left) * format.BytesPerPixel;
            sdl_.ConvertPixels(area.width(), area.height(), SDL_PIXELFORMAT_XRGB8888, row_.data(), area.width() * 4,
                               format.format, first, surface.pitch);
        }
        changed_.push_back({area.left, area.top, area.width(), area.height()});
    }
}

uint32_t SdlHost::now() { return sdl_.GetTicks(); }

std::string SdlHost::clipboardText() {
    char* utf8 = sdl_.GetClipboardText();
    if (!utf8) return {};
    std::string text = toPlatformLineEnds(utf8ToCp1252(utf8));
    sdl_.free(utf8);
    return text;
}

void SdlHost::setClipboardText(std::string_view text) {
    sdl_.SetClipboardText(cp1252ToUtf8(toDesktopLineEnds(text)).c_str());
}

// MessageBeep is a sound, played while the program goes on; only where
// there is no audio does the screen flash instead, once however often the
// bell rings meanwhile.
void SdlHost::beep() {
    if (bell_.ring() || !shown_ || flashEnds_) return;
    show(*shown_, kInverted, {});
    flashEnds_ = sdl_.GetTicks() + kBellMs;
}

int SdlHost::flashLeft() {
    if (!flashEnds_) return -1;
    const int32_t left = int32_t(*flashEnds_ - sdl_.GetTicks());
    if (left > 0) return left;
    flashEnds_.reset();
    if (shown_) show(*shown_, 0, {});
    return -1;
}

void SdlHost::setIcon(const gdi::Framebuffer& pixels, const std::vector<bool>& transparent) {
    if (pixels.width <= 0 || pixels.height <= 0 || transparent.size() != pixels.pixels.size()) return;
    std::vector<uint32_t> argb(pixels.pixels.size());
    for (size_t i = 0; i < argb.size(); ++i) argb[i] = transparent[i] ? 0 : (pixels.pixels[i] | 0xFF000000u);
    SDL_Surface* icon = sdl_.CreateRGBSurfaceWithFormatFrom(argb.data(), pixels.width, pixels.height, 32,
                                                            pixels.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!icon) return;
    sdl_.SetWindowIcon(window_.get(), icon);  // SDL keeps its own copy
    sdl_.FreeSurface(icon);
}

}  // namespace host
