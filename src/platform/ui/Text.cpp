/*
 * Setters of a text label: each hands its field and the new value to Change, which marks the
 * geometry dirty only on a real difference.
 */
#include "platform/ui/Text.h"

#include <algorithm>

namespace engine {

Text::~Text() = default;

void Text::SetText(std::string_view text) {
    // Converted first because Change takes one type for both the field and the value.
    Change(text_, std::string(text));
}
void Text::SetFont(std::string_view font) {
    Change(font_, std::string(font));
}
void Text::SetFontSize(int size) {
    // Clamped before the comparison, so -5 on a label already at 0 changes nothing.
    Change(fontSize_, std::max(0, size));
}
void Text::SetFontStyle(FontStyle style) {
    Change(fontStyle_, style);
}
void Text::SetAlignment(TextAnchor alignment) {
    Change(alignment_, alignment);
}
void Text::SetLineSpacing(float spacing) {
    Change(lineSpacing_, spacing);
}
void Text::SetSupportRichText(bool on) {
    Change(richText_, on);
}
void Text::SetResizeTextForBestFit(bool on) {
    Change(bestFit_, on);
}
void Text::SetResizeTextMinSize(int size) {
    Change(bestFitMin_, std::max(0, size));
}
void Text::SetResizeTextMaxSize(int size) {
    Change(bestFitMax_, std::max(0, size));
}
void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
    Change(horizontalOverflow_, mode);
}
void Text::SetVerticalOverflow(VerticalWrapMode mode) {
    Change(verticalOverflow_, mode);
}

}  // namespace engine
