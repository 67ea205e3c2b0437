#include "presentation/fade/Typewriter.h"

#include <stdexcept>

#include "platform/core/GameObject.h"

namespace Ambergrid::Runtime::UI {

void Typewriter::Awake() {
    if (text == nullptr) text = GetComponent<engine::Text>();
    if (debug) {
        if (auto* label = text.Get()) SetText(std::string_view(label->text()));
    }
}

void Typewriter::OnDisable() {
    // Routines of an inactive object stop anyway; this also covers a disabled component.
    StopRoutine(writing_);
    writing_ = {};
}

void Typewriter::SetText(const char* value) {
    if (value == nullptr) throw std::invalid_argument("Parameter 'text' cannot be null!");
    SetText(std::string_view(value));
}

void Typewriter::SetText(std::string_view value) {
    sb.clear();
    targetChars.assign(value);
    wait = charDelay;
    if (writing_) StopRoutine(writing_);
    writing_ = StartRoutine(Write());
}

engine::Routine Typewriter::Write() {
    // Copies, so a SetText from inside a text listener cannot pull the string away mid-loop.
    const std::string chars = targetChars;
    std::size_t i = 0;
    while (i < chars.size()) {
        // One character is a whole UTF-8 sequence: a lead byte and its continuation bytes.
        std::size_t end = i + 1;
        while (end < chars.size() && (static_cast<unsigned char>(chars[end]) & 0xC0u) == 0x80u)
            ++end;
        co_await engine::Seconds{wait};
        sb.append(chars, i, end - i);
        i = end;
        if (auto* label = text.Get()) label->SetText(sb);
    }
}

}  // namespace Ambergrid::Runtime::UI
