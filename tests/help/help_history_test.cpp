/*
 * Drives a help Navigator through a small compiled document and checks its two records of what was
 * shown: the visits that Back retraces, each with its top line, and the history, which lists
 * sightings with the latest first. The two differ, since going back uses up a visit but adds a
 * line to the history. A file must be opened and a topic shown before there is a current topic.
 * The fixture does both, while the tests that need an earlier state make a navigator of their own.
 */
#include "platform/help/help_history.h"

#include <gtest/gtest.h>

#include "tests/help/help_test_util.h"

namespace {

// Topic a has two keywords, so it can be reached in several ways; topic c has none and is shown by
// its id.
constexpr std::string_view kSource = R"(@title Nav
@index contents
@topic contents Contents
{A|a}, {B|b}, {C|c}.
@topic a Topic A
@keywords Alpha; first
@topic b Topic B
@keywords Beta
@topic c Topic C
)";

class NavigatorTest : public ::testing::Test {
protected:
    // Opening a file puts no topic on view, so the index is shown as well. The tests therefore
    // start with contents as their one visit.
    void SetUp() override {
        nav_.open(helptest::compileAndRead(kSource));
        nav_.showIndex();
    }
    std::string currentId() const { return nav_.current() ? nav_.current()->id : "(none)"; }
    std::vector<std::string> historyIds() const {
        std::vector<std::string> out;
        for (const help::Topic* t : nav_.history()) out.push_back(t->id);
        return out;
    }

    help::Navigator nav_;
};

TEST(NavigatorClosed, ShowsNothingBeforeAFileIsOpened) {
    help::Navigator nav;
    EXPECT_EQ(nav.file(), nullptr);
    EXPECT_EQ(nav.current(), nullptr);
    EXPECT_FALSE(nav.showTopic("a"));
    EXPECT_FALSE(nav.showKeyword("Alpha"));
    EXPECT_FALSE(nav.showIndex());
    EXPECT_FALSE(nav.back());
    EXPECT_EQ(nav.topLine(), 0);
}

