/*
 * Draws a fixed set of characters from a font into one texture, then lays out text by scaling the
 * metrics taken at that size. The constructor does all the font and GL work and needs a current
 * context; after it the tables are just read. Text goes from UTF-8 to code points, is broken into
 * index ranges, and becomes quads and caret positions. The size search uses the same line
 * breaking, so it judges the wrapping that layout will produce. Layout coordinates start at the
 * lower left of the box, with y going up.
 */
#include "app/window/GlyphAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include <SDL.h>
#include <SDL_ttf.h>

namespace engine::frontend {

namespace {

constexpr int kAtlasSize = 1024;
constexpr int kPadding = 4;  // keeps neighbours apart down the mip chain

// What the UI writes: ASCII, Latin-1 and a few signs of prices and scores.
std::vector<char32_t> Repertoire() {
    std::vector<char32_t> codepoints;
    for (char32_t c = 32; c < 127; ++c) codepoints.push_back(c);
    // The gap from 127 to 159 holds control codes, which have no picture.
    for (char32_t c = 160; c < 256; ++c) codepoints.push_back(c);
    for (char32_t c : {U'€', U'…', U'•', U'×', U'÷', U'–', U'—', U'‘', U'’', U'“', U'”', U'★', U'✓'}) {
        codepoints.push_back(c);
    }
    return codepoints;
}

// The first character fills the upper 32 bits, so the key keeps the order: "AV" and "VA" are
// different pairs.
std::uint64_t PairKey(char32_t a, char32_t b) { return (std::uint64_t(a) << 32) | std::uint64_t(b); }

}  // namespace

std::string GlyphAtlas::DefaultFontPath() {
    // An empty variable counts as unset.
    if (const char* env = std::getenv("BILLFOLD_FONT"); env != nullptr && *env != '\0') return env;
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

// Turns "DejaVuSans.ttf" into "DejaVuSans-Bold.ttf". An empty result means there is no such file
// or the path has no ".ttf"; the error code keeps the file check from throwing.
std::string GlyphAtlas::BoldFontPath(const std::string& regularPath) {
    const std::size_t dot = regularPath.rfind(".ttf");
    if (dot == std::string::npos) return {};
    std::string bold = regularPath.substr(0, dot) + "-Bold.ttf";
    std::error_code error;
    return std::filesystem::exists(bold, error) ? bold : std::string{};
}

std::u32string GlyphAtlas::DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the sequence length. 0 marks a byte that cannot start a
        // character, such as a continuation byte.
        int length = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
            out.push_back(U'\uFFFD');  // a stray byte: show it, do not lose the rest
            ++i;
            continue;
        }
        // The shift leaves the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for two, three or
        // four bytes. For C3 A9 that is 3, then 3 * 64 + 0x29 = 0xE9, an e with an acute accent.
        char32_t cp = length == 1 ? b0 : (b0 & (0x7F >> length));
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto b = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((b & 0xC0) != 0x80) valid = false;
            cp = (cp << 6) | (b & 0x3F);
        }
        // Steps over one byte rather than the whole sequence, so a good character inside it
        // survives: C3 41 gives the replacement sign and then "A".
        if (!valid) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

