/*
 * Turns values into display text. Format walks the composite string once, copying plain characters
 * and splitting each braced item into index, alignment and format part. FormatValue sends numbers
 * on to FormatNumber and everything else to ToText. FormatNumber picks the default text, Standard
 * for a letter with at most two digits, or Custom for a pattern. F, N, P and the custom patterns
 * round through Fixed, which works on the magnitude, so the sign is decided after rounding.
 */
#include "common/binding/TextFormat.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <fmt/format.h>

#include "common/variables/ValueText.h"
#include "platform/core/Errors.h"

namespace Ambergrid::UI {

namespace {

// Never returns, which lets Standard end its default case without a value.
[[noreturn]] void BadFormat(std::string_view format, std::string_view why) {
    throw engine::FormatError("Invalid format \"" + std::string(format) +
                              "\": " + std::string(why));
}

// Built forwards rather than by insert(), which GCC 12 at -O3 misreads as an
// overlapping copy (-Wrestrict).
std::string Group(const std::string& digits) {
    const std::size_t n = digits.size();
    std::string grouped;
    grouped.reserve(n + n / 3);
    for (std::size_t i = 0; i < n; ++i) {
        // A comma goes in wherever a multiple of three digits is left: "1234567" gets one at i = 1
        // (6 left) and i = 4 (3 left), giving "1,234,567".
        if (i > 0 && (n - i) % 3 == 0) grouped.push_back(',');
        grouped.push_back(digits[i]);
    }
    return grouped;
}

// |value| with exactly `decimals` decimals, split into integer and fraction.
void Fixed(double value, int decimals, std::string& integer, std::string& fraction) {
    // The sign is dropped here and callers put it back. With 0 decimals there is no point in the
    // text, so all of it is the integer and the fraction stays empty.
    const std::string text = fmt::format("{:.{}f}", std::fabs(value), decimals);
    const auto dot = text.find('.');
    integer = text.substr(0, dot);
    fraction = dot == std::string::npos ? std::string() : text.substr(dot + 1);
}

// Keeps the minus sign off a number that shows only zeros: -0.004 with two decimals splits into
// "0" and "00" and prints as "0.00". An empty part counts as zero.
bool RoundsToZero(const std::string& integer, const std::string& fraction) {
    return integer.find_first_not_of('0') == std::string::npos &&
           fraction.find_first_not_of('0') == std::string::npos;
}

// A negative `precision` means none was given. The case of `kind` matters for X alone, where it
// picks the case of the hex letters.
std::string Standard(double value, bool isInt, char kind, int precision, std::string_view format) {
    const bool hasPrecision = precision >= 0;
    std::string integer, fraction;
    switch (std::toupper(static_cast<unsigned char>(kind))) {
        case 'D': {
            if (!isInt) BadFormat(format, "D is for integers");
            // The magnitude is taken in 64 bits, since that of the lowest 32-bit int does not fit
            // in 32. Zeros are padded before the sign is added, so -5 with D3 gives "-005".
            std::string digits = fmt::format(
                "{}", static_cast<std::int64_t>(std::llabs(static_cast<long long>(value))));
            if (hasPrecision && static_cast<int>(digits.size()) < precision) {
                digits.insert(0, static_cast<std::size_t>(precision) - digits.size(), '0');
            }
            return (value < 0 ? "-" : "") + digits;
        }
        case 'X': {
            if (!isInt) BadFormat(format, "X is for integers");
            // Negative numbers show their 32-bit two's complement pattern: -1 gives "FFFFFFFF", or
            // "ffffffff" with a lower-case x.
            std::string digits =
                fmt::format("{:X}", static_cast<std::uint32_t>(static_cast<std::int32_t>(value)));
            if (std::islower(static_cast<unsigned char>(kind))) {
                for (char& c : digits)
                    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            }
            if (hasPrecision && static_cast<int>(digits.size()) < precision) {
                digits.insert(0, static_cast<std::size_t>(precision) - digits.size(), '0');
            }
            return digits;
        }
        case 'F':
        case 'N':
        case 'P': {
            const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(kind)));
            // Scaling comes before rounding, so the precision applies to the percentage: 0.256
            // with P0 becomes 25.6 and then "26 %".
            const double scaled = upper == 'P' ? value * 100.0 : value;
            Fixed(scaled, hasPrecision ? precision : 2, integer, fraction);
            if (upper == 'N' || upper == 'P') integer = Group(integer);
            std::string out = (scaled < 0 && !RoundsToZero(integer, fraction)) ? "-" : "";
            out += integer;
            if (!fraction.empty()) out += "." + fraction;
            if (upper == 'P') out += " %";
            return out;
        }
        case 'G': {
            // G and G0 give the same text as an empty format part. A higher precision counts
            // significant digits and may switch to an exponent: 1234567 with G3 gives "1.23e+06".
            if (!hasPrecision || precision == 0) {
                return isInt ? fmt::format("{}", static_cast<std::int64_t>(value))
                             : Variables::ValueText::FormatFloat(static_cast<float>(value));
            }
            return fmt::format("{:.{}g}", value, precision);
        }
        default:
            BadFormat(format, "unknown standard format");
    }
}

