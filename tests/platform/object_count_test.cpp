// The counts of the program's live objects: making one counts it, releasing
// it uncounts it, releasing it again fails, and stock objects never count.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

#include "tests/platform/test_program.h"

using namespace ptest;

namespace {

using Counts = std::array<int, 8>;

// The order of the fields here must match the order of Kind, since plus() indexes the array by
// Kind: o.dc stands fourth and Kind::dc is 3. A swapped pair would still compile but charge one
// kind's change to another.
Counts counts() {
    inspect::Objects o = inspect::objects();
    return {o.brush, o.bitmap, o.palette, o.dc, o.icon, o.procinstance, o.pen, o.font};
}

// Each kind's place in Counts.
enum class Kind { brush, bitmap, palette, dc, icon, procinstance, pen, font };

// Takes the array by value, so the caller's snapshot stays as it was and serves for later
// comparisons. Calls nest to expect changes in two kinds at once.
Counts plus(Counts c, Kind kind, int n) {
    c[size_t(kind)] += n;
    return c;
}

// Runs the checks at the first idle point of a plain box, with its handle.
void withBox(const std::function<void(HWND, HINSTANCE)>& checks) {
    MessageLog log;
    Boxes boxes(log);
    ScriptedHost host;
    HWND dlg = nullptr;
    HINSTANCE instance = nullptr;
    DLGPROC proc = boxes.proc("box", [&](HWND h, UINT message, WPARAM wParam, LPARAM) -> DWORD {
        if (message == WM_INITDIALOG) dlg = h;
        // Escape reaches the box as a WM_COMMAND with IDCANCEL, and ending the dialog with that
        // value is what makes DialogBox, and so the program's status, return IDCANCEL.
        if (message == WM_COMMAND && wParam == IDCANCEL) EndDialog(h, IDCANCEL);
        return message == WM_INITDIALOG || message == WM_COMMAND;
    });
    // Queued before the program starts but run once the box is up, so the handle and instance
    // captured by reference are filled in by then. A failed ASSERT inside checks returns only from
    // checks, so the key is still sent and the box still closes.
    host.then([&](ScriptedHost& h) {
        checks(dlg, instance);
        h.key(VK_ESCAPE);
    });
    int status = runProgram(host, [&](HINSTANCE i) {
        // Stored before DialogBox, which does not return until the box has ended.
        instance = i;
        return DialogBox(i, "Colours", nullptr, proc);
    });
    EXPECT_EQ(status, IDCANCEL);
}

// One row of the table. Handles travel as void* so that one loop can serve every kind, and both
// functions get the window because GetDC and ReleaseDC need it.
struct Counted {
    const char* what;
    Kind kind;
    std::function<void*(HWND)> make;
    std::function<int(HWND, void*)> release;  // nonzero when it released
};

const std::vector<Counted>& countedObjects() {
    static const std::vector<Counted> table{
        {"solid brush", Kind::brush, [](HWND) -> void* { return CreateSolidBrush(RGB(1, 2, 3)); },
         [](HWND, void* h) { return DeleteObject(h); }},
        {"pen", Kind::pen, [](HWND) -> void* { return CreatePen(PS_SOLID, 1, RGB(1, 2, 3)); },
         [](HWND, void* h) { return DeleteObject(h); }},
        {"bitmap", Kind::bitmap,
         [](HWND w) -> void* {
             HDC screen = GetDC(w);
             HBITMAP b = CreateCompatibleBitmap(screen, 8, 8);
             // The window's DC is only borrowed to create the bitmap. Left unreleased, it would
             // raise the dc count too, and the row expects a change in bitmap alone.
             ReleaseDC(w, screen);
             return b;
         },
         [](HWND, void* h) { return DeleteObject(h); }},
        {"memory DC", Kind::dc, [](HWND) -> void* { return CreateCompatibleDC(nullptr); },
         [](HWND, void* h) { return DeleteDC(static_cast<HDC>(h)); }},
        {"window DC", Kind::dc, [](HWND w) -> void* { return GetDC(w); },
         [](HWND w, void* h) { return ReleaseDC(w, static_cast<HDC>(h)); }},
    };
    return table;
}

TEST(ObjectCounts, MakingCountsReleasingUncountsAndReleasingTwiceFails) {
    withBox([](HWND dlg, HINSTANCE) {
        for (const Counted& c : countedObjects()) {
            SCOPED_TRACE(c.what);
            // Taken afresh for each row, so a row is judged only by its own change.
            Counts before = counts();
            void* h = c.make(dlg);
            ASSERT_NE(h, nullptr);
            EXPECT_EQ(counts(), plus(before, c.kind, 1));
            EXPECT_NE(c.release(dlg, h), 0);
            EXPECT_EQ(counts(), before);
            // Nothing is made between the two releases, so the stale handle cannot have been given
            // to a new object.
            EXPECT_EQ(c.release(dlg, h), 0);
            EXPECT_EQ(counts(), before);
        }
    });
}

TEST(ObjectCounts, StockObjectsAreNeitherCountedNorDeleted) {
    withBox([](HWND, HINSTANCE) {
        Counts before = counts();
        const int stock[] = {WHITE_BRUSH, BLACK_BRUSH, NULL_BRUSH, BLACK_PEN, NULL_PEN, SYSTEM_FONT, DEFAULT_PALETTE};
        for (int which : stock) EXPECT_NE(GetStockObject(which), nullptr) << which;
        EXPECT_EQ(counts(), before);

        HGDIOBJ white = GetStockObject(WHITE_BRUSH);
        // The result is ignored; what counts is that the brush can still be fetched and selected
        // afterwards.
        DeleteObject(white);
        EXPECT_EQ(GetStockObject(WHITE_BRUSH), white);
        HDC mem = CreateCompatibleDC(nullptr);
        // SelectObject returns the object it replaces, or null on failure, so a non-null result
        // shows the brush is still usable.
        HGDIOBJ old = SelectObject(mem, white);
        EXPECT_NE(old, nullptr) << "the stock brush is gone";
        SelectObject(mem, old);
        DeleteDC(mem);
        EXPECT_EQ(counts(), before);
    });
}

TEST(ObjectCounts, ABitmapSelectedIntoADcCannotBeDeletedUntilTheDcIsGone) {
    withBox([](HWND, HINSTANCE) {
        Counts before = counts();
        HDC mem = CreateCompatibleDC(nullptr);
        HBITMAP bmp = CreateCompatibleBitmap(mem, 4, 4);
        HGDIOBJ old = SelectObject(mem, bmp);
        ASSERT_NE(old, nullptr);
        // Refused while the bitmap is selected, so both the DC and the bitmap stay counted.
        EXPECT_FALSE(DeleteObject(bmp));
        EXPECT_EQ(counts(), plus(plus(before, Kind::dc, 1), Kind::bitmap, 1));
        // The old bitmap is deliberately not selected back: deleting the DC is what releases its
        // hold on bmp, and the next delete then succeeds.
        EXPECT_TRUE(DeleteDC(mem));
        EXPECT_TRUE(DeleteObject(bmp));
        EXPECT_EQ(counts(), before);
    });
}

// Only its address is used, so the body can stay empty.
void CALLBACK someProcedure() {}

TEST(ObjectCounts, EveryProcedureInstanceCountsUntilItIsFreed) {
    withBox([](HWND, HINSTANCE instance) {
        Counts before = counts();
        FARPROC first = MakeProcInstance(someProcedure, instance);
        // The same procedure and instance again still gives a second counted instance, hence the 2
        // below and a separate free for each.
        FARPROC second = MakeProcInstance(someProcedure, instance);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(counts(), plus(before, Kind::procinstance, 2));
        FreeProcInstance(first);
        EXPECT_EQ(counts(), plus(before, Kind::procinstance, 1));
        FreeProcInstance(second);
        EXPECT_EQ(counts(), before);
        FreeProcInstance(second);
        EXPECT_EQ(counts(), before) << "freeing once more frees nothing";
        // A null procedure yields null and adds nothing to the count.
        EXPECT_EQ(MakeProcInstance(nullptr, instance), nullptr);
        EXPECT_EQ(counts(), before);
    });
}

TEST(ObjectCounts, TheScreensDcIsCountedUntilReleased) {
    withBox([](HWND, HINSTANCE) {
        Counts before = counts();
        // A null window asks for the DC of the whole screen, and the release below passes null to
        // match.
        HDC screen = GetDC(nullptr);
        ASSERT_NE(screen, nullptr) << "GetDC(NULL) gives no DC for the screen";
        EXPECT_EQ(counts(), plus(before, Kind::dc, 1));
        EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), 96);
        EXPECT_EQ(GetDeviceCaps(screen, HORZRES), 640);
        EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
        EXPECT_EQ(counts(), before);
    });
}

}  // namespace
