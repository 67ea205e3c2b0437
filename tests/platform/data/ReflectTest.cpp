/*
 * Covers reflection from type lookup to field access: how field lists are built from a class and
 * its base, how names map to types, how JSON is read into fields, and how a single member is
 * reached by name at run time. The largest test is a table in which a row supplies JSON, the
 * problem it should cause and a check of the resulting object. Reading is expected to continue
 * past a bad value, so checks also run on partly filled objects. The fixture registers the test
 * types and sets the asset root before the tests load assets by path.
 */
#include <gtest/gtest.h>

#include <functional>

#include "TestTypes.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/FieldReader.h"
#include "platform/data/MemberAccessor.h"
#include "platform/data/Resources.h"
#include "platform/data/TypeInfo.h"
#include "support/World.h"

namespace datatest {
namespace {

using engine::FieldProblem;
using testing_support::World;

class ReflectTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestTypes();
        engine::AssetDatabase::Current().SetRoot(Fixture("assets"));
    }
    World world;
};

TEST_F(ReflectTest, FieldsListBaseClassFieldsFirstAndInheritReflectWithoutOwn) {
    // IntNumber has no Reflect of its own and uses the one from Number<int>. That one calls
    // Base<NumberAsset>() before adding "value", hence "bound" comes first.
    const auto& fields = engine::Reflect<IntNumber>().fields();
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[0].name, "bound");
    EXPECT_EQ(fields[1].name, "value");
    EXPECT_EQ(engine::Reflect<IntNumber>().name(), "IntNumber");
    EXPECT_TRUE(engine::Reflect<IntNumber>().canCreate());
    EXPECT_FALSE(engine::Reflect<NumberAsset>().canCreate());  // abstract
    EXPECT_TRUE(engine::Reflect<IntNumber>().IsA(engine::Reflect<NumberAsset>()));
    EXPECT_FALSE(engine::Reflect<NumberAsset>().IsA(engine::Reflect<IntNumber>()));
    // IntNumber and FloatNumber share NumberAsset as a base, but siblings are not subtypes of one
    // another.
    EXPECT_FALSE(engine::Reflect<FloatNumber>().IsA(engine::Reflect<IntNumber>()));
}

TEST_F(ReflectTest, TypeNamesAreUniquePerType) {
    EXPECT_EQ(engine::FindType("Catalogue"), &engine::Reflect<Catalogue>());
    EXPECT_EQ(engine::FindType("NoSuchType"), nullptr);
    // Repeating a registration with the same type and name is accepted, which lets SetUp call
    // RegisterTestTypes before every test. Giving the name to a different type throws.
    EXPECT_NO_THROW(engine::RegisterType<Catalogue>("Catalogue"));
    EXPECT_THROW(engine::RegisterType<Offer>("Catalogue"), std::logic_error);
}

// Each row: the JSON of some Catalogue fields, the problem expected (field and
// a fragment of the message; none when empty) and a check of the result.
struct FieldCase {
    const char* json;
    // Path of the faulty value, such as "offers[1].price". When it is empty the row must produce
    // no problems and problemText is not looked at.
    const char* problemField;
    const char* problemText;
    // May be null, in which case just the reported problem is tested.
    std::function<void(const Catalogue&)> check;
};

