/*
 * Checks the course that the generator lays out: how many areas a float count gives, where areas
 * and walls stand, what the labels say and whether rays find the walls. The tests build the
 * fixture's scene, run a frame and then read the generator's public state. Where several courses
 * are compared, RebuildRig makes a new one in the same scene for each seed or setting. Walls are
 * looked up by type across the scene, which works only because a rebuild removes the old ones.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <locale>
#include <string>
#include <vector>

#include "minigame/MinigameFixture.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

using minigametest::kFinishZ;
using minigametest::MinigameFixture;
using minigametest::MinigameScene;

namespace {

// A culture that writes 1,5 for the duration of a test.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};
// Swaps the global locale and puts the old one back in the destructor, which also runs when an
// ASSERT leaves the test early. Streams take the global locale when they are constructed, so the
// scope must open before the text is written.
class CommaLocaleScope {
public:
    // The locale owns the new facet and deletes it with its last copy, because the facet is made
    // with the default reference count.
    CommaLocaleScope() : previous_(std::locale::global(std::locale(std::locale::classic(), new CommaDecimals))) {}
    ~CommaLocaleScope() { std::locale::global(previous_); }

private:
    std::locale previous_;
};

class CourseTest : public MinigameFixture {
protected:
    // The walls of the course, ordered along it.
    static std::vector<MinigameObstacle*> Walls() {
        // Sorting by z lets the tests treat the wall index as the order along the course, whatever
        // order the search returns.
        std::vector<MinigameObstacle*> walls = engine::FindObjectsOfType<MinigameObstacle>();
        std::sort(walls.begin(), walls.end(), [](const MinigameObstacle* a, const MinigameObstacle* b) {
            return a->transform().position().z < b->transform().position().z;
        });
        return walls;
    }
    // The index of the area whose far end lies at the wall's z.
    static int AreaOfWall(const MinigameObstacle& wall, float length) {
        // Area 0 begins one unit behind the finish line. For length 4 a wall at z 79 gives (79 -
        // 50 - 1) / 4 = 7, less 1 is area 6, which spans 75 to 79. Rounding absorbs float error in
        // the position.
        return static_cast<int>(std::lround((wall.transform().position().z - kFinishZ - 1.0f) / length)) - 1;
    }
};

// Twelve areas give indices 0 to 11. The regular walls are expected in areas 6, 7 and 8, and areas
// 9 to 11 may hold random ones, hence between three and six walls in total.
TEST_F(CourseTest, ExampleCourseHasRegularWallsAtSixToEightThenRandomOnes) {
    settings().platformAreaLength = 4.0f;
    settings().platformAreaCount = 12.0f;
    settings().firstObstacleArea = 3;
    settings().constantAreaObstacleDistance = 2;
    settings().constantAreaObstacleCount = 8;
    bool sawRightFirst = false;
    bool sawLeftFirst = false;
    MinigameScene m = Build();
    world().Step(1);
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        // The seed is set before the rebuild because the course draws its random numbers while it
        // is built. Fixed seeds make each run repeat the same twelve courses.
        Random::InitState(seed);
        RebuildRig(m);
        const std::vector<MinigameObstacle*> walls = Walls();
        ASSERT_GE(walls.size(), 3u) << "seed " << seed;
        ASSERT_LE(walls.size(), 6u) << "seed " << seed;
        for (std::size_t w = 0; w < 3; ++w) {
            EXPECT_EQ(AreaOfWall(*walls[w], 4.0f), 6 + static_cast<int>(w)) << "seed " << seed;
            EXPECT_NEAR(std::fabs(walls[w]->transform().position().x), 2.5f, 1e-5f);
        }
        // Alternating sides, starting with the random one.
        const float first = walls[0]->transform().position().x;
        // The sign of a product tells the sides apart: 2.5 and -2.5 give -6.25, while two walls on
        // one side give a positive value.
        EXPECT_LT(first * walls[1]->transform().position().x, 0.0f);
        EXPECT_GT(first * walls[2]->transform().position().x, 0.0f);
        (first > 0.0f ? sawRightFirst : sawLeftFirst) = true;
        // Random walls need not touch the side: x may be anywhere from -2.5 to 2.5, and areas may
        // stay empty.
        for (std::size_t w = 3; w < walls.size(); ++w) {
            const int area = AreaOfWall(*walls[w], 4.0f);
            EXPECT_GE(area, 9);
            EXPECT_LE(area, 11);
            EXPECT_LE(std::fabs(walls[w]->transform().position().x), 2.5f);
        }
        for (const MinigameObstacle* wall : walls) {
            EXPECT_GE(wall->height, 1.0f);
            EXPECT_LE(wall->height, 4.0f);
            EXPECT_EQ(wall->transform().localScale(), Vector3(1.0f, wall->height, 1.0f));
            EXPECT_EQ(wall->transform().parent(), nullptr);
        }
        // Three regular walls pushed the gap on by three and flipped the side three times.
        EXPECT_EQ(m.rig.generator->constantAreaObstacleDistance, 5);
        // A first wall on the right means the flag began as true; three flips take it through
        // false and true to false. A first wall on the left ends with true.
        EXPECT_EQ(m.rig.generator->obstacleSide, first < 0.0f);
    }
    // Checked after all seeds, since one course can show only one starting side.
    EXPECT_TRUE(sawRightFirst);
    EXPECT_TRUE(sawLeftFirst);
}

// Areas are made while the index is below the float count. For 4.5 the indices 0 to 4 qualify,
// giving five areas, where cutting the count to an int first would give four. Zero and negative
// counts give none.
TEST_F(CourseTest, AreaCountIsComparedAsAFloat) {
    struct Case {
        float count;
        int areas;
    };
    MinigameScene m = Build();
    world().Step(1);
    for (const Case c : {Case{0.0f, 0}, Case{-1.0f, 0}, Case{1.0f, 1}, Case{4.5f, 5}, Case{12.0f, 12}}) {
        settings().platformAreaCount = c.count;
        RebuildRig(m);
        MinigameGenerator& g = *m.rig.generator;
        EXPECT_EQ(static_cast<int>(g.platformAreas.size()), c.areas) << c.count;
        // The floor plate, then the areas, all under the generator.
        ASSERT_EQ(g.transform().childCount(), 1 + c.areas) << c.count;
        Transform* plate = g.transform().GetChild(0);
        EXPECT_EQ(plate->GetComponent<MinigamePlatformArea>(), nullptr);
        // Half a turn can be reported as 180 or -180, so only the size of the angle is compared.
        EXPECT_NEAR(std::fabs(plate->localEulerAngles().y), 180.0f, 1e-3f);
        EXPECT_EQ(plate->localScale(), Vector3(1.65f, 1.0f, 100.0f));
        EXPECT_EQ(plate->position(), Vector3(0.0f, 0.0f, kFinishZ));
        EXPECT_EQ(g.transform().position(), Vector3(0.0f, 0.0f, kFinishZ));
        EXPECT_TRUE(engine::FindObjectsOfType<MinigameObstacle>().empty());
    }
}

// Thirteen areas carry the label past the carry from x1.9 to x2.0 at index 10, where the decimal
// must still be written.
TEST_F(CourseTest, AreasAreLaidEndToEndWithOneDecimalLabelsAndAlternatingColours) {
    settings().platformAreaLength = 3.0f;
    settings().platformAreaCount = 13.0f;
    settings().areaColor1 = {1.0f, 0.0f, 0.0f, 1.0f};
    settings().areaColor2 = {1.0f, 1.0f, 0.0f, 1.0f};
    // The labels read the same on a machine whose culture writes decimal commas.
    const CommaLocaleScope commas;
    // Built while the comma locale is active, so labels written with the global locale would read
    // x1,0 and fail.
    MinigameScene m = Build();
    world().Step(1);
    const auto& areas = m.rig.generator->platformAreas;
    ASSERT_EQ(areas.size(), 13u);
    const char* labels[] = {"x1.0", "x1.1", "x1.2", "x1.3", "x1.4", "x1.5", "x1.6",
                            "x1.7", "x1.8", "x1.9", "x2.0", "x2.1", "x2.2"};
    for (std::size_t i = 0; i < areas.size(); ++i) {
        const MinigamePlatformArea& a = *areas[i].Get();
        EXPECT_EQ(a.multiplierText->text(), labels[i]);
        // Areas follow each other without a gap: for length 3, area 2 begins at 50 + 1 + 6 = 57.
        EXPECT_EQ(a.transform().position(), Vector3(0.0f, 0.0f, kFinishZ + 1.0f + 3.0f * static_cast<float>(i)));
        EXPECT_EQ(a.transform().localScale(), Vector3(1.0f, 1.0f, 3.0f));
        EXPECT_EQ(a.multiplierText->transform().localScale(), Vector3(3.0f, 1.0f, 1.0f));
        EXPECT_FLOAT_EQ(a.length, 3.0f);
        const Color expected = i % 2 == 0 ? settings().areaColor1 : settings().areaColor2;
        EXPECT_EQ(a.areaSprite->material()->color(), expected) << i;
    }
    // Each area has a material of its own: colouring one leaves its neighbour alone.
    EXPECT_NE(areas[0]->areaSprite->material(), areas[2]->areaSprite->material());
}

// With twelve areas the last index is 11. Even that index gets no wall, and neither do 12 and 40.
TEST_F(CourseTest, NoWallsWhenTheFirstObstacleAreaIsAtOrPastTheLastIndex) {
    MinigameScene m = Build();
    world().Step(1);
    for (int first : {11, 12, 40}) {
        settings().platformAreaCount = 12.0f;
        settings().firstObstacleArea = first;
        // Lowered from the fixture's 100 so that firstObstacleArea alone keeps the walls away.
        settings().constantAreaObstacleCount = 8;
        RebuildRig(m);
        EXPECT_EQ(m.rig.generator->platformAreas.size(), 12u);
        EXPECT_TRUE(engine::FindObjectsOfType<MinigameObstacle>().empty()) << first;
    }
}

TEST_F(CourseTest, WallsStandOnTheObstacleLayerWhereTheRaysFindThem) {
    MinigameScene m = Build();
    world().Step(1);
    MinigameObstacle* wall = PlaceWall(2.5f, 60.0f, 2.0f);
    const std::uint32_t mask = m.rig.controller->obstacleLayer.value;
    ASSERT_NE(mask, 0u);
    EXPECT_EQ(mask, 1u << MinigameObstacleLayer());
    // Bit 0 of the mask stands for layer 0, which must stay clear.
    EXPECT_NE(mask & 1u, 1u) << "the bills' default layer must not block the rays";
    engine::RaycastHit hit;
    // A ray along the floor from the couple's right ray position meets the wall.
    ASSERT_TRUE(engine::Physics::Raycast({1.55f, 0.0f, 59.0f}, Vec3::forward, hit, 0.85f, mask));
    EXPECT_EQ(hit.collider, wall->obstacleCollider.Get());
    EXPECT_EQ(hit.collider->gameObject().layer(), MinigameObstacleLayer());
    // Beside the wall the ray sees nothing; a switched-off wall is not seen either.
    EXPECT_FALSE(engine::Physics::Raycast({-1.55f, 0.0f, 59.0f}, Vec3::forward, hit, 0.85f, mask));
    // Switches off the collider only. The wall object stays active in the scene, as the last check
    // shows.
    wall->DeactivateObstacle();
    EXPECT_FALSE(engine::Physics::Raycast({1.55f, 0.0f, 59.0f}, Vec3::forward, hit, 0.85f, mask));
    EXPECT_TRUE(wall->gameObject().activeInHierarchy());
}

}  // namespace
