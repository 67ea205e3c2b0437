/*
 * Checks which events leave the analytics layer and with which parameters. SetParam() collects
 * values in one dictionary shared through static functions; the next named event takes them along
 * and empties it, while the level progress calls empty it without sending them. The last level and
 * progress type are static as well. Social events take their own parameters and go out once the
 * social platform is initialised.
 */
#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <string>

#include "platform/services/LocalSocialPlatform.h"
#include "services/Analytics.h"
#include "ServicesFixture.h"

namespace {

using Corvane::Analytics;
using Corvane::ProgressionEventType;

class AnalyticsTest : public servicestest::ServicesFixture {};

TEST_F(AnalyticsTest, EventCarriesItsLevelAndNoParameters) {
    Analytics::Event("sell_rw", 6);
    ASSERT_EQ(Sent("sell_rw").size(), 1u);
    EXPECT_EQ(Sent("sell_rw")[0]->level, 6);
    EXPECT_TRUE(Sent("sell_rw")[0]->params.empty());
}

TEST_F(AnalyticsTest, OnlyIntegersStringsAndFloatsPass) {
    Analytics::SetParam("a", std::int32_t{1});
    Analytics::SetParam("b", std::string("text"));
    // Dropped without an error, like the empty std::any, the 64-bit integer and the bool below.
    // The string literal does pass and is sent as a string.
    Analytics::SetParam("c", 2.5);  // a double
    Analytics::SetParam("d", 2.5f);
    Analytics::SetParam("e", std::any{});
    Analytics::SetParam("f", std::int64_t{5});
    Analytics::SetParam("g", true);
    Analytics::SetParam("h", "literal");
    Analytics::SetParam("a", std::int32_t{3});  // replaces, keeps its place
    Analytics::Event("offer_money_unlocked", 3);

    ASSERT_EQ(Sent("offer_money_unlocked").size(), 1u);
    const auto& params = Sent("offer_money_unlocked")[0]->params;
    EXPECT_EQ(params.dump(), R"({"a":3,"b":"text","d":2.5,"h":"literal"})");
    EXPECT_TRUE(Analytics::dict().empty());
}

TEST_F(AnalyticsTest, LevelProgressDropsPendingParameters) {
    const struct {
        void (*send)(int);
        const char* name;
        ProgressionEventType type;
    } cases[] = {
        {&Analytics::LevelStarted, "level_start", ProgressionEventType::Started},
        {&Analytics::LevelCompleted, "level_complete", ProgressionEventType::Completed},
        {&Analytics::LevelFailed, "level_fail", ProgressionEventType::Failed},
    };
    for (const auto& c : cases) {
        // Each case starts with an empty record, so its counts do not include the events of the
        // case before.
        recorder().Clear();
        Analytics::SetParam("a", std::int32_t{1});
        c.send(4);
        ASSERT_EQ(Sent(c.name).size(), 1u) << c.name;
        EXPECT_EQ(Sent(c.name)[0]->level, 4);
        EXPECT_TRUE(Sent(c.name)[0]->params.empty());
        EXPECT_TRUE(Analytics::dict().empty());
        EXPECT_EQ(Analytics::lastLevel(), 4);
        EXPECT_EQ(Analytics::lastProgressionEventType(), c.type);
    }
    // Repeats are not filtered.
    Analytics::LevelFailed(4);
    // The first of the two was sent by the last case of the loop, after the record was last
    // cleared.
    EXPECT_EQ(Sent("level_fail").size(), 2u);

    Analytics::ProgressionEvent(ProgressionEventType::Started, 8);
    // None sends nothing, so the total below is three: two level_fail and one level_start.
    Analytics::ProgressionEvent(ProgressionEventType::None, 9);
    EXPECT_EQ(SentLevels("level_start"), std::vector<int>{8});
    EXPECT_EQ(recorder().Of("analytics").size(), 3u);
    Analytics::ResetProgressionState();
    EXPECT_EQ(Analytics::lastLevel(), -1);
    EXPECT_EQ(Analytics::lastProgressionEventType(), ProgressionEventType::None);
}

TEST_F(AnalyticsTest, EmptyNameSendsNothingAndKeepsParameters) {
    Analytics::SetParam("a", std::int32_t{1});
    // The empty name is turned away before the dictionary is emptied, so the parameter goes out
    // with the next named event instead.
    Analytics::Event("", 5);
    EXPECT_TRUE(recorder().Of("analytics").empty());
    ASSERT_EQ(Analytics::dict().size(), 1u);
    Analytics::Event("later", 5);
    EXPECT_EQ(Sent("later")[0]->params.dump(), R"({"a":1})");
}

TEST(Analytics, PendingParametersDoNotOutliveTheEngine) {
    {
        // Lives just for this block. The second world starts after the first has been torn down,
        // which is when the static state has to be reset; hence no fixture, which would hold its
        // own world throughout.
        testing_support::World world;
        Analytics::LevelStarted(2);
        Analytics::SetParam("b", std::int32_t{2});
    }
    testing_support::World world;
    EXPECT_TRUE(Analytics::dict().empty());
    EXPECT_EQ(Analytics::lastLevel(), -1);
}

TEST_F(AnalyticsTest, SocialEventWaitsForTheSocialPlatform) {
    // Dropped rather than queued: after the platform is up, the record holds just the later call.
    Analytics::SocialEvent("purchase", 1.5f, {{"item", std::string("hat")}});
    EXPECT_TRUE(recorder().Of("social").empty());
    services().social().Init({}, {});
    world().Step();
    // The type rule of SetParam() holds here too, so the double is left out. The float argument
    // comes first, as valueToSum.
    Analytics::SocialEvent("purchase", 1.5f, {{"item", std::string("hat")}, {"bad", 2.0}});
    const auto sent = recorder().Named("social", "purchase");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->params.dump(), R"({"valueToSum":1.5,"item":"hat"})");
}

}  // namespace
