#pragma once
#include <vector>

#include "platform/Prelude.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine
class ArcadeIdleCharacterController;
class ArcadeIdleGenerator;
class ArcadeIdleHouseOffer;
class ArcadeIdleManager;
class ArcadeIdlePopUpManager;
class CharacterNamer;
class ChestHandler;
class GameManager;
class IncrementalButton;
class InputManager;
class LevelEndCanvasBehaviour;
class LevelManager;
class LevelStartCanvasBehaviour;
class MapHandler;
class MinigameCharacterController;
class MinigameController;
class MoveScript;
class OfferPanel;
class ShopManager;
class SliderPinMove;

namespace autoplay {

// A pop-up panel the bot may have to answer: shown while `panel` is active
// (and, for sliding panels, slid in), answered by `accept` when a video can
// be watched, else by `decline`.
struct PopUpButtons {
    Ref<GameObject> panel;
    Ref<engine::RectTransform> slide;  // sliding panels: shown at anchored x 0
    Ref<engine::Button> accept;        // a rewarded button, or null
    Ref<engine::Button> decline;

    // In front of the game: shown and slid in.
    bool Shown() const;
};

// The level scene as the bot reads it: typed references found once, when
// the scene has loaded, through the objects' own wired fields.
struct LevelView {
    Ref<LevelManager> level;
    Ref<GameManager> game;
    Ref<InputManager> input;
    Ref<MoveScript> move;

    Ref<LevelStartCanvasBehaviour> start;
    Ref<engine::Button> play;
    std::vector<Ref<IncrementalButton>> upgrades;

    Ref<LevelEndCanvasBehaviour> levelEnd;
    Ref<engine::Button> claim;
    Ref<SliderPinMove> pin;
    Ref<engine::Button> continueButton;

    Ref<CharacterNamer> namer;
    Ref<engine::Button> namerClose;
    Ref<ShopManager> shop;
    Ref<engine::Button> shopClose;
    Ref<OfferPanel> shopOffer;
    Ref<engine::Button> shopOfferLose;
    Ref<ChestHandler> chests;
    std::vector<Ref<engine::Button>> chestButtons;
    Ref<engine::Button> chestsClose;
    Ref<MapHandler> map;
    Ref<engine::Button> mapClose;
    Ref<engine::Button> mapDone;

    Ref<ArcadeIdleManager> idle;
    Ref<ArcadeIdleCharacterController> walker;
    Ref<ArcadeIdleGenerator> houses;
    Ref<engine::Button> reload;
    Ref<ArcadeIdleHouseOffer> offer;
    std::vector<PopUpButtons> idlePopUps;  // buy, upgrade, money pile, next house

    Ref<MinigameController> minigame;
    Ref<MinigameCharacterController> steering;

    // Looks the parts up in the active scene; false when it is not a level scene.
    bool Find();
};

}  // namespace autoplay