TEST_F(ReflectTest, ReadsEveryFieldKindAndNamesWhatIsWrong) {
    // Has to be registered before the rows run, because one of them looks the prefab up by this
    // name.
    engine::Prefab::Register("ReflectTestPrefab",
                             [] { return GameObject::Create("ReflectTestPrefab"); });
    // Rows that expect a problem hold exactly one mistake, since the loop below demands a single
    // entry. Range rows step just past a limit: 256 and -1 for the 8-bit field, 3000000000 for
    // int, 1e39 for float.
    const FieldCase cases[] = {
        {R"({"flag": true, "count": -5, "title": "Hi"})", "", "",
         [](const Catalogue& c) {
             EXPECT_TRUE(c.flag);
             EXPECT_EQ(c.count, -5);
             EXPECT_EQ(c.title, "Hi");
         }},
        {R"({"big": 9007199254740993, "small": 255, "precise": 0.1})", "", "",
         [](const Catalogue& c) {
             // This is 2^53 + 1, which a double cannot hold. A reader that went through double
             // would give 9007199254740992 and fail here.
             EXPECT_EQ(c.big, 9007199254740993LL);
             EXPECT_EQ(c.small, 255);
             EXPECT_EQ(c.precise, 0.1);
         }},
        {R"({"count": 2.5})", "count", "expected an integer, got number 2.5",
         [](const Catalogue& c) { EXPECT_EQ(c.count, 0); }},
        {R"({"count": "five"})", "count", "expected an integer, got string \"five\"", nullptr},
        {R"({"count": 3000000000})", "count", "3000000000 is out of range for int", nullptr},
        {R"({"small": 256})", "small", "out of range",
         [](const Catalogue& c) { EXPECT_EQ(c.small, 0); }},
        {R"({"small": -1})", "small", "out of range", nullptr},
        {R"({"ratio": 2})", "", "", [](const Catalogue& c) { EXPECT_EQ(c.ratio, 2.0f); }},
        {R"({"ratio": 1e39})", "ratio", "out of range for float", nullptr},
        {R"({"flag": 1})", "flag", "expected true or false, got number 1", nullptr},
        {R"({"title": 5})", "title", "expected a string", nullptr},
        {R"({"door": "Multiply"})", "", "",
         [](const Catalogue& c) { EXPECT_EQ(c.door, DoorKind::Multiply); }},
        {R"({"door": 3})", "", "", [](const Catalogue& c) { EXPECT_EQ(c.door, DoorKind::Divide); }},
        {R"({"door": "Mul"})", "door",
         "unknown DoorKind \"Mul\" (expected one of: Add, Subtract, Multiply, Divide)", nullptr},
        {R"({"door": true})", "door", "expected a DoorKind name or number", nullptr},
        {R"({"plain": 1})", "", "", [](const Catalogue& c) { EXPECT_EQ(c.plain, Unnamed::One); }},
        {R"({"plain": "One"})", "plain", "has no value names", nullptr},
        {R"({"v2": [1, 2], "v3": {"y": 5}, "v4": [1, 2, 3, 4]})", "", "",
         [](const Catalogue& c) {
             EXPECT_EQ(c.v2, Vector2(1, 2));
             // The object form names just y, so x and z keep their default 0. The array form has
             // no such freedom: two numbers for v3 are reported as a problem.
             EXPECT_EQ(c.v3, Vector3(0, 5, 0));
             EXPECT_EQ(c.v4, Vector4(1, 2, 3, 4));
         }},
        {R"({"v3": [1, 2]})", "v3", "expected 3 numbers, got 2",
         [](const Catalogue& c) { EXPECT_EQ(c.v3, Vector3(0)); }},
        {R"({"v3": {"q": 1}})", "v3.q", "not a component", nullptr},
        {R"({"v3": [1, "2", 3]})", "v3[1]", "expected a number", nullptr},
        {R"({"rot": [0, 90, 0]})", "", "",
         [](const Catalogue& c) {
             // Compared by angle, since quaternion components carry rounding error and q and -q
             // describe the same rotation.
             EXPECT_LT(engine::Angle(c.rot, engine::Euler(0, 90, 0)), 0.01f);
         }},
        {R"({"tint": "#FF000080"})", "", "",
         [](const Catalogue& c) {
             // The digits are read as RRGGBBAA: FF is 255, giving red 1.0, and 80 is 128, giving
             // alpha 128/255, about 0.502.
             EXPECT_EQ(c.tint.r, 1.0f);
             EXPECT_NEAR(c.tint.a, 128.0f / 255.0f, 1e-6);
         }},
        {R"({"tint": [0.5, 0.25, 0]})", "", "",
         [](const Catalogue& c) { EXPECT_EQ(c.tint, Color(0.5f, 0.25f, 0.0f, 1.0f)); }},
        {R"({"tint": "red"})", "tint", "invalid colour string \"red\"", nullptr},
        {R"({"mask": 5})", "", "", [](const Catalogue& c) { EXPECT_EQ(c.mask.value, 5u); }},
        {R"({"mask": ["Default", "UI"]})", "", "",
         [](const Catalogue& c) { EXPECT_EQ(c.mask.value, 1u | (1u << 5)); }},
        {R"({"mask": ["Nope"]})", "mask[0]", "unknown layer string \"Nope\"", nullptr},
        {R"({"list": [1, 2, 3], "triple": [0.5, 1, 2]})", "", "",
         [](const Catalogue& c) {
             EXPECT_EQ(c.list, (std::vector<int>{1, 2, 3}));
             EXPECT_EQ(c.triple[2], 2.0f);
         }},
        {R"({"list": [1, "x", 3]})", "list[1]", "expected an integer",
         [](const Catalogue& c) {
             // The bad element stays as a default 0 rather than being dropped, so the 3 keeps
             // index 2 and the reported "list[1]" matches the position in the JSON.
             EXPECT_EQ(c.list, (std::vector<int>{1, 0, 3}));
         }},
        {R"({"triple": [1, 2]})", "triple", "expected 3 elements, got 2", nullptr},
        {R"({"offers": [{"price": 5, "label": "a"}, {"price": "x"}]})", "offers[1].price",
         "expected an integer",
         [](const Catalogue& c) {
             // The second offer is still created although its price could not be read. An ASSERT
             // inside a lambda leaves just that lambda, so the table carries on with the next row.
             ASSERT_EQ(c.offers.size(), 2u);
             EXPECT_EQ(c.offers[0].price, 5);
         }},
        {R"({"featured": {"price": 9, "nope": 1}})", "featured.nope",
         "unknown field of Offer (known: price, label)",
         [](const Catalogue& c) { EXPECT_EQ(c.featured.price, 9); }},
        {R"({"colour": 1})", "colour", "unknown field of Catalogue (known: flag, count,", nullptr},
        {R"({"extra": {"any": [1, 2]}})", "", "",
         [](const Catalogue& c) { EXPECT_EQ(c.extra["any"][1], 2); }},
        {R"({"counter": "Resources/Numbers/Ten", "anyNumber": "Resources/Numbers/Half"})", "", "",
         [](const Catalogue& c) {
             ASSERT_NE(c.counter, nullptr);
             EXPECT_EQ(c.counter->value, 10);
             ASSERT_NE(c.anyNumber, nullptr);
             // The field is declared as the abstract NumberAsset, and Kind() returning 2 shows
             // that a FloatNumber was loaded into it.
             EXPECT_EQ(c.anyNumber->Kind(), 2);
         }},
        {R"({"counter": null})", "", "", [](const Catalogue& c) { EXPECT_EQ(c.counter, nullptr); }},
        {R"({"counter": "Resources/Numbers/Half"})", "counter",
         "\"Resources/Numbers/Half.json\" is a FloatNumber, not a IntNumber", nullptr},
        {R"({"counter": "Resources/Numbers/Missing"})", "counter",
         "no asset file \"Resources/Numbers/Missing.json\"", nullptr},
        {R"({"counter": "../outside"})", "counter", "leaves the asset root", nullptr},
        {R"({"counter": "/etc/passwd"})", "counter", "is absolute", nullptr},
        {R"({"counter": 5})", "counter", "expected an asset path or null", nullptr},
        {R"({"counters": ["Resources/Numbers/Ten", "Resources/Numbers/Half"]})", "counters[1]",
         "is a FloatNumber",
         [](const Catalogue& c) {
             ASSERT_EQ(c.counters.size(), 2u);
             EXPECT_NE(c.counters[0], nullptr);
             // The FloatNumber is refused but its slot remains as null, keeping the vector as long
             // as the JSON array.
             EXPECT_EQ(c.counters[1], nullptr);
         }},
        {R"({"prefab": "ReflectTestPrefab"})", "", "",
         [](const Catalogue& c) {
             EXPECT_EQ(c.prefab, engine::Prefab::Find("ReflectTestPrefab"));
         }},
        {R"({"prefab": "NoSuchPrefab"})", "prefab", "no prefab named string \"NoSuchPrefab\"",
         nullptr},
    };
    engine::FieldReadContext context;
    context.assets = &engine::AssetDatabase::Current();
    for (const FieldCase& row : cases) {
        SCOPED_TRACE(row.json);
        // A new Catalogue for every row keeps values from leaking between rows; checks such as
        // count == 0 after a bad value depend on untouched defaults.
        auto* catalogue = engine::CreateInstance<Catalogue>();
        const std::vector<FieldProblem> problems =
            engine::ApplyFields(*catalogue, nlohmann::json::parse(row.json), context);
        // The streamed problems.front() is evaluated only when the expectation fails, and then the
        // vector is not empty.
        if (std::string(row.problemField).empty()) {
            EXPECT_TRUE(problems.empty())
                << problems.front().field << ": " << problems.front().message;
        } else {
            // Guards the problems[0] accesses below. Unlike an ASSERT in a check, this one ends
            // the whole test, so later rows do not run.
            ASSERT_EQ(problems.size(), 1u);
            EXPECT_EQ(problems[0].field, row.problemField);
            EXPECT_NE(problems[0].message.find(row.problemText), std::string::npos)
                << problems[0].message;
        }
        // Runs after rows with a problem too, to confirm what was kept, as with featured.price
        // staying 9 beside an unknown field.
        if (row.check) row.check(*catalogue);
    }
}

