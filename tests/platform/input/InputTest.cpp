/*
 * Feeds pointer, key, text and screen events into the engine and checks what the static Input and
 * Screen queries answer, frame by frame. Events are queued on the virtual input, or handed over by
 * a source plugged into the input system, and show only after world.Step() has run a frame, so the
 * tests queue, step, then check. The answers belong to one frame, which makes the number of steps
 * between an event and its check part of what is tested. When changes of one button or key arrive
 * together, they are spread over successive frames, so that a press and its release are both seen.
 */
#include <gtest/gtest.h>

#include <deque>

#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Screen.h"
#include "support/World.h"

namespace {

using engine::Input;
using engine::InputFrame;
using engine::KeyCode;
using engine::TouchPhase;
using testing_support::World;

class InputTest : public ::testing::Test {
protected:
    engine::VirtualInput& input() {
        return world.engine().System<engine::InputSystem>().virtualInput();
    }
    World world;
};

// What the pointer looked like in one frame.
struct PointerFrame {
    // down and up are edges, true for the one frame of the change; held is true from the down
    // frame on and already false in the up frame.
    bool down, held, up;
    int touches;
    TouchPhase phase;
};

// The touch count uses ASSERT because GetTouch(0) throws when there is no touch; a mismatch leaves
// this helper but not the calling test. The phase is compared only when a touch is expected, so
// callers that expect none pass Began as a filler.
void ExpectPointer(const PointerFrame& expected) {
    EXPECT_EQ(Input::GetMouseButtonDown(0), expected.down);
    EXPECT_EQ(Input::GetMouseButton(0), expected.held);
    EXPECT_EQ(Input::GetMouseButtonUp(0), expected.up);
    ASSERT_EQ(Input::touchCount(), expected.touches);
    if (expected.touches > 0) {
        EXPECT_EQ(Input::GetTouch(0).phase, expected.phase);
    }
}

TEST_F(InputTest, ATapIsDownOneFrameAndUpTheNext) {
    // One call queues both the press and the release, yet they show in two separate frames. The
    // touch is still counted in its Ended frame and is gone in the third.
    input().Tap({100, 200});
    world.Step();
    ExpectPointer({true, true, false, 1, TouchPhase::Began});
    EXPECT_EQ(Input::mousePosition(), Vector3(100, 200, 0));
    EXPECT_TRUE(Input::touchSupported());
    world.Step();
    ExpectPointer({false, false, true, 1, TouchPhase::Ended});
    world.Step();
    ExpectPointer({false, false, false, 0, TouchPhase::Began});
    EXPECT_EQ(Input::mousePosition(), Vector3(100, 200, 0));  // the pointer stays where it was
}

TEST_F(InputTest, ADragMovesTheTouchWithItsDelta) {
    input().Press({10, 10});
    world.Step();
    input().Move({30, 15});
    world.Step();
    ExpectPointer({false, true, false, 1, TouchPhase::Moved});
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(20, 5));
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(30, 15));
    // A frame without a new event keeps the touch but turns it Stationary and clears the delta, so
    // a delta covers one frame's movement, not the whole drag.
    world.Step();
    ExpectPointer({false, true, false, 1, TouchPhase::Stationary});
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));
    // A move and a release queued together land in the same frame: the phase is Ended, not Moved,
    // but the position is already the moved one.
    input().Move({40, 15});
    input().Release();
    world.Step();
    ExpectPointer({false, false, true, 1, TouchPhase::Ended});
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(40, 15));
    EXPECT_EQ(Input::mousePosition(), Vector3(40, 15, 0));
    EXPECT_THROW(Input::GetTouch(1), std::out_of_range);
}

TEST_F(InputTest, WithoutTouchThePointerIsTheMouseOnly) {
    input().SetTouchSupported(false);
    input().Press({5, 6});
    world.Step();
    EXPECT_FALSE(Input::touchSupported());
    // The press still drives mouse button 0, but no touch is made from it, hence a count of 0
    // beside down and held.
    ExpectPointer({true, true, false, 0, TouchPhase::Began});
}

TEST_F(InputTest, KeysAndTypedText) {
    // PressKey is a whole stroke, with its release showing one frame later, while KeyDown holds
    // the key until KeyUp. That is why Space and A differ in the second frame.
    input().PressKey(KeyCode::Space);
    input().KeyDown(KeyCode::A);
    input().Type("hé");
    world.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
    EXPECT_TRUE(Input::anyKeyDown());
    EXPECT_FALSE(Input::GetKey(KeyCode::Return));
    EXPECT_EQ(Input::inputString(), "hé");
    input().KeyDown(KeyCode::A);  // auto-repeat: no second down
    world.Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::A));
    EXPECT_TRUE(Input::GetKey(KeyCode::A));
    EXPECT_FALSE(Input::anyKeyDown());
    EXPECT_TRUE(Input::anyKey());
    // Typed text lasts for the one frame it arrived in.
    EXPECT_EQ(Input::inputString(), "");
    input().KeyUp(KeyCode::A);
    world.Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
    EXPECT_FALSE(Input::anyKey());
    EXPECT_EQ(engine::KeyCodeName(KeyCode::Alpha7), "Alpha7");
    EXPECT_EQ(engine::KeyCodeFromName("F12"), KeyCode::F12);
    EXPECT_FALSE(engine::KeyCodeFromName("Enter").has_value());
}

