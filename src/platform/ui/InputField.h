#pragma once
#include <string>
#include <string_view>

#include "platform/core/CallbackList.h"
#include "platform/core/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace engine {

class Text;

// A single- or multi-line text entry. Selecting it (a press on it, or
// ActivateInputField) focuses it; while focused, the event system feeds it
// the frame's typed text and the Backspace and Return keys. Only printable
// ASCII is accepted, further narrowed by the content type, and never more than
// characterLimit characters (0 = no limit).
class InputField : public Selectable {
public:
    enum class ContentType {
        Standard,
        Autocorrected,
        IntegerNumber,
        DecimalNumber,
        Alphanumeric,
        Name,
        EmailAddress,
        Password,
        Pin,
        Custom
    };
    enum class LineType { SingleLine, MultiLineSubmit, MultiLineNewline };
    enum class KeyboardType { Default, ASCIICapable, NumberPad, EmailAddress };

    InputField() = default;
    ~InputField() override;

    // Change notifications carry the new text; onEndEdit fires when focus
    // is lost (Return, a press elsewhere, DeactivateInputField), after
    // onSubmit when it was Return.
    CallbackList<const std::string&> onValueChanged;
    CallbackList<const std::string&> onEndEdit;
    CallbackList<const std::string&> onSubmit;

    // Shows the text (masked for passwords); the placeholder shows while empty.
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    LineType lineType = LineType::SingleLine;
    KeyboardType keyboardType = KeyboardType::Default;
    bool readOnly = false;

    const std::string& text() const { return text_; }
    // Filtered and cut to the limit; notifies when the result differs.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);
    int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);
    ContentType contentType() const { return contentType_; }
    void SetContentType(ContentType type);

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();
    int caretPosition() const { return caret_; }
    void SetCaretPosition(int position);

    // One frame of typing: each character of `typed` goes in at the caret
    // ('\b' deletes before it, '\n' or '\r' is Return); then the keys.
    void ProcessTyping(std::string_view typed, bool backspace, bool submit);
    // The character as it would be entered at `position` of `current`, or
    // '\0' when refused.
    char Validate(std::string_view current, int position, char c) const;

    void OnSelect() override;
    void OnDeselect() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string Filter(std::string_view text) const;
    void Assign(std::string_view text, bool notify);
    bool Insert(char c);
    bool Backspace();
    void Submit();
    void Changed();
    void UpdateLabel();

    std::string text_;
    int characterLimit_ = 0;
    ContentType contentType_ = ContentType::Standard;
    int caret_ = 0;
    bool focused_ = false;
};

}  // namespace engine
