/*
 * Runs test bodies inside the platform and gives them what they need there: an off-screen canvas,
 * a module of made-up pictures, counts of live objects, and ways to draw a picture and compare the
 * result. A body runs as the program's WinMain, with hInst set first, because the drawing helpers
 * look resources up through that global. Canvas and TestModule take handles from the platform, so
 * they are to be made and destroyed within a body.
 */
#include "tests/pictures_gdi/picture_run.h"

#include <cctype>
#include <ostream>
#include <sstream>

#include "platform/gdi/objects.h"
#include "platform/inspect.h"
#include "platform/kernel/handles.h"
#include "platform/kernel/resource.h"
#include "platform/run.h"
#include "shell/demo1.h"
#include "tests/platform/scripted_host.h"

namespace pictest {
namespace {

// WinMain's signature has no room for the body, so it travels through this pointer, which is set
// only for the length of a run.
const std::function<void()>* currentBody = nullptr;

int PASCAL testWinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    hInst = instance;
    (*currentBody)();
    return 0;
}

// Only the given name is upper-cased; the table's name is compared as it stands. An entry without
// a name, such as one known by number, matches nothing.
bool sameName(const char* upper, const std::string& name) {
    if (!upper || name.size() != std::char_traits<char>::length(upper)) return false;
    for (size_t i = 0; i < name.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(name[i])) != static_cast<unsigned char>(upper[i])) return false;
    return true;
}

// Tries each 16-bit handle value from 1 to 0xFFFE, leaving out 0 and 0xFFFF, and adds one for each
// that is of this kind.
int liveHandles(kernel::HandleKind kind) {
    int n = 0;
    for (uint32_t h = 1; h < 0xFFFF; ++h) n += kernel::handles().is(uint16_t(h), kind);
    return n;
}

}  // namespace

void runInPlatform(const std::function<void()>& body) {
    currentBody = &body;
    ptest::ScriptedHost host;
    platform::Program program{testWinMain, &tolvaneResources(), "/tests/TOLVANE.EXE"};
    platform::run(host, program, platform::ScreenSize{640, 480});
    currentBody = nullptr;
    hInst = nullptr;
}

// Reads the program's resource table directly, without FindResource or LoadResource, and returns a
// copy. The list is empty when no bitmap has that name. Type 2 is RT_BITMAP.
std::vector<uint8_t> programBitmap(const std::string& name) {
    const kernel::ResourceTable& table = tolvaneResources();
    for (size_t i = 0; i < table.count; ++i) {
        const kernel::ResourceEntry& e = table.entries[i];
        if (e.typeId == 2 && sameName(e.name, name)) return {e.data, e.data + e.size};
    }
    return {};
}

Canvas::Canvas(int width, int height, COLORREF background) : width_(width), height_(height), background_(background) {
    HDC screen = GetDC(nullptr);
    dc_ = CreateCompatibleDC(screen);
    // Made to match the screen and not the new memory DC, which starts out with a monochrome
    // bitmap and would give a monochrome canvas.
    bitmap_ = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(nullptr, screen);
    oldBitmap_ = SelectObject(dc_, bitmap_);
    HBRUSH brush = CreateSolidBrush(background);
    RECT all{0, 0, width, height};
    FillRect(dc_, &all, brush);
    DeleteObject(brush);
}

