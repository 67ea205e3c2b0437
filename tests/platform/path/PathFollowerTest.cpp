/*
 * Moves a follower along a path in simulated time and checks where it stands and which control
 * points it reports, in what order and when. Lay() builds the scene first and connects a listener
 * that logs reports; a test then sets speed or mode, calls Play(), steps the world and compares
 * the log and the position with distances worked out from speed and time. Path and follower are
 * shared through the fixture and stay null until Lay() has run. The last test needs no follower
 * and checks the path component alone.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <utility>
#include <vector>

#include "platform/Prelude.h"
#include "platform/path/PathFollower.h"
#include "platform/path/SplinePath.h"
#include "support/World.h"

using engine::PathFollower;
using engine::PathType;
using engine::SplinePath;

namespace {

// A path whose control points are the children of its object (start, finish,
// run-out, as a level's path is laid out), a follower and a log of what it reported.
class PathFollowerTest : public ::testing::Test {
protected:
    // Call this once, before touching path or follower. The points become children of the path's
    // object in list order, and that order gives the indices the listener receives. The speed is
    // left at its default, which the tests that don't set it rely on.
    void Lay(std::initializer_list<Vector3> points, PathType type = PathType::CatmullRom) {
        world.Build([&] {
            GameObject* pathObject = world.Create("Path");
            for (const Vector3& p : points)
                world.Create("Point", &pathObject->transform())->transform().SetPosition(p);
            path = pathObject->AddComponent<SplinePath>();
            path->type = type;
            path->pointsParent = &pathObject->transform();
            follower = world.CreateWith<PathFollower>("Couple");
            follower->path = path;
            follower->onControlPointReached.AddListener(
                [this](int index) { reports.emplace_back(index, Time::time()); });
        });
    }
    int Reports(int index) const {
        int n = 0;
        for (const auto& r : reports) n += r.first == index ? 1 : 0;
        return n;
    }
    std::vector<int> Order() const {
        std::vector<int> order;
        for (const auto& r : reports) order.push_back(r.first);
        return order;
    }
    Transform& couple() { return follower->transform(); }

    testing_support::World world;  // 60 frames per second
    SplinePath* path = nullptr;
    PathFollower* follower = nullptr;
    std::vector<std::pair<int, float>> reports;  // index, time reported
};

TEST_F(PathFollowerTest, AtSpeedTenReachesThePointFiftyUnitsOnAtFiveSecondsOnce) {
    Lay({{0, 0, 0}, {0, 0, 50}, {0, 0, 65}});
    follower->speed = 10.0f;
    follower->Play();
    // Ten seconds at speed 10 would cover 100 units, well past the 65 of the path, so the run also
    // shows that the follower stops at the end and reports point 1 no second time.
    world.StepSeconds(10.0f);

    ASSERT_EQ(Reports(1), 1);
    float reachedAt = 0.0f;
    for (const auto& r : reports) reachedAt = r.first == 1 ? r.second : reachedAt;
    // 50 units at speed 10 take 5 seconds; a point is noticed on a frame, so the report may be off
    // by one frame of 1/60 second.
    EXPECT_NEAR(reachedAt, 5.0f, 1.0f / 60.0f + 1e-4f);
    EXPECT_EQ(Order(), (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(follower->isPlaying());  // stopped at the end
    EXPECT_NEAR(couple().position().z, 65.0f, 1e-3f);
}

TEST_F(PathFollowerTest, PauseStopsItInPlaceAndPlayGoesOn) {
    Lay({{0, 0, 0}, {0, 0, 50}, {0, 0, 65}});
    follower->Play();
    world.StepSeconds(2.0f);
    follower->Pause();
    const Vector3 held = couple().position();
    const std::size_t reported = reports.size();
    world.StepSeconds(4.0f);
    EXPECT_EQ(couple().position(), held);
    EXPECT_EQ(reports.size(), reported);
    // About 20 units in 2 seconds means a default speed near 10. The 3.1 seconds after the pause
    // then add about 31 and bring it just past point 1 at 50; the 4 paused seconds count for
    // nothing.
    EXPECT_NEAR(held.z, 20.0f, 0.2f);
    follower->Play();
    world.StepSeconds(3.1f);
    EXPECT_EQ(Reports(1), 1);
    EXPECT_GT(couple().position().z, 50.0f);
}

TEST_F(PathFollowerTest, StopAtTheNextControlPointOneStationAtATime) {
    Lay({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}, PathType::Linear);
    follower->stopAtNextControlPoint = true;
    follower->speed = 7.0f;
    follower->PlaceAtControlPoint(1);  // where the pin was left last time
    EXPECT_EQ(couple().position(), Vector3(10, 0, 0));
    follower->Play();
    // At speed 7 this is time for 21 units, enough for two legs of 10, yet it must halt exactly on
    // the next point and not overshoot it.
    world.StepSeconds(3.0f);
    EXPECT_EQ(Order(), (std::vector<int>{2}));  // the point it was placed on is not reported
    EXPECT_EQ(couple().position(), Vector3(10, 0, 10));
    EXPECT_FALSE(follower->isPlaying());
    follower->Play();
    world.StepSeconds(3.0f);
    EXPECT_EQ(Order(), (std::vector<int>{2, 3}));
    EXPECT_EQ(couple().position(), Vector3(0, 0, 10));
}

TEST_F(PathFollowerTest, LoopingStartsANewPassAtTheWrap) {
    Lay({{0, 0, 0}, {5, 0, 0}, {5, 0, 5}}, PathType::Linear);  // 10 units
    follower->loop = true;
    follower->speed = 10.0f;
    follower->Play();
    world.StepSeconds(2.5f);
    // 2.5 seconds at speed 10 make 25 units: two full passes of 10 and 5 units into the third. At
    // the wrap the last point and the first are both reported, 2 and then 0.
    EXPECT_EQ(Order(), (std::vector<int>{0, 1, 2, 0, 1, 2, 0, 1}));
    EXPECT_TRUE(follower->isPlaying());
    EXPECT_NEAR(follower->distance(), 5.0f, 0.2f);
}

TEST_F(PathFollowerTest, SetDistancePlacesItAndCountsEarlierPointsAsPassed) {
    Lay({{0, 0, 0}, {0, 0, 50}, {0, 0, 65}}, PathType::Linear);
    follower->SetDistance(50.0f);
    EXPECT_NEAR(couple().position().z, 50.0f, 1e-3f);
    // A point exactly at the set distance counts as passed, so the next one is 2 and point 1 is
    // not reported after Play().
    EXPECT_EQ(follower->nextControlPoint(), 2);
    follower->Play();
    world.StepSeconds(3.0f);
    EXPECT_EQ(Order(), (std::vector<int>{2}));
    follower->SetDistance(10.0f);  // back: a new pass from here
    follower->Play();
    world.StepSeconds(6.0f);
    // From distance 10, point 0 is already behind and stays silent, while 1 and 2 lie ahead again
    // and are reported a second time.
    EXPECT_EQ(Order(), (std::vector<int>{2, 1, 2}));
}

TEST_F(PathFollowerTest, MovingAControlPointTakesEffectOnTheNextFrame) {
    Lay({{0, 0, 0}, {0, 0, 50}, {0, 0, 65}});
    // As the level load moves the finish and run-out points to the level's finish line.
    path->pointsParent->GetChild(1)->SetPosition({0.0f, 0.0f, 80.0f});
    path->pointsParent->GetChild(2)->SetPosition({0.0f, 0.0f, 95.0f});
    follower->speed = 20.0f;
    follower->Play();
    world.StepSeconds(3.9f);
    // At speed 20 the follower has come about 78 units, past the old place of point 1 at 50 but
    // short of the new one at 80. The next 0.2 seconds take it to about 82.
    EXPECT_EQ(Reports(1), 0);
    world.StepSeconds(0.2f);
    EXPECT_EQ(Reports(1), 1);
    EXPECT_NEAR(path->Length(), 95.0f, 1e-2f);
}

TEST_F(PathFollowerTest, FollowDirectionFacesAlongThePath) {
    Lay({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}, PathType::Linear);
    follower->followDirection = true;
    follower->Play();
    world.StepSeconds(0.5f);
    // At the default speed it is about 5 units along, on the leg towards +x; one second later it
    // is about 15 units along, on the leg towards +z.
    EXPECT_NEAR(engine::Distance(couple().forward(), Vec3::right), 0.0f, 1e-4f);
    world.StepSeconds(1.0f);
    EXPECT_NEAR(engine::Distance(couple().forward(), Vec3::forward), 0.0f, 1e-4f);
}

TEST_F(PathFollowerTest, AHandlerMayPauseOrMoveTheFollower) {
    Lay({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 30}, {0, 0, 60}}, PathType::Linear);
    follower->speed = 150.0f;  // passes points 0, 1 and 2 in its first frame
    follower->onControlPointReached.AddListener([this](int index) {
        if (index == 1) follower->SetDistance(20.0f);
    });
    follower->Play();
    world.Step();
    EXPECT_EQ(Order(), (std::vector<int>{0, 1}));  // 2 was passed before the jump, and is dropped
    // One frame at speed 150 is 2.5 units. What was left of that step is not added after the jump,
    // so the follower stands at exactly 20.
    EXPECT_NEAR(couple().position().z, 20.0f, 1e-4f);

    // This also removes the logging listener from Lay(), so reports no longer grows from here on.
    follower->onControlPointReached.RemoveAllListeners();
    follower->onControlPointReached.AddListener([this](int) { follower->Pause(); });
    follower->Play();
    world.Step(5);
    EXPECT_FALSE(follower->isPlaying());
    const float stoppedAt = couple().position().z;
    EXPECT_GE(stoppedAt, 30.0f);
    EXPECT_LT(stoppedAt, 60.0f);
    world.Step(5);
    EXPECT_EQ(couple().position().z, stoppedAt);
}

TEST(SplinePath, AListOfPointsLivesInThePathsOwnSpace) {
    testing_support::World world;
    SplinePath* path = world.CreateWith<SplinePath>("Path");
    path->type = PathType::Linear;
    path->controlPoints = {{0, 0, 0}, {0, 0, 10}};
    path->transform().SetPosition({5.0f, 0.0f, 0.0f});
    path->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    // A yaw of 90 degrees turns the local point (0, 0, 10) into (10, 0, 0), and the object's
    // position adds 5 on x.
    EXPECT_NEAR(engine::Distance(path->ControlPointPosition(1), {15.0f, 0.0f, 0.0f}), 0.0f, 1e-4f);
    path->controlPoints.push_back({0, 0, 20});
    // The list was changed directly, with no call to announce it, and the new length must still be
    // seen.
    EXPECT_FLOAT_EQ(path->Length(), 20.0f);
    EXPECT_EQ(path->ControlPointCount(), 3);
    // An index past the last point gives the distance of the last point.
    EXPECT_FLOAT_EQ(path->ControlPointDistance(7), 20.0f);
}

}  // namespace
