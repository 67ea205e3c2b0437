/*
 * Applies JSON overrides to a small door prefab and checks which Gate fields end up changed. The
 * first test goes through a registered variant and Instantiate, where overrides have to land
 * before Awake runs; the second calls ApplyFieldOverrides on an already built tree and looks at
 * the problems it returns and logs. Both rely on the fixture having registered the types,
 * installed the override support and set the asset root first.
 */
#include <gtest/gtest.h>

#include "TestTypes.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/FieldOverrides.h"
#include "support/World.h"

namespace datatest {
namespace {

using engine::LogLevel;
using testing_support::World;

// Root "Door" with a Gate; children "Frame" (Gate) and "Frame/Hinge".
const engine::Prefab& DoorPrefab() {
    return engine::Prefab::Register("OverrideTestDoor", [] {
        GameObject* root = GameObject::Create("Door");
        root->AddComponent<Gate>();
        GameObject* frame = GameObject::Create("Frame", &root->transform());
        frame->AddComponent<Gate>();
        // Hinge gets no Gate on purpose: the second test needs a child that exists but cannot fill
        // a Ref<Gate>.
        GameObject::Create("Hinge", &frame->transform());
        return root;
    });
}

class FieldOverridesTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestTypes();
        engine::InstallFieldOverrides();
        engine::AssetDatabase::Current().SetRoot(Fixture("assets"));
    }
    World world;
};

TEST_F(FieldOverridesTest, VariantOverridesApplyBeforeAwake) {
    // At each level a key is either a component on that object or a child to descend into. "Gate"
    // changes the root's component, while "Frame" leads to the child, whose inner "Gate" changes
    // that one.
    const auto& variant = engine::Prefab::RegisterVariant("OverrideTestDoubleDoor", DoorPrefab(),
                                                          nlohmann::json::parse(R"({
        "Gate": {"value": 2, "door": "Multiply", "target": "Frame/Hinge", "partner": "Frame",
                 "counter": "Resources/Numbers/Ten"},
        "Frame": {"Gate": {"value": 5, "partner": "."}}
    })"));
    GameObject* door = Instantiate(variant);
    ASSERT_NE(door, nullptr);
    auto* gate = door->GetComponent<Gate>();
    auto* frameGate = door->transform().Find("Frame")->gameObject().GetComponent<Gate>();
    EXPECT_EQ(gate->value, 2);
    // Gate::Awake copies value into valueAtAwake. Overrides written after Awake would leave the
    // default 1 here, although value itself would still read 2.
    EXPECT_EQ(gate->valueAtAwake, 2);
    EXPECT_EQ(gate->door, DoorKind::Multiply);
    EXPECT_EQ(gate->target.Get(), door->transform().Find("Frame/Hinge"));
    EXPECT_EQ(gate->partner.Get(), frameGate);
    ASSERT_NE(gate->counter, nullptr);
    EXPECT_EQ(gate->counter->value, 10);
    EXPECT_EQ(frameGate->value, 5);
    EXPECT_EQ(frameGate->valueAtAwake, 5);
    EXPECT_EQ(frameGate->partner.Get(), gate);  // "." is the prefab root
    EXPECT_EQ(world.log().Count(LogLevel::Error), 0) << world.log().Dump();

    // The base prefab is untouched; per-instance overrides go on top.
    GameObject* plain = Instantiate(DoorPrefab(), Vector3(0), engine::QuaternionIdentity(), nullptr,
                                    nlohmann::json::parse(R"({"Gate": {"value": 9}})"));
    EXPECT_EQ(plain->GetComponent<Gate>()->value, 9);
    // Frame's Gate keeps its default 1, so neither the variant's 5 nor the root's 9 has reached
    // it.
    EXPECT_EQ(plain->transform().Find("Frame")->gameObject().GetComponent<Gate>()->value, 1);
}

TEST_F(FieldOverridesTest, ProblemsAreLoggedAndTheRestIsApplied) {
    GameObject* door = world.Build([] { return DoorPrefab().BuildUnder(nullptr, nullptr); });
    // Six entries are wrong and two are valid: the root's door "Divide" and Frame's value 7. The
    // valid ones sit beside bad ones, which shows that a problem does not stop its siblings from
    // being applied.
    const auto problems = engine::ApplyFieldOverrides(*door, nlohmann::json::parse(R"({
        "Gate": {"value": "x", "door": "Divide", "target": "NoChild", "partner": "Frame/Hinge"},
        "IntNumber": {"value": 1},
        "Window": {"Gate": {}},
        "Frame": {"Gate": {"value": 7}, "Hinge": {"Gate": {"value": 1}}}
    })"));
    std::vector<std::string> fields;
    for (const auto& p : problems) fields.push_back(p.field);
    // Keys are visited in JSON object order, which is sorted by name.
    EXPECT_EQ(fields, (std::vector<std::string>{"Frame/Hinge/Gate", "Gate.partner", "Gate.target",
                                                "Gate.value", "IntNumber", "Window"}));
    EXPECT_EQ(door->GetComponent<Gate>()->door, DoorKind::Divide);
    EXPECT_EQ(door->transform().Find("Frame")->gameObject().GetComponent<Gate>()->value, 7);
    EXPECT_TRUE(world.log().Contains(
        LogLevel::Error, "Overrides of 'Door': Gate.target: no child \"NoChild\" under 'Door'"));
    EXPECT_TRUE(world.log().Contains(
        LogLevel::Error,
        "Overrides of 'Door': Gate.partner: 'Hinge' has nothing to fill a Ref<Gate>"));
    EXPECT_TRUE(world.log().Contains(
        LogLevel::Error, "Overrides of 'Door': Window: 'Door' has no component type or child"));
    EXPECT_TRUE(world.log().Contains(LogLevel::Error,
                                     "Frame/Hinge/Gate: 'Hinge' has no component named \"Gate\""));
    // Six problems were returned, so this count also rules out one being logged twice.
    EXPECT_EQ(world.log().Count(LogLevel::Error), 6);
}

}  // namespace
}  // namespace datatest
