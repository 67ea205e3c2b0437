#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "platform/physics/Broadphase.h"
#include "platform/physics/PairSet.h"

using engine::Broadphase;
using engine::PairKey;
using engine::PairKind;
using engine::PairSet;
using engine::Vector3;

namespace {

// Random steps over a few hundred pairs of crowded slots (many share a table
// run), checked against a plain ordered set: which pairs are new, which end,
// and what forgetting a slot removes.
TEST(PairStorageTest, PairSetMatchesAPlainSetThroughChurn) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> slot(0, 40);
    std::uniform_int_distribution<int> percent(0, 99);
    PairSet pairs;
    std::set<PairKey> model;
    for (int step = 0; step < 400; ++step) {
        std::set<PairKey> touched;
        const int count = percent(rng) * 3;
        for (int i = 0; i < count; ++i) {
            int a = slot(rng);
            int b = slot(rng);
            if (a == b) continue;
            if (a > b) std::swap(a, b);
            const PairKey key{a, b, percent(rng) < 20 ? PairKind::Collision : PairKind::Trigger};
            const bool fresh = model.count(key) == 0 && touched.count(key) == 0;
            ASSERT_EQ(pairs.Touch(key), fresh) << "step " << step;
            touched.insert(key);
        }
        std::set<PairKey> ended;
        pairs.EndStep([&](const PairKey& key) { EXPECT_TRUE(ended.insert(key).second); });
        std::set<PairKey> expectedEnded;
        std::set_difference(model.begin(), model.end(), touched.begin(), touched.end(),
                            std::inserter(expectedEnded, expectedEnded.end()));
        ASSERT_EQ(ended, expectedEnded) << "step " << step;
        model = touched;

        if (percent(rng) < 10) {
            const int gone = slot(rng);
            pairs.Forget(gone);
            std::erase_if(model, [gone](const PairKey& k) { return k.a == gone || k.b == gone; });
        }
        ASSERT_EQ(pairs.size(), model.size());
    }
}

struct Moving {
    Broadphase::Box box;
    bool seeker;
    bool present;
};

bool Overlap(const Broadphase::Box& a, const Broadphase::Box& b) {
    for (int i = 0; i < 3; ++i) {
        if (a.max[i] < b.min[i] || b.max[i] < a.min[i]) return false;
    }
    return (a.layerMask & b.layerBit) != 0 && (b.layerMask & a.layerBit) != 0;
}

// Boxes drift a little each step (the kept order stays almost right), now and
// then jump across the field (the full sort takes over), come and go, turn
// seekers and back, and sit on layers some of which ignore each other. Every
// step the pairs are exactly those of a brute-force test: overlapping, layers
// interacting, at least one seeker.
TEST(PairStorageTest, BroadphaseFindsExactlyTheSeekersOverlaps) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> field(0.0f, 30.0f);
    std::uniform_real_distribution<float> drift(-0.2f, 0.2f);
    std::uniform_real_distribution<float> extent(0.1f, 1.5f);
    std::uniform_int_distribution<int> percent(0, 99);
    // Layers 0..3; 1 ignores itself, 2 ignores 3.
    const std::uint32_t masks[4] = {0xFu, 0xDu, 0x7u, 0xBu};

    std::vector<Moving> boxes(300);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        Moving& m = boxes[i];
        const Vector3 c{field(rng), field(rng) * 0.2f, field(rng) * 3.0f};
        const Vector3 e{extent(rng), extent(rng), extent(rng)};
        const int layer = percent(rng) % 4;
        m.box = {c - e, c + e, static_cast<std::int32_t>(i), 1u << layer, masks[layer]};
        m.seeker = percent(rng) < 15;
        m.present = percent(rng) < 90;
    }

    Broadphase broadphase;
    std::vector<std::pair<std::int32_t, std::int32_t>> found;
    for (int step = 0; step < 60; ++step) {
        for (Moving& m : boxes) {
            Vector3 d{drift(rng), drift(rng), drift(rng)};
            if (percent(rng) < 3) d.z += field(rng) * 3.0f - 45.0f;
            m.box.min += d;
            m.box.max += d;
            if (percent(rng) < 3) m.seeker = !m.seeker;
            if (percent(rng) < 3) m.present = !m.present;
        }
        broadphase.Clear();
        for (const Moving& m : boxes) {
            if (m.present) broadphase.Add(m.box, m.seeker);
        }
        broadphase.FindPairs(found);

        std::vector<std::pair<std::int32_t, std::int32_t>> expected;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                const Moving& a = boxes[i];
                const Moving& b = boxes[j];
                if (!a.present || !b.present || !(a.seeker || b.seeker)) continue;
                if (Overlap(a.box, b.box)) expected.emplace_back(a.box.id, b.box.id);
            }
        }
        const std::size_t foundCount = found.size();
        std::sort(found.begin(), found.end());
        EXPECT_EQ(std::unique(found.begin(), found.end()) - found.begin(), static_cast<std::ptrdiff_t>(foundCount))
            << "a pair reported twice at step " << step;
        ASSERT_EQ(found, expected) << "step " << step;
    }
}

}  // namespace
