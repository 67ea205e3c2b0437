/*
 * Remembers the last value of each slot and rewrites the text whenever either is set. With a
 * format both are available, and a slot not yet set gives empty text.
 */
#include "common/binding/TextSetterMultiVar.h"

#include <array>
#include <utility>

namespace Ambergrid::UI {

void TextSetterMultiVar::First(TextValue value) {
    val1 = std::move(value);
    Show(val1);
}

void TextSetterMultiVar::Second(TextValue value) {
    val2 = std::move(value);
    Show(val2);
}

void TextSetterMultiVar::Show(const TextValue& latest) {
    if (format.empty()) {
        uiElement->SetText(TextFormat::ToText(latest));
        return;
    }
    const std::array<TextValue, 2> values{val1, val2};
    uiElement->SetText(TextFormat::Format(format, values));
}

}  // namespace Ambergrid::UI
