/*
 * Assembles a complete scene in code, in one pass. Build creates the director first, because the
 * builder stores each new material in it and the HUD hands it the progress fill and the button's
 * clicks. BuildWorld then places the camera, fog, track, figures, bills and gate from fixed
 * coordinates, and BuildHud lays the overlay on top. Shapes are given raw material pointers, so
 * the director has to live as long as the objects drawn with them. After Build returns, movement
 * comes from the components it attached.
 */
#include "app/demo/DemoScene.h"

#include <memory>

#include "app/demo/BillArc.h"
#include "app/demo/DemoDirector.h"
#include "platform/Prelude.h"
#include "platform/data/Sprite.h"
#include "platform/data/Texture2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace demo {

namespace {

using engine::Material;
using engine::MeshRenderer;
using engine::PrimitiveMesh;
using engine::RectTransform;

// Hands, stacks and flight ends all derive from these two, so they move together; the arms have
// their own literals and must be adjusted by hand.
constexpr float kHandX = 1.35f;
constexpr float kHandY = 1.05f;
// This is the step between stacked bills, not their height: the boxes are 0.03 high, which leaves
// a gap of 0.01 between neighbours.
constexpr float kBillThickness = 0.04f;
const Vector3 kBillSize{0.5f, 0.03f, 0.26f};

Color Rgb(const float (&c)[3], float a = 1.0f) { return Color{c[0], c[1], c[2], a}; }

class Builder {
public:
    explicit Builder(DemoDirector& director) : director_(director) {}

    // The director's vector owns the material and the caller gets a borrowed pointer. The pointer
    // stays valid when the vector grows, because growth moves the unique_ptrs and not the
    // materials. It is read back from the vector since the local pointer is empty after the move.
    Material* NewMaterial(const char* name, Color color, engine::DataAsset* texture = nullptr) {
        auto material = std::make_unique<Material>(name);
        material->SetColor(color);
        if (texture != nullptr) material->SetMainTexture(texture);
        director_.materials.push_back(std::move(material));
        return director_.materials.back().get();
    }