// However help is opened, its first topic has nothing to go back to.
TEST(NavigatorFirstTopic, HasNothingToGoBackTo) {
    struct Case {
        const char* how;
        // A plain function pointer is enough, because the lambdas in the table capture nothing.
        bool (*show)(help::Navigator&);
        const char* id;
    };
    const Case cases[] = {
        {"by keyword", [](help::Navigator& n) { return n.showKeyword("beta"); }, "b"},
        {"by the index", [](help::Navigator& n) { return n.showIndex(); }, "contents"},
        {"by a topic id", [](help::Navigator& n) { return n.showTopic("c"); }, "c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Each row takes a new navigator, or the topic shown by the row before would be there to
        // go back to.
        help::Navigator nav;
        nav.open(helptest::compileAndRead(kSource));
        EXPECT_EQ(nav.current(), nullptr);
        ASSERT_TRUE(c.show(nav));
        EXPECT_EQ(nav.current()->id, c.id);
        EXPECT_FALSE(nav.canGoBack());
        EXPECT_FALSE(nav.back());
    }
}

TEST_F(NavigatorTest, HistoryListsTheTopicsInTheOrderSeenTheLatestFirst) {
    using Ids = std::vector<std::string>;
    EXPECT_EQ(historyIds(), (Ids{"contents"}));
    nav_.showTopic("a");
    nav_.showTopic("b");
    nav_.showTopic("a");
    // A topic seen again is listed again.
    EXPECT_EQ(historyIds(), (Ids{"a", "b", "a", "contents"}));
    // Going back is a sighting too.
    ASSERT_TRUE(nav_.back());
    // The visits were contents, a, b, a; going back leaves the last a and shows b, which is added
    // in front while the older lines stay.
    EXPECT_EQ(historyIds(), (Ids{"b", "a", "b", "a", "contents"}));
    // Neither a missing topic nor the topic on view shown again adds a line.
    EXPECT_FALSE(nav_.showTopic("nowhere"));
    // Beta belongs to topic b, which is already on view, so the call succeeds without a new line.
    ASSERT_TRUE(nav_.showKeyword("Beta"));
    EXPECT_EQ(historyIds(), (Ids{"b", "a", "b", "a", "contents"}));
    ASSERT_TRUE(nav_.showIndex());
    EXPECT_EQ(historyIds(), (Ids{"contents", "b", "a", "b", "a", "contents"}));
}

TEST_F(NavigatorTest, BackAndHistoryKeepOnlyTheLatestVisits) {
    // Far more visits than are kept: History lists the latest ones, Back
    // still works and stops at the oldest one it remembers.
    const char* ids[] = {"a", "b", "c"};
    // Cycling through three ids keeps neighbours different, which matters because showing the
    // topic on view again is not a visit. The last i is one less than a multiple of 3, so the run
    // ends on c.
    for (size_t i = 0; i < 3 * help::Navigator::kMaxVisits; ++i) nav_.showTopic(ids[i % 3]);
    // Copied before the loop of back() calls below, since each of those adds to the history.
    std::vector<std::string> history = historyIds();
    ASSERT_EQ(history.size(), help::Navigator::kMaxHistory);
    // Entry k is the visit made k steps before the last: k = 0 gives index 2, topic c, and k = 1
    // gives topic b.
    for (size_t k = 0; k < history.size(); ++k)
        EXPECT_EQ(history[k], ids[(3 * help::Navigator::kMaxVisits - 1 - k) % 3]) << k;
    size_t backs = 0;
    while (nav_.back()) ++backs;
    // The topic on view is not counted among the kept visits, so exactly kMaxVisits steps succeed
    // before back() returns false.
    EXPECT_EQ(backs, help::Navigator::kMaxVisits);
    // The last visit was on view; the oldest remembered is kMaxVisits before it.
    EXPECT_EQ(currentId(), ids[(3 * help::Navigator::kMaxVisits - 1 - help::Navigator::kMaxVisits) % 3]);
}

TEST_F(NavigatorTest, OpensOnTheIndexWithNothingToGoBackTo) {
    ASSERT_NE(nav_.file(), nullptr);
    EXPECT_EQ(nav_.file()->title, "Nav");
    EXPECT_EQ(currentId(), "contents");
    EXPECT_FALSE(nav_.canGoBack());
    EXPECT_FALSE(nav_.back());
    EXPECT_EQ(currentId(), "contents");
}

TEST_F(NavigatorTest, BackRetracesTheVisitsInReverseOrder) {
    ASSERT_TRUE(nav_.showTopic("a"));
    ASSERT_TRUE(nav_.showTopic("B"));
    // "first" is the second keyword of topic a. Coming to a again is a visit of its own, so a
    // turns up twice on the way back.
    ASSERT_TRUE(nav_.showKeyword("first"));
    EXPECT_EQ(currentId(), "a");
    const char* expected[] = {"b", "a", "contents"};
    for (const char* id : expected) {
        EXPECT_TRUE(nav_.canGoBack());
        EXPECT_TRUE(nav_.back());
        EXPECT_EQ(currentId(), id);
    }
    EXPECT_FALSE(nav_.canGoBack());
    EXPECT_FALSE(nav_.back());
}

TEST_F(NavigatorTest, MissingTopicsAndKeywordsChangeNothing) {
    ASSERT_TRUE(nav_.showTopic("a"));
    EXPECT_FALSE(nav_.showTopic("nowhere"));
    EXPECT_FALSE(nav_.showKeyword("Gamma"));
    EXPECT_EQ(currentId(), "a");
    // One step leads from a to contents, which shows that the two failed calls left no visit
    // behind.
    EXPECT_TRUE(nav_.back());
    EXPECT_EQ(currentId(), "contents");
    EXPECT_FALSE(nav_.canGoBack());
}

TEST_F(NavigatorTest, KeywordsIgnoreCase) {
    EXPECT_TRUE(nav_.showKeyword("BETA"));
    EXPECT_EQ(currentId(), "b");
    EXPECT_TRUE(nav_.showKeyword("alpha"));
    EXPECT_EQ(currentId(), "a");
}

TEST_F(NavigatorTest, BackRestoresTheTopLineOfEachVisit) {
    // The top line belongs to the visit on view: 5 stays with contents and 12 with a, while a new
    // visit starts at 0. The 3 set on b is gone once Back leaves it.
    nav_.setTopLine(5);
    nav_.showTopic("a");
    EXPECT_EQ(nav_.topLine(), 0);
    nav_.setTopLine(12);
    nav_.showTopic("b");
    EXPECT_EQ(nav_.topLine(), 0);
    nav_.setTopLine(3);
    ASSERT_TRUE(nav_.back());
    EXPECT_EQ(nav_.topLine(), 12);
    ASSERT_TRUE(nav_.back());
    EXPECT_EQ(nav_.topLine(), 5);
    // A negative line is taken as 0.
    nav_.setTopLine(-4);
    EXPECT_EQ(nav_.topLine(), 0);
}

TEST_F(NavigatorTest, IndexIsAVisitOfItsOwn) {
    nav_.showTopic("c");
    nav_.setTopLine(7);
    ASSERT_TRUE(nav_.showIndex());
    EXPECT_EQ(currentId(), "contents");
    ASSERT_TRUE(nav_.back());
    EXPECT_EQ(currentId(), "c");
    EXPECT_EQ(nav_.topLine(), 7);
}

TEST_F(NavigatorTest, ShowingTheTopicOnViewOnlyScrollsToItsTop) {
    nav_.showTopic("a");
    nav_.setTopLine(9);
    ASSERT_TRUE(nav_.showKeyword("Alpha"));
    EXPECT_EQ(nav_.topLine(), 0);
    ASSERT_TRUE(nav_.back());
    EXPECT_EQ(currentId(), "contents");
    EXPECT_FALSE(nav_.canGoBack());
}

TEST_F(NavigatorTest, OpeningAnotherFileForgetsTheVisits) {
    nav_.showTopic("a");
    nav_.open(helptest::compileAndRead("@title Other\n@index x\n@topic x X\n"));
    EXPECT_EQ(nav_.file()->title, "Other");
    // Opening drops the topic on view together with both records, so nothing refers to the earlier
    // file's topics. The new file shows nothing until a topic is asked for.
    EXPECT_EQ(currentId(), "(none)");
    EXPECT_TRUE(nav_.history().empty());
    ASSERT_TRUE(nav_.showIndex());
    EXPECT_EQ(currentId(), "x");
    EXPECT_FALSE(nav_.canGoBack());
    EXPECT_FALSE(nav_.showTopic("a"));
}

}  // namespace
