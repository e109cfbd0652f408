// KERNEL's resource functions: lookups by name, number and "#n", the life of
// resource handles, LoadString's limits, icon images, and handles that are
// not what they claim to be.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/resources/test_support.h"

namespace {

using restest::ScopedModule;

// Drives KERNEL's resource calls through their whole chain: find an entry, load it into a handle,
// lock it for its bytes, then unlock and free it. FixtureModule gives each of its tests a freshly
// registered fixture module, while tests that end a module, replace its table or need malformed
// data build a ScopedModule of their own. The live resource count takes no module argument, so
// tests compare it with a value taken at their start, not with zero. Return values follow the
// 16-bit convention in which FreeResource gives FALSE on success.
class FixtureModule : public ::testing::Test {
protected:
    HINSTANCE instance() const { return module.instance(); }
    ScopedModule module{fixtureResources()};
};

TEST_F(FixtureModule, NamesAndTypesMatchWithoutRegardToCase) {
    HRSRC upper = FindResource(instance(), "FIXTURE", RT_DIALOG);
    ASSERT_NE(upper, nullptr);
    // Equality with the first handle is stronger than finding something: repeated lookups of one
    // resource must give the same HRSRC.
    for (LPCSTR name : {"fixture", "FiXtUrE"}) EXPECT_EQ(FindResource(instance(), name, RT_DIALOG), upper) << name;
    EXPECT_NE(FindResource(instance(), "Notes", "TEXT"), nullptr);
    EXPECT_NE(FindResource(instance(), "NOTES", "text"), nullptr);
    // One letter short and, below, one too many: the whole name has to match, not a common
    // beginning.
    EXPECT_EQ(FindResource(instance(), "Fixtur", RT_DIALOG), nullptr);
    EXPECT_EQ(FindResource(instance(), "FixtureX", RT_DIALOG), nullptr);
}

TEST_F(FixtureModule, HashNumberStringsMeanNumbers) {
    HRSRC byNumber = FindResource(instance(), MAKEINTRESOURCE(300), RT_RCDATA);
    ASSERT_NE(byNumber, nullptr);
    EXPECT_EQ(FindResource(instance(), "#300", RT_RCDATA), byNumber);
    // RT_RCDATA is type number 10, so the '#' form has to work for types as well as for names.
    EXPECT_EQ(FindResource(instance(), "#300", "#10"), byNumber);
    EXPECT_EQ(FindResource(instance(), MAKEINTRESOURCE(300), "#10"), byNumber);
    // Without '#' a string is a name, and "#" without digits is one too.
    EXPECT_EQ(FindResource(instance(), "300", RT_RCDATA), nullptr);
    EXPECT_EQ(FindResource(instance(), "#", RT_RCDATA), nullptr);
    // A digit followed by something else must not be read as number 3; the whole string is treated
    // as a name.
    EXPECT_EQ(FindResource(instance(), "#3x", RT_RCDATA), nullptr);
}

TEST_F(FixtureModule, TypeMustMatch) {
    EXPECT_EQ(FindResource(instance(), "Fixture", RT_MENU), nullptr);
    EXPECT_EQ(FindResource(instance(), "Fixture", "DIALOG"), nullptr) << "a type name is not a type number";
    EXPECT_EQ(FindResource(instance(), "Notes", RT_RCDATA), nullptr);
    // A handle value that belongs to no registered module.
    EXPECT_EQ(FindResource(MAKE_HANDLE(HINSTANCE, 0xFFFE), "Fixture", RT_DIALOG), nullptr);
}

TEST_F(FixtureModule, LoadedResourceIsCountedUntilFreedAsOftenAsLoaded) {
    int before = kernel::liveResourceCount();
    HRSRC found = FindResource(instance(), "FixtureData", RT_RCDATA);
    ASSERT_NE(found, nullptr);
    std::vector<uint8_t> expected = module.bytes("FixtureData", RT_RCDATA);
    EXPECT_EQ(SizeofResource(instance(), found), expected.size());

    HGLOBAL first = LoadResource(instance(), found);
    ASSERT_NE(first, nullptr);
    HGLOBAL second = LoadResource(instance(), found);
    // A second load does not make a second copy. It returns the same handle and raises its count,
    // which is why the live count below grows by two for one resource.
    EXPECT_EQ(second, first);
    EXPECT_EQ(kernel::liveResourceCount(), before + 2);

    auto* bytes = static_cast<uint8_t*>(LockResource(first));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + expected.size()), expected);
    bytes[0] = 'X';  // the program's copy is writable; the module's bytes stay
    EXPECT_EQ(module.bytes("FixtureData", RT_RCDATA), expected);
    // One lock and one unlock, so no locks remain and the result is false.
    EXPECT_FALSE(UnlockResource(first));

    // The first of two frees only lowers the count; the handle and its bytes stay usable.
    EXPECT_EQ(FreeResource(first), FALSE);
    EXPECT_EQ(kernel::liveResourceCount(), before + 1);
    // This lock is never undone, and the free that follows must still release the resource: locks
    // do not keep it alive, only loads do.
    EXPECT_NE(LockResource(first), nullptr) << "still loaded once";
    EXPECT_EQ(FreeResource(first), FALSE);
    EXPECT_EQ(kernel::liveResourceCount(), before);
    EXPECT_EQ(LockResource(first), nullptr);
    EXPECT_NE(FreeResource(first), FALSE) << "a freed handle cannot be freed again";
}