GlyphAtlas::GlyphAtlas(const std::string& fontPath, int pixelSize) : pixelSize_(static_cast<float>(pixelSize)) {
    // SDL_ttf is started by the first atlas and reused by later ones.
    if (TTF_WasInit() == 0 && TTF_Init() != 0) throw std::runtime_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
    TTF_Font* font = TTF_OpenFont(fontPath.c_str(), pixelSize);
    if (font == nullptr) {
        throw std::runtime_error("cannot open the UI font \"" + fontPath + "\": " + TTF_GetError() +
                                 " (install fonts-dejavu-core or set BILLFOLD_FONT)");
    }
    ascent_ = static_cast<float>(TTF_FontAscent(font));
    descent_ = static_cast<float>(TTF_FontDescent(font));
    lineSkip_ = static_cast<float>(TTF_FontLineSkip(font));

    std::vector<std::uint8_t> atlas(std::size_t(kAtlasSize) * kAtlasSize * 4, 0);
    // The colour is white even where alpha is 0. Filtering and mipmaps then blend coverage alone,
    // with no dark fringe around the glyphs.
    for (std::size_t i = 0; i < atlas.size(); i += 4) atlas[i] = atlas[i + 1] = atlas[i + 2] = 255;
    int penX = kPadding, penY = kPadding, rowHeight = 0;
    const SDL_Color white{255, 255, 255, 255};
    const std::vector<char32_t> codepoints = Repertoire();
    for (char32_t cp : codepoints) {
        // Characters the font lacks get no entry, so Find can answer with the question mark.
        if (TTF_GlyphIsProvided32(font, cp) == 0) continue;
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance) != 0) continue;
        Glyph glyph;
        glyph.advance = static_cast<float>(advance);
        // Both spaces have an advance but nothing to draw.
        SDL_Surface* rendered = cp == U' ' || cp == 0xA0 ? nullptr : TTF_RenderGlyph32_Blended(font, cp, white);
        if (rendered != nullptr) {
            // In this format the bytes lie in memory as R, G, B, A on a little-endian machine,
            // which is why alpha is read at offset 3 below.
            SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
            SDL_FreeSurface(rendered);
            if (surface != nullptr) {
                SDL_LockSurface(surface);
                // Crop to the inked pixels; the metrics place that box.
                int x0 = surface->w, y0 = surface->h, x1 = -1, y1 = -1;
                const auto* base = static_cast<const std::uint8_t*>(surface->pixels);
                for (int y = 0; y < surface->h; ++y) {
                    for (int x = 0; x < surface->w; ++x) {
                        if (base[y * surface->pitch + x * 4 + 3] != 0) {
                            x0 = std::min(x0, x); x1 = std::max(x1, x);
                            y0 = std::min(y0, y); y1 = std::max(y1, y);
                        }
                    }
                }
                // x1 is still -1 when no pixel had ink; such a glyph keeps just its advance.
                if (x1 >= x0) {
                    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
                    // Glyphs are packed in rows from left to right. A new row starts below the
                    // tallest glyph of the last one, so rows cannot overlap.
                    if (penX + w + kPadding > kAtlasSize) {
                        penX = kPadding;
                        penY += rowHeight + kPadding;
                        rowHeight = 0;
                    }
                    // When the atlas is full the glyph is not drawn, but its advance is still
                    // stored and the text keeps its spacing.
                    if (penY + h + kPadding <= kAtlasSize) {
                        // Atlas rows go bottom-up for GL: write the glyph flipped.
                        for (int y = 0; y < h; ++y) {
                            // With penY = 4 the glyph's top line lands in row 1019 and the
                            // following lines go downwards from there.
                            const int row = kAtlasSize - 1 - (penY + y);
                            for (int x = 0; x < w; ++x) {
                                const std::uint8_t alpha = base[(y0 + y) * surface->pitch + (x0 + x) * 4 + 3];
                                atlas[(std::size_t(row) * kAtlasSize + std::size_t(penX + x)) * 4 + 3] = alpha;
                            }
                        }
                        // Where the inked box sits relative to the pen and baseline:
                        // the surface's top row is the font's ascent line.
                        glyph.minX = static_cast<float>(x0 + std::min(0, minx));
                        glyph.maxX = glyph.minX + static_cast<float>(w);
                        // With an ascent of 30, ink starting at row 8 and a height of 22, maxY is
                        // 22 and minY is 0: the glyph stands on the baseline.
                        glyph.maxY = ascent_ - static_cast<float>(y0);
                        glyph.minY = glyph.maxY - static_cast<float>(h);
                        const float s = 1.0f / kAtlasSize;
                        // These match the flipped rows: penY = 4 and h = 20 give v from 1000/1024
                        // to 1020/1024.
                        glyph.uvMin = {static_cast<float>(penX) * s, static_cast<float>(kAtlasSize - (penY + h)) * s};
                        glyph.uvMax = {static_cast<float>(penX + w) * s, static_cast<float>(kAtlasSize - penY) * s};
                        glyph.drawn = true;
                        penX += w + kPadding;
                        rowHeight = std::max(rowHeight, h);
                    }
                }
                SDL_UnlockSurface(surface);
                SDL_FreeSurface(surface);
            }
        }
        glyphs_.emplace(cp, glyph);
    }
    // Kerning of the pairs text is made of most: ASCII letters, digits and signs.
    for (char32_t a = 32; a < 127; ++a) {
        for (char32_t b = 32; b < 127; ++b) {
            const int k = TTF_GetFontKerningSizeGlyphs32(font, a, b);
            // Pairs without kerning are left out, since a missing key reads as 0 later. So do
            // pairs with a character beyond ASCII.
            if (k != 0) kerning_.emplace(PairKey(a, b), static_cast<float>(k));
        }
    }
    // Nothing needs the font from here on: sizes, advances and kerning have been copied.
    TTF_CloseFont(font);

    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kAtlasSize, kAtlasSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, atlas.data());
    // The mip levels are made from level 0, so this follows the upload. The minifying filter set
    // next needs the full chain.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GlyphAtlas::~GlyphAtlas() {
    if (texture_ != 0) glDeleteTextures(1, &texture_);
}

