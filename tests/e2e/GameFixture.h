#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "arcade_idle/areas/ArcadeIdleItemArea.h"
#include "arcade_idle/flow/ArcadeIdleManager.h"
#include "arcade_idle/houses/ArcadeIdleGenerator.h"
#include "arcade_idle/walker/ArcadeIdleCharacterController.h"
#include "content/scenes/ScenesFixture.h"
#include "meta/level_end/LevelEndCanvasBehaviour.h"
#include "meta/start/GameLoadingBar.h"
#include "meta/start/LevelStartCanvasBehaviour.h"
#include "platform/core/Time.h"
#include "platform/services/EventRecorder.h"
#include "platform/services/HapticsRecorder.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "run/input/InputManager.h"
#include "run/level/LevelDataContainer.h"
#include "run/level/LevelManager.h"
#include "run/movement/MoveScript.h"
#include "run/stack/StackHandler.h"
#include "run/state/GameManager.h"
#include "run/wallet/CollectibleUIHandler.h"

namespace e2e {

// The whole game as a player meets it: the shipped scenes and assets booted as
// the executable boots them, driven only by the pointer on a 1080x1920 screen
// and the virtual clock. The helpers read as the player's script.
class GameFixture : public scenestest::ScenesFixture {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    // Where a thumb swipes during the run: the lower middle of the screen.
    static constexpr Vector2 kThumb{540.0f, 700.0f};
    static constexpr float kSwipe = 150.0f;

    // Steps until `done` holds, for at most `maxSeconds` of game time.
    bool RunUntil(const std::function<bool()>& done, float maxSeconds) {
        return world().StepUntil(done, static_cast<int>(std::ceil(maxSeconds / kFrame)));
    }
    void Run(float seconds) { world().StepSeconds(seconds); }

    // The loading overlay has faded away and the start screen can be touched.
    void WaitForLoading() {
        GameLoadingBar* loading = engine::FindObjectOfType<GameLoadingBar>(true);
        ASSERT_NE(loading, nullptr);
        ASSERT_TRUE(RunUntil([&] { return loading->loadingHolder == nullptr || !loading->loadingHolder->activeInHierarchy(); }, 12.0f))
            << "the loading overlay never went";
        world().Step(20);  // its fade back to clear
    }

    // A tap on the start screen; the run is on a second later.
    void TouchStart() {
        LevelStartCanvasBehaviour* start = engine::FindObjectOfType<LevelStartCanvasBehaviour>();
        ASSERT_NE(start, nullptr) << "no start screen showing";
        Tap({540.0f, 1100.0f});
        ASSERT_TRUE(RunUntil([&] { return Game().gameOn; }, 2.0f)) << "the first touch did not start the run";
    }

    // Presses at `from`, slides to `to` in the next frame and holds there for
    // `frames` frames before lifting the finger.
    void HoldSwipe(Vector2 from, Vector2 to, int frames) {
        pointer().Press(from);
        world().Step();
        pointer().Move(to);
        world().Step(frames);
        pointer().Release();
        world().Step();
    }
    // A held swipe towards `direction` (-1 left, +1 right) until every bill of
    // the other hand has flown over and landed.
    void SwipeAllTo(int direction) {
        const int from = -direction;
        pointer().Press(kThumb);
        world().Step();
        pointer().Move({kThumb.x + kSwipe * static_cast<float>(direction), kThumb.y});
        const bool emptied = RunUntil([&] { return Hand(from) == 0; }, 3.0f);
        pointer().Release();
        world().Step();
        ASSERT_TRUE(emptied) << "the held swipe left bills behind";
        ASSERT_TRUE(RunUntil([&] { return Game().totalCount == Hand(-1) + Hand(1); }, 2.0f)) << "bills still in the air";
    }

    // A press and release at a screen point, one frame each.
    void Tap(Vector2 at) {
        pointer().Press(at);
        world().Step();
        pointer().Release();
        world().Step();
    }
    // Taps a UI button where it stands on the screen.
    void Click(engine::Button& button) {
        const Vector3 at = button.rectTransform().position();
        Tap({at.x, at.y});
    }

