/*
 * Tests how the walker notices areas and money piles on the floor. A routine looks around the
 * walker every 0.25 s and reports what it finds through the callbacks given to Init, which the
 * fixture turns into a list of strings. A report sets inArea and clears avaiable, which blocks
 * further reports until the walker has left, or was released, and a short delay has passed. The
 * tests place trigger boxes, move the walker and compare the list after the next look.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arcade_idle/areas/ArcadeIdleItemArea.h"
#include "arcade_idle/piles/ArcadeIdleMoneyPile.h"
#include "arcade_idle/walker/WalkerFixture.h"
#include "platform/physics/BoxCollider.h"

namespace {

using walkertest::WalkerFixture;

// Floor triggers like the houses' ones, reported by name.
class AreaCheckTest : public WalkerFixture {
protected:
    AreaCheckTest() {
        walker_->Init([this](ArcadeIdleItemArea* a) { reports_.push_back("area " + a->gameObject().name()); },
                      [this](ArcadeIdleMoneyPile* p) { reports_.push_back("pile " + p->gameObject().name()); },
                      [this] { reports_.push_back("exit"); });
    }

    template <class T>
    T* Floor(const char* name, Vector3 position, int layer = content::layers::kArea) {
        return world_->Build([&] {
            GameObject* go = world_->Create(name);
            go->SetLayer(layer);
            go->transform().SetPosition(position);
            auto* box = go->AddComponent<engine::BoxCollider>();
            box->isTrigger = true;
            // Reaches 1.5 units from the centre along x and z, which decides how near the walker
            // has to come in the tests below.
            box->size = {3.0f, 0.5f, 3.0f};
            return go->AddComponent<T>();
        });
    }
    // Past the next test of the routine, wherever it stands in its 0.25 s.
    void NextTest() { world_->StepSeconds(ArcadeIdleCharacterController::kCheckInterval + 0.02f); }

    std::vector<std::string> reports_;
};

using Reports = std::vector<std::string>;

TEST_F(AreaCheckTest, AnAreaIsReportedOnceUntilTheWalkerLeftAndItIsAvailableAgain) {
    // The nearest edge is at x = 8.5, out of reach of the walker at its start.
    Floor<ArcadeIdleItemArea>("Fence", {10.0f, 0.0f, 0.0f});
    NextTest();
    EXPECT_TRUE(reports_.empty());

    walker_->SetCharacterPosition({9.0f, 0.0f, 1.5f});  // 1.8 units from its centre
    NextTest();
    EXPECT_EQ(reports_, Reports{"area Fence"});
    EXPECT_TRUE(walker_->inArea);
    // While this is off nothing new is reported, which keeps a standing walker from triggering the
    // area at every test.
    EXPECT_FALSE(walker_->avaiable);
    ASSERT_EQ(walker_->cols.size(), 1u);

    // Two seconds hold about eight tests, and none of them may repeat the report.
    world_->StepSeconds(2.0f);  // standing in it
    EXPECT_EQ(reports_, Reports{"area Fence"});

    // The box ends at z = 1.5, so the walker is now 4.5 units from its edge.
    walker_->SetCharacterPosition({10.0f, 0.0f, 6.0f});
    NextTest();
    EXPECT_EQ(reports_, (Reports{"area Fence", "exit"}));
    EXPECT_FALSE(walker_->inArea);
    EXPECT_TRUE(walker_->cols.empty());
    // Available again 0.2 s after leaving; the next test comes 0.25 s after the one that saw it leave.
    world_->StepSeconds(ArcadeIdleCharacterController::kAvailableDelay + 0.02f);
    EXPECT_TRUE(walker_->avaiable);

    walker_->SetCharacterPosition({10.0f, 0.0f, 0.0f});
    NextTest();
    EXPECT_EQ(reports_, (Reports{"area Fence", "exit", "area Fence"}));
}

TEST_F(AreaCheckTest, EverythingWithinReachIsReportedInTheSameTestInTheOrderFound) {
    Floor<ArcadeIdleItemArea>("Bench", {1.5f, 0.0f, 0.0f});
    Floor<ArcadeIdleMoneyPile>("Pile", {0.0f, 0.0f, 2.0f});
    Floor<ArcadeIdleItemArea>("Tree", {-1.5f, 0.0f, 0.0f});
    std::vector<int> frames;
    // The callbacks from the constructor are replaced to record the frame number along with the
    // name.
    walker_->areaTriggered = [&](ArcadeIdleItemArea* a) {
        reports_.push_back("area " + a->gameObject().name());
        frames.push_back(engine::Time::frameCount());
    };
    walker_->moneyAreaTriggered = [&](ArcadeIdleMoneyPile* p) {
        reports_.push_back("pile " + p->gameObject().name());
        frames.push_back(engine::Time::frameCount());
    };
    NextTest();
    // The pile sits between the two areas, in the order of creation, so areas and piles are
    // handled in one pass and not one kind after the other.
    EXPECT_EQ(reports_, (Reports{"area Bench", "pile Pile", "area Tree"}));
    ASSERT_EQ(frames.size(), 3u);
    // Frame numbers never go down, so equal first and last entries put the middle one in the same
    // frame too.
    EXPECT_EQ(frames[0], frames[2]);
    EXPECT_EQ(walker_->cols.size(), 3u);
}

TEST_F(AreaCheckTest, OnlyAreasAndPilesOnTheInteractableLayerAreReported) {
    struct Case {
        const char* what;
        int layer;
        bool colliderOn;
        bool component;
        bool reported;
    };
    const Case cases[] = {
        {"an area on the Area layer", content::layers::kArea, true, true, true},
        {"an area on another layer", content::layers::kTrack, true, true, false},
        {"an area whose collider is off (locked or completed)", content::layers::kArea, false, true, false},
        {"a bare trigger on the Area layer", content::layers::kArea, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh start, so the callbacks have to be handed to Init again
        // afterwards.
        Start(60.0f);
        reports_.clear();
        // No pile is placed in these cases, so the pile callback can stay empty.
        walker_->Init([this](ArcadeIdleItemArea*) { reports_.push_back("area"); }, nullptr,
                      [this] { reports_.push_back("exit"); });
        GameObject* go = world_->Build([&] {
            GameObject* floor = world_->Create("Floor");
            floor->SetLayer(c.layer);
            auto* box = floor->AddComponent<engine::BoxCollider>();
            box->isTrigger = true;
            box->size = {3.0f, 0.5f, 3.0f};
            box->SetEnabled(c.colliderOn);
            if (c.component) floor->AddComponent<ArcadeIdleItemArea>();
            return floor;
        });
        // Without its collider reference the area cannot switch the box on or off, so the state
        // chosen by the case stays in force.
        if (ArcadeIdleItemArea* area = go->GetComponent<ArcadeIdleItemArea>()) area->areaCol = nullptr;
        NextTest();
        EXPECT_EQ(reports_.size(), c.reported ? 1u : 0u);
        EXPECT_EQ(walker_->inArea, c.reported);
    }
}

TEST_F(AreaCheckTest, ReleasingAnAreaAsksAgainWhileTheWalkerStandsInIt) {
    Floor<ArcadeIdleItemArea>("Swing", {0.0f, 0.0f, 0.0f});
    NextTest();
    ASSERT_EQ(reports_, Reports{"area Swing"});
    // Taken while the normal test routine runs, as the number to compare with after the repeated
    // releases.
    const std::size_t routines = engine::Engine::Current().routines().RunningCount();

    // A rewarded success: the area is let go and reported again once available.
    walker_->ReleaseArea();
    EXPECT_EQ(reports_, (Reports{"area Swing", "exit"}));
    EXPECT_FALSE(walker_->inArea);
    // Only 0.1 s of the 0.2 s delay has passed.
    world_->StepSeconds(0.1f);
    EXPECT_EQ(reports_.size(), 2u);  // not yet available
    // 0.4 s after the release, the delay is over and a test has run since.
    world_->StepSeconds(0.3f);
    EXPECT_EQ(reports_, (Reports{"area Swing", "exit", "area Swing"}));

    // Releasing over and over keeps one test running every 0.25 s.
    for (int i = 0; i < 3; ++i) {
        walker_->ReleaseArea();
        // Long enough for the delay and the next test, so each round adds one exit and one area
        // report.
        world_->StepSeconds(0.5f);
    }
    // A release that started another routine without ending the old one would raise this number
    // each time.
    EXPECT_EQ(engine::Engine::Current().routines().RunningCount(), routines);
    // The three reports from before plus three rounds of two: 3 + 3 * 2 = 9.
    EXPECT_EQ(reports_.size(), 9u);
}

}  // namespace