Canvas::~Canvas() {
    // The canvas's bitmap must be out of the DC before it can be deleted.
    SelectObject(dc_, oldBitmap_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
}

const gdi::Framebuffer& Canvas::pixels() const {
    return gdi::objects().find<gdi::Bitmap>(HANDLE_VALUE(bitmap_))->pixels;
}

bool Canvas::untouched() const {
    // The background is converted once to the framebuffer's own form, so the pixels can be
    // compared as they are stored.
    gdi::Pixel start = gdi::toPixel(background_);
    for (gdi::Pixel p : pixels().pixels)
        if (p != start) return false;
    return true;
}

TestModule::TestModule(std::vector<Picture> pictures)
    : pictures_(std::move(pictures)),
      instance_(MAKE_HANDLE(HINSTANCE, kernel::handles().allocate(kernel::HandleKind::Module))),
      programInstance_(hInst) {
    // The entries point into the names and bytes held by pictures_, so that list must not change
    // while the module is registered. The table is filled in after the loop because adding entries
    // can move them.
    for (const Picture& p : pictures_)
        entries_.push_back({2, nullptr, 0, p.name.c_str(), p.bytes.data(), uint32_t(p.bytes.size())});
    table_ = {entries_.data(), entries_.size()};
    kernel::registerModule(instance_, table_);
    hInst = instance_;
}

TestModule::~TestModule() {
    // Undoes the constructor from the end: the handle is released last, so its number cannot be
    // given out again while the module is still registered under it.
    hInst = programInstance_;
    kernel::unregisterModule(instance_);
    kernel::handles().release(HANDLE_VALUE(instance_));
}

Live live() {
    inspect::Objects o = inspect::objects();
    return {o.brush,
            o.pen,
            o.font,
            o.bitmap,
            o.palette,
            o.dc,
            liveHandles(kernel::HandleKind::Memory),
            kernel::liveResourceCount()};
}

std::ostream& operator<<(std::ostream& out, const Live& l) {
    return out << "{brush " << l.brush << ", pen " << l.pen << ", font " << l.font << ", bitmap " << l.bitmap
               << ", palette " << l.palette << ", dc " << l.dc << ", memory " << l.memory << ", resources "
               << l.resources << "}";
}

// False means the picture was not found or not loaded; whether DrawImage succeeded is not
// reported.
bool drawResource(HDC hdc, int16_t x, int16_t y, LPCSTR name) {
    HRSRC hResource = FindResource(hInst, name, RT_BITMAP);
    HGLOBAL hBitmap = hResource ? LoadResource(hInst, hResource) : nullptr;
    if (!hBitmap) return false;
    DrawImage(hdc, x, y, hBitmap);
    FreeResource(hBitmap);
    return true;
}

std::string firstDifference(const Canvas& canvas, const std::function<COLORREF(int, int)>& picture, int width,
                            int height, int x, int y) {
    const gdi::Framebuffer& fb = canvas.pixels();
    for (int cy = 0; cy < fb.height; ++cy)
        for (int cx = 0; cx < fb.width; ++cx) {
            // The picture covers x up to but not including x + width. With x = 5, canvas column 7
            // is compared with the picture's column 2.
            bool inside = cx >= x && cx < x + width && cy >= y && cy < y + height;
            COLORREF want = inside ? picture(cx - x, cy - y) : canvas.background();
            COLORREF got = gdi::toColorRef(fb.at(cx, cy));
            if (got != want) {
                std::ostringstream out;
                // The position is written before std::hex and so stays decimal. The colours are
                // COLORREFs, with red in the lowest byte: pure red reads ff.
                out << cx << "," << cy << ": got " << std::hex << got << ", want " << want
                    << (inside ? "" : " (outside the picture)");
                return out.str();
            }
        }
    return {};
}

bool paintPicture(HWND window, HDC hdc, LPCSTR name, int fromRight) {
    int16_t x, y, bits;
    if (GetBitmapDimensions(name, &x, &y, &bits) == 0) return false;
    RECT rect;
    GetClientRect(window, &rect);
    HRSRC hResource = FindResource(hInst, name, RT_BITMAP);
    HGLOBAL hBitmap = hResource ? LoadResource(hInst, hResource) : nullptr;
    if (!hBitmap) return false;
    // Places the picture so that its right edge is fromRight pixels from the client area's right
    // edge. In a client area 640 wide, a picture of 100 with fromRight 10 starts at 640 - 110 =
    // 530.
    DrawImage(hdc, int16_t(rect.right - rect.left - (x + fromRight)), 0, hBitmap);
    FreeResource(hBitmap);
    return true;
}

}  // namespace pictest
