/*
 * Drives a CallbackEventDispatcher through physics, pointer and lifecycle changes and checks which
 * events reach the listeners for a given mask, and that LifecycleCallbacks runs its listener lists
 * in order. A Recorder listens on an object and notes what arrives. The fixture builds a trigger
 * gate and sphere colliders, a test moves them or the pointer, steps the world so the engine
 * raises its callbacks, and then compares the notes. Masks and listeners are set inside a build
 * scope, before the creation callbacks run, or the first lifecycle events would be missed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/callbacks/BecameInvisibleEvent.h"
#include "common/callbacks/CallbackEventDispatcher.h"
#include "common/callbacks/CollisionBeganEvent.h"
#include "common/callbacks/CreatedEvent.h"
#include "common/callbacks/DestroyedEvent.h"
#include "common/callbacks/DisabledEvent.h"
#include "common/callbacks/EnabledEvent.h"
#include "common/callbacks/FirstFrameEvent.h"
#include "common/callbacks/LifecycleCallbacks.h"
#include "common/callbacks/PointerEnteredEvent.h"
#include "common/callbacks/PointerExitedEvent.h"
#include "common/callbacks/TriggerEnteredEvent.h"
#include "common/callbacks/TriggerExitedEvent.h"
#include "common/events/EventExtensions.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"
#include "support/World.h"

namespace {

using namespace Events::CallbackBinding;
using engine::GameObject;
using engine::Vector3;

// Remembers what reached it: the event's kind, its target and its payload.
struct Recorder {
    // Note appends to kinds and targets together, so equal indexes describe the same event. The
    // colliders list grows for trigger-entered and collision-began events alone, so its indexes
    // drift from the other two when kinds are mixed.
    std::vector<std::string> kinds;
    std::vector<engine::Object*> targets;
    std::vector<engine::Collider*> colliders;

    void Trigger(TriggerEnteredEvent& e) {
        Note("TriggerEntered", e);
        // The collider is copied out during the call because the event object goes back to a pool
        // after dispatch and must not be kept.
        colliders.push_back(e.collider.Get());
    }
    void TriggerExit(TriggerExitedEvent& e) { Note("TriggerExited", e); }
    void Collision(CollisionBeganEvent& e) {
        Note("CollisionBegan", e);
        colliders.push_back(e.collision.collider);
    }
    void Created(CreatedEvent& e) { Note("Created", e); }
    void Enabled(EnabledEvent& e) { Note("Enabled", e); }
    void FirstFrame(FirstFrameEvent& e) { Note("FirstFrame", e); }
    void Disabled(DisabledEvent& e) { Note("Disabled", e); }
    void Destroyed(DestroyedEvent& e) { Note("Destroyed", e); }
    void PointerEntered(PointerEnteredEvent& e) { Note("PointerEntered", e); }
    void PointerExited(PointerExitedEvent& e) { Note("PointerExited", e); }

    // Listens to every kind above on `context`.
    void ListenTo(Events::Context context) {
        // The handler's parameter type selects the event kind, so a new kind needs both a handler
        // and a line here. The registration holds this recorder's address, which is why the
        // lifecycle test resets the recorder by assignment instead of making another.
        Events::EventExtensions::AddListener(context, this, &Recorder::Trigger);
        Events::EventExtensions::AddListener(context, this, &Recorder::TriggerExit);
        Events::EventExtensions::AddListener(context, this, &Recorder::Collision);
        Events::EventExtensions::AddListener(context, this, &Recorder::Created);
        Events::EventExtensions::AddListener(context, this, &Recorder::Enabled);
        Events::EventExtensions::AddListener(context, this, &Recorder::FirstFrame);
        Events::EventExtensions::AddListener(context, this, &Recorder::Disabled);
        Events::EventExtensions::AddListener(context, this, &Recorder::Destroyed);
        Events::EventExtensions::AddListener(context, this, &Recorder::PointerEntered);
        Events::EventExtensions::AddListener(context, this, &Recorder::PointerExited);
    }

private:
    void Note(const char* kind, Events::Event& e) {
        kinds.emplace_back(kind);
        // The raw address is stored for comparison alone. The lifecycle test compares it after the
        // object has been destroyed, so it must not be dereferenced.
        targets.push_back(e.target.Get());
    }
};

class CallbackEventDispatcherTest : public ::testing::Test {
protected:
    // A trigger gate at the origin with a dispatcher, listened to on its object.
    CallbackEventDispatcher* MakeGate(CallbackEventType mask) {
        // Lifecycle callbacks wait until the build scope closes. By then the mask is set and the
        // recorder is attached, so Created and Enabled can be heard; without the scope they could
        // fire during AddComponent, too early for both.
        return world.Build([&] {
            GameObject* go = world.Create("Gate");
            auto* box = go->AddComponent<engine::BoxCollider>();
            box->isTrigger = true;
            // Centred on the origin, a size of 2 reaches from -1 to 1 on each axis. Runners at x =
            // 10 or -10 are therefore well outside, and those at 0 or 0.5 are inside.
            box->size = Vector3(2.0f);
            auto* dispatcher = go->AddComponent<CallbackEventDispatcher>();
            dispatcher->SetEventMask(mask);
            onObject.ListenTo(go);
            return dispatcher;
        });
    }
    engine::SphereCollider* MakeRunner(const char* name, Vector3 at) {
        return world.Build([&] {
            auto* sphere = world.Create(name)->AddComponent<engine::SphereCollider>();
            // The position is set before any step, so physics first meets the sphere at the
            // requested place and not inside the gate.
            sphere->transform().SetPosition(at);
            return sphere;
        });
    }
    static void MoveTo(engine::Collider* c, Vector3 at) { c->transform().SetPosition(at); }

    testing_support::World world;
    Recorder onObject;
};

TEST_F(CallbackEventDispatcherTest, OneTriggerEnteredEventPerEnteringCollider) {
    CallbackEventDispatcher* gate = MakeGate(CallbackEventType::TriggerEntered);
    engine::SphereCollider* a = MakeRunner("A", {10.0f, 0.0f, 0.0f});
    engine::SphereCollider* b = MakeRunner("B", {-10.0f, 0.0f, 0.0f});
    world.StepSeconds(0.1f);
    EXPECT_TRUE(onObject.kinds.empty());

    MoveTo(a, Vector3(0.0f));
    world.StepSeconds(0.1f);
    // B enters while A is still inside. The expected total of two shows that A's continued stay
    // sends nothing more and does not hide B's entry.
    MoveTo(b, Vector3(0.5f));
    world.StepSeconds(0.1f);
    MoveTo(a, {10.0f, 0.0f, 0.0f});  // leaving sends nothing
    world.StepSeconds(0.1f);

    EXPECT_EQ(onObject.kinds, (std::vector<std::string>{"TriggerEntered", "TriggerEntered"}));
    EXPECT_EQ(onObject.colliders, (std::vector<engine::Collider*>{a, b}));
    // The target is the object that owns the dispatcher, not the one that entered; the latter
    // travels in the payload.
    EXPECT_EQ(onObject.targets,
              (std::vector<engine::Object*>{&gate->gameObject(), &gate->gameObject()}));
    // Comparing the two counts, not fixed numbers, keeps this valid whatever earlier tests
    // created: an event still held somewhere would leave fewer idle than created.
    EXPECT_EQ(TriggerEnteredEvent::idleCount(), TriggerEnteredEvent::createdObjectCount())
        << "back in the pool";
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 0) << world.log().Dump();
}

TEST_F(CallbackEventDispatcherTest, AnExplicitContextHearsInsteadOfTheObject) {
    CallbackEventDispatcher* gate =
        MakeGate(CallbackEventType::TriggerEntered | CallbackEventType::TriggerExited);
    GameObject* hub = world.Create("Hub");
    // The context is switched before the runner exists, so no event can go out under the old
    // setting.
    gate->m_UseExplicitEventContext = true;
    gate->m_ExplicitEventContext = hub;
    Recorder onHub;
    onHub.ListenTo(hub);

    // The runner starts inside the gate, and an overlap found in the first step counts as an
    // entry.
    engine::SphereCollider* runner = MakeRunner("Runner", Vector3(0.0f));
    world.StepSeconds(0.1f);
    MoveTo(runner, {10.0f, 0.0f, 0.0f});
    world.StepSeconds(0.1f);

    // The recorder on the gate is still attached and hears nothing, so the explicit context
    // replaces the object as destination. The events' target stays the gate.
    EXPECT_TRUE(onObject.kinds.empty());
    EXPECT_EQ(onHub.kinds, (std::vector<std::string>{"TriggerEntered", "TriggerExited"}));
    EXPECT_EQ(onHub.targets,
              (std::vector<engine::Object*>{&gate->gameObject(), &gate->gameObject()}));
}

TEST_F(CallbackEventDispatcherTest, LifecycleEventsFollowTheirBits) {
    struct Case {
        CallbackEventType mask;
        std::vector<std::string> expected;
    };
    // With all five bits, closing the build scope gives Created and Enabled, and the first step
    // FirstFrame. Switching off and on gives Disabled and Enabled, with no second FirstFrame.
    // Destruction gives Disabled and Destroyed. The last case keeps two of those seven entries,
    // and the first none.
    const Case cases[] = {
        {CallbackEventType::None, {}},
        {CallbackEventType::Created | CallbackEventType::Enabled | CallbackEventType::FirstFrame |
             CallbackEventType::Disabled | CallbackEventType::Destroyed,
         {"Created", "Enabled", "FirstFrame", "Disabled", "Enabled", "Disabled", "Destroyed"}},
        {CallbackEventType::FirstFrame | CallbackEventType::Destroyed, {"FirstFrame", "Destroyed"}},
    };
    for (const Case& c : cases) {
        // The fresh recorder must be assigned before MakeGate, which attaches it to the new gate.
        onObject = Recorder{};
        CallbackEventDispatcher* gate = MakeGate(c.mask);
        GameObject* go = &gate->gameObject();
        world.Step();
        go->SetActive(false);
        go->SetActive(true);
        engine::Object::Destroy(go);
        world.Step();
        EXPECT_EQ(onObject.kinds, c.expected) << static_cast<int>(c.mask);
        for (engine::Object* target : onObject.targets) EXPECT_EQ(target, go);
    }
}

TEST_F(CallbackEventDispatcherTest, CollisionsCarryTheEngineData) {
    CallbackEventDispatcher* floor = world.Build([&] {
        GameObject* go = world.Create("Floor");
        // The box is 1 high and centred at y = 0, so its top lies at 0.5 and the ball starts at 3
        // with room to fall.
        go->AddComponent<engine::BoxCollider>()->size = {20.0f, 1.0f, 20.0f};
        auto* dispatcher = go->AddComponent<CallbackEventDispatcher>();
        // The trigger bit is set as well, to show that contact between two solid colliders is
        // reported as a collision alone.
        dispatcher->SetEventMask(CallbackEventType::CollisionBegan |
                                 CallbackEventType::TriggerEntered);
        onObject.ListenTo(go);
        return dispatcher;
    });
    engine::SphereCollider* ball = MakeRunner("Ball", {0.0f, 3.0f, 0.0f});
    // Without a rigidbody the ball would hang at its starting height and touch nothing.
    ball->gameObject().AddComponent<engine::Rigidbody>();
    world.StepSeconds(2.0f);
    ASSERT_EQ(onObject.kinds, std::vector<std::string>{"CollisionBegan"});
    EXPECT_EQ(onObject.colliders, std::vector<engine::Collider*>{ball});
    EXPECT_EQ(onObject.targets, std::vector<engine::Object*>{&floor->gameObject()});
}

TEST_F(CallbackEventDispatcherTest, PointerExitAloneIsSentWhenThePointerLeaves) {
    auto& input = engine::Engine::Current().System<engine::InputSystem>().virtualInput();
    engine::Engine::Current().System<engine::EventSystem>();
    auto* camera = world.CreateWith<engine::Camera>("Main Camera");
    camera->gameObject().SetTag("MainCamera");
    CallbackEventDispatcher* gate = MakeGate(CallbackEventType::PointerExited);
    gate->transform().SetPosition({0.0f, 0.0f, 10.0f});
    gate->GetComponent<engine::BoxCollider>()->isTrigger = false;

    input.Move({270.0f, 480.0f});  // the screen's centre
    world.Step(2);
    EXPECT_TRUE(onObject.kinds.empty());
    // A centre of (270, 480) means a screen of 540 by 960, so y = 950 is still on the screen but
    // off the gate. The earlier entry was silent because its bit is not in the mask.
    input.Move({270.0f, 950.0f});
    world.Step(2);
    EXPECT_EQ(onObject.kinds, std::vector<std::string>{"PointerExited"});

    // The mask can change while the dispatcher is live. The pointer is outside at this moment, so
    // returning to the centre is a new entry, and the exit already noted stays first in the list.
    gate->SetEventMask(CallbackEventType::PointerEntered);
    input.Move({270.0f, 480.0f});
    world.Step(2);
    EXPECT_EQ(onObject.kinds, (std::vector<std::string>{"PointerExited", "PointerEntered"}));
}

TEST(LifecycleCallbacks, InvokeTheirListsOnTheirCallbacks) {
    testing_support::World world;
    std::string calls;
    auto* lifecycle = world.Build([&] {
        auto* l = world.CreateWith<LifecycleCallbacks>("Door");
        // Listeners are added inside the scope so that the created and enabled lists are filled
        // before they are invoked.
        l->onCreated.AddListener([&] { calls += "c"; });
        l->onEnabled.AddListener([&] { calls += "e"; });
        l->onFrame.AddListener([&] { calls += "f"; });
        l->onDisabled.AddListener([&] { calls += "d"; });
        l->onDestroyed.AddListener([&] { calls += "x"; });
        return l;
    });
    world.Step(2);
    engine::Object::Destroy(&lifecycle->gameObject());
    world.Step();
    // Closing the scope gives "ce", the two steps "ff", and the step that carries out the
    // destruction one more "f" before "dx".
    EXPECT_EQ(calls, "cefffdx") << "the destroying frame still updates";
}

}  // namespace