    // Drags the arcade idle stick so the walker heads for `target` until it
    // stands within `within` of it.
    bool WalkTo(Vector3 target, float within = 0.4f, float maxSeconds = 10.0f) {
        constexpr float kPull = 60.0f;  // pixels from the stick's anchor
        ArcadeIdleCharacterController& walker = Walker();
        pointer().Press({540.0f, 960.0f});
        world().Step();
        bool arrived = false;
        for (int frame = 0; frame < static_cast<int>(maxSeconds / kFrame) && !arrived; ++frame) {
            Vector3 to = target - walker.transform().position();
            to.y = 0.0f;
            const float left = engine::Magnitude(to);
            if (left < within) {
                arrived = true;
                break;
            }
            pointer().Move(walker.startMPos + Vector2{to.x / left, to.z / left} * kPull);
            world().Step();
        }
        pointer().Release();
        world().Step();
        return arrived;
    }

    // The scene's parts, found anew in every loaded scene.
    LevelManager& Level() {
        LevelManager* level = LevelManager::Instance();
        EXPECT_NE(level, nullptr);
        return *level;
    }
    // The level being played, by the name of its level file.
    std::string PlayedLevel() {
        GameObject* created = Level().createdLevel.Get();
        return created != nullptr ? created->name() : std::string("(none)");
    }
    // A returning player: the preference file holds this level counter.
    static void StoreLevel(int level) {
        engine::PlayerPrefs::SetString(LevelCounter::Variable()->PrefsKey(), std::to_string(level));
        engine::PlayerPrefs::Save();
    }
    // The level counter as the preference file holds it.
    static std::string StoredLevel() { return engine::PlayerPrefs::GetString(LevelCounter::Variable()->PrefsKey()); }
    GameManager& Game() { return *GameManager::Instance(); }
    float CoupleZ() { return Game().playerHolder->position().z; }
    int Hand(int side) { return side < 0 ? Game().Left() : Game().Right(); }
    ArcadeIdleManager& Idle() { return *engine::FindObjectOfType<ArcadeIdleManager>(); }
    ArcadeIdleCharacterController& Walker() { return *Idle().characterController; }
    LevelEndCanvasBehaviour& LevelEnd() {
        return *engine::FindObjectsOfType<LevelEndCanvasBehaviour>(true).front();
    }
    // The first area of the current house whose item is for sale for money.
    ArcadeIdleItemArea* FirstPricedArea() {
        GameObject* house = Idle().generator->currentHouseObject.Get();
        if (house == nullptr) return nullptr;
        for (ArcadeIdleItemArea* area : house->GetComponentsInChildren<ArcadeIdleItemArea>()) {
            if (area->areaType == ItemAreaType::Priced) return area;
        }
        return nullptr;
    }
    static int Wallet() { return engine::PlayerPrefs::GetInt(CollectibleUIHandler::kDollarsKey); }
    static int LevelNumber() { return LevelCounter::Current(); }

    // The button presses' haptics so far (0.6 / 0.2 transients).
    int ButtonHaptics() {
        auto* device = dynamic_cast<engine::HapticsRecorder*>(&services().haptics());
        if (device == nullptr) return -1;
        int presses = 0;
        for (const auto& cue : device->cues()) {
            presses += !cue.preset && cue.intensity == 0.6f && cue.sharpness == 0.2f ? 1 : 0;
        }
        return presses;
    }

    engine::EventRecorder& Recorder() { return *services().recorder(); }
    // The analytics events so far, as "name:level".
    std::vector<std::string> AnalyticsEvents() {
        std::vector<std::string> names;
        for (const engine::EventRecord* e : Recorder().Of("analytics")) {
            names.push_back(e->name + ":" + (e->level ? std::to_string(*e->level) : std::string("-")));
        }
        return names;
    }
};

}  // namespace e2e
