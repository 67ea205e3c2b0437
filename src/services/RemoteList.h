#pragma once
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

// How the game reads a remote list ("14,16,18,20,22"): split at every ',' and
// parse each piece as a decimal integer (an optional '-' and digits, nothing
// else). A piece that is not one, or fewer pieces than the reader needs, make
// the whole list fall back to the key's built-in default, with a warning
// naming the key; the defaults are always well formed.
class RemoteList {
public:
    RemoteList() = delete;

    static std::vector<int> Parse(std::string_view key, std::string_view text, std::string_view fallback,
                                  std::size_t needed = 1);
    // The pieces, or nothing when the text is malformed.
    static std::optional<std::vector<int>> TryParse(std::string_view text);
};
