/*
 * Turns canvas graphics and the front end's own panels and text into textured quads for the shared
 * UiBatcher. DrawWorld and DrawOverlays pick their draw groups, DrawGroup sends each item to the
 * image or text path, and those end in AddLocalQuad or, for radial fills, in UiBatcher::Quad. A
 * flush draws the whole queue with one matrix, so quads meant for different matrices must not wait
 * in it together. items_, glyphs_ and carets_ are scratch lists reused between calls.
 */
#include "app/window/UiPass.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/window/ProceduralTextures.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/data/Sprite.h"
#include "platform/input/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace engine::frontend {

namespace {

Color Drawn(const Graphic& g, float alpha) {
    Color c = g.color() * g.rendererColor();
    c.a *= alpha;
    return c;
}

TextHAlign HorizontalOf(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperCenter: case TextAnchor::MiddleCenter: case TextAnchor::LowerCenter: return TextHAlign::Center;
        case TextAnchor::UpperRight: case TextAnchor::MiddleRight: case TextAnchor::LowerRight: return TextHAlign::Right;
        default: return TextHAlign::Left;
    }
}

TextVAlign VerticalOf(TextAnchor a) {
    switch (a) {
        case TextAnchor::MiddleLeft: case TextAnchor::MiddleCenter: case TextAnchor::MiddleRight: return TextVAlign::Middle;
        case TextAnchor::LowerLeft: case TextAnchor::LowerCenter: case TextAnchor::LowerRight: return TextVAlign::Bottom;
        default: return TextVAlign::Top;
    }
}

}  // namespace

UiPass::UiPass(UiBatcher& batcher, GlyphAtlas& regular, GlyphAtlas& bold, TextureCache& textures)
    : batcher_(batcher), regular_(regular), bold_(bold), textures_(textures) {}

// Maps pixel (0, 0) to the bottom-left of the viewport and (width, height) to the top-right. The
// wide depth range keeps tilted or offset elements from being clipped as long as their z stays
// within 10000 of zero.
Matrix4x4 UiPass::OverlayMatrix() {
    return glm::ortho(0.0f, static_cast<float>(Screen::width()), 0.0f, static_cast<float>(Screen::height()), -10000.0f,
                      10000.0f);
}

