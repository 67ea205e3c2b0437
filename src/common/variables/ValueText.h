#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Ambergrid::Variables {

// The text forms of stored values: culture-free, as the preference store
// keeps them. Parsers throw engine::FormatError naming the text.
class ValueText {
public:
    // General format: at most 7 (float) or 15 (double) significant digits,
    // exponent form ("1E+07", "1E-05") for very large or small magnitudes;
    // "NaN", "Infinity", "-Infinity".
    static std::string FormatFloat(float value);
    static std::string FormatDouble(double value);

    // Surrounding white space, a sign, thousands separators in the integer
    // part, a decimal point, an exponent, and the NaN/Infinity words are accepted.
    static float ParseFloat(std::string_view text);
    static double ParseDouble(std::string_view text);
    // Surrounding white space and a sign are accepted; out of range throws.
    static std::int32_t ParseInt32(std::string_view text);
    static std::int64_t ParseInt64(std::string_view text);

    // The parts between '&' separators ("1&2&3" -> 1, 2, 3).
    static std::vector<std::string_view> Split(std::string_view text, char separator = '&');
    // At least `count` parts, else FormatError.
    static std::vector<std::string_view> SplitAtLeast(std::string_view text, std::size_t count,
                                                      char separator = '&');
};

}  // namespace Ambergrid::Variables
