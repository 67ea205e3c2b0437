/*
 * Paints small images on the CPU from formulas instead of loading them. Generate and Couple each
 * create a Canvas of clamped size, run painters over it and hand its pixels out. A painter passes
 * Canvas::Shade a function from position to colour, and later tests in that function paint over
 * earlier ones, so their order is the stacking order. Shapes are mostly distances compared with a
 * radius or an edge. Nothing is kept between calls.
 */
#include "app/window/ProceduralTextures.h"

#include "app/window/CharacterFigures.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine::frontend {

namespace {

// A pixel grid stored row by row, with v growing along with the row index. Both sides must be at
// least 1; the callers pass ClampSize results, whose largest product, 4096 x 4096, still fits an
// int.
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
                // Samples at pixel centres: a width of 4 gives 0.125, 0.375, 0.625 and 0.875, so u
                // and v never reach 0 or 1.
                const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
                const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
                Color32& p = pixels[static_cast<std::size_t>(y * width + x)];
                // The function also receives the colour already there, which lets a second pass
                // build on the first, as Couple does with the rounded edge.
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

// Eases from 0 at edge0 to 1 at edge1 with a flat slope at both ends; a quarter of the way gives
// 0.156, halfway 0.5. The edges must differ, as their difference is the divisor.
float Smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, t); }