// The pointer leads into the table and stays good as long as the atlas lives. It is null when the
// font has no question mark either.
const GlyphAtlas::Glyph* GlyphAtlas::Find(char32_t codepoint) const {
    auto it = glyphs_.find(codepoint);
    if (it != glyphs_.end()) return &it->second;
    it = glyphs_.find(U'?');  // a sign the font lacks still takes a place
    return it != glyphs_.end() ? &it->second : nullptr;
}

float GlyphAtlas::Kerning(char32_t previous, char32_t next) const {
    auto it = kerning_.find(PairKey(previous, next));
    return it != kerning_.end() ? it->second : 0.0f;
}

float GlyphAtlas::LineWidth(const std::u32string& text, std::size_t begin, std::size_t end, float scale) const {
    float width = 0.0f;
    for (std::size_t i = begin; i < end; ++i) {
        if (const Glyph* g = Find(text[i])) width += g->advance * scale;
        // Starts at the second character, so a line's first glyph is not kerned against the end of
        // the line before.
        if (i > begin) width += Kerning(text[i - 1], text[i]) * scale;
    }
    return width;
}

// Adds half-open index ranges, one for each line. Newlines and the spaces at a wrap fall between
// ranges and belong to no line. At least one range comes out even for empty text, which the
// callers need because they compute lines.size() - 1.
void GlyphAtlas::BreakLines(const std::u32string& text, float scale, float width, bool wrap,
                            std::vector<std::pair<std::size_t, std::size_t>>& lines) const {
    std::size_t lineStart = 0;
    // The comparison includes the end of the text, so "a" followed by a newline gives (0, 1) and
    // an empty last line (2, 2).
    while (lineStart <= text.size()) {
        std::size_t newline = text.find(U'\n', lineStart);
        if (newline == std::u32string::npos) newline = text.size();
        if (!wrap || width <= 0.0f || LineWidth(text, lineStart, newline, scale) <= width) {
            lines.emplace_back(lineStart, newline);
        } else {
            // Greedy word wrap; a word wider than the box breaks where it must.
            std::size_t begin = lineStart;
            while (begin < newline) {
                std::size_t end = begin, lastSpace = std::u32string::npos;
                float w = 0.0f;
                while (end < newline) {
                    const Glyph* g = Find(text[end]);
                    const float next = w + (g != nullptr ? g->advance * scale : 0.0f);
                    // The first character of a line is accepted whatever its width. Without that,
                    // a glyph wider than the box would leave end at begin and the loop would not
                    // finish.
                    if (next > width && end > begin) break;
                    if (text[end] == U' ') lastSpace = end;
                    w = next;
                    ++end;
                }
                // Goes back to the last space when the line overflowed. With glyphs 10 wide and a
                // box of 45, "aa bbb" stops at index 4, returns to the space at 2 and yields (0,
                // 2), then (3, 6). A space at the very start is not used, as it would give an
                // empty line.
                if (end < newline && lastSpace != std::u32string::npos && lastSpace > begin) end = lastSpace;
                lines.emplace_back(begin, end);
                begin = end;
                while (begin < newline && text[begin] == U' ') ++begin;
            }
            if (lineStart == newline) lines.emplace_back(lineStart, newline);
        }
        if (newline == text.size()) break;
        lineStart = newline + 1;
    }
}

