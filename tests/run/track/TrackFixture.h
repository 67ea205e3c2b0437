#pragma once

#include <algorithm>
#include <string_view>

#include <nlohmann/json.hpp>

#include "common/pooling/TemplateContainer.h"
#include "content/run/TrackPrefabNames.h"
#include "content/run/TrackPrefabs.h"
#include "platform/physics/Collider.h"
#include "platform/services/HapticsBackend.h"
#include "run/RunFixture.h"

namespace tracktest {

using runtest::RunScene;

// A run scene with the couple built from the character prefabs and track
// objects placed from the track prefabs. The couple runs along +z from z = 0
// at 14 units a second once the run is started; the left character stands at
// x = -2, the right one at +2, and their bills rest in hands 1.2 units
// outboard of them (x = -3.2 and +3.2), so a hazard at a lane's outer edge
// can meet the bills before it meets the character.
class TrackFixture : public runtest::RunFixture {
protected:
    static constexpr float kHandX = 3.2f;

    TrackFixture() {
        content::run::RegisterTrackPrefabs();
        templates_ = engine::CreateInstance<TemplateContainer>();
        templates_->textPf = Prefab::Find(content::run::kTextPopUp);
        templates_->emojiPf = Prefab::Find(content::run::kEmojiPopUp);
        templates_->shieldImpact = Prefab::Find(content::run::kShieldImpact);
        templates_->doorChangeEffect = Prefab::Find(content::run::kDoorChangeEffect);
    }

    // Builds the scene and runs its first frame: both hands hold 5 bills. A
    // level prefab, if given, is the template every level container builds.
    RunScene& Build(const runtest::RunOptions& options = {}, const char* levelPrefab = nullptr) {
        s_ = BuildRun(options);
        if (levelPrefab != nullptr) {
            for (LevelDataContainer* container : s_.levelManager->levelDataContainers) {
                container->environmentTemplate = Prefab::Find(levelPrefab);
            }
        }
        s_.leftHand->SetLocalPosition({-kHandX, 1.0f, 0.0f});
        s_.rightHand->SetLocalPosition({kHandX, 1.0f, 0.0f});
        s_.game->templateContainer = templates_;
        world().Step();
        return s_;
    }

    GameObject* Place(const char* prefab, Vector3 position, const nlohmann::json& overrides = nlohmann::json::object()) {
        return Instantiate(*Prefab::Find(prefab), position, engine::QuaternionIdentity(), nullptr, overrides);
    }
    template <class T>
    T* PlaceWith(const char* prefab, Vector3 position, const nlohmann::json& overrides = nlohmann::json::object()) {
        return Place(prefab, position, overrides)->GetComponentInChildren<T>(true);
    }

    // Tops up or takes away bills so the hand of `side` holds exactly n.
    void SetHand(int side, int n) {
        const int have = Count(side);
        if (have > n) s_.game->DestroyStacksOnHand(side < 0 ? have - n : 0, side < 0 ? 0 : have - n);
        if (have < n) s_.game->CreateStacks(side < 0 ? n - have : 0, side < 0 ? 0 : n - have, true);
    }

    static int Count(int side) { return static_cast<int>(StackHandler::HandListOf(side).size()); }

    // Presses play once, then lets the couple run until it stands at z.
    void RunTo(float z) {
        if (!started_) {
            StartRun(s_);
            started_ = true;
        }
        ASSERT_TRUE(world().StepUntil([&] { return s_.holder->position().z >= z; }, 20000)) << "never reached z " << z;
    }

    int MediumImpacts() const {
        const auto& cues = const_cast<TrackFixture*>(this)->haptics().cues();
        return static_cast<int>(std::count_if(cues.begin(), cues.end(), [](const auto& c) {
            return c.preset == engine::HapticPreset::MediumImpact;
        }));
    }

    // Hand counters, the lists and the bills in play agree.
    void ExpectBooksBalance() const {
        EXPECT_EQ(s_.game->Left(), Count(-1));
        EXPECT_EQ(s_.game->Right(), Count(1));
        EXPECT_EQ(s_.game->totalCount, Count(-1) + Count(1));
    }

    RunScene s_;
    TemplateContainer* templates_ = nullptr;

private:
    bool started_ = false;
};

}  // namespace tracktest
