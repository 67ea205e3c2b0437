#include "content/minigame/MinigamePrefabs.h"

#include <string>

#include "content/GameLayers.h"
#include "minigame/MinigameCharacterController.h"
#include "minigame/MinigameObstacle.h"
#include "minigame/MinigamePlatformArea.h"
#include "platform/Prelude.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using engine::MeshRenderer;
using engine::PrimitiveMesh;

namespace {

// Width of a wall across the course. Wider than the 3.1 units between the
// two obstacle rays, so a wall in the couple's way is always seen by one.
constexpr float kWallWidth = 3.5f;
constexpr float kWallThickness = 0.5f;
// Width of the floor plate and of the areas before the plate's 1.65 stretch.
constexpr float kPlateWidth = 5.0f;
constexpr float kAreaWidth = 8.0f;

MeshRenderer* AddShape(GameObject& go, PrimitiveMesh mesh, Color color) {
    auto* renderer = go.AddComponent<MeshRenderer>();
    renderer->SetPrimitive(mesh);
    renderer->material()->SetColor(color);
    return renderer;
}

GameObject* BuildFloor() {
    GameObject* root = GameObject::Create("MinigameFloor");
    // The generator turns the plate about y by 180 degrees, so it reaches forward along its local -z.
    GameObject* plate = GameObject::Create("Plate", &root->transform());
    plate->transform().SetLocalPosition({0.0f, -0.05f, -0.5f});
    plate->transform().SetLocalScale({kPlateWidth, 0.1f, 1.0f});
    AddShape(*plate, PrimitiveMesh::Box, {0.82f, 0.84f, 0.9f, 1.0f});
    return root;
}

GameObject* BuildArea() {
    GameObject* root = GameObject::Create("MinigameArea");
    auto* area = root->AddComponent<MinigamePlatformArea>();

    // Lies on the floor from the area's start to its end (the root is stretched along z).
    GameObject* strip = GameObject::Create("Sprite", &root->transform());
    strip->transform().SetLocalPosition({0.0f, 0.01f, 0.5f});
    strip->transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    strip->transform().SetLocalScale({kAreaWidth, 0.96f, 1.0f});
    area->areaSprite = AddShape(*strip, PrimitiveMesh::Quad, Color::white());

    GameObject* labelCanvas = GameObject::Create("Label", &root->transform());
    auto* canvasRect = labelCanvas->AddComponent<engine::RectTransform>();
    canvasRect->SetLocalPosition({0.0f, 0.02f, 0.5f});
    canvasRect->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    canvasRect->SetLocalScale({0.01f, 0.01f, 0.01f});
    canvasRect->SetSizeDelta({300.0f, 100.0f});
    labelCanvas->AddComponent<engine::Canvas>()->SetRenderMode(engine::RenderMode::WorldSpace);

    GameObject* textObject = GameObject::Create("Text", &labelCanvas->transform());
    auto* textRect = textObject->AddComponent<engine::RectTransform>();
    textRect->SetSizeDelta({300.0f, 100.0f});
    auto* text = textObject->AddComponent<engine::Text>();
    text->SetFontSize(72);
    text->SetFontStyle(engine::FontStyle::Bold);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetRaycastTarget(false);
    text->SetText("x1.0");
    area->multiplierText = text;
    return root;
}

GameObject* BuildWall() {
    GameObject* root = GameObject::Create("MinigameWall");
    auto* obstacle = root->AddComponent<MinigameObstacle>();
    GameObject* wall = GameObject::Create("Wall", &root->transform());
    wall->SetLayer(MinigameObstacleLayer());
    // The root is scaled to the wall's height; the wall stands on the floor.
    wall->transform().SetLocalPosition({0.0f, 0.5f, 0.0f});
    wall->transform().SetLocalScale({kWallWidth, 1.0f, kWallThickness});
    AddShape(*wall, PrimitiveMesh::Box, {0.9f, 0.3f, 0.25f, 1.0f});
    auto* box = wall->AddComponent<engine::BoxCollider>();
    // Reaches a little below the floor, so rays cast along the floor meet it.
    box->center = {0.0f, -0.05f, 0.0f};
    box->size = {1.0f, 1.1f, 1.0f};
    obstacle->obstacleCollider = box;
    return root;
}

GameObject* BuildHolder() {
    GameObject* root = GameObject::Create("MinigameHolder");
    root->AddComponent<MinigameCharacterController>();
    GameObject::Create("MainStack", &root->transform());
    GameObject::Create("CameraFollow", &root->transform());
    return root;
}

GameObject* BuildConfetti() {
    GameObject* root = GameObject::Create("MinigameConfetti");
    root->transform().SetEulerAngles({-90.0f, 0.0f, 0.0f});  // the cone opens upwards
    auto* ps = root->AddComponent<engine::ParticleSystem>();
    ps->main.duration = 1.0f;
    ps->main.loop = false;
    ps->main.startLifetime = 2.0f;
    ps->main.startSpeed = 8.0f;
    ps->main.startSize = 0.15f;
    ps->main.gravityModifier = 0.8f;
    ps->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    ps->emission.rateOverTimeMultiplier = 0.0f;
    ps->emission.bursts.push_back({0.0f, 120});
    ps->shape.shapeType = engine::ParticleSystemShapeType::Cone;
    ps->shape.angle = 35.0f;
    ps->shape.radius = 0.5f;
    return root;
}

}  // namespace

int MinigameObstacleLayer() { return content::layers::kObstacle; }

void RegisterMinigamePrefabs() {
    content::layers::NameGameLayers();
    if (Prefab::Find(kMinigameFloorPrefab) != nullptr) return;
    Prefab::Register(std::string(kMinigameFloorPrefab), BuildFloor);
    Prefab::Register(std::string(kMinigameAreaPrefab), BuildArea);
    Prefab::Register(std::string(kMinigameWallPrefab), BuildWall);
    Prefab::Register(std::string(kMinigameHolderPrefab), BuildHolder);
    Prefab::Register(std::string(kMinigameConfettiPrefab), BuildConfetti);
}
