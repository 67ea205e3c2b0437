#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "app/window/CameraView.h"
#include "app/window/GlyphAtlas.h"
#include "app/window/TextureCache.h"
#include "app/window/UiBatcher.h"
#include "platform/ui/CanvasSystem.h"

namespace engine {
class Canvas;
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace engine::frontend {

// Draws the UI model: each canvas draw group's graphics back to front as
// quads in the group's space. Overlay groups are in screen pixels; world and
// camera canvases are drawn by the cameras that see them, depth-tested
// against the scene so labels hide behind what stands in front of them.
class UiPass {
public:
    UiPass(UiBatcher& batcher, GlyphAtlas& regular, GlyphAtlas& bold, TextureCache& textures);

    void DrawWorld(const CameraView& view);
    void DrawOverlays();
    // The front end's own text over everything (the FPS overlay), in screen
    // pixels from the top-left corner of the picture.
    void DrawScreenLabel(std::string_view text, Vector2 topLeft, float size);

    // The front end's own UI over everything (the FPS overlay, the ad
    // overlay): queue shapes and text in screen pixels, origin bottom-left,
    // then FlushScreen draws them in the order queued.
    void AddScreenPanel(const Rect& rect, Color color, bool rounded = false);
    void AddScreenText(std::string_view text, const Rect& box, float size, TextHAlign horizontal, TextVAlign vertical,
                       Color color, bool bold = false);
    void FlushScreen();

    // Removes rich-text tags (<b>, <color=...>, <size=...>) and keeps the words.
    static std::string StripTags(std::string_view text);

private:
    static Matrix4x4 FacingViewer(const CameraView& view, const Canvas& root);
    void DrawGroup(Canvas& group);
    void AddImage(const Image& image, float alpha);
    void AddText(const Text& text, float alpha);
    // The blinking caret of a focused input field, after the text's glyphs.
    void AddCaret(const Text& text, int caretIndex, float alpha);
    // Nine slices of a "rounded" texture of the given size in rect units.
    void AddSliced(const Matrix4x4& toWorld, const Rect& rect, Vector2 textureSize, GLuint texture, Color color);
    void AddRadialFill(const Image& image, const Rect& rect, GLuint texture, Color color);
    // A local-rect quad of the graphic, through its world matrix.
    void AddLocalQuad(const Matrix4x4& toWorld, const Rect& rect, const Rect& uv, GLuint texture, Color color);
    static Matrix4x4 OverlayMatrix();
    TextLayoutRequest RequestFor(const Text& text, const Rect& rect, const std::string& content) const;

    UiBatcher& batcher_;
    GlyphAtlas& regular_;
    GlyphAtlas& bold_;
    TextureCache& textures_;
    std::vector<UIDrawItem> items_;
    std::vector<GlyphQuad> glyphs_;
    std::vector<Vector3> carets_;
};

}  // namespace engine::frontend
