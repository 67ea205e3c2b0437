#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "arcade_idle/popups/ArcadeIdleProgressBar.h"
#include "platform/animator/Animator.h"
#include "platform/ui/Text.h"

namespace flowtest {
namespace {

using ArcadeIdleEndToEndTest = FlowFixture;

// A won level turns into the mode: the bills fly to the safe, the couple
// lifts it, the player drags it into the fence's area, the wallet pours in
// until the fence is bought, and the reload button starts the next level.
TEST_F(ArcadeIdleEndToEndTest, AWonLevelWalksTheCoupleIntoAnItemAndOnToTheNextLevel) {
    FlowScene& s = Load(1);
    SetDollars(185);
    FillHands(8, 7);
    WinLevel();
    EXPECT_EQ(LevelCounter::Current(), 2);
    EXPECT_EQ(Dollars(), 200);  // the 15 carried bills were credited
    EXPECT_TRUE(StackHandler::rightHandStackList.empty());
    WaitUntilWalking();
    EXPECT_FALSE(s.man->activeSelf());
    EXPECT_TRUE(s.rig.walker.man->gameObject().activeSelf());
    EXPECT_EQ(s.rig.walker.man->transform().parent(), s.rig.walker.characterHolder);
    EXPECT_EQ(s.rig.walker.woman->transform().parent(), s.rig.walker.characterHolder);
    // The mode stands at the finish line and its house two units beyond it.
    EXPECT_FLOAT_EQ(s.rig.root->transform().position().z, kFinishZ);
    EXPECT_FLOAT_EQ(generator().currentHouseObject->transform().position().z, kFinishZ + 2.0f);

    ArcadeIdleItemArea* fence = nullptr;
    for (ArcadeIdleItemArea* area : Areas()) fence = area->houseItem == houses_[0]->sideItems[0] ? area : fence;
    ASSERT_NE(fence, nullptr);
    ASSERT_EQ(fence->areaType, ItemAreaType::Priced);
    // The models walk as the walker goes: 60 pixels of drag is 12 units a second.
    engine::Animator& manAnim = *s.rig.walker.manAnim;
    EXPECT_EQ(manAnim.GetInteger("State"), 3);
    pointer().Press({540.0f, 960.0f});
    world().Step();
    pointer().Move({540.0f, 1020.0f});
    world().StepSeconds(0.2f);
    EXPECT_NEAR(manAnim.GetFloat("WalkSpeed"), 0.6f, 0.01f);
    EXPECT_NEAR(s.rig.walker.womanAnim->GetFloat("WalkSpeed"), 0.6f, 0.01f);
    pointer().Release();
    world().Step();
    ASSERT_TRUE(WalkTo(fence->transform().position()));
    EXPECT_EQ(manager().currentItemArea, fence);
    ASSERT_TRUE(world().StepUntil([&] { return !manager().connected; }, 1200));
    EXPECT_TRUE(houses_[0]->sideItems[0]->IsPurchased());
    EXPECT_EQ(Dollars(), 100);
    EXPECT_EQ(s.rig.canvas.progressBar->currentAmountText->text(), "100");

    // Walking away leaves the area; the reload button is in by now.
    ASSERT_TRUE(WalkTo(s.rig.root->transform().position()));
    world().StepSeconds(0.5f);
    EXPECT_EQ(manager().currentItemArea, nullptr);
    world().StepSeconds(3.0f);
    EXPECT_FLOAT_EQ(s.rig.reloadButton->rectTransform().anchoredPosition().x, 0.0f);
    Click(*s.rig.reloadButton);
    world().Step(2);
    EXPECT_EQ(loads_, 2);
    EXPECT_EQ(LevelCounter::Current(), 2);
    // The next level's scene keeps what was bought.
    EXPECT_TRUE(houses_[0]->sideItems[0]->IsPurchased());
}

}  // namespace
}  // namespace flowtest
