/*
 * Draws the house map and moves the pin along a spline from station to station. OpenMap first
 * shows the state as it stood, with stations filled, content scrolled and pin placed; after a
 * short wait it asks the generator for the current house and either sends the pin on or offers the
 * done button. A move runs in sequence: GoToNextHouse fills the station being left, the follower
 * then plays, and OnCPReached saves and shows the done button. LateUpdate fits the trail to the
 * pin throughout.
 */
#include "meta/map/MapHandler.h"

#include <algorithm>

#include "arcade_idle/houses/ArcadeIdleGenerator.h"
#include "common/conditionals/Conditional.h"
#include "common/variables/IntVariable.h"
#include "common/variables/Variable.h"
#include "platform/path/PathFollower.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "run/state/GameManager.h"

using Ambergrid::Modules::Conditional;
using Ambergrid::Variables::Variable;

namespace {

// A stored index may point past what the map was authored with (an older save,
// fewer stations than houses): it lands on the nearest station instead of
// reading past the end. -1 when there is none.
template <class List>
int Clamped(const List& list, int index) {
    // Both callers test for an empty list first, so the -1 is never used as an index.
    if (list.empty()) return -1;
    return std::clamp(index, 0, static_cast<int>(list.size()) - 1);
}

}  // namespace

void MapHandler::Start() {
    const ArcadeIdleGenerator* generator = arcadeIdle.Get();
    if (generator == nullptr) return;
    // Stations and houses pair up by index; whatever the longer list has beyond the shorter is
    // left as it is.
    const std::size_t count = std::min(HouseBG.size(), generator->houses.size());
    for (std::size_t i = 0; i < count; ++i) {
        engine::Image* station = HouseBG[i].Get();
        const ArcadeIdleHouse* house = generator->houses[i];
        if (station == nullptr || house == nullptr) continue;
        if (Transform* first = station->transform().childCount() > 0
                                   ? station->transform().GetChild(0)
                                   : nullptr) {
            if (auto* picture = first->GetComponent<engine::Image>())
                picture->SetSprite(house->houseMapSprite);
        }
        if (auto* title = station->GetComponentInChildren<engine::Text>(true))
            title->SetText(house->houseTitle);
    }
}

void MapHandler::LateUpdate() {
    engine::Image* trail = path.Get();
    const engine::RectTransform* pin = rectTransform.Get();
    if (trail == nullptr || pin == nullptr) return;
    // Maps the pin's height to a fill: y = -547 gives 0, y = 1353 gives 0.5 and y = 3253 gives 1.
    trail->SetFillAmount((pin->anchoredPosition().y + kTrailStart) / kTrailLength);
}

void MapHandler::OpenMap() {
    if (transform().childCount() > 0) transform().GetChild(0)->gameObject().SetActive(true);

    ArcadeIdleGenerator* generator = arcadeIdle.Get();
    const ArcadeIdleHouse* current = generator != nullptr ? generator->currentHouse : nullptr;
    // Stays -1 without a generator, so neither the scroll nor the fill below happens. With a
    // generator but no current house, the last house's index stands in.
    int a = -1;
    if (current != nullptr) {
        a = current->index;
    } else if (generator != nullptr) {
        a = static_cast<int>(generator->houses.size()) - 1;
    }

    if (a > kLowerStations) {
        if (engine::RectTransform* content = holder.Get())
            content->SetAnchoredPosition({0.0f, kUpperHolderY});
    }
    // The station at index a itself is not filled here: a = 2 fills stations 0 and 1. The limit
    // keeps the loop inside HouseBG when there are fewer stations than houses.
    const int filled = std::min(a, static_cast<int>(HouseBG.size()));
    for (int i = 0; i < filled; ++i) {
        if (engine::Image* station = HouseBG[i].Get()) station->SetFillAmount(1.0f);
    }

    const int couple = activeCoupleIndex != nullptr ? activeCoupleIndex->Value() : 0;
    if (engine::Image* pin = pinImage.Get(); pin != nullptr && !coupleMapIcons.empty()) {
        pin->SetSprite(coupleMapIcons[Clamped(coupleMapIcons, couple)]);
    }
    // Has to come before the pin is placed, because the stored station is turned into a distance
    // through CPPos.
    MeasureStations();
    if (engine::PathFollower* follower = splineController.Get();
        follower != nullptr && !CPPos.empty()) {
        const int station = currentCP != nullptr ? currentCP->Value() : 0;
        follower->SetDistance(CPPos[Clamped(CPPos, station)]);
    }

    const GameManager* game = GameManager::Instance();
    // Without a GameManager this counts as not final, so the close button is shown.
    const bool finalPhase = game != nullptr && game->isFinal;
    if (!finalPhase) {
        if (GameObject* close = closeButtonGO.Get()) close->SetActive(true);
    }

    const Ref<MapHandler> self(this);
    Conditional::Wait(kMoveDelay).Do([self] {
        MapHandler* map = self.Get();
        if (map == nullptr) return;
        ArcadeIdleGenerator* houses = map->arcadeIdle.Get();
        // Updates the generator's current house before GoToNextHouse reads it. The fills and
        // scroll above were set from the house that was current before this call.
        const ArcadeIdleHouse* next = houses != nullptr ? houses->UpdateCurrentHouse() : nullptr;
        const int standing = map->currentCP != nullptr ? map->currentCP->Value() : 0;
        if (next != nullptr && standing != next->index) {
            map->GoToNextHouse();
            return;
        }
        // Nowhere to go: without the close button (opened from the arcade idle
        // mode) the done button is the only way off the map.
        const GameObject* close = map->closeButtonGO.Get();
        if (close == nullptr || !close->activeSelf()) map->ShowDoneButton();
    });
}

