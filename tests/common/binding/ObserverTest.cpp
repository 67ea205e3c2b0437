/*
 * Checks components that follow a variable and pass its value on through onModified. There are two
 * paths: a push of the raw value on the first frame and on enabling, and change events, which the
 * observer transforms first. The transformed value is written back into the event, so listeners
 * registered later hear it too, which makes the order of registration matter. Other tests cover
 * delayed delivery, observers without a variable, constant mode and destruction.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/binding/BoolObserver.h"
#include "common/binding/FloatObserver.h"
#include "common/binding/IntObserver.h"
#include "common/binding/StringObserver.h"
#include "common/events/EventExtensions.h"
#include "common/variables/BoolVariable.h"
#include "common/variables/FloatVariable.h"
#include "common/variables/IntVariable.h"
#include "support/World.h"

namespace {

using Ambergrid::DataBinding::BoolObserver;
using Ambergrid::DataBinding::FloatObserver;
using Ambergrid::DataBinding::IntObserver;
using Ambergrid::DataBinding::StringObserver;
using Ambergrid::Runtime::Variables::ValueChangedEvent;
using Ambergrid::Variables::BoolVariable;
using Ambergrid::Variables::FloatVariable;
using Ambergrid::Variables::IntVariable;
using Ambergrid::Variables::Reference;
using Ambergrid::Variables::Variable;

// A listener registered after the observers of a variable.
template <class T>
struct LaterListener {
    std::vector<T> heard;
    void On(ValueChangedEvent<T>& e) { heard.push_back(e.value); }
};

class ObserverTest : public ::testing::Test {
protected:
    // Sets the variable and the listener inside Build, so both are in place before the first frame
    // pushes a value. The listener holds delivered by reference, so the vector has to live as long
    // as values can arrive.
    template <class O, class V>
    O* MakeObserver(V* variable, std::vector<typename V::value_type>& delivered) {
        return world.Build([&] {
            O* observer = world.CreateWith<O>("Observer");
            observer->data.SetVariable(variable);
            observer->onModified.AddListener(
                [&delivered](typename V::value_type v) { delivered.push_back(v); });
            return observer;
        });
    }

    testing_support::World world;
};

TEST_F(ObserverTest, AnIntObserverTransformsChangesForItselfAndLaterListeners) {
    auto* level = Variable::Create<IntVariable>();
    // Set silently and before the observer exists, so the 3 delivered later can only come from the
    // first push.
    level->SetValueWithoutNotify(3);
    std::vector<int> delivered;
    IntObserver* observer = MakeObserver<IntObserver>(level, delivered);
    observer->multiplier = 2;
    observer->offset = 1;
    EXPECT_TRUE(delivered.empty()) << "nothing before the first frame";
    world.Step();
    EXPECT_EQ(delivered, std::vector<int>{3}) << "the first push is raw";

    LaterListener<int> later;
    // Registered after the observer has begun listening, so this listener receives the event after
    // the observer has changed it.
    Events::EventExtensions::AddListener(level, &later, &LaterListener<int>::On);
    // The observer turns 5 into 5 * 2 + 1 = 11 inside the event itself, so both listeners get 11.
    level->SetValue(5);
    EXPECT_EQ(delivered, (std::vector<int>{3, 11}));
    EXPECT_EQ(later.heard, std::vector<int>{11});

    observer->SetEnabled(false);
    // Not delivered while disabled. Enabling then pushes 6 as it is, not the 13 that a change
    // event would have given.
    level->SetValue(6);
    observer->SetEnabled(true);
    EXPECT_EQ(delivered, (std::vector<int>{3, 11, 6})) << "enabling pushes the raw value";
}

TEST_F(ObserverTest, ABoolObserverNegatesAndPicksABranch) {
    auto* sound = Variable::Create<BoolVariable>();
    std::vector<bool> delivered;
    BoolObserver* observer = MakeObserver<BoolObserver>(sound, delivered);
    observer->negate = true;
    std::string branches;
    observer->onTrue.AddListener([&] { branches += "T"; });
    observer->onFalse.AddListener([&] { branches += "F"; });
    world.Step();
    EXPECT_EQ(delivered, std::vector<bool>{false}) << "first push raw, no branch";
    EXPECT_EQ(branches, "");

    LaterListener<bool> later;
    Events::EventExtensions::AddListener(sound, &later, &LaterListener<bool>::On);
    // Each change is negated before the branch is picked: true becomes false and runs onFalse,
    // then false becomes true and runs onTrue, hence "FT".
    sound->SetValue(true);
    sound->SetValue(false);
    EXPECT_EQ(delivered, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(branches, "FT");
    EXPECT_EQ(later.heard, (std::vector<bool>{false, true}))
        << "later listeners see the negated value";
}

TEST_F(ObserverTest, ADelayedObserverDeliversEachValueThatMuchLaterInOrder) {
    auto* speed = Variable::Create<FloatVariable>();
    std::vector<float> delivered;
    std::vector<double> at;
    FloatObserver* observer = MakeObserver<FloatObserver>(speed, delivered);
    // Turns off the push of the first frame, so delivered holds nothing but the three changes.
    observer->onStart = false;
    observer->SetDelay(0.5f);
    observer->onModified.AddListener([&](float) { at.push_back(engine::Time::timeAsDouble()); });
    world.Step();
    std::vector<double> sent;
    // The changes are one frame apart, and only 0.05 s has passed after the third, so none is due
    // yet.
    for (float v : {1.0f, 2.0f, 3.0f}) {
        speed->SetValue(v);
        sent.push_back(engine::Time::timeAsDouble());
        world.Step();
    }
    EXPECT_TRUE(delivered.empty());
    // Longer than the delay by 0.1 s, so even the last value has arrived.
    world.StepSeconds(0.6f);
    EXPECT_EQ(delivered, (std::vector<float>{1.0f, 2.0f, 3.0f}));
    ASSERT_EQ(at.size(), 3u);
    // Delivery happens on a frame, so it can miss the exact half second by up to one frame; the
    // tiny extra covers rounding.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(at[i] - sent[i], 0.5, 1.0 / 60.0 + 1e-6) << i;
}

TEST_F(ObserverTest, AMissingVariableIsNotFollowedAndEnablingIsSilent) {
    std::vector<std::string> delivered;
    // The cast tells the template which variable type is meant; a bare nullptr would not.
    StringObserver* observer = MakeObserver<StringObserver>(
        static_cast<Ambergrid::Variables::StringVariable*>(nullptr), delivered);
    observer->data.constantValue = "fallback";
    world.Step();
    EXPECT_EQ(delivered, std::vector<std::string>{"fallback"})
        << "the first push reads the constant";
    world.log().Clear();
    delivered.clear();
    observer->SetEnabled(false);
    // With no variable to read, enabling pushes nothing, not even the constant, and writes nothing
    // to the log.
    observer->SetEnabled(true);
    EXPECT_TRUE(delivered.empty());
    EXPECT_TRUE(world.log().lines().empty()) << world.log().Dump();
    Ambergrid::Runtime::Variables::ValueChangedEvent<std::string>* evt =
        ValueChangedEvent<std::string>::Get(std::string("global"));
    // A null context addresses the global listeners. An observer that registered with its null
    // variable as the context would end up among them and hear this event.
    Events::EventManager::SendEvent(evt, nullptr);
    // The event came from Get, so the sender gives it back once sending is over.
    evt->Dispose();
    EXPECT_TRUE(delivered.empty()) << "not listening on the global context";
}

TEST_F(ObserverTest, ConstantModeIsSwitchedByValidationAndPushedOnEnabling) {
    std::vector<int> delivered;
    IntObserver* observer =
        MakeObserver<IntObserver>(static_cast<IntVariable*>(nullptr), delivered);
    observer->data.SetType(Reference::Type::Constant);
    observer->data.constantValue = 4;
    world.Step();
    observer->SetEnabled(false);
    observer->SetEnabled(true);
    // One 4 from the first frame and one from enabling: constant mode does push on enabling,
    // unlike a variable reference that is null.
    EXPECT_EQ(delivered, (std::vector<int>{4, 4}));
    // Validation is what replaces the constant mode, and it reports the switch once; until then
    // the mode worked as set.
    observer->OnValidate();
    EXPECT_EQ(observer->data.type(), Reference::Type::GlobalVariable);
    EXPECT_EQ(world.log().Count(engine::LogLevel::Info,
                                "Observed data can not be 'Constant', switching to 'Global'"),
              1);
}

TEST_F(ObserverTest, ADestroyedObserverStopsListening) {
    auto* level = Variable::Create<IntVariable>();
    std::vector<int> delivered;
    IntObserver* observer = MakeObserver<IntObserver>(level, delivered);
    world.Step();
    engine::Object::Destroy(&observer->gameObject());
    // Lets a frame pass, so that the destruction is complete before the value changes.
    world.Step();
    level->SetValue(9);
    // The 0 is the variable's initial value from the first frame; the 9 never arrives.
    EXPECT_EQ(delivered, std::vector<int>{0});
}

}  // namespace
