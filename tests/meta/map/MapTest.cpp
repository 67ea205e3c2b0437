#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "arcade_idle/houses/ArcadeIdleGenerator.h"
#include "arcade_idle/houses/ArcadeIdleHouse.h"
#include "common/events/EventContext.h"
#include "common/variables/IntVariable.h"
#include "common/variables/Variable.h"
#include "common/variables/VariableTypes.h"
#include "content/GameLayers.h"
#include "content/arcade_idle/HousePrefabs.h"
#include "content/meta/MapPrefabs.h"
#include "meta/map/MapHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/Prefab.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Resources.h"
#include "platform/data/Sprite.h"
#include "platform/input/InputSystem.h"
#include "platform/input/VirtualInput.h"
#include "platform/path/PathFollower.h"
#include "platform/prefs/FilePrefsStore.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "run/state/GameManager.h"
#include "support/TempDir.h"
#include "support/World.h"

namespace {

using Ambergrid::Variables::IntVariable;
using Ambergrid::Variables::Variable;

constexpr float kTolerance = 0.01f;

// The shipped map over the shipped houses and a fresh preference file.
// Restart() is an app restart (the store stays); Load() a scene with the
// houses' generator and the map wired to it, its first frames run.
class MapTest : public ::testing::Test {
protected:
    MapTest() { Restart(); }
    ~MapTest() override { world_.reset(); }

    void Restart(int width = 1080, int height = 1920) {
        world_.reset();
        world_ = std::make_unique<testing_support::World>();
        Ambergrid::Variables::RegisterVariableTypes();
        Events::RegisterEventTypes();
        content::layers::RegisterGameLayers();
        RegisterHousePrefabs();
        RegisterMapPrefabs();
        engine::AssetDatabase::Current().SetRoot(BILLFOLD_SOURCE_DIR "/assets");
        engine::PlayerPrefs::Use(engine::FilePrefsStore::Open(dir_.path() / "prefs.json"));
        Variable::Initialize();
        pointer().SetScreen(width, height, 400.0f);
        houses_ = LoadHousesInPlayOrder();
    }

    struct LoadOptions {
        // The run's final phase: the map opened from the arcade idle mode.
        bool finalPhase = false;
    };
    MapParts& Load(const LoadOptions& options) {
        world_->Build([&] {
            if (options.finalPhase) world_->CreateWith<GameManager>("GameManager")->isFinal = true;
            generator_ = world_->CreateWith<ArcadeIdleGenerator>("Generator");
            generator_->houses = houses_;
            map_ = FindMapParts(*engine::Instantiate(*engine::Prefab::Find(kMapScreenPrefab)));
            map_.handler->arcadeIdle = generator_;
        });
        world_->Step(2);
        return map_;
    }
    MapParts& Load() { return Load(LoadOptions{}); }

    // Houses before `count` complete and sold, as a later session finds them.
    void CompleteHouses(int count) {
        for (int i = 0; i < count; ++i) {
            house(i).SetRoomCompleted();
            house(i).SetHouseSold();
        }
    }
    void Click(engine::Button& button) {
        const Vector3 at = button.rectTransform().position();
        pointer().Press({at.x, at.y});
        world_->Step();
        pointer().Release();
        world_->Step();
    }

