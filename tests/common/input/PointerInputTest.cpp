/*
 * Moves a virtual pointer about and checks what the pointer helpers report for it. A test changes
 * the virtual input and then steps the world by one frame. Down and up flags and deltas describe
 * that one frame, so they have to be read before the next step. The static helpers read the
 * module's sample, while the swipe and drag objects keep state of their own and are updated once
 * after each step. The expected numbers follow from the 540 by 960 screen set in the fixture.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "common/input/DragInput.h"
#include "common/input/PointerInput.h"
#include "common/input/PointerInputModule.h"
#include "common/input/SwipeInput.h"
#include "platform/input/InputSystem.h"
#include "support/World.h"

namespace inputtest {

// Reads the pointer as early in the frame as a component can.
struct EarlyReader : engine::Behaviour {
    // Far below the usual orders, so this component's callbacks run early in the frame. If it
    // already sees the press, the module must have sampled before it.
    static constexpr int kExecutionOrder = -100000;
    std::vector<bool> startDown, updateDown;
    std::vector<std::pair<int, bool>> fixedDown;  // frame, pressed
    void FixedUpdate() override {
        fixedDown.emplace_back(engine::Time::frameCount(),
                               Corvane::Input::PointerInput::MouseDown());
    }
    void Start() override { startDown.push_back(Corvane::Input::PointerInput::MouseDown()); }
    void Update() override { updateDown.push_back(Corvane::Input::PointerInput::MouseDown()); }
};

}  // namespace inputtest

namespace {

using Corvane::Input::PointerInput;
using Corvane::Input::PointerInputModule;
using engine::Vector2;
using engine::Vector3;

class PointerInputTest : public ::testing::Test {
protected:
    // The world member is built before this body runs, so there is already an engine for
    // Initialize and the virtual input to work on. The width of 540 is the divisor in the drag and
    // swipe sums below.
    PointerInputTest() {
        PointerInput::Initialize();  // as the boot does
        input().SetScreen(540, 960, 160.0f);
        world.Step();
    }

    static engine::VirtualInput& input() {
        return engine::Engine::Current().System<engine::InputSystem>().virtualInput();
    }
    // The press becomes visible only through the step, and MouseDown then stays true until the
    // next step.
    void PressAt(Vector2 at) {
        input().Press(at);
        world.Step();
    }
    void MoveTo(Vector2 at) {
        input().Move(at);
        world.Step();
    }
    void Release() {
        input().Release();
        world.Step();
    }

    testing_support::World world;
};

TEST_F(PointerInputTest, TheModuleSamplesBeforeAnyComponentOfTheFrame) {
    ASSERT_TRUE(PointerInputModule::HasInstance());
    EXPECT_EQ(PointerInputModule::Instance()->gameObject().scene(),
              &world.engine().persistentScene());
    world.clock().SetStep(0.03f);  // at least one fixed step per frame
    // Reader lives through three steps and logs false, true, false. Starter is created after the
    // first of them, so its Start falls in the press frame and must see the press as well.
    auto* reader = world.CreateWith<inputtest::EarlyReader>("Reader");
    world.Step();
    auto* starter = world.CreateWith<inputtest::EarlyReader>("Starter");
    input().Press({10.0f, 10.0f});
    world.Step();
    // Read between the two steps, while the counter still names the press frame, so that the
    // FixedUpdate entries of that frame can be picked out.
    const int pressFrame = engine::Time::frameCount();
    world.Step();
    EXPECT_EQ(starter->startDown, std::vector<bool>{true});
    EXPECT_EQ(reader->updateDown, (std::vector<bool>{false, true, false}));
    int fixedInPressFrame = 0;
    for (const auto& [frame, pressed] : reader->fixedDown) {
        if (frame != pressFrame) continue;
        ++fixedInPressFrame;
        EXPECT_TRUE(pressed);
    }
    // Without this check the loop above would pass even if no fixed step had fallen in the press
    // frame.
    EXPECT_GE(fixedInPressFrame, 1);
}

TEST_F(PointerInputTest, PressHoldAndReleaseFlagsAndPositions) {
    PressAt({100.0f, 200.0f});
    EXPECT_TRUE(PointerInput::MouseDown());
    EXPECT_TRUE(PointerInput::GetMouseButton(3)) << "the button number is ignored";
    EXPECT_EQ(PointerInput::MouseDownPosition(), Vector3(100.0f, 200.0f, 0.0f));
    // In the press frame there is no earlier position to compare with, so the previous position
    // equals the press position and the movement is zero.
    EXPECT_EQ(PointerInput::MousePreviousPosition(), PointerInput::MouseDownPosition());

    MoveTo({150.0f, 200.0f});
    EXPECT_FALSE(PointerInput::MouseDown());
    EXPECT_TRUE(PointerInput::MouseHold());
    // The previous position trails by one frame and isn't the press point: it reads 100 after the
    // move to 150, and 150 after the move to 160.
    EXPECT_EQ(PointerInput::MousePreviousPosition(), Vector3(100.0f, 200.0f, 0.0f));
    MoveTo({160.0f, 200.0f});
    EXPECT_EQ(PointerInput::MousePreviousPosition(), Vector3(150.0f, 200.0f, 0.0f));

    Release();
    EXPECT_TRUE(PointerInput::GetMouseButtonUp(0));
    EXPECT_FALSE(PointerInput::MouseHold());
    EXPECT_EQ(PointerInput::MouseDelta(), Vector3(0.0f));
}

TEST_F(PointerInputTest, DragIsTheMovementSinceThePreviousFrameOverTheScreenWidth) {
    PressAt({100.0f, 200.0f});
    EXPECT_EQ(PointerInput::GetDrag(engine::Vec3::right, 10.0f), 0.0f) << "press frame";
    MoveTo({154.0f, 260.0f});
    // The pointer went 54 px right and 60 px up. Along x that gives 54 * 10 / 540 = 1; along an
    // axis of length 2 in y it gives 60 * 2 / 540, because the axis length scales the result.
    EXPECT_FLOAT_EQ(PointerInput::GetDrag(engine::Vec3::right, 10.0f), 54.0f * 10.0f / 540.0f);
    EXPECT_FLOAT_EQ(PointerInput::GetDrag({0.0f, 2.0f, 0.0f}, 1.0f), 120.0f / 540.0f)
        << "axis not normalised";
    Release();
    EXPECT_EQ(PointerInput::GetDrag(engine::Vec3::right, 10.0f), 0.0f);
}

TEST_F(PointerInputTest, ASwipeIsReportedOncePerPress) {
    PressAt({100.0f, 500.0f});
    EXPECT_EQ(PointerInput::GetSwipe(3.0f, true), 0);
    MoveTo({200.0f, 500.0f});  // 100 px * 3 / 540 < 1
    EXPECT_EQ(PointerInput::GetSwipe(3.0f, true), 0);
    MoveTo({370.0f, 500.0f});  // half the width: 1.5
    // The distance counts from the press point: (370 - 100) * 3 / 540 = 1.5, which passes 1 and is
    // reported as its sign. With requireRelease set, that report uses up the press, so the next
    // call gives 0.
    EXPECT_EQ(PointerInput::GetSwipe(3.0f, true), 1);
    EXPECT_EQ(PointerInput::GetSwipe(3.0f, true), 0);
    MoveTo({540.0f, 500.0f});
    EXPECT_EQ(PointerInput::GetSwipe(3.0f, true), 0);
    // From the press point this is 440 * 3 / 540, about 2.4, yet the result is still 1. The 170 px
    // since the last report would give only 0.94, so a report doesn't move the starting point.
    EXPECT_EQ(PointerInput::GetSwipe(3.0f, false), 1) << "without requireRelease it reports again";
    Release();

    PressAt({400.0f, 500.0f});
    MoveTo({100.0f, 500.0f});
    // The release before this press made a new report possible. The 300 px to the left give about
    // -1.67, reported as -1.
    EXPECT_EQ(PointerInput::GetSwipe(3.0f, true), -1);
    EXPECT_EQ(PointerInput::GetSwipe({0.0f, 1.0f, 0.0f}, 3.0f, false), 0) << "nothing along y";
}

TEST_F(PointerInputTest, SwipeInputCountsAgainstItsDirection) {
    Ambergrid::Runtime::Inputs::SwipeInput swipe(4.0f);  // threshold 540 / 4 = 135 px
    // The order matters: the input change needs the step to be sampled, and Update must then run
    // once in that frame to compare the pointer with its anchor.
    auto frame = [&](auto&& act) {
        act();
        world.Step();
        return swipe.Update();
    };
    EXPECT_EQ(frame([&] { input().Press({400.0f, 500.0f}); }), 0);
    EXPECT_EQ(frame([&] { input().Move({300.0f, 500.0f}); }), 0);
    // 400 - 260 = 140 px passes the threshold of 135, where the 100 px of the frame before did
    // not. Left counts as positive here, the reverse of GetSwipe.
    EXPECT_EQ(frame([&] { input().Move({260.0f, 500.0f}); }), 1) << "a swipe to the left";
    EXPECT_EQ(frame([&] { input().Move({100.0f, 500.0f}); }), 0) << "one per press";
    EXPECT_EQ(frame([&] { input().Release(); }), 0);

    swipe.requireRelease = false;
    EXPECT_EQ(frame([&] { input().Press({100.0f, 500.0f}); }), 0);
    // 140 px to the right gives -1 and moves the anchor to 240. The next report therefore needs
    // 135 px from there, which 300 misses and 380 reaches.
    EXPECT_EQ(frame([&] { input().Move({240.0f, 500.0f}); }), -1);
    EXPECT_EQ(frame([&] { input().Move({300.0f, 500.0f}); }), 0) << "60 px from the new anchor";
    EXPECT_EQ(frame([&] { input().Move({380.0f, 500.0f}); }), -1);
}

TEST_F(PointerInputTest, DragInputFollowsThePointerWhileHeld) {
    Ambergrid::Runtime::Inputs::DragInput drag;
    drag.inputScaleMode = Ambergrid::Runtime::Inputs::InputScaleMode::SensitivityPerHeight;
    auto frame = [&](auto&& act) {
        act();
        world.Step();
        drag.Update();
    };
    frame([&] { input().Press({100.0f, 100.0f}); });
    EXPECT_EQ(drag.MouseDelta(), Vector3(0.0f));
    frame([&] { input().Move({100.0f, 196.0f}); });
    // The move of 96 px is a tenth of the height, and the factor of 10 comes from the object's
    // defaults, since the test sets none. The axis length of 5 drops out, unlike in GetDrag.
    EXPECT_FLOAT_EQ(drag.GetAxis({0.0f, 5.0f, 0.0f}), 96.0f * 10.0f / 960.0f) << "axis normalised";
    frame([&] { input().Release(); });
    EXPECT_EQ(drag.MouseDelta(), Vector3(0.0f));
}

}  // namespace
