#pragma once
#include <string>

#include "common/binding/TextFormat.h"
#include "common/binding/UIBinder.h"
#include "platform/ui/Text.h"

namespace Ambergrid::UI {

// Writes a value into a text: its default text form, or `format` with the
// value in place of {0} ("{0:N0} $").
class TextSetter : public UIBinder<engine::Text> {
public:
    std::string format;

    BILLFOLD_REFLECT_DERIVED(TextSetter, UIBinder, format)

    void SetText(float value) { Show(value); }
    void SetText(int value) { Show(value); }
    void SetText(const std::string& value) { Show(value); }
    void SetText(const char* value) { Show(std::string(value)); }
    void SetText(bool value) { Show(value); }

private:
    void Show(const TextValue& value);
};

}  // namespace Ambergrid::UI