    MapHandler& handler() { return *map_.handler; }
    GameObject& mapPanel() { return handler().transform().GetChild(0)->gameObject(); }
    Vector2 pinAt() { return handler().rectTransform->anchoredPosition(); }
    float stationFill(int i) {
        return handler().HouseBG[static_cast<std::size_t>(i)]->fillAmount();
    }
    std::vector<float> stationFills() {
        std::vector<float> fills;
        for (int i = 0; i < kMapStationCount; ++i) fills.push_back(stationFill(i));
        return fills;
    }
    static std::vector<float> FilledUpTo(int count) {
        std::vector<float> fills(kMapStationCount, 0.0f);
        for (int i = 0; i < count; ++i) fills[static_cast<std::size_t>(i)] = 1.0f;
        return fills;
    }
    GameObject& doneButton() { return map_.doneButton->gameObject(); }
    GameObject& closeButton() { return map_.closeButton->gameObject(); }
    IntVariable& currentCP() {
        return *engine::Resources::Load<IntVariable>("Variables/Map/CurrentCP");
    }
    IntVariable& activeCouple() {
        return *engine::Resources::Load<IntVariable>("Variables/Shop/ActiveCoupleIndex");
    }
    ArcadeIdleHouse& house(int i) { return *houses_[static_cast<std::size_t>(i)]; }
    static Vector2 station(int i) { return kMapStationPoints[static_cast<std::size_t>(i)]; }
    static float TrailAt(float pinY) {
        return (pinY + MapHandler::kTrailStart) / MapHandler::kTrailLength;
    }
    engine::VirtualInput& pointer() {
        return engine::Engine::Current().System<engine::InputSystem>().virtualInput();
    }

    testing_support::TempDir dir_;
    std::unique_ptr<testing_support::World> world_;
    std::vector<ArcadeIdleHouse*> houses_;
    ArcadeIdleGenerator* generator_ = nullptr;
    MapParts map_;
};

void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
}

TEST_F(MapTest, EveryStationShowsItsHousesPictureAndTitleAndTheMapStartsHidden) {
    Load();
    ASSERT_EQ(handler().HouseBG.size(), houses_.size());
    for (std::size_t i = 0; i < houses_.size(); ++i) {
        SCOPED_TRACE(i);
        engine::Image& station = *handler().HouseBG[i];
        const auto* picture = station.transform().GetChild(0)->GetComponent<engine::Image>();
        ASSERT_NE(picture, nullptr);
        ASSERT_NE(houses_[i]->houseMapSprite, nullptr);
        EXPECT_EQ(picture->sprite(), houses_[i]->houseMapSprite);
        EXPECT_EQ(station.GetComponentInChildren<engine::Text>(true)->text(),
                  houses_[i]->houseTitle);
    }
    EXPECT_FALSE(mapPanel().activeSelf());
    EXPECT_FALSE(closeButton().activeSelf());
    EXPECT_FALSE(doneButton().activeSelf());
}

// The pin already stands at the current house: the map shows the houses done
// so far filled in and leaves the pin where it is.
TEST_F(MapTest, OpeningAtTheCurrentHouseLeavesThePinStanding) {
    struct Case {
        int done;
        int couple;
    };
    for (const Case c : {Case{0, 0}, Case{2, 2}, Case{5, 5}}) {
        SCOPED_TRACE(c.done);
        CompleteHouses(c.done);
        currentCP().SetValue(c.done);
        activeCouple().SetValue(c.couple);
        Load();
        handler().OpenMap();
        world_->Step();
        EXPECT_TRUE(mapPanel().activeSelf());
        EXPECT_TRUE(closeButton().activeSelf());
        EXPECT_EQ(handler().pinImage->sprite(),
                  engine::Resources::Load<engine::Sprite>("Shop/Couple/Sprites/Couple" +
                                                          std::to_string(c.couple + 1)));
        world_->StepSeconds(3.0f);
        EXPECT_EQ(currentCP().Value(), c.done);
        ExpectNear(pinAt(), station(c.done));
        EXPECT_FALSE(handler().splineController->isPlaying());
        EXPECT_EQ(stationFills(), FilledUpTo(c.done));
        EXPECT_NEAR(handler().path->fillAmount(), TrailAt(station(c.done).y), 1e-4f);
        EXPECT_FALSE(doneButton().activeSelf());
        Restart();
    }
}