TEST_F(FixtureModule, UnlockSaysWhetherLocksRemain) {
    HGLOBAL loaded = LoadResource(instance(), FindResource(instance(), "Inline", RT_RCDATA));
    ASSERT_NE(loaded, nullptr);
    ASSERT_NE(LockResource(loaded), nullptr);
    ASSERT_NE(LockResource(loaded), nullptr);
    // With two locks held, the first unlock leaves one and returns true, and the second leaves
    // none and returns false.
    EXPECT_TRUE(UnlockResource(loaded));
    EXPECT_FALSE(UnlockResource(loaded));
    // An unlock too many keeps returning false; the count must stay at zero and not wrap below it.
    EXPECT_FALSE(UnlockResource(loaded));
    FreeResource(loaded);
}

TEST_F(FixtureModule, InvalidHandlesGiveNothing) {
    HRSRC found = FindResource(instance(), "Inline", RT_RCDATA);
    ASSERT_NE(found, nullptr);
    HGLOBAL loaded = LoadResource(instance(), found);
    ASSERT_NE(loaded, nullptr);
    HRSRC bogus = MAKE_HANDLE(HRSRC, 0xBEEF);
    HINSTANCE stranger = MAKE_HANDLE(HINSTANCE, 0xFFFE);

    EXPECT_EQ(LoadResource(instance(), nullptr), nullptr);
    EXPECT_EQ(LoadResource(instance(), bogus), nullptr);
    EXPECT_EQ(LoadResource(stranger, found), nullptr) << "a resource belongs to its module";
    // A real handle value under the wrong type. The cast satisfies the compiler, so the function
    // has to check what kind of object the value stands for.
    EXPECT_EQ(LoadResource(instance(), MAKE_HANDLE(HRSRC, HANDLE_VALUE(loaded))), nullptr);
    EXPECT_EQ(SizeofResource(instance(), nullptr), 0u);
    EXPECT_EQ(SizeofResource(instance(), bogus), 0u);
    EXPECT_EQ(SizeofResource(stranger, found), 0u);
    EXPECT_EQ(LockResource(nullptr), nullptr);
    EXPECT_EQ(LockResource(MAKE_HANDLE(HGLOBAL, 0xBEEF)), nullptr);
    EXPECT_EQ(LockResource(MAKE_HANDLE(HGLOBAL, HANDLE_VALUE(found))), nullptr) << "an HRSRC is not loaded";
    EXPECT_FALSE(UnlockResource(nullptr));
    // Nonzero is the failure result here, the opposite way round from UnlockResource above.
    EXPECT_NE(FreeResource(nullptr), FALSE);
    EXPECT_NE(FreeResource(MAKE_HANDLE(HGLOBAL, HANDLE_VALUE(found))), FALSE);
    // Freeing the good handle last shows that none of the failed calls disturbed it.
    EXPECT_EQ(FreeResource(loaded), FALSE);
}

TEST(ResourceModules, UnregisteringReleasesTheModulesHandles) {
    int before = kernel::liveResourceCount();
    // Held by pointer so that the module can be ended in the middle of the test.
    auto module = std::make_unique<ScopedModule>(fixtureResources());
    // Copied out because the module object is gone when the stale handle is tried below.
    HINSTANCE instance = module->instance();
    HRSRC found = FindResource(instance, "Inline", RT_RCDATA);
    HGLOBAL loaded = LoadResource(instance, found);
    ASSERT_NE(loaded, nullptr);
    module.reset();
    // The resource was loaded and not freed, so the count only returns to its start if
    // unregistering releases it.
    EXPECT_EQ(kernel::liveResourceCount(), before);
    EXPECT_EQ(FindResource(instance, "Inline", RT_RCDATA), nullptr);
    EXPECT_EQ(LoadResource(instance, found), nullptr);
    EXPECT_EQ(LockResource(loaded), nullptr);
    // Refusing the old handles is not enough: their entries in the handle table must be given back
    // as well, for both the found and the loaded one.
    EXPECT_EQ(kernel::handles().kind(HANDLE_VALUE(found)), kernel::HandleKind::Free);
    EXPECT_EQ(kernel::handles().kind(HANDLE_VALUE(loaded)), kernel::HandleKind::Free);
}

