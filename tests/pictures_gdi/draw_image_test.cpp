// DrawImage with the program's pictures: each gives exactly its own pixels
// and colours, clipped and never scaled; painting leaves nothing behind;
// a missing, truncated or corrupt picture draws nothing and is read only
// within its resource.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/gdi/objects.h"
#include "shell/demo1.h"
#include "tests/pictures_gdi/gdi_journal.h"
#include "tests/pictures_gdi/picture_run.h"
#include "tests/pictures_gdi/pictures.h"
#include "tests/pictures_gdi/reference_dib.h"
#include "tests/pictures_gdi/synthetic_dib.h"

using namespace pictest;

namespace {

// A colour none of the pictures has.
constexpr COLORREF unpainted = RGB(1, 2, 3);

// The function keeps a reference, so the picture must outlive it; callers hold theirs in a local
// for the whole check.
std::function<COLORREF(int, int)> pixelsOf(const ReferencePicture& p) {
    return [&p](int x, int y) { return p.at(x, y); };
}

// How often a call was recorded, for tests that care about certain calls and not about the whole
// order.
int count(const std::vector<std::string>& calls, const std::string& name) {
    return int(std::count(calls.begin(), calls.end(), name));
}

}  // namespace

class EachPicture : public ::testing::TestWithParam<ProgramPicture> {};

// Looks at the stored resource alone, without drawing, so a wrong picture can be told from a fault
// in DrawImage.
TEST_P(EachPicture, IsStoredAsDescribed) {
    const ProgramPicture& want = GetParam();
    ReferencePicture p = readReference(programBitmap(want.name));
    EXPECT_EQ(p.width, want.width);
    EXPECT_EQ(p.height, want.height);
    EXPECT_EQ(p.bits, want.bits);
    EXPECT_EQ(p.table, want.table) << "the full colour table";
    // The set holds the indices that pixels really use, whereas the table may list colours that
    // never appear.
    std::set<uint8_t> used(p.index.begin(), p.index.end());
    if (want.bits == 1) EXPECT_EQ(used.size(), 2u) << "a 1-bit picture shows both of its colours";
    else
        EXPECT_GE(used.size(), 3u) << "a colour picture uses colour";
}

TEST_P(EachPicture, IsDrawnWithExactlyItsOwnPixelsAndColours) {
    const ProgramPicture& want = GetParam();
    ReferencePicture p = readReference(programBitmap(want.name));
    runInPlatform([&] {
        // The canvas is 10 wider and 14 higher than the picture, which at (5,7) leaves a border of
        // 5 at the sides and 7 above and below. Paint outside the picture's rectangle therefore
        // has somewhere to show.
        Canvas canvas(p.width + 10, p.height + 14, unpainted);
        ASSERT_TRUE(drawResource(canvas.dc(), 5, 7, want.name.c_str()));
        EXPECT_EQ(firstDifference(canvas, pixelsOf(p), p.width, p.height, 5, 7), "");
    });
}

INSTANTIATE_TEST_SUITE_P(Program, EachPicture, ::testing::ValuesIn(programPictures()),
                         [](const auto& testInfo) { return testInfo.param.name; });

// A position at which part or all of the picture falls outside the canvas.
struct Offset {
    std::string what;
    int x, y;  // where the picture goes on a 200 x 150 canvas
};

class Clipping : public ::testing::TestWithParam<Offset> {};

TEST_P(Clipping, APictureOverTheEdgeIsCutThereAndNotScaled) {
    const Offset& at = GetParam();
    // One 1-bit and one 4-bit picture, both wider than the canvas, so that clipping is tried at
    // both depths.
    for (const char* name : {"Diplexer", "vfo"}) {
        SCOPED_TRACE(name);
        ReferencePicture p = readReference(programBitmap(name));
        runInPlatform([&] {
            Canvas canvas(200, 150, unpainted);
            drawResource(canvas.dc(), int16_t(at.x), int16_t(at.y), name);
            // The expected pixels are worked out from the unclipped position. A picture squeezed
            // to fit, or shifted to start at the edge, would differ.
            EXPECT_EQ(firstDifference(canvas, pixelsOf(p), p.width, p.height, at.x, at.y), "");
        });
    }
}

