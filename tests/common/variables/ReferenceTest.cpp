/*
 * Checks how a reference resolves its value: from its own constant, from a shared variable, or
 * from a variable held in a component's field and found by name. A new reference starts in
 * constant mode, and SetType switches it. Reads and writes go to whichever source the mode
 * selects, so the tests watch both the reference and the variable behind it.
 */
#include <gtest/gtest.h>

#include "common/variables/FloatReference.h"
#include "common/variables/FloatVariable.h"
#include "common/variables/IntReference.h"
#include "platform/data/Reflect.h"
#include "support/World.h"

using namespace Ambergrid::Variables;
using engine::LogLevel;

namespace reftest {

// The reflected names are what a member lookup searches. The plain int is there so that a test can
// name a field that exists but holds no variable.
class Wallet : public engine::Behaviour {
public:
    FloatVariable* balance = nullptr;
    int count = 0;
    BILLFOLD_REFLECT(Wallet, balance, count)
};

}  // namespace reftest

namespace {

class ReferenceTest : public ::testing::Test {
protected:
    testing_support::World world;
    // Declared after the world, because members are initialised in order and the variable is
    // created with the engine already up.
    FloatVariable* variable = Variable::Create<FloatVariable>();
};

TEST_F(ReferenceTest, AConstantChangesOnlyTheReference) {
    FloatReference ref;
    ref.constantValue = 0.5f;
    // Set without notifying so that the variable stays clean; a dirty flag at the end could then
    // only come from the reference.
    variable->SetValueWithoutNotify(9.0f);
    ref.SetVariable(variable);  // held, but unused in constant mode

    EXPECT_EQ(ref.Value(), 0.5f);
    ref.SetValue(2.0f);
    EXPECT_EQ(ref.Value(), 2.0f);
    EXPECT_EQ(std::any_cast<float>(ref.GetValue()), 2.0f);
    EXPECT_EQ(variable->Value(), 9.0f);
    EXPECT_FALSE(variable->IsDirty());
}

TEST_F(ReferenceTest, AGlobalVariableIsReadAndWrittenThroughAndFallsBackWhenMissing) {
    FloatReference ref;
    ref.SetType(Reference::Type::GlobalVariable);
    ref.constantValue = 0.25f;
    ref.variable = variable;
    variable->SetValueWithoutNotify(3.0f);

    EXPECT_EQ(ref.Value(), 3.0f);
    ref.SetValue(4.0f);
    EXPECT_EQ(variable->Value(), 4.0f);
    EXPECT_TRUE(variable->IsDirty());

    ref.SetVariable(nullptr);
    EXPECT_EQ(ref.Value(), 0.25f);
    // Read twice on purpose: the count of 2 below shows that the message is logged on each read.
    EXPECT_EQ(ref.Value(), 0.25f);
    EXPECT_EQ(world.log().Count(
                  LogLevel::Info,
                  "Value reference of type Ambergrid::Variables::FloatReference is set to use a "
                  "variable which is null. Returning constant."),
              2);
}

TEST_F(ReferenceTest, AMemberVariableIsCollectedByFieldNameOnFirstUseAndKept) {
    engine::RegisterType<reftest::Wallet>("Wallet");  // lookups by run-time class need it
    auto* wallet = world.CreateWith<reftest::Wallet>("wallet");
    FloatReference ref;
    ref.SetType(Reference::Type::MemberVariable);
    ref.behaviour = wallet;
    ref.fieldName = "balance";

    // Empty at first access: the error names the fix, and the next read tries again.
    try {
        ref.Value();
        FAIL() << "expected a member-access error";
    } catch (const engine::MemberAccessError& e) {
        EXPECT_NE(std::string(e.what()).find("Initialise it when its component is created"),
                  std::string::npos);
    }
    wallet->balance = variable;
    variable->SetValueWithoutNotify(12.0f);
    EXPECT_EQ(ref.Value(), 12.0f);
    EXPECT_EQ(ref.GetVariable(), variable);

    // Kept, even when the field points elsewhere later.
    wallet->balance = Variable::Create<FloatVariable>();
    // The first successful read stored the variable, so this write reaches the old one and not the
    // field's new one.
    ref.SetValue(1.5f);
    EXPECT_EQ(variable->Value(), 1.5f);
    EXPECT_EQ(ref.GetVariable(), variable);

    // A failed lookup stores nothing, so one reference can go through an unknown field, a field
    // that is no variable, and no component at all.
    FloatReference missing;
    missing.SetType(Reference::Type::MemberVariable);
    missing.behaviour = wallet;
    missing.fieldName = "nothing";
    EXPECT_THROW(missing.Value(), engine::MemberAccessError);
    missing.fieldName = "count";
    EXPECT_THROW(missing.Value(), engine::InvalidCastError);
    missing.behaviour = nullptr;
    EXPECT_THROW(missing.Value(), engine::MemberAccessError);

    // A field of another variable class.
    IntReference wrongClass;
    wrongClass.SetType(Reference::Type::MemberVariable);
    wrongClass.behaviour = wallet;
    wrongClass.fieldName = "balance";
    EXPECT_THROW(wrongClass.Value(), engine::InvalidCastError);
}

}  // namespace
