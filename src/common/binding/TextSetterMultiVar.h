#pragma once
#include <string>

#include "common/binding/TextFormat.h"
#include "common/binding/UIBinder.h"
#include "platform/ui/Text.h"

namespace Ambergrid::UI {

// Writes two values into one text through `format` ({0} and {1}); without a
// format, the text of the value set last.
class TextSetterMultiVar : public UIBinder<engine::Text> {
public:
    std::string format;
    TextValue val1;
    TextValue val2;

    BILLFOLD_REFLECT_DERIVED(TextSetterMultiVar, UIBinder, format)

    void SetFirst(float value) { First(value); }
    void SetFirst(int value) { First(value); }
    void SetFirst(const std::string& value) { First(value); }
    void SetFirst(const char* value) { First(std::string(value)); }
    void SetFirst(bool value) { First(value); }
    void SetSecond(float value) { Second(value); }
    void SetSecond(int value) { Second(value); }
    void SetSecond(const std::string& value) { Second(value); }
    void SetSecond(const char* value) { Second(std::string(value)); }
    void SetSecond(bool value) { Second(value); }

private:
    void First(TextValue value);
    void Second(TextValue value);
    void Show(const TextValue& latest);
};

}  // namespace Ambergrid::UI
