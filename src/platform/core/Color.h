/*
 * Does colour arithmetic in floats and converts between floats, bytes, hex text and hue. The float
 * operators do not clamp; values are brought into range when a channel becomes a byte. Hex text
 * goes through the byte form in both directions, so parsing and printing share its steps of 1/255.
 * The hue conversions work on the floats directly and carry no alpha.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// Declared early because ToColor32 returns it by value; that method's body has to wait until the
// struct is complete.
struct Color32;

// Linear RGBA, each channel nominally 0..1 (values outside are kept; HDR tints).
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color yellow() { return {1.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color grey() { return gray(); }
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    // The operators treat alpha like the other channels, so white() + white() has alpha 2 and c *
    // 0.5f halves the opacity too. WithAlpha puts a chosen alpha back.
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator/(float s) const { return {r / s, g / s, b / s, a / s}; }
    friend constexpr Color operator*(float s, Color c) { return c * s; }
    constexpr Color& operator+=(Color o) { return *this = *this + o; }
    constexpr Color& operator-=(Color o) { return *this = *this - o; }
    constexpr Color& operator*=(Color o) { return *this = *this * o; }
    constexpr Color& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Color&) const = default;

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // The weights add up to 1, so equal channels give back their own value, about 0.5 for gray().
    // Alpha is not counted.
    constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    constexpr float maxColorComponent() const { return std::max(std::max(r, g), b); }

    // A t outside 0..1 extrapolates: from 0 to 0.5 with t = 2 gives 1.
    static constexpr Color LerpUnclamped(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                x.a + (y.a - x.a) * t};
    }
    static constexpr Color Lerp(Color x, Color y, float t) {
        return LerpUnclamped(x, y, std::clamp(t, 0.0f, 1.0f));
    }

    // "#RRGGBB" or "#RRGGBBAA" (the '#' may be left out); anything else throws
    // std::invalid_argument.
    static Color FromHex(std::string_view text);
    // "#RRGGBBAA", uppercase, channels clamped to 0..1.
    std::string ToHex() const;

    // h, s, v in 0..1 (h wraps).
    static Color HSVToRGB(float h, float s, float v);
    static void RGBToHSV(Color c, float& h, float& s, float& v);

    Color32 ToColor32() const;
};

// 8-bit RGBA as stored in textures and hex codes.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    // Adding 0.5 before the cast rounds to nearest instead of down: 0.5 becomes 127.5 + 0.5 = 128.
    // The clamp comes first, so the largest value is 255.5, which still truncates to 255.
    static constexpr std::uint8_t ToByte(float channel) {
        const float c = std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f;
        return static_cast<std::uint8_t>(c);
    }
    static constexpr Color32 FromColor(Color c) {
        return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    }
    // The division by 255 matches ToByte, so a byte converted to float and back keeps its value.
    constexpr Color ToColor() const {
        return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                static_cast<float>(b) / 255.0f, static_cast<float>(a) / 255.0f};
    }
    constexpr bool operator==(const Color32&) const = default;
};

inline Color32 Color::ToColor32() const { return Color32::FromColor(*this); }

inline Color Color::FromHex(std::string_view text) {
    const std::string_view original = text;
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    // Declared to return a Color only so that callers can write "return fail()"; it throws before
    // returning. The message quotes the text as given, with its '#'.
    auto fail = [&]() -> Color {
        throw std::invalid_argument("invalid hex colour \"" + std::string(original) + "\"");
    };
    if (text.size() != 6 && text.size() != 8) return fail();
    auto digit = [&](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        fail();
        return 0;
    };
    // Alpha starts at 255, so six digits, which fill three bytes, give an opaque colour.
    std::uint8_t bytes[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < text.size() / 2; ++i) {
        // The first digit of a pair is the high half: "8F" gives 8 * 16 + 15 = 143.
        bytes[i] = static_cast<std::uint8_t>(digit(text[2 * i]) * 16 + digit(text[2 * i + 1]));
    }
    return Color32{bytes[0], bytes[1], bytes[2], bytes[3]}.ToColor();
}

inline std::string Color::ToHex() const {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const Color32 c = ToColor32();
    std::string out = "#";
    // Alpha is written even when opaque, so white() gives "#FFFFFFFF".
    for (std::uint8_t byte : {c.r, c.g, c.b, c.a}) {
        out += kDigits[byte >> 4];
        out += kDigits[byte & 0x0F];
    }
    return out;
}

inline Color Color::HSVToRGB(float h, float s, float v) {
    // Subtracting the floor wraps negative hues as well: -0.25 becomes 0.75.
    h = h - std::floor(h);
    s = std::clamp(s, 0.0f, 1.0f);
    const float sector = h * 6.0f;
    // A tiny negative hue can round up to exactly 1 after wrapping, which makes sector 6; the
    // remainder brings it back to 0, the same red.
    const int i = static_cast<int>(sector) % 6;
    const float f = sector - std::floor(sector);
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    // For h = 0.25, s = 1, v = 1 the sector is 1.5, so i = 1, f = 0.5, p = 0 and q = 0.5, giving
    // (0.5, 1, 0).
    switch (i) {
        case 0: return {v, t, p};
        case 1: return {q, v, p};
        case 2: return {p, v, t};
        case 3: return {p, q, v};
        case 4: return {t, p, v};
        default: return {v, p, q};
    }
}

inline void Color::RGBToHSV(Color c, float& h, float& s, float& v) {
    const float mx = std::max(std::max(c.r, c.g), c.b);
    const float mn = std::min(std::min(c.r, c.g), c.b);
    const float d = mx - mn;
    v = mx;
    // Black has no largest channel to divide by, so its saturation is set to 0.
    s = mx > 0.0f ? d / mx : 0.0f;
    // With equal channels the hue is undefined; returning 0 also avoids dividing by d = 0 below.
    if (d <= 0.0f) {
        h = 0.0f;
        return;
    }
    float hue;
    // The largest channel picks the base: (0.5, 1, 0) gives 2 + (0 - 0.5) / 1 = 1.5, and 1.5 / 6 =
    // 0.25.
    if (mx == c.r) hue = (c.g - c.b) / d;
    else if (mx == c.g) hue = 2.0f + (c.b - c.r) / d;
    else hue = 4.0f + (c.r - c.g) / d;
    hue /= 6.0f;
    // Hues between magenta and red come out negative: (1, 0, 0.5) gives -0.5 / 6, about -0.083,
    // which wraps to about 0.917.
    h = hue < 0.0f ? hue + 1.0f : hue;
}

}  // namespace engine
