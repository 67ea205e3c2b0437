#pragma once
#include <string>
#include <vector>

#include "platform/Prelude.h"
#include "platform/data/Reflect.h"

class MinigamePlatformArea;

// Lays out the minigame course beyond the finish line on the scene's first
// frame: the floor plate, a row of coloured multiplier areas and walls of
// random height, first at regular alternating places, then at random ones.
class MinigameGenerator : public Behaviour {
public:
    PrefabRef platform = nullptr;
    PrefabRef platformArea = nullptr;
    PrefabRef obstacle = nullptr;
    Vector3 startPoint{0.0f};
    float platformAreaLength = 0.0f;
    // Compared as a float: 4.5 makes areas 0 to 4.
    float platformAreaCount = 0.0f;
    Color areaColor1 = Color::white();
    Color areaColor2 = Color::white();
    // In course order.
    std::vector<Ref<MinigamePlatformArea>> platformAreas;
    int firstObstacleArea = 0;
    int constantAreaObstacleCount = 0;
    int constantAreaObstacleDistance = 0;
    // Side of the next regular wall: true right, false left.
    bool obstacleSide = false;

    BILLFOLD_REFLECT(MinigameGenerator, platform, platformArea, obstacle, platformAreaLength, platformAreaCount,
                     areaColor1, areaColor2, firstObstacleArea, constantAreaObstacleCount,
                     constantAreaObstacleDistance)

    void Start() override;

    float GetPlatformAreaLength() const { return platformAreaLength; }

    // What stands at the end of each area: nothing, a wall on alternating
    // sides, or by an even chance a wall anywhere across.
    enum class WallSlot { None, Regular, Random };
    static std::vector<WallSlot> WallPlan(float areaCount, int firstObstacleArea, int constantAreaObstacleCount,
                                          int constantAreaObstacleDistance);
    // The multiplier of the area at this index, as its label shows it after the "x": "1.0", "1.1", ...
    static std::string MultiplierText(int index);

private:
    void GeneratePlatformAreas();
    void CreateArea(int index);
    void PlaceObstacle(Vector3 position);
};
