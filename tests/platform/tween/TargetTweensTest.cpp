/*
 * Runs tweens on UI components, rect transforms, materials and cameras, and checks that each one
 * writes the property it is meant for and leaves the neighbouring ones alone. Several tweens start
 * together in a 60-frames-per-second world and are checked as each duration runs out, with
 * finished values compared exactly and values still under way within a tolerance. The fixture's
 * helpers build a fresh object for each target, owned by the world.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Prelude.h"
#include "platform/data/Resources.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/RenderTweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Text.h"
#include "support/World.h"

using engine::Ease;
using engine::Image;
using engine::Material;
using engine::RectTransform;
using engine::TweenHandle;
namespace Tween = engine::Tween;

namespace {

class TargetTweensTest : public ::testing::Test {
protected:
    template <class T>
    T& Ui(const char* name) {
        // The RectTransform is added first, so it is already on the object when T is added.
        GameObject* go = world.Create(name);
        go->AddComponent<RectTransform>();
        return *go->AddComponent<T>();
    }
    RectTransform& Rect(const char* name) {
        return *world.Create(name)->AddComponent<RectTransform>();
    }

    testing_support::World world;  // 60 frames per second
};

TEST_F(TargetTweensTest, FadesFillsAndColoursOfTheUi) {
    Image& fade = Ui<Image>("Fade");
    // Begins as fully transparent black, so that a fade to alpha 1 must give plain black.
    fade.SetColor(Color::black().WithAlpha(0.0f));
    Image& shield = Ui<Image>("ShieldFill");
    engine::Text& label = Ui<engine::Text>("Label");
    engine::CanvasGroup& group = Ui<engine::CanvasGroup>("Group");
    Image& frame = Ui<Image>("Frame");
    const Color labelColour = label.color();

    Tween::Fade(fade, 1.0f, 0.1f);
    Tween::FillAmount(shield, 0.05f, 10.0f);
    Tween::Fade(label, 0.75f, 0.25f);
    Tween::Fade(group, 0.0f, 0.5f);
    Tween::Color(frame, Color::red(), 0.25f).SetEase(Ease::InOutQuad);
    world.Step(6);
    EXPECT_EQ(fade.color(), Color::black());  // alpha only, rgb kept
    world.Step(294);                          // 5 s: OutQuad(0.5) = 0.75 of the way from 1 to 0.05
    // The fill falls by 0.95 in all, so three quarters of the way it stands at 1 - 0.7125 =
    // 0.2875. The four shorter tweens ended long before and must have kept their end values.
    EXPECT_NEAR(shield.fillAmount(), 1.0f - 0.95f * 0.75f, 1e-4f);
    EXPECT_EQ(label.color(), labelColour.WithAlpha(0.75f));
    EXPECT_EQ(group.alpha(), 0.0f);
    EXPECT_EQ(frame.color(), Color::red());
    world.Step(300);
    EXPECT_EQ(shield.fillAmount(), 0.05f);
}

TEST_F(TargetTweensTest, AnchoredPositionsAndSizes) {
    RectTransform& panel = Rect("Panel");
    RectTransform& bar = Rect("Bar");
    RectTransform& banner = Rect("Banner");
    panel.SetAnchoredPosition({0.0f, -1000.0f});
    Tween::AnchorPosY(panel, 0.0f, 0.25f).SetEase(Ease::InOutQuad);
    Tween::AnchorPosX(bar, 1500.0f, 0.5f).SetEase(Ease::InOutQuad);
    Tween::AnchorPos(banner, {3.0f, 4.0f}, 0.5f);
    Tween::SizeDelta(banner, {200.0f, 54.0f}, 0.5f);
    world.Step(15);
    EXPECT_EQ(panel.anchoredPosition(), Vector2(0.0f, 0.0f));
    // The panel's tween is over after 15 frames, but the bar is only half way through its 0.5 s.
    // InOutQuad(0.5) = 0.5, which gives 1500 * 0.5 = 750.
    EXPECT_NEAR(bar.anchoredPosition().x, 750.0f, 0.1f);
    EXPECT_EQ(bar.anchoredPosition().y, 0.0f);
    world.Step(15);
    EXPECT_EQ(bar.anchoredPosition(), Vector2(1500.0f, 0.0f));
    // Position and size are tweened on the same rect at once, and neither may disturb the other.
    EXPECT_EQ(banner.anchoredPosition(), Vector2(3.0f, 4.0f));
    EXPECT_EQ(banner.sizeDelta(), Vector2(200.0f, 54.0f));
}

TEST_F(TargetTweensTest, AnchoredPunchAndShakeEndWhereTheyStartedAndStayInThePlane) {
    RectTransform& a = Rect("Punched");
    RectTransform& b = Rect("Shaken");
    a.SetAnchoredPosition({10.0f, 20.0f});
    b.SetAnchoredPosition({-5.0f, 7.0f});
    // Depth before the shake; the loop below checks in each frame that a two-dimensional shake
    // leaves it unchanged.
    const float z = b.localPosition().z;
    TweenHandle punch = Tween::PunchAnchorPos(a, {0.0f, 30.0f}, 0.4f, 3, 0.5f);
    TweenHandle shake = Tween::ShakeAnchorPos(b, 0.3f, 40.0f, 12, 90.0f, true);
    float moved = 0.0f;
    // Steps one frame at a time because the limits must hold throughout, not just at the end. The
    // shake may go no further than its strength of 40 from its start, with 0.001 allowed for
    // rounding.
    while (punch.IsActive() || shake.IsActive()) {
        world.Step();
        moved = std::max(moved, engine::Distance(b.anchoredPosition(), Vector2(-5.0f, 7.0f)));
        EXPECT_EQ(b.localPosition().z, z);
        EXPECT_LE(engine::Distance(b.anchoredPosition(), Vector2(-5.0f, 7.0f)), 40.001f);
    }
    // Without this, a shake that never moved anything would pass the other checks.
    EXPECT_GT(moved, 5.0f);
    EXPECT_EQ(a.anchoredPosition(), Vector2(10.0f, 20.0f));
    EXPECT_EQ(b.anchoredPosition(), Vector2(-5.0f, 7.0f));
}

TEST_F(TargetTweensTest, MaterialsAndCameras) {
    auto* renderer = world.Create("Bill")->AddComponent<engine::MeshRenderer>();
    Material& own = *renderer->material();
    Material& shared = *engine::CreateInstance<Material>();
    auto* camera = world.Create("Camera")->AddComponent<engine::Camera>();
    camera->SetFieldOfView(60.0f);

    // Four tweens here have a material as target, three of them on the same one, each writing a
    // different property.
    Tween::Color(own, Color(0.75f, 0.75f, 0.75f, 1.0f), 0.25f);
    Tween::Fade(shared, 0.0f, 0.25f);
    Tween::Float(shared, "_CutoffHeight", 3.0f, 0.5f).SetEase(Ease::Linear);
    Tween::Color(shared, "_EmissionColor", Color::yellow(), 0.5f);
    Tween::FieldOfView(*camera, 40.0f, 0.5f);
    world.Step(15);
    EXPECT_EQ(own.color(), Color(0.75f, 0.75f, 0.75f, 1.0f));
    EXPECT_EQ(shared.color().a, 0.0f);
    // Linear and half way through 0.5 s, the value is 3 * 0.5 = 1.5, which also shows that the
    // property started from 0.
    EXPECT_NEAR(shared.GetFloat("_CutoffHeight"), 1.5f, 1e-4f);
    world.Step(15);
    EXPECT_EQ(shared.GetFloat("_CutoffHeight"), 3.0f);
    EXPECT_EQ(shared.GetColor("_EmissionColor"), Color::yellow());
    EXPECT_EQ(camera->fieldOfView(), 40.0f);
    // Found by name, as the front end looks properties up.
    const auto& properties = shared.properties();
    EXPECT_TRUE(std::any_of(properties.begin(), properties.end(),
                            [](const Material::Property& p) { return p.name == "_CutoffHeight"; }));
}

}  // namespace
