// The steps of DrawImage as GDI and KERNEL see them: the palette it makes
// from the picture's own colour table, the order of its calls, and what it
// releases when a step fails.
#include <gtest/gtest.h>

#include "shell/demo1.h"
#include "tests/pictures_gdi/gdi_journal.h"
#include "tests/pictures_gdi/picture_run.h"
#include "tests/pictures_gdi/pictures.h"
#include "tests/pictures_gdi/reference_dib.h"
#include "tests/pictures_gdi/synthetic_dib.h"

using namespace pictest;

namespace {

// An odd colour for the canvas to start with, so that painted pixels stand out from it.
constexpr COLORREF unpainted = RGB(1, 2, 3);

// Leaves out peFlags, so that a palette can be compared directly with a picture's table of
// COLORREFs; flagsOf covers the rest.
std::vector<COLORREF> coloursOf(const std::vector<PALETTEENTRY>& entries) {
    std::vector<COLORREF> out;
    for (const PALETTEENTRY& e : entries) out.push_back(RGB(e.peRed, e.peGreen, e.peBlue));
    return out;
}

std::vector<int> flagsOf(const std::vector<PALETTEENTRY>& entries) {
    std::vector<int> out;
    for (const PALETTEENTRY& e : entries) out.push_back(e.peFlags);
    return out;
}

using Calls = std::vector<std::string>;

// A whole draw: the palette is made and realised before the device bitmap,
// and stays selected until the copy is done.
const Calls wholeDraw = {"LockResource",  "LocalAlloc",     "CreatePalette",  "LocalFree",
                         "SelectPalette", "RealizePalette", "CreateDIBitmap", "CreateCompatibleDC",
                         "SelectObject",  "BitBlt",         "SelectObject",   "DeleteDC",
                         "DeleteObject",  "UnlockResource", "SelectPalette",  "DeleteObject"};

}  // namespace

class PaletteOfEachPicture : public ::testing::TestWithParam<ProgramPicture> {};

TEST_P(PaletteOfEachPicture, HoldsExactlyThePicturesColourTable) {
    const ProgramPicture& want = GetParam();
    runInPlatform([&] {
        Canvas canvas(4, 4, unpainted);
        // Made after the canvas, so that the canvas's own set-up calls are not among those
        // recorded.
        Journal journal;
        drawResource(canvas.dc(), 0, 0, want.name.c_str());
        // An assertion, since the next line takes the first palette and there may be none.
        ASSERT_EQ(journal.palettes().size(), 1u);
        const std::vector<PALETTEENTRY>& palette = journal.palettes()[0];
        // The program's pictures have 1 or 4 bits per pixel, so 2 and 16 are the only sizes that
        // occur here.
        EXPECT_EQ(palette.size(), want.bits == 1 ? 2u : 16u);
        EXPECT_EQ(coloursOf(palette), want.table);
        // No entry may ask for special treatment such as PC_RESERVED or PC_NOCOLLAPSE.
        EXPECT_EQ(flagsOf(palette), std::vector<int>(palette.size(), 0));
    });
}

INSTANTIATE_TEST_SUITE_P(Program, PaletteOfEachPicture, ::testing::ValuesIn(programPictures()),
                         [](const auto& testInfo) { return testInfo.param.name; });

TEST(DrawImageSteps, DeeperPicturesGetAPaletteOf256Entries) {
    // Only two colours are given, yet the palette must have 256 entries: its size follows the bit
    // depth and not the number of colours in use.
    Synthetic eight{3, 2, 8, {RGB(9, 8, 7), RGB(1, 1, 1)}, [](int x, int) { return uint32_t(x % 2); }};
    // 24-bit pixels carry their own colours and the table given is empty, but a palette of 256
    // entries is still expected.
    Synthetic deep{3, 2, 24, {}, [](int x, int y) { return uint32_t(RGB(x, y, 0)); }};
    runInPlatform([&] {
        TestModule module({{"EIGHT", packed(eight)}, {"DEEP", packed(deep)}});
        Canvas canvas(4, 4, unpainted);
        Journal journal;
        drawResource(canvas.dc(), 0, 0, "Eight");
        drawResource(canvas.dc(), 0, 0, "Deep");
        ASSERT_EQ(journal.palettes().size(), 2u);
        EXPECT_EQ(journal.palettes()[0].size(), 256u);
        // Only the first entry's colour is compared; for the 24-bit picture the contents are left
        // open and just the count is checked.
        EXPECT_EQ(coloursOf(journal.palettes()[0])[0], RGB(9, 8, 7));
        EXPECT_EQ(journal.palettes()[1].size(), 256u);
    });
}

