#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "common/variables/IntVariable.h"
#include "run/track/TrackFixture.h"

namespace {

using namespace content::run;
using tracktest::TrackFixture;

constexpr const char* kShortTrack = "ShortTrackTest.Level";

// A level template laid out from the track prefabs as a level file would place them.
void RegisterShortTrack() {
    if (Prefab::Find(kShortTrack) != nullptr) return;
    Prefab::Register(kShortTrack, [] {
        GameObject* level = GameObject::Create("ShortTrack");
        const auto place = [level](const char* prefab, Vector3 at, const nlohmann::json& overrides) {
            GameObject* go = Prefab::Find(prefab)->BuildUnder(&level->transform(), &overrides);
            go->transform().SetLocalPosition(at);
        };
        const auto value = [](int v) { return nlohmann::json{{"DoorScript", {{"value", v}}}}; };
        place(kAddGate, {-2.0f, 0.0f, 6.0f}, value(4));
        place(kBank, {2.0f, 0.0f, 10.0f}, nlohmann::json::object());
        place(kMultiplyGate, {2.0f, 0.0f, 20.0f}, value(3));
        place(kDivideGate, {2.0f, 0.0f, 25.0f}, value(2));
        place(kSubtractGate, {-2.0f, 0.0f, 37.0f}, value(-4));
        // From 1.55 up: the bills of index 6 and above.
        place(kBarrier, {-2.0f, 1.55f, 42.0f}, nlohmann::json::object());
        place(kFinishLine, {0.0f, 0.0f, 50.0f}, nlohmann::json::object());
        return level;
    });
}

class ShortTrackTest : public TrackFixture {
protected:
    // A held swipe until every bill of the far hand has flown over.
    void SwipeAllTo(int direction) {
        const int from = -direction;
        pointer().Press({540.0f, 1200.0f});
        world().Step();
        pointer().Move({540.0f + 90.0f * static_cast<float>(direction), 1200.0f});
        ASSERT_TRUE(world().StepUntil([&] { return Count(from) == 0; }, 600));
        pointer().Release();
        ASSERT_TRUE(world().StepUntil([&] { return s_.game->totalCount == Count(-1) + Count(1); }, 600))
            << "bills still in the air";
    }
};

TEST_F(ShortTrackTest, ACoupleRunsTheTrackAndFinishesWithTheCountTheRulesGive) {
    RegisterShortTrack();
    Build({}, kShortTrack);
    ASSERT_NE(s_.levelManager->finishLine, nullptr) << "the level's finish line is found";
    const int walletBefore = s_.wallet->TotalDollars();

    RunTo(7.0f);  // +4 on the left
    EXPECT_EQ(Count(-1), 9);
    RunTo(11.0f);  // the bank takes the right hand
    EXPECT_EQ(Count(1), 0);
    EXPECT_EQ(s_.wallet->TotalDollars(), walletBefore + 5);

    RunTo(12.0f);
    SwipeAllTo(1);
    EXPECT_EQ(Count(1), 9);
    ASSERT_LT(s_.holder->position().z, 19.0f) << "the swipe ran into the next gate";

    RunTo(21.0f);  // x3 on the right
    EXPECT_EQ(Count(1), 27);
    RunTo(26.0f);  // /2 on the right
    EXPECT_EQ(Count(1), 13);

    RunTo(27.0f);
    SwipeAllTo(-1);
    EXPECT_EQ(Count(-1), 13);
    ASSERT_LT(s_.holder->position().z, 36.0f);

    RunTo(38.0f);  // -4 on the left
    EXPECT_EQ(Count(-1), 9);
    RunTo(43.0f);  // the barrier cuts from index 6
    world().Step(3);
    EXPECT_EQ(Count(-1), 6);
    ExpectBooksBalance();

    ASSERT_TRUE(world().StepUntil([&] { return s_.levelManager->isLevelCompleted; }, 2000)) << "never finished";
    EXPECT_EQ(levelMoneyAmount_->Value(), 6);
    EXPECT_EQ(level()->Value(), 2);
    EXPECT_EQ(s_.wallet->TotalDollars(), walletBefore + 5) << "only the bank has paid in so far";
}

}  // namespace
