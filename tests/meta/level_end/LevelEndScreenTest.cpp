/*
 * Runs the level end screen from its prefab and checks the unlock progress bar, the multiplier
 * pin, the delayed continue control and the choice of room and item. A test prepares variables and
 * room items, calls Open() to build the screen, then sends the level-completed event, mostly
 * through Win(), and lets time pass. The event does not carry the level or the money here: both
 * are set in shared variables before it is sent. The results are read from the screen's widgets,
 * the variables, the room items and the log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/events/EventContext.h"
#include "common/variables/Variable.h"
#include "common/variables/VariableTypes.h"
#include "content/GameLayers.h"
#include "content/meta/LevelEndPrefabs.h"
#include "content/meta/RoomCatalogue.h"
#include "meta/MetaTypes.h"
#include "meta/level_end/LevelCompleted3XRw.h"
#include "meta/level_end/LevelEndCanvasBehaviour.h"
#include "meta/level_end/LevelEndProgressBar.h"
#include "meta/level_end/RewardAmountSetter.h"
#include "meta/level_end/SliderPinMove.h"
#include "meta/rooms/LevelEndRoom.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Resources.h"
#include "platform/prefs/FilePrefsStore.h"
#include "platform/prefs/PlayerPrefs.h"
#include "services/LevelCounter.h"
#include "support/TempDir.h"
#include "support/World.h"

namespace {

using Ambergrid::Variables::BoolVariable;
using Ambergrid::Variables::IntVariable;
using Ambergrid::Variables::Variable;

// The level end screen over the shipped catalogue; Open() is a scene load,
// Win() the level-completed event of a level won at the current counter.
class LevelEndScreenTest : public ::testing::Test {
protected:
    LevelEndScreenTest() { Restart(); }
    // The world goes before the members are destroyed, so it is gone while rooms_ and the
    // temporary directory still exist.
    ~LevelEndScreenTest() override { world_.reset(); }

    void Restart() {
        // The old world is destroyed before the new one is made; assigning alone would build the
        // second while the first was still alive.
        world_.reset();
        world_ = std::make_unique<testing_support::World>();
        Ambergrid::Variables::RegisterVariableTypes();
        Events::RegisterEventTypes();
        RegisterMetaTypes();
        RegisterLevelEndPrefabs();
        content::layers::RegisterGameLayers();
        engine::AssetDatabase::Current().SetRoot(BILLFOLD_SOURCE_DIR "/assets");
        // The preference file sits in dir_, which lives as long as the fixture, so a restart
        // reopens the same file. The store is in place before Variable::Initialize() so that the
        // variables can start from it.
        engine::PlayerPrefs::Use(engine::FilePrefsStore::Open(dir_.path() / "prefs.json"));
        Variable::Initialize();
        rooms_ = LoadRoomsInPlayOrder();
    }
    LevelEndCanvasBehaviour& Open() {
        GameObject* root = world_->Build([] { return engine::Instantiate(*engine::Prefab::Find(kLevelEndScreenPrefab)); });
        // The search includes inactive children, as the canvas object stays off until a level is
        // won. Restart() leaves screen_ as it was, so Open() has to run before screen_ or bar() is
        // used in a new world.
        screen_ = root->GetComponentInChildren<LevelEndCanvasBehaviour>(true);
        world_->Step();
        return *screen_;
    }
    // The level counter already moved on to `nextLevel`, as the level flow leaves it.
    void Win(int nextLevel, int money = 40) {
        LevelCounter::Variable()->SetValue(nextLevel);
        engine::Resources::Load<IntVariable>("Variables/LevelMoneyAmount")->SetValue(money);
        engine::Resources::Load<Events::EventContext>("Events/LevelCompleted")->SendEvent();
        // Long enough for the bar to finish filling, since the tests read its final values right
        // after this call.
        world_->StepSeconds(2.5f);
    }
    std::string LastLine(std::string_view prefix) const {
        std::string last;
        for (const auto& line : world_->log().lines()) {
            // Later matches overwrite earlier ones, so the newest line wins; with no match the
            // result is an empty string.
            if (line.text.starts_with(prefix)) last = line.text;
        }
        return last;
    }
    IntVariable* prevUnlocked() { return engine::Resources::Load<IntVariable>("Variables/LevelEnd/PrevItemUnlockedLevel"); }
    BoolVariable* itemUnlocked() { return engine::Resources::Load<BoolVariable>("Variables/LevelEnd/ItemUnlocked"); }
    LevelEndProgressBar& bar() { return *screen_->progressBar; }

    testing_support::TempDir dir_;
    std::unique_ptr<testing_support::World> world_;
    std::vector<LevelEndRoom*> rooms_;
    LevelEndCanvasBehaviour* screen_ = nullptr;
};

TEST_F(LevelEndScreenTest, TheBarFillsOneStepPerWonLevelAndUnlocksAtTheCount) {
    LevelEndRoomItem* first = rooms_[0]->items[0];
    first->levelCountToUnlock = 3;
    // The expected numbers fit (level - P) / C in whole percent: level 2 gives 1/3, so 33, level 3
    // gives 2/3, so 66, and level 4 gives 3/3, so 100. The bar starts each time from the value of
    // the level before.
    prevUnlocked()->SetValue(1);
    struct Step {
        int level;
        int shown;
        int reached;
        bool unlocked;
    };
    // P = 1, C = 3: 0 -> 33, 33 -> 66, 66 -> 100 and the item unlocks.
    for (const Step s : {Step{2, 0, 33, false}, Step{3, 33, 66, false}, Step{4, 66, 100, true}}) {
        SCOPED_TRACE(s.level);
        if (screen_ != nullptr) {  // the next level's scene load
            // The canvas is a child of the prefab's root, so the parent is destroyed to remove the
            // whole screen.
            Object::Destroy(&screen_->transform().parent()->gameObject());
            world_->Step();
        }
        LevelEndCanvasBehaviour& screen = Open();
        // This holds in the third pass too, because the item is still locked when that screen
        // opens.
        ASSERT_EQ(screen.currentItem, first);
        Win(s.level);
        EXPECT_EQ(LastLine("Reset To : "), "Reset To : " + std::to_string(s.shown));
        EXPECT_EQ(bar().percentage, s.reached);
        EXPECT_EQ(bar().percentageText->text(), "%" + std::to_string(s.reached));
        EXPECT_FLOAT_EQ(bar().fillImage->fillAmount(), static_cast<float>(s.reached) / 100.0f);
        EXPECT_EQ(first->IsUnlocked(), s.unlocked);
        EXPECT_EQ(itemUnlocked()->Value(), s.unlocked);
    }
    // The unlock moves the stored level from 1 to 4, the level at which the item was won.
    EXPECT_EQ(prevUnlocked()->Value(), 4);
    EXPECT_NEAR(bar().unlockedText->transform().localScale().x, 1.0f, 1e-3f);
}

TEST_F(LevelEndScreenTest, ACountOfOneUnlocksAtEveryLevelEndAndALateCountStillUnlocks) {
    struct Case {
        int count;
        int prev;
        int level;
    };
    // A counter that moved past the count without a level end in between
    // (ratio above 1) unlocks rather than leaving the item locked for good.
    for (const Case c : {Case{1, 1, 2}, Case{2, 1, 6}}) {
        SCOPED_TRACE(c.level);
        Restart();
        LevelEndRoomItem* first = rooms_[0]->items[0];
        first->levelCountToUnlock = c.count;
        prevUnlocked()->SetValue(c.prev);
        Open();
        Win(c.level);
        EXPECT_EQ(bar().percentage, 100);
        EXPECT_TRUE(first->IsUnlocked());
        EXPECT_EQ(prevUnlocked()->Value(), c.level);
    }
}

TEST_F(LevelEndScreenTest, TheContinueControlAppearsAfterTheRemoteDelay) {
    LevelEndCanvasBehaviour& screen = Open();
    EXPECT_FALSE(screen.gameObject().activeSelf());
    // The event is sent by hand because Win() would run 2.5 seconds at once and pass the moments
    // checked here.
    LevelCounter::Variable()->SetValue(3);
    engine::Resources::Load<IntVariable>("Variables/LevelMoneyAmount")->SetValue(25);
    engine::Resources::Load<Events::EventContext>("Events/LevelCompleted")->SendEvent();
    world_->StepSeconds(1.05f);
    ASSERT_TRUE(screen.gameObject().activeSelf());
    EXPECT_EQ(screen.earnedCoinAmountText->text(), "25");
    EXPECT_EQ(screen.claimx3CoinAmountText->text(), "75");
    EXPECT_FALSE(screen.skipLevel->activeSelf());
    // The waits add up from the event: the control is still hidden at 1.05 + 2.8 = 3.85 seconds
    // and shown at 4.15, so the delay has to end between the two.
    world_->StepSeconds(2.8f);
    EXPECT_FALSE(screen.skipLevel->activeSelf());
    world_->StepSeconds(0.3f);
    EXPECT_TRUE(screen.skipLevel->activeSelf());

    // The arcade idle mode closes the screen.
    engine::Resources::Load<Events::EventContext>("Events/ArcadeIdleStarted")->SendEvent();
    world_->Step();
    EXPECT_FALSE(screen.gameObject().activeSelf());
}

TEST_F(LevelEndScreenTest, ThePinAngleChoosesTheMultiplierAndTheAmountFollowsIt) {
    Open();
    Win(2, 10);
    auto* claim = screen_->claimx3->GetComponent<LevelCompleted3XRw>();
    SliderPinMove& pin = *claim->pinMove;
    // A moving pin would change the angles that the cases set.
    pin.StopPin();
    struct Case {
        float z;
        int multiplier;
    };
    // Exactly 15 or 35 degrees keeps what the pin showed before (-15 reads
    // back as 345, which is exactly 15 from upright).
    const Case cases[] = {{-50.0f, 2}, {-15.0f, 2}, {-5.0f, 4}, {35.0f, 4}, {-20.0f, 3}, {40.0f, 2}};
    // The order of the cases matters: -15 keeps the 2 left by -50, and 35 keeps the 4 left by -5.
    // Moving either one changes its expected value.
    for (const Case& c : cases) {
        pin.transform().SetLocalEulerAngles({0.0f, 0.0f, c.z});
        EXPECT_EQ(pin.GetMultiplier(), c.multiplier) << c.z;
        // No frame runs after the angle is set, so the label has to be right as soon as
        // GetMultiplier() returns.
        EXPECT_EQ(pin.rewardAmount->text->text(), std::to_string(10 * c.multiplier));
    }
    // The x3 label does not follow the pin.
    EXPECT_EQ(screen_->claimx3CoinAmountText->text(), "30");
}

TEST_F(LevelEndScreenTest, AFullyUnlockedRoomIsCompletedAtTheNextLoadAndTheSearchMovesOn) {
    // The items are unlocked before the screen opens and no level is won, so the load alone has to
    // complete the room, mark its items as placed and move on to the second room.
    for (LevelEndRoomItem* item : rooms_[0]->items) item->SetUnlocked();
    LevelEndCanvasBehaviour& screen = Open();
    EXPECT_TRUE(rooms_[0]->IsCompleted());
    for (const LevelEndRoomItem* item : rooms_[0]->items) EXPECT_TRUE(item->IsPlaced());
    EXPECT_EQ(screen.currentRoom, rooms_[1]);
    EXPECT_EQ(screen.currentItem, rooms_[1]->items[0]);
}

}  // namespace
