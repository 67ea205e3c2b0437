/*
 * Tests a text field through simulated typing, key presses and taps: when it has focus, which
 * characters it accepts and which events it sends. The fixture builds one field with a label and a
 * placeholder and logs its change and end events. Typing counts only while the field is focused,
 * so a test activates or taps it first, then types and reads the text and the logs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

using engine::InputField;
using engine::KeyCode;

namespace {

const Vector2 kFieldCentre{540.0f, 1200.0f};

// The limit of 20 characters set here applies to the tests below, and both logs fill from
// construction on.
class InputFieldTest : public ui_test::UiFixture {
protected:
    InputFieldTest() {
        field = world.Build([&] {
            GameObject* go = world.Create("Name", root());
            Place(go, kFieldCentre, {600.0f, 100.0f});
            auto* f = go->AddComponent<InputField>();
            f->targetGraphic = go->AddComponent<engine::Image>();
            GameObject* labelObject = world.Create("Text", &go->transform());
            labelObject->AddComponent<engine::RectTransform>();
            label = labelObject->AddComponent<engine::Text>();
            f->textComponent = label;
            GameObject* hintObject = world.Create("Placeholder", &go->transform());
            hintObject->AddComponent<engine::RectTransform>();
            hint = hintObject->AddComponent<engine::Text>();
            f->placeholder = hint;
            f->SetCharacterLimit(20);
            f->onValueChanged.AddListener([this](const std::string& s) { changes.push_back(s); });
            f->onEndEdit.AddListener([this](const std::string& s) { ends.push_back(s); });
            return f;
        });
    }

    void Type(const std::string& text) {
        input().Type(text);
        world.Step();
    }
    void Key(KeyCode key) {
        input().PressKey(key);
        world.Step(2);
    }

    InputField* field = nullptr;
    engine::Text* label = nullptr;
    engine::Text* hint = nullptr;
    std::vector<std::string> changes;
    std::vector<std::string> ends;
};

TEST_F(InputFieldTest, ATwentyFirstCharacterChangesNothing) {
    field->ActivateInputField();
    // These are 19 characters, so the t that follows is the 20th and still fits.
    Type("abcdefghijklmnopqrs");
    Type("t");
    ASSERT_EQ(field->text(), "abcdefghijklmnopqrst");
    // Counted before the refused character, which must not send a change event either.
    const std::size_t heard = changes.size();
    Type("u");
    EXPECT_EQ(field->text(), "abcdefghijklmnopqrst");
    EXPECT_EQ(changes.size(), heard);
    EXPECT_EQ(label->text(), "abcdefghijklmnopqrst");

    // Setting the text in code is cut to the limit too.
    field->SetText("0123456789012345678901234");
    EXPECT_EQ(field->text(), "01234567890123456789");
}

TEST_F(InputFieldTest, TypingNeedsFocusAndAPressFocuses) {
    Type("lost");
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(hint->enabled());

    Tap(kFieldCentre);
    EXPECT_TRUE(field->isFocused());
    Type("Ann");
    EXPECT_EQ(field->text(), "Ann");
    EXPECT_FALSE(hint->enabled());
    // One event is sent per character, with the text so far, although all three were typed in one
    // step.
    EXPECT_EQ(changes, (std::vector<std::string>{"A", "An", "Ann"}));

    // A press elsewhere ends the edit.
    Tap(kFieldCentre - Vector2(0.0f, 600.0f));
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"Ann"}));
    Type("x");
    EXPECT_EQ(field->text(), "Ann");
}

TEST_F(InputFieldTest, BackspaceAndReturnFromKeysOrTypedText) {
    field->ActivateInputField();
    Type("Bob");
    Key(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "Bo");
    // After Bo, the b makes Bob, the backspace takes it away again, and the z makes Boz.
    Type("b\bz");
    EXPECT_EQ(field->text(), "Boz");
    Key(KeyCode::Return);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"Boz"}));
    Key(KeyCode::Backspace);  // not focused any more
    EXPECT_EQ(field->text(), "Boz");

    field->ActivateInputField();
    // The newline ends the edit as Return does, and the rest of the string is dropped.
    Type("y\nignored");
    EXPECT_EQ(field->text(), "Bozy");
    EXPECT_EQ(ends.size(), 2u);
    EXPECT_FALSE(field->isFocused());
}

TEST_F(InputFieldTest, OnlyPrintableAsciiGetsIn) {
    field->ActivateInputField();
    // The o and the ! are not hexadecimal digits, so they end the escapes before them and count as
    // characters of their own.
    Type("Z\xC3\xA9o\t\x01!");  // an accented letter (two bytes), a tab, a control byte
    EXPECT_EQ(field->text(), "Zo!");
}

struct ContentCase {
    InputField::ContentType type;
    const char* typed;
    const char* expected;
};

TEST_F(InputFieldTest, ContentTypesNarrowWhatIsAccepted) {
    using Type_ = InputField::ContentType;
    // Characters are judged against what is already there: a minus counts only at the front, and a
    // second point or @ is dropped. Names also get a capital at the start of each word and small
    // letters after it, and two spaces become one.
    const ContentCase cases[] = {
        {Type_::Standard, "a b!1", "a b!1"},
        {Type_::IntegerNumber, "-12a-3.4", "-1234"},
        {Type_::DecimalNumber, "1.2.3-", "1.23"},
        {Type_::Alphanumeric, "a b!1_Z", "ab1Z"},
        {Type_::Pin, "12ab34", "1234"},
        {Type_::Name, "jOHN  doe1", "John Doe"},
        {Type_::EmailAddress, "a@b@c d.e", "a@bcd.e"},
        {Type_::Password, "s3cret", "s3cret"},
    };
    for (const ContentCase& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case starts empty, because leftover text would affect rules such as the leading
        // minus.
        field->SetText("");
        field->SetContentType(c.type);
        field->ActivateInputField();
        Type(c.typed);
        EXPECT_EQ(field->text(), c.expected);
        field->DeactivateInputField();
    }
    // This relies on Password being the last row: its six characters show as six asterisks.
    EXPECT_EQ(label->text(), "******");  // passwords show masked
}

TEST_F(InputFieldTest, NothingGetsInWhileNotInteractableOrSwitchedOff) {
    field->SetInteractable(false);
    field->ActivateInputField();
    EXPECT_FALSE(field->isFocused());
    field->SetInteractable(true);
    field->ActivateInputField();
    Type("ok");
    // Switching the field off in mid-edit ends the edit, and the end event carries the text so
    // far.
    field->SetEnabled(false);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"ok"}));
    Type("more");
    EXPECT_EQ(field->text(), "ok");
}

}  // namespace