void Banknote(Canvas& c, int skin) {
    const BanknotePalette& p = kPalettes[std::clamp(skin, 0, ProceduralTextures::kMoneySkins - 1)];
    const float aspect = static_cast<float>(c.width) / static_cast<float>(std::max(1, c.height));
    c.Shade([&](float u, float v, Color) {
        // Lengths below are in note heights, so the medallion stays round: a 256 x 128 note has x
        // running from 0 to 2.
        const float x = u * aspect, y = v;  // square units across the note
        // Distance to the nearest side, which lets one comparison draw the frame on all four
        // sides.
        const float edge = std::min({x, aspect - x, y, 1.0f - y});
        Color col = p.paper;
        // fine wavy lines over the paper, the engraving's look
        const float wave = std::sin((y * 40.0f) + std::sin(x * 9.0f) * 1.5f);
        // Only the crests of the wave, above 0.6, take the accent, and by a quarter at most, so
        // the paper stays light.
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
            // The left mark sits high and the right one low: at aspect 2 the centres are (0.30,
            // 0.70) and (1.70, 0.30). Telling them apart by cx needs an aspect above 1.3.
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
    // The bands run along v so that repeats of the tile alternate light and dark. The line is
    // tested last and crosses both; at 64 pixels wide it covers three columns.
    c.Shade([&](float u, float v, Color) {
        Color col = v < 0.5f ? light : dark;
        if (u < 0.05f) col = line;
        return col;
    });
}

void Checker(Canvas& c) {
    c.Shade([&](float u, float v, Color) {
        // The parity of column plus row picks the shade: u 0.3 and v 0.2 give 2 + 1 = 3, odd,
        // hence grey.
        const int cell = (static_cast<int>(u * 8.0f) + static_cast<int>(v * 8.0f)) & 1;
        return cell != 0 ? Color{0.8f, 0.8f, 0.8f} : Color::white();
    });
}

// A disc; `softness` is the share of the radius over which the edge fades.
void Circle(Canvas& c, float softness) {
    // The fade is at least one pixel wide, because 2 / size is one pixel when the radius counts as
    // 1. At 64 pixels a softness of 0 fades from 0.969, and 0.4 fades from 0.6.
    const float edge = 1.0f - std::max(softness, 2.0f / static_cast<float>(std::max(1, std::min(c.width, c.height))));
    c.Shade([&](float u, float v, Color) {
        const float dx = u - 0.5f, dy = v - 0.5f;
        const float r = std::sqrt(dx * dx + dy * dy) * 2.0f;
        return Color{1.0f, 1.0f, 1.0f, 1.0f - Smooth(edge, 1.0f, r)};
    });
}

// A circular saw blade seen from above: teeth round the rim, slots that show
// it turning, a hub. Cylinder caps map it flat, centre in the middle.
void Saw(Canvas& c) {
    constexpr int kTeeth = 24;
    c.Shade([&](float u, float v, Color) {
        const float dx = u - 0.5f, dy = v - 0.5f;
        const float r = std::sqrt(dx * dx + dy * dy) * 2.0f;  // 1 at the rim
        // Turns the angle from -pi..pi into a share of a full turn, so multiplying by a count
        // repeats a shape that many times round.
        const float a = std::atan2(dy, dx) / (2.0f * 3.14159265f) + 0.5f;  // 0..1 round
        const float tooth = std::fmod(a * kTeeth, 1.0f);  // saw-tooth profile
        Color col{0.92f, 0.93f, 0.95f};
        // The rim falls in a straight line across each tooth, from 0.98 of the radius to 0.80,
        // then jumps back; what lies beyond it is dark.
        if (r > 0.80f) col = r < 0.80f + 0.18f * (1.0f - tooth) ? Color{1.0f, 1.0f, 1.0f} : Color{0.30f, 0.30f, 0.33f};
        else if (r > 0.74f) col = Color{0.55f, 0.56f, 0.60f};
        // Three curved slots, so a turning blade reads as turning.
        const float slot = std::fmod(a * 3.0f + r * 0.35f, 1.0f);
        // Each slot spans 0.08 of a third of a turn, about 10 degrees. The radius term in the
        // angle shifts it by about 13 degrees from inner to outer end, which makes the curve.
        if (r > 0.30f && r < 0.62f && slot < 0.08f) col = Color{0.25f, 0.25f, 0.28f};
        if (r < 0.22f) col = Color{0.45f, 0.46f, 0.50f};
        if (r < 0.08f) col = Color{0.20f, 0.20f, 0.22f};
        return col;
    });
}

void Rounded(Canvas& c) {
    const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
    const float radius = ProceduralTextures::kRoundedRadius * std::min(w, h);
    c.Shade([&](float u, float v, Color) {
        // Works in pixels rather than in u and v, so the corners stay circular when the canvas is
        // not square.
        const float px = u * w, py = v * h;
        // How far the point lies beyond an inner box shrunk by the radius; both parts are positive
        // only in the corner squares, where the distance becomes that to a circle.
        const float qx = std::max(std::abs(px - w * 0.5f) - (w * 0.5f - radius), 0.0f);
        const float qy = std::max(std::abs(py - h * 0.5f) - (h * 0.5f - radius), 0.0f);
        const float d = std::sqrt(qx * qx + qy * qy) - radius;  // <0 inside
        // The edge fades from one pixel inside to half a pixel outside. At 64 x 64, the middle of
        // the left column has d = -0.5 and an alpha of about 0.74.
        return Color{1.0f, 1.0f, 1.0f, 1.0f - Smooth(-1.0f, 0.5f, d)};
    });
}

// Signed distance from (x, y) to a box of half size (hx, hy) around (cx, cy); <0 inside.
float BoxDistance(float x, float y, float cx, float cy, float hx, float hy) {
    // Outside, the first term measures to the nearest edge or corner; inside, it is 0 and the
    // second gives the negative depth. Subtracting a margin from the result grows the box and
    // rounds its corners.
    const float qx = std::abs(x - cx) - hx, qy = std::abs(y - cy) - hy;
    return std::sqrt(std::max(qx, 0.0f) * std::max(qx, 0.0f) + std::max(qy, 0.0f) * std::max(qy, 0.0f)) +
           std::min(std::max(qx, qy), 0.0f);
}
float DiscDistance(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }

// One figure seen from the front, centred on `cx`, in square units (0..1 up the tile).
Color Figure(float x, float y, float cx, bool woman, int style, const CharacterFigures::LookColours& look,
             Color shirt, Color under) {
    // Starts from the background and lets each part overwrite the last, so a point no part covers
    // returns `under` unchanged.
    Color col = under;
    const auto paint = [&](float distance, Color c) {
        if (distance < 0.0f) col = c;
    };
    const Color shoes{0.15f, 0.13f, 0.12f};
    // Narrows the woman's body and stance to 85 percent; heights, arm thickness and the head are
    // the same for both.
    const float g = woman ? 0.85f : 1.0f;
    paint(BoxDistance(x, y, cx - 0.035f * g, 0.26f, 0.028f * g, 0.13f), look.legs);
    paint(BoxDistance(x, y, cx + 0.035f * g, 0.26f, 0.028f * g, 0.13f), look.legs);
    paint(BoxDistance(x, y, cx - 0.035f * g, 0.12f, 0.034f * g, 0.015f), shoes);
    paint(BoxDistance(x, y, cx + 0.035f * g, 0.12f, 0.034f * g, 0.015f), shoes);
    paint(BoxDistance(x, y, cx - 0.105f * g, 0.50f, 0.022f, 0.10f), shirt);
    paint(BoxDistance(x, y, cx + 0.105f * g, 0.50f, 0.022f, 0.10f), shirt);
    paint(DiscDistance(x, y, cx - 0.105f * g, 0.39f, 0.024f), CharacterFigures::kSkinTone);
    paint(DiscDistance(x, y, cx + 0.105f * g, 0.39f, 0.024f), CharacterFigures::kSkinTone);
    // The margin widens the man's torso to 0.085, just past the inner edge of his arms at 0.083,
    // so no gap shows between them.
    paint(BoxDistance(x, y, cx, 0.50f, 0.075f * g, 0.11f) - 0.01f, shirt);
    if (woman) {
        // The skirt widens towards its hem.
        const float t = std::clamp((0.42f - y) / 0.12f, 0.0f, 1.0f);
        if (y > 0.30f && y < 0.42f && std::abs(x - cx) < 0.07f + 0.04f * t) col = shirt;
    }
    const float hy = 0.70f;
    const Color hair = look.hair, accent = look.accent;
    // What hangs behind the head first, then the face, then what sits on top.
    if (style == CharacterFigures::kLong) paint(BoxDistance(x, y, cx, hy - 0.06f, 0.085f, 0.07f), hair);
    if (style == CharacterFigures::kBob) paint(BoxDistance(x, y, cx, hy - 0.02f, 0.09f, 0.05f), hair);
    if (style == CharacterFigures::kPonytail) paint(DiscDistance(x, y, cx + 0.09f, hy - 0.02f, 0.035f), hair);
    paint(DiscDistance(x, y, cx, hy, 0.075f), CharacterFigures::kSkinTone);
    // Eyes and a smile.
    paint(DiscDistance(x, y, cx - 0.026f, hy + 0.005f, 0.009f), Color{0.12f, 0.10f, 0.10f});
    paint(DiscDistance(x, y, cx + 0.026f, hy + 0.005f, 0.009f), Color{0.12f, 0.10f, 0.10f});
    // A thin ring round a point just below the head's centre, cut to its lowest part, leaves the
    // arc of the smile.
    if (std::abs(DiscDistance(x, y, cx, hy - 0.005f, 0.035f)) < 0.005f && y < hy - 0.025f) col = Color{0.55f, 0.20f, 0.18f};
    // Limits hair and caps to the upper head. The eyes end at 0.014 above the centre, so the 0.02
    // line leaves them clear.
    const bool top = y > hy + 0.02f;
    switch (style) {
        case CharacterFigures::kCap:
            if (top) paint(DiscDistance(x, y, cx, hy, 0.08f), accent);
            paint(BoxDistance(x, y, cx + 0.05f, hy + 0.025f, 0.06f, 0.008f), accent);
            break;
        case CharacterFigures::kTopHat:
            paint(BoxDistance(x, y, cx, hy + 0.07f, 0.1f, 0.01f), accent);
            paint(BoxDistance(x, y, cx, hy + 0.13f, 0.06f, 0.06f), accent);
            break;
        case CharacterFigures::kCowboy:
            paint(BoxDistance(x, y, cx, hy + 0.06f, 0.13f, 0.012f) - 0.008f, accent);
            paint(BoxDistance(x, y, cx, hy + 0.1f, 0.06f, 0.04f) - 0.01f, accent);
            break;
        case CharacterFigures::kCrown:
            if (top) paint(DiscDistance(x, y, cx, hy, 0.078f), hair);
            // Three spikes, each 0.04 wide, rise to 0.07 at their middles. At x = cx the quotient
            // is 1.5, its fraction 0.5, and the height full. The width test comes first and keeps
            // the fmod argument from going negative.
            if (y > hy + 0.06f && y < hy + 0.13f && std::abs(x - cx) < 0.06f &&
                y - (hy + 0.06f) < 0.07f * (1.0f - std::abs(std::fmod((x - cx + 0.06f) / 0.04f, 1.0f) * 2.0f - 1.0f))) {
                col = accent;
            }
            break;
        case CharacterFigures::kBun:
            if (top) paint(DiscDistance(x, y, cx, hy, 0.08f), hair);
            paint(DiscDistance(x, y, cx, hy + 0.095f, 0.035f), hair);
            break;
        case CharacterFigures::kBob:
            if (top) paint(DiscDistance(x, y, cx, hy, 0.085f), hair);
            paint(BoxDistance(x, y, cx + 0.06f, hy + 0.06f, 0.018f, 0.018f), accent);
            break;
        default:
            // Long hair and the ponytail end up here too; their hanging parts were painted before
            // the face.
            if (top) paint(DiscDistance(x, y, cx, hy, 0.08f), hair);
            break;
    }
    return col;
}

}  // namespace

std::vector<Color32> ProceduralTextures::Couple(int skin, Color tile, Color shirt, int width, int height) {
    Canvas canvas(ClampSize(width), ClampSize(height), Color::white());
    // Only the alpha of this pass survives: the second pass reads it back as `edge` and replaces
    // the colour.
    Rounded(canvas);
    const CharacterFigures::LookColours& look = CharacterFigures::LookOf(skin);
    const Color back = Color::Lerp(tile, Color::white(), 0.45f);
    const float aspect = static_cast<float>(canvas.width) / static_cast<float>(canvas.height);
    canvas.Shade([&](float u, float v, Color edge) {
        // The tile keeps its rounded edge; the couple stands on it.
        const float x = (u - 0.5f) * aspect + 0.5f;
        Color col = back;
        // The result of one figure is the background of the next, so the man would cover the woman
        // wherever they met.
        col = Figure(x, v, 0.31f, true, look.womanHair, look, shirt, col);
        col = Figure(x, v, 0.69f, false, look.manHair, look, shirt, col);
        col.a = edge.a;
        return col;
    });
    // Without the move this would copy, since a member of a local object is not moved from
    // implicitly on return.
    return std::move(canvas.pixels);
}

// Accepts the bare prefix or a number after it, with an optional ':' or '_' between: "banknote"
// gives 0, "banknote_3" gives 3, and "banknote12" is capped to 6.
int ProceduralTextures::BanknoteSkin(std::string_view pattern) {
    constexpr std::string_view kPrefix = "banknote";
    if (!pattern.starts_with(kPrefix)) return -1;
    std::string_view rest = pattern.substr(kPrefix.size());
    if (!rest.empty() && (rest.front() == ':' || rest.front() == '_')) rest.remove_prefix(1);
    if (rest.empty()) return 0;
    int skin = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), skin);
    // The whole remainder must be a number, so "banknote3x", a negative value and one too large
    // for an int all give -1.
    if (error != std::errc() || end != rest.data() + rest.size() || skin < 0) return -1;
    return std::min(skin, kMoneySkins - 1);
}

std::vector<Color32> ProceduralTextures::Generate(std::string_view pattern, int width, int height) {
    Canvas canvas(ClampSize(width), ClampSize(height), Color::white());
    // Banknotes are tried first because their name carries a number; -1 passes on to the exact
    // names. A pattern that matches none leaves the canvas white.
    if (const int skin = BanknoteSkin(pattern); skin >= 0) Banknote(canvas, skin);
    else if (pattern == "stripes") Stripes(canvas);
    else if (pattern == "checker") Checker(canvas);
    else if (pattern == "circle") Circle(canvas, 0.0f);
    else if (pattern == "softdot") Circle(canvas, 0.4f);
    else if (pattern == "rounded") Rounded(canvas);
    else if (pattern == "saw") Saw(canvas);
    return std::move(canvas.pixels);
}

}  // namespace engine::frontend