// '0' and '#' digit places, one '.', ',' for grouping, '%' for hundredths,
// quoted or escaped literals.
std::string Custom(double value, std::string_view pattern) {
    int minInt = 0, minDec = 0, maxDec = 0;
    bool inFraction = false, grouping = false, percent = false, seenDigit = false;
    // The first pass only measures, because the number must be rounded before any of it is
    // written. "#,##0.0#" yields minInt = 1, minDec = 1, maxDec = 2 and grouping. Escaped and
    // quoted characters are skipped so that a literal 0 is not counted as a digit place; an
    // unclosed quote runs to the end of the pattern.
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '\\') {
            ++i;
        } else if (c == '\'' || c == '"') {
            const auto end = pattern.find(c, i + 1);
            i = end == std::string_view::npos ? pattern.size() : end;
        } else if (c == '0' || c == '#') {
            seenDigit = true;
            if (inFraction) {
                ++maxDec;
                // A '0' also makes the '#' places before it mandatory: "0.#0" has minDec = 2.
                if (c == '0') minDec = maxDec;
            } else if (c == '0') {
                ++minInt;
            }
        } else if (c == '.') {
            inFraction = true;
        } else if (c == ',' && seenDigit && !inFraction) {
            grouping = true;
        } else if (c == '%') {
            // Only the scaling is noted here; the second pass copies the sign itself, so 0.25 with
            // "0%" gives "25%".
            percent = true;
        }
    }
    const double scaled = percent ? value * 100.0 : value;
    std::string integer, fraction;
    Fixed(scaled, maxDec, integer, fraction);
    // Drops trailing zeros from the optional places only: 1.5 with "0.0##" goes from "500" back to
    // "5".
    while (static_cast<int>(fraction.size()) > minDec && fraction.back() == '0')
        fraction.pop_back();
    // Without a '0' before the point a zero integer vanishes: 0.5 with "#.0" gives ".5".
    if (integer == "0" && minInt == 0) integer.clear();
    // Padding must come before grouping so that the added zeros are grouped too: 7 with "0,000"
    // becomes "0007", then "0,007".
    if (static_cast<int>(integer.size()) < minInt)
        integer = std::string(static_cast<std::size_t>(minInt) - integer.size(), '0') + integer;
    if (grouping) integer = Group(integer);

    std::string out = (scaled < 0 && !RoundsToZero(integer, fraction)) ? "-" : "";
    bool integerDone = false, fractionDone = false;
    inFraction = false;
    // The second pass writes literals where they stand. The first digit place on each side of the
    // point writes that whole part and the later ones write nothing. The minus sign is already in
    // `out`, so it precedes any literal prefix.
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '\\') {
            if (i + 1 < pattern.size()) out += pattern[++i];
        } else if (c == '\'' || c == '"') {
            const auto end = pattern.find(c, i + 1);
            out += pattern.substr(i + 1,
                                  (end == std::string_view::npos ? pattern.size() : end) - i - 1);
            i = end == std::string_view::npos ? pattern.size() : end;
        } else if (c == '0' || c == '#') {
            if (!inFraction && !integerDone) {
                out += integer;
                integerDone = true;
            } else if (inFraction && !fractionDone) {
                out += fraction;
                fractionDone = true;
            }
        } else if (c == '.') {
            // A pattern may start with the point; the integer still has to appear, so 1.5 with
            // ".00" gives "1.50".
            if (!integerDone) {
                out += integer;
                integerDone = true;
            }
            inFraction = true;
            // The point goes when trimming left no decimals: 2 with "0.##" gives "2".
            if (!fraction.empty()) out += '.';
        } else if (c == ',') {
            // seenDigit still holds the result of the first pass, so a comma is copied only if the
            // pattern has no digit place at all.
            if (!seenDigit) out += c;
        } else {
            out += c;
        }
    }
    return out;
}

