/*
 * Filters text into a field, edits it at a caret and tells listeners about the result. Whole
 * strings go through Assign and Filter, typed characters through ProcessTyping and Insert, and
 * both paths share Validate. Typing is accepted only between ActivateInputField and
 * DeactivateInputField. Edits refresh the label before listeners run, and since a listener may end
 * the edit or destroy the field, state is tested again after each one.
 */
#include "platform/ui/InputField.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"

namespace engine {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

InputField::~InputField() = default;

// Returns the character to store, which may differ in case from the one given, or '\0' to refuse
// it. Nothing is modified, so callers do the insertion.
char InputField::Validate(std::string_view current, int position, char c) const {
    if (c < 0x20 || c > 0x7E) return '\0';  // printable ASCII only
    const auto at =
        static_cast<std::size_t>(std::clamp(position, 0, static_cast<int>(current.size())));
    switch (contentType_) {
        case ContentType::Standard:
        case ContentType::Autocorrected:
        case ContentType::Password:
        case ContentType::Custom:
            return c;
        case ContentType::Pin:
            return IsDigit(c) ? c : '\0';
        case ContentType::IntegerNumber:
        case ContentType::DecimalNumber: {
            // A digit may not go in front of a minus sign, or "-5" could turn into "3-5".
            if (IsDigit(c)) return (at == 0 && !current.empty() && current[0] == '-') ? '\0' : c;
            if (c == '-')
                return (at == 0 && current.find('-') == std::string_view::npos) ? c : '\0';
            if (c == '.' && contentType_ == ContentType::DecimalNumber) {
                // The same rule for the point: it can't be put before the sign, and a second one
                // is refused.
                const bool afterSign = at == 0 && !current.empty() && current[0] == '-';
                return (current.find('.') == std::string_view::npos && !afterSign) ? c : '\0';
            }
            return '\0';
        }
        case ContentType::Alphanumeric:
            return (IsLetter(c) || IsDigit(c)) ? c : '\0';
        case ContentType::Name: {
            // The start of the text counts as following a space, so the first letter is
            // capitalised. Typing "mary  ANN" with two spaces gives "Mary Ann".
            const char before = at > 0 ? current[at - 1] : ' ';
            if (IsLetter(c)) {
                const bool wordStart = before == ' ';
                return static_cast<char>(wordStart ? std::toupper(static_cast<unsigned char>(c))
                                                   : std::tolower(static_cast<unsigned char>(c)));
            }
            if (c == ' ') return (at > 0 && before != ' ') ? c : '\0';
            if (c == '\'' || c == '-') return (at > 0 && IsLetter(before)) ? c : '\0';
            return '\0';
        }
        case ContentType::EmailAddress: {
            if (IsLetter(c) || IsDigit(c)) return c;
            if (c == '@') return current.find('@') == std::string_view::npos ? c : '\0';
            static constexpr std::string_view kAllowed = "!#$%&'*+-/=?^_`{|}~.";
            return kAllowed.find(c) != std::string_view::npos ? c : '\0';
        }
    }
    return '\0';
}

// Each character is validated against what has been kept so far, not against the raw input. As a
// decimal number, "1.2.3" becomes "1.23". Refused characters don't use up the limit: a
// four-character pin turns "12-34-56" into "1234".
std::string InputField::Filter(std::string_view text) const {
    std::string out;
    for (char c : text) {
        if (characterLimit_ > 0 && static_cast<int>(out.size()) >= characterLimit_) break;
        const char accepted = Validate(out, static_cast<int>(out.size()), c);
        if (accepted != '\0') out.push_back(accepted);
    }
    return out;
}

void InputField::Assign(std::string_view text, bool notify) {
    std::string filtered = Filter(text);
    // Must be worked out before the move below, which replaces the old text.
    const bool changed = filtered != text_;
    text_ = std::move(filtered);
    caret_ = std::min(caret_, static_cast<int>(text_.size()));
    UpdateLabel();
    if (changed && notify) Changed();
}

void InputField::SetText(std::string_view text) {
    Assign(text, true);
}

void InputField::SetTextWithoutNotify(std::string_view text) {
    Assign(text, false);
}

void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = std::max(0, limit);
    // Runs the existing text through the new limit, notifying listeners only if that shortens it.
    // A limit of 0 means none.
    Assign(std::string(text_), true);
}

