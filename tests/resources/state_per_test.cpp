// Each test starts on a platform State of its own, as each run of the
// program does: handles, modules and loaded resources of one test are gone
// before the next begins.
#include <gtest/gtest.h>

#include <optional>

#include "platform/state.h"

namespace {

class StatePerTest : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { scope_.emplace(); }
    void OnTestEnd(const testing::TestInfo&) override { scope_.reset(); }

    std::optional<platform::StateScope> scope_;
};

// The listeners take ownership of what they are given.
const bool installed = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new StatePerTest);
    return true;
}();

}  // namespace