// Diplexer is 276 wide: at x = -100 its last 176 columns show and 24 canvas columns stay
// unpainted, while at 140 only its first 60 columns show. -500 is further left than the 450
// columns of vfo, so neither picture reaches the canvas, and 200 is the first column beyond it.
INSTANTIATE_TEST_SUITE_P(Edges, Clipping,
                         ::testing::Values(Offset{"NegativeX", -100, 0}, Offset{"PastTheRightEdge", 140, 0},
                                           Offset{"NegativeXAndY", -30, -40}, Offset{"WhollyLeftOfTheCanvas", -500, 0},
                                           Offset{"WhollyRightOfTheCanvas", 200, 0}),
                         [](const auto& testInfo) { return testInfo.param.what; });

TEST(DrawImage, AThousandPaintsLeaveNoObjectMemoryOrResourceBehind) {
    runInPlatform([] {
        Canvas canvas(640, 480, unpainted);
        // Taken with the canvas already made, so only what the paints leave behind can change it.
        Live before = live();
        // The loop below goes round five pictures. Paint 999 is the last, and 999 % 5 = 4, so the
        // check after it relies on BitmapMenu being the fifth in the list.
        const std::vector<ProgramPicture>& pictures = programPictures();
        for (int paint = 0; paint < 1000; ++paint)
            ASSERT_TRUE(paintPicture(GetDesktopWindow(), canvas.dc(), pictures[paint % 5].name.c_str(), 70));
        // Over a thousand rounds even a single object lost in one kind of picture would add up to
        // two hundred.
        EXPECT_EQ(live(), before);

        // The last paint drew BitmapMenu 70 pixels left of the right edge.
        ReferencePicture last = readReference(programBitmap("BitmapMenu"));
        // Reads the canvas's own pixels and turns each into a COLORREF, to compare it with the
        // reference.
        const gdi::Framebuffer& fb = canvas.pixels();
        // The left edge is 640 - 70 - width; for a picture 150 wide that is column 420.
        for (int y = 0; y < last.height; ++y)
            for (int x = 0; x < last.width; ++x)
                ASSERT_EQ(gdi::toColorRef(fb.at(640 - 70 - last.width + x, y)), last.at(x, y)) << x << "," << y;
    });
}

TEST(DrawImage, AMissingPictureIsNotDrawnAndNothingFails) {
    runInPlatform([] {
        Canvas canvas(640, 480, unpainted);
        Live before = live();
        // The name is looked up and not found, which is reported as false and not as an error.
        EXPECT_FALSE(paintPicture(GetDesktopWindow(), canvas.dc(), "NoSuch", 70));
        {
            // A module without any pictures takes the place of the program's for this block only;
            // the lookup of Diplexer further down needs the program's own back.
            TestModule withoutPictures(std::vector<TestModule::Picture>{});
            EXPECT_FALSE(paintPicture(GetDesktopWindow(), canvas.dc(), "Diplexer", 70));
        }
        // Called directly, past the lookup in paintPicture, to hand DrawImage a null handle.
        DrawImage(canvas.dc(), 0, 0, nullptr);
        // Next comes a handle that was good once: it is loaded and freed before DrawImage gets it,
        // and it must be turned down like the null one.
        HGLOBAL freed = LoadResource(hInst, FindResource(hInst, "Diplexer", RT_BITMAP));
        FreeResource(freed);
        DrawImage(canvas.dc(), 0, 0, freed);
        EXPECT_TRUE(canvas.untouched());
        // Covers the load and free made here as well as the refused draws.
        EXPECT_EQ(live(), before);
    });
}

