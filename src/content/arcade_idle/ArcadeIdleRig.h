#pragma once

#include <string_view>

#include "content/arcade_idle/PopUpPrefabs.h"
#include "content/arcade_idle/WalkerPrefabs.h"
#include "platform/Prelude.h"

namespace Ambergrid::Variables {
class IntVariable;
}
namespace engine {
class Button;
class ParticleSystem;
class RectTransform;
}  // namespace engine
class ArcadeIdleGenerator;
class ArcadeIdleHouseOffer;
class ArcadeIdleManager;
class ArcadeIdlePriceSetter;
class ArcadeIdleSafe;
class CameraBehaviour;
class LevelManager;
class MapHandler;
class RewardedButton;

// The arcade idle mode of the level scene: the manager with the generator of
// the shipped houses and their price setter, the walker carrying the safe,
// the banknote props' pool, the confetti, and the mode's overlay (pop-ups,
// progress bar, tutorial hand, the sell-house window and the reload button),
// every button bound to the manager's operations.

// What the level scene hands over. The level manager gives the two events,
// the wallet and the reload; the couple's runner characters are hidden when
// the walker's models appear.
struct ArcadeIdleRigDef {
    LevelManager* levelManager = nullptr;
    CameraBehaviour* cameraBehaviour = nullptr;
    GameObject* manHolder = nullptr;
    GameObject* womanHolder = nullptr;
    // The wallet display, hidden while the sell-house window is open.
    GameObject* moneyUI = nullptr;
    // The house map; without one a completed house goes on as if the map were off.
    MapHandler* map = nullptr;
    // The couple skin chosen in the shop; null wears the first skin.
    Ambergrid::Variables::IntVariable* activeCoupleIndex = nullptr;
    // Counts the houses sold at scene load; null when the scene keeps none.
    Ambergrid::Variables::IntVariable* lastMapPointIndex = nullptr;
    // Where the rig's root stands until its first frame moves it to the finish line.
    Transform* parent = nullptr;
};

struct ArcadeIdleRig {
    GameObject* root = nullptr;
    ArcadeIdleManager* manager = nullptr;
    ArcadeIdleGenerator* generator = nullptr;
    ArcadeIdlePriceSetter* priceSetter = nullptr;
    WalkerParts walker;
    ArcadeIdleSafe* safe = nullptr;
    engine::ParticleSystem* confetti = nullptr;
    GameObject* canvasRoot = nullptr;
    ArcadeIdleCanvasParts canvas;
    engine::Button* reloadButton = nullptr;
    ArcadeIdleHouseOffer* offer = nullptr;
    engine::Button* sellButton = nullptr;
    RewardedButton* sellRwButton = nullptr;
};

inline constexpr std::string_view kArcadeIdleRigName = "ArcadeIdle";
// Anchored x of the reload button until walking starts (off the right edge).
inline constexpr float kReloadButtonHiddenX = 1500.0f;

// Registers what the rig instantiates (houses, canvas, walker, safe, props). Idempotent.
void RegisterArcadeIdleRig();
// Builds and wires the rig in the active scene, as the level scene's builder
// does; its components start with the scene's first frame.
ArcadeIdleRig BuildArcadeIdleRig(const ArcadeIdleRigDef& def);
