#include <gtest/gtest.h>

#include "common/events/EventContext.h"
#include "common/variables/IntVariable.h"
#include "e2e/GameFixture.h"
#include "platform/data/Resources.h"

namespace {

class LevelEndClaimTest : public e2e::GameFixture {};

// The claim button is a rewarded button with its own placement name, so the
// finished video is reported once as the claim's event and once as its
// placement's, never as the claim's event twice.
TEST_F(LevelEndClaimTest, AWatchedClaimIsReportedOnceAndPaysTheMultipliedAmount) {
    Boot();
    WaitForLoading();
    TouchStart();
    Run(1.5f);
    LevelCounter::Variable()->SetValue(2);
    engine::Resources::Load<Ambergrid::Variables::IntVariable>("Variables/LevelMoneyAmount")->SetValue(20);
    engine::Resources::Load<Events::EventContext>("Events/LevelCompleted")->SendEvent();
    LevelEndCanvasBehaviour& end = LevelEnd();
    ASSERT_TRUE(RunUntil([&] { return end.claimx3->activeInHierarchy(); }, 3.0f));
    engine::Button* claim = end.claimx3->GetComponentInChildren<engine::Button>();
    ASSERT_NE(claim, nullptr);
    const int before = Wallet();
    Click(*claim);
    ASSERT_TRUE(RunUntil([&] { return Recorder().Count("analytics", "3x_rw_success") > 0; }, 10.0f))
        << "the video never paid: " << ::testing::PrintToString(AnalyticsEvents());
    Run(1.0f);
    EXPECT_EQ(Recorder().Count("analytics", "3x_rw_success"), 1);
    EXPECT_EQ(Recorder().Count("analytics", "rw_success"), 1);
    EXPECT_GE(Wallet(), before + 2 * 20) << "the claim pays at least the lowest multiplier";
    EXPECT_EQ(Errors(), 0) << world().log().Dump();
}

}  // namespace