TEST(DrawImage, DeeperPicturesAreDrawnInTrueColourPastTheirReservedTable) {
    // x * 15 + y reaches at most 16 * 15 + 8 = 248, so the remainder never wraps and the pixels
    // use many different entries of the table.
    Synthetic eight{17, 9, 8, {}, [](int x, int y) { return uint32_t(x * 15 + y) % 256; }};
    // All 256 entries differ, and so do the channels' patterns: entry 1 is (1, 84, 254). A wrong
    // index or swapped channels would show.
    for (int i = 0; i < 256; ++i) eight.table.push_back(RGB(i, i ^ 0x55, 255 - i));
    // The largest red is 20 * 10 = 200 and the largest green 40 * 5 = 200, so each value fits its
    // byte.
    Synthetic deep{11, 6, 24, {}, [](int x, int y) { return uint32_t(RGB(20 * x, 40 * y, 7)); }};
    runInPlatform([&] {
        TestModule module({{"EIGHT", packed(eight)}, {"DEEP", packed(deep)}});
        for (const auto& [name, picture] : {std::pair{"Eight", &eight}, std::pair{"Deep", &deep}}) {
            SCOPED_TRACE(name);
            // Roomier than either picture at (2,3), so both are drawn whole with a margin around
            // them.
            Canvas canvas(30, 20, unpainted);
            ASSERT_TRUE(drawResource(canvas.dc(), 2, 3, name));
            // A plain pointer for the lambda to capture, because a structured binding such as
            // `picture` cannot be captured before C++20.
            const Synthetic* s = picture;
            EXPECT_EQ(firstDifference(
                          canvas, [s](int x, int y) { return s->colour(x, y); }, s->width, s->height, 2, 3),
                      "");
        }
    });
}

// Every length short of the whole picture: nothing drawn, nothing read past
// the resource's end (the sanitizers watch each read of the loaded copy,
// which is exactly as long as the resource).
class Truncated : public ::testing::TestWithParam<std::string> {};

TEST_P(Truncated, EveryShortenedCopyDrawsNothing) {
    std::vector<uint8_t> whole = programBitmap(GetParam());
    // With an empty picture the loop below would run no rounds and the test would pass without
    // checking anything.
    ASSERT_FALSE(whole.empty());
    runInPlatform([&] {
        Canvas canvas(4, 4, unpainted);
        // Compared only after the loop, when each round's module and journal are gone again.
        Live before = live();
        // Runs from no bytes at all to just one byte short, so cuts fall in the header, in the
        // table and in every row.
        for (size_t length = 0; length < whole.size(); ++length) {
            // The copy is registered in capitals and asked for as "Cut", as lookups ignore case.
            TestModule module({{"CUT", std::vector<uint8_t>(whole.begin(), whole.begin() + long(length))}});
            // A new journal for each length, so that the counts below belong to a single draw.
            Journal journal;
            drawResource(canvas.dc(), 0, 0, "Cut");
            // Assertions and not expectations, so that the first bad length ends the run and is
            // not followed by thousands of messages.
            ASSERT_TRUE(canvas.untouched()) << length << " bytes";
            // The length must be checked before the palette is made: even a copy that lacks only
            // its last byte gets no palette.
            ASSERT_EQ(count(journal.calls(), "CreatePalette"), 0) << length << " bytes";
            // An empty resource cannot be locked, so there is nothing to unlock.
            ASSERT_EQ(count(journal.calls(), "UnlockResource"), length > 0 ? 1 : 0) << length << " bytes";
        }
        EXPECT_EQ(live(), before);
    });
}

INSTANTIATE_TEST_SUITE_P(Program, Truncated, ::testing::Values("Diplexer", "BitmapMenu"));

// One kind of damage to a good picture. `damage` is a plain function pointer, so the lambdas given
// for it cannot capture anything.
struct Corruption {
    std::string what;
    void (*damage)(std::vector<uint8_t>& dib);
    bool reachesCreateDIBitmap;  // its table and rows fit, so only GDI can refuse it
};

class Corrupt : public ::testing::TestWithParam<Corruption> {};

