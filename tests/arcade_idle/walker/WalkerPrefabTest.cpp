/*
 * Checks that the walker template comes out wired as the controller needs it: one dynamic body,
 * its colliders and layers, the two models with their animators, and the on-screen stick. The
 * fixture has already built an instance and collected its parts, so the tests compare those parts
 * with the controller's own references or drive them directly. The stick test goes the whole way
 * from a touch in pixels to positions in canvas units.
 */
#include <gtest/gtest.h>

#include "arcade_idle/walker/ArcadeIdleCharacterBehaviour.h"
#include "arcade_idle/walker/ArcadeIdleStick.h"
#include "arcade_idle/walker/WalkerFixture.h"
#include "platform/animator/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace {

using walkertest::WalkerFixture;

class WalkerPrefabTest : public WalkerFixture {};

TEST_F(WalkerPrefabTest, TheWalkerIsOneBodyOnThePlayerLayerTestingTheAreaLayer) {
    RegisterWalkerPrefabs();  // again: nothing changes
    ASSERT_NE(walker_, nullptr);
    ASSERT_NE(parts_.body, nullptr);
    EXPECT_EQ(walker_->characterRb.Get(), parts_.body);
    EXPECT_EQ(walker_->manAnim.Get(), parts_.manAnim);
    EXPECT_EQ(walker_->womanAnim.Get(), parts_.womanAnim);
    // `interactableLayer` is a bit mask, so the layer index is shifted into place, while `layer()`
    // below gives the plain index.
    EXPECT_EQ(walker_->interactableLayer.value, 1u << content::layers::kArea);
    EXPECT_FALSE(parts_.body->isKinematic);
    EXPECT_FALSE(parts_.body->useGravity);
    EXPECT_EQ(walker_->gameObject().layer(), content::layers::kPlayer);
    int solid = 0;
    int triggers = 0;
    // The conditional picks which counter to increment. The solid collider and the trigger have to
    // sit on the controller's own object to be counted here.
    for (engine::Collider* c : walker_->gameObject().GetComponents<engine::Collider>()) (c->isTrigger ? triggers : solid)++;
    EXPECT_EQ(solid, 1);
    EXPECT_EQ(triggers, 1);
    ASSERT_NE(parts_.characterHolder, nullptr);
    ASSERT_NE(parts_.safePos, nullptr);
    EXPECT_EQ(parts_.safePos->parent(), parts_.characterHolder);
    ASSERT_NE(parts_.man, nullptr);
    ASSERT_NE(parts_.woman, nullptr);
    EXPECT_EQ(parts_.man->GetComponentInChildren<engine::Animator>(true), parts_.manAnim);
}

TEST_F(WalkerPrefabTest, TheModelsAnimatorsFollowTheStateParameter) {
    parts_.man->SetPlayer();
    world_->Step(1);
    const char* states[] = {"WalkToSafe", "Lift", "CarryWalk", "CarryStand"};
    // State numbers start at 1 and the array at 0, so state 3 is compared with `states[2]`,
    // "CarryWalk". The states are visited in ascending order, each reached from the one before.
    for (int state = 1; state <= 4; ++state) {
        SCOPED_TRACE(state);
        parts_.manAnim->SetInteger("State", state);
        parts_.manAnim->SetFloat("WalkSpeed", 0.5f);
        // The new state must be current within two frames, so a longer blend into it would fail
        // here.
        world_->Step(2);
        EXPECT_TRUE(parts_.manAnim->GetCurrentAnimatorStateInfo(0).IsName(states[state - 1]));
    }
}

TEST_F(WalkerPrefabTest, TheStickShowsAtTheAnchorAndUnderTheFingerWhileWalking) {
    pointer().SetScreen(540, 960, 200.0f);  // half the reference: canvas units are two pixels
    world_->Step(1);
    auto* stick = walker_->GetComponentInChildren<ArcadeIdleStick>(true);
    ASSERT_NE(stick, nullptr);
    engine::RectTransform* base = stick->stickBase.Get();
    engine::RectTransform* knob = stick->stickKnob.Get();
    ASSERT_NE(base, nullptr);
    ASSERT_NE(knob, nullptr);
    EXPECT_FALSE(base->gameObject().activeSelf());

    walker_->isActive = true;
    // The finger travels 150 pixels, 50 more than the anchor may trail, so the anchor moves from y
    // = 200 to y = 250.
    Drag({100.0f, 200.0f}, {100.0f, 350.0f});  // pulled: anchor 100 pixels behind
    world_->Step(1);
    const float scale = stick->canvas->scaleFactor();
    EXPECT_NEAR(scale, 0.5f, 1e-4f);
    EXPECT_TRUE(base->gameObject().activeSelf());
    EXPECT_TRUE(knob->gameObject().activeSelf());
    // Pixels divided by the scale factor give canvas units: the anchor at (100, 250) becomes (200,
    // 500), and the finger at y = 350 becomes 700.
    EXPECT_NEAR(base->anchoredPosition().x, 200.0f, 1e-3f);
    EXPECT_NEAR(base->anchoredPosition().y, 500.0f, 1e-3f);
    EXPECT_NEAR(knob->anchoredPosition().y, 700.0f, 1e-3f);

    pointer().Release();
    world_->Step(2);
    EXPECT_FALSE(base->gameObject().activeSelf());
    EXPECT_FALSE(knob->gameObject().activeSelf());
}

}  // namespace
