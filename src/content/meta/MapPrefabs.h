#pragma once

#include <array>
#include <string_view>

#include "platform/Prelude.h"

namespace engine {
class Button;
class PathFollower;
class SplinePath;
}  // namespace engine
class MapHandler;

// The house map as one overlay prefab: a station per shipped house along a
// straight road up a tall scrolling map, the pin on the road with the
// selected couple's picture, the trail filling up to the pin, the close and
// done buttons (both close the map). The map content is hidden until
// OpenMap. A scene wires `arcadeIdle` of the MapHandler (the arcade idle
// rig does it, and binds both buttons to the mode's continuation).
inline constexpr std::string_view kMapScreenPrefab = "MapScreen";
inline constexpr int kMapSortingOrder = 40;
inline constexpr int kMapStationCount = 6;

// Where the pin stands at each station, in the map content's space (its
// bottom centre is the origin): the first three fit the lower view, the
// others the upper view the map scrolls to.
inline constexpr std::array<Vector2, kMapStationCount> kMapStationPoints{{
    {0.0f, 300.0f},
    {0.0f, 800.0f},
    {0.0f, 1320.0f},
    {0.0f, 2150.0f},
    {0.0f, 2680.0f},
    {0.0f, 3200.0f},
}};
// The pin's speed along the road in screen pixels per second (canvas units
// at the reference size).
inline constexpr float kMapPinSpeed = 450.0f;

struct MapParts {
    MapHandler* handler = nullptr;
    engine::PathFollower* pin = nullptr;
    engine::SplinePath* road = nullptr;
    engine::Button* closeButton = nullptr;
    engine::Button* doneButton = nullptr;
};

// Registers the map prefab. Idempotent.
void RegisterMapPrefabs();
// The parts of an instantiated map.
MapParts FindMapParts(GameObject& root);
