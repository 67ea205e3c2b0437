/*
 * Checks small helpers for numbers, strings, vectors, colours, containers, scene objects and time
 * by comparing results for chosen inputs, among them empty, negative, tied and out-of-range ones.
 * The tests share no fixture: each builds its own data, and those that use the random generator,
 * scene objects, the engine clock or created assets first set up a World of their own. Where two
 * helpers look alike, such as MaxBy and ArgMax, the inputs are picked so that their different
 * rules give different results.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/extensions/CollectionExtensions.h"
#include "common/extensions/ColorExtensions.h"
#include "common/extensions/Helpers.h"
#include "common/extensions/LocalPackageMeta.h"
#include "common/extensions/MultiKeyDictionary.h"
#include "common/extensions/SceneObjectExtensions.h"
#include "common/extensions/SerializableDictionary.h"
#include "common/extensions/StringExtensions.h"
#include "common/extensions/TimeUtility.h"
#include "common/extensions/VectorExtensions.h"
#include "platform/clock/Clock.h"
#include "platform/data/Resources.h"
#include "platform/ui/Image.h"
#include "support/World.h"

namespace ext = Ambergrid::Runtime::Extensions;
using engine::Vector2;
using engine::Vector3;

namespace {

TEST(HelpersTest, RoundTo5GoesToTheNearestMultipleAndLeavesNegativesAlone) {
    struct Case {
        int in;
        int out;
    };
    // 12 is 2 away from 10 and 3 from 15, so it goes down, while 13 goes up. A negative input
    // comes back as it is: -7 stays -7 and doesn't become -5.
    for (const Case c : {Case{0, 0}, Case{12, 10}, Case{13, 15}, Case{14, 15}, Case{15, 15},
                         Case{17, 15}, Case{-7, -7}, Case{-1, -1}}) {
        EXPECT_EQ(Helpers::RoundTo5(c.in), c.out) << c.in;
    }
    // Floats lose their fraction before the rounding. For 12.99 that matters: rounded to 13 first,
    // it would end at 15.
    EXPECT_EQ(Helpers::RoundTo5(14.9f), 15);
    EXPECT_EQ(Helpers::RoundTo5(12.99f), 10);  // truncated to 12 first
    EXPECT_EQ(Helpers::RoundTo5(-0.5f), 0);    // truncates to 0, which is not negative
}

TEST(StringExtensionsTest, SimplifySplitCamelCaseAndExtractInt) {
    struct Case {
        std::string in;
        std::string simplified;
    };
    // Whitespace at the ends is trimmed, letters are lowered, and each remaining space or
    // punctuation mark becomes an underscore, except the hyphen and the underscore. The final
    // underscore of hello_world_ therefore comes from the exclamation mark, not from the space
    // after it. Accented letters are kept.
    for (const Case& c :
         {Case{"  Hello World! ", "hello_world_"}, Case{"Item-Name_2", "item-name_2"},
          Case{"\tCafé Crème\n", "café_crème"}, Case{"a.b/c", "a_b_c"}, Case{"", ""}}) {
        EXPECT_EQ(ext::StringExtensions::Simplify(c.in), c.simplified) << '"' << c.in << '"';
    }
    // A space goes before each capital except one at the very start, so a run of capitals is split
    // letter by letter, as the next case shows.
    EXPECT_EQ(ext::StringExtensions::SplitCamelCase("MoneyDropGame"), "Money Drop Game");
    EXPECT_EQ(ext::StringExtensions::SplitCamelCase("myURL"), "my U R L");
    EXPECT_EQ(ext::StringExtensions::SplitCamelCase("lower"), "lower");

    // Only the first run of digits counts; the 3 after the b is ignored.
    EXPECT_EQ(ext::StringExtensions::ExtractInt("level12b3"), 12);
    EXPECT_EQ(ext::StringExtensions::ExtractInt("007"), 7);
    EXPECT_THROW(ext::StringExtensions::ExtractInt("no digits"), engine::FormatError);
    // The two failures differ: without digits it is a format error, while digits that exceed the
    // range of a 32-bit int give out_of_range.
    EXPECT_THROW(ext::StringExtensions::ExtractInt("x99999999999"), std::out_of_range);
}

TEST(VectorAndColorExtensionsTest, ReplaceAndMoveComponents) {
    const Vector3 v{1.0f, 2.0f, 3.0f};
    EXPECT_EQ(VectorExtensions::WithX(v, 9.0f), Vector3(9.0f, 2.0f, 3.0f));
    EXPECT_EQ(VectorExtensions::WithY(v, 9.0f), Vector3(1.0f, 9.0f, 3.0f));
    EXPECT_EQ(VectorExtensions::WithZ(v, 9.0f), Vector3(1.0f, 2.0f, 9.0f));
    EXPECT_EQ(VectorExtensions::WithXZ(v, 7.0f, 8.0f), Vector3(7.0f, 2.0f, 8.0f));
    // Relative means added, not replaced: y is 2 + 1 = 3 and z is 3 - 1 = 2.
    EXPECT_EQ(VectorExtensions::WithYZRelative(v, 1.0f, -1.0f), Vector3(1.0f, 3.0f, 2.0f));
    EXPECT_EQ(VectorExtensions::WithX(Vector2(1.0f, 2.0f), 5.0f), Vector2(5.0f, 2.0f));
    // (3, 0, 4) has length 5, so a length of 10 doubles each component.
    EXPECT_EQ(VectorExtensions::WithLength(Vector3(3.0f, 0.0f, 4.0f), 10.0f), Vector3(6.0f, 0.0f, 8.0f));
    // A zero vector has no direction to scale; it must come back as zero and not as the result of
    // a division by zero.
    EXPECT_EQ(VectorExtensions::WithLength(Vector3(0.0f), 10.0f), Vector3(0.0f));

    const engine::Color c{0.1f, 0.2f, 0.3f, 0.4f};
    // Only alpha changes, so the colour can be made visible again without loss.
    EXPECT_EQ(ext::ColorExtensions::AsTransparent(c), engine::Color(0.1f, 0.2f, 0.3f, 0.0f));
    EXPECT_EQ(ext::ColorExtensions::AsOpaque(c), engine::Color(0.1f, 0.2f, 0.3f, 1.0f));
    EXPECT_EQ(ext::ColorExtensions::WithGreen(c, 0.9f), engine::Color(0.1f, 0.9f, 0.3f, 0.4f));
}

TEST(CollectionExtensionsTest, QueriesKeepTheirOrderAndTieRules) {
    const std::vector<int> three{1, 2, 3};
    // A count beyond the end gives all elements, and a negative one gives none.
    EXPECT_EQ(ext::CollectionExtensions::TakeSafe(three, 5), three);
    EXPECT_EQ(ext::CollectionExtensions::TakeSafe(three, 2), (std::vector<int>{1, 2}));
    EXPECT_TRUE(ext::CollectionExtensions::TakeSafe(three, -1).empty());

    // Besides the excluded value, repeats are dropped as well: the second 4 is missing from the
    // result.
    EXPECT_EQ(ext::CollectionExtensions::Except(std::vector<int>{4, 1, 4, 2, 1, 3}, 1), (std::vector<int>{4, 2, 3}));
    // The keys are 0, 1, 0, 1, 2. The first element of each key is kept, so 30 and 41 fall out.
    EXPECT_EQ(ext::CollectionExtensions::ArgDistinct(std::vector<int>{10, 21, 30, 41, 52}, [](int x) { return x % 10; }),
              (std::vector<int>{10, 21, 52}));

    const std::vector<int> values{5, 8, 3, 8, 1};
    EXPECT_EQ(ext::CollectionExtensions::FirstIndexOf(values, [](int x) { return x == 8; }), 1);
    // The search starts at index 2 and so passes over the 8 at index 1. The result still counts
    // from the start of the vector, not from the starting index.
    EXPECT_EQ(ext::CollectionExtensions::FirstIndexOf(
                  values, [](int x) { return x == 8; }, 2),
              3);
    EXPECT_EQ(ext::CollectionExtensions::FirstIndexOf(values, [](int x) { return x == 9; }), -1);
    EXPECT_EQ(ext::CollectionExtensions::LastIndexOf(values, [](int x) { return x == 8; }), 3);
    EXPECT_EQ(ext::CollectionExtensions::LastIndexOf(values, [](int x) { return x > 100; }), -1);

    struct Item {
        std::string name;
        int key;
        // Orders by name, which is separate from key, so the tests below can tell a tie settled by
        // position from one settled by comparing elements.
        bool operator<(const Item& o) const { return name < o.name; }
        bool operator==(const Item&) const = default;
    };
    // Two ties: a and c share the highest key, 7, and d and e the lowest, 1.
    const std::vector<Item> items{{"b", 2}, {"a", 7}, {"c", 7}, {"d", 1}, {"e", 1}};
    auto key = [](const Item& i) { return i.key; };
    EXPECT_EQ(ext::CollectionExtensions::MaxBy(items, key).name, "a");  // ties keep the earlier
    EXPECT_EQ(ext::CollectionExtensions::MinBy(items, key).name, "d");
    // a and c tie on 7, and c is the greater element, so it wins here although MaxBy picks a.
    EXPECT_EQ(ext::CollectionExtensions::ArgMax(items, key).name, "c");  // ties compare the elements
    EXPECT_EQ(ext::CollectionExtensions::ArgMin(items, key).name, "d");
    // On empty input MaxBy still returns an element, whereas ArgMin throws.
    EXPECT_EQ(ext::CollectionExtensions::MaxBy(std::vector<Item>{}, key).name, "");
    EXPECT_THROW(ext::CollectionExtensions::ArgMin(std::vector<Item>{}, key), std::out_of_range);

    const std::map<std::string, int> byName{{"x", 1}, {"y", 2}, {"z", 1}};
    const auto reversed = ext::CollectionExtensions::ReverseMap(byName);
    // x and z both have the value 1. The map is walked in key order and a later key overwrites an
    // earlier one, so z remains.
    EXPECT_EQ(reversed.at(1), "z");
    EXPECT_EQ(reversed.at(2), "y");

    int a = 1;
    EXPECT_EQ(ext::CollectionExtensions::NonNull(std::vector<int*>{nullptr, &a, nullptr}), (std::vector<int*>{&a}));
    // Default for int is 0, so zeros are what gets removed.
    EXPECT_EQ(ext::CollectionExtensions::NonDefault(std::vector<int>{0, 3, 0, 4}), (std::vector<int>{3, 4}));

    std::vector<int> list{1, 2, 3, 2, 4};
    EXPECT_EQ(ext::CollectionExtensions::GetAndRemoveAt(list, 1), 2);
    EXPECT_EQ(list, (std::vector<int>{1, 3, 2, 4}));
    // Four elements are left, so 3 is the last valid index.
    EXPECT_THROW(ext::CollectionExtensions::GetAndRemoveAt(list, 4), std::out_of_range);
    // The 9 isn't in the list and is passed over without an error.
    ext::CollectionExtensions::RemoveRange(list, std::vector<int>{2, 9, 1});
    EXPECT_EQ(list, (std::vector<int>{3, 4}));
}

TEST(CollectionExtensionsTest, RandomOrderUsesTheEngineGeneratorAndKeepsEveryElement) {
    testing_support::World world;
    std::vector<int> source(50);
    for (int i = 0; i < 50; ++i) source[static_cast<std::size_t>(i)] = i;

    // Seeding again with the same number before the second shuffle makes both draw the same
    // sequence.
    engine::Random::InitState(42);
    const auto first = ext::CollectionExtensions::Shuffle(source);
    engine::Random::InitState(42);
    EXPECT_EQ(ext::CollectionExtensions::Shuffle(source), first);  // same seed, same order
    EXPECT_NE(first, source);
    // Fifty different values in the result mean that no element was lost or doubled.
    EXPECT_EQ(std::set<int>(first.begin(), first.end()).size(), 50u);
    // No new seed before this call, so it continues the random sequence and gives another order.
    EXPECT_NE(ext::CollectionExtensions::Shuffle(source), first);  // each call draws anew

    const auto taken = ext::CollectionExtensions::RandomTake(source, 5);
    EXPECT_EQ(taken.size(), 5u);
    EXPECT_EQ(std::set<int>(taken.begin(), taken.end()).size(), 5u);
    // Asking for more than there is returns all the elements and doesn't repeat any to reach five.
    EXPECT_EQ(ext::CollectionExtensions::RandomTake(std::vector<int>{1, 2}, 5).size(), 2u);
}

TEST(DictionaryTest, MultiKeyAndSerializableDictionaries) {
    MultiKeyDictionary<std::string, int, float> grid;
    EXPECT_FALSE(grid.ContainsKey("a", 1));
    // Both levels are created on the way: the subscript for a makes the inner map, the second one
    // the value.
    grid["a"][1] = 2.5f;
    EXPECT_TRUE(grid.ContainsKey("a", 1));
    EXPECT_FALSE(grid.ContainsKey("a", 2));
    EXPECT_TRUE(grid["b"].empty());  // created on access
    // Counts first-level keys, so b is included even though it holds nothing.
    EXPECT_EQ(grid.size(), 2u);

    SerializableDictionary<std::string, int> prices;
    prices.keyValuePairs = {{"sofa", 10}, {"lamp", 3}, {"sofa", 12}};
    // Builds the lookup from the pair list. Pairs assigned to the list are not looked up until
    // this has run.
    prices.OnAfterDeserialize();
    EXPECT_EQ(prices["sofa"], 12);  // the later entry wins
    int lamp = 0;
    EXPECT_TRUE(prices.TryGetValue("lamp", lamp));
    EXPECT_EQ(lamp, 3);
    // Reading a missing key throws and doesn't insert a default as std::map would; new keys go in
    // through Set.
    EXPECT_THROW(prices["rug"], engine::MissingKeyError);
    prices.Set("rug", 5);
    prices.OnBeforeSerialize();
    EXPECT_EQ(prices.keyValuePairs.size(), 3u);  // changes live in dict only
    EXPECT_TRUE(prices.ContainsKey("rug"));
}

// Empty component that gives the hierarchy searches something to find.
class Marker : public engine::Behaviour {};

TEST(SceneObjectExtensionsTest, ShortcutsWalkTheHierarchy) {
    testing_support::World world;
    engine::GameObject* root = world.Create("root");
    root->AddComponent<Marker>();
    engine::GameObject* a = SceneObjectExtensions::CreateChild(*root, "a");
    engine::GameObject* b = SceneObjectExtensions::CreateChild(*root, "b");
    engine::GameObject* leaf = SceneObjectExtensions::CreateChild(*b, "leaf");
    Marker* leafMarker = leaf->AddComponent<Marker>();
    // Moved after a and b were attached but before placed is created, which makes the next check
    // possible.
    root->transform().SetPosition(Vector3(5.0f, 0.0f, 0.0f));

    engine::GameObject* placed = SceneObjectExtensions::CreateChild(*root, "placed");
    EXPECT_EQ(placed->transform().position(), Vector3(0.0f));  // keeps its world placement
    // The parent stands at x = 5, so staying at world x = 0 takes a local x of 0 - 5 = -5.
    EXPECT_EQ(placed->transform().localPosition(), Vector3(-5.0f, 0.0f, 0.0f));

    std::vector<std::string> names;
    // The children are detached during the walk, yet each is visited with its original index.
    // Walking the live list by index would skip b, as it would move to index 0 once a had left.
    SceneObjectExtensions::ForEachChild(*root, [&](engine::GameObject& child, int index) {
        names.push_back(child.name() + std::to_string(index));
        child.transform().SetParent(nullptr);  // reshaping while walking is fine
    });
    EXPECT_EQ(names, (std::vector<std::string>{"a0", "b1", "placed2"}));
    // Only b goes back under root, which restores the chain root, b, leaf for the searches below;
    // a and placed stay detached.
    b->transform().SetParent(&root->transform());

    EXPECT_EQ(SceneObjectExtensions::GC<Marker>(*leaf), leafMarker);
    // b has no Marker of its own, so the one on its child is returned.
    EXPECT_EQ(SceneObjectExtensions::GCIC<Marker>(*b), leafMarker);
    // The upward search includes the starting object: the leaf's own marker and the root's make
    // two.
    EXPECT_EQ(SceneObjectExtensions::GCsIP<Marker>(*leafMarker).size(), 2u);
    // Both leaf and root carry a Marker; the nearest one, starting with the object itself, is
    // returned.
    EXPECT_EQ(SceneObjectExtensions::GCIP<Marker>(leaf->transform()), leafMarker);
    EXPECT_EQ(SceneObjectExtensions::GCsIC<Marker>(*root).size(), 2u);
    EXPECT_EQ(SceneObjectExtensions::GC<Marker>(*a), nullptr);

    SceneObjectExtensions::SetLayer(*root, 5, false);
    // With false the layer is set on root alone, so objects below it keep theirs.
    EXPECT_EQ(leaf->layer(), 0);
    SceneObjectExtensions::SetLayer(*root, 6, true);
    EXPECT_EQ(root->layer(), 6);
    EXPECT_EQ(b->layer(), 6);
    EXPECT_EQ(leaf->layer(), 6);

    // The reference compares equal to null once its object is destroyed, so it can be tested
    // safely after a is gone.
    engine::Ref<engine::GameObject> gone(a);
    SceneObjectExtensions::Destroy(a, 0.2f);
    // A single step is shorter than the 0.2 s delay, so the object must still be there.
    world.Step();
    EXPECT_NE(gone, nullptr);
    world.StepSeconds(0.3f);
    EXPECT_EQ(gone, nullptr);
}

TEST(HelpersTest, SetColorIgnoresChangesBelowTheThreshold) {
    testing_support::World world;
    auto* image = world.CreateWith<engine::Image>("image");
    image->SetColor(engine::Color(0.5f, 0.5f, 0.5f, 1.0f));

    // Only red differs, by 0.005, which squared stays below the threshold, so the image keeps its
    // old colour.
    Helpers::SetColor(*image,
                      engine::Color(0.505f, 0.5f, 0.5f, 1.0f));  // squared distance 0.000025
    EXPECT_EQ(image->color(), engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
    // A red difference of 0.02 is enough, and the new colour is taken over exactly, not blended.
    Helpers::SetColor(*image, engine::Color(0.52f, 0.5f, 0.5f, 1.0f));  // 0.0004
    EXPECT_EQ(image->color(), engine::Color(0.52f, 0.5f, 0.5f, 1.0f));

    engine::GameObject* viewport = world.Create("viewport");
    engine::GameObject* child = world.Create("child");
    viewport->transform().SetLocalPosition(Vector3(10.0f, -20.0f, 0.0f));
    child->transform().SetLocalPosition(Vector3(0.0f, 300.0f, 0.0f));
    // The result is the negated sum of both local positions: x is -(10 + 0) = -10 and y is -(-20 +
    // 300) = -280.
    EXPECT_EQ(Helpers::GetPositionToBringChildIntoView(viewport->transform(), child->transform()),
              Vector2(-10.0f, -280.0f));
}

TEST(TimeUtilityTest, UnixTimeComesFromTheEngineClock) {
    testing_support::World world;
    using namespace std::chrono;
    // Fixing the clock makes the time exact, so the results can be compared without a tolerance.
    engine::Clock::SetFixed(system_clock::time_point(milliseconds(1700000000123)));
    EXPECT_EQ(Ambergrid::Utilities::TimeUtility::UnixMilliseconds(), 1700000000123);
    // The 123 milliseconds are cut off, not carried into the seconds.
    EXPECT_EQ(Ambergrid::Utilities::TimeUtility::UnixSeconds(), 1700000000);
}

TEST(LocalPackageMetaTest, PackagesAreTheSameWhenTheirIdsAre) {
    testing_support::World world;
    auto* a = engine::CreateInstance<Corvane::SDKManager::LocalPackageMeta>();
    auto* b = engine::CreateInstance<Corvane::SDKManager::LocalPackageMeta>();
    a->id = b->id = "com.maker.ads";
    // Different versions with the same id, to show that the version plays no part in equality.
    a->version = "1.0";
    b->version = "2.0";
    EXPECT_TRUE(a->Equals(b));
    EXPECT_EQ(*a, *b);
    // Equal packages must have equal hashes, so the hash is built from the id alone, just like the
    // comparison.
    EXPECT_EQ(std::hash<Corvane::SDKManager::LocalPackageMeta>{}(*a),
              std::hash<std::string>{}("com.maker.ads"));
    b->id = "com.maker.analytics";
    EXPECT_FALSE(a->Equals(b));
    // Equals accepts an object of another class and answers false for it.
    EXPECT_FALSE(a->Equals(world.Create("not a package")));
}

}  // namespace