// A house sold since the map last showed: half a second after opening the pin
// walks along the road to the next station, which bounces; the done button
// comes up and the new station is kept in the store.
TEST_F(MapTest, ThePinWalksTheRoadToTheNextStationAndTheStationIsStored) {
    CompleteHouses(1);
    Load();
    handler().OpenMap();
    world_->StepSeconds(0.45f);
    EXPECT_EQ(currentCP().Value(), 0);
    ExpectNear(pinAt(), station(0));
    EXPECT_EQ(stationFills(), FilledUpTo(1));

    world_->StepSeconds(0.1f);
    EXPECT_EQ(currentCP().Value(), 1);
    // The station of the sold house fills over half a second before the pin sets off.
    world_->StepSeconds(0.3f);
    ExpectNear(pinAt(), station(0));
    world_->StepSeconds(0.5f);
    const Vector2 underway = pinAt();
    EXPECT_NEAR(underway.x, 0.0f, kTolerance);
    EXPECT_GT(underway.y, station(0).y);
    EXPECT_LT(underway.y, station(1).y);
    EXPECT_NEAR(handler().path->fillAmount(), TrailAt(underway.y), 1e-4f);
    EXPECT_FALSE(doneButton().activeSelf());

    Transform& reached = handler().HouseBG[1]->transform();
    ASSERT_TRUE(world_->StepUntil([&] { return !handler().splineController->isPlaying(); }, 600));
    ExpectNear(pinAt(), station(1));
    EXPECT_TRUE(doneButton().activeSelf());
    world_->Step(3);
    EXPECT_GT(reached.localScale().x, 1.0f);
    world_->StepSeconds(0.5f);
    EXPECT_EQ(reached.localScale(), Vec3::one);
    EXPECT_EQ(doneButton().transform().localScale(), Vec3::one);
    EXPECT_EQ(handler().HouseBG[0]->transform().localScale(), Vec3::one);

    // Stored when the pin arrived: a restart finds the pin at the new station.
    Restart();
    EXPECT_EQ(currentCP().Value(), 1);
    Load();
    handler().OpenMap();
    world_->StepSeconds(3.0f);
    EXPECT_EQ(currentCP().Value(), 1);
    ExpectNear(pinAt(), station(1));
}

// Opened straight from a house's completion (no sale yet): the map still has
// that house as current when it opens, so its station fills over half a
// second as the pin leaves it.
TEST_F(MapTest, TheJustCompletedHousesStationFillsAsThePinLeaves) {
    Load({.finalPhase = true});
    house(0).SetRoomCompleted();
    handler().OpenMap();
    world_->Step();
    EXPECT_EQ(stationFill(0), 0.0f);
    EXPECT_FALSE(closeButton().activeSelf());
    world_->StepSeconds(0.5f);
    world_->StepSeconds(0.25f);
    EXPECT_GT(stationFill(0), 0.0f);
    EXPECT_LT(stationFill(0), 1.0f);
    ASSERT_TRUE(world_->StepUntil([&] { return doneButton().activeSelf(); }, 600));
    EXPECT_EQ(stationFill(0), 1.0f);
    EXPECT_EQ(stationFill(1), 0.0f);
    ExpectNear(pinAt(), station(1));
    EXPECT_EQ(currentCP().Value(), 1);
    // Only the done button closes the map in the final phase.
    EXPECT_FALSE(closeButton().activeSelf());
}

TEST_F(MapTest, PastTheFourthStationTheMapOpensOnItsUpperPart) {
    struct Case {
        int done;
        float holderY;
    };
    for (const Case c :
         {Case{3, 0.0f}, Case{4, MapHandler::kUpperHolderY}, Case{5, MapHandler::kUpperHolderY}}) {
        SCOPED_TRACE(c.done);
        CompleteHouses(c.done);
        currentCP().SetValue(c.done);
        Load();
        handler().OpenMap();
        world_->Step();
        EXPECT_EQ(handler().holder->anchoredPosition(), Vector2(0.0f, c.holderY));
        Restart();
    }
}

