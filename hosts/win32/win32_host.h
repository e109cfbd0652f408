// The desktop host on Windows: one window showing the virtual screen from a
// 32-bit DIB section the platform draws into, scaled by a whole factor with
// square pixels, or shrunk whole when the window is smaller than the
// screen; and the mouse, keyboard, typed text and clipboard of Windows.
//
// This header names nothing of Windows: the program's side includes the
// Win16 API, whose types clash with <windows.h>.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/framebuffer.h"
#include "platform/host.h"

namespace host {

class Win32Host final : public Host {
    struct Passkey {
        explicit Passkey() = default;
    };

public:
    // Opens the window. scale 0 chooses the largest whole factor at which the
    // window fits the monitor's work area; a larger scale than fits is
    // reduced to it, with one line on standard error. Returns null, with the
    // reason in error when it is not null, when the window or its pixels
    // cannot be made.
    static std::unique_ptr<Win32Host> create(int screenWidth, int screenHeight, int scale, std::string* error);

    struct Window;  // the window and everything of Windows the host holds
    explicit Win32Host(Passkey, std::unique_ptr<Window> window);
    Win32Host(const Win32Host&) = delete;
    Win32Host& operator=(const Win32Host&) = delete;
    ~Win32Host() override;

    bool waitEvent(Event& event, int timeoutMs) override;
    void present(const gdi::Framebuffer& screen) override;
    void attachScreen(gdi::Framebuffer* screen) override;
    uint32_t now() override;
    std::string clipboardText() override;
    void setClipboardText(std::string_view text) override;
    void beep() override;
    void setIcon(const gdi::Framebuffer& pixels, const std::vector<bool>& transparent) override;

private:
    std::unique_ptr<Window> window_;
};

}  // namespace host
