/*
 * Writes one value to the text element; in a format, only index 0 is valid.
 */
#include "common/binding/TextSetter.h"

namespace Ambergrid::UI {

void TextSetter::Show(const TextValue& value) {
    uiElement->SetText(format.empty() ? TextFormat::ToText(value)
                                      : TextFormat::Format(format, {&value, 1}));
}

}  // namespace Ambergrid::UI