// Starts from a sound Diplexer each time and changes only the fields named by the case, so the
// refusal can be put down to them.
TEST_P(Corrupt, ADibWithAnImpossibleHeaderDrawsNothing) {
    std::vector<uint8_t> dib = programBitmap("Diplexer");
    GetParam().damage(dib);
    runInPlatform([&] {
        Canvas canvas(300, 200, unpainted);
        TestModule module({{"BAD", dib}});
        Live before = live();
        Journal journal;
        // True although nothing is drawn: the resource was found and loaded, and the refusal shows
        // only in the canvas and the recorded calls.
        EXPECT_TRUE(drawResource(canvas.dc(), 0, 0, "Bad"));
        EXPECT_TRUE(canvas.untouched());
        // Holds for both groups: a header that gets as far as CreateDIBitmap must still end there,
        // with no copy to the canvas.
        EXPECT_EQ(count(journal.calls(), "BitBlt"), 0);
        EXPECT_EQ(count(journal.calls(), "CreateDIBitmap"), GetParam().reachesCreateDIBitmap ? 1 : 0);
        // Each lock needs its unlock on the refusing paths too; equal counts hold whichever check
        // stopped the draw.
        EXPECT_EQ(count(journal.calls(), "LockResource"), count(journal.calls(), "UnlockResource"));
        EXPECT_EQ(live(), before);
    });
}

// The last member separates the two places of refusal. It is false where the header's size is not
// accepted or its table and rows cannot fit in the resource. It is true where they do fit: with no
// bits or no width the rows need no bytes at all, and changing the compression field leaves the
// computed size as it was.
INSTANTIATE_TEST_SUITE_P(
    Headers, Corrupt,
    ::testing::Values(
        Corruption{"HugeWidthAndHeight",
                   [](std::vector<uint8_t>& d) {
                       // Rows of this width and number need far more bytes than 32 bits can count,
                       // so a product that wrapped round could look small enough to fit.
                       putDword(d, widthField, 0x7FFFFFFF);
                       putDword(d, heightField, 0x7FFFFFFF);
                   },
                   false},
        Corruption{"HugeHeight", [](std::vector<uint8_t>& d) { putDword(d, heightField, 32767); }, false},
        Corruption{"MostNegativeHeight", [](std::vector<uint8_t>& d) { putDword(d, heightField, 0x80000000); }, false},
        Corruption{"NegativeWidth", [](std::vector<uint8_t>& d) { putDword(d, widthField, uint32_t(-276)); }, false},
        Corruption{"ThreeBits", [](std::vector<uint8_t>& d) { putWord(d, bitCountField, 3); }, false},
        Corruption{"ThreeBitsWithRoomForTheRows",
                   [](std::vector<uint8_t>& d) {
                       // At 3 bits a row of 276 pixels takes 104 bytes, and 175 rows need 18200,
                       // more than the picture has. Ten rows need only 1040, so the size no longer
                       // gives the odd depth away and GDI has to refuse it.
                       putWord(d, bitCountField, 3);
                       putDword(d, heightField, 10);
                   },
                   true},
        Corruption{"SixteenBitsWithRoomForTheRows",
                   [](std::vector<uint8_t>& d) {
                       // At 16 bits a row takes 552 bytes, so a single row fits easily in the 6300
                       // bytes of the original rows, even behind a table of 256 entries.
                       putWord(d, bitCountField, 16);
                       putDword(d, heightField, 1);
                   },
                   true},
        Corruption{"AllBitCountBitsSet", [](std::vector<uint8_t>& d) { putWord(d, bitCountField, 0xFFFF); }, false},
        Corruption{"NoBits", [](std::vector<uint8_t>& d) { putWord(d, bitCountField, 0); }, true},
        Corruption{"ZeroWidth", [](std::vector<uint8_t>& d) { putDword(d, widthField, 0); }, true},
        Corruption{"RunLengthCompressed", [](std::vector<uint8_t>& d) { putDword(d, compressionField, 2); }, true},
        Corruption{"LongerHeader", [](std::vector<uint8_t>& d) { putDword(d, sizeField, 108); }, false},
        Corruption{"CoreHeader", [](std::vector<uint8_t>& d) { putDword(d, sizeField, 12); }, false},
        Corruption{"HeaderSizeAllOnes", [](std::vector<uint8_t>& d) { putDword(d, sizeField, 0xFFFFFFFF); }, false}),
    [](const auto& testInfo) { return testInfo.param.what; });
