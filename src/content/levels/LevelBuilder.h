#pragma once

#include "platform/Prelude.h"

namespace engine {
class Material;
}

namespace content::levels {

class LevelLayout;

// The track's width, and how far it reaches back behind the start.
inline constexpr float kTrackWidth = 12.0f;
inline constexpr float kTrackBehindStart = 20.0f;
// The finish decoration stands beside the finish line, clear of the track
// and of whatever is built beyond the finish.
inline constexpr Vector3 kDecorationOffset{8.0f, 0.0f, 0.0f};

// The root of a level template, as its level prefab builds it:
//   "Track"            the road and its kerbs (PlatformScript pieces scaled to the length)
//   "Items"            the level items holder (LevelItems): every object of the file, in file order
//   "FinishLine"       at (0, 0, length)
//   "FinishDecoration" beside it
// Objects with no prefab (a broken file, already reported by the loader) are left out.
// Call inside a build scope (a prefab recipe is).
GameObject* BuildLevel(const LevelLayout& layout);

// The track's shared material; the level manager's `platformMat`.
engine::Material* TrackMaterial();

}  // namespace content::levels
