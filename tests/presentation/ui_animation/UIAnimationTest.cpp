/*
 * Exercises the translate, alpha and scale animations, the group that plays several of them
 * together with a canvas, and the curve class. An animation has a shown and a hidden state,
 * normally starts hidden, and is moved between the two by FadeIn and FadeOut as the world steps.
 * Much of the checking concerns interruption: a reversal, a cancel or a second call must replace
 * the pending work, never run beside it. Settings that affect the starting state have to be
 * assigned inside Build, since creation applies them before Build returns.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "presentation/ui_animation/ScaleAnim.h"
#include "presentation/ui_animation/UIAlphaAnim.h"
#include "presentation/ui_animation/UIAnimGroup.h"
#include "presentation/ui_animation/UITranslateAnim.h"
#include "support/World.h"

namespace {

using namespace Ambergrid::Runtime::UI::Animations;
using testing_support::World;

constexpr float kFrame = 1.0f / 60.0f;

class UIAnimationTest : public ::testing::Test {
protected:
    // A UI element under an overlay canvas, with a component of type T.
    template <class T>
    T* Element() {
        return world.Build([&] {
            GameObject* root = world.Create("Canvas");
            root->AddComponent<engine::RectTransform>();
            canvas = root->AddComponent<engine::Canvas>();
            GameObject* go = world.Create("Element", &root->transform());
            rect = go->AddComponent<engine::RectTransform>();
            image = go->AddComponent<engine::Image>();
            T* anim = go->AddComponent<T>();
            // A negative delay makes FadeIn start straight away, so tests that don't deal with
            // delays can count time from the call.
            anim->delay.constantValue = -1.0f;
            return anim;
        });
    }

    World world;
    engine::Canvas* canvas = nullptr;
    engine::RectTransform* rect = nullptr;
    engine::Image* image = nullptr;
};

// Hidden means inPos + offset, here y 40 - 300 = -260, and it applies as soon as the panel is
// created.
TEST_F(UIAnimationTest, TranslateStartsHiddenAndAReversalTakesTheFullDurationBack) {
    auto* anim = world.Build([&] {
        GameObject* go = world.Create("Panel");
        rect = go->AddComponent<engine::RectTransform>();
        auto* a = go->AddComponent<UITranslateAnim>();
        a->offset = Vector3(0.0f, -300.0f, 0.0f);
        a->inPos = Vector3(20.0f, 40.0f, 0.0f);
        a->delay.constantValue = -1.0f;
        return a;
    });
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 20.0f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, -260.0f);

    anim->FadeIn();
    world.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 40.0f);

    // Out for about half its duration, then back in from wherever it got to.
    anim->FadeOut();
    world.Step(10);
    const float turn = rect->anchoredPosition().y;
    // Makes sure the turn falls between -160 and -60, well away from both ends; otherwise the way
    // back would prove little.
    ASSERT_LT(turn, 40.0f - 100.0f);
    ASSERT_GT(turn, -260.0f + 100.0f);
    anim->FadeIn();
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, turn);
    // Adding 0.5 before the cast rounds to the nearest whole frame instead of cutting off.
    const int frames = static_cast<int>(anim->duration / kFrame + 0.5f);
    for (int n = 1; n <= frames - 1; ++n) {
        world.Step();
        // The way back is linear from the turning point over the full duration. From a turn at
        // -110, half the duration gives -110 + 150 x 0.5 = -35.
        const float expected =
            turn + (40.0f - turn) * (static_cast<float>(n) * kFrame / anim->duration);
        ASSERT_NEAR(rect->anchoredPosition().y, expected, 0.5f) << "frame " << n;
    }
    // One frame before the end the panel must still be short of its place; a reversal that took
    // only the time already spent fading out would have arrived long before.
    EXPECT_LT(rect->anchoredPosition().y, 40.0f);
    world.Step(2);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 40.0f);
}

// cond is the handle of a start that is still waiting. It is set as soon as FadeIn returns and is
// cleared by Cancel or by the start itself.
TEST_F(UIAnimationTest, TranslateDelayedFadeInIsDroppedByFadeOutAndByCancel) {
    auto* anim = Element<UITranslateAnim>();
    anim->offset = Vector3(0.0f, -300.0f, 0.0f);
    anim->delay.constantValue = 0.2f;
    // The offset is assigned after creation, too late for the starting position, so the hidden
    // position is set by hand.
    rect->SetAnchoredPosition(Vector2(0.0f, -300.0f));

    anim->FadeIn();
    ASSERT_NE(anim->cond, nullptr);
    anim->Cancel();
    EXPECT_EQ(anim->cond, nullptr);
    world.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, -300.0f);

    anim->FadeIn();
    world.StepSeconds(0.1f);
    // Comes 0.1 s before the delayed start is due. The 0.6 s that follow would show any movement
    // if that start had survived.
    anim->FadeOut();
    world.StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, -300.0f);

    // Left alone, the delayed start runs and clears its handle.
    anim->FadeIn();
    // At 0.15 s the delay of 0.2 s still holds; at 0.25 s the handle is gone and the panel is
    // moving.
    world.StepSeconds(0.15f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, -300.0f);
    world.StepSeconds(0.1f);
    EXPECT_EQ(anim->cond, nullptr);
    EXPECT_GT(rect->anchoredPosition().y, -300.0f);
    world.StepSeconds(0.4f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 0.0f);
}

TEST_F(UIAnimationTest, AlphaFadeInStartsAtOnceOrAfterItsDelay) {
    struct Case {
        float delay;
        float quietUntil;  // seconds with the hidden colour still shown
    };
    for (const Case c : {Case{-1.0f, 0.0f}, Case{0.5f, 0.45f}}) {
        World local;
        auto* graphic = local.Build([&] {
            GameObject* go = local.Create("Label");
            go->AddComponent<engine::RectTransform>();
            return go->AddComponent<engine::Image>();
        });
        // The colour has to be in place before the animation exists, because creating the
        // animation hides the graphic.
        graphic->SetColor(Color(1.0f, 0.5f, 0.0f, 1.0f));
        auto* anim = local.Build([&] {
            auto* a = graphic->gameObject().AddComponent<UIAlphaAnim>();
            // The shown colour is never assigned here; the fade ends on alpha 1 and green 0.5,
            // which is the graphic's colour at the time of this call.
            a->Record();
            a->outColor = Color(1.0f, 0.5f, 0.0f, 0.0f);
            a->delay.constantValue = c.delay;
            return a;
        });
        EXPECT_FLOAT_EQ(graphic->color().a, 0.0f) << "hidden on creation";

        anim->FadeIn();
        // With the 0.5 s delay, the checks fall at 0.45 s (still hidden), 0.55 s (partly faded)
        // and 0.95 s (done). Without a delay they fall at 0, 0.1 and 0.5 s.
        if (c.quietUntil > 0.0f) local.StepSeconds(c.quietUntil);
        EXPECT_FLOAT_EQ(graphic->color().a, 0.0f) << "delay " << c.delay;
        local.StepSeconds(0.1f);
        EXPECT_GT(graphic->color().a, 0.0f) << "delay " << c.delay;
        EXPECT_LT(graphic->color().a, 1.0f) << "delay " << c.delay;
        local.StepSeconds(0.4f);
        EXPECT_FLOAT_EQ(graphic->color().a, 1.0f) << "delay " << c.delay;
        EXPECT_FLOAT_EQ(graphic->color().g, 0.5f);

        anim->FadeOut();
        local.StepSeconds(0.4f);
        EXPECT_FLOAT_EQ(graphic->color().a, 0.0f);
    }
}

TEST_F(UIAnimationTest, AlphaRunsOnUnscaledTimeWhileTheGameIsPaused) {
    auto* anim = Element<UIAlphaAnim>();
    anim->unscaledTime = true;
    // The time scale is global, so it has to be set back at the end or later tests would run
    // frozen. EXPECT is used before that point because a failing ASSERT would leave the test
    // without restoring it.
    engine::Time::SetTimeScale(0.0f);
    anim->FadeIn();
    world.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(image->color().a, 1.0f);
    engine::Time::SetTimeScale(1.0f);
}

// The fade-out is called before a single frame has passed. It still starts from the full shown
// scale of 2, and the interrupted fade-in never runs its action.
TEST_F(UIAnimationTest, ScaleFadeOutInterruptsAFadeInAndRunsItsAction) {
    auto* anim = Element<ScaleAnim>();
    EXPECT_FLOAT_EQ(rect->localScale().x, 0.0f) << "hidden at the default outScale on creation";
    anim->inScale = Vector3(2.0f);
    anim->outScale = Vector3(0.5f);

    int inDone = 0;
    int outDone = 0;
    anim->FadeInAndDo([&] { ++inDone; });
    anim->FadeOutAndDo([&] { ++outDone; });
    EXPECT_FLOAT_EQ(rect->localScale().x, 2.0f) << "the fade-out starts from the shown scale";
    float previous = rect->localScale().x;
    for (int i = 0; i < 30; ++i) {
        world.Step();
        // Two animations running at once would make the scale jump up on some frame; the tiny
        // margin only allows for rounding.
        ASSERT_LE(rect->localScale().x, previous + 1e-6f) << "only shrinks, frame " << i;
        previous = rect->localScale().x;
    }
    EXPECT_FLOAT_EQ(rect->localScale().x, 0.5f);
    EXPECT_EQ(inDone, 0);
    EXPECT_EQ(outDone, 1);
}

TEST_F(UIAnimationTest, InitiallyVisibleElementsKeepTheirShownState) {
    auto* scale = world.Build([&] {
        auto* go = world.Create("Shown");
        go->transform().SetLocalScale(Vector3(3.0f));
        auto* s = go->AddComponent<ScaleAnim>();
        // The flag skips the hiding at creation, so the authored scale of 3 survives.
        s->initiallyVisible = true;
        return s;
    });
    EXPECT_FLOAT_EQ(scale->transform().localScale().x, 3.0f);
}

TEST_F(UIAnimationTest, GroupSwitchesItsCanvasOnAtOnceAndOffAfterItsDuration) {
    // The element comes first because building it sets the canvas that the group is given below.
    UIAlphaAnim* alpha = Element<UIAlphaAnim>();
    auto* group = world.Build([&] {
        auto* g = world.CreateWith<UIAnimGroup>("Group");
        g->animations.push_back(alpha);
        g->canvas = canvas;
        g->duration = 0.35f;
        return g;
    });
    // Switched off by hand so that the next check can only pass if FadeIn itself turns it on.
    canvas->SetEnabled(false);

    group->FadeIn();
    EXPECT_TRUE(canvas->enabled());
    world.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(image->color().a, 1.0f);

    group->FadeOut();
    // The switch-off is due 0.35 s after FadeOut: still on at 0.3 s, off at 0.4 s. Turning the
    // canvas off earlier would cut the fade short.
    world.StepSeconds(0.3f);
    EXPECT_TRUE(canvas->enabled());
    world.StepSeconds(0.1f);
    EXPECT_FALSE(canvas->enabled());
    EXPECT_FLOAT_EQ(image->color().a, 0.0f);

    // Shown again before the switch-off is due: the canvas stays on.
    group->FadeIn();
    world.StepSeconds(0.4f);
    group->FadeOut();
    world.StepSeconds(0.2f);
    // Arrives 0.2 s into the fade-out. The old switch-off would fall 0.15 s into the wait below,
    // so the canvas stays on only if this call drops it.
    group->FadeIn();
    world.StepSeconds(0.5f);
    EXPECT_TRUE(canvas->enabled());
    EXPECT_FLOAT_EQ(image->color().a, 1.0f);
}

TEST_F(UIAnimationTest, GroupFadesChildGroupsOnlyWhenAskedAndOnStartWhenEnabled) {
    for (const bool include : {false, true}) {
        World local;
        engine::Image* childImage = nullptr;
        UIAnimGroup* parent = local.Build([&] {
            auto* go = local.Create("Child");
            go->AddComponent<engine::RectTransform>();
            childImage = go->AddComponent<engine::Image>();
            auto* a = go->AddComponent<UIAlphaAnim>();
            a->delay.constantValue = -1.0f;
            auto* child = local.CreateWith<UIAnimGroup>("ChildGroup");
            child->animations.push_back(a);
            auto* p = local.CreateWith<UIAnimGroup>("Parent");
            p->includeChildrenGroups = include;
            p->childrenGroups.push_back(child);
            // Only the parent is set to play on start. The child group's image can therefore
            // appear only by way of the parent, and without the include flag it stays hidden.
            p->onStart = true;
            return p;
        });
        (void)parent;
        local.StepSeconds(0.5f);
        EXPECT_FLOAT_EQ(childImage->color().a, include ? 1.0f : 0.0f) << "include " << include;
    }
}

TEST(AnimationCurveTest, EvaluatesKeysWithTheirTangents) {
    const engine::AnimationCurve linear;
    const engine::AnimationCurve ease = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    struct Case {
        const engine::AnimationCurve* curve;
        float t;
        float expected;
    };
    // Outside the keys the curve holds its end values, so -1 gives 0 and 2 gives 1. The eased
    // curve is 3t^2 - 2t^3: at 0.25 that is 0.1875 - 0.03125 = 0.15625.
    const Case cases[] = {
        {&linear, -1.0f, 0.0f}, {&linear, 0.25f, 0.25f},  {&linear, 2.0f, 1.0f},
        {&ease, 0.5f, 0.5f},    {&ease, 0.25f, 0.15625f}, {&ease, 1.0f, 1.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve->Evaluate(c.t), c.expected, 1e-5f) << c.t;
    // A curve without keys evaluates to 0 and must not touch a first or last key.
    EXPECT_FLOAT_EQ(engine::AnimationCurve(std::vector<engine::AnimationCurve::Key>{}).Evaluate(0.5f), 0.0f);
}

}  // namespace
