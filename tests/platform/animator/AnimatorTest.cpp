/*
 * Tests the animator as a state machine: parameters and triggers, Play, clocks and speeds, layers,
 * state behaviours, and controllers made from JSON or in code. The fixture parses kCharacter into
 * a shared constant controller, gives it to an Animator and steps one frame, so its tests begin in
 * the default state. A test then changes parameters and steps the world, because states change in
 * the animator's update and not in the setter. Behaviours are attached to the controller, but each
 * Animator has its own instances, which tests read through GetBehaviour. A step is 1/60 s, so
 * state lengths are checked in frames.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/Prelude.h"
#include "platform/animator/Animator.h"
#include "platform/animator/AnimatorController.h"
#include "platform/animator/StateMachineBehaviour.h"
#include "support/World.h"

using engine::Animator;
using engine::AnimatorController;
using engine::AnimatorStateInfo;
using engine::LogLevel;
using engine::StateMachineBehaviour;
using testing_support::World;

namespace {

// Counts what a state's behaviour hears, like the game's state behaviours.
class StateProbe : public StateMachineBehaviour {
public:
    int enters = 0;
    int exits = 0;
    int updates = 0;
    // Stays -1 until the first entry, so layer 0 cannot be mistaken for never having been entered.
    int lastLayer = -1;
    AnimatorStateInfo lastEnter;

    void OnStateEnter(Animator&, const AnimatorStateInfo& state, int layer) override {
        ++enters;
        // Kept as a copy, so a test can read hash and length after the animator has moved on.
        lastEnter = state;
        lastLayer = layer;
    }
    void OnStateUpdate(Animator&, const AnimatorStateInfo&, int) override { ++updates; }
    void OnStateExit(Animator&, const AnimatorStateInfo&, int) override { ++exits; }
};

// Gives the state's layer a weight while it plays, as an overlay layer does.
class OverlayWeight : public StateMachineBehaviour {
public:
    void OnStateEnter(Animator& animator, const AnimatorStateInfo&, int layer) override {
        // Runs inside the animator's own update, so setting a weight has to work in the middle of
        // a transition. 0.75 is exact in a float, which lets the test compare with equality.
        animator.SetLayerWeight(layer, 0.75f);
    }
    void OnStateExit(Animator& animator, const AnimatorStateInfo&, int layer) override {
        // Returns to 0, the weight the overlay layer is given in kCharacter.
        animator.SetLayerWeight(layer, 0.0f);
    }
};

// Walk is listed before Idle, so starting in Idle proves that defaultState is used and not the
// first entry; the overlay names no default and starts in its first state. Lengths are seconds:
// Throw lasts 30 frames and Run 48. Throw returns by exit time alone, while Lift, Carry and Stand
// move on only through the State parameter, so they hold until a test changes it.
const char* kCharacter = R"({
  "name": "Character",
  "parameters": [
    {"name": "isMoving", "type": "bool"},
    {"name": "throw", "type": "trigger"},
    {"name": "wave", "type": "trigger"},
    {"name": "State", "type": "int"},
    {"name": "WalkSpeed", "type": "float"},
    {"name": "speed", "type": "float", "default": 1}
  ],
  "layers": [
    {"name": "Base", "defaultState": "Idle",
     "states": [
       {"name": "Walk", "length": 1, "loop": true},
       {"name": "Idle", "length": 2, "loop": true},
       {"name": "Run", "length": 0.8, "loop": true, "speedParameter": "speed"},
       {"name": "Throw", "length": 0.5},
       {"name": "Lift", "length": 1},
       {"name": "Carry", "length": 1, "loop": true},
       {"name": "Stand", "length": 1, "loop": true}
     ],
     "transitions": [
       {"from": "Any", "to": "Throw", "conditions": [{"parameter": "throw", "mode": "trigger"}]},
       {"from": "Throw", "to": "Idle", "hasExitTime": true, "exitTime": 1},
       {"from": "Idle", "to": "Run", "conditions": [{"parameter": "isMoving", "mode": "equals", "value": true}]},
       {"from": "Run", "to": "Idle", "conditions": [{"parameter": "isMoving", "mode": "equals", "value": false}]},
       {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "WalkSpeed", "mode": "greater", "value": 0.1}]},
       {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "WalkSpeed", "mode": "less", "value": 0.05}]},
       {"from": "Any", "to": "Lift", "conditions": [{"parameter": "State", "mode": "equals", "value": 2}]},
       {"from": "Lift", "to": "Carry", "conditions": [{"parameter": "State", "mode": "greater", "value": 2}]},
       {"from": "Carry", "to": "Stand", "conditions": [{"parameter": "State", "mode": "notEqual", "value": 3}]},
       {"from": "Stand", "to": "Idle", "conditions": [{"parameter": "State", "mode": "less", "value": 1}]}
     ]},
    {"name": "Overlay", "weight": 0,
     "states": [{"name": "Empty"}, {"name": "Wave", "length": 1}],
     "transitions": [
       {"from": "Empty", "to": "Wave", "conditions": [{"parameter": "wave", "mode": "trigger"}]},
       {"from": "Wave", "to": "Empty", "hasExitTime": true}
     ]}
  ]
})";

// Behaviours have to be added before the controller becomes shared and const. Throw and Run are
// found on layer 0 without naming it; Wave exists only on the overlay, so its layer 1 is given.
std::shared_ptr<const AnimatorController> CharacterController() {
    AnimatorController controller = AnimatorController::FromJson(nlohmann::json::parse(kCharacter));
    controller.AddStateBehaviour<StateProbe>("Throw");
    controller.AddStateBehaviour<StateProbe>("Run");
    controller.AddStateBehaviour<OverlayWeight>("Wave", 1);
    return std::make_shared<const AnimatorController>(std::move(controller));
}

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        animator = world.Build([&] {
            Animator* a = world.CreateWith<Animator>("Character");
            a->SetRuntimeAnimatorController(controller);
            return a;
        });
        // The first update enters Idle; without this step the tests would start before any state
        // is playing.
        world.Step();
    }

    // IsName takes the bare state name or one qualified by its layer, such as "Base.Throw".
    bool In(const char* state, int layer = 0) const {
        return animator->GetCurrentAnimatorStateInfo(layer).IsName(state);
    }

    World world;
    std::shared_ptr<const AnimatorController> controller = CharacterController();
    // A plain pointer to an object that lives in world, so it must not be used beyond it.
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, TriggerPlaysItsStateAndReturnsAfterItsLength) {
    ASSERT_TRUE(In("Idle"));
    auto* probe = animator->GetBehaviour<StateProbe>("Throw");
    ASSERT_NE(probe, nullptr);
    // The same behaviour type on two states gives two instances; the state name picks which one is
    // returned.
    EXPECT_NE(probe, animator->GetBehaviour<StateProbe>("Run"));

    animator->SetTrigger("throw");
    // This step uses the trigger and enters Throw with its clock at 0; the entry frame adds no
    // state time.
    world.Step();
    EXPECT_TRUE(In("Throw"));
    EXPECT_TRUE(In("Base.Throw"));
    EXPECT_FALSE(animator->GetBool("throw"));  // used up by the transition
    EXPECT_EQ(probe->enters, 1);
    EXPECT_EQ(probe->exits, 0);
    EXPECT_EQ(probe->lastLayer, 0);
    EXPECT_EQ(probe->lastEnter.shortNameHash, Animator::StringToHash("Throw"));
    EXPECT_FLOAT_EQ(probe->lastEnter.length, 0.5f);

    world.Step(29);  // 29 of the 30 frames the state lasts
    EXPECT_TRUE(In("Throw"));
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 29.0f / 30.0f, 1e-4f);
    // The 30th frame brings the clock to its end; the second step is slack for rounding in the
    // summed frame times.
    world.Step(2);
    EXPECT_TRUE(In("Idle"));
    EXPECT_EQ(probe->enters, 1);
    EXPECT_EQ(probe->exits, 1);
    // 30 updates, as many as the frames the state lasts, although 32 steps have run since the
    // trigger was set.
    EXPECT_EQ(probe->updates, 29 + 1);

    world.Step(60);
    EXPECT_EQ(probe->enters, 1);  // no re-entry without a new trigger
}

TEST_F(AnimatorTest, ParametersDriveTransitionsOfEveryConditionKind) {
    struct {
        const char* name;
        std::function<void(Animator&)> change;
        const char* state;
    } steps[] = {
        {"float above 0.1", [](Animator& a) { a.SetFloat("WalkSpeed", 0.5f); }, "Walk"},
        {"float between the thresholds", [](Animator& a) { a.SetFloat("WalkSpeed", 0.07f); }, "Walk"},
        {"float below 0.05", [](Animator& a) { a.SetFloat("WalkSpeed", 0.01f); }, "Idle"},
        {"bool true", [](Animator& a) { a.SetBool("isMoving", true); }, "Run"},
        {"bool false", [](Animator& a) { a.SetBool("isMoving", false); }, "Idle"},
        {"int equals", [](Animator& a) { a.SetInteger("State", 2); }, "Lift"},
        {"int greater", [](Animator& a) { a.SetInteger("State", 3); }, "Carry"},
        {"int equal to 3 stays", [](Animator&) {}, "Carry"},
        {"int not equal", [](Animator& a) { a.SetInteger("State", 4); }, "Stand"},
        {"int less", [](Animator& a) { a.SetInteger("State", 0); }, "Idle"},
        {"by hash", [](Animator& a) { a.SetBool(Animator::StringToHash("isMoving"), true); }, "Run"},
    };
    // The steps form a chain: each starts in the state the one before left, with all earlier
    // values still set, so their order matters. WalkSpeed 0.07 lies between the leave threshold
    // 0.05 and the enter threshold 0.1 and so keeps Walk. It must be down at 0.01 before the later
    // returns to Idle, or Idle would go on to Walk.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.change(*animator);
        world.Step();
        EXPECT_TRUE(In(step.state)) << animator->GetCurrentAnimatorStateInfo(0).shortNameHash;
    }
}

// An Any transition whose condition keeps holding does not restart the state
// it leads to, unless it may transition to itself.
TEST(AnimatorAnyStateTest, AnyTransitionReentersTheCurrentStateOnlyWhenAllowed) {
    // The same controller is built twice, differing only in canTransitionToSelf.
    for (bool toSelf : {false, true}) {
        SCOPED_TRACE(toSelf ? "may transition to itself" : "default");
        World world;
        AnimatorController controller("Lifter");
        controller.AddInt("State");
        const int base = controller.AddLayer("Base");
        controller.AddState(base, {"Idle", 1.0f, true, 1.0f, ""});
        controller.AddState(base, {"Lift", 1.0f, false, 1.0f, ""});
        engine::AnimatorTransition any;
        any.from = "Any";
        any.to = "Lift";
        any.canTransitionToSelf = toSelf;
        // Condition values are floats whatever the parameter's type; here 2.0 is compared with an
        // int.
        any.conditions.push_back({"State", engine::AnimatorConditionMode::Equals, 2.0f});
        controller.AddTransition(base, any);
        controller.AddStateBehaviour<StateProbe>("Lift");
        auto shared = std::make_shared<const AnimatorController>(std::move(controller));
        Animator* animator = world.Build([&] {
            Animator* a = world.CreateWith<Animator>("Lifter");
            a->SetRuntimeAnimatorController(shared);
            return a;
        });
        animator->SetInteger("State", 2);
        // State stays 2 throughout, so the condition holds in all five frames: five entries if the
        // state may re-enter itself, otherwise one. No frame was stepped beforehand, so the very
        // first update already has to go on from Idle to Lift. Lift lasts 60 frames and cannot end
        // by itself here.
        world.Step(5);
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Lift"));
        EXPECT_EQ(animator->GetBehaviour<StateProbe>("Lift")->enters, toSelf ? 5 : 1);
    }
}

TEST_F(AnimatorTest, ParameterValuesByNameAndHash) {
    animator->SetInteger(Animator::StringToHash("State"), 7);
    // Written by hash and read by name, and the other way round below: both must reach the same
    // parameter.
    EXPECT_EQ(animator->GetInteger("State"), 7);
    animator->SetFloat("WalkSpeed", 0.25f);
    EXPECT_EQ(animator->GetFloat(Animator::StringToHash("WalkSpeed")), 0.25f);
    EXPECT_EQ(animator->GetFloat("speed"), 1.0f);  // its default
    animator->SetTrigger(Animator::StringToHash("wave"));
    // GetBool also reads a trigger, as true while it is pending. No frame is stepped here, so only
    // ResetTrigger can have cleared it.
    EXPECT_TRUE(animator->GetBool("wave"));
    animator->ResetTrigger("wave");
    EXPECT_FALSE(animator->GetBool("wave"));
    EXPECT_TRUE(animator->HasParameter(Animator::StringToHash("isMoving")));
    // Asking for an unknown parameter is a quiet question; unlike setting one, it must not log a
    // warning.
    EXPECT_FALSE(animator->HasParameter(Animator::StringToHash("jump")));
    EXPECT_EQ(world.log().Count(LogLevel::Warning), 0) << world.log().Dump();
}

// Known values pin the hash: ids may be stored in assets.
TEST(AnimatorHashTest, StringToHashIsFnv1a32) {
    // Checked while compiling, so StringToHash has to stay constexpr. Ids are signed ints, hence
    // the casts: values from 2^31 up become negative.
    static_assert(Animator::StringToHash("") == static_cast<int>(2166136261u));
    EXPECT_EQ(Animator::StringToHash("a"), static_cast<int>(0xe40c292cu));
    EXPECT_EQ(Animator::StringToHash("foobar"), static_cast<int>(0xbf9cf968u));
    // The hash is case-sensitive, and so are parameter and state names looked up through it.
    EXPECT_NE(Animator::StringToHash("isMoving"), Animator::StringToHash("IsMoving"));
}

TEST_F(AnimatorTest, UnknownOrMistypedParameterWarnsOnceAndChangesNothing) {
    animator->SetBool("jump", true);
    animator->SetBool("jump", false);
    // Reading an unknown bool gives false. Together with the two calls above that makes three uses
    // of 'jump', for which one warning is expected.
    EXPECT_FALSE(animator->GetBool("jump"));
    animator->SetFloat("isMoving", 1.0f);  // a bool, not a float
    // A parameter of another type counts as missing, with the same message; these two mistyped
    // calls share one warning.
    animator->SetTrigger("isMoving");
    // No name is known for this id, so the warning shows the number itself.
    animator->SetTrigger(12345);
    animator->SetTrigger(12345);
    world.Step();
    EXPECT_TRUE(In("Idle"));
    // The mistyped calls must leave the stored bool alone; had it become true, Idle would have
    // gone on to Run.
    EXPECT_FALSE(animator->GetBool("isMoving"));
    EXPECT_EQ(world.log().Count(LogLevel::Warning, "Parameter 'jump' does not exist."), 1);
    EXPECT_EQ(world.log().Count(LogLevel::Warning, "Parameter 'isMoving' does not exist."), 1);
    EXPECT_EQ(world.log().Count(LogLevel::Warning, "Parameter 'Hash 12345' does not exist."), 1);

    // Each animator warns for itself.
    Animator* other = world.CreateWith<Animator>("Other");
    other->SetRuntimeAnimatorController(controller);
    other->SetBool("jump", true);
    // One warning from each animator. The second one was never stepped, so parameters are checked
    // as soon as a controller is set.
    EXPECT_EQ(world.log().Count(LogLevel::Warning, "Parameter 'jump' does not exist."), 2);
}

TEST_F(AnimatorTest, PlayEntersAStateAtTheNextUpdate) {
    // The arguments are state, layer and starting point as a fraction of the length. The entry
    // frame adds no time, so after one step the clock still reads 0.5.
    animator->Play("Lift", 0, 0.5f);
    EXPECT_TRUE(In("Idle"));  // not before the animator's update
    world.Step();
    EXPECT_TRUE(In("Lift"));
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-5f);

    animator->Play(Animator::StringToHash("Throw"));
    world.Step();
    EXPECT_TRUE(In("Throw"));

    animator->Play("Flying");
    world.Step();
    // A failed Play leaves the current state running; Throw is one frame into its 30 and cannot
    // have ended by itself.
    EXPECT_TRUE(In("Throw"));
    EXPECT_TRUE(world.log().Contains(LogLevel::Warning, "State 'Flying' could not be found on layer 0"));
    animator->Play("Idle", 5);
    // No step is needed before this check: a bad layer index is reported by the call to Play
    // itself.
    EXPECT_TRUE(world.log().Contains(LogLevel::Warning, "Invalid layer index 5"));
}

TEST_F(AnimatorTest, PlayingTheCurrentStateRestartsIt) {
    auto* throwProbe = animator->GetBehaviour<StateProbe>("Throw");
    animator->Play("Throw");
    // One frame to enter and nine of state time, so Throw is still playing when it is asked for
    // again.
    world.Step(10);
    animator->Play("Throw");
    world.Step();
    EXPECT_EQ(throwProbe->enters, 2);
    // A restart is a real exit followed by a real entry, even though the state is the same.
    EXPECT_EQ(throwProbe->exits, 1);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f, 1e-6f);
}

// Animator speed, state speed and the state's speed parameter multiply.
TEST_F(AnimatorTest, SpeedsScaleTheStateClock) {
    // The expected clock is the two speeds multiplied, times one second, divided by Run's length
    // of 0.8 s. The third case gives 2 * 0.5 = 1, so 1 / 0.8 = 1.25: a looping state's normalized
    // time keeps counting past 1.
    struct {
        float animatorSpeed;
        float parameter;
        float normalizedAfterOneSecond;
    } cases[] = {
        {1.0f, 1.0f, 1.0f / 0.8f},
        {1.0f, 0.5f, 0.5f / 0.8f},
        {2.0f, 0.5f, 1.0f / 0.8f},
        {0.0f, 1.0f, 0.0f},
    };
    animator->SetBool("isMoving", true);  // keeps Run playing
    for (const auto& c : cases) {
        animator->speed = c.animatorSpeed;
        animator->SetFloat("speed", c.parameter);
        // Run is already playing from the case before, so Play is what sets its clock back to 0.
        animator->Play("Run");
        // Kept apart from the 60 counted frames because it only enters the state.
        world.Step();
        world.Step(60);
        EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, c.normalizedAfterOneSecond, 1e-3f);
        // The state info reports the parameter alone; the animator's own speed is not part of it,
        // as the case with speeds 2 and 0.5 shows.
        EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).speedMultiplier, c.parameter);
    }
    // Cleared so that Idle, once reached after Throw, does not go straight on to Run.
    animator->SetBool("isMoving", false);
    animator->speed = 2.0f;
    animator->SetTrigger("throw");
    world.Step();
    world.Step(16);  // 0.5 s of state time at double speed takes 15 frames
    EXPECT_TRUE(In("Idle"));
}

TEST_F(AnimatorTest, LayerWeightsAndAStateBehaviourThatSetsThem) {
    EXPECT_EQ(animator->layerCount(), 2);
    EXPECT_EQ(animator->GetLayerIndex("Overlay"), 1);
    EXPECT_EQ(animator->GetLayerName(1), "Overlay");
    // The base layer gives no weight in the JSON and gets 1; the overlay asks for 0.
    EXPECT_EQ(animator->GetLayerWeight(0), 1.0f);
    EXPECT_EQ(animator->GetLayerWeight(1), 0.0f);
    EXPECT_TRUE(In("Empty", 1));

    animator->SetTrigger("wave");
    world.Step();
    EXPECT_TRUE(In("Overlay.Wave", 1));
    EXPECT_TRUE(In("Idle", 0));  // layers run side by side
    // Set by OverlayWeight as Wave was entered, within the same step.
    EXPECT_EQ(animator->GetLayerWeight(1), 0.75f);
    // Wave lasts 60 frames and its transition names no exit time, so it leaves at the end; the
    // 61st step is slack. Leaving puts the weight back to 0.
    world.Step(61);
    EXPECT_TRUE(In("Empty", 1));
    EXPECT_EQ(animator->GetLayerWeight(1), 0.0f);

    animator->SetLayerWeight(1, 1.5f);
    // Weights are clamped to 1 at the top.
    EXPECT_EQ(animator->GetLayerWeight(1), 1.0f);
    // There are two layers, so index 2 is the first invalid one; it brings a warning and no
    // exception.
    animator->SetLayerWeight(2, 0.5f);
    EXPECT_TRUE(world.log().Contains(LogLevel::Warning, "Invalid layer index 2"));
}

TEST_F(AnimatorTest, DisablingResetsToDefaultsUnlessAskedToKeepState) {
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "keep" : "reset");
        animator->keepAnimatorStateOnDisable = keep;
        // Both passes use the same animator, so each starts again from Idle.
        animator->Play("Idle");
        animator->SetBool("isMoving", true);
        animator->SetLayerWeight(1, 0.5f);
        // Leaves room for two changes, the requested entry into Idle and the transition to Run.
        world.Step(2);
        ASSERT_TRUE(In("Run"));
        animator->gameObject().SetActive(false);
        world.Step();
        animator->gameObject().SetActive(true);
        world.Step();
        // State, parameter and layer weight go together: without keep all three are back at the
        // controller's defaults, with keep all three survive. Resetting the state alone would not
        // do, as a remaining isMoving would lead back into Run.
        EXPECT_EQ(In("Run"), keep);
        EXPECT_EQ(animator->GetBool("isMoving"), keep);
        EXPECT_EQ(animator->GetLayerWeight(1), keep ? 0.5f : 0.0f);
        // The value survives in the keep pass, so it is cleared here to let Run end.
        animator->SetBool("isMoving", false);
        world.Step();
    }
}

TEST_F(AnimatorTest, EachAnimatorHasItsOwnStateBehaviours) {
    Animator* other = world.Build([&] {
        Animator* a = world.CreateWith<Animator>("Other");
        a->SetRuntimeAnimatorController(controller);
        return a;
    });
    // Both animators use one shared controller, so the behaviours cannot simply live in it; each
    // animator needs its own copies.
    ASSERT_NE(other->GetBehaviour<StateProbe>("Throw"), animator->GetBehaviour<StateProbe>("Throw"));
    other->SetTrigger("throw");
    world.Step();
    EXPECT_EQ(other->GetBehaviour<StateProbe>("Throw")->enters, 1);
    EXPECT_EQ(animator->GetBehaviour<StateProbe>("Throw")->enters, 0);
}

// A trigger set in Update moves the state before LateUpdate of the same frame,
// where camera rigs read it.
class ThrowOnFrame : public engine::Behaviour {
public:
    Animator* animator = nullptr;
    // Counts this object's own updates, so the trigger and the check are tied to the same frame.
    int frame = 0;
    bool sawThrowInLateUpdate = false;
    void Update() override {
        if (++frame == 3) animator->SetTrigger("throw");
    }
    void LateUpdate() override {
        // Looks in frame 3 only; a state change arriving one frame late would leave the flag
        // false.
        if (frame == 3) sawThrowInLateUpdate = animator->GetCurrentAnimatorStateInfo(0).IsName("Throw");
    }
};

TEST_F(AnimatorTest, StateChangesBetweenUpdateAndLateUpdate) {
    auto* driver = world.Build([&] {
        auto* d = world.CreateWith<ThrowOnFrame>("Driver");
        d->animator = animator;
        return d;
    });
    // The third frame holds both the trigger and the check; the fourth is spare.
    world.Step(4);
    EXPECT_TRUE(driver->sawThrowInLateUpdate);
}

TEST_F(AnimatorTest, UnscaledAnimatorsRunWhileTimeStandsStill) {
    Animator* ui = world.Build([&] {
        Animator* a = world.CreateWith<Animator>("Hand");
        a->SetRuntimeAnimatorController(controller);
        a->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
        return a;
    });
    // Taken while time still runs, so the new animator enters its default state like the other
    // one.
    world.Step();
    animator->SetBool("isMoving", true);
    // Both need isMoving set, because Run leaves for Idle whenever it is false.
    ui->SetBool("isMoving", true);
    Time::SetTimeScale(0.0f);
    animator->Play("Run");
    ui->Play("Run");
    // Play is carried out even at time scale 0; only the clock stands still.
    world.Step();
    world.Step(30);
    // Exact equality holds because frames of scaled time add nothing at all.
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    // 30 unscaled frames are 0.5 s, and 0.5 / 0.8 = 0.625 of Run.
    EXPECT_NEAR(ui->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f / 0.8f, 1e-3f);
    // The scale is set through a static call and not on this world's objects, so it is put back
    // before the test ends.
    Time::SetTimeScale(1.0f);
}

// A looping state leaving at exit time 0.5 waits for the next pass of the
// half-way mark after its condition holds.
TEST(AnimatorExitTimeTest, LoopingStateLeavesAtTheNextPassOfItsExitTime) {
    World world;
    AnimatorController controller("Spinner");
    controller.AddBool("stop");
    const int base = controller.AddLayer("Base");
    controller.AddState(base, {"Spin", 1.0f, true, 1.0f, ""});
    controller.AddState(base, {"Rest", 1.0f, true, 1.0f, ""});
    engine::AnimatorTransition toRest;
    toRest.from = "Spin";
    toRest.to = "Rest";
    toRest.hasExitTime = true;
    toRest.exitTime = 0.5f;
    // For a bool parameter, 1.0 stands for true.
    toRest.conditions.push_back({"stop", engine::AnimatorConditionMode::Equals, 1.0f});
    controller.AddTransition(base, toRest);
    auto shared = std::make_shared<const AnimatorController>(std::move(controller));

    Animator* animator = world.Build([&] {
        Animator* a = world.CreateWith<Animator>("Spinner");
        a->SetRuntimeAnimatorController(shared);
        return a;
    });
    world.Step(43);  // 42 frames of state time: 0.7 of the first loop
    // The clock is at 0.7, already past 0.5. If the exit time only meant "at least 0.5", Spin
    // would leave in the next frame.
    animator->SetBool("stop", true);
    world.Step(47);  // up to 1.48
    // 42 + 47 = 89 frames of state time is about 1.483; the mark at 1.5 is reached with frame 90.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Spin"));
    world.Step(2);   // past 1.5
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Rest"));
}

TEST_F(AnimatorTest, ExceptionInAStateBehaviourIsLoggedAndTheAnimatorGoesOn) {
    class Faulty : public StateMachineBehaviour {
    public:
        void OnStateEnter(Animator&, const AnimatorStateInfo&, int) override { throw std::runtime_error("bad pose"); }
    };
    // The fixture's controller is shared and const, so the test parses one of its own to attach a
    // faulty behaviour.
    AnimatorController c = AnimatorController::FromJson(nlohmann::json::parse(kCharacter));
    c.AddStateBehaviour<Faulty>("Throw");
    // Added after Faulty, so its single entry shows that an exception does not keep later
    // behaviours of the same state from being called.
    c.AddStateBehaviour<StateProbe>("Throw");
    // Replaces the controller of a running animator. The trigger is set before any further step,
    // so the new parameters must be usable at once.
    animator->SetRuntimeAnimatorController(std::make_shared<const AnimatorController>(std::move(c)));
    animator->SetTrigger("throw");
    world.Step();
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, "bad pose"));
    // The transition is completed although the entry callback threw.
    EXPECT_TRUE(In("Throw"));
    EXPECT_EQ(animator->GetBehaviour<StateProbe>("Throw")->enters, 1);
}

TEST(AnimatorControllerTest, RegistryFindsByNameAndKeepsOldHoldersIntact) {
    auto first = AnimatorController::Register(AnimatorController::FromJson(nlohmann::json::parse(kCharacter)));
    // The name inside the controller is the key it is registered under.
    EXPECT_EQ(AnimatorController::Find("Character"), first);
    AnimatorController replacement("Character");
    replacement.AddLayer("Base");
    // Registering the same name again replaces what Find returns.
    auto second = AnimatorController::Register(std::move(replacement));
    EXPECT_EQ(AnimatorController::Find("Character"), second);
    // The first holder still sees its own two layers, where the replacement has one: registering
    // swaps the entry and does not change the old controller in place.
    EXPECT_EQ(first->layerCount(), 2);
    EXPECT_EQ(AnimatorController::Find("Nobody"), nullptr);
    // A controller without a name could not be found again and is refused.
    EXPECT_THROW(AnimatorController::Register(AnimatorController()), std::invalid_argument);
}

// Each fault names the controller, the field and what is wrong with it.
TEST(AnimatorControllerTest, JsonFaultsAreReportedWithTheirField) {
    // The JSON in each case is well formed; what is wrong is its content. 'lenght' is misspelt on
    // purpose: an unknown field has to be refused, because ignoring it would silently leave the
    // default length in place.
    struct {
        const char* json;
        const char* fault;
    } cases[] = {
        {R"({"name":"C","layers":[{"name":"Base","states":[{"name":"Idle","lenght":1}]}]})",
         "layers[0].states[0]: unknown field 'lenght'"},
        {R"({"name":"C","parameters":[{"name":"p","type":"string"}]})", "parameters[0].type: unknown type 'string'"},
        {R"({"name":"C","layers":[{"name":"Base","states":[{"name":"Idle","length":"x"}]}]})",
         "layers[0].states[0].length: expected a number"},
        {R"({"name":"C","layers":[{"name":"Base","states":[{"name":"Idle","length":-1}]}]})",
         "state 'Idle': length must be a finite number >= 0"},
        {R"({"name":"C","layers":[{"name":"Base","states":[{"name":"Idle"},{"name":"Idle"}]}]})",
         "state 'Idle': declared twice"},
        {R"({"name":"C","layers":[{"name":"Base","states":[{"name":"Idle"}],
             "transitions":[{"from":"Idle","to":"Jump","hasExitTime":true}]}]})",
         "transition 'Idle' -> 'Jump': unknown destination state"},
        {R"({"name":"C","layers":[{"name":"Base","states":[{"name":"Idle"}],
             "transitions":[{"from":"Any","to":"Idle","conditions":[{"parameter":"jump","mode":"trigger"}]}]}]})",
         "unknown parameter 'jump'"},
        {R"({"name":"C","parameters":[{"name":"b","type":"bool"}],"layers":[{"name":"Base","states":[{"name":"Idle"}],
             "transitions":[{"from":"Any","to":"Idle","conditions":[{"parameter":"b","mode":"greater","value":1}]}]}]})",
         "this comparison does not apply to the bool parameter 'b'"},
        {R"({"name":"C","layers":[{"name":"Base","states":[{"name":"Idle"},{"name":"Run"}],
             "transitions":[{"from":"Idle","to":"Run"}]}]})",
         "needs a condition or an exit time"},
        {R"({"name":"C","parameters":[{"name":"s","type":"int"}],
             "layers":[{"name":"Base","states":[{"name":"Run","speedParameter":"s"}]}]})",
         "speed parameter 's' must be a float"},
        {R"({"name":"C","layers":[{"name":"Base","defaultState":"Run","states":[{"name":"Idle"}]}]})",
         "unknown default state 'Run'"},
        {R"({"layers":[]})", "missing 'name'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        try {
            AnimatorController::FromJson(nlohmann::json::parse(c.json));
            // Marks the test as failed but goes on, so one run reports each case that was wrongly
            // accepted.
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            // Only part of the message is compared, as the controller's name comes with it.
            EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
            // Holds for the case with no 'name' too, so the message keeps this form even when
            // there is no name to show.
            EXPECT_NE(std::string(e.what()).find("animator controller '"), std::string::npos) << e.what();
        }
    }
}

TEST(AnimatorControllerTest, AnimatorWithoutControllerIgnoresEverythingSafely) {
    World world;
    Animator* animator = world.CreateWith<Animator>("Bare");
    // With no controller there are no parameters, so this is reported like any unknown parameter.
    animator->SetTrigger("throw");
    animator->Play("Idle");
    world.Step(3);
    EXPECT_EQ(animator->layerCount(), 0);
    // With no layer to ask about, the returned info is empty and its hash is 0.
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).shortNameHash, 0);
    // Asked a second time on purpose: the repeated read must not add a second warning to the count
    // below.
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).shortNameHash, 0);
    EXPECT_EQ(world.log().Count(LogLevel::Warning, "Parameter 'throw' does not exist."), 1);
    EXPECT_EQ(world.log().Count(LogLevel::Warning, "Invalid layer index 0 on animator 'Bare'."), 1);
}

}  // namespace