// A tag goes only if its name, after an optional slash and up to any equals sign, matches kTags
// exactly, case included. Other bracketed text stays, as does a bracket that is never closed, so
// "a < b" comes out whole.
std::string UiPass::StripTags(std::string_view text) {
    static constexpr std::string_view kTags[] = {"b", "i", "color", "size", "material", "quad"};
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            const std::size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                if (!tag.empty() && tag.front() == '/') tag.remove_prefix(1);
                const std::string_view name = tag.substr(0, tag.find('='));
                if (std::find(std::begin(kTags), std::end(kTags), name) != std::end(kTags)) {
                    i = close;
                    continue;
                }
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

// The corner order is the one UiBatcher::Quad expects, and the uvs must follow it. Transforming
// here on the CPU lets quads under different transforms share a run.
void UiPass::AddLocalQuad(const Matrix4x4& toWorld, const Rect& r, const Rect& uv, GLuint texture, Color color) {
    const Vector3 corners[4] = {
        Vector3(toWorld * Vector4(r.xMin(), r.yMin(), 0.0f, 1.0f)),
        Vector3(toWorld * Vector4(r.xMin(), r.yMax(), 0.0f, 1.0f)),
        Vector3(toWorld * Vector4(r.xMax(), r.yMax(), 0.0f, 1.0f)),
        Vector3(toWorld * Vector4(r.xMax(), r.yMin(), 0.0f, 1.0f)),
    };
    const Vector2 uvs[4] = {{uv.xMin(), uv.yMin()}, {uv.xMin(), uv.yMax()}, {uv.xMax(), uv.yMax()}, {uv.xMax(), uv.yMin()}};
    batcher_.Quad(texture, corners, uvs, color);
}

// Cuts the filled angle into steps and adds one quad for each, made of the centre and three points
// on the rect's border. Radial90 with origin 0, half filled and counter-clockwise, covers 0 to 45
// degrees from the bottom-left corner.
void UiPass::AddRadialFill(const Image& image, const Rect& rect, GLuint texture, Color color) {
    // A fan from the fill's centre, each ray clipped to the rect.
    const float fill = image.fillAmount();
    if (fill <= 0.0f) return;
    constexpr float kPi = std::numbers::pi_v<float>;
    Vector2 center = rect.center();
    float start = 0.0f;  // angle of the origin, radians from +x counter-clockwise
    float sweep = 2.0f * kPi;
    const int origin = image.fillOrigin();
    // Where the swept area begins for each origin of the 90 and 180 degree fills
    // (the corner or edge the fill grows from): the area lies counter-clockwise of it.
    const float kQuarterStarts[4] = {0.0f, -0.5f * kPi, kPi, 0.5f * kPi};
    switch (image.fillMethod()) {
        case Image::FillMethod::Radial90: {
            const Vector2 corners[4] = {{rect.xMin(), rect.yMin()}, {rect.xMin(), rect.yMax()},
                                        {rect.xMax(), rect.yMax()}, {rect.xMax(), rect.yMin()}};
            center = corners[std::clamp(origin, 0, 3)];
            start = kQuarterStarts[std::clamp(origin, 0, 3)];
            sweep = 0.5f * kPi;
            break;
        }
        case Image::FillMethod::Radial180: {
            const Vector2 mids[4] = {{rect.center().x, rect.yMin()}, {rect.xMin(), rect.center().y},
                                     {rect.center().x, rect.yMax()}, {rect.xMax(), rect.center().y}};
            center = mids[std::clamp(origin, 0, 3)];
            start = kQuarterStarts[std::clamp(origin, 0, 3)];
            sweep = kPi;
            break;
        }
        default: {
            const float starts[4] = {-0.5f * kPi, 0.0f, 0.5f * kPi, kPi};  // bottom, right, top, left
            start = starts[std::clamp(origin, 0, 3)];
            break;
        }
    }
    // Clockwise runs towards smaller angles; Radial90/180 sweep across the rect.
    const float direction = image.fillClockwise() ? -1.0f : 1.0f;
    // The partial fills cover the same area when full, whichever way they run, so a clockwise one
    // must begin at the far end: Radial90 at origin 0 goes from 90 degrees down towards 0.
    float from = start;
    if (image.fillMethod() == Image::FillMethod::Radial90 || image.fillMethod() == Image::FillMethod::Radial180) {
        from = image.fillClockwise() ? start + sweep : start;
    }
    const float total = sweep * fill;
    // 48 steps make a full turn, 7.5 degrees each; half of a Radial90 is 45 degrees and gets 6. At
    // least one step is kept, so the divisions by steps below are never by zero.
    const int steps = std::max(1, static_cast<int>(std::ceil(48.0f * total / (2.0f * kPi))));
    const Matrix4x4& toWorld = const_cast<Image&>(image).rectTransform().localToWorldMatrix();
    // Goes from the centre along the angle to the nearest side it faces. A side almost parallel to
    // the ray is skipped, which avoids dividing by about zero and lets a ray run along the side
    // that the centre sits on.
    auto rayPoint = [&](float angle) {
        const Vector2 d{std::cos(angle), std::sin(angle)};
        float t = 1e9f;
        if (d.x > 1e-6f) t = std::min(t, (rect.xMax() - center.x) / d.x);
        if (d.x < -1e-6f) t = std::min(t, (rect.xMin() - center.x) / d.x);
        if (d.y > 1e-6f) t = std::min(t, (rect.yMax() - center.y) / d.y);
        if (d.y < -1e-6f) t = std::min(t, (rect.yMin() - center.y) / d.y);
        return center + d * std::max(0.0f, t);
    };
    // The whole texture spans the rect, so a part-filled image shows a cut-out of the picture, not
    // a squeezed one. A rect with no width or height gives 0 instead of a division by zero.
    auto uvOf = [&](Vector2 p) {
        return Vector2{rect.width > 0.0f ? (p.x - rect.x) / rect.width : 0.0f,
                       rect.height > 0.0f ? (p.y - rect.y) / rect.height : 0.0f};
    };
    Vector2 previous = rayPoint(from);
    for (int i = 1; i <= steps; ++i) {
        const float angle = from + direction * total * static_cast<float>(i) / static_cast<float>(steps);
        const Vector2 next = rayPoint(angle);
        // A ray crossing a corner of the rect needs the corner in the fan.
        const Vector2 mid = rayPoint(angle - direction * total / static_cast<float>(steps) * 0.5f);
        const Vector2 points[4] = {center, previous, mid, next};
        Vector3 corners[4];
        Vector2 uvs[4];
        for (int k = 0; k < 4; ++k) {
            corners[k] = Vector3(toWorld * Vector4(points[k], 0.0f, 1.0f));
            uvs[k] = uvOf(points[k]);
        }
        batcher_.Quad(texture, corners, uvs, color);
        previous = next;
    }
}

void UiPass::AddImage(const Image& image, float alpha) {
    const Color color = Drawn(image, alpha);
    if (color.a <= 0.0f) return;
    auto& rt = const_cast<Image&>(image).rectTransform();
    const Sprite* sprite = image.activeSprite();
    const GLuint texture = textures_.ResolveSprite(sprite);
    Rect rect = rt.rect();
    // Shrinks the rect to the sprite's proportions and centres it: a square sprite in a 200 by 100
    // rect gets width 100 and x moved by 50. rect is a local copy, so the layout is not touched.
    if (image.preserveAspect() && sprite != nullptr && sprite->size.x > 0.0f && sprite->size.y > 0.0f) {
        const float aspect = sprite->size.x / sprite->size.y;
        if (rect.width / std::max(rect.height, 1e-6f) > aspect) {
            const float w = rect.height * aspect;
            rect.x += (rect.width - w) * 0.5f;
            rect.width = w;
        } else {
            const float h = rect.width / aspect;
            rect.y += (rect.height - h) * 0.5f;
            rect.height = h;
        }
    }
    if (image.type() == Image::Type::Filled) {
        const auto method = image.fillMethod();
        if (method == Image::FillMethod::Horizontal || method == Image::FillMethod::Vertical) {
            Rect uv;
            Rect filled = image.FilledRect(&uv);
            if (filled.width <= 0.0f || filled.height <= 0.0f) return;
            AddLocalQuad(rt.localToWorldMatrix(), filled, uv, texture, color);
        } else {
            AddRadialFill(image, rect, texture, color);
        }
        return;
    }
    if (sprite != nullptr && sprite->texture == nullptr && sprite->pattern == "rounded") {
        AddSliced(rt.localToWorldMatrix(), rect, sprite->size, texture, color);
        return;
    }
    AddLocalQuad(rt.localToWorldMatrix(), rect, Rect{0.0f, 0.0f, 1.0f, 1.0f}, texture, color);
}

void UiPass::AddSliced(const Matrix4x4& toWorld, const Rect& rect, Vector2 size, GLuint texture, Color color) {
    // The corners keep their size (sprite pixels are canvas units); the edges
    // and the middle stretch. A rect smaller than two corners shrinks them.
    const float border = ProceduralTextures::kRoundedRadius * std::min(size.x, size.y);
    // With a border of 16, a rect 20 wide gets bx 10, so the columns sit at 0, 10, 10 and 20 and
    // the empty middle one is skipped below. ux stays 16 / 64 for a sprite 64 wide, so the whole
    // corner is squeezed into those 10 units, not cropped.
    const float bx = std::min(border, rect.width * 0.5f), by = std::min(border, rect.height * 0.5f);
    const float ux = size.x > 0.0f ? border / size.x : 0.0f;
    const float uy = size.y > 0.0f ? border / size.y : 0.0f;
    const float xs[4] = {rect.xMin(), rect.xMin() + bx, rect.xMax() - bx, rect.xMax()};
    const float ys[4] = {rect.yMin(), rect.yMin() + by, rect.yMax() - by, rect.yMax()};
    const float us[4] = {0.0f, ux, 1.0f - ux, 1.0f};
    const float vs[4] = {0.0f, uy, 1.0f - uy, 1.0f};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            AddLocalQuad(toWorld, Rect{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
                         Rect{us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]}, texture, color);
        }
    }
}

