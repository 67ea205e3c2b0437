#pragma once
#include <string>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/Text.h"

namespace Ambergrid::Runtime::UI {

// Writes a text into a UI text element one character at a time.
class Typewriter : public engine::Behaviour {
public:
    // Writes the element's own text anew on creation.
    bool debug = false;
    float charDelay = 0.03f;
    // Taken from the same object when not wired.
    engine::Ref<engine::Text> text;
    std::string targetChars;
    std::string sb;
    float wait = 0.03f;

    // Restarts the writing with `value`. A null text is an error
    // (std::invalid_argument "Parameter 'text' cannot be null!").
    void SetText(const char* value);
    void SetText(std::string_view value);

    void Awake() override;
    void OnDisable() override;

private:
    engine::Routine Write();
    engine::RoutineHandle writing_;
};

}  // namespace Ambergrid::Runtime::UI
