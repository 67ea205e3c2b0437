#pragma once

#include <string_view>
#include <vector>

#include "platform/Prelude.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

class ArcadeIdlePopUpManager;
class ArcadeIdleProgressBar;
class RewardedButton;

// The arcade idle mode's overlay: the buy-item, upgrade-item, next-house and
// money panels (all hidden off the right edge) under an ArcadeIdlePopUpManager,
// the house progress bar (above the top edge until the mode slides it down)
// and the tutorial hand's holder (inactive) with its way points.
inline constexpr std::string_view kArcadeIdleCanvasPrefab = "ArcadeIdleCanvas";
inline constexpr int kArcadeIdleSortingOrder = 15;
// Anchored y of the progress bar before the mode shows it.
inline constexpr float kProgressBarHiddenY = 200.0f;

// What the mode's rig wires from an instance of the canvas: the buttons bound
// to the mode's operations and the parts it shows and hides itself.
struct ArcadeIdleCanvasParts {
    ArcadeIdlePopUpManager* popUpManager = nullptr;
    ArcadeIdleProgressBar* progressBar = nullptr;
    RewardedButton* buyItemRewarded = nullptr;
    engine::Button* buyItemClose = nullptr;
    RewardedButton* upgradeItemRewarded = nullptr;
    engine::Button* upgradeItemClose = nullptr;
    RewardedButton* moneyRewarded = nullptr;
    engine::Button* moneyClose = nullptr;
    engine::Button* nextHouse = nullptr;
    GameObject* comingSoonText = nullptr;
    GameObject* tutorial = nullptr;
    engine::RectTransform* handImage = nullptr;
    std::vector<engine::RectTransform*> positions;
};

// Registers the canvas. Idempotent.
void RegisterPopUpPrefabs();
// The parts of an instance of the canvas (looked up once, when a rig is built).
ArcadeIdleCanvasParts FindArcadeIdleCanvasParts(GameObject& canvasRoot);