namespace {

bool IsBold(const Text& text) { return text.fontStyle() == FontStyle::Bold || text.fontStyle() == FontStyle::BoldAndItalic; }

}  // namespace

TextLayoutRequest UiPass::RequestFor(const Text& text, const Rect& rect, const std::string& content) const {
    const GlyphAtlas& font = IsBold(text) ? bold_ : regular_;
    TextLayoutRequest request;
    request.text = content;
    request.fontSize = static_cast<float>(text.fontSize());
    request.boxWidth = rect.width;
    request.boxHeight = rect.height;
    request.horizontal = HorizontalOf(text.alignment());
    request.vertical = VerticalOf(text.alignment());
    request.wrap = text.horizontalOverflow() == HorizontalWrapMode::Wrap;
    request.lineSpacing = text.lineSpacing();
    // Best fit comes last because it is handed the request and needs the box, wrap and line
    // spacing already set; its result replaces the plain font size.
    if (text.resizeTextForBestFit()) {
        request.fontSize = font.BestFit(request, static_cast<float>(text.resizeTextMinSize()),
                                        static_cast<float>(text.resizeTextMaxSize()));
    }
    return request;
}

void UiPass::AddText(const Text& text, float alpha) {
    const Color color = Drawn(text, alpha);
    if (color.a <= 0.0f || text.text().empty()) return;
    auto& rt = const_cast<Text&>(text).rectTransform();
    const Rect rect = rt.rect();
    const GlyphAtlas& font = IsBold(text) ? bold_ : regular_;
    const std::string content = text.supportRichText() ? StripTags(text.text()) : text.text();
    const TextLayoutRequest request = RequestFor(text, rect, content);
    glyphs_.clear();
    font.Layout(request, glyphs_);
    const bool truncate = text.verticalOverflow() == VerticalWrapMode::Truncate;
    const Matrix4x4& toWorld = rt.localToWorldMatrix();
    // Glyph positions are relative to the rect's lower-left corner, so zero is its bottom edge.
    // With truncation a glyph goes when its middle is more than half a font size below that: at
    // size 20, one from -18 to -4 has its middle at -11 and is dropped, while one from -14 to -2
    // stays.
    for (const GlyphQuad& g : glyphs_) {
        // Truncation drops lines that leave the rect at the bottom, as a label would.
        if (truncate && g.min.y + (g.max.y - g.min.y) * 0.5f < -0.5f * request.fontSize) continue;
        const Rect local{rect.x + g.min.x, rect.y + g.min.y, g.max.x - g.min.x, g.max.y - g.min.y};
        AddLocalQuad(toWorld, local, Rect{g.uvMin.x, g.uvMin.y, g.uvMax.x - g.uvMin.x, g.uvMax.y - g.uvMin.y},
                     font.texture(), color);
    }
}