// Advances the pin by one station per call. The stored station changes before the pin moves, while
// the prefs are saved only on arrival in OnCPReached.
void MapHandler::GoToNextHouse() {
    const ArcadeIdleGenerator* generator = arcadeIdle.Get();
    const ArcadeIdleHouse* current = generator != nullptr ? generator->currentHouse : nullptr;
    if (current == nullptr || currentCP == nullptr) return;
    currentCP->SetValue(currentCP->Value() + 1);

    const Ref<engine::PathFollower> follower = splineController;
    // The station being left: with the current house at index 3 this is 2. At index 0 it is -1, so
    // there is nothing to fill and the follower plays at once.
    const int before = current->index - 1;
    engine::Image* station =
        before >= 0 && before < static_cast<int>(HouseBG.size()) ? HouseBG[before].Get() : nullptr;
    // Drops a fill still running from an earlier call, so that two tweens do not drive the
    // stations together.
    fillTween_.Kill();
    if (station != nullptr) {
        fillTween_ =
            engine::Tween::FillAmount(*station, 1.0f, kStationFillTime).OnComplete([follower] {
                if (engine::PathFollower* f = follower.Get()) f->Play();
            });
    } else if (engine::PathFollower* f = follower.Get()) {
        f->Play();
    }

    engine::RectTransform* content = holder.Get();
    // mapMoving blocks a second scroll while one is under way; the tween's completion clears it.
    if (current->index == kScrollStation && !mapMoving && content != nullptr) {
        mapMoving = true;
        const Ref<MapHandler> self(this);
        scrollTween_ =
            engine::Tween::AnchorPosY(*content, kScrollHolderY, kScrollTime).OnComplete([self] {
                if (MapHandler* map = self.Get()) map->mapMoving = false;
            });
    }
}

// Only the punch needs a valid station. Saving and the done button follow for any control point,
// so an index out of range cannot leave the player without a way on.
void MapHandler::OnCPReached(int controlPoint) {
    if (controlPoint >= 0 && controlPoint < static_cast<int>(HouseBG.size())) {
        if (engine::Image* station = HouseBG[controlPoint].Get()) {
            engine::Tween::PunchScale(station->transform(), Vector3{0.1f}, kPunchTime,
                                      kPunchVibrato, kPunchElasticity);
        }
    }
    Variable::SavePrefs();
    ShowDoneButton();
}

void MapHandler::CloseMap() {
    if (transform().childCount() > 0) transform().GetChild(0)->gameObject().SetActive(false);
    if (GameObject* close = closeButtonGO.Get()) close->SetActive(false);
    if (GameObject* done = doneButtonGO.Get()) {
        // The tween is stopped before the scale is reset, or it would go on enlarging the button.
        // The small scale is where the next ShowDoneButton starts growing from.
        doneTween_.Kill();
        done->transform().SetLocalScale(Vector3{kDoneButtonHiddenScale});
        done->SetActive(false);
    }
}

// Sizes CPPos to one distance per control point. Without a follower or a path it leaves the
// earlier distances in place, which is why OpenMap still tests for an empty list.
void MapHandler::MeasureStations() {
    const engine::PathFollower* follower = splineController.Get();
    engine::SplinePath* route = follower != nullptr ? follower->path.Get() : nullptr;
    if (route == nullptr) return;
    // Measured at each opening: the canvas scale, and with it the path's length
    // on screen, follows the window.
    const int count = route->ControlPointCount();
    CPPos.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        CPPos[static_cast<std::size_t>(i)] = route->ControlPointDistance(i);
}

// Reached both on arrival and when there is no move to make. The button grows from its present
// scale, so a repeated call continues from there.
void MapHandler::ShowDoneButton() {
    GameObject* done = doneButtonGO.Get();
    if (done == nullptr) return;
    done->SetActive(true);
    doneTween_.Kill();
    doneTween_ = engine::Tween::Scale(done->transform(), Vec3::one, kDoneButtonShowTime);
}
