/*
 * Checks that a text label is filled letter by letter, one letter per 0.03 s, by a Typewriter on
 * the same object. SetText only starts the writing; the letters appear as the world steps, so each
 * test alternates between stepping and reading the label. The cases cover restarting, disabling,
 * empty, null and multi-byte input, and the debug flag that replays the label's own text.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/fade/Typewriter.h"
#include "support/World.h"

namespace {

using Ambergrid::Runtime::UI::Typewriter;
using testing_support::World;

class TypewriterTest : public ::testing::Test {
protected:
    // The label starts with "old", so a test can tell text that was left alone from text that was
    // cleared.
    void SetUp() override {
        writer = world.Build([&] {
            GameObject* go = world.Create("Label");
            go->AddComponent<engine::RectTransform>();
            label = go->AddComponent<engine::Text>();
            label->SetText("old");
            return go->AddComponent<Typewriter>();
        });
    }

    World world;
    engine::Text* label = nullptr;
    Typewriter* writer = nullptr;
};

TEST_F(TypewriterTest, WritesOneLetterPerDelay) {
    writer->SetText("abc");
    // Frames of 1/60 s: what shows after each one.
    const char* const shown[] = {"old", "a", "a", "ab", "ab", "abc", "abc"};
    for (int frame = 0; frame < 7; ++frame) {
        world.Step();
        EXPECT_EQ(label->text(), shown[frame]) << "at " << (frame + 1) / 60.0f << " s";
    }
}

TEST_F(TypewriterTest, LettersArriveAtMultiplesOfTheDelay) {
    // Steps of 1 ms narrow each arrival down to within 2 ms of 0.03, 0.06 and 0.09 s, which 1/60 s
    // frames are too coarse to show.
    World fine(1, 0.001f);
    auto* text = fine.Build([&] {
        GameObject* go = fine.Create("Label");
        go->AddComponent<engine::RectTransform>();
        return go->AddComponent<engine::Text>();
    });
    auto* w = fine.Build([&] { return text->gameObject().AddComponent<Typewriter>(); });
    w->SetText("xyz");
    struct Case {
        float at;
        const char* expected;
    };
    float elapsed = 0.0f;
    for (const Case c : {Case{0.028f, ""}, Case{0.032f, "x"}, Case{0.058f, "x"}, Case{0.062f, "xy"},
                         Case{0.088f, "xy"}, Case{0.092f, "xyz"}}) {
        // The case times are absolute, so only the difference since the last one is stepped.
        fine.StepSeconds(c.at - elapsed);
        elapsed = c.at;
        EXPECT_EQ(text->text(), c.expected) << "at " << c.at;
    }
}

TEST_F(TypewriterTest, ASecondTextRestartsFromItsFirstLetter) {
    writer->SetText("abcdef");
    world.Step(4);
    ASSERT_EQ(label->text(), "ab");
    // The new text waits a full delay of its own: one frame (0.017 s) is too short, the second
    // (0.033 s) brings its first letter.
    writer->SetText("XY");
    world.Step(1);
    EXPECT_EQ(label->text(), "ab") << "kept until the first letter of the new text";
    world.Step(1);
    EXPECT_EQ(label->text(), "X");
    world.Step(10);
    EXPECT_EQ(label->text(), "XY");
}

TEST_F(TypewriterTest, EmptyTextKeepsThePreviousContentAndNullIsRefused) {
    writer->SetText("");
    world.Step(5);
    EXPECT_EQ(label->text(), "old");
    // Null is refused by the call itself, so no frame has to run before the exception arrives.
    try {
        writer->SetText(static_cast<const char*>(nullptr));
        FAIL() << "expected an error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Parameter 'text' cannot be null!");
    }
}

// Disabling ends the writing but leaves the letters already shown.
TEST_F(TypewriterTest, DisablingStopsWhereItIs) {
    writer->SetText("abcd");
    world.Step(4);
    writer->SetEnabled(false);
    world.Step(10);
    EXPECT_EQ(label->text(), "ab");
}

TEST_F(TypewriterTest, MultiByteLettersAreWrittenWhole) {
    // Three letters in five bytes: counting bytes would show half a letter first. The escape \xA9
    // ends before the t only because t is not a hex digit; a letter from a to f there would be
    // read as part of it.
    writer->SetText("\xC3\xA9t\xC3\xA9");  // "été"
    world.Step(2);
    EXPECT_EQ(label->text(), "\xC3\xA9");
    world.Step(4);
    EXPECT_EQ(label->text(), "\xC3\xA9t\xC3\xA9");
}

TEST(TypewriterDebugTest, RewritesItsOwnTextOnCreation) {
    World world;
    engine::Text* label = world.Build([&] {
        GameObject* go = world.Create("Label");
        go->AddComponent<engine::RectTransform>();
        auto* t = go->AddComponent<engine::Text>();
        t->SetText("hi");
        // Set inside Build, before the creation callbacks run, so the component already sees the
        // flag when it starts.
        go->AddComponent<Typewriter>()->debug = true;
        return t;
    });
    world.Step(2);
    EXPECT_EQ(label->text(), "h");
    world.Step(2);
    EXPECT_EQ(label->text(), "hi");
}

}  // namespace
