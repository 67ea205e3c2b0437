#include "app/window/ProceduralTextures.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine::frontend {

namespace {

struct Canvas {
    int width;
    int height;
    std::vector<Color32> pixels;

    Canvas(int w, int h, Color fill) : width(w), height(h), pixels(static_cast<std::size_t>(w * h), fill.ToColor32()) {}
    // u, v in 0..1 across the canvas; fn returns the colour or leaves it.
    template <class F>
    void Shade(F&& fn) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
                const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
                Color32& p = pixels[static_cast<std::size_t>(y * width + x)];
                p = fn(u, v, p.ToColor()).ToColor32();
            }
        }
    }
};

// Light paper, ink and accent of each money skin.
struct BanknotePalette {
    Color paper, ink, accent;
};

constexpr BanknotePalette kPalettes[ProceduralTextures::kMoneySkins] = {
    {{0.78f, 0.90f, 0.72f}, {0.16f, 0.42f, 0.20f}, {0.55f, 0.75f, 0.45f}},  // classic green
    {{0.74f, 0.84f, 0.97f}, {0.12f, 0.26f, 0.60f}, {0.45f, 0.62f, 0.90f}},  // blue
    {{0.88f, 0.78f, 0.96f}, {0.40f, 0.18f, 0.58f}, {0.70f, 0.52f, 0.88f}},  // violet
    {{0.99f, 0.86f, 0.66f}, {0.66f, 0.33f, 0.06f}, {0.95f, 0.64f, 0.30f}},  // orange
    {{0.98f, 0.78f, 0.82f}, {0.66f, 0.12f, 0.26f}, {0.92f, 0.48f, 0.58f}},  // rose
    {{0.70f, 0.93f, 0.90f}, {0.05f, 0.42f, 0.40f}, {0.36f, 0.78f, 0.74f}},  // teal
    {{0.28f, 0.27f, 0.30f}, {0.96f, 0.80f, 0.32f}, {0.55f, 0.50f, 0.40f}},  // black and gold
};

float Smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, t); }

void Banknote(Canvas& c, int skin) {
    const BanknotePalette& p = kPalettes[std::clamp(skin, 0, ProceduralTextures::kMoneySkins - 1)];
    const float aspect = static_cast<float>(c.width) / static_cast<float>(std::max(1, c.height));
    c.Shade([&](float u, float v, Color) {
        const float x = u * aspect, y = v;  // square units across the note
        const float edge = std::min({x, aspect - x, y, 1.0f - y});
        Color col = p.paper;
        // fine wavy lines over the paper, the engraving's look
        const float wave = std::sin((y * 40.0f) + std::sin(x * 9.0f) * 1.5f);
        col = Mix(col, p.accent, 0.25f * Smooth(0.6f, 1.0f, wave));
        // frame: a solid band and a thin inner rule
        if (edge < 0.07f) col = p.ink;
        else if (edge > 0.10f && edge < 0.125f) col = Mix(col, p.ink, 0.8f);
        // the portrait medallion in the middle
        const float dx = x - aspect * 0.5f, dy = y - 0.5f;
        const float r = std::sqrt(dx * dx + dy * dy);
        if (r < 0.27f) col = Mix(p.accent, p.paper, 0.35f);
        if (r > 0.27f && r < 0.31f) col = p.ink;
        if (r < 0.16f && dy < 0.05f) col = Mix(col, p.ink, 0.55f);  // shoulders
        if (std::sqrt(dx * dx + (dy - 0.09f) * (dy - 0.09f)) < 0.075f) col = Mix(col, p.ink, 0.55f);  // head
        // value marks in two corners
        for (float cx : {0.30f, aspect - 0.30f}) {
            const float mx = x - cx, my = y - (cx < 1.0f ? 0.70f : 0.30f);
            const float m = std::sqrt(mx * mx + my * my);
            if (m < 0.12f) col = p.ink;
            if (m < 0.07f) col = p.paper;
        }
        return col;
    });
}

void Stripes(Canvas& c) {
    const Color light{0.93f, 0.93f, 0.95f}, dark{0.80f, 0.81f, 0.86f}, line{1.0f, 1.0f, 1.0f};
    c.Shade([&](float u, float v, Color) {
        Color col = v < 0.5f ? light : dark;
        if (u < 0.05f) col = line;
        return col;
    });
}

void Checker(Canvas& c) {
    c.Shade([&](float u, float v, Color) {
        const int cell = (static_cast<int>(u * 8.0f) + static_cast<int>(v * 8.0f)) & 1;
        return cell != 0 ? Color{0.8f, 0.8f, 0.8f} : Color::white();
    });
}

// A disc; `softness` is the share of the radius over which the edge fades.
void Circle(Canvas& c, float softness) {
    const float edge = 1.0f - std::max(softness, 2.0f / static_cast<float>(std::max(1, std::min(c.width, c.height))));
    c.Shade([&](float u, float v, Color) {
        const float dx = u - 0.5f, dy = v - 0.5f;
        const float r = std::sqrt(dx * dx + dy * dy) * 2.0f;
        return Color{1.0f, 1.0f, 1.0f, 1.0f - Smooth(edge, 1.0f, r)};
    });
}

void Rounded(Canvas& c) {
    const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
    const float radius = ProceduralTextures::kRoundedRadius * std::min(w, h);
    c.Shade([&](float u, float v, Color) {
        const float px = u * w, py = v * h;
        const float qx = std::max(std::abs(px - w * 0.5f) - (w * 0.5f - radius), 0.0f);
        const float qy = std::max(std::abs(py - h * 0.5f) - (h * 0.5f - radius), 0.0f);
        const float d = std::sqrt(qx * qx + qy * qy) - radius;  // <0 inside
        return Color{1.0f, 1.0f, 1.0f, 1.0f - Smooth(-1.0f, 0.5f, d)};
    });
}

}  // namespace

int ProceduralTextures::BanknoteSkin(std::string_view pattern) {
    constexpr std::string_view kPrefix = "banknote";
    if (!pattern.starts_with(kPrefix)) return -1;
    std::string_view rest = pattern.substr(kPrefix.size());
    if (!rest.empty() && (rest.front() == ':' || rest.front() == '_')) rest.remove_prefix(1);
    if (rest.empty()) return 0;
    int skin = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), skin);
    if (error != std::errc() || end != rest.data() + rest.size() || skin < 0) return -1;
    return std::min(skin, kMoneySkins - 1);
}

std::vector<Color32> ProceduralTextures::Generate(std::string_view pattern, int width, int height) {
    Canvas canvas(ClampSize(width), ClampSize(height), Color::white());
    if (const int skin = BanknoteSkin(pattern); skin >= 0) Banknote(canvas, skin);
    else if (pattern == "stripes") Stripes(canvas);
    else if (pattern == "checker") Checker(canvas);
    else if (pattern == "circle") Circle(canvas, 0.0f);
    else if (pattern == "softdot") Circle(canvas, 0.4f);
    else if (pattern == "rounded") Rounded(canvas);
    return std::move(canvas.pixels);
}

}  // namespace engine::frontend