TEST(ResourceModules, RegisteringAgainReplacesTheTable) {
    static const uint8_t data[] = {42};
    // An entry gives type number, type name, resource number, resource name, bytes and size. Where
    // the name pointer is null the number counts, so this one is of type 10 and called "ANSWER".
    static const kernel::ResourceEntry entries[] = {{10, nullptr, 0, "ANSWER", data, 1}};
    static const kernel::ResourceTable table{entries, 1};
    ScopedModule module(fixtureResources());
    HRSRC old = FindResource(module.instance(), "Inline", RT_RCDATA);
    ASSERT_NE(old, nullptr);
    // The instance stays the same and only its table changes, so handles found in the old table
    // must go stale.
    kernel::registerModule(module.instance(), table);
    EXPECT_EQ(FindResource(module.instance(), "Inline", RT_RCDATA), nullptr);
    EXPECT_EQ(SizeofResource(module.instance(), old), 0u);
    EXPECT_EQ(module.bytes("answer", RT_RCDATA), std::vector<uint8_t>{42});
}

// ---- LoadString ------------------------------------------------------------

TEST_F(FixtureModule, LoadStringHonoursTheBufferLimit) {
    const std::string last = "last";  // string 65535
    struct Case {
        const char* name;
        // 65537 would become 1 if it were cut to 16 bits, and string 1 exists, so the function has
        // to reject the id before narrowing it.
        UINT id;
        // Counts the terminator: with 3 there is room for "la" and a zero, so the result is 2.
        int bufferMax;
        int result;
        std::string text;
    };
    const Case cases[] = {
        {"room for the terminator only", 65535, 1, 0, ""},
        {"exact fit", 65535, 5, 4, "last"},
        {"truncated", 65535, 3, 2, "la"},
        {"missing id in a present block", 3, 16, 0, ""},
        {"missing block", 100, 16, 0, ""},
        {"id beyond 16 bits", 65536 + 1, 16, 0, ""},
        {"zero byte inside", 18, 16, 9, std::string("zero\0byte", 9)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        char buffer[32];
        // The fill makes both the terminator and any byte written too far visible afterwards.
        std::memset(buffer, 'x', sizeof buffer);
        EXPECT_EQ(LoadString(instance(), c.id, buffer, c.bufferMax), c.result);
        // Built from the returned length, so the zero inside string 18 is compared and not taken
        // as the end.
        EXPECT_EQ(std::string(buffer, size_t(c.result)), c.text);
        EXPECT_EQ(buffer[c.result], '\0');
        // The first byte beyond the limit. Each bufferMax in the table must stay below 32 for this
        // to lie inside the buffer.
        EXPECT_EQ(buffer[c.bufferMax], 'x') << "wrote past bufferMax";
    }
}

TEST_F(FixtureModule, LoadStringWithoutRoomLeavesTheBuffer) {
    char buffer[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(LoadString(instance(), 1, buffer, 0), 0);
    EXPECT_EQ(LoadString(instance(), 1, buffer, -5), 0);
    // With no room at all not even a terminator may be written.
    EXPECT_EQ(buffer[0], 'x');
    EXPECT_EQ(LoadString(instance(), 1, nullptr, 16), 0);
    EXPECT_EQ(LoadString(MAKE_HANDLE(HINSTANCE, 0xFFFE), 1, buffer, 4), 0);
    // An unknown module still yields an empty string when there is room, so callers that ignore
    // the result do not read old contents.
    EXPECT_EQ(buffer[0], '\0');
}

TEST(ResourceModules, LoadStringRefusesABlockThatEndsEarly) {
    // Block 1 claims a 10-byte string 0 but holds 3 bytes of it; string 1
    // lies beyond the end.
    static const uint8_t block[] = {10, 'a', 'b', 'c'};
    // Type 6 is RT_STRING and resource number 1 is the block for strings 0 to 15.
    static const kernel::ResourceEntry entries[] = {{6, nullptr, 1, nullptr, block, sizeof block}};
    static const kernel::ResourceTable table{entries, 1};
    ScopedModule module(table);
    char buffer[32];
    // A string that is cut off counts as missing: the result is 0 and not the 3 bytes that are
    // there.
    EXPECT_EQ(LoadString(module.instance(), 0, buffer, sizeof buffer), 0);
    EXPECT_EQ(LoadString(module.instance(), 1, buffer, sizeof buffer), 0);
    EXPECT_EQ(buffer[0], '\0');
}

// ---- Icons -----------------------------------------------------------------

class IconImages : public FixtureModule {
protected:
    // The bytes of image `index` of tiny.ico, as its directory places them.
    std::vector<uint8_t> imageOfFile(int index) const {
        std::vector<uint8_t> file = restest::readFile(restest::fixturePath("tiny.ico"));
        // In the file, a 6-byte header is followed by entries of 16 bytes each.
        const uint8_t* entry = file.data() + 6 + 16 * index;
        // The top byte is widened to unsigned before the shift, because shifting it by 24 as an
        // int could reach the sign bit.
        auto dword = [](const uint8_t* p) { return uint32_t(p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24); };
        // An entry keeps the image's length at byte 8 and its offset from the start of the file at
        // byte 12.
        uint32_t size = dword(entry + 8), offset = dword(entry + 12);
        return std::vector<uint8_t>(file.begin() + offset, file.begin() + offset + size);
    }
    std::vector<uint8_t> image(LPCSTR name, int size) const {
        std::span<const uint8_t> b = kernel::findIconImage(instance(), name, size);
        return {b.begin(), b.end()};
    }
};

TEST_F(IconImages, ClosestSizeWinsThenMoreColours) {
    // tiny.ico: 0 is 16 x 16 x 4 bits, 1 is 32 x 32 x 4 bits, 2 is 32 x 32 x 8 bits.
    struct Case {
        int want, index;
    };
    // Size 20 is 4 away from 16 and 12 away from 32, so image 0 wins. Size 24 is 8 away from both,
    // and the tie goes to the larger. At 32 two images fit equally, and the one with 8 bits beats
    // the one with 4.
    for (Case c : {Case{32, 2}, Case{16, 0}, Case{20, 0}, Case{24, 2}, Case{100, 2}, Case{0, 0}}) {
        SCOPED_TRACE("want " + std::to_string(c.want));
        EXPECT_EQ(image("fixtureicon", c.want), imageOfFile(c.index));
    }
}

TEST_F(IconImages, MissingIconGivesNothing) {
    EXPECT_TRUE(image("NoSuchIcon", 32).empty());
    // The name exists, but as a bitmap, and the search must not cross over to another type.
    EXPECT_TRUE(image("FixtureBitmap", 32).empty());
}

TEST(ResourceModules, MalformedIconGroupGivesNothing) {
    static const uint8_t image[] = {40, 0, 0, 0};
    // Claims two entries but holds one.
    static const uint8_t shortGroup[] = {0, 0, 1, 0, 2, 0, 32, 32, 16, 0, 1, 0, 4, 0, 4, 0, 0, 0, 1, 0};
    // Points to image 7, which is not there.
    static const uint8_t danglingGroup[] = {0, 0, 1, 0, 1, 0, 32, 32, 16, 0, 1, 0, 4, 0, 4, 0, 0, 0, 7, 0};
    // A cursor directory (type 2), not an icon's.
    static const uint8_t cursorGroup[] = {0, 0, 2, 0, 1, 0, 32, 32, 16, 0, 1, 0, 4, 0, 4, 0, 0, 0, 1, 0};
    // Image 1 is present, so each group fails for its own fault and not for want of an image. The
    // last entry reuses the bytes of the first group but declares 5, one short of the 6-byte
    // header.
    static const kernel::ResourceEntry entries[] = {
        {3, nullptr, 1, nullptr, image, sizeof image},
        {14, nullptr, 0, "SHORT", shortGroup, sizeof shortGroup},
        {14, nullptr, 0, "DANGLING", danglingGroup, sizeof danglingGroup},
        {14, nullptr, 0, "CURSOR", cursorGroup, sizeof cursorGroup},
        {14, nullptr, 0, "TINY", shortGroup, 5},
    };
    static const kernel::ResourceTable table{entries, std::size(entries)};
    ScopedModule module(table);
    for (LPCSTR name : {"short", "dangling", "cursor", "tiny"})
        EXPECT_TRUE(kernel::findIconImage(module.instance(), name, 32).empty()) << name;
}

}  // namespace
