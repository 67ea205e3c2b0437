/*
 * Turns numbers into culture-free text and back, and cuts packed text into parts. One formatter
 * and one parser template serve both floating-point widths and another parser serves both integer
 * widths, so the public methods only pick the type, the precision and the wording for errors. Real
 * numbers are parsed in stages: trim, split off the sign, match the special words, copy the
 * accepted characters into a buffer, then convert that with std::from_chars. Text that cannot be
 * read ends in an engine::FormatError quoting the caller's untrimmed input.
 */
#include "common/variables/ValueText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include <fmt/format.h>

#include "platform/core/Errors.h"

namespace Ambergrid::Variables {

namespace {

// The precision counts significant digits and also decides when the exponent form starts: at 7
// digits, 1234567 stays "1234567" while 10000000 becomes "1E+07". With at most 15 digits the text
// stays under 30 characters, so the 64-byte buffer cannot run out.
template <class F>
std::string FormatGeneral(F value, int precision) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return "0";  // negative zero too
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, precision);
    std::string text(buffer, result.ptr);
    // std::to_chars writes a lower-case exponent mark, while the stored form uses "E".
    for (char& c : text) {
        if (c == 'e') c = 'E';
    }
    return text;
}

// The result is a view into the caller's text, empty when the text is all blanks. The range '\t'
// to '\r' also takes in line feed, vertical tab and form feed.
std::string_view Trim(std::string_view text) {
    auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

[[noreturn]] void Fail(std::string_view text, std::string_view what) {
    throw engine::FormatError("\"" + std::string(text) + "\" is not " + std::string(what));
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whether the magnitude of a plain decimal text ([-]digits[.digits][e[sign]digits])
// is below 1, so that a range error means it underflowed rather than overflowed.
bool BelowOne(std::string_view cleaned) {
    // Digits are numbered from the left with the point ignored. Leading zeros count in both
    // integerDigits and leadingDigit, so they cancel out: "007" gives 3 - 2 - 1 = 0, the exponent
    // of 7.
    long leadingDigit = 0;  // decimal exponent of the first non-zero digit
    long integerDigits = 0;
    long position = 0;
    bool seenPoint = false;
    bool found = false;
    std::size_t i = cleaned.empty() || cleaned[0] != '-' ? 0 : 1;
    for (; i < cleaned.size() && cleaned[i] != 'e'; ++i) {
        if (cleaned[i] == '.') {
            seenPoint = true;
            continue;
        }
        if (!seenPoint) ++integerDigits;
        if (!found && cleaned[i] != '0') {
            found = true;
            leadingDigit = position;
        }
        ++position;
    }
    // The cap is applied after each digit, so the running value never passes 1000009 and fits even
    // a 32-bit long.
    long exponent = 0;
    bool negativeExponent = false;
    if (i < cleaned.size()) {
        ++i;
        if (i < cleaned.size() && (cleaned[i] == '+' || cleaned[i] == '-'))
            negativeExponent = cleaned[i++] == '-';
        // Saturated: far beyond any floating-point range either way.
        for (; i < cleaned.size(); ++i)
            exponent = std::min(exponent * 10 + (cleaned[i] - '0'), 100000L);
    }
    if (negativeExponent) exponent = -exponent;
    // The sum is the decimal exponent of the first non-zero digit. "0.00012e3" has one integer
    // digit and its 1 at position 4, so 1 - 4 - 1 + 3 = -1: the value is 0.12, below one.
    return integerDigits - leadingDigit - 1 + exponent < 0;
}

template <class F>
F ParseReal(std::string_view original, const char* what) {
    std::string_view text = Trim(original);
    bool negative = false;
    std::string_view unsigned_ = text;
    if (!unsigned_.empty() && (unsigned_.front() == '+' || unsigned_.front() == '-')) {
        negative = unsigned_.front() == '-';
        unsigned_.remove_prefix(1);
    }
    // Compared with the sign still attached, so "-NaN" is rejected further down, whereas Infinity
    // is matched without its sign and may carry one.
    if (EqualsIgnoreCase(text, "NaN")) return std::numeric_limits<F>::quiet_NaN();
    if (EqualsIgnoreCase(unsigned_, "Infinity")) {
        return negative ? -std::numeric_limits<F>::infinity() : std::numeric_limits<F>::infinity();
    }
    // [sign] digits (with ',' groups) [. digits] [e [sign] digits], at least one mantissa digit.
    std::string cleaned;
    // Only a minus is copied, because std::from_chars does not accept a leading plus.
    if (negative) cleaned += '-';
    std::size_t i = 0;
    int mantissaDigits = 0;
    // Commas are dropped wherever they follow a first digit, without checking group sizes:
    // "1,2,34" reads as 1234, but ",5" fails.
    while (i < unsigned_.size() &&
           (IsDigit(unsigned_[i]) || (unsigned_[i] == ',' && mantissaDigits > 0))) {
        if (unsigned_[i] != ',') {
            cleaned += unsigned_[i];
            ++mantissaDigits;
        }
        ++i;
    }
    if (i < unsigned_.size() && unsigned_[i] == '.') {
        cleaned += '.';
        ++i;
        while (i < unsigned_.size() && IsDigit(unsigned_[i])) {
            cleaned += unsigned_[i++];
            ++mantissaDigits;
        }
    }
    // Digits on either side of the point are enough, so "5." and ".5" pass, while empty text, "-"
    // and "." fail here.
    if (mantissaDigits == 0) Fail(original, what);
    if (i < unsigned_.size() && (unsigned_[i] == 'e' || unsigned_[i] == 'E')) {
        cleaned += 'e';
        ++i;
        if (i < unsigned_.size() && (unsigned_[i] == '+' || unsigned_[i] == '-'))
            cleaned += unsigned_[i++];
        const std::size_t expStart = i;
        while (i < unsigned_.size() && IsDigit(unsigned_[i])) cleaned += unsigned_[i++];
        if (i == expStart) Fail(original, what);
    }
    // Whatever the scan did not consume makes the text invalid, such as the comma in "1.2,3".
    if (i != unsigned_.size()) Fail(original, what);
    F value{};
    const auto [ptr, ec] = std::from_chars(cleaned.data(), cleaned.data() + cleaned.size(), value);
    // On a range error std::from_chars leaves value untouched and does not say which end was
    // passed, so the digits decide. As a float, "-1e-50" gives negative zero and "1e50" throws.
    if (ec == std::errc::result_out_of_range) {
        // Too small to hold reads as zero, as any float parse rounds it; too large is an error.
        if (BelowOne(cleaned)) return negative ? -F(0) : F(0);
        throw engine::FormatError("\"" + std::string(original) + "\" is outside the range of " +
                                  what);
    }
    if (ec != std::errc() || ptr != cleaned.data() + cleaned.size()) Fail(original, what);
    return value;
}

// Only plain decimal digits with a sign are read; "1,000" and "1e3" stop the conversion early and
// fail the end check.
template <class I>
I ParseInteger(std::string_view original, const char* what) {
    std::string_view text = Trim(original);
    // std::from_chars takes a minus but no plus, so the plus is removed first. Without the inner
    // check "+-5" would then read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') Fail(original, what);
    }
    I value{};
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc::result_out_of_range) {
        throw engine::FormatError("\"" + std::string(original) + "\" is outside the range of " +
                                  what);
    }
    if (ec != std::errc() || ptr != text.data() + text.size()) Fail(original, what);
    return value;
}

}  // namespace

