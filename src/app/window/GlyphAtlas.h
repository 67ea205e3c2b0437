#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>

#include "platform/core/Math.h"

namespace engine::frontend {

enum class TextHAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

struct TextLayoutRequest {
    std::string_view text;  // UTF-8; '\n' breaks the line
    float fontSize = 14.0f;  // line height unit, in the box's units
    float boxWidth = 0.0f;
    float boxHeight = 0.0f;
    TextHAlign horizontal = TextHAlign::Left;
    TextVAlign vertical = TextVAlign::Top;
    bool wrap = true;         // break words that pass the box's width
    float lineSpacing = 1.0f;
};

// One glyph placed in a text box: corners relative to the box's bottom-left
// (y up) and its texture coordinates in the atlas.
struct GlyphQuad {
    Vector2 min{0.0f};
    Vector2 max{0.0f};
    Vector2 uvMin{0.0f};
    Vector2 uvMax{0.0f};
};

// The UI font as one texture: the glyphs of DejaVu Sans rendered once by
// SDL2_ttf at a large size (white, coverage in alpha, mipmapped so small text
// stays smooth), with what text layout needs.
class GlyphAtlas {
public:
    explicit GlyphAtlas(const std::string& fontPath, int pixelSize = 48);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    GLuint texture() const { return texture_; }
    // Appends the quads of the laid-out text to `out`. With `carets`, also
    // where a caret stands before each code point and after the last one:
    // (x, bottom, top) of the line, box-relative like the quads.
    void Layout(const TextLayoutRequest& request, std::vector<GlyphQuad>& out,
                std::vector<Vector3>* carets = nullptr) const;
    // Width of one line of text at the font size.
    float MeasureLine(std::string_view text, float fontSize) const;
    // The size that fits the text into the box, between minSize and maxSize.
    float BestFit(const TextLayoutRequest& request, float minSize, float maxSize) const;

    static std::string DefaultFontPath();
    // "X.ttf" -> "X-Bold.ttf" when that file exists, else empty.
    static std::string BoldFontPath(const std::string& regularPath);
    static std::u32string DecodeUtf8(std::string_view text);

private:
    struct Glyph {
        float advance = 0.0f;  // in pixels of the atlas size
        float minX = 0.0f, maxX = 0.0f, minY = 0.0f, maxY = 0.0f;
        Vector2 uvMin{0.0f}, uvMax{0.0f};
        bool drawn = false;
    };
    const Glyph* Find(char32_t codepoint) const;
    float Kerning(char32_t previous, char32_t next) const;
    // Line breaks of the text for the request: [begin, end) per line.
    void BreakLines(const std::u32string& text, float scale, float width, bool wrap,
                    std::vector<std::pair<std::size_t, std::size_t>>& lines) const;
    float LineWidth(const std::u32string& text, std::size_t begin, std::size_t end, float scale) const;

    std::unordered_map<char32_t, Glyph> glyphs_;
    std::unordered_map<std::uint64_t, float> kerning_;
    float pixelSize_ = 48.0f;
    float ascent_ = 0.0f;
    float descent_ = 0.0f;
    float lineSkip_ = 0.0f;
    GLuint texture_ = 0;
};

}  // namespace engine::frontend