// Lays the text out again, this time asking for caret positions. DrawGroup calls this even when
// AddText left early on an empty text, so an empty field can have its caret if the layout reports
// one.
void UiPass::AddCaret(const Text& text, int caretIndex, float alpha) {
    // Half a second on, half off, on the unscaled clock (ads pause scaled time).
    if (std::fmod(Time::unscaledTime(), 1.0f) >= 0.5f) return;
    auto& rt = const_cast<Text&>(text).rectTransform();
    const Rect rect = rt.rect();
    const std::string& content = text.text();  // input fields take no rich text
    const TextLayoutRequest request = RequestFor(text, rect, content);
    glyphs_.clear();
    (IsBold(text) ? bold_ : regular_).Layout(request, glyphs_, &carets_);
    if (carets_.empty()) return;
    // A caret entry holds x, bottom and top in its x, y and z. The index is clamped, so one past
    // the end lands on the last position: index 9 of 6 entries reads entry 5.
    const Vector3 at = carets_[static_cast<std::size_t>(std::clamp(caretIndex, 0, static_cast<int>(carets_.size()) - 1))];
    const float width = std::max(2.0f, request.fontSize * 0.08f);
    AddLocalQuad(rt.localToWorldMatrix(), Rect{rect.x + at.x, rect.y + at.y, width, at.z - at.y}, Rect{0, 0, 1, 1},
                 textures_.white(), Drawn(text, alpha));
}

