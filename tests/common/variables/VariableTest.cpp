/*
 * Checks named values that are authored as JSON assets, found by the hash of their name and, when
 * bound, kept as text in the preference store. A test writes its assets, starts a fresh engine on
 * them and calls Variable::Initialize, which fills the lookup table and reads the stored texts.
 * SetValue and the arithmetic methods mark a variable dirty and announce it, and SavePrefs writes
 * the dirty bound ones. Calling Start again plays a restart, after which earlier variable pointers
 * must be looked up anew.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "VariableFixture.h"
#include "common/events/EventExtensions.h"
#include "common/variables/AnimationCurveReference.h"
#include "common/variables/BoolVariable.h"
#include "common/variables/ColorVariable.h"
#include "common/variables/DoubleVariable.h"
#include "common/variables/FloatReference.h"
#include "common/variables/FloatVariable.h"
#include "common/variables/IntVariable.h"
#include "common/variables/LongVariable.h"
#include "common/variables/SpriteVariable.h"
#include "common/variables/StringVariable.h"
#include "common/variables/Var.h"
#include "common/variables/VariablesModule.h"
#include "common/variables/Vector3Variable.h"
#include "platform/data/Resources.h"

using namespace Ambergrid::Variables;
using Ambergrid::Runtime::Variables::ValueChangedEvent;
using engine::LogLevel;
using nlohmann::json;

namespace variabletest {

// An authored asset with a reference field, as tuning data would have.
class Tuning : public engine::DataAsset {
public:
    // Reflected so that the asset loader can fill the reference from JSON, mode and variable path
    // included.
    FloatReference delay;
    BILLFOLD_REFLECT(Tuning, delay)
};

}  // namespace variabletest

namespace {

// Counts the announcements of one variable.
template <class T>
struct Announcements {
    std::vector<T> values;
    void On(ValueChangedEvent<T>& evt) { values.push_back(evt.value); }
    void Follow(TypedVariable<T>* variable) {
        // The listener is registered by this object's address, so it has to stay in place for as
        // long as the variable may announce.
        Events::EventExtensions::AddListener(variable, this, &Announcements::On);
    }
};

class VariableTest : public variabletest::VariableFixture {};

// An in-memory store that counts flushes.
class CountingStore : public engine::PrefsStore {
public:
    int saves = 0;
    // Counts the call, then leaves the work and the result to the base store.
    bool Save() override {
        ++saves;
        return PrefsStore::Save();
    }
};

TEST(NameToHashTest, HashesUtf16CodeUnitsWithWrapping) {
    struct Case {
        const char* name;
        std::int32_t hash;
    };
    // The hash starts at 23 and takes h * 31 + unit for each UTF-16 unit, wrapping at 32 bits.
    // "abc" runs 23, 810, 25208, 781547. The two-byte UTF-8 text is the single unit 233, giving
    // 713 + 233 = 946, while the four-byte one is a surrogate pair and takes two rounds.
    for (const Case c : {Case{"", 23}, Case{"abc", 781547}, Case{"ActiveMoneyIndex", -745762353},
                         Case{"\xC3\xA9", 946}, Case{"\xF0\x9F\x98\x80", 1795002}}) {
        EXPECT_EQ(Variable::NameToHash(c.name), c.hash) << c.name;
    }
}

TEST_F(VariableTest, ABoundIntSavedAsFiveIsLoadedAfterARestart) {
    Asset("Coins", {{"type", "IntVariable"}, {"bindToPrefs", true}, {"editorValue", 1}});
    Start();
    Variable::Initialize();
    auto* coins = Var::Get<IntVariable>("Coins");
    ASSERT_NE(coins, nullptr);
    // The key is a prefix plus the decimal hash of the name, so renaming an asset makes it lose
    // its stored value.
    EXPECT_EQ(coins->PrefsKey(), "Variable_723757611");
    // Nothing is stored under the key yet, so the value comes from editorValue.
    EXPECT_EQ(coins->Value(), 1);

    coins->SetValue(5);
    EXPECT_TRUE(coins->IsDirty());
    Variable::SavePrefs();
    EXPECT_FALSE(coins->IsDirty());
    EXPECT_EQ(engine::PlayerPrefs::GetString("Variable_723757611"), "5");

    Start();  // a new launch reading the same preference file
    Variable::Initialize();
    // Looked up again because the earlier pointer belongs to the engine that Start has replaced.
    EXPECT_EQ(Var::Get<IntVariable>("Coins")->Value(), 5);
    EXPECT_EQ(Var::GetVal<int>("Coins", -1), 5);
}

TEST_F(VariableTest, OnlyRealChangesMarkDirtyAndAnnounce) {
    Asset("Speed", {{"type", "FloatVariable"}, {"editorValue", 2.5}});
    Start();
    // Loaded before Initialize so that the listener is already attached when the starting value is
    // announced.
    auto* speed = engine::Resources::Load<FloatVariable>("Variables/Speed");
    ASSERT_NE(speed, nullptr) << world().log().Dump();
    Announcements<float> heard;
    heard.Follow(speed);

    Variable::Initialize();
    EXPECT_EQ(heard.values, (std::vector<float>{2.5f}));  // the loaded value, once
    EXPECT_FALSE(speed->IsDirty());

    // Assigning the value it already has is no change: no announcement and no dirty mark.
    speed->SetValue(2.5f);
    EXPECT_EQ(heard.values.size(), 1u);
    EXPECT_FALSE(speed->IsDirty());

    speed->Add(1.0f);
    speed->Multiply(2.0f);
    speed->Negate();
    // From 2.5, adding 1 gives 3.5, doubling gives 7 and negating gives -7, with one announcement
    // per step.
    EXPECT_EQ(heard.values, (std::vector<float>{2.5f, 3.5f, 7.0f, -7.0f}));
    EXPECT_TRUE(speed->IsDirty());

    // The silent set adds no announcement; InvokeModified then announces the current value, which
    // makes five so far.
    speed->SetValueWithoutNotify(1.0f);
    speed->InvokeModified();
    EXPECT_EQ(speed->editorValue, 1.0f);
    EXPECT_EQ(heard.values.back(), 1.0f);

    // NaN equals NaN here, so it is announced once, not on every assignment.
    speed->SetValue(std::numeric_limits<float>::quiet_NaN());
    speed->SetValue(std::numeric_limits<float>::quiet_NaN());
    // Five before, plus one for the first NaN. A plain comparison would find NaN unequal to itself
    // and announce the second one too.
    EXPECT_EQ(heard.values.size(), 6u);
}

TEST_F(VariableTest, StoredTextsThatDoNotReadAsExpected) {
    // The three stored texts below each test another outcome: one that reads as false, one that is
    // no number, and one with too few parts.
    Asset(
        "Sound",
        {{"type", "BoolVariable"}, {"bindToPrefs", true}, {"editorValue", true}, {"value", true}});
    Asset(
        "Ratio",
        {{"type", "FloatVariable"}, {"bindToPrefs", true}, {"editorValue", 1.0}, {"value", 0.75}});
    Asset("Tint",
          {{"type", "ColorVariable"}, {"bindToPrefs", true}, {"value", {0.5, 0.5, 0.5, 1.0}}});
    Start();
    // The texts must be in the store before Initialize runs, since that is when bound variables
    // read them.
    engine::PlayerPrefs::SetString("Variable_" + std::to_string(Variable::NameToHash("Sound")),
                                   "True");
    engine::PlayerPrefs::SetString("Variable_" + std::to_string(Variable::NameToHash("Ratio")),
                                   "fast");
    engine::PlayerPrefs::SetString("Variable_" + std::to_string(Variable::NameToHash("Tint")),
                                   "1&0&0");
    engine::PlayerPrefs::Save();

    Variable::Initialize();

    EXPECT_FALSE(Var::Get<BoolVariable>("Sound")->Value());  // only "1" is true
    auto* ratio = Var::Get<FloatVariable>("Ratio");
    EXPECT_EQ(ratio->Value(), 0.75f);  // keeps the value it was loaded with
    // A failed read leaves the variable clean, so the first SavePrefs below does not overwrite the
    // text it could not read.
    EXPECT_FALSE(ratio->IsDirty());
    EXPECT_EQ(Var::Get<ColorVariable>("Tint")->Value(), engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(world().log().Count(LogLevel::Error,
                                  "Variable_" + std::to_string(Variable::NameToHash("Ratio")) +
                                      " (Ratio): \"fast\" is not a float"),
              1);
    EXPECT_EQ(world().log().CountContaining(LogLevel::Error, "\"1&0&0\" has 3 parts"), 1);

    Variable::SavePrefs();
    EXPECT_EQ(
        engine::PlayerPrefs::GetString("Variable_" + std::to_string(Variable::NameToHash("Ratio"))),
        "fast");
    // A real change marks it dirty, and only then does saving replace the unreadable text.
    ratio->SetValue(0.5f);
    Variable::SavePrefs();
    EXPECT_EQ(
        engine::PlayerPrefs::GetString("Variable_" + std::to_string(Variable::NameToHash("Ratio"))),
        "0.5");
}

TEST_F(VariableTest, TheFirstOfTwoSameNamedVariablesKeepsTheHash) {
    // The name is the last part of the path, so both files are called Coins and hash alike. The
    // one under A is registered and the second is reported and left out.
    Asset("A/Coins", {{"type", "IntVariable"}, {"editorValue", 1}});
    Asset("B/Coins", {{"type", "IntVariable"}, {"editorValue", 2}});
    Asset("Shop/ActiveMoneyIndex", {{"type", "IntVariable"}, {"editorValue", 3}});
    Start();
    Variable::Initialize();

    EXPECT_EQ(world().log().Count(LogLevel::Info, "Variables already contain name Coins"), 1);
    EXPECT_EQ(Var::Get<IntVariable>("Coins")->Value(), 1);
    EXPECT_EQ(Var::Get<IntVariable>("ActiveMoneyIndex"),
              engine::Resources::Load<IntVariable>("Variables/Shop/ActiveMoneyIndex"));
    auto* module = Ambergrid::Modules::VariablesModule::Instance();
    // Three assets but two entries, as the second Coins was turned away. None is bound, so the
    // list of preference variables stays empty.
    EXPECT_EQ(module->variables.size(), 2u);
    EXPECT_TRUE(module->prefsVariables.empty());
    EXPECT_TRUE(Var::Get<IntVariable>("ActiveMoneyIndex")->neverUnload());
    EXPECT_TRUE(Var::Get<IntVariable>("ActiveMoneyIndex")->surviveSceneLoads());
}

TEST_F(VariableTest, LookupsThatMissOrAskForTheWrongType) {
    Asset("Speed", {{"type", "FloatVariable"}, {"editorValue", 4.0}});
    Start();
    // The out form never initialises.
    float out = 1.0f;
    // A miss returns false and also overwrites the output with zero, so a default placed there
    // beforehand is lost.
    EXPECT_FALSE(Var::GetVal<float>("Speed", &out));
    EXPECT_EQ(out, 0.0f);
    EXPECT_FALSE(Ambergrid::Modules::VariablesModule::HasInstance());

    EXPECT_EQ(Var::Get<IntVariable>("Missing"), nullptr);  // initialises on the way
    EXPECT_EQ(world().log().Count(LogLevel::Error, "Variable is not loaded."), 1);
    EXPECT_EQ(world().log().Count(LogLevel::Warning, "Variable is not loaded, returning null"), 1);
    world().log().Clear();
    // The extra argument silences the error but not the warning.
    EXPECT_EQ(Var::Get<IntVariable>("Missing", true), nullptr);
    EXPECT_EQ(world().log().Count(LogLevel::Error), 0);
    EXPECT_EQ(world().log().Count(LogLevel::Warning, "Variable is not loaded, returning null"), 1);
    // Get throws on a type mismatch, while GetVal below logs it and returns the fallback.
    EXPECT_THROW(Var::Get<IntVariable>("Speed"), engine::InvalidCastError);

    world().log().Clear();
    EXPECT_EQ(Var::GetVal<int>("Speed", 7), 7);
    EXPECT_EQ(world().log().Count(LogLevel::Info,
                                  "Variable Speed is of type float while the requested type is "
                                  "int. Returning fallback value."),
              1);
    EXPECT_EQ(Var::GetVal<float>("Speed", 0.0f), 4.0f);
    EXPECT_EQ(Var::GetVal<int>("Missing", 9), 9);
    int wrong = 3;
    // A mismatch is treated like a miss here: false, with the output set to zero.
    EXPECT_FALSE(Var::GetVal<int>("Speed", &wrong));
    EXPECT_EQ(wrong, 0);
    EXPECT_TRUE(Var::GetVal<float>("Speed", &out));
    EXPECT_EQ(out, 4.0f);
    EXPECT_EQ(world().log().Count(LogLevel::Info), 1);  // the out forms never log

    auto* empty = Variable::Create<SpriteVariable>();
    EXPECT_EQ(empty->GetValue<engine::Sprite*>(static_cast<engine::Sprite*>(nullptr)), nullptr);
    EXPECT_EQ(world().log().CountContaining(LogLevel::Info, "requested type is engine::Sprite*"),
              1);
}

TEST_F(VariableTest, SavingWritesOnlyDirtyBoundVariablesAndAlwaysFlushes) {
    Asset("Bound",
          {{"type", "IntVariable"}, {"bindToPrefs", true}, {"editorValue", 4}, {"value", 4}});
    Asset("Loose", {{"type", "IntVariable"}, {"editorValue", 1}});
    Start();
    auto counting = std::make_shared<CountingStore>();
    // Installed before Initialize so that loading and saving both use the counting store.
    engine::PlayerPrefs::Use(counting);
    Variable::Initialize();
    const std::string boundKey = "Variable_" + std::to_string(Variable::NameToHash("Bound"));
    const std::string looseKey = "Variable_" + std::to_string(Variable::NameToHash("Loose"));

    Variable::SavePrefs();
    EXPECT_EQ(counting->saves, 1);                        // flushed with nothing to write
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(boundKey));  // still the editor value: never written

    Var::Get<IntVariable>("Loose")->SetValue(8);
    Var::Get<IntVariable>("Bound")->SetValue(9);
    Variable::SavePrefs();
    // Both variables were dirty, but the unbound one never reaches the store.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(looseKey));
    EXPECT_EQ(engine::PlayerPrefs::GetString(boundKey), "9");

    // Initialising again reloads: unsaved changes fall back.
    Var::Get<IntVariable>("Bound")->SetValue(10);
    Var::Get<IntVariable>("Loose")->SetValue(11);
    Variable::Initialize();
    // Bound returns to 9, the last saved text, and Loose to its authored 1.
    EXPECT_EQ(Var::Get<IntVariable>("Bound")->Value(), 9);
    EXPECT_EQ(Var::Get<IntVariable>("Loose")->Value(), 1);
}

TEST_F(VariableTest, TextFormsOfEveryBindableType) {
    Start();
    struct FloatCase {
        float value;
        const char* text;
        bool roundTrips = true;  // seven digits cannot hold every float
    };
    auto* f = Variable::Create<FloatVariable>();
    // Seven significant digits are written. 1234567 just fits, while eight digits are rounded and
    // take an exponent. Small numbers switch to an exponent between 0.0001 and 0.00001, and
    // negative zero loses its sign.
    for (const FloatCase c :
         {FloatCase{1.5f, "1.5"}, FloatCase{0.1f, "0.1"}, FloatCase{-2.25f, "-2.25"},
          FloatCase{1234567.0f, "1234567"}, FloatCase{12345678.0f, "1.234568E+07", false},
          FloatCase{1e7f, "1E+07"}, FloatCase{0.0001f, "0.0001"}, FloatCase{1e-5f, "1E-05"},
          FloatCase{-0.0f, "0"}, FloatCase{std::numeric_limits<float>::infinity(), "Infinity"},
          FloatCase{-std::numeric_limits<float>::infinity(), "-Infinity"},
          FloatCase{std::numeric_limits<float>::quiet_NaN(), "NaN"}}) {
        f->SetValueWithoutNotify(c.value);
        EXPECT_EQ(f->Serialize(), c.text);
        f->Deserialize(c.text);
        if (std::isnan(c.value)) {
            // NaN is unequal to itself, so it needs its own check.
            EXPECT_TRUE(std::isnan(f->Value()));
        } else if (!c.roundTrips) {
            // 12345678 was written as 1.234568E+07, which reads back as 12345680.
            EXPECT_EQ(f->Value(), 12345680.0f);
        } else {
            EXPECT_EQ(f->Value(), c.value) << c.text;
        }
    }
    // Refused are a missing number, trailing letters, a second point, an exponent without digits,
    // a double sign, an inner blank, a leading comma and a number beyond the range of float.
    for (const char* bad : {"", "abc", "1.2.3", "1e", "--1", "1 2", ",5", "1e99"}) {
        EXPECT_THROW(f->Deserialize(bad), engine::FormatError) << '"' << bad << '"';
    }
    // Too small to hold reads as zero, as a float parse rounds it; too large stays an error.
    for (const char* tiny : {"1e-50", "-1E-46", "0.0001e-400"}) {
        // Reset to 1 so that the zero below must come from the parse and not from the previous
        // round.
        f->SetValueWithoutNotify(1.0f);
        f->Deserialize(tiny);
        EXPECT_EQ(f->Value(), 0.0f) << tiny;
    }
    // Blanks around the number and commas between digits are accepted.
    f->Deserialize("  1,234.5 ");
    EXPECT_EQ(f->Value(), 1234.5f);
    f->Deserialize("+3E2");
    EXPECT_EQ(f->Value(), 300.0f);

    auto* d = Variable::Create<DoubleVariable>();
    d->SetValueWithoutNotify(1.0 / 3.0);
    // Doubles are written with fifteen significant digits. 123456789012345 has exactly fifteen and
    // stays plain, while 1e15 would need sixteen and takes an exponent.
    EXPECT_EQ(d->Serialize(), "0.333333333333333");
    d->SetValueWithoutNotify(123456789012345.0);
    EXPECT_EQ(d->Serialize(), "123456789012345");
    d->SetValueWithoutNotify(1e15);
    EXPECT_EQ(d->Serialize(), "1E+15");
    // The same rule as for floats, at the limits of double: too small becomes zero, too large
    // throws.
    d->Deserialize("1e-400");
    EXPECT_EQ(d->Value(), 0.0);
    EXPECT_THROW(d->Deserialize("1e400"), engine::FormatError);

    auto* i = Variable::Create<IntVariable>();
    i->SetValueWithoutNotify(-42);
    EXPECT_EQ(i->Serialize(), "-42");
    i->Deserialize(" +17 ");
    EXPECT_EQ(i->Value(), 17);
    // Whole numbers allow no fraction, and 2147483648 is one more than a 32-bit int can hold.
    for (const char* bad : {"4.2", "2147483648", "x", "+-1", ""}) {
        EXPECT_THROW(i->Deserialize(bad), engine::FormatError) << '"' << bad << '"';
    }
    // The failed reads left the last good value in place.
    EXPECT_EQ(i->Value(), 17);

    auto* l = Variable::Create<LongVariable>();
    // Widened before the shift, because shifting a 32-bit int by 40 is undefined.
    l->SetValueWithoutNotify(std::int64_t{1} << 40);
    EXPECT_EQ(l->Serialize(), "1099511627776");
    l->Add(-1);
    EXPECT_EQ(l->Value(), (std::int64_t{1} << 40) - 1);

    auto* b = Variable::Create<BoolVariable>();
    b->SetValue(true);
    EXPECT_EQ(b->Serialize(), "1");
    b->Negate();
    EXPECT_EQ(b->Serialize(), "0");

    auto* c = Variable::Create<ColorVariable>();
    c->SetValue(engine::Color(1.0f, 0.5f, 0.25f, 1.0f));
    EXPECT_EQ(c->Serialize(), "1&0.5&0.25&1");
    c->Multiply(engine::Color(0.5f, 0.5f, 2.0f, 1.0f));
    c->Add(engine::Color(1.0f, 0.0f, 0.0f, 0.5f));
    // Multiplying by component gives (0.5, 0.25, 0.5, 1), and adding then gives (1.5, 0.25, 0.5,
    // 1.5).
    EXPECT_EQ(c->Value(), engine::Color(1.5f, 0.25f, 0.5f, 1.5f));  // no clamping
    // Parts after the fourth are ignored, whereas too few parts are an error.
    c->Deserialize("0&0.1&0.2&0.3&extra");
    EXPECT_EQ(c->Value(), engine::Color(0.0f, 0.1f, 0.2f, 0.3f));
    EXPECT_THROW(c->Deserialize("0&0.1&x&0.3"), engine::FormatError);
    // The third part failed, yet the first two were not applied either: a colour changes as a
    // whole or not at all.
    EXPECT_EQ(c->Value(), engine::Color(0.0f, 0.1f, 0.2f, 0.3f));

    auto* v = Variable::Create<Vector3Variable>();
    v->SetValue(engine::Vector3(1.0f, -2.0f, 3.5f));
    EXPECT_EQ(v->Serialize(), "1&-2&3.5");
    v->Deserialize("4&5&6");
    EXPECT_EQ(v->Value(), engine::Vector3(4.0f, 5.0f, 6.0f));

    auto* s = Variable::Create<StringVariable>();
    // Text is stored as it is, so an ampersand does not split it as it does for colours and
    // vectors.
    s->Deserialize("h\xC3\xA9llo&x");
    EXPECT_EQ(s->Serialize(), "h\xC3\xA9llo&x");

    // Variables made in code are unnamed, outside the table and unbound.
    EXPECT_EQ(s->hash, 23);
    EXPECT_FALSE(s->bindToPrefs);
    EXPECT_EQ(Variable::Create<SpriteVariable>()->CanBeBoundToPrefs(), false);
    EXPECT_THROW(s->SetValueAsObject(std::any(5)), engine::InvalidCastError);
    // Wrapped as std::string because std::any would hold a bare literal as a const char pointer.
    s->SetValueAsObject(std::any(std::string("set")));
    EXPECT_EQ(std::any_cast<std::string>(s->GetValueAsObject()), "set");
}

TEST_F(VariableTest, IntegerArithmeticAnnouncesAndWraps) {
    Start();
    auto* n = Variable::Create<IntVariable>();
    auto* step = Variable::Create<IntVariable>();
    step->SetValueWithoutNotify(3);
    Announcements<std::int32_t> heard;
    heard.Follow(n);

    n->Add(2);
    n->Add(*step);
    n->Multiply(*step);
    n->Negate();
    n->Multiply(0);
    // From 0: add 2, add 3 for 5, times 3 for 15, negate for -15, times 0 for 0.
    EXPECT_EQ(heard.values, (std::vector<std::int32_t>{2, 5, 15, -15, 0}));

    n->SetValue(std::numeric_limits<std::int32_t>::max());
    // One past the largest int wraps to the smallest. Negating that wraps back to itself, as its
    // positive counterpart does not fit.
    n->Add(1);
    EXPECT_EQ(n->Value(), std::numeric_limits<std::int32_t>::min());
    n->Negate();
    EXPECT_EQ(n->Value(), std::numeric_limits<std::int32_t>::min());
    const int asInt = *n;  // reads like the value
    EXPECT_EQ(asInt, std::numeric_limits<std::int32_t>::min());
}

TEST_F(VariableTest, ReferencesAreAuthoredInAssetsByModeAndVariablePath) {
    Asset("Speed", {{"type", "FloatVariable"}, {"editorValue", 6.5}});
    const auto tuningFile = assetRoot() / "Resources" / "Tuning.json";
    // Written directly because Asset only writes below Variables. The stream is a temporary, so
    // the file is closed at the end of the statement, before the engine loads it.
    std::ofstream(tuningFile) << json{{"type", "Tuning"},
                                      {"delay",
                                       {{"m_type", "GlobalVariable"},
                                        {"constantValue", 1.0},
                                        {"variable", "Resources/Variables/Speed"}}}}
                                     .dump();
    Start();
    // Start registers only the variable types, so this one has to be known before the loader meets
    // its type name.
    engine::RegisterType<variabletest::Tuning>("Tuning");
    Variable::Initialize();

    auto* tuning = engine::Resources::Load<variabletest::Tuning>("Tuning");
    ASSERT_NE(tuning, nullptr);
    EXPECT_EQ(tuning->delay.type(), Reference::Type::GlobalVariable);
    EXPECT_EQ(tuning->delay.GetVariable(), Var::Get<FloatVariable>("Speed"));
    // The constant is 1 and the variable 6.5, so the result shows which of them was read.
    EXPECT_EQ(tuning->delay.Value(), 6.5f);
    EXPECT_EQ(world().log().Count(LogLevel::Error), 0) << world().log().Dump();
}

}  // namespace

namespace {

// A curve variable is read from its asset like any field, evaluates as
// authored, and is never offered for binding nor read from text.
TEST_F(VariableTest, ACurveVariableIsAuthoredNotBindable) {
    using Ambergrid::Variables::AnimationCurveVariable;
    using Ambergrid::Variables::AnimationCurveReference;
    // Leaving the first key and entering the second, the tangent is 2, which is also the slope
    // between them. The segment is therefore a straight line, and 0.5 evaluates to 1.
    Asset("Swell", {{"type", "AnimationCurveVariable"},
                    {"editorValue",
                     {{"keys",
                       {{{"time", 0.0}, {"value", 0.0}, {"inTangent", 0.0}, {"outTangent", 2.0}},
                        {{"time", 1.0}, {"value", 2.0}, {"inTangent", 2.0}, {"outTangent", 0.0}}}}}}});
    Start();
    auto* swell = engine::Resources::Load<AnimationCurveVariable>("Variables/Swell");
    ASSERT_NE(swell, nullptr) << world().log().Dump();
    Variable::Initialize();
    EXPECT_FALSE(swell->CanBeBoundToPrefs());
    ASSERT_EQ(swell->Value().keys.size(), 2u);
    EXPECT_FLOAT_EQ(swell->Value().Evaluate(0.5f), 1.0f);
    // The text form gives only the number of keys, so there is nothing to rebuild a curve from,
    // and reading one throws.
    EXPECT_EQ(swell->Serialize(), "2 keys");
    EXPECT_THROW(swell->Deserialize("0,0"), engine::FormatError);

    AnimationCurveReference reference;
    reference.SetType(Ambergrid::Variables::Reference::Type::GlobalVariable);
    reference.variable = swell;
    EXPECT_FLOAT_EQ(reference.Value().Evaluate(1.0f), 2.0f);
}

}  // namespace
