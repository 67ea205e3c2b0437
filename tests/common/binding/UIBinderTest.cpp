/*
 * Checks the components that connect values to UI elements: a toggle bound to a bool in both
 * directions, setters that format values into a text, and a setter that eases an image's fill. The
 * scenes are wired inside Build, so references are in place before the first frame. The binder
 * reacts to changes from either side, while the setters show what is passed to them. The fill
 * setter works over several frames and disables itself once it arrives.
 */
#include <gtest/gtest.h>

#include "common/binding/ImageFillSetter.h"
#include "common/binding/TextSetter.h"
#include "common/binding/TextSetterMultiVar.h"
#include "common/binding/TwoWayToggleBinder.h"
#include "common/variables/BoolVariable.h"
#include "common/variables/FloatVariable.h"
#include "support/World.h"

namespace {

using Ambergrid::DataBinding::TwoWayToggleBinder;
using Ambergrid::UI::ImageFillSetter;
using Ambergrid::UI::TextSetter;
using Ambergrid::UI::TextSetterMultiVar;
using Ambergrid::Variables::BoolVariable;
using Ambergrid::Variables::Variable;

class UIBinderTest : public ::testing::Test {
protected:
    testing_support::World world;
};

TEST_F(UIBinderTest, TheToggleAndTheStoredValueAgreeWithAndWithoutNegate) {
    // Both settings run through the same steps, and the trace names the one that failed.
    for (bool negate : {false, true}) {
        SCOPED_TRACE(negate ? "negate" : "plain");
        auto* vibration = Variable::Create<BoolVariable>();
        vibration->SetValueWithoutNotify(true);
        engine::Toggle* toggle = nullptr;
        world.Build([&] {
            GameObject* go = world.Create("Vibration");
            toggle = go->AddComponent<engine::Toggle>();
            auto* binder = go->AddComponent<TwoWayToggleBinder>();
            binder->toggle = toggle;
            binder->negate = negate;
            binder->data.SetVariable(vibration);
        });
        world.Step();
        // The toggle always shows the stored value, negated with negate.
        auto agree = [&] { return toggle->isOn() == (vibration->Value() != negate); };
        EXPECT_TRUE(agree()) << "after the first frame";

        // The write-back has to undo the negation: with negate, a stored true shows as off, and
        // switching the toggle on stores false.
        toggle->SetIsOn(!toggle->isOn());  // the user flips it
        EXPECT_TRUE(agree()) << "after the user's flip";
        EXPECT_EQ(vibration->Value(), !negate ? toggle->isOn() : !toggle->isOn());

        vibration->SetValue(!vibration->Value());  // code changes the value
        EXPECT_TRUE(agree()) << "after a change in code";
        const bool shown = toggle->isOn();
        // Setting the state it already has must not reach the binder, or an unchanged toggle could
        // write to the variable.
        toggle->SetIsOn(shown);  // no change, no notification
        EXPECT_TRUE(agree());
    }
}

TEST_F(UIBinderTest, TheToggleStopsWritingWhenTheBinderIsDisabled) {
    auto* music = Variable::Create<BoolVariable>();
    TwoWayToggleBinder* binder = nullptr;
    engine::Toggle* toggle = world.Build([&] {
        GameObject* go = world.Create("Music");
        auto* t = go->AddComponent<engine::Toggle>();
        binder = go->AddComponent<TwoWayToggleBinder>();
        binder->toggle = t;
        binder->data.SetVariable(music);
        return t;
    });
    world.Step();
    binder->SetEnabled(false);
    // With the binder disabled the flip is not stored, so toggle and variable now disagree.
    toggle->SetIsOn(!music->Value());
    EXPECT_NE(toggle->isOn(), music->Value());
    // On enabling, the stored value wins: the flip made in between is dropped and not saved.
    binder->SetEnabled(true);
    EXPECT_EQ(toggle->isOn(), music->Value()) << "enabling shows the value again";
}

TEST_F(UIBinderTest, TextSettersFormatTheirValues) {
    // The Text is added before the setter, which picks it up from its own object without being
    // told.
    TextSetter* setter = world.Build([&] {
        GameObject* go = world.Create("Label");
        go->AddComponent<engine::Text>();
        return go->AddComponent<TextSetter>();
    });
    auto* text = setter->GetComponent<engine::Text>();
    ASSERT_EQ(setter->uiElement, text) << "found on the same object";
    setter->SetText(2.5f);
    EXPECT_EQ(text->text(), "2.5");
    setter->SetText(true);
    EXPECT_EQ(text->text(), "True");
    // A string literal converts to bool more readily than to std::string, so this also guards
    // against the text "True" appearing here.
    setter->SetText("plain");
    EXPECT_EQ(text->text(), "plain");
    setter->format = "{0:N0} $";
    setter->SetText(12345);
    EXPECT_EQ(text->text(), "12,345 $");

    TextSetterMultiVar* multi = world.Build([&] {
        GameObject* go = world.Create("Progress");
        go->AddComponent<engine::Text>();
        return go->AddComponent<TextSetterMultiVar>();
    });
    auto* progress = multi->GetComponent<engine::Text>();
    multi->SetFirst(3);
    EXPECT_EQ(progress->text(), "3") << "no format: the value just set";
    multi->format = "{0}/{1}";
    // The setter remembers each slot, so this call shows the earlier 3 next to the new 10. Setting
    // the format alone is not followed by a check; each text is read after a new value.
    multi->SetSecond(10);
    EXPECT_EQ(progress->text(), "3/10");
    multi->SetFirst(4);
    EXPECT_EQ(progress->text(), "4/10");
}

TEST_F(UIBinderTest, AFillSetterEasesToItsTargetAndSwitchesOff) {
    ImageFillSetter* fill = world.Build([&] {
        GameObject* go = world.Create("Bar");
        go->AddComponent<engine::Image>()->SetFillAmount(0.0f);
        auto* setter = go->AddComponent<ImageFillSetter>();
        setter->maxValue.constantValue = 10.0f;
        return setter;
    });
    auto* image = fill->GetComponent<engine::Image>();
    // The fill and the target are both 0, so the first frame finds nothing to do and the setter
    // switches itself off.
    world.Step();
    EXPECT_FALSE(fill->enabled()) << "already at its target";

    // 5 of a maximum of 10 is a target of 0.5. The new value also switches the setter back on.
    fill->SetValue(5.0f);
    EXPECT_TRUE(fill->enabled());
    EXPECT_EQ(fill->targetVal, 0.5f);
    world.Step();
    EXPECT_NEAR(image->fillAmount(), 0.25f, 1e-6f) << "lerp factor 30 / 60";
    int frames = 1;
    // Each frame halves the remaining distance: 0.25, 0.125 and so on, falling below 0.001 at the
    // ninth frame. The limit of 100 ends the loop should the fill never arrive.
    while (fill->enabled() && frames < 100) {
        world.Step();
        ++frames;
    }
    EXPECT_FALSE(fill->enabled());
    EXPECT_NEAR(image->fillAmount(), 0.5f, 0.001f);
    EXPECT_LT(frames, 15);

    // 50 / 10 would be 5, but a fill cannot exceed 1.
    fill->SetValue(50.0f);
    EXPECT_EQ(fill->targetVal, 1.0f) << "clamped";
    // 50 is above the new maximum of 4 as well, so the target stays 1.
    fill->SetMaxValue(4.0f);
    EXPECT_EQ(fill->maxValue.Value(), 4.0f);
    EXPECT_EQ(fill->targetVal, 1.0f);
}

TEST_F(UIBinderTest, AFillSetterCanDriveAShaderProperty) {
    auto* material = engine::CreateInstance<engine::Material>();
    ImageFillSetter* fill = world.Build([&] {
        GameObject* go = world.Create("Bar");
        go->AddComponent<engine::Image>()->SetMaterial(material);
        auto* setter = go->AddComponent<ImageFillSetter>();
        // In this mode the eased value goes to the "_Fill" property of the image's material
        // instead of the image itself.
        setter->mode = ImageFillSetter::Mode::CustomShader;
        setter->maxValue.constantValue = 1.0f;
        return setter;
    });
    fill->SetValue(0.0f);
    // 60 frames are plenty for the halving steps to arrive, after which the setter is off again.
    world.StepSeconds(1.0f);
    EXPECT_FALSE(fill->enabled());
    EXPECT_NEAR(material->GetFloat("_Fill"), 0.0f, 0.001f);
    EXPECT_EQ(fill->GetComponent<engine::Image>()->fillAmount(), 1.0f)
        << "the image's own fill is left alone";
}

}  // namespace
