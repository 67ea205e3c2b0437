/*
 * Pins the random generator down from two sides: exact figures for known seeds, and bounds and
 * spread for its ranges, shapes and rotations. Tests that use the shared Random stream reseed it
 * themselves and rely on the fixture to put the earlier state back. The others draw from a local
 * Rng with a fixed seed, so even the statistical checks give the same result on each run.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <vector>

#include "platform/core/Random.h"

namespace engine {
namespace {

// Restores the engine-wide generator so other tests see the state they expect.
class RandomTest : public testing::Test {
protected:
    void SetUp() override { saved_ = Random::GetState(); }
    void TearDown() override { Random::SetState(saved_); }
    Random::State saved_;
};

TEST_F(RandomTest, SequenceIsFixedByTheSeed) {
    // The reference xorshift128 sequence from its published starting state
    // (newest word first in our State).
    Rng reference;
    reference.SetState({88675123u, 521288629u, 362436069u, 123456789u});
    EXPECT_EQ(reference.NextUInt(), 3701687786u);
    EXPECT_EQ(reference.NextUInt(), 458299110u);
    EXPECT_EQ(reference.NextUInt(), 2500872618u);

    // Seeding through splitmix64; figures from an independent implementation.
    // A change here breaks every recorded replay and seeded test.
    Rng seeded(1234);
    EXPECT_EQ(seeded.GetState(), (Rng::State{790109403u, 3138188827u, 1307600164u, 2546442550u}));
    EXPECT_EQ(seeded.NextUInt(), 2239546911u);
    seeded.InitState(1234);
    seeded.NextUInt();
    seeded.NextUInt();
    seeded.NextUInt();
    // InitState has rewound the stream and three draws are skipped, so these figures begin at the
    // fourth draw after seeding. Without the rewind they would be off by the draw made above.
    const std::array<int, 8> expected = {46, 10, 3, 76, 42, 85, 10, 38};
    for (int e : expected) EXPECT_EQ(seeded.Range(0, 100), e);
    const std::array<int, 4> wide = {-484643, 657385, -396635, -934209};
    for (int e : wide) EXPECT_EQ(seeded.Range(-1000000, 1000000), e);
}

TEST_F(RandomTest, SameSeedSameStreamAndStateRestores) {
    // Mixes five kinds of draw, 250 floats in all, so a difference in any of them shows. Exact
    // comparison is right here, because equal states must give identical bits.
    auto draw = [] {
        std::vector<float> out;
        for (int i = 0; i < 50; ++i) {
            out.push_back(static_cast<float>(Random::Range(-10, 10)));
            out.push_back(Random::value());
            out.push_back(Random::Range(2.0f, 3.0f));
            out.push_back(Random::insideUnitSphere().x);
            out.push_back(Random::rotationUniform().w);
        }
        return out;
    };
    Random::InitState(99);
    const auto first = draw();
    Random::InitState(99);
    EXPECT_EQ(draw(), first);
    Random::InitState(100);
    EXPECT_NE(draw(), first);

    Random::InitState(5);
    Random::value();
    const Random::State mid = Random::GetState();
    const auto afterMid = draw();
    Random::SetState(mid);
    EXPECT_EQ(draw(), afterMid);

    // Drawing from an instance does not move the shared stream.
    Random::InitState(5);
    Rng own(5);
    own.value();
    own.value();
    // Had the two draws from own moved the shared stream, this would be its third value, not the
    // first one for seed 5.
    EXPECT_EQ(Random::value(), Rng(5).value());
}

TEST_F(RandomTest, RangesStayInBoundsAndCoverThem) {
    Rng rng(42);
    EXPECT_EQ(rng.Range(5, 5), 5);
    // An empty or reversed integer range returns min instead of failing.
    EXPECT_EQ(rng.Range(5, 3), 5);

    struct Case {
        int min, max;
    };
    // The integer max is exclusive: {0, 1} can only give 0, and {INT_MAX - 2, INT_MAX} gives two
    // values.
    const Case cases[] = {{0, 6}, {-3, 2}, {0, 1}, {-100, 100}, {INT_MIN, INT_MAX}, {INT_MAX - 2, INT_MAX}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max);
        // INT_MAX - INT_MIN overflows int, so the subtraction is done in long long.
        const long long span = static_cast<long long>(c.max) - c.min;
        // Coverage is counted for spans up to 200, where 20000 draws average at least 100 hits per
        // value. The full int range would need billions of counters, so it gets an empty vector
        // and only the bounds checks.
        std::vector<int> hits(span <= 200 ? static_cast<std::size_t>(span) : 0);
        for (int i = 0; i < 20000; ++i) {
            const int v = rng.Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            if (!hits.empty()) ++hits[static_cast<std::size_t>(v - c.min)];
        }
        for (int h : hits) EXPECT_GT(h, 0);
    }
    // Six faces: each near a sixth of the draws.
    std::array<int, 6> faces{};
    for (int i = 0; i < 60000; ++i) ++faces[static_cast<std::size_t>(rng.Range(0, 6))];
    // The standard deviation of one face count is about 91, so 400 allows a little over four of
    // them.
    for (int f : faces) EXPECT_NEAR(f, 10000, 400);

    float lo = 1.0f, hi = 0.0f;
    for (int i = 0; i < 20000; ++i) {
        const float v = rng.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        const float r = rng.Range(-2.0f, 3.0f);
        ASSERT_GE(r, -2.0f);
        // Unlike the integer overload, the float one may return its upper bound.
        ASSERT_LE(r, 3.0f);
    }
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
    EXPECT_EQ(rng.Range(1.5f, 1.5f), 1.5f);
}

TEST_F(RandomTest, ShapesAndRotations) {
    Rng rng(8);
    Vector3 sum{0, 0, 0};
    for (int i = 0; i < 4000; ++i) {
        const Vector3 in = rng.insideUnitSphere();
        ASSERT_LE(glm::dot(in, in), 1.0f);
        const Vector3 on = rng.onUnitSphere();
        ASSERT_NEAR(std::sqrt(glm::dot(on, on)), 1.0f, 1e-5f);
        sum += on;
        const Vector2 c = rng.insideUnitCircle();
        ASSERT_LE(glm::dot(c, c), 1.0f);
        for (Quaternion q : {rng.rotation(), rng.rotationUniform()}) {
            ASSERT_NEAR(std::sqrt(glm::dot(q, q)), 1.0f, 1e-5f);
        }
        const Color col = rng.ColorHSV();
        ASSERT_GE(std::min({col.r, col.g, col.b}), 0.0f);
        ASSERT_LE(std::max({col.r, col.g, col.b}), 1.0f);
        ASSERT_EQ(col.a, 1.0f);
    }
    // Directions are spread evenly: their mean is near the centre.
    EXPECT_LT(std::sqrt(glm::dot(sum, sum)) / 4000.0f, 0.05f);
}

}  // namespace
}  // namespace engine