// Only queues; the caller flushes with the matrix that fits the group. Items go in the order
// CollectGraphics gives them, and graphics that are neither Image nor Text are passed over.
void UiPass::DrawGroup(Canvas& group) {
    items_.clear();
    Engine::Current().System<CanvasSystem>().CollectGraphics(group, items_);
    for (const UIDrawItem& item : items_) {
        if (const auto* image = dynamic_cast<const Image*>(item.graphic)) {
            AddImage(*image, item.alpha);
        } else if (const auto* label = dynamic_cast<const Text*>(item.graphic)) {
            AddText(*label, item.alpha);
            const auto* field = label->GetComponentInParent<InputField>();
            // The label must be the field's own text component, so another label under the same
            // field gets no caret.
            if (field != nullptr && field->isFocused() && field->textComponent == label) {
                AddCaret(*label, field->caretPosition(), item.alpha);
            }
        }
    }
}

// Quads reach the batcher already in world space, so the turn has to go back through the canvas.
// Read the product right to left: world to local, half a turn about local y, back to world, then
// projection. Local (1, 2, 0) lands where (-1, 2, 0) would.
Matrix4x4 UiPass::FacingViewer(const CameraView& view, const Canvas& root) {
    // Names and counts above the couple are read from wherever the camera
    // stands: seen from behind, a world canvas turns about its own up axis
    // instead of showing its text mirrored.
    const Matrix4x4& toWorld = root.transform().localToWorldMatrix();
    // The canvas's local z axis in the world. A positive product with toCanvas means the viewer
    // looks along it and needs no turn; edge-on counts the same.
    const Vector3 forward(toWorld[2]);
    const Vector3 toCanvas = Vector3(toWorld[3]) - view.eye;
    if (glm::dot(forward, toCanvas) >= 0.0f) return view.viewProjection;
    const Matrix4x4 turn = glm::scale(Matrix4x4(1.0f), Vector3{-1.0f, 1.0f, -1.0f});
    return view.viewProjection * toWorld * turn * glm::inverse(toWorld);
}

