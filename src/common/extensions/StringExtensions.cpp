/*
 * Works on UTF-8 text as whole code points: Simplify and SplitCamelCase run Decode, change the
 * code points, trim them and write them back with Encode. The character tests answer ASCII
 * directly and ask one shared C library locale for the rest, so ASCII results do not depend on
 * that locale. ExtractInt scans plain bytes instead, which is enough because the bytes of a
 * multi-byte UTF-8 character are 0x80 or above and cannot be mistaken for a digit.
 */
#include "common/extensions/StringExtensions.h"

#include <locale.h>

#include <charconv>
#include <cstdint>
#include <cwctype>
#include <stdexcept>
#include <vector>

#include "platform/core/Errors.h"

namespace Ambergrid::Runtime::Extensions {

namespace {

// Unicode character classes come from the C library's UTF-8 tables; without
// them only ASCII letters and digits count.
locale_t Utf8Locale() {
    // Made on the first call and kept for the whole run. A null from newlocale is kept too, so
    // callers test for it before using the locale.
    static const locale_t locale =
        newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return locale;
}

std::vector<char32_t> Decode(std::string_view text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte give the sequence length; 0 marks a byte that cannot
        // start a character, such as a stray continuation byte.
        int length = byte < 0x80           ? 1
                     : (byte >> 5) == 0x6  ? 2
                     : (byte >> 4) == 0xE  ? 3
                     : (byte >> 3) == 0x1E ? 4
                                           : 0;
        char32_t cp = length == 1   ? byte
                      : length == 2 ? (byte & 0x1F)
                      : length == 3 ? (byte & 0x0F)
                                    : (byte & 0x07);
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) valid = false;
            // Each continuation byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82 and ends
            // as 0x20AC, the euro sign.
            cp = (cp << 6) | (next & 0x3F);
        }
        if (!valid) {
            out.push_back(U'\uFFFD');  // a broken sequence counts as one unknown character
            // Skips a single byte, so a good character right after a bad lead byte is still
            // decoded.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

void Encode(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        // U+00E9 gives C3 A9: the top bits 3 go into the lead byte, the low six bits 0x29 into the
        // second.
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool IsSpace(char32_t c) {
    if (c < 0x80) return c == ' ' || (c >= '\t' && c <= '\r');
    locale_t l = Utf8Locale();
    return l != nullptr && iswspace_l(static_cast<wint_t>(c), l) != 0;
}

bool IsLetterOrDigit(char32_t c) {
    if (c < 0x80) return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    locale_t l = Utf8Locale();
    return l != nullptr && iswalnum_l(static_cast<wint_t>(c), l) != 0;
}

char32_t ToLower(char32_t c) {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
    locale_t l = Utf8Locale();
    return l != nullptr ? static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), l)) : c;
}

std::vector<char32_t> Trimmed(std::vector<char32_t> text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsSpace(text[begin])) ++begin;
    while (end > begin && IsSpace(text[end - 1])) --end;
    return {text.begin() + static_cast<std::ptrdiff_t>(begin),
            text.begin() + static_cast<std::ptrdiff_t>(end)};
}

}  // namespace

std::string StringExtensions::Simplify(std::string_view x) {
    std::vector<char32_t> text = Decode(x);
    for (char32_t& c : text) c = ToLower(c);
    // Must run before the replacement below, or outer spaces would turn into '_'. Inner ones are
    // replaced one for one, so two spaces give "__".
    text = Trimmed(std::move(text));
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) Encode(IsLetterOrDigit(c) || c == U'_' || c == U'-' ? c : U'_', out);
    return out;
}

std::string StringExtensions::SplitCamelCase(std::string_view input) {
    std::vector<char32_t> spaced;
    spaced.reserve(input.size() * 2);
    for (char32_t c : Decode(input)) {
        // Only ASCII capitals split, and each one does: "ABTest" becomes "A B Test". The space put
        // before a leading capital is removed by Trimmed.
        if (c >= U'A' && c <= U'Z') spaced.push_back(U' ');
        spaced.push_back(c);
    }
    std::string out;
    for (char32_t c : Trimmed(std::move(spaced))) Encode(c, out);
    return out;
}

// A sign is not part of the run, so "-5" gives 5.
int StringExtensions::ExtractInt(std::string_view s) {
    std::size_t begin = 0;
    while (begin < s.size() && (s[begin] < '0' || s[begin] > '9')) ++begin;
    if (begin == s.size()) {
        throw engine::FormatError("\"" + std::string(s) + "\" contains no digits");
    }
    std::size_t end = begin;
    while (end < s.size() && s[end] >= '0' && s[end] <= '9') ++end;
    int value = 0;
    const auto [ptr, ec] = std::from_chars(s.data() + begin, s.data() + end, value);
    // The range holds at least one digit and nothing else, so overflow is the only way the
    // conversion can fail.
    if (ec == std::errc::result_out_of_range) {
        throw std::out_of_range("\"" + std::string(s.substr(begin, end - begin)) +
                                "\" is too large for an int");
    }
    return value;
}

}  // namespace Ambergrid::Runtime::Extensions