    GameObject* Shape(const char* name, PrimitiveMesh mesh, Material* material, Vector3 position, Vector3 scale,
                      Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->transform().SetPosition(position);
        go->transform().SetLocalScale(scale);
        auto* renderer = go->AddComponent<MeshRenderer>();
        renderer->SetPrimitive(mesh);
        renderer->SetSharedMaterial(material);
        return go;
    }

private:
    DemoDirector& director_;
};

// With equal anchors `size` is the rectangle's own size. With anchors spread from zero to one it
// is added to the parent's size instead, so (-12, -12) leaves a margin of 6 on each side.
RectTransform* UiRect(const char* name, Transform& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 position,
                      Vector2 size) {
    GameObject* go = GameObject::Create(name, &parent);
    auto* rect = go->AddComponent<RectTransform>();
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

// Stretches over the whole parent and centres the text there. Raycasts are off so that a press on
// the words reaches the button image beneath them.
engine::Text* Label(const char* name, Transform& parent, const char* text, int size, Color color,
                    engine::FontStyle style = engine::FontStyle::Bold) {
    RectTransform* rect = UiRect(name, parent, Vec2::zero, Vec2::one, Vec2::zero, Vec2::zero);
    auto* label = rect->gameObject().AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetFontStyle(style);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetRaycastTarget(false);
    return label;
}

// Here x runs across the track and z along it, with the couple at z = 0. The bill count is the one
// value taken from `settings`, and the bill arcs are the one place that draws random numbers.
void BuildWorld(Builder& b, const DemoScene& settings) {
    // Camera behind and above the couple, looking down the track.
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition({0.0f, 6.6f, -6.4f});
    cameraObject->transform().SetEulerAngles({36.0f, 0.0f, 0.0f});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    const Color sky{0.55f, 0.80f, 0.97f};
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(sky);
    camera->SetFieldOfView(60.0f);
    camera->SetFarClipPlane(120.0f);
    // Decor (layer 8) is dropped beyond 35 units, as the run's camera rig does.
    float distances[32] = {};
    // The index is the layer number, so it has to match the SetLayer(8) calls on the trees.
    distances[8] = 35.0f;
    camera->SetLayerCullDistances(distances);

    engine::RenderSettings::SetFog(true);
    engine::RenderSettings::SetFogMode(engine::FogMode::Linear);
    engine::RenderSettings::SetFogColor(sky);
    // Fog grows from none at 22 units to full at 75, so a tree at its 35-unit limit is about a
    // quarter fogged. Full fog comes well before the far plane at 120 and has the background's
    // colour, which hides the cut.
    engine::RenderSettings::SetFogStartDistance(22.0f);
    engine::RenderSettings::SetFogEndDistance(75.0f);
    engine::RenderSettings::SetAmbientLight({0.42f, 0.44f, 0.50f});

    // Ground, then the track: 4.4 wide and 60 long, its stripes repeating
    // once per 15 units of length through "_Tiling".
    Material* grass = b.NewMaterial("Grass", {0.47f, 0.78f, 0.38f});
    // Lowered by 0.02 so that the ground and the track do not share a plane and flicker.
    b.Shape("Ground", PrimitiveMesh::Plane, grass, {0.0f, -0.02f, 30.0f}, {20.0f, 1.0f, 20.0f});
    auto* stripes = engine::Texture2D::Create("TrackStripes", 64, 64, Rgb(DemoScene::kTrackTint), "stripes");
    Material* track = b.NewMaterial("Track", Color::white(), stripes);
    const float trackLength = 60.0f;
    // 60 / 15 gives four repeats along the track; a longer track gets more repeats, not stretched
    // stripes.
    track->SetVector("_Tiling", {4.4f, trackLength / 15.0f, 0.0f, 0.0f});
    // The plane mesh spans 10 units at scale 1, hence 0.44 for a width of 4.4 and length / 10,
    // while the box curbs take the length directly. The centre at 30 - 6 = 24 makes the track run
    // from z = -6, behind the couple, to z = 54.
    b.Shape("Track", PrimitiveMesh::Plane, track, {0.0f, 0.0f, trackLength * 0.5f - 6.0f}, {0.44f, 1.0f, trackLength / 10.0f});
    Material* curb = b.NewMaterial("Curb", {0.96f, 0.42f, 0.52f});
    // At 2.3 with a width of 0.2, a curb's inner face lies at 2.2, exactly the track's edge.
    for (float side : {-1.0f, 1.0f}) {
        b.Shape("Curb", PrimitiveMesh::Box, curb, {side * 2.3f, 0.1f, trackLength * 0.5f - 6.0f}, {0.2f, 0.2f, trackLength});
    }
    // Trees along the sides, on the decor layer.
    Material* trunk = b.NewMaterial("Trunk", {0.55f, 0.36f, 0.22f});
    Material* leaves = b.NewMaterial("Leaves", {0.25f, 0.62f, 0.30f});
    for (int i = 0; i < 12; ++i) {
        for (float side : {-1.0f, 1.0f}) {
            // The two rows are staggered by half a step: 4, 9, 14 and so on at negative x, and
            // 6.5, 11.5, 16.5 at positive x.
            const float z = 4.0f + static_cast<float>(i) * 5.0f + (side > 0.0f ? 2.5f : 0.0f);
            GameObject* t = b.Shape("Trunk", PrimitiveMesh::Cylinder, trunk, {side * 3.6f, 0.6f, z}, {0.3f, 0.6f, 0.3f});
            GameObject* l = b.Shape("Leaves", PrimitiveMesh::Sphere, leaves, {side * 3.6f, 1.6f, z}, {1.3f, 1.3f, 1.3f});
            t->SetLayer(8);
            l->SetLayer(8);
        }
    }

    // The couple: capsule bodies, round heads, a hand held out to each side.
    Material* skin = b.NewMaterial("Skin", {1.0f, 0.80f, 0.66f});
    const Color outfits[2] = {{0.98f, 0.45f, 0.62f}, {0.30f, 0.58f, 1.0f}};
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? -1.0f : 1.0f;
        Material* outfit = b.NewMaterial(i == 0 ? "OutfitLeft" : "OutfitRight", outfits[i]);
        b.Shape("Body", PrimitiveMesh::Capsule, outfit, {side * 0.75f, 0.75f, 0.0f}, {0.7f, 0.6f, 0.55f});
        b.Shape("Head", PrimitiveMesh::Sphere, skin, {side * 0.75f, 1.72f, 0.0f}, {0.55f, 0.55f, 0.55f});
        b.Shape("Arm", PrimitiveMesh::Box, outfit, {side * 1.08f, 1.05f, 0.0f}, {0.5f, 0.14f, 0.14f});
        b.Shape("Hand", PrimitiveMesh::Sphere, skin, {side * kHandX, kHandY - 0.05f, 0.0f}, {0.2f, 0.2f, 0.2f});
    }

    // Banknotes: one shared material, the pattern of money skin 0.
    auto* note = engine::Texture2D::Create("Banknote", 128, 64, Color::white(), "banknote0");
    Material* money = b.NewMaterial("Money", Color::white(), note);
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? -1.0f : 1.0f;
        // Bill centres rise from 1.05 to 1.57. The 14 is repeated in `top`, which is the next free
        // slot at 1.61, so both have to change together for flights to start and land on the
        // stacks.
        for (int k = 0; k < 14; ++k) {
            b.Shape("StackBill", PrimitiveMesh::Box, money,
                    {side * kHandX, kHandY + kBillThickness * static_cast<float>(k), 0.0f}, kBillSize);
        }
    }
    // The stream: half the bills fly left to right, half back, on arcs that
    // vary a little so the stream reads as many bills, not one ribbon.
    const float top = kHandY + kBillThickness * 14.0f;
    // Even n flies towards positive x and odd n back, so 500 bills split into 250 each way. A
    // count of zero or less adds none.
    for (int n = 0; n < settings.billsInFlight; ++n) {
        const float dir = (n % 2 == 0) ? 1.0f : -1.0f;
        GameObject* bill = b.Shape("FlyingBill", PrimitiveMesh::Box, money, {0.0f, top, 0.0f}, kBillSize);
        auto* arc = bill->AddComponent<BillArc>();
        arc->from = {-dir * kHandX, top, Random::Range(-0.12f, 0.12f)};
        arc->to = {dir * kHandX, top, Random::Range(-0.12f, 0.12f)};
        arc->height = Random::Range(0.7f, 1.5f);
        arc->duration = Random::Range(0.9f, 1.3f);
        // A random starting point spreads the bills along their arcs; with equal phases they would
        // all leave the hands together.
        arc->phase = Random::value();
        arc->spin = dir * Random::Range(180.0f, 540.0f);
    }

