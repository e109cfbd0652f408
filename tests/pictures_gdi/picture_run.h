// Running test code inside the platform with the program's real resources,
// a DC to draw into, and the live objects a paint could leave behind.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/gdi/framebuffer.h"
#include "platform/kernel/resource_table.h"
#include "win16.h"

const kernel::ResourceTable& tolvaneResources();

namespace pictest {

// Runs body as the program's WinMain on a 640 x 480 screen, with hInst set
// to the program's module; returns when body does.
void runInPlatform(const std::function<void()>& body);

// The bytes of the program's bitmap resource of that name, straight from
// its compiled resources; empty when there is none.
std::vector<uint8_t> programBitmap(const std::string& name);

// A memory DC holding a bitmap of its own, every pixel `background` to
// start with. Made inside the platform run.
class Canvas {
public:
    Canvas(int width, int height, COLORREF background);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC dc() const { return dc_; }
    int width() const { return width_; }
    int height() const { return height_; }
    COLORREF pixel(int x, int y) const { return GetPixel(dc_, x, y); }
    // All its pixels at once, for whole-canvas checks and screenshots.
    const gdi::Framebuffer& pixels() const;
    // Whether every pixel still has the starting colour.
    bool untouched() const;
    COLORREF background() const { return background_; }

private:
    int width_, height_;
    COLORREF background_;
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ oldBitmap_;
};

// A module of the test's own bitmap resources, in the place of the
// program's for its lifetime: hInst names it. Each picture is registered
// under its name, with exactly the bytes given.
class TestModule {
public:
    struct Picture {
        std::string name;  // upper case, as the resource compiler writes names
        std::vector<uint8_t> bytes;
    };
    explicit TestModule(std::vector<Picture> pictures);
    ~TestModule();
    TestModule(const TestModule&) = delete;
    TestModule& operator=(const TestModule&) = delete;

private:
    std::vector<Picture> pictures_;
    std::vector<kernel::ResourceEntry> entries_;
    kernel::ResourceTable table_;
    HINSTANCE instance_;
    HINSTANCE programInstance_;
};

// What is alive: the program's GDI objects and DCs by kind, its local
// memory blocks, and its loaded resources.
struct Live {
    int brush, pen, font, bitmap, palette, dc, memory, resources;
    bool operator==(const Live&) const = default;
};
Live live();
std::ostream& operator<<(std::ostream& out, const Live& l);

// Finds, loads and draws the bitmap resource `name` of the current module
// with DrawImage at (x, y), then frees it; false when it could not be
// loaded.
bool drawResource(HDC hdc, int16_t x, int16_t y, LPCSTR name);

// The first pixel of the canvas that differs from `picture` drawn at (x, y)
// over the canvas's starting colour, as "x,y: got ..., want ..."; empty
// when there is none.
std::string firstDifference(const Canvas& canvas, const std::function<COLORREF(int, int)>& picture, int width,
                            int height, int x, int y);

// Draws the picture `name` of the current module as a box does when it
// paints: asks its size, reads the client rectangle of `window`, finds and
// loads the resource, draws it at x = client width - (picture width +
// fromRight), y = 0, and frees the resource. Returns whether it drew.
bool paintPicture(HWND window, HDC hdc, LPCSTR name, int fromRight);

}  // namespace pictest