void UiPass::DrawWorld(const CameraView& view) {
    CanvasSystem& canvases = Engine::Current().System<CanvasSystem>();
    bool any = false;
    for (Canvas* group : canvases.DrawGroups()) {
        Canvas& root = group->rootCanvas();
        const RenderMode mode = root.renderMode();
        if (mode == RenderMode::ScreenSpaceOverlay) continue;
        if (mode == RenderMode::ScreenSpaceCamera && root.worldCamera() != view.camera) continue;
        const int layer = group->gameObject().layer();
        if (mode == RenderMode::WorldSpace && (view.culling.mask & (1u << static_cast<unsigned>(layer))) == 0) continue;
        // State is touched only once a group passes the tests, so a view without canvases leaves
        // GL as it was. Depth writes are off so that coplanar quads do not fight each other, while
        // the test still hides them behind the scene. Culling is off because the corners run
        // clockwise, which GL's default takes for a back face.
        if (!any) {
            glEnable(GL_DEPTH_TEST);
            glDepthMask(GL_FALSE);
            glDisable(GL_CULL_FACE);
            glEnable(GL_BLEND);
            // The separate alpha factors keep the target's alpha right: half-transparent over
            // opaque gives 0.5 + 1 x 0.5 = 1, where GL_SRC_ALPHA for alpha would give 0.75.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            any = true;
        }
        DrawGroup(*group);
        batcher_.Flush(mode == RenderMode::WorldSpace ? FacingViewer(view, root) : view.viewProjection);
    }
    if (any) {
        // The depth mask must go back on, or a later glClear would leave the depth buffer as it
        // is. The depth test stays on and culling stays off.
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
}

void UiPass::DrawOverlays() {
    CanvasSystem& canvases = Engine::Current().System<CanvasSystem>();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const Matrix4x4 matrix = OverlayMatrix();
    for (Canvas* group : canvases.DrawGroups()) {
        Canvas& root = group->rootCanvas();
        // A camera canvas without its camera shows as an overlay.
        const bool overlay = root.renderMode() == RenderMode::ScreenSpaceOverlay ||
                             (root.renderMode() == RenderMode::ScreenSpaceCamera && root.worldCamera() == nullptr);
        if (!overlay) continue;
        DrawGroup(*group);
    }
    // One flush is enough because the overlay groups share the matrix, and neighbouring groups
    // with the same texture can merge into one draw call. Anything queued earlier through
    // AddScreenPanel would be drawn here too, beneath the canvases.
    batcher_.Flush(matrix);
    glDisable(GL_BLEND);
}

// The rect is already in screen pixels, hence the identity transform. Queue panels after
// DrawWorld, whose flush would push them through a camera matrix.
void UiPass::AddScreenPanel(const Rect& rect, Color color, bool rounded) {
    const Matrix4x4 identity{1.0f};
    if (rounded) {
        // Corners of a quarter of 64 px, whatever the panel's size.
        AddSliced(identity, rect, Vector2{64.0f, 64.0f}, textures_.Pattern("rounded", 64, 64), color);
        return;
    }
    AddLocalQuad(identity, rect, Rect{0, 0, 1, 1}, textures_.white(), color);
}

// Takes the text as it is: no tags are removed and wrapping is off, so a long line can run past
// the box.
void UiPass::AddScreenText(std::string_view text, const Rect& box, float size, TextHAlign horizontal,
                           TextVAlign vertical, Color color, bool bold) {
    const GlyphAtlas& font = bold ? bold_ : regular_;
    TextLayoutRequest request;
    request.text = text;
    request.fontSize = size;
    request.boxWidth = box.width;
    request.boxHeight = box.height;
    request.horizontal = horizontal;
    request.vertical = vertical;
    request.wrap = false;
    glyphs_.clear();
    font.Layout(request, glyphs_);
    const Matrix4x4 identity{1.0f};
    for (const GlyphQuad& g : glyphs_) {
        AddLocalQuad(identity, Rect{box.x + g.min.x, box.y + g.min.y, g.max.x - g.min.x, g.max.y - g.min.y},
                     Rect{g.uvMin.x, g.uvMin.y, g.uvMax.x - g.uvMin.x, g.uvMax.y - g.uvMin.y}, font.texture(), color);
    }
}

void UiPass::FlushScreen() {
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    batcher_.Flush(OverlayMatrix());
    glDisable(GL_BLEND);
}

// topLeft.y counts up from the bottom of the screen and the label hangs below it: size 20 at (10,
// 700) gives a box from y 672 to 700 and a band from 670 to 702. The band is queued first so that
// it lies under the text, and the final flush also draws whatever else was waiting.
void UiPass::DrawScreenLabel(std::string_view text, Vector2 topLeft, float size) {
    const float height = size * 1.4f;
    const Rect box{topLeft.x, topLeft.y - height, static_cast<float>(Screen::width()), height};
    // A dark band behind the figures keeps them readable on any scene.
    AddScreenPanel(Rect{box.x - 4.0f, box.y - 2.0f, regular_.MeasureLine(text, size) + 8.0f, height + 4.0f},
                   Color{0.0f, 0.0f, 0.0f, 0.55f});
    AddScreenText(text, box, size, TextHAlign::Left, TextVAlign::Top, Color{1.0f, 1.0f, 0.6f, 1.0f});
    FlushScreen();
}

}  // namespace engine::frontend