std::string FormatNumber(double value, bool isInt, std::string_view formatPart) {
    if (formatPart.empty()) {
        return isInt ? fmt::format("{}", static_cast<std::int64_t>(value))
                     : Variables::ValueText::FormatFloat(static_cast<float>(value));
    }
    if (std::isalpha(static_cast<unsigned char>(formatPart[0]))) {
        const std::string_view digits = formatPart.substr(1);
        // "N0" and "F2" are standard formats; a letter followed by anything else, or by three
        // digits or more, is read as a custom pattern.
        if (digits.size() <= 2 &&
            digits.find_first_not_of("0123456789") == std::string_view::npos) {
            // -1 tells Standard that no precision was given. The copy supplies the terminating
            // null that atoi needs and a string_view lacks.
            const int precision = digits.empty() ? -1 : std::atoi(std::string(digits).c_str());
            return Standard(value, isInt, formatPart[0], precision, formatPart);
        }
    }
    return Custom(value, formatPart);
}

std::string FormatValue(const TextValue& value, std::string_view formatPart) {
    if (const auto* f = std::get_if<float>(&value)) return FormatNumber(*f, false, formatPart);
    if (const auto* i = std::get_if<int>(&value)) return FormatNumber(*i, true, formatPart);
    return TextFormat::ToText(value);
}

}  // namespace

std::string TextFormat::ToText(const TextValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            // The last branch serves strings, so a new alternative in TextValue needs its own
            // branch unless it converts to std::string.
            if constexpr (std::is_same_v<V, std::monostate>)
                return {};
            else if constexpr (std::is_same_v<V, float>)
                return Variables::ValueText::FormatFloat(v);
            else if constexpr (std::is_same_v<V, int>)
                return std::to_string(v);
            else if constexpr (std::is_same_v<V, bool>)
                return v ? "True" : "False";
            else
                return v;
        },
        value);
}

std::string TextFormat::Format(std::string_view format, std::span<const TextValue> values) {
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            BadFormat(format, "unmatched '}'");
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        // The first '}' ends the item, even inside quotes, so a format part cannot contain one.
        const auto close = format.find('}', i + 1);
        if (close == std::string_view::npos) BadFormat(format, "unmatched '{'");
        std::string_view item = format.substr(i + 1, close - i - 1);
        i = close;

        std::string_view formatPart;
        // The colon is split off before the comma is looked for; otherwise the comma in
        // "{0:#,##0}" would be taken for an alignment.
        if (const auto colon = item.find(':'); colon != std::string_view::npos) {
            formatPart = item.substr(colon + 1);
            item = item.substr(0, colon);
        }
        int alignment = 0;
        if (const auto comma = item.find(','); comma != std::string_view::npos) {
            const std::string width(item.substr(comma + 1));
            char* end = nullptr;
            alignment = static_cast<int>(std::strtol(width.c_str(), &end, 10));
            // The whole width must parse, so "{0,}" and "{0,5x}" are rejected.
            if (width.empty() || *end != '\0') BadFormat(format, "bad alignment");
            item = item.substr(0, comma);
        }
        if (item.empty() || item.find_first_not_of("0123456789 ") != std::string_view::npos) {
            BadFormat(format, "bad index");
        }
        const auto index = static_cast<std::size_t>(std::atoi(std::string(item).c_str()));
        if (index >= values.size()) BadFormat(format, "index beyond the values");

        std::string text = FormatValue(values[index], formatPart);
        // A positive width pads on the left, a negative one on the right: 42 gives "   42" for 5
        // and "42   " for -5. Longer text is not cut. The width counts bytes, not characters.
        const auto width = static_cast<std::size_t>(std::abs(alignment));
        if (text.size() < width) {
            if (alignment > 0)
                text.insert(0, width - text.size(), ' ');
            else
                text.append(width - text.size(), ' ');
        }
        out += text;
    }
    return out;
}

}  // namespace Ambergrid::UI