    // A gate on the right lane with its value over it.
    const float gateZ = 6.5f;
    Material* post = b.NewMaterial("GatePost", {0.95f, 0.95f, 1.0f});
    Material* glass = b.NewMaterial("GateGlass", {0.25f, 0.75f, 1.0f, 0.45f});
    // The panel has an alpha of 0.45, so it must be drawn after the solid shapes for them to show
    // through it.
    glass->SetRenderQueue(3000);
    // The posts stand 1.8 apart around x = 1.15. The bar is 1.8 + 0.16 wide to reach their outer
    // faces, and the panel 1.8 - 0.16 to fit between the inner ones.
    b.Shape("GatePost", PrimitiveMesh::Box, post, {0.25f, 1.1f, gateZ}, {0.16f, 2.2f, 0.16f});
    b.Shape("GatePost", PrimitiveMesh::Box, post, {2.05f, 1.1f, gateZ}, {0.16f, 2.2f, 0.16f});
    b.Shape("GateBar", PrimitiveMesh::Box, post, {1.15f, 2.2f, gateZ}, {1.96f, 0.16f, 0.16f});
    b.Shape("GatePanel", PrimitiveMesh::Quad, glass, {1.15f, 1.05f, gateZ}, {1.64f, 2.1f, 1.0f});

    GameObject* labelObject = GameObject::Create("GateLabel");
    auto* labelRect = labelObject->AddComponent<RectTransform>();
    labelRect->SetSizeDelta({220.0f, 110.0f});
    labelRect->SetPosition({1.15f, 2.6f, gateZ});
    // Scales canvas units down to world units: 220 by 110 becomes 2.64 by 1.32, and font size 96
    // becomes about 1.15.
    labelRect->SetLocalScale({0.012f, 0.012f, 0.012f});
    auto* labelCanvas = labelObject->AddComponent<engine::Canvas>();
    labelCanvas->SetRenderMode(engine::RenderMode::WorldSpace);
    Label("Value", *labelRect, "+10", 96, Rgb(DemoScene::kGateLabel));

