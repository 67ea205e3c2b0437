#pragma once

#include <vector>

#include "platform/Prelude.h"
#include "platform/tween/TweenHandle.h"

namespace Ambergrid::Variables {
class IntVariable;
}
namespace engine {
class Image;
class PathFollower;
class RectTransform;
class Sprite;
}  // namespace engine
class ArcadeIdleGenerator;

// The house map: one station per house along a drawn path and a pin with the
// selected couple's picture. Completed houses show filled in; when the player
// has moved on to a new house since the map last showed, the pin travels to
// the next station on opening. The map itself is this object's first child,
// so the component keeps running (and the trail keeps following the pin)
// while the map is hidden.
class MapHandler : public engine::Behaviour {
public:
    // The trail fill follows the pin's anchored y over this span of the map.
    static constexpr float kTrailStart = 547.0f;
    static constexpr float kTrailLength = 3800.0f;
    // Past the fourth station the map opens on its upper part.
    static constexpr int kLowerStations = 3;
    static constexpr float kUpperHolderY = -1770.0f;
    // Moving on to the fourth station scrolls the map up.
    static constexpr int kScrollStation = 3;
    static constexpr float kScrollHolderY = -1800.0f;
    static constexpr float kScrollTime = 4.0f;
    static constexpr float kMoveDelay = 0.5f;
    static constexpr float kStationFillTime = 0.5f;
    static constexpr float kPunchTime = 0.4f;
    static constexpr int kPunchVibrato = 2;
    static constexpr float kPunchElasticity = 0.1f;
    static constexpr float kDoneButtonShowTime = 0.2f;
    static constexpr float kDoneButtonHiddenScale = 0.1f;

    Ref<engine::PathFollower> splineController;
    // The pin's rect: its anchored y drives the trail.
    Ref<engine::RectTransform> rectTransform;
    // The scrollable map content.
    Ref<engine::RectTransform> holder;
    Ref<engine::Image> pinImage;
    Ref<GameObject> closeButtonGO;
    Ref<GameObject> doneButtonGO;
    // The drawn trail, filled vertically up to the pin.
    Ref<engine::Image> path;
    // The station where the pin stands; kept in the store.
    Ambergrid::Variables::IntVariable* currentCP = nullptr;
    Ambergrid::Variables::IntVariable* activeCoupleIndex = nullptr;
    Ref<ArcadeIdleGenerator> arcadeIdle;
    // One filled station per house, in house order: its first child image shows
    // the house picture, a label among its children the title.
    std::vector<Ref<engine::Image>> HouseBG;
    // One pin picture per couple skin.
    std::vector<engine::Sprite*> coupleMapIcons;
    bool mapMoving = false;
    // The follower's distance of each station; measured from the path's
    // control points (one per station) when the map opens.
    std::vector<float> CPPos;

    void Start() override;
    // After Update, where the follower moves the pin: the trail meets the pin drawn this frame.
    void LateUpdate() override;

    void OpenMap();
    void CloseMap();
    void GoToNextHouse();
    void OnCPReached(int controlPoint);

private:
    void MeasureStations();
    void ShowDoneButton();

    engine::TweenHandle fillTween_;
    engine::TweenHandle scrollTween_;
    engine::TweenHandle doneTween_;
};