void InputField::SetContentType(ContentType type) {
    contentType_ = type;
    // Content types not listed here leave the keyboard type as it was.
    if (type == ContentType::IntegerNumber || type == ContentType::DecimalNumber ||
        type == ContentType::Pin) {
        keyboardType = KeyboardType::NumberPad;
    } else if (type == ContentType::EmailAddress) {
        keyboardType = KeyboardType::EmailAddress;
    }
    Assign(std::string(text_), true);
}

void InputField::SetCaretPosition(int position) {
    caret_ = std::clamp(position, 0, static_cast<int>(text_.size()));
}

void InputField::ActivateInputField() {
    if (!isActiveAndEnabled() || !IsInteractable() || focused_) return;
    // Set before Select(), so that an OnSelect coming back through it stops at the guard above.
    focused_ = true;
    caret_ = static_cast<int>(text_.size());
    Select();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a listener that deactivates the field again returns early and
    // the edit ends once.
    focused_ = false;
    // An edit cut short by the object going away ends without a word: its
    // listeners belong to a scene that is being torn down.
    if (gameObject().isDestroying()) return;
    // Listeners get a copy because they may change text_ while the event is still being delivered.
    const std::string value = text_;
    onEndEdit.Invoke(value);
}

// Changes only the text and caret; ProcessTyping refreshes the label and notifies when this
// returns true.
bool InputField::Insert(char c) {
    if (characterLimit_ > 0 && static_cast<int>(text_.size()) >= characterLimit_) return false;
    const char accepted = Validate(text_, caret_, c);
    if (accepted == '\0') return false;
    text_.insert(static_cast<std::size_t>(caret_), 1, accepted);
    ++caret_;
    return true;
}

bool InputField::Backspace() {
    if (caret_ <= 0) return false;
    text_.erase(static_cast<std::size_t>(caret_ - 1), 1);
    --caret_;
    return true;
}

void InputField::Submit() {
    const std::string value = text_;
    // Submit listeners run before end-edit listeners. If one of them already ended the edit, the
    // call below does nothing.
    onSubmit.Invoke(value);
    DeactivateInputField();
}

void InputField::Changed() {
    const std::string value = text_;
    onValueChanged.Invoke(value);
}

void InputField::ProcessTyping(std::string_view typed, bool backspace, bool submit) {
    if (!focused_ || !isActiveAndEnabled() || !IsInteractable()) return;
    const Ref<InputField> self(this);
    for (char c : typed) {
        // self is tested first, because reading focused_ needs a living object.
        if (!self || !focused_) return;  // a listener may end the edit
        if (c == '\r' || c == '\n') {
            // Submitting drops the remaining typed characters and the backspace and submit flags.
            if (lineType != LineType::MultiLineNewline) {
                Submit();
                return;
            }
            // Validate refuses control characters, so a newline bypasses Insert and has to repeat
            // its limit check here.
            if (readOnly ||
                (characterLimit_ > 0 && static_cast<int>(text_.size()) >= characterLimit_))
                continue;
            text_.insert(static_cast<std::size_t>(caret_), 1, '\n');
            ++caret_;
        } else if (c == '\b') {
            if (readOnly || !Backspace()) continue;
        } else if (readOnly || !Insert(c)) {
            continue;
        }
        // Reached only after a real change, so typing "ab" notifies twice, with the label already
        // current each time.
        UpdateLabel();
        Changed();
    }
    if (!self || !focused_) return;
    // Applied after the typed characters: "ab" with backspace in an empty field leaves "a".
    if (backspace && !readOnly && Backspace()) {
        UpdateLabel();
        Changed();
    }
    if (submit && self && focused_) Submit();
}

void InputField::UpdateLabel() {
    if (Text* label = textComponent.Get()) {
        // The mask exists only in the label; text_ and the listeners keep the real password.
        label->SetText(contentType_ == ContentType::Password ? std::string(text_.size(), '*')
                                                             : text_);
    }
    if (Graphic* hint = placeholder.Get()) hint->SetEnabled(text_.empty());
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    ActivateInputField();
}

void InputField::OnDeselect() {
    DeactivateInputField();
    Selectable::OnDeselect();
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::OnDisable() {
    // Ends the edit before the base class is disabled, so end-edit listeners still run unless the
    // object is being destroyed.
    DeactivateInputField();
    Selectable::OnDisable();
}

}  // namespace engine
