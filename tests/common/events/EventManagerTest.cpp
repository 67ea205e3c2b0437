/*
 * Exercises the event bus: listeners registered under a context, a channel and a priority, and the
 * events dispatched to them. Recorders append their names to the fixture's calls vector, so one
 * comparison checks both who ran and in what order; Reentrant does the same while editing the list
 * or sending again from inside a callback. Contexts and listeners are identified by address, so
 * tests keep both in named variables while they send. Events taken from a pool go back through
 * Dispose or a PooledEventScope, and some tests compare the idle and created counts to see that
 * nothing stayed out.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "common/events/EventContext.h"
#include "common/events/EventExtensions.h"
#include "common/events/EventManager.h"
#include "common/events/GEM.h"
#include "common/events/GenericEvent.h"
#include "common/events/VoidEvent.h"
#include "platform/data/Resources.h"
#include "support/World.h"

using engine::LogLevel;
using Events::Context;
using Events::EventManager;
using Events::GEM;
using Events::Listener;
using Events::Priority;
using Events::VoidEvent;

namespace {

// Listener whose two handlers log the recorder's name. Both dereference calls without a check, so
// it must be set before the first send; Make takes care of that.
struct Recorder {
    std::vector<std::string>* calls = nullptr;
    std::string name;
    bool consume = false;
    // Written by OnVoid only; Fail leaves it as it was.
    Context seenContext;

    void OnVoid(VoidEvent& evt) {
        calls->push_back(name);
        // Has to be read during the call, since after an outermost send the current context is the
        // global one again.
        seenContext = EventManager::CurrentContext();
        if (consume) evt.Consume();
    }
    void Fail(VoidEvent&) {
        // Logged before the throw, so a test can see that the failing listener was reached.
        calls->push_back(name);
        throw std::runtime_error("listener " + name + " broke");
    }
};

struct Token {};  // a plain object serving as context

class EventBusTest : public ::testing::Test {
protected:
    testing_support::World world;
    std::vector<std::string> calls;

    // Returns by value. Register the variable that receives the result, because the bus calls back
    // through the address it was given.
    Recorder Make(std::string name) {
        Recorder r;
        r.calls = &calls;
        r.name = std::move(name);
        return r;
    }
};

TEST_F(EventBusTest, ListenersRunInPriorityOrderWithEarlierRegistrationFirst) {
    Token ctx;
    Recorder low = Make("low"), critical1 = Make("critical1"), normal = Make("normal"),
             critical2 = Make("critical2");
    // Registered out of priority order on purpose: critical2 comes last but has to run second,
    // ahead of normal and low and behind critical1, which has the same priority and was there
    // first.
    Events::EventExtensions::AddListener(&ctx, &low, &Recorder::OnVoid, Priority::Low);
    Events::EventExtensions::AddListener(&ctx, &critical1, &Recorder::OnVoid, Priority::Critical);
    Events::EventExtensions::AddListener(&ctx, &normal, &Recorder::OnVoid, Priority::Normal);
    Events::EventExtensions::AddListener(&ctx, &critical2, &Recorder::OnVoid, Priority::Critical);

    Events::EventExtensions::SendEvent(&ctx);

    EXPECT_EQ(calls, (std::vector<std::string>{"critical1", "critical2", "normal", "low"}));
}

TEST_F(EventBusTest, ConsumeStopsTheDispatchAndTheSenderSeesIt) {
    Token ctx;
    Recorder first = Make("first"), consumer = Make("consumer"), last = Make("last");
    consumer.consume = true;
    Events::EventExtensions::AddListener(&ctx, &first, &Recorder::OnVoid, Priority::High);
    Events::EventExtensions::AddListener(&ctx, &consumer, &Recorder::OnVoid, Priority::Normal);
    Events::EventExtensions::AddListener(&ctx, &last, &Recorder::OnVoid, Priority::Low);

    // Taken from the pool by hand, because the test reads the event after the send and so must
    // decide itself when it goes back.
    VoidEvent* evt = VoidEvent::Get();
    VoidEvent* returned = Events::EventExtensions::SendEvent(&ctx, evt);

    EXPECT_EQ(returned, evt);
    EXPECT_TRUE(returned->IsConsumed());
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "consumer"}));

    // The first listener runs even for an event consumed before it was sent.
    calls.clear();
    // The event is still consumed from the first send. The flag stops the walk only after a
    // listener has run, so first is called and consumer isn't. Note the argument order:
    // EventManager takes the event first, EventExtensions the context.
    EventManager::SendEvent(evt, &ctx);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    evt->Dispose();
    // A recycled event comes back clean.
    VoidEvent* again = VoidEvent::Get();
    // The pool hands out the very object just disposed, so the cleared flag and result below can't
    // be those of a fresh instance.
    EXPECT_EQ(again, evt);
    EXPECT_FALSE(again->IsConsumed());
    EXPECT_EQ(again->result, Events::EventResult::None);
    again->Dispose();
}

TEST_F(EventBusTest, ChannelsAndContextsAreSeparate) {
    // Two empty structs still have different addresses, which is all it takes to make them
    // different contexts.
    Token ctx, other;
    Recorder onDefault = Make("default"), onZero = Make("zero"), onOther = Make("other");
    // Without a channel argument the listener goes on channel -1, which is separate from channel 0
    // used on the next line.
    Events::EventExtensions::AddListener(&ctx, &onDefault, &Recorder::OnVoid);
    Events::EventExtensions::AddListener(&ctx, &onZero, &Recorder::OnVoid, Priority::Normal, 0);
    Events::EventExtensions::AddListener(&other, &onOther, &Recorder::OnVoid);

    // The 0 is the channel, so only the listener registered on channel 0 hears this.
    Events::EventExtensions::SendEvent(&ctx, 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"zero"}));
    calls.clear();
    Events::EventExtensions::SendEvent(&ctx);
    EXPECT_EQ(calls, (std::vector<std::string>{"default"}));
    calls.clear();
    // Nobody listens to this kind of event on ctx: nothing happens.
    Events::EventExtensions::SendEvent<Events::GenericEvent<int>>(&ctx);
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventBusTest, GlobalSendsReachOnlyGlobalListenersWithAnEmptyCurrentContext) {
    Token ctx;
    Recorder viaGem = Make("gem"), viaNull = Make("null"), scoped = Make("scoped");
    GEM::AddListener(Listener<VoidEvent>(&viaGem, &Recorder::OnVoid));
    // A null context means the global one, so this joins the same list as the listener added
    // through GEM. Its low priority puts it second in the expected order.
    Events::EventExtensions::AddListener(nullptr, &viaNull, &Recorder::OnVoid, Priority::Low);
    Events::EventExtensions::AddListener(&ctx, &scoped, &Recorder::OnVoid);

    // The scope returns the event to the pool when the test ends, so there is no Dispose call.
    Events::PooledEventScope<VoidEvent> evt(VoidEvent::Get());
    GEM::SendEvent(evt.get(), -1);

    EXPECT_EQ(calls, (std::vector<std::string>{"gem", "null"}));
    EXPECT_TRUE(viaGem.seenContext.empty());
    // Outside any dispatch the current context is the global one, which is also what a finished
    // send has to leave behind.
    EXPECT_EQ(EventManager::CurrentContext(), EventManager::GlobalContext());

    // A send to a real context shows that context while it runs.
    Events::EventExtensions::SendEvent(&ctx);
    EXPECT_EQ(scoped.seenContext, Context(&ctx));
}

TEST_F(EventBusTest, ListenersCompareByObjectAndMethod) {
    Token ctx;
    Recorder a = Make("a"), b = Make("b");
    Events::EventExtensions::AddListener(&ctx, &a, &Recorder::OnVoid);
    Events::EventExtensions::AddListener(&ctx, &a, &Recorder::OnVoid);  // held (and called) twice
    Events::EventExtensions::AddListener(&ctx, &b, &Recorder::OnVoid);

    // RemoveListener is handed a newly built listener and has to find the stored one, so equality
    // must rest on the object and the method rather than on the listener instance.
    EXPECT_EQ(Listener<VoidEvent>(&a, &Recorder::OnVoid),
              Listener<VoidEvent>(&a, &Recorder::OnVoid));
    EXPECT_FALSE(Listener<VoidEvent>(&a, &Recorder::OnVoid) ==
                 Listener<VoidEvent>(&b, &Recorder::OnVoid));
    EXPECT_FALSE(Listener<VoidEvent>(&a, &Recorder::OnVoid) ==
                 Listener<VoidEvent>(&a, &Recorder::Fail));

    // A listener built anew removes the first equal registration only.
    Events::EventExtensions::RemoveListener(&ctx, Listener<VoidEvent>(&a, &Recorder::OnVoid));
    Events::EventExtensions::SendEvent(&ctx);
    // Registered were a, a, b; removing one a leaves a, b. Taking out every match would have left
    // only b.
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
}

TEST_F(EventBusTest, RemovingWhatWasNeverAddedChangesNothing) {
    Token ctx, untouched;
    Recorder a = Make("a"), stranger = Make("stranger");
    Events::EventExtensions::AddListener(&ctx, &a, &Recorder::OnVoid);

    // Three near misses, each wrong in one part: an object that was never registered, channel 5
    // instead of the default, and a context without listeners.
    Events::EventExtensions::RemoveListener(&ctx, &stranger, &Recorder::OnVoid);
    Events::EventExtensions::RemoveListener(&ctx, &a, &Recorder::OnVoid, 5);
    Events::EventExtensions::RemoveListener(&untouched, &a, &Recorder::OnVoid);

    // The last argument, false, asks for a lookup that doesn't create anything, so null here shows
    // the failed removals left no empty collections behind.
    EXPECT_EQ(EventManager::FindCollection(&untouched, -1, false), nullptr);
    EXPECT_EQ(EventManager::FindCollection(&ctx, 5, false), nullptr);
    Events::EventExtensions::SendEvent(&ctx);
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
}

TEST_F(EventBusTest, AFailingListenerIsLoggedAndTheOthersStillRun) {
    Token ctx;
    Recorder broken = Make("broken"), after = Make("after");
    // High priority puts the failing listener first; otherwise the test couldn't show that the
    // walk goes on after an exception.
    Events::EventExtensions::AddListener(&ctx, &broken, &Recorder::Fail, Priority::High);
    Events::EventExtensions::AddListener(&ctx, &after, &Recorder::OnVoid);

    Events::EventExtensions::SendEvent(&ctx);

    EXPECT_EQ(calls, (std::vector<std::string>{"broken", "after"}));
    EXPECT_EQ(world.log().Count(LogLevel::Error, "listener broken broke"), 1);
    // Every event created is idle again, so the exception didn't keep the sent one out of the
    // pool.
    EXPECT_EQ(VoidEvent::idleCount(), VoidEvent::createdObjectCount());
}

// Adds nothing to its base; it exists to give an event whose own class differs from the type it is
// sent as.
struct SpecialEvent : Events::GenericEvent<int> {};

void RecordSpecial(SpecialEvent& evt) {
    evt.result = Events::EventResult::Positive;
}

TEST_F(EventBusTest, AnEventSentAsItsBaseClassFailsWithTheTypeMismatch) {
    Token ctx;
    EventManager::AddListener(Listener<SpecialEvent>(&RecordSpecial), Priority::Normal, &ctx);
    SpecialEvent evt;
    evt.value = 7;

    try {
        // The explicit template argument sends the event as its base type while the only listener
        // takes SpecialEvent. Unlike an exception thrown by a listener, which is logged and
        // swallowed, this mismatch reaches the sender.
        EventManager::SendEvent<Events::GenericEvent<int>>(&evt, &ctx);
        FAIL() << "expected the mismatch to propagate";
    } catch (const engine::InvalidCastError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Event types do not match. Expected Events::GenericEvent<int>, encountered " +
                      engine::TypeName<Listener<SpecialEvent>>());
    }
    // The result is untouched, so the listener was not run before the mismatch was raised.
    EXPECT_EQ(evt.result, Events::EventResult::None);
    // Sent as its own class it arrives.
    EventManager::SendEvent(&evt, &ctx);
    EXPECT_EQ(evt.result, Events::EventResult::Positive);
    // Reached after one send that threw and one that succeeded, so neither may leave ctx behind as
    // the current context.
    EXPECT_EQ(EventManager::CurrentContext(), EventManager::GlobalContext());
}

TEST_F(EventBusTest, MoreThanThreeLiveEventsOfAClassAreReported) {
    // Three live at once is still within the limit, so nothing is logged yet.
    VoidEvent* held[3] = {VoidEvent::Get(), VoidEvent::Get(), VoidEvent::Get()};
    EXPECT_EQ(world.log().Count(LogLevel::Error), 0);

    // None of the three has been disposed, so the pool is empty and a fourth has to be created,
    // which triggers the report.
    VoidEvent* fourth = VoidEvent::Get();
    EXPECT_EQ(
        world.log().Count(LogLevel::Error, "4 instances of VoidEvent have been created in total."),
        1);

    for (VoidEvent* e : held) e->Dispose();
    fourth->Dispose();
    // Reuse from the pool creates nothing more.
    Events::PooledEventScope<VoidEvent> again(VoidEvent::Get());
    // Four are idle by now, so Get reuses one: the created count stays at 4 and no second error is
    // logged.
    EXPECT_EQ(VoidEvent::createdObjectCount(), 4);
    EXPECT_EQ(world.log().Count(LogLevel::Error), 1);
}

// Listeners that change the list while it is walked.
struct Reentrant {
    // This pointer and the next two must be set before anything is sent, as the handlers use them
    // unchecked.
    std::vector<std::string>* calls = nullptr;
    Token* ctx = nullptr;
    Recorder* late = nullptr;
    int depth = 0;
    Context innerSeen;

    void RemoveSelf(VoidEvent&) {
        calls->push_back("removeSelf");
        // Takes out the entry that is being called at this moment, so the entries behind it move
        // up by one.
        Events::EventExtensions::RemoveListener(ctx, this, &Reentrant::RemoveSelf);
    }
    void AddLate(VoidEvent&) {
        calls->push_back("addLate");
        // Lowest priority places the new entry behind the running one, at an index the walk has
        // yet to reach.
        Events::EventExtensions::AddListener(ctx, late, &Recorder::OnVoid, Priority::Lowest);
    }
    void Nest(Events::GenericEvent<int>& evt) {
        calls->push_back("nest" + std::to_string(evt.value));
        // Ends the recursion: a start value of 2 gives calls with 2, 1 and 0, and the last sends
        // nothing.
        if (evt.value > 0) {
            Events::PooledEventScope inner(Events::GenericEvent<int>::Get(evt.value - 1));
            EventManager::SendEvent(inner.get(), ctx);
        }
        // Runs after the inner send has returned, so it shows whether that send restored ctx. The
        // outermost call writes last, and its value is the one the test sees.
        innerSeen = EventManager::CurrentContext();
    }
};

TEST_F(EventBusTest, DispatchWalksTheLiveListAndNestsSends) {
    Token ctx;
    Recorder skipped = Make("skipped"), late = Make("late");
    Reentrant re;
    re.calls = &calls;
    re.ctx = &ctx;
    re.late = &late;
    Events::EventExtensions::AddListener(&ctx, &re, &Reentrant::RemoveSelf, Priority::Critical);
    Events::EventExtensions::AddListener(&ctx, &skipped, &Recorder::OnVoid, Priority::High);
    Events::EventExtensions::AddListener(&ctx, &re, &Reentrant::AddLate, Priority::Normal);

    // The list starts as RemoveSelf, skipped, AddLate. At index 0 RemoveSelf goes and skipped
    // slides into its place; index 1 is then AddLate, which appends late at index 2, where the
    // walk finds it.
    Events::EventExtensions::SendEvent(&ctx);
    // The entry that moved into the removed one's place is skipped this time;
    // the listener added at a later index is reached.
    EXPECT_EQ(calls, (std::vector<std::string>{"removeSelf", "addLate", "late"}));

    calls.clear();
    // Takes a different event class, so the void listeners still registered on ctx stay silent in
    // this half.
    Events::EventExtensions::AddListener(&ctx, &re, &Reentrant::Nest);
    Events::PooledEventScope outer(Events::GenericEvent<int>::Get(2));
    EventManager::SendEvent(outer.get(), &ctx);
    EXPECT_EQ(calls, (std::vector<std::string>{"nest2", "nest1", "nest0"}));
    EXPECT_EQ(re.innerSeen, Context(&ctx));
    EXPECT_EQ(EventManager::CurrentContext(), EventManager::GlobalContext());
}

// A listener that is itself an engine object, so the bus can tell when it has been destroyed.
class ListeningBehaviour : public engine::Behaviour {
public:
    int heard = 0;
    void OnVoid(VoidEvent&) { ++heard; }
};

TEST_F(EventBusTest, EngineObjectsAreContextsByIdentityAndDeadListenersAreNotCalled) {
    auto* holder = world.CreateWith<ListeningBehaviour>("holder");
    auto* contextObject = world.Create("context");
    Events::EventExtensions::AddListener(contextObject, holder, &ListeningBehaviour::OnVoid);
    // The component and its object are different contexts.
    Events::EventExtensions::SendEvent(&contextObject->transform());
    EXPECT_EQ(holder->heard, 0);
    Events::EventExtensions::SendEvent(contextObject);
    EXPECT_EQ(holder->heard, 1);

    // Destroyed without unsubscribing: never called again, and dropped.
    engine::Object::Destroy(&holder->gameObject());
    // Lets the destruction take effect before the next send.
    world.Step();
    Events::EventExtensions::SendEvent(contextObject);
    auto* list = EventManager::FindCollection(contextObject, -1, false)
                     ->GetListenersForType(typeid(VoidEvent));
    ASSERT_NE(list, nullptr);
    // The holder and its counter are gone, so the list is inspected instead: it still exists for
    // this event type but the dead entry has been removed from it.
    EXPECT_EQ(list->Count(), 0);
}

TEST_F(EventBusTest, AnEventContextAssetSendsAVoidEventToItsOwnListeners) {
    // Two assets of the same class are two contexts, so an event sent by one must not reach
    // listeners of the other.
    auto* levelCompleted = engine::CreateInstance<Events::EventContext>();
    auto* arcadeStarted = engine::CreateInstance<Events::EventContext>();
    Recorder screen = Make("screen");
    Events::EventExtensions::AddListener(levelCompleted, &screen, &Recorder::OnVoid);

    arcadeStarted->SendEvent();
    EXPECT_TRUE(calls.empty());
    levelCompleted->SendEvent();
    EXPECT_EQ(calls, (std::vector<std::string>{"screen"}));
    EXPECT_EQ(screen.seenContext, Context(levelCompleted));
    // SendEvent on the asset takes its event from the pool by itself, so it also has to give it
    // back.
    EXPECT_EQ(VoidEvent::idleCount(), VoidEvent::createdObjectCount());
}

}  // namespace
