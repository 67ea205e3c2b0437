/*
 * Drives the full-screen fade through its whole cycle: cover the screen, run the caller's action,
 * hold for a moment, uncover and switch the canvas off. Timing is checked by counting world frames
 * of 1/60 s, so the expectations depend on how many frames the fade waits around the action as
 * well as on its easing curves. The same cycle is checked with a plain colour, with a material and
 * through SceneLoader, which finds the fade without being given it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/SceneManager.h"
#include "platform/data/DataAsset.h"
#include "platform/render/Material.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "presentation/behaviours/SceneLoader.h"
#include "presentation/fade/FadeInOut.h"
#include "support/World.h"

namespace {

using Ambergrid::Runtime::UI::FadeInOut;
using testing_support::World;

class FadeInOutTest : public ::testing::Test {
protected:
    // Callers get a fade whose cover already exists. Reading its image or layout before these two
    // frames would be too early.
    FadeInOut* MakeFade() {
        FadeInOut* fade = world.Build([&] { return world.CreateWith<FadeInOut>("Fade"); });
        world.Step(2);  // first frame builds the cover, the next stretches it
        return fade;
    }
    // Alpha of the cover image: 0 leaves the scene visible, 1 hides it completely.
    float Alpha(FadeInOut& fade) { return fade.image->color().a; }

    World world;
};

// An idle cover must not block input, hence the raycast check next to the zero alpha.
TEST_F(FadeInOutTest, BuildsAStretchedOverlayCoverAtItsAuthoredOrder) {
    FadeInOut* fade = MakeFade();
    ASSERT_NE(fade->canvas, nullptr);
    ASSERT_NE(fade->image, nullptr);
    EXPECT_EQ(fade->canvas->renderMode(), engine::RenderMode::ScreenSpaceOverlay);
    EXPECT_EQ(fade->canvas->sortingOrder(), FadeInOut::COVER_SORTING_ORDER);
    EXPECT_EQ(fade->canvas->sortingOrder(), 10000) << "a canvas authored above it draws over it";
    EXPECT_TRUE(fade->canvas->enabled());
    EXPECT_FLOAT_EQ(Alpha(*fade), 0.0f);
    EXPECT_FALSE(fade->image->raycastTarget());
    EXPECT_EQ(fade->image->gameObject().name(), "Image");
    auto* rect = dynamic_cast<engine::RectTransform*>(&fade->image->transform());
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->anchorMin(), Vector2(0.0f, 0.0f));
    EXPECT_EQ(rect->anchorMax(), Vector2(1.0f, 1.0f));
    EXPECT_EQ(rect->sizeDelta(), Vector2(1.0f, 1.0f));
    // Being in the persistent scene lets the cover outlast a scene load that runs as its action.
    EXPECT_EQ(fade->gameObject().scene(), &world.engine().persistentScene());
}

// When the object already has a canvas with an image below it, the fade adopts both. It clears
// only the alpha and keeps the authored colour, as the blue value of 0.4 shows.
TEST_F(FadeInOutTest, TakesAWiredCanvasAndItsFirstChildImage) {
    FadeInOut* fade = world.Build([&] {
        GameObject* go = world.Create("Cover");
        go->AddComponent<engine::RectTransform>();
        go->AddComponent<engine::Canvas>();
        GameObject* child = world.Create("Shade", &go->transform());
        child->AddComponent<engine::RectTransform>();
        child->AddComponent<engine::Image>()->SetColor(Color(0.2f, 0.3f, 0.4f, 1.0f));
        return go->AddComponent<FadeInOut>();
    });
    world.Step();
    ASSERT_NE(fade->image, nullptr);
    EXPECT_EQ(fade->image->gameObject().name(), "Shade");
    EXPECT_FALSE(fade->canvas->enabled());
    EXPECT_FLOAT_EQ(Alpha(*fade), 0.0f);
    EXPECT_FLOAT_EQ(fade->image->color().b, 0.4f);
}

// Here the action runs inside the DoTransition call itself, before any frame passes, so callers
// must be ready for it to run synchronously.
TEST_F(FadeInOutTest, ATinyDurationRunsTheActionAtOnceWithoutACover) {
    FadeInOut* fade = MakeFade();
    for (const float duration : {0.0f, 0.009f}) {
        int runs = 0;
        fade->DoTransition([&] { ++runs; }, duration);
        EXPECT_EQ(runs, 1) << duration;
        world.Step(3);
        EXPECT_FLOAT_EQ(Alpha(*fade), 0.0f) << duration;
    }
}

TEST_F(FadeInOutTest, WhiteTransitionCoversActsThenUncoversThreeFramesLater) {
    FadeInOut* fade = MakeFade();
    // Stays at -1 if the action never runs, which makes the range check below fail before the
    // value is used as an index.
    int actionFrame = -1;
    int frame = 0;
    fade->DoTransition([&] { actionFrame = frame; }, 1.0f, Color::white(), 0.5f);
    EXPECT_TRUE(fade->canvas->enabled());
    EXPECT_FLOAT_EQ(Alpha(*fade), 0.0f);

    // Starts with one entry for frame 0, so that alpha[n] is the state after frame n.
    std::vector<float> alpha(1, 0.0f);  // by frame
    std::vector<bool> canvasOn(1, true);
    while (frame < 120) {
        // Counted before the step, so the action records the number of the frame it runs in.
        ++frame;
        world.Step();
        alpha.push_back(Alpha(*fade));
        canvasOn.push_back(fade->canvas->enabled());
    }
    EXPECT_EQ(fade->image->color().r, 1.0f);
    // Covering: t squared over 0.5 s (30 frames).
    EXPECT_NEAR(alpha[15], 0.25f, 0.01f);
    EXPECT_NEAR(alpha[24], 0.64f, 0.01f);
    EXPECT_FLOAT_EQ(alpha[30], 1.0f);
    ASSERT_GE(actionFrame, 30);
    ASSERT_LE(actionFrame, 31);
    // Covered through the action and the two frames after it.
    for (int f = 30; f <= actionFrame + 2; ++f) EXPECT_FLOAT_EQ(alpha[f], 1.0f) << "frame " << f;
    // First frame of the uncovering, already at t = 1/30. That is why start + 14 is the half-way
    // point and start + 29 the end.
    const int start = actionFrame + 3;
    EXPECT_LT(alpha[start], 1.0f);
    // Uncovering: 3t^2 - 2t^3 over 0.5 s.
    EXPECT_NEAR(alpha[start + 14], 0.5f, 0.01f);
    // Six frames in, t = 0.2 and the curve gives 0.12 - 0.016 = 0.104, leaving an alpha of 0.896.
    EXPECT_NEAR(alpha[start + 5], 1.0f - (3.0f * 0.2f * 0.2f - 2.0f * 0.2f * 0.2f * 0.2f), 0.01f);
    EXPECT_FLOAT_EQ(alpha[start + 29], 0.0f);
    EXPECT_TRUE(canvasOn[start + 29]);
    EXPECT_FALSE(canvasOn[start + 31]);
}

// The checks bracket the default timing: no action after 24 frames, the action done by frame 27,
// and everything over by frame 48.
TEST_F(FadeInOutTest, DefaultTransitionIsBlackForSevenTenths) {
    FadeInOut* fade = MakeFade();
    int runs = 0;
    fade->DoTransition([&] { ++runs; });
    world.StepSeconds(0.40f);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(fade->image->color().r, 0.0f);
    world.StepSeconds(0.05f);
    EXPECT_EQ(runs, 1);
    world.StepSeconds(0.35f);
    EXPECT_FLOAT_EQ(Alpha(*fade), 0.0f);
    EXPECT_FALSE(fade->canvas->enabled());
}

// With a material, the fade writes shader properties. _In is 1 while covering and -1 while
// uncovering, and it flips only after the action has run, which is why the action records it.
TEST_F(FadeInOutTest, MaterialTransitionDrivesTheShaderProperties) {
    FadeInOut* fade = MakeFade();
    engine::Material mat("Wipe", "UI/Transition");
    int runs = 0;
    float inAtAction = 0.0f;
    fade->DoTransition(
        [&] {
            ++runs;
            inAtAction = mat.GetFloat("_In");
        },
        1.0f, Color::black(), 0.5f, &mat);
    // The fade works on this very instance, so reading mat shows what it writes. The transition
    // also finishes before mat goes out of scope.
    EXPECT_EQ(fade->image->materialOverride(), &mat);
    EXPECT_FLOAT_EQ(mat.GetFloat("_In"), 1.0f);
    EXPECT_FLOAT_EQ(mat.GetFloat(FadeInOut::HASH_TRANSITION), 0.0f);
    world.Step(15);
    EXPECT_NEAR(mat.GetFloat("_Transition"), 0.5f, 0.01f) << "linear cover";
    world.Step(16);
    EXPECT_EQ(runs, 1);
    EXPECT_FLOAT_EQ(inAtAction, 1.0f);
    EXPECT_FLOAT_EQ(mat.GetFloat("_In"), -1.0f);
    EXPECT_FLOAT_EQ(mat.GetFloat("_Transition"), 1.0f);
    // Lands on frame 48, which is 3 + 14 frames past frame 31: the same offset at which the white
    // transition is half uncovered.
    world.Step(3 + 14);
    // Decelerating: 1 - (1 - t)^2 at t = 0.5 leaves 0.25 of the cover.
    EXPECT_NEAR(mat.GetFloat("_Transition"), 0.25f, 0.03f);
    world.Step(20);
    EXPECT_FLOAT_EQ(mat.GetFloat("_Transition"), 0.0f);
    EXPECT_FALSE(fade->canvas->enabled());
}

TEST_F(FadeInOutTest, SceneLoaderLoadsByNameOrIndexBehindTheCoverOrAtOnce) {
    int loads = 0;
    const int index = world.AddScene("Room", [&](engine::Scene&) { ++loads; });
    MakeFade();
    struct Case {
        bool useBuildIndex;
        bool doFade;
    };
    for (const Case c :
         {Case{false, false}, Case{false, true}, Case{true, true}, Case{true, false}}) {
        // Each round counts its own loads, because the scene's build callback adds to the same
        // counter every time.
        loads = 0;
        auto* loader = world.Build(
            [&] { return world.CreateWith<Ambergrid::Runtime::Utility::SceneLoader>(); });
        loader->useBuildIndex = c.useBuildIndex;
        // Only the chosen way can find the scene.
        loader->sceneName = c.useBuildIndex ? "Nowhere" : "Room";
        loader->buildIndex = c.useBuildIndex ? index : -1;
        loader->doFade = c.doFade;
        loader->Load();
        world.Step();
        // Behind a fade the load waits for full cover, so nothing is loaded after one frame;
        // without it the scene is there by then.
        EXPECT_EQ(loads, c.doFade ? 0 : 1) << c.useBuildIndex << c.doFade;
        world.StepSeconds(0.5f);
        EXPECT_EQ(loads, 1) << c.useBuildIndex << c.doFade;
    }
}

}  // namespace
