/*
 * Exercises the list operations of the collections, the provider that deals their items in random
 * passes, and the weighted and string generators. Randomness is pinned in two ways: the fixture
 * fixes the clock, from which shuffles and random strings take their seed, and one test replays
 * the engine generator from a known state. Where the order is left open, results are sorted or
 * counted before they are compared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/collections/IntegerCollection.h"
#include "common/collections/RandomCollectionItemProvider.h"
#include "common/collections/RandomString.h"
#include "common/collections/StringCollection.h"
#include "common/collections/WeightedRandom.h"
#include "platform/clock/Clock.h"
#include "platform/data/Resources.h"
#include "support/World.h"

namespace {

using Ambergrid::Runtime::RuntimeCollections::RandomCollectionItemProvider;
using Ambergrid::Runtime::Utility::WeightedRandom;
using Ambergrid::RuntimeCollections::IntegerCollection;
using Ambergrid::RuntimeCollections::StringCollection;
using Ambergrid::Utilities::RandomString;

class CollectionTest : public ::testing::Test {
protected:
    CollectionTest() {
        // With the clock fixed, clock-seeded results repeat until a test advances it.
        engine::Clock::SetFixed(engine::Clock::TimePoint(std::chrono::seconds(1'700'000'000)));
    }

    IntegerCollection* Integers(std::vector<int> items) {
        auto* c = engine::CreateInstance<IntegerCollection>();
        // Assigning the items directly bypasses the duplicate check in Add, so a test can start
        // from any contents.
        c->items = std::move(items);
        return c;
    }

    testing_support::World world;
};

TEST_F(CollectionTest, AddRefusesDuplicatesUnlessAllowed) {
    IntegerCollection* c = Integers({1, 2});
    c->Add(2);
    EXPECT_EQ(c->Count(), 2);
    c->SetAllowDuplicates(true);
    c->Add(2);
    EXPECT_EQ(c->Count(), 3);
    c->AddRange(std::vector<int>{1, 1});
    EXPECT_EQ(c->Count(), 5) << "AddRange does not check";
    c->Remove(1);
    // Before the removal the list is {1, 2, 2, 1, 1}. Remove takes out the first match alone and
    // keeps the order of the rest, so the first remaining 1 is at index 2.
    EXPECT_EQ(c->items, (std::vector<int>{2, 2, 1, 1}));
    EXPECT_EQ(c->IndexOf(1), 2);
    EXPECT_EQ(c->IndexOf(9), -1);
    // The list holds four items, so index 4 is the first one past the end.
    EXPECT_THROW((*c)[4], std::out_of_range);
    EXPECT_THROW(c->GetAsObject(-1), std::out_of_range);
    EXPECT_EQ(std::any_cast<int>(c->GetAsObject(0)), 2);
}

TEST_F(CollectionTest, ClearOnPlayEmptiesTheListWhenTheAssetIsDisabled) {
    IntegerCollection* kept = Integers({1, 2});
    IntegerCollection* cleared = Integers({1, 2});
    cleared->SetClearOnPlay(true);
    // The hook is called directly, since clearing is tied to the asset being disabled and not to
    // any step of the world.
    kept->OnDisable();
    cleared->OnDisable();
    EXPECT_EQ(kept->Count(), 2);
    EXPECT_EQ(cleared->Count(), 0);
}

TEST_F(CollectionTest, GetRandomDrawsAKeyPerElementFromTheEngineGenerator) {
    IntegerCollection* c = Integers({10, 20, 30, 40});
    // The element with the lowest of the four keys wins, the first on a tie.
    engine::Random::InitState(99);
    int keys[4];
    for (int& k : keys) k = engine::Random::Range(0, 99999);
    const int expected =
        c->items[static_cast<std::size_t>(std::min_element(keys, keys + 4) - keys)];
    // Restoring the same state makes GetRandom draw the four keys computed above, so any extra or
    // missing draw in it would break the match.
    engine::Random::InitState(99);
    EXPECT_EQ(c->GetRandom(), expected);

    EXPECT_THROW(Integers({})->GetRandom(), std::out_of_range);
}

TEST_F(CollectionTest, ShuffleIsAPermutationThatFollowsTheClock) {
    std::vector<int> items(20);
    for (int i = 0; i < 20; ++i) items[static_cast<std::size_t>(i)] = i;
    IntegerCollection* a = Integers(items);
    IntegerCollection* b = Integers(items);
    a->Shuffle();
    b->Shuffle();
    EXPECT_EQ(a->items, b->items) << "the same clock seeds the same order";
    EXPECT_NE(a->items, items);
    EXPECT_TRUE(std::is_permutation(a->items.begin(), a->items.end(), items.begin()));
    engine::Clock::Advance(std::chrono::milliseconds(1));
    // The list is put back in its original order first, so that the clock is the one difference
    // between the two shuffles.
    b->items = items;
    b->Shuffle();
    EXPECT_NE(a->items, b->items);
}

TEST_F(CollectionTest, StringCollectionParsesTrimmedLines) {
    auto* c = engine::CreateInstance<StringCollection>();
    c->items = {"old"};
    // Splitting gives "  a", "  b  ", an empty line and "c". Each is trimmed, the empty line in
    // the middle is kept as an item, and the line breaks at the end add none. Earlier items are
    // replaced.
    c->data = "  a\r\n  b  \n\r\nc\n\n";
    c->Parse();
    EXPECT_EQ(c->items, (std::vector<std::string>{"a", "b", "", "c"}));
    c->data = "";
    c->Parse();
    // Empty text yields one empty item, not an empty list.
    EXPECT_EQ(c->items, (std::vector<std::string>{""}));
}

TEST_F(CollectionTest, AProviderDealsEveryElementOncePerPass) {
    auto* provider = engine::CreateInstance<RandomCollectionItemProvider>();
    provider->collection = Integers({1, 2, 3});
    // Clearing the flag makes the provider set itself up on the next Get, as OnEnable is not
    // called here.
    provider->initialized = false;
    std::vector<int> dealt;
    for (int i = 0; i < 12; ++i) dealt.push_back(provider->Get<int>());
    // Twelve draws from three items make four passes, at offsets 0, 3, 6 and 9. Each slice must
    // hold every item once, so a new pass may not begin before the last one is used up.
    for (std::size_t pass = 0; pass < 4; ++pass) {
        std::vector<int> round(dealt.begin() + static_cast<std::ptrdiff_t>(pass * 3),
                               dealt.begin() + static_cast<std::ptrdiff_t>(pass * 3 + 3));
        std::sort(round.begin(), round.end());
        EXPECT_EQ(round, (std::vector<int>{1, 2, 3})) << "pass " << pass;
    }
}

TEST_F(CollectionTest, AProviderFailsOnEmptyOrMistypedCollections) {
    auto* provider = engine::CreateInstance<RandomCollectionItemProvider>();
    EXPECT_THROW(provider->Get<int>(), std::out_of_range) << "no collection";
    provider->collection = Integers({});
    // After the collection is swapped, OnEnable has to run so that the provider takes up the new
    // size.
    provider->OnEnable();
    EXPECT_THROW(provider->Get<int>(), std::out_of_range);
    provider->collection = Integers({5});
    provider->OnEnable();
    EXPECT_THROW(provider->Get<std::string>(), engine::InvalidCastError);
    EXPECT_EQ(provider->Get<int>(), 5);
}

TEST_F(CollectionTest, AProviderSeesSizeChangesOnlyAfterItIsEnabledAgain) {
    auto* provider = engine::CreateInstance<RandomCollectionItemProvider>();
    IntegerCollection* c = Integers({1, 2});
    provider->collection = c;
    provider->OnEnable();
    // The item is added behind the provider's back, after it has taken the size, so ten draws
    // still reach just the first two.
    c->items.push_back(3);
    std::set<int> seen;
    for (int i = 0; i < 10; ++i) seen.insert(provider->Get<int>());
    EXPECT_EQ(seen, (std::set<int>{1, 2}));
    provider->OnEnable();
    for (int i = 0; i < 3; ++i) seen.insert(provider->Get<int>());
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
}

TEST_F(CollectionTest, WeightedRandomWritesRunningSumsAndSkipsZeroWeights) {
    const std::vector<char> values{'a', 'b', 'c'};
    std::map<char, int> counts;
    for (int i = 0; i < 400; ++i) {
        // Get overwrites the weights with running sums, so they are rebuilt for each draw. Here
        // {1, 0, 3} becomes {1, 1, 4}: 'b' spans no range and cannot be picked, while 'a' has 1 in
        // 4 and 'c' 3 in 4, about 100 and 300 of the 400 draws.
        std::vector<float> weights{1.0f, 0.0f, 3.0f};
        counts[WeightedRandom::Get(values, weights)]++;
        ASSERT_EQ(weights, (std::vector<float>{1.0f, 1.0f, 4.0f}));
    }
    EXPECT_EQ(counts['b'], 0);
    EXPECT_GT(counts['c'], counts['a']);
    EXPECT_GT(counts['a'], 0);
}

TEST_F(CollectionTest, WeightedRandomFailures) {
    const std::vector<int> values{1, 2};
    std::vector<float> zeros{0.0f, 0.0f};
    try {
        WeightedRandom::Get(values, zeros);
        FAIL() << "expected a failure";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Could not select weighted random value: 0 - 0 - 0");
    }
    // One weight for two values: the lengths are compared before anything is drawn.
    std::vector<float> one{1.0f};
    try {
        WeightedRandom::Get(values, one);
        FAIL() << "expected a failure";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Length of values and weights should be equal.");
    }
    EXPECT_THROW(WeightedRandom::GetChanceOf(2, values, one), std::invalid_argument);
    // The chance is the value's weight over the total, 3 / (1 + 3) = 0.75. A value that is not in
    // the list throws instead of returning zero.
    EXPECT_FLOAT_EQ(WeightedRandom::GetChanceOf(2, values, {1.0f, 3.0f}), 0.75f);
    EXPECT_THROW(WeightedRandom::GetChanceOf(7, values, {1.0f, 3.0f}), std::out_of_range);
}

TEST_F(CollectionTest, RandomStringsAreAlphanumericAndOfTheAskedLength) {
    EXPECT_EQ(RandomString::Get(0), "");
    const std::string s = RandomString::Get(200);
    ASSERT_EQ(s.size(), 200u);
    EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](char c) {
        return RandomString::chars.find(c) != std::string::npos;
    }));
    EXPECT_GT(std::set<char>(s.begin(), s.end()).size(), 30u);
    EXPECT_THROW(RandomString::Get(-1), std::invalid_argument);
}

TEST(ClockSeededGenerators, RepeatAfterARestartWithTheSameClock) {
    const auto at = engine::Clock::TimePoint(std::chrono::seconds(1'600'000'000));
    std::string first;
    {
        testing_support::World world;
        engine::Clock::SetFixed(at);
        first = RandomString::Get(16);
    }
    testing_support::World world;
    engine::Clock::SetFixed(at);
    EXPECT_EQ(RandomString::Get(16), first);
}

}  // namespace
