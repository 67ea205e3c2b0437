/*
 * Checks the safe's animations by sampling angles and scale at chosen moments. The lock and the
 * door turn one after the other, 0.15 s each, and closing runs them in the opposite order. The
 * fixture spawns one safe and reads its state through small helpers, and the tests measure time
 * from the call that started the animation.
 */
#include <gtest/gtest.h>

#include "arcade_idle/props/ArcadeIdleSafe.h"
#include "arcade_idle/props/PropsFixture.h"

namespace {

using propstest::PropsFixture;

class SafeTest : public PropsFixture {
protected:
    SafeTest() { safe_ = Spawn<ArcadeIdleSafe>(kSafePrefab); }
    // Euler angles may come back as 0 to 360. DeltaAngle brings them into the range around zero,
    // so an open door reads -140 and not 220.
    float Door() const { return Mathf::DeltaAngle(0.0f, safe_->safeDoor->localEulerAngles().y); }
    float Lock() const { return Mathf::DeltaAngle(0.0f, safe_->safeDoorLock->localEulerAngles().z); }
    float Scale() const { return safe_->transform().localScale().x; }

    ArcadeIdleSafe* safe_ = nullptr;
};

TEST_F(SafeTest, OpeningTurnsTheLockThenTheDoorAndClosingUndoesItInReverse) {
    ASSERT_NE(safe_, nullptr);
    ASSERT_NE(safe_->safeDoor, nullptr);
    ASSERT_NE(safe_->safeDoorLock, nullptr);
    // Sampled mid-way through each 0.15 s turn and after both.
    auto at = [&](float t0, float seconds) { world_.StepSeconds(seconds - (engine::Time::time() - t0)); };
    // Samples are timed from t0 and not from the previous sample, so frame rounding does not add
    // up.
    float t0 = engine::Time::time();
    safe_->OpenDoor(false);
    at(t0, 0.08f);
    EXPECT_GT(Lock(), 10.0f);
    EXPECT_LT(Lock(), 160.0f);
    EXPECT_NEAR(Door(), 0.0f, 0.01f);
    // 0.22 s lies in the second turn, from 0.15 to 0.30 s: the lock is done and the door is on its
    // way.
    at(t0, 0.22f);
    EXPECT_NEAR(Lock(), 170.0f, 0.01f);
    EXPECT_LT(Door(), -10.0f);
    EXPECT_GT(Door(), -130.0f);
    at(t0, 0.35f);
    EXPECT_NEAR(Lock(), 170.0f, 0.01f);
    EXPECT_NEAR(Door(), -140.0f, 0.01f);

    t0 = engine::Time::time();
    safe_->CloseDoor();
    at(t0, 0.08f);
    EXPECT_GT(Door(), -130.0f);
    EXPECT_LT(Door(), -10.0f);
    EXPECT_NEAR(Lock(), 170.0f, 0.01f);
    at(t0, 0.22f);
    EXPECT_NEAR(Door(), 0.0f, 0.01f);
    EXPECT_GT(Lock(), 10.0f);
    EXPECT_LT(Lock(), 160.0f);
    at(t0, 0.35f);
    EXPECT_NEAR(Door(), 0.0f, 0.01f);
    EXPECT_NEAR(Lock(), 0.0f, 0.01f);
}

TEST_F(SafeTest, AnInstantOpeningSetsTheDoorAtOnceAndLeavesTheLock) {
    safe_->OpenDoor(true);
    EXPECT_NEAR(Door(), -140.0f, 0.01f);
    EXPECT_NEAR(Lock(), 0.0f, 0.01f);
    // The angle is read on each call, so a change takes effect at the next opening.
    safe_->openAngle = -90.0f;
    safe_->OpenDoor(true);
    EXPECT_NEAR(Door(), -90.0f, 0.01f);
}

TEST_F(SafeTest, ClosingWhileOpeningEndsClosed) {
    safe_->OpenDoor(false);
    // The lock has finished by now and the door is part way, so closing has to start from a
    // half-open state.
    world_.StepSeconds(0.2f);
    safe_->CloseDoor();
    world_.StepSeconds(0.5f);
    EXPECT_NEAR(Door(), 0.0f, 0.01f);
    EXPECT_NEAR(Lock(), 0.0f, 0.01f);
}

TEST_F(SafeTest, TheSafeSwellsAfterItsDelaysToItsSizes) {
    struct Mark {
        float at;
        float scale;
    };
    safe_->ScaleUp();
    // The scale is still 1.0 at 0.13 s and has reached 1.6 by 0.36 s, which brackets both the
    // delay and the growth.
    const Mark up[] = {{0.13f, 1.0f}, {0.36f, 1.6f}};
    float t0 = engine::Time::time();
    for (const Mark& m : up) {
        world_.StepSeconds(m.at - (engine::Time::time() - t0));
        EXPECT_NEAR(Scale(), m.scale, 1e-4f) << m.at;
    }
    safe_->ScaleDown();
    // Shrinking waits far longer, beyond 1.48 s, and stops at 1.4 rather than at the original
    // size.
    const Mark down[] = {{1.48f, 1.6f}, {1.7f, 1.4f}};
    t0 = engine::Time::time();
    for (const Mark& m : down) {
        world_.StepSeconds(m.at - (engine::Time::time() - t0));
        EXPECT_NEAR(Scale(), m.scale, 1e-4f) << m.at;
    }
}

}  // namespace
