#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/meta/StartScreenPrefabs.h"
#include "meta/start/GameLoadingBar.h"
#include "run/RunFixture.h"

namespace {

using runtest::RunFixture;

// The loading overlay on its own, at a fine frame step so that the fades and
// steps are timed to within a few milliseconds.
class LoadingBarTest : public RunFixture {
protected:
    static constexpr float kFrame = 0.005f;
    LoadingBarTest() : RunFixture(kFrame) { RegisterStartScreenPrefabs(); }

    GameLoadingBar& Open(std::string_view prefab) {
        GameObject* root =
            world().Build([&] { return engine::Instantiate(*engine::Prefab::Find(prefab)); });
        bar_ = root->GetComponentInChildren<GameLoadingBar>(true);
        return *bar_;
    }
    bool Shown() const { return bar_->loadingHolder->activeSelf(); }
    float FadeAlpha() const { return bar_->transitionImage->color().a; }
    // Steps until the overlay hides; the game time it took.
    float RunUntilHidden(float limit) {
        const float start = Time::time();
        EXPECT_TRUE(world().StepUntil([&] { return !Shown() || Time::time() - start > limit; }));
        EXPECT_FALSE(Shown());
        return Time::time() - start;
    }
    std::vector<float> LoggedTargets() {
        std::vector<float> targets;
        const std::string prefix = "targetFillAmount : ";
        for (const auto& line : world().log().lines()) {
            if (line.text.starts_with(prefix))
                targets.push_back(std::stof(line.text.substr(prefix.size())));
        }
        return targets;
    }

    GameLoadingBar* bar_ = nullptr;
};

TEST_F(LoadingBarTest, TheBarFillsInRandomStepsFromHalfThenFadesTheOverlayAway) {
    GameLoadingBar& bar = Open(kLoadingOverlayPrefab);
    world().Step();
    EXPECT_TRUE(Shown());
    RunUntilHidden(20.0f);
    const std::vector<float> targets = LoggedTargets();
    ASSERT_GE(targets.size(), 4u);
    float previous = 0.5f;
    for (float t : targets) {
        EXPECT_GE(t - previous, 0.1f - 1e-4f);
        EXPECT_LE(t - previous, 0.15f + 1e-4f);
        previous = t;
    }
    // Only the last target reaches the end of the bar.
    EXPECT_GE(targets.back(), 1.0f);
    EXPECT_LT(targets[targets.size() - 2], 1.0f);
    EXPECT_FLOAT_EQ(bar.fillImage->fillAmount(), 1.0f);
    // Hidden under a full fade, which then clears in a quarter second.
    EXPECT_NEAR(FadeAlpha(), 1.0f, 0.05f);
    world().StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(FadeAlpha(), 0.0f);
}

TEST_F(LoadingBarTest, TheRingStepsUntilTheRemoteTimeLimitThenSweepsToAFullTurn) {
    remote().Set("loading_bar_time_limit", 2.0f);
    GameLoadingBar& bar = Open(kLoadingRingOverlayPrefab);
    float last = 0.0f;
    bool monotonic = true;
    bool coupled = true;
    const float start = Time::time();
    world().StepUntil([&] {
        if (bar.rotation > last + 1e-4f) monotonic = false;
        last = bar.rotation;
        // The pointer's angle and the ring's fill follow the one value.
        const float z = engine::EulerAngles(bar.rotateImage->localRotation()).z;
        const float expected = std::fmod(bar.rotation + 720.0f, 360.0f);
        if (std::abs(std::remainder(z - expected, 360.0f)) > 0.05f) coupled = false;
        if (std::abs(bar.fillBarImage->fillAmount() - std::min(bar.rotation / -360.0f, 1.0f)) >
            1e-4f)
            coupled = false;
        return !Shown() || Time::time() - start > 10.0f;
    });
    const float took = Time::time() - start;
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(monotonic);
    EXPECT_TRUE(coupled);
    EXPECT_FLOAT_EQ(bar.rotation, -360.0f);
    // The steps went past the limit by at most one step, then 0.25 s of sweep and 0.5 s of fade.
    EXPECT_GT(bar.passedTime, 2.0f);
    EXPECT_LE(bar.passedTime, 3.0f);
    EXPECT_LT(bar.targetRotation, 0.0f);
    EXPECT_GT(bar.targetRotation, -360.0f);
    EXPECT_NEAR(took, bar.passedTime + 0.25f + 0.5f, 0.06f);
}

TEST_F(LoadingBarTest, TransitionFadesOutAtOnce) {
    GameLoadingBar& bar = Open(kLoadingOverlayPrefab);
    world().StepSeconds(0.2f);
    ASSERT_TRUE(Shown());
    bar.Transition();
    world().StepSeconds(0.45f);
    EXPECT_TRUE(Shown());
    const float took = RunUntilHidden(1.0f);
    EXPECT_NEAR(took, 0.05f, 0.02f);
    world().StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(FadeAlpha(), 0.0f);
}

}  // namespace