    // Sparkles rising from the gate.
    GameObject* sparkles = GameObject::Create("Sparkles");
    sparkles->transform().SetPosition({1.15f, 0.1f, gateZ});
    sparkles->transform().SetEulerAngles({-90.0f, 0.0f, 0.0f});  // the cone opens upwards
    auto* ps = sparkles->AddComponent<engine::ParticleSystem>();
    ps->main.startLifetime = 1.2f;
    ps->main.startSpeed = 2.2f;
    ps->main.startSize = 0.18f;
    ps->main.startColor = {1.0f, 0.95f, 0.55f, 0.9f};
    ps->main.gravityModifier = 0.3f;
    ps->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    // At 40 a second, each living 1.2 seconds, about 48 sparkles are alive at once.
    ps->emission.rateOverTimeMultiplier = 40.0f;
    ps->shape.shapeType = engine::ParticleSystemShapeType::Cone;
    ps->shape.radius = 0.7f;
    ps->shape.angle = 15.0f;
}

void BuildHud(DemoDirector& director) {
    GameObject* canvasObject = GameObject::Create("HUD");
    canvasObject->AddComponent<RectTransform>();
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080.0f, 1920.0f};
    // Zero scales by width alone: on a screen 540 wide everything is drawn at half its reference
    // size, whatever the height.
    scaler->matchWidthOrHeight = 0.0f;
    Transform& root = canvasObject->transform();
    const Vector2 top{0.5f, 1.0f};

    auto* pill = engine::Sprite::Create("Pill", {64.0f, 64.0f}, Color::white(), "rounded");
    RectTransform* levelBack = UiRect("LevelBack", root, top, top, {0.0f, -150.0f}, {460.0f, 120.0f});
    auto* back = levelBack->gameObject().AddComponent<engine::Image>();
    back->SetSprite(pill);
    back->SetColor({0.10f, 0.12f, 0.25f, 0.55f});
    Label("LevelLabel", *levelBack, "Level 1", 78, Color::white());

    RectTransform* bar = UiRect("Progress", root, top, top, {0.0f, -270.0f}, {720.0f, 48.0f});
    auto* barBack = bar->gameObject().AddComponent<engine::Image>();
    barBack->SetColor({0.10f, 0.12f, 0.25f, 0.7f});
    RectTransform* fillRect = UiRect("Fill", *bar, Vec2::zero, Vec2::one, Vec2::zero, {-12.0f, -12.0f});
    auto* fill = fillRect->gameObject().AddComponent<engine::Image>();
    fill->SetColor({0.36f, 0.92f, 0.42f});
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill->SetFillOrigin(static_cast<int>(engine::Image::OriginHorizontal::Left));
    // The same value DemoDirector::Update starts from, so the bar does not jump when the director
    // takes over the fill.
    fill->SetFillAmount(director.progressStart);
    director.progressFill = fill;

    const Vector2 bottom{0.5f, 0.0f};
    RectTransform* buttonRect = UiRect("PlayButton", root, bottom, bottom, {0.0f, 260.0f}, {560.0f, 170.0f});
    auto* buttonImage = buttonRect->gameObject().AddComponent<engine::Image>();
    buttonImage->SetSprite(engine::Sprite::Create("ButtonShape", {280.0f, 85.0f}, Color::white(), "rounded"));
    buttonImage->SetColor({1.0f, 0.58f, 0.12f});
    auto* button = buttonRect->gameObject().AddComponent<engine::Button>();
    button->targetGraphic = buttonImage;
    Ref<DemoDirector> owner(director);
    // The listener holds a Ref and tests it on each click, so a click that finds no director does
    // nothing.
    button->onClick.AddListener([owner] {
        if (DemoDirector* d = owner.Get()) d->OnButtonClicked();
    });
    Label("ButtonLabel", *buttonRect, "TAP TO PLAY", 64, Color::white());
}

}  // namespace

void DemoScene::Build() const {
    GameObject* directorObject = GameObject::Create("Demo");
    auto* director = directorObject->AddComponent<DemoDirector>();
    Builder builder(*director);
    BuildWorld(builder, *this);
    BuildHud(*director);
}

}  // namespace demo
