// The inputs the fuzz targets found faults with, kept as plain tests so that
// every build (not only the clang one that fuzzes) runs them.
#include <gtest/gtest.h>

#include "hosts/headless/script.h"
#include "win16.h"

namespace {

// A key name of F and many digits made std::stoi throw out of the runner.
TEST(FuzzRegressions, FunctionKeyNames) {
    struct Case {
        const char* name;
        int key;  // 0: refused
    };
    const Case cases[] = {
        {"F1", VK_F1}, {"F12", VK_F12},    {"Shift+F4", VK_F4},          {"F13", 0},
        {"F0", 0},     {"F5555555555", 0}, {"F99999999999999999999", 0}, {"F012", 0},
        {"F\xff", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<headless::KeyStroke> k = headless::parseKey(c.name);
        if (c.key == 0) {
            EXPECT_FALSE(k.has_value());
        } else {
            ASSERT_TRUE(k.has_value());
            EXPECT_EQ(k->key, c.key);
        }
    }
}

}  // namespace
