#pragma once
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace Ambergrid::UI {

// A value a text binder shows: nothing, a float, an int, a string or a bool.
using TextValue = std::variant<std::monostate, float, int, std::string, bool>;

// The text forms of the text binders, in the culture-free style the designers
// author formats in:
// - the default form: floats with up to 7 significant digits, ints in decimal,
//   bools as "True" / "False", nothing as "";
// - composite formats: "{index[,alignment][:format]}" with "{{" and "}}" for
//   braces. Numbers take the standard formats D, F, N, P, X and G (with an
//   optional precision, "N0", "F2") or a custom pattern of '0', '#', '.', ','
//   and '%' with literal text around it ("0.0", "#,##0 $"); strings and bools
//   ignore the format part.
class TextFormat {
public:
    static std::string ToText(const TextValue& value);
    // engine::FormatError for a malformed format or an index beyond the values.
    static std::string Format(std::string_view format, std::span<const TextValue> values);
};

}  // namespace Ambergrid::UI