TEST(DrawImageSteps, AWholeDrawMakesItsObjectsInOrderAndReleasesThemAll) {
    runInPlatform([] {
        // Large enough for the whole picture, so clipping plays no part.
        Canvas canvas(300, 200, unpainted);
        Live before = live();
        Journal journal;
        drawResource(canvas.dc(), 0, 0, "Diplexer");
        // The full list is compared, so an extra, missing or moved call fails. SelectObject and
        // SelectPalette occur twice because the second call puts the old object back, which has to
        // come before the new one is deleted.
        EXPECT_EQ(journal.calls(), wholeDraw);
        EXPECT_EQ(live(), before);
        EXPECT_FALSE(canvas.untouched());
    });
}

// One way for a draw to go wrong. `what` also serves as the test's name, and `calls` includes the
// failing call itself, since it was still attempted.
struct FailedStep {
    std::string what;
    std::string failing;  // the call that fails
    Calls calls;          // what DrawImage calls then
    bool drawn;
};

class StepFails : public ::testing::TestWithParam<FailedStep> {};

TEST_P(StepFails, WhatWasMadeIsReleasedInTheOrderOfTheSteps) {
    const FailedStep& step = GetParam();
    // Read apart from DrawImage, to have something to compare with when the picture is drawn in
    // spite of the failure.
    ReferencePicture p = readReference(programBitmap("Diplexer"));
    runInPlatform([&] {
        Canvas canvas(300, 200, unpainted);
        Live before = live();
        {
            // The journal lives only for the draw; the object counts and the canvas are checked
            // after it is gone.
            Journal journal;
            journal.fail(step.failing);
            drawResource(canvas.dc(), 0, 0, "Diplexer");
            EXPECT_EQ(journal.calls(), step.calls);
        }
        // Whatever step failed, the count of live objects must return to where it was: this is
        // what catches a leak on an early exit.
        EXPECT_EQ(live(), before);
        // Losing the palette is not fatal and the picture must still be exact; any other failure
        // must leave the canvas as it was.
        if (step.drawn)
            EXPECT_EQ(firstDifference(
                          canvas, [&](int x, int y) { return p.at(x, y); }, p.width, p.height, 0, 0),
                      "");
        else
            EXPECT_TRUE(canvas.untouched());
    });
}

// Each list is wholeDraw without the steps that depend on the failed one. Without palette memory,
// CreatePalette and LocalFree go, and so do both SelectPalette calls and the last DeleteObject; if
// CreatePalette itself fails, LocalFree must still run. Without a device bitmap there is no memory
// DC to delete, but the resource is still unlocked and the palette still put back and deleted.
// When SelectObject fails, BitBlt is skipped and so is the second SelectObject, as there is no old
// bitmap to restore.
INSTANTIATE_TEST_SUITE_P(
    Failures, StepFails,
    ::testing::Values(
        FailedStep{"NoResourcePointer", "LockResource", {"LockResource"}, false},
        FailedStep{"NoMemoryForThePalette",
                   "LocalAlloc",
                   {"LockResource", "LocalAlloc", "CreateDIBitmap", "CreateCompatibleDC", "SelectObject", "BitBlt",
                    "SelectObject", "DeleteDC", "DeleteObject", "UnlockResource"},
                   true},
        FailedStep{"NoPalette",
                   "CreatePalette",
                   {"LockResource", "LocalAlloc", "CreatePalette", "LocalFree", "CreateDIBitmap", "CreateCompatibleDC",
                    "SelectObject", "BitBlt", "SelectObject", "DeleteDC", "DeleteObject", "UnlockResource"},
                   true},
        FailedStep{"NoDeviceBitmap",
                   "CreateDIBitmap",
                   {"LockResource", "LocalAlloc", "CreatePalette", "LocalFree", "SelectPalette", "RealizePalette",
                    "CreateDIBitmap", "UnlockResource", "SelectPalette", "DeleteObject"},
                   false},
        FailedStep{
            "NoMemoryDC",
            "CreateCompatibleDC",
            {"LockResource", "LocalAlloc", "CreatePalette", "LocalFree", "SelectPalette", "RealizePalette",
             "CreateDIBitmap", "CreateCompatibleDC", "DeleteObject", "UnlockResource", "SelectPalette", "DeleteObject"},
            false},
        FailedStep{"BitmapNotSelected",
                   "SelectObject",
                   {"LockResource", "LocalAlloc", "CreatePalette", "LocalFree", "SelectPalette", "RealizePalette",
                    "CreateDIBitmap", "CreateCompatibleDC", "SelectObject", "DeleteDC", "DeleteObject",
                    "UnlockResource", "SelectPalette", "DeleteObject"},
                   false}),
    [](const auto& testInfo) { return testInfo.param.what; });