TEST_F(InputTest, ScreenDefaultsToPortraitAndFollowsTheSource) {
    EXPECT_EQ(engine::Screen::width(), 540);
    EXPECT_EQ(engine::Screen::height(), 960);
    EXPECT_EQ(engine::Screen::dpi(), 160.0f);
    input().SetScreen(1080, 1920, 480.0f);
    EXPECT_EQ(engine::Screen::width(), 540);  // at the next frame, like every input
    world.Step();
    EXPECT_EQ(engine::Screen::width(), 1080);
    EXPECT_EQ(engine::Screen::height(), 1920);
    EXPECT_EQ(engine::Screen::dpi(), 480.0f);
}

// Stands for the window's event source: hands over prepared frames.
class ScriptedSource : public engine::InputSource {
public:
    // With no prepared frame left, the passed frame is not touched, so later polls add no events.
    void Poll(InputFrame& frame) override {
        if (frames.empty()) return;
        frame = frames.front();
        frames.pop_front();
    }
    std::deque<InputFrame> frames;
};

TEST_F(InputTest, EventsThatArriveTogetherAreSpreadOverFrames) {
    using Mouse = InputFrame::MouseEvent;
    ScriptedSource source;
    InputFrame burst;  // a double click, a key tap and a two-finger tap within one frame
    burst.mouse = {{Mouse::Type::Down, 0, {1, 1}},
                   {Mouse::Type::Up, 0, {1, 1}},
                   {Mouse::Type::Down, 0, {2, 2}},
                   {Mouse::Type::Up, 0, {2, 2}},
                   {Mouse::Type::Down, 1, {3, 3}}};
    burst.keys = {{KeyCode::Return, true}, {KeyCode::Return, false}, {KeyCode::Escape, true}};
    burst.touches = {{InputFrame::TouchEvent::Type::Down, 3, {5, 5}},
                     {InputFrame::TouchEvent::Type::Down, 8, {9, 9}},
                     {InputFrame::TouchEvent::Type::Up, 3, {5, 5}}};
    source.frames.push_back(burst);
    world.engine().System<engine::InputSystem>().SetSource(&source);

    // Expected result per frame. Button 0 has four changes, down, up, down, up, and takes one per
    // frame, so they fill frames 0 to 3. The press of button 1 comes after the last of them and
    // shares frame 3, which is why the position there is {3, 3} and not {2, 2}. Return needs two
    // frames, but Escape goes down in frame 0 without waiting for Return's release.
    struct Expected {
        bool down0, up0, down1;
        Vector2 mouse;
        bool returnDown, returnUp, escapeDown;
        int touches;
    } frames[] = {
        {true, false, false, {1, 1}, true, false, true, 2},
        {false, true, false, {1, 1}, false, true, false, 2},  // finger 3 ends now
        {true, false, false, {2, 2}, false, false, false, 1},
        {false, true, true, {3, 3}, false, false, false, 1},  // another button may change in the
                                                              // same frame
        {false, false, false, {3, 3}, false, false, false, 1},
    };
    for (std::size_t i = 0; i < std::size(frames); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        world.Step();
        const Expected& e = frames[i];
        EXPECT_EQ(Input::GetMouseButtonDown(0), e.down0);
        EXPECT_EQ(Input::GetMouseButtonUp(0), e.up0);
        EXPECT_EQ(Input::GetMouseButtonDown(1), e.down1);
        EXPECT_EQ(Input::mousePosition(), Vector3(e.mouse, 0));
        EXPECT_EQ(Input::GetKeyDown(KeyCode::Return), e.returnDown);
        EXPECT_EQ(Input::GetKeyUp(KeyCode::Return), e.returnUp);
        EXPECT_EQ(Input::GetKeyDown(KeyCode::Escape), e.escapeDown);
        EXPECT_EQ(Input::touchCount(), e.touches);
    }
    // Finger 3 has left, so finger 8 moved up to index 0: an index is only a place in the current
    // list, while fingerId stays with the finger.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 8);
    Input::SetMultiTouchEnabled(false);
    EXPECT_EQ(Input::touchCount(), 1);
    // The source is a local and is destroyed before the fixture's world, so it is unplugged here.
    // The tap after it shows that the virtual input works again.
    world.engine().System<engine::InputSystem>().SetSource(nullptr);
    input().Tap({7, 7});
    world.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
}

// Input is sampled before any Update of the frame reads it.
class TapCounter : public Behaviour {
public:
    int downs = 0;
    int framesHeld = 0;
    void Update() override {
        if (Input::GetMouseButtonDown(0)) ++downs;
        if (Input::GetMouseButton(0)) ++framesHeld;
    }
};

TEST_F(InputTest, UpdateSeesTheInputOfItsOwnFrame) {
    auto* counter = world.CreateWith<TapCounter>("Counter");
    world.Step();
    input().Press({1, 1});
    world.Step();
    EXPECT_EQ(counter->downs, 1);
    world.Step(3);
    input().Release();
    world.Step(2);
    EXPECT_EQ(counter->downs, 1);
    // The press frame and the three steps after it make 4 held frames; the release frame adds
    // none, because held is already false there.
    EXPECT_EQ(counter->framesHeld, 4);
}

}  // namespace
