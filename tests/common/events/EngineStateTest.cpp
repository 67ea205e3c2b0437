#include <gtest/gtest.h>

#include <vector>

#include "common/events/EventExtensions.h"
#include "common/events/EventManager.h"
#include "common/events/GEM.h"
#include "common/events/VoidEvent.h"
#include "support/World.h"

using Events::Context;
using Events::EventManager;
using Events::VoidEvent;

namespace {

struct Ear {
    int heard = 0;
    void On(VoidEvent&) { ++heard; }
};

struct Token {};

// A test's own world inside a fixture's is a second engine: its bus and its
// random stream are its own, and destroying it leaves the first's as they were.
TEST(EngineStateTest, ASecondEngineNeitherSilencesListenersNorRestartsRandom) {
    testing_support::World first(42);
    Ear global, onToken;
    Token token;
    Events::GEM::AddListener(Events::Listener<VoidEvent>(&global, &Ear::On));
    Events::EventExtensions::AddListener(Context(&token), &onToken, &Ear::On);
    engine::Rng reference(42);
    EXPECT_EQ(Random::value(), reference.value());
    {
        testing_support::World second(7);
        EXPECT_EQ(Random::value(), engine::Rng(7).value());
        Events::EventExtensions::SendEvent(Context(&token));
        Events::EventExtensions::SendEvent(Context());
        EXPECT_EQ(onToken.heard + global.heard, 0);  // not the first engine's listeners
        Ear secondEar;
        Events::EventExtensions::AddListener(Context(&token), &secondEar, &Ear::On);
        Events::EventExtensions::SendEvent(Context(&token));
        EXPECT_EQ(secondEar.heard, 1);
        second.Step(3);
    }
    Events::EventExtensions::SendEvent(Context(&token));
    Events::EventExtensions::SendEvent(Context());
    EXPECT_EQ(onToken.heard, 1);
    EXPECT_EQ(global.heard, 1);
    // The stream goes on where it was, not from the seed again.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Random::value(), reference.value());
}

class Gate : public Behaviour {
public:
    int passed = 0;
    void OnPass(VoidEvent&) { ++passed; }
};

// Each level's gates are contexts; once destroyed they must not stay on the bus.
TEST(EngineStateTest, ContextsOfDestroyedObjectsAreDropped) {
    testing_support::World world;
    Gate* keeper = world.CreateWith<Gate>("keeper");
    Events::EventExtensions::AddListener(Context(keeper), keeper, &Gate::OnPass);
    const std::size_t before = EventManager::ContextCount();
    std::size_t most = 0;
    for (int level = 0; level < 40; ++level) {
        for (int i = 0; i < 10; ++i) {
            Gate* gate = world.CreateWith<Gate>("gate");
            Events::EventExtensions::AddListener(Context(gate), gate, &Gate::OnPass);
            Object::Destroy(&gate->gameObject());
        }
        world.Step();
        most = std::max(most, EventManager::ContextCount());
    }
    // 400 contexts came and went; the bus never held more than a few sweeps' worth.
    EXPECT_LE(most, before + 32);
    Events::EventExtensions::SendEvent(Context(keeper));
    EXPECT_EQ(keeper->passed, 1);
}

}  // namespace
