/*
 * Holds a label's string, font and layout settings, with getters that read the fields directly.
 * Setters go through Change, which stores a value and calls SetVerticesDirty only when it differs,
 * so assigning the same text every frame does not dirty the geometry.
 */
#pragma once
#include <string>
#include <string_view>

#include "platform/ui/Graphic.h"

namespace engine {

// Listed row by row, three to a row, so a value splits into row and column: MiddleRight is 5, row
// 5 / 3 = 1 and column 5 % 3 = 2.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

// A text label laid out by the front end in its rect.
class Text : public Graphic {
public:
    Text() = default;
    ~Text() override;

    // Refers to the label's own string, which a later SetText overwrites; copy it to keep the old
    // text.
    const std::string& text() const { return text_; }
    void SetText(std::string_view text);

    const std::string& font() const { return font_; }
    void SetFont(std::string_view font);
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size);
    FontStyle fontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle style);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment);
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing);
    bool supportRichText() const { return richText_; }
    void SetSupportRichText(bool on);
    // Best fit: the largest size between min and max that fits the rect.
    bool resizeTextForBestFit() const { return bestFit_; }
    void SetResizeTextForBestFit(bool on);
    int resizeTextMinSize() const { return bestFitMin_; }
    void SetResizeTextMinSize(int size);
    int resizeTextMaxSize() const { return bestFitMax_; }
    void SetResizeTextMaxSize(int size);
    HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
    void SetVerticalOverflow(VerticalWrapMode mode);

private:
    // The value comes in by copy so that a string can be moved into the field. Both arguments must
    // have exactly the same type, or deduction of T fails.
    template <class T>
    void Change(T& field, T value) {
        // An exact comparison, for the float line spacing too: the smallest difference counts as a
        // change.
        if (field == value) return;
        field = std::move(value);
        SetVerticesDirty();
    }

    std::string text_;
    std::string font_ = "DejaVuSans";
    int fontSize_ = 14;
    FontStyle fontStyle_ = FontStyle::Normal;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    float lineSpacing_ = 1.0f;
    bool richText_ = true;
    bool bestFit_ = false;
    int bestFitMin_ = 10;
    int bestFitMax_ = 40;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
};

}  // namespace engine
