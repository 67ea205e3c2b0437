/*
 * Builds the run HUD on its own, without a level or characters, and checks its texts, the tutorial
 * hand and the key bar. BuildHud comes first in each test, and one step usually follows before
 * anything is read. The key tests then move time on in pieces that match the bar's slide in, the
 * icon's flight, the delay and the slide out.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/variables/IntVariable.h"
#include "content/run/RunPrefabNames.h"
#include "platform/animator/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "run/RunFixture.h"

using runtest::RunFixture;
using runtest::RunScene;

namespace {

class HudTest : public RunFixture {
protected:
    // Puts the HUD into an otherwise unfilled RunScene and keeps a copy in scene_, because the
    // fixture's tutorial helpers take a whole scene. The key counter is wired by hand, and the
    // returned reference is good only while the HUD exists.
    CanvasHandler& BuildHud() {
        RunScene s;
        s.hud = world().Build([] { return Instantiate<CanvasHandler>(*Prefab::Find(content::run::kRunHud)); });
        WireKeyCount(*s.hud);
        scene_ = s;
        return *s.hud;
    }
    // One flag per key slot, in slot order; a slot is lit when its Image is enabled.
    static std::vector<bool> LitSlots(const CanvasHandler& hud) {
        std::vector<bool> lit;
        for (const auto& slot : hud.keyTargets) lit.push_back(slot->GetComponent<engine::Image>()->enabled());
        return lit;
    }
    // Reads 0 when the bar is in view and kKeyBarOutX when it is out.
    static float BarX(const CanvasHandler& hud) { return hud.keyBar->anchoredPosition().x; }

    RunScene scene_;
};

TEST_F(HudTest, LevelTextNamesTheLevel) {
    CanvasHandler& hud = BuildHud();
    hud.UpdateLevelText(12);
    EXPECT_EQ(hud.levelText->text(), "Level 12");
}

// The remote value is set before the HUD is built. Setting 0 plays the hand at speed 1 and setting
// 1 at half speed; the speed is checked both as the animator's parameter and as the multiplier of
// the playing state, so a parameter that does not reach the state fails.
TEST_F(HudTest, MechanicTutorialShowsItsTextAndPlaysTheHandAtTheTunedSpeed) {
    struct Case {
        int oldTutorial;
        float speed;
    };
    for (const Case c : {Case{0, 1.0f}, Case{1, 0.5f}}) {
        remote().Set("start_tutorial_old", c.oldTutorial);
        CanvasHandler& hud = BuildHud();
        world().Step(1);
        hud.SetMechanicTutorial(true);
        hud.InitMechanicTutorial("Swipe To Right", "SwipeRight");
        world().Step(1);
        EXPECT_EQ(MechanicTutorialText(scene_), "Swipe To Right");
        engine::Animator& hand = TutorialHand(scene_);
        EXPECT_TRUE(hand.GetCurrentAnimatorStateInfo(0).IsName("SwipeRight")) << "old " << c.oldTutorial;
        EXPECT_FLOAT_EQ(hand.GetFloat("speed"), c.speed) << "old " << c.oldTutorial;
        EXPECT_FLOAT_EQ(hand.GetCurrentAnimatorStateInfo(0).speedMultiplier, c.speed) << "old " << c.oldTutorial;
        // Each pass builds a HUD of its own; the step lets the destroy take effect before the next
        // one is made.
        Object::Destroy(&hud.gameObject());
        world().Step(1);
    }
}

// Each key takes 1.85 s in all. The third must still show three lit slots while the bar is in
// view, and only once it has slid out are they cleared. The count itself stays at 3.
TEST_F(HudTest, KeysLightTheirSlotsAndTheThirdClearsTheBarAfterItSlidOut) {
    CanvasHandler& hud = BuildHud();
    CollectibleUIHandler& wallet = *hud.GetComponent<CollectibleUIHandler>();
    world().Step(1);
    ASSERT_EQ(hud.keyTargets.size(), 3u);
    EXPECT_FLOAT_EQ(BarX(hud), CanvasHandler::kKeyBarOutX);
    EXPECT_EQ(LitSlots(hud), (std::vector<bool>{false, false, false}));

    // Indexed by key, so entry 0 is the state after the first key.
    const std::vector<std::vector<bool>> litAfter{{true, false, false}, {true, true, false}, {true, true, true}};
    for (int key = 0; key < 3; ++key) {
        wallet.CollectKey({540.0f, 900.0f, 0.0f});
        world().StepSeconds(0.5f);
        EXPECT_NEAR(BarX(hud), 0.0f, 1e-3f) << "key " << key + 1;  // slid in
        world().StepSeconds(0.3f);                                   // the icon has landed
        EXPECT_EQ(LitSlots(hud), litAfter[static_cast<std::size_t>(key)]) << "key " << key + 1;
        world().StepSeconds(0.5f);  // the return delay
        world().StepSeconds(0.55f);
        EXPECT_NEAR(BarX(hud), CanvasHandler::kKeyBarOutX, 1e-3f) << "key " << key + 1;
    }
    EXPECT_EQ(hud.KeyCount(), 3);
    EXPECT_EQ(LitSlots(hud), (std::vector<bool>{false, false, false}));
}

// With three slots, only counts 1 to 3 have one to light. The values 0, 4 and -1 lie on both sides
// of that range, and the bar must still slide out for each.
TEST_F(HudTest, ReturningTheBarWithACountOutsideTheSlotsLightsNothing) {
    CanvasHandler& hud = BuildHud();
    world().Step(1);
    for (int count : {0, 4, -1}) {
        hud.keyCount->SetValue(count);
        // No delay is asked for, so 0.6 s is enough for the slide out.
        hud.ReturnKeyBar(0.0f);
        world().StepSeconds(0.6f);
        EXPECT_EQ(LitSlots(hud), (std::vector<bool>{false, false, false})) << "count " << count;
        EXPECT_NEAR(BarX(hud), CanvasHandler::kKeyBarOutX, 1e-3f);
    }
}

}  // namespace
