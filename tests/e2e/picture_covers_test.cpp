// The pictures stand clear of what covers them in their boxes: the bonus
// schematic's box frame, the document boxes' list box and right frame, and
// the frame that the diplexer input box draws round its picture. Where each picture stands
// and what covers it come from the boxes as the program opens them; the
// picture's own pixels from the program's resources.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/kernel/resource_table.h"
#include "tests/e2e/program_run.h"

const kernel::ResourceTable& tolvaneResources();

using nlohmann::json;

namespace {

constexpr int margin = 2;  // pixels of ground kept between a drawing and what covers it

// One of the program's 1-bit pictures, whose colour 0 is the pen and colour
// 1 the ground.
struct Picture {
    int width = 0, height = 0;
    const uint8_t* rows = nullptr;

    bool ink(int x, int y) const {
        size_t stride = (size_t(width) + 31) / 32 * 4;
        uint8_t byte = rows[size_t(height - 1 - y) * stride + size_t(x / 8)];
        return ((byte >> (7 - x % 8)) & 1) == 0;
    }
};

Picture picture(const char* name) {
    const kernel::ResourceTable& all = tolvaneResources();
    for (size_t i = 0; i < all.count; ++i) {
        const kernel::ResourceEntry& e = all.entries[i];
        if (e.typeId != 2 || !e.name || std::strcmp(e.name, name) != 0) continue;  // RT_BITMAP
        auto le32 = [&](size_t at) {
            return int(uint32_t(e.data[at]) | uint32_t(e.data[at + 1]) << 8 | uint32_t(e.data[at + 2]) << 16 |
                       uint32_t(e.data[at + 3]) << 24);
        };
        EXPECT_EQ(e.data[14], 1) << name << " has one bit per pixel";
        return {le32(4), le32(8), e.data + 40 + 2 * 4};
    }
    ADD_FAILURE() << "no picture " << name;
    return {};
}

struct Rect {
    int left, top, right, bottom;

    bool holds(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// A control's or a window's rectangle in the window's client coordinates.
Rect inClient(const json& window, const json& rect) {
    int x = window["client"][0], y = window["client"][1];
    return {rect[0].get<int>() - x, rect[1].get<int>() - y, rect[2].get<int>() - x, rect[3].get<int>() - y};
}

const json& controlOfClass(const json& window, const char* className) {
    for (const json& c : window["controls"])
        if (c["class"] == className) return c;
    ADD_FAILURE() << "no " << className;
    static const json none = {{"rect", {0, 0, 0, 0}}};
    return none;
}

// Every inked pixel of the picture, drawn at (x0, 0) of the client area,
// lies where `shown` says it may; returns how many do not.
template <typename Shown>
int inkOutside(const Picture& p, int x0, Shown shown) {
    int outside = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (p.ink(x, y) && !shown(x0 + x, y)) {
                if (outside++ == 0) ADD_FAILURE() << "ink at picture pixel (" << x << ", " << y << ")";
            }
    return outside;
}

const json& openedBox(const ProgramRun& run, const char* name) {
    const json* box = windowWithTemplate(run.dumps.at(0), name);
    if (!box) {
        ADD_FAILURE() << "no " << name;
        static const json none;
        return none;
    }
    return *box;
}

}  // namespace

// The box is as large as the picture and its caption, so its border hides
// the picture's right columns and bottom row.
TEST(PicturesClear, TheBonusSchematicOfTheBoxBorder) {
    ProgramRun run = runProgram("sysmenu #300\ndump\n");
    ASSERT_EQ(run.status, 0);
    const json& box = openedBox(run, "BITMAPBOX");
    ASSERT_EQ(box["blits"].size(), 1u);
    Picture p = picture("BITMAP256");
    Rect client = inClient(box, box["client"]);
    ASSERT_LT(client.right, p.width) << "the border covers part of the picture";
    Rect shown{0, 0, client.right - margin, client.bottom - margin};
    EXPECT_EQ(inkOutside(p, box["blits"][0]["x"], [&](int x, int y) { return shown.holds(x, y); }), 0);
}

// The picture stands at the client area's right edge; its labels and its
// output's arrow end short of the box's frame there.
TEST(PicturesClear, TheReceiverOfTheDocumentBoxesRightFrame) {
    for (const char* open : {"click Articles", "click \"Future Versions\""}) {
        SCOPED_TRACE(open);
        ProgramRun run = runProgram(std::string(open) + "\ndump\n");
        ASSERT_EQ(run.status, 0);
        const json& box = run.dumps.at(0)["windows"][0];
        ASSERT_EQ(box["blits"].size(), 1u);
        Picture p = picture("LISTBITMAP");
        int x0 = box["blits"][0]["x"];
        Rect client = inClient(box, box["client"]);
        ASSERT_EQ(x0 + p.width, client.right) << "the picture meets the right frame";
        EXPECT_EQ(inkOutside(p, x0, [&](int x, int) { return x < client.right - margin; }), 0);
    }
}

TEST(PicturesClear, TheReceiverOfTheDocumentBoxesListBox) {
    for (const char* open : {"click Articles", "click \"Future Versions\""}) {
        SCOPED_TRACE(open);
        ProgramRun run = runProgram(std::string(open) + "\ndump\n");
        ASSERT_EQ(run.status, 0);
        const json& box = run.dumps.at(0)["windows"][0];
        ASSERT_EQ(box["blits"].size(), 1u);
        int x0 = box["blits"][0]["x"];
        Rect list = inClient(box, controlOfClass(box, "LISTBOX")["rect"]);
        ASSERT_GT(list.right, x0) << "the list box covers part of the picture";
        Rect covered{list.left - margin, list.top - margin, list.right + margin, list.bottom + margin};
        EXPECT_EQ(inkOutside(picture("LISTBITMAP"), x0, [&](int x, int y) { return !covered.holds(x, y); }), 0);
    }
}

TEST(PicturesClear, TheDiplexerInsideTheInputBoxesFrame) {
    ProgramRun run = runProgram("click \"Universal Diplexer\"\ndump\n");
    ASSERT_EQ(run.status, 0);
    const json& box = openedBox(run, "DIPBOXA");
    ASSERT_EQ(box["blits"].size(), 1u);
    Rect frame = inClient(box, controlOfClass(box, "STATIC")["rect"]);
    // Inside the frame's one-pixel line.
    Rect inside{frame.left + 1 + margin, frame.top + 1 + margin, frame.right - 1 - margin, frame.bottom - 1 - margin};
    EXPECT_EQ(inkOutside(picture("DIPLEXER"), box["blits"][0]["x"], [&](int x, int y) { return inside.holds(x, y); }),
              0);
}
