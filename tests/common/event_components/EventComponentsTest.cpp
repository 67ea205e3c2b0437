/*
 * Runs a listener component and a raiser component in a simulated world and checks whether, and
 * how long after an event, a response follows. MakeListener ties each listener's response to the
 * fixture's one counter, and SecondsUntilResponse steps the world until that counter moves. Tests
 * that expect an answer inside the dispatch read the counter straight after the send, with no step
 * between.
 */
#include <gtest/gtest.h>

#include "common/event_components/EventListener.h"
#include "common/event_components/EventRaiser.h"
#include "common/events/EventExtensions.h"
#include "platform/data/Resources.h"
#include "support/World.h"

namespace {

using Events::EventContext;
using Events::EventListener;
using Events::EventRaiser;

class EventComponentsTest : public ::testing::Test {
protected:
    // Contexts, delay and response are all set inside the Build callback, so the listener is fully
    // configured by the time Build returns it. The response captures the fixture, so listeners
    // made by one test add to the same count.
    EventListener* MakeListener(float delay, std::initializer_list<EventContext*> contexts) {
        return world.Build([&] {
            auto* listener = world.CreateWith<EventListener>("Listener");
            listener->events = contexts;
            listener->responseDelay = delay;
            listener->response.AddListener([this] { ++responses; });
            return listener;
        });
    }
    // Steps until the response count changes; the seconds of scaled time it took.
    float SecondsUntilResponse(float limit = 5.0f) {
        const int before = responses;
        // The limit is measured in scaled time too, so this needs a time scale above zero: with
        // time standing still and no response the loop would not end.
        const double start = engine::Time::timeAsDouble();
        while (responses == before && engine::Time::timeAsDouble() - start < limit) world.Step();
        return static_cast<float>(engine::Time::timeAsDouble() - start);
    }

    // Must stay ahead of the contexts: members are initialised in declaration order, so the world
    // exists when CreateInstance runs.
    testing_support::World world;
    EventContext* levelCompleted = engine::CreateInstance<EventContext>();
    EventContext* arcadeStarted = engine::CreateInstance<EventContext>();
    int responses = 0;
};

TEST_F(EventComponentsTest, ShortDelaysRespondWithinTheDispatch) {
    for (float delay : {-1.0f, 0.0f, 0.01f}) {
        responses = 0;
        EventListener* listener = MakeListener(delay, {levelCompleted, arcadeStarted});
        levelCompleted->SendEvent();
        EXPECT_EQ(responses, 1) << delay;
        arcadeStarted->SendEvent();
        EXPECT_EQ(responses, 2) << delay;
        // Otherwise this listener would also answer the next pass, whose first send would then
        // count 2 instead of 1.
        engine::Object::Destroy(&listener->gameObject());
        world.Step();
    }
}

TEST_F(EventComponentsTest, ALongerDelayRespondsThatMuchScaledTimeLater) {
    MakeListener(0.5f, {levelCompleted});
    levelCompleted->SendEvent();
    EXPECT_EQ(responses, 0);
    EXPECT_NEAR(SecondsUntilResponse(), 0.5f, 0.02f);

    // At half speed a delay kept in real seconds would measure 0.25 here; 0.5 shows the wait
    // itself runs on scaled time.
    engine::Time::SetTimeScale(0.5f);
    levelCompleted->SendEvent();
    EXPECT_NEAR(SecondsUntilResponse(), 0.5f, 0.02f) << "scaled seconds";
}

TEST_F(EventComponentsTest, ListensOnlyWhileEnabled) {
    EventListener* listener = MakeListener(-1.0f, {levelCompleted, nullptr});
    listener->SetEnabled(false);
    levelCompleted->SendEvent();
    EXPECT_EQ(responses, 0);
    listener->SetEnabled(true);
    levelCompleted->SendEvent();
    EXPECT_EQ(responses, 1);
    Events::EventExtensions::SendEvent(nullptr);  // a global send does not reach the empty slot
    EXPECT_EQ(responses, 1);
    EXPECT_EQ(listener->GetName(), "Unnamed Listener");
}

TEST_F(EventComponentsTest, AWaitingResponseSurvivesDisablingButNotDestruction) {
    EventListener* listener = MakeListener(0.2f, {levelCompleted});
    levelCompleted->SendEvent();
    listener->SetEnabled(false);
    // 0.3 s outlasts the 0.2 s delay, so the response had its chance to run although the listener
    // was disabled.
    world.StepSeconds(0.3f);
    EXPECT_EQ(responses, 1);

    listener->SetEnabled(true);
    levelCompleted->SendEvent();
    // Destroyed with a response still waiting; the count stays at 1 after the delay has passed.
    engine::Object::Destroy(&listener->gameObject());
    world.StepSeconds(0.3f);
    EXPECT_EQ(responses, 1);
}

TEST_F(EventComponentsTest, AnEmptyResponseDoesNothing) {
    // No callback is attached, so the counter can't tell anything; the error log is checked
    // instead.
    world.Build([&] { world.CreateWith<EventListener>("Quiet")->events = {levelCompleted}; });
    levelCompleted->SendEvent();
    world.StepSeconds(0.1f);
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 0) << world.log().Dump();
}

TEST_F(EventComponentsTest, ARaiserFiresNowOrAfterRealSeconds) {
    // The listener answers at once, so any wait seen below comes from the raiser.
    MakeListener(-1.0f, {levelCompleted});
    auto* raiser = world.CreateWith<EventRaiser>("Raiser");
    raiser->eventContext = levelCompleted;
    raiser->Raise();
    EXPECT_EQ(responses, 1) << "no delay: at once";

    raiser->delay.constantValue = 2.0f;
    engine::Time::SetTimeScale(0.0f);
    raiser->Raise();
    // 1.9 s and then 2.1 s in total bracket the 2 s delay, while a time scale of zero holds scaled
    // time still.
    world.StepSeconds(1.9f);
    EXPECT_EQ(responses, 1);
    world.StepSeconds(0.2f);
    EXPECT_EQ(responses, 2) << "real seconds, also while paused";

    raiser->Raise();
    raiser->gameObject().SetActive(false);
    world.StepSeconds(2.5f);
    EXPECT_EQ(responses, 2) << "a deactivated raiser's pending raise stops";

    raiser->gameObject().SetActive(true);
    // With no delay a raise would act at once, so the unchanged count shows that a null context is
    // simply ignored.
    raiser->eventContext = nullptr;
    raiser->delay.constantValue = 0.0f;
    raiser->Raise();
    EXPECT_EQ(responses, 2);
}

}  // namespace