TEST_F(ReflectTest, ObjectRefsNeedAPrefabRoot) {
    // This Gate is created directly in the world and not from a prefab, so there is no root from
    // which "Child" could be resolved. The plain int beside it is still applied.
    auto* gate = world.CreateWith<Gate>("Gate");
    const auto problems =
        engine::ApplyFields(*gate, nlohmann::json::parse(R"({"target": "Child", "value": 3})"));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].field, "target");
    EXPECT_NE(problems[0].message.find("only be set on objects of a prefab"), std::string::npos);
    EXPECT_EQ(gate->value, 3);
}

TEST_F(ReflectTest, MemberAccessorReachesTheFieldOnTheRunTimeClass) {
    auto* sliding = world.CreateWith<SlidingGate>("Sliding");
    auto* counter = engine::CreateInstance<IntNumber>();
    sliding->counter = counter;
    // Looking up through a Component reference shows that the search uses the object's run-time
    // class, as Component itself has no "value" field.
    engine::Component& asComponent = *sliding;

    auto value = engine::MemberAccessor::Find(asComponent, "value");
    EXPECT_EQ(value.ownerType().name(), "Gate");  // nearest reflected class
    // Get returns a reference into the object, so the assignment changes sliding->value directly.
    value.Get<int>() = 42;
    EXPECT_EQ(sliding->value, 42);
    // A type mismatch gives null from TryGet and an exception from Get. Calling asset() on an int
    // field counts as a mismatch as well.
    EXPECT_EQ(value.TryGet<float>(), nullptr);
    EXPECT_THROW(value.Get<float>(), engine::InvalidCastError);
    EXPECT_THROW(value.asset(), engine::InvalidCastError);

    auto held = engine::MemberAccessor::Find(*sliding, "counter");
    EXPECT_EQ(held.asset(), counter);
    EXPECT_EQ(held.Get<IntNumber*>(), counter);
    sliding->counter = nullptr;
    EXPECT_EQ(held.asset(), nullptr);  // reads the field now, not at lookup

    sliding->target = &sliding->transform();
    EXPECT_EQ(engine::MemberAccessor::Find(*sliding, "target").referencedObject(),
              &sliding->transform());

    // An unknown name and an existing but unreflected member raise the same exception type. The
    // message is what tells them apart, so the Plain case below inspects its text.
    EXPECT_THROW(engine::MemberAccessor::Find(*sliding, "nothing"), engine::MemberAccessError);
    auto* plain = world.CreateWith<Plain>("Plain");
    try {
        engine::MemberAccessor::Find(*plain, "hidden");
        FAIL() << "expected MemberAccessError";
    } catch (const engine::MemberAccessError& e) {
        EXPECT_NE(std::string(e.what()).find("not reflected"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace datatest