// Seven digits do not identify every float: 16777216 is written as "1.677722E+07" and reads back
// as 16777220.
std::string ValueText::FormatFloat(float value) {
    return FormatGeneral(value, 7);
}

std::string ValueText::FormatDouble(double value) {
    return FormatGeneral(value, 15);
}

float ValueText::ParseFloat(std::string_view text) {
    return ParseReal<float>(text, "a float");
}

double ValueText::ParseDouble(std::string_view text) {
    return ParseReal<double>(text, "a double");
}

std::int32_t ValueText::ParseInt32(std::string_view text) {
    return ParseInteger<std::int32_t>(text, "a 32-bit integer");
}

std::int64_t ValueText::ParseInt64(std::string_view text) {
    return ParseInteger<std::int64_t>(text, "a 64-bit integer");
}

// The parts are views into text, which must outlive them. The loop runs one step past the last
// character to emit the final part, so empty text gives one empty part and "1&&3" gives three.
std::vector<std::string_view> ValueText::Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == separator) {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

// Extra parts are returned too, so callers must not take the size to equal count.
std::vector<std::string_view> ValueText::SplitAtLeast(std::string_view text, std::size_t count,
                                                      char separator) {
    std::vector<std::string_view> parts = Split(text, separator);
    if (parts.size() < count) {
        throw engine::FormatError(fmt::format("\"{}\" has {} parts separated by '{}', {} needed", text,
                                              parts.size(), separator, count));
    }
    return parts;
}

}  // namespace Ambergrid::Variables
