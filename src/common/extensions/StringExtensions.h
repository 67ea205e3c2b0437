#pragma once
#include <string>
#include <string_view>

namespace Ambergrid::Runtime::Extensions {

class StringExtensions {
public:
    // Lower case, trimmed, and every character that is not a letter, a digit, '_'
    // or '-' replaced by '_' ("  Hello World! " -> "hello_world_"). UTF-8 aware.
    static std::string Simplify(std::string_view x);

    // A space before every capital A-Z, then trimmed ("MoneyDropGame" -> "Money Drop Game").
    static std::string SplitCamelCase(std::string_view input);

    // The first run of decimal digits as an int ("level12b3" -> 12). Throws
    // engine::FormatError when there is none and std::out_of_range when it does
    // not fit an int.
    static int ExtractInt(std::string_view s);
};

}  // namespace Ambergrid::Runtime::Extensions