// Quads are appended to what out already holds, while carets is overwritten. It gets one entry per
// decoded character and one for the end: x is the pen position, y and z the bottom and top of the
// line. A font size of zero or less leaves both untouched.
void GlyphAtlas::Layout(const TextLayoutRequest& request, std::vector<GlyphQuad>& out,
                        std::vector<Vector3>* carets) const {
    if (request.fontSize <= 0.0f) return;
    const std::u32string text = DecodeUtf8(request.text);
    if (carets != nullptr) carets->assign(text.size() + 1, Vector3{0.0f});
    const float scale = request.fontSize / pixelSize_;
    std::vector<std::pair<std::size_t, std::size_t>> lines;
    BreakLines(text, scale, request.boxWidth, request.wrap, lines);
    const float lineHeight = lineSkip_ * scale * request.lineSpacing;
    // Descent is negative below the baseline, so subtracting it adds height. With ascent 30,
    // descent -8, line height 20 and scale 0.5, three lines take 2 * 20 + 19 = 59.
    const float blockHeight = lineHeight * static_cast<float>(lines.size() - 1) + (ascent_ - descent_) * scale;
    float top = request.boxHeight;  // y of the first line's ascent
    // For a box 100 high and a block of 59, the first line's top is at 100 for top, 79.5 for
    // middle and 59 for bottom alignment.
    if (request.vertical == TextVAlign::Middle) top = (request.boxHeight + blockHeight) * 0.5f;
    if (request.vertical == TextVAlign::Bottom) top = blockHeight;
    float baseline = top - ascent_ * scale;
    for (const auto& [begin, end] : lines) {
        const float width = LineWidth(text, begin, end, scale);
        float pen = 0.0f;
        // A line wider than the box gives a negative pen and sticks out equally on both sides.
        if (request.horizontal == TextHAlign::Center) pen = (request.boxWidth - width) * 0.5f;
        if (request.horizontal == TextHAlign::Right) pen = request.boxWidth - width;
        const float lineBottom = baseline + descent_ * scale, lineTop = baseline + ascent_ * scale;
        for (std::size_t i = begin; i < end; ++i) {
            const Glyph* g = Find(text[i]);
            if (g == nullptr) continue;
            // Kerning moves the pen before the caret is stored, so caret and glyph share the same
            // origin.
            if (i > begin) pen += Kerning(text[i - 1], text[i]) * scale;
            if (carets != nullptr) (*carets)[i] = {pen, lineBottom, lineTop};
            if (g->drawn) {
                GlyphQuad q;
                q.min = {pen + g->minX * scale, baseline + g->minY * scale};
                q.max = {pen + g->maxX * scale, baseline + g->maxY * scale};
                q.uvMin = g->uvMin;
                q.uvMax = g->uvMax;
                out.push_back(q);
            }
            // Applies to undrawn glyphs too; this is what makes a space take up room.
            pen += g->advance * scale;
        }
        // When a long word was split, end is also the next line's first index, and the next pass
        // replaces this caret with the one at the start of that line.
        if (carets != nullptr) (*carets)[end] = {pen, lineBottom, lineTop};  // after the line's last character
        baseline -= lineHeight;
    }
}

// Treats the text as a single line: a newline does not start a new one here.
float GlyphAtlas::MeasureLine(std::string_view text, float fontSize) const {
    const std::u32string decoded = DecodeUtf8(text);
    return LineWidth(decoded, 0, decoded.size(), fontSize / pixelSize_);
}

// Returns minSize when no tried size fits, without checking that minSize itself does.
float GlyphAtlas::BestFit(const TextLayoutRequest& request, float minSize, float maxSize) const {
    const std::u32string text = DecodeUtf8(request.text);
    // Largest size whose wrapped block fits the box, by bisection on the size.
    auto fits = [&](float size) {
        const float scale = size / pixelSize_;
        std::vector<std::pair<std::size_t, std::size_t>> lines;
        BreakLines(text, scale, request.boxWidth, request.wrap, lines);
        for (const auto& [b, e] : lines) {
            // Catches lines that wrapping could not narrow: text with wrapping off, or a single
            // glyph wider than the box. The half unit absorbs rounding.
            if (LineWidth(text, b, e, scale) > request.boxWidth + 0.5f) return false;
        }
        const float height = lineSkip_ * scale * request.lineSpacing * static_cast<float>(lines.size() - 1) +
                             (ascent_ - descent_) * scale;
        return height <= request.boxHeight + 0.5f;
    };
    // Tried first because the bisection below moves towards maxSize but does not test it.
    if (fits(maxSize)) return maxSize;
    float lo = minSize, hi = maxSize;
    // Twelve halvings shrink a range of 40 to about 0.01. lo moves just to sizes that fitted, so
    // it is the one returned.
    for (int i = 0; i < 12; ++i) {
        const float mid = 0.5f * (lo + hi);
        if (fits(mid)) lo = mid;
        else hi = mid;
    }
    return lo;
}

}  // namespace engine::frontend
