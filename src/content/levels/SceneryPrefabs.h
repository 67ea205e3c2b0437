#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "run/movement/MyEnvironments.h"

class EnvironmentController;

// The five scenery sets the environment switcher puts around the track, one
// prefab each ("Scenery/Sea"): a ground and props on both sides, from behind
// the start to past the longest level's finish with room for what stands
// beyond it (the arcade idle house, the money-drop course). Nothing of a set
// comes nearer the middle of the track than kClearHalfWidth.
namespace content::levels {

inline constexpr int kScenerySetCount = 5;
inline constexpr float kClearHalfWidth = 10.0f;
inline constexpr float kSceneryFromZ = -40.0f;
inline constexpr float kSceneryToZ = 580.0f;

// "Skyscrapper", "Sea", "Desert", "Forest", "Asia"; "None" for None.
const char* SceneryName(MyEnvironments environment);
std::optional<MyEnvironments> SceneryByName(std::string_view name);
// "Scenery/" followed by the set's name.
std::string SceneryPrefabName(MyEnvironments environment);

// Registers the five set prefabs. Idempotent.
void RegisterSceneryPrefabs();

// Fills the switcher's `myEnvironment` with the five sets in the order of
// their values, each with its prefab and its fog.
void FillEnvironments(EnvironmentController& controller);

}  // namespace content::levels
