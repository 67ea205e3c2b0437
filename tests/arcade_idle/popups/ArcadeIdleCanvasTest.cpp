/*
 * Drives the arcade idle canvas prefab through its panels, progress bar and tutorial hand, and
 * checks positions, texts and log lines after set amounts of simulated time. The fixture builds
 * the canvas once per test, collects its parts into one struct and runs a first frame. The tests
 * then call the pop-up manager or the part itself and step the world past the half-second
 * animations. The tutorial starts inactive, so a test can alter it before its first frame runs.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "arcade_idle/popups/ArcadeIdlePopUpManager.h"
#include "arcade_idle/popups/ArcadeIdleProgressBar.h"
#include "arcade_idle/popups/ArcadeIdleTutorial.h"
#include "content/arcade_idle/PopUpPrefabs.h"
#include "content/ContentUi.h"
#include "platform/input/InputSystem.h"
#include "platform/input/VirtualInput.h"
#include "services/RewardedButton.h"
#include "support/World.h"

namespace {

// The arcade idle canvas as the mode's rig places it.
class ArcadeIdleCanvasTest : public ::testing::Test {
protected:
    ArcadeIdleCanvasTest() {
        RegisterPopUpPrefabs();
        // The screen size is fixed before the canvas is built, so the layout starts from known
        // dimensions.
        engine::Engine::Current().System<engine::InputSystem>().virtualInput().SetScreen(540, 960, 160.0f);
        root_ = world_.Build([] { return engine::Instantiate(*engine::Prefab::Find(kArcadeIdleCanvasPrefab)); });
        parts_ = FindArcadeIdleCanvasParts(*root_);
        world_.Step();
    }
    ArcadeIdlePopUpManager& manager() { return *parts_.popUpManager; }
    static float X(const Ref<engine::RectTransform>& panel) { return panel->anchoredPosition().x; }

    // Declared first, so it is built before the constructor body asks for the current engine, and
    // is destroyed after parts_, which refers to objects living in it.
    testing_support::World world_;
    GameObject* root_ = nullptr;
    ArcadeIdleCanvasParts parts_;
};

TEST_F(ArcadeIdleCanvasTest, EveryPanelSlidesInToZeroAndOutPastTheRightEdgeWhereverItStood) {
    engine::Sprite* sprite = content::ui::PatternSprite("TestItem", Color::red());
    struct Case {
        const char* name;
        Ref<engine::RectTransform> panel;
        std::function<void()> in;
        std::function<void()> out;
    };
    ArcadeIdlePopUpManager& m = manager();
    const Case cases[] = {
        {"money", m.moneyPopUp->popUp, [&] { m.ActivateMoneyPopUp(450); }, [&] { m.DeactivateMoneyPopUp(); }},
        {"buy", m.buyItemPopUp->popUp, [&] { m.ActivateBuyItemPopUp(sprite); }, [&] { m.DeactivateBuyItemPopUp(); }},
        {"upgrade", m.upgradeItemPopUp->popUp, [&] { m.ActivateUpgradeItemPopUp(sprite); },
         [&] { m.DeactivateUpgradeItemPopUp(); }},
        {"house", m.upgradeHousePopUp->popUp, [&] { m.ActivateUpgradeHousePopUp(sprite); },
         [&] { m.DeactivateUpgradeHousePopUp(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every panel rests at x = 1500, outside the view, until it is called in.
        EXPECT_FLOAT_EQ(X(c.panel), 1500.0f);
        c.in();
        // Half of the 0.5 s slide, so x should be near 1500 / 2 = 750. The tolerance of 60 leaves
        // room for whole frames.
        world_.StepSeconds(0.25f);
        // Eased in and out: about half way at half time.
        EXPECT_NEAR(X(c.panel), 750.0f, 60.0f);
        // 0.25 + 0.3 = 0.55 s, just past the end of the slide.
        world_.StepSeconds(0.3f);
        EXPECT_FLOAT_EQ(X(c.panel), 0.0f);
        // The panel is moved by hand to show that the way out ends at a fixed x. A slide by a
        // distance of 1500 would stop at 1200 instead.
        c.panel->SetAnchoredPosition({-300.0f, c.panel->anchoredPosition().y});
        c.out();
        world_.StepSeconds(0.55f);
        EXPECT_FLOAT_EQ(X(c.panel), 1500.0f);
    }
    // The contents are read after the panels have left, so sliding out does not clear them.
    EXPECT_EQ(m.moneyPopUp->moneyAmountText->text(), "450");
    EXPECT_EQ(m.buyItemPopUp->itemImage->sprite(), sprite);
    EXPECT_EQ(m.upgradeItemPopUp->itemImage->sprite(), sprite);
    EXPECT_EQ(m.upgradeHousePopUp->itemImage->sprite(), sprite);
}

TEST_F(ArcadeIdleCanvasTest, APanelSentBackMidwayEndsOutAndStaysThere) {
    Ref<engine::RectTransform> panel = manager().buyItemPopUp->popUp;
    // No sprite is needed, since only the movement is checked here.
    manager().ActivateBuyItemPopUp(nullptr);
    world_.StepSeconds(0.2f);
    // The panel turns back 0.2 s into its 0.5 s way in, while the first slide is still unfinished.
    manager().DeactivateBuyItemPopUp();
    world_.StepSeconds(0.55f);
    EXPECT_FLOAT_EQ(X(panel), 1500.0f);
    // Looks again well after both slides are over. A first slide that was still alive would have
    // pulled the panel back towards 0.
    world_.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(X(panel), 1500.0f);
}

TEST_F(ArcadeIdleCanvasTest, TheProgressBarShowsWhatItIsGiven) {
    ArcadeIdleProgressBar& bar = *parts_.progressBar;
    bar.SetHouseTitle("Cabin");
    bar.SetTargetAmount("675");
    bar.SetCurrentAmount("100");
    // The fill is a fraction from 0 to 1 and not an amount: 100 of 675 is about 0.148. The bar
    // does not work it out from the two texts.
    bar.SetFillAmount(100.0f / 675.0f);
    EXPECT_EQ(bar.houseTitleText->text(), "Cabin");
    EXPECT_EQ(bar.targetAmountText->text(), "675");
    EXPECT_EQ(bar.currentAmountText->text(), "100");
    EXPECT_FLOAT_EQ(bar.fillImage->fillAmount(), 100.0f / 675.0f);
    // Setting the contents does not bring the bar into view; it keeps its hidden height.
    EXPECT_FLOAT_EQ(bar.GetComponent<engine::RectTransform>()->anchoredPosition().y, kProgressBarHiddenY);
}

TEST_F(ArcadeIdleCanvasTest, TheRigFindsEveryPartAndTheVideoButtonsKeepTheirOwnPlacements) {
    ASSERT_NE(parts_.popUpManager, nullptr);
    ASSERT_NE(parts_.progressBar, nullptr);
    EXPECT_NE(parts_.buyItemClose, nullptr);
    EXPECT_NE(parts_.upgradeItemClose, nullptr);
    EXPECT_NE(parts_.moneyClose, nullptr);
    EXPECT_NE(parts_.nextHouse, nullptr);
    ASSERT_NE(parts_.comingSoonText, nullptr);
    EXPECT_FALSE(parts_.comingSoonText->activeSelf());
    ASSERT_NE(parts_.tutorial, nullptr);
    EXPECT_FALSE(parts_.tutorial->activeSelf());
    EXPECT_NE(parts_.handImage, nullptr);
    EXPECT_EQ(parts_.positions.size(), 4u);
    // The mode sends "ai_rw_success" and the like itself; the buttons must not repeat them.
    for (RewardedButton* button : {parts_.buyItemRewarded, parts_.upgradeItemRewarded, parts_.moneyRewarded}) {
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->id.empty());
        EXPECT_FALSE(button->id.ends_with("_rw"));
        EXPECT_NE(button->button, nullptr);
    }
}

TEST_F(ArcadeIdleCanvasTest, TheTutorialHandFadesInAndMovesToItsSecondPointWhenFirstShown) {
    ArcadeIdleTutorial* tutorial = parts_.tutorial->GetComponent<ArcadeIdleTutorial>();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_FLOAT_EQ(tutorial->tutorialHand->color().a, 0.0f);
    // Clearing the log first lets the lines below be checked by index from 0.
    world_.log().Clear();
    parts_.tutorial->SetActive(true);
    world_.Step();
    const auto& lines = world_.log().lines();
    // Index 6 is read below, so fewer than seven lines must end the test here.
    ASSERT_GE(lines.size(), 7u);
    EXPECT_EQ(lines[0].text, "Tutorial Shown");
    EXPECT_EQ(lines[1].text, "(-200.00, 0.00, 0.00)");
    EXPECT_EQ(lines[2].text, "(0.00, 150.00, 0.00)");
    EXPECT_EQ(lines[5].text, "Fade");
    EXPECT_EQ(lines[6].text, "Move");
    const Vector3 target = tutorial->infinitePos[1]->position();
    // Covers both the fade and the move, which run side by side and are finished by 0.55 s.
    world_.StepSeconds(0.55f);
    EXPECT_FLOAT_EQ(tutorial->tutorialHand->color().a, 1.0f);
    const Vector3 hand = tutorial->tutorialHand->transform().localPosition();
    EXPECT_NEAR(hand.x, target.x, 1e-3f);
    EXPECT_NEAR(hand.y, target.y, 1e-3f);
    // Only on its first frame.
    world_.log().Clear();
    // Hiding and showing the object again gives it no second first frame, so the introduction is
    // not replayed.
    parts_.tutorial->SetActive(false);
    parts_.tutorial->SetActive(true);
    world_.Step();
    EXPECT_EQ(world_.log().Count(engine::LogLevel::Info, "Tutorial Shown"), 0);
}

TEST_F(ArcadeIdleCanvasTest, ATutorialWithOneWayPointLogsTheFaultAndStillFadesIn) {
    ArcadeIdleTutorial* tutorial = parts_.tutorial->GetComponent<ArcadeIdleTutorial>();
    // Done while the tutorial is still inactive, so its first frame already finds the second point
    // gone.
    tutorial->infinitePos.resize(1);
    parts_.tutorial->SetActive(true);
    world_.StepSeconds(0.55f);
    // The missing point costs one logged error and the move. The fade does not depend on it and
    // still reaches full opacity.
    EXPECT_EQ(world_.log().Count(engine::LogLevel::Error), 1) << world_.log().Dump();
    EXPECT_FLOAT_EQ(tutorial->tutorialHand->color().a, 1.0f);
}

}  // namespace
