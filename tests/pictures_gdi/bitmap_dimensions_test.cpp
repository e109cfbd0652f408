// GetBitmapDimensions: the size and depth of each of the program's
// pictures, and nothing written for a name that is not a bitmap.
#include <gtest/gtest.h>

#include <cctype>

#include "shell/demo1.h"
#include "tests/pictures_gdi/picture_run.h"
#include "tests/pictures_gdi/pictures.h"

using namespace pictest;

namespace {

// The cast matters because toupper is undefined for a negative char.
std::string upper(std::string s) {
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

TEST(GetBitmapDimensions, ReportsEachPicturesSizeAndDepthWhateverTheCaseOfItsName) {
    runInPlatform([] {
        // live() is taken before and after the lookups, so a resource that stays loaded makes the
        // two differ.
        Live before = live();
        for (const ProgramPicture& p : programPictures()) {
            for (const std::string& name : {p.name, upper(p.name)}) {
                SCOPED_TRACE(name);
                // Reset for each name, so that a call which writes nothing cannot pass on the
                // values of the one before.
                int16_t x = 0, y = 0, bits = 0;
                EXPECT_EQ(GetBitmapDimensions(name.c_str(), &x, &y, &bits), 1);
                EXPECT_EQ(x, p.width);
                EXPECT_EQ(y, p.height);
                EXPECT_EQ(bits, p.bits);
            }
        }
        EXPECT_EQ(live(), before) << "every resource it loaded is freed";
    });
}

TEST(GetBitmapDimensions, ANameThatIsNotABitmapGivesZeroAndLeavesTheOutputsAlone) {
    runInPlatform([] {
        Live before = live();
        // A dialog, an icon, a name the program does not have.
        for (const char* name : {"MainScreen", "DialogDemoOne", "NoSuch", ""}) {
            SCOPED_TRACE(name);
            // Three different negative values show both that nothing was written and that no two
            // outputs were mixed up.
            int16_t x = -7, y = -8, bits = -9;
            EXPECT_EQ(GetBitmapDimensions(name, &x, &y, &bits), 0);
            EXPECT_EQ(x, -7);
            EXPECT_EQ(y, -8);
            EXPECT_EQ(bits, -9);
        }
        EXPECT_EQ(live(), before);
    });
}

TEST(GetBitmapDimensions, ReadsOnlyTheLow16BitsOfTheSizeAndNeedsTheWholeHeader) {
    runInPlatform([] {
        // A bare header with no colour table or rows behind it: the function must manage with
        // these 40 bytes alone.
        std::vector<uint8_t> header(40, 0);
        header[0] = 40;
        // Stored low byte first. The low 16 bits are 0x0110, or 272, and the 0x02 above them must
        // be dropped.
        header[4] = 0x10, header[5] = 0x01, header[6] = 0x02;                      // width 0x020110
        // The low half of the height is 0xFFFF, which is -1 as an int16_t, so the sign survives.
        header[8] = 0xFF, header[9] = 0xFF, header[10] = 0xFF, header[11] = 0xFF;  // height -1
        header[14] = 4;
        // One byte short of a header, although the size, width, height and bit count are all still
        // in it.
        std::vector<uint8_t> cut(header.begin(), header.begin() + 39);
        TestModule module({{"WIDE", header}, {"CUT", cut}});
        // Taken once the module exists, so that the comparison at the end covers only the calls in
        // between.
        Live before = live();

        int16_t x = 0, y = 0, bits = 0;
        EXPECT_EQ(GetBitmapDimensions("Wide", &x, &y, &bits), 1);
        EXPECT_EQ(x, 0x0110);
        EXPECT_EQ(y, -1);
        EXPECT_EQ(bits, 4);

        // 5 is none of the values that the successful call left, so a stale or partial write would
        // show.
        x = y = bits = 5;
        EXPECT_EQ(GetBitmapDimensions("Cut", &x, &y, &bits), 0) << "39 bytes are not a header";
        EXPECT_EQ(x, 5);
        EXPECT_EQ(y, 5);
        EXPECT_EQ(bits, 5);
        EXPECT_EQ(live(), before);
    });
}
