/*
 * Builds the minigame course once, in Start, laying it out forward from the finish line, whose
 * position is the origin for the plate, the areas and the walls. WallPlan first fixes which areas
 * can get a wall, without drawing random numbers; GeneratePlatformAreas then walks that plan and
 * creates each area followed by its wall. The layout fields must be filled in before Start, since
 * later changes to them do not move the course.
 */
#include "minigame/MinigameGenerator.h"

#include <fmt/format.h>

#include "minigame/MinigameObstacle.h"
#include "minigame/MinigamePlatformArea.h"
#include "run/state/GameManager.h"

namespace {
constexpr float kLateralOffset = 2.5f;
}

void MinigameGenerator::Start() {
    GameManager* game = GameManager::Instance();
    Transform* finish = game != nullptr ? game->finishLine.Get() : nullptr;
    if (finish == nullptr) {
        Debug::LogError("The minigame course needs the game manager's finish line; no course was built");
        return;
    }
    startPoint = finish->position();
    // The plate and the areas become children of this transform, so it is moved to the finish line
    // before they are created.
    transform().SetPosition(startPoint);

    if (platform != nullptr) {
        GameObject* plate = Instantiate(*platform, startPoint, engine::QuaternionIdentity(), &transform());
        plate->transform().SetLocalRotation(Euler({0.0f, 180.0f, 0.0f}));
        plate->transform().SetLocalScale({1.65f, 1.0f, 100.0f});
    }
    GeneratePlatformAreas();
}

// The result depends on the arguments alone. With a first area of 3, a count of 8, a distance of 2
// and 12 areas, indexes 0 to 5 stay empty, 6, 7 and 8 get regular walls, and 9 to 11 are left to
// chance.
std::vector<MinigameGenerator::WallSlot> MinigameGenerator::WallPlan(float areaCount, int firstObstacleArea,
                                                                    int constantAreaObstacleCount,
                                                                    int constantAreaObstacleDistance) {
    std::vector<WallSlot> plan;
    // Each regular wall pushes the next one an area further away.
    int distance = constantAreaObstacleDistance;
    for (int i = 0; static_cast<float>(i) < areaCount; ++i) {
        WallSlot slot = WallSlot::None;
        if (i > firstObstacleArea && i > constantAreaObstacleCount) {
            slot = WallSlot::Random;
        } else if (i > firstObstacleArea && i > firstObstacleArea + distance) {
            slot = WallSlot::Regular;
            ++distance;
        }
        plan.push_back(slot);
    }
    return plan;
}

std::string MinigameGenerator::MultiplierText(int index) {
    // One fixed notation ("x2.2"), whatever the machine's locale.
    return fmt::format("{:.1f}", 1.0f + static_cast<float>(index) * 0.1f);
}

void MinigameGenerator::GeneratePlatformAreas() {
    // Drawn before the count is checked, so even an empty course uses up one random number.
    obstacleSide = Random::Range(0, 2) > 0;
    if (platformAreaCount <= 0.0f) return;
    const std::vector<WallSlot> plan =
        WallPlan(platformAreaCount, firstObstacleArea, constantAreaObstacleCount, constantAreaObstacleDistance);
    for (int i = 0; static_cast<std::size_t>(i) < plan.size(); ++i) {
        CreateArea(i);
        const int created = i + 1;
        // The far end of area i, where the next area is placed: with a length of 4, area 0 goes to
        // 1 and its wall to 5.
        const float z = 1.0f + platformAreaLength * static_cast<float>(created);
        switch (plan[static_cast<std::size_t>(i)]) {
        case WallSlot::None:
            break;
        case WallSlot::Random:
            if (Random::Range(0, 2) >= 1) {
                const float r = Random::Range(-kLateralOffset, kLateralOffset);
                PlaceObstacle(startPoint + Vec3::forward * z + Vec3::right * r);
            }
            break;
        case WallSlot::Regular:
            PlaceObstacle(startPoint + Vec3::forward * z + Vec3::right * (obstacleSide ? kLateralOffset : -kLateralOffset));
            obstacleSide = !obstacleSide;
            // WallPlan counted on its own copy, so the plan is not affected; the field ends at the
            // same value, 2 becoming 5 after three regular walls.
            ++constantAreaObstacleDistance;
            break;
        }
    }
}

void MinigameGenerator::CreateArea(int index) {
    if (platformArea == nullptr) return;
    const Vector3 position = startPoint + Vec3::forward * (1.0f + static_cast<float>(index) * platformAreaLength);
    GameObject* go = Instantiate(*platformArea, position, engine::QuaternionIdentity(), &transform());
    auto* area = go->GetComponent<MinigamePlatformArea>();
    // The instance stays in the scene but is not listed, so later entries of platformAreas then
    // sit one place below their area index.
    if (area == nullptr) {
        Debug::LogError("The minigame area template '" + platformArea->name() + "' has no MinigamePlatformArea");
        return;
    }
    area->SetLength(platformAreaLength);
    area->SetMultiplierText(MultiplierText(index));
    area->SetSpriteColor(index % 2 == 0 ? areaColor1 : areaColor2);
    platformAreas.emplace_back(area);
}

void MinigameGenerator::PlaceObstacle(Vector3 position) {
    if (obstacle == nullptr) return;
    // Unlike the areas, a wall is not made a child of the generator.
    GameObject* go = Instantiate(*obstacle, position, engine::QuaternionIdentity());
    auto* wall = go->GetComponent<MinigameObstacle>();
    if (wall == nullptr) wall = go->GetComponentInChildren<MinigameObstacle>(true);
    // The height is drawn even without the component, so the course stays the same.
    const float height = Random::Range(1.0f, 4.0f);
    if (wall != nullptr) wall->SetHeight(height, 1.0f);
}