TEST_F(MapTest, WalkingOnToTheFourthStationScrollsTheMapUpOverFourSeconds) {
    CompleteHouses(3);
    currentCP().SetValue(2);
    Load();
    handler().OpenMap();
    world_->StepSeconds(0.6f);
    EXPECT_TRUE(handler().mapMoving);
    world_->StepSeconds(2.0f);
    const float midway = handler().holder->anchoredPosition().y;
    EXPECT_LT(midway, 0.0f);
    EXPECT_GT(midway, MapHandler::kScrollHolderY);
    world_->StepSeconds(2.1f);
    EXPECT_FALSE(handler().mapMoving);
    EXPECT_EQ(handler().holder->anchoredPosition(), Vector2(0.0f, MapHandler::kScrollHolderY));
    ASSERT_TRUE(world_->StepUntil([&] { return doneButton().activeSelf(); }, 600));
    ExpectNear(pinAt(), station(3));
    EXPECT_EQ(currentCP().Value(), 3);
}

// Every house done, the last one sold in this scene: the map fills all stations
// but the last and keeps the pin there; opened from the arcade idle mode it
// offers the done button, as nothing else would close it.
TEST_F(MapTest, WithEveryHouseDoneThePinStaysAndTheDoneButtonClosesTheMap) {
    CompleteHouses(5);
    currentCP().SetValue(5);
    Load({.finalPhase = true});
    CompleteHouses(6);
    generator_->UpdateCurrentHouse();
    ASSERT_EQ(generator_->currentHouse, nullptr);
    handler().OpenMap();
    world_->StepSeconds(0.4f);
    EXPECT_FALSE(doneButton().activeSelf());
    world_->StepSeconds(0.4f);
    EXPECT_TRUE(doneButton().activeSelf());
    EXPECT_FALSE(closeButton().activeSelf());
    world_->StepSeconds(2.0f);
    EXPECT_EQ(currentCP().Value(), 5);
    ExpectNear(pinAt(), station(5));
    EXPECT_EQ(stationFills(), FilledUpTo(5));

    Click(*map_.doneButton);
    EXPECT_FALSE(mapPanel().activeSelf());
    EXPECT_FALSE(doneButton().activeSelf());
}

TEST_F(MapTest, EitherButtonClosesTheMapAndTheDoneButtonShrinksAway) {
    CompleteHouses(1);
    Load();
    handler().OpenMap();
    ASSERT_TRUE(world_->StepUntil([&] { return doneButton().activeSelf(); }, 600));
    world_->StepSeconds(0.3f);
    ASSERT_EQ(doneButton().transform().localScale(), Vec3::one);
    Click(*map_.doneButton);
    EXPECT_FALSE(mapPanel().activeSelf());
    EXPECT_FALSE(closeButton().activeSelf());
    EXPECT_FALSE(doneButton().activeSelf());
    EXPECT_EQ(doneButton().transform().localScale(), Vector3{MapHandler::kDoneButtonHiddenScale});

    handler().OpenMap();
    world_->Step();
    EXPECT_TRUE(closeButton().activeSelf());
    Click(*map_.closeButton);
    EXPECT_FALSE(mapPanel().activeSelf());
    EXPECT_FALSE(closeButton().activeSelf());
    // The pin was already home: opening again did not send it further.
    world_->StepSeconds(1.0f);
    EXPECT_EQ(currentCP().Value(), 1);
}

// The follower measures in screen pixels: on a half-size window the pin still
// starts on its station and stops on the next.
TEST_F(MapTest, OnAHalfSizeWindowThePinStillStopsOnTheStations) {
    Restart(540, 960);
    CompleteHouses(2);
    currentCP().SetValue(1);
    Load();
    handler().OpenMap();
    world_->Step();
    ExpectNear(pinAt(), station(1));
    ASSERT_TRUE(world_->StepUntil([&] { return doneButton().activeSelf(); }, 600));
    ExpectNear(pinAt(), station(2));
}

// A stored station past the map's end (a store from a longer map) lands the
// pin on the last station instead of reading past the stations.
TEST_F(MapTest, AStoredStationPastTheEndPlacesThePinOnTheLastStation) {
    CompleteHouses(5);
    currentCP().SetValue(9);
    Load();
    handler().OpenMap();
    world_->Step();
    ExpectNear(pinAt(), station(5));
    world_->StepSeconds(3.0f);
    EXPECT_NEAR(pinAt().y, station(5).y, kTolerance);
}

}  // namespace
