/*
 * Turns comma-separated remote text into integers, all or nothing. Parse tries the remote text
 * first and, when that is malformed or too short, parses the default in the same way. A warning
 * follows only if FirstWarning has not yet seen this bad text for the key.
 */
#include "services/RemoteList.h"

#include <charconv>
#include <map>
#include <string>

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"

namespace {

// Lists are read again at every use (some per bill), so a bad one is reported
// once per key until its remote text changes.
bool FirstWarning(std::string_view key, std::string_view text) {
    // Holds the last reported bad text of each key. The transparent comparator lets find take a
    // string_view without building a string.
    static std::map<std::string, std::string, std::less<>> warned;
    // A static initialiser runs once, so the reset that empties the map is registered a single
    // time.
    static const bool registered = [] {
        engine::RegisterStaticReset([] { warned.clear(); });
        return true;
    }();
    (void)registered;
    auto it = warned.find(key);
    if (it != warned.end() && it->second == text) return false;
    warned[std::string(key)] = std::string(text);
    return true;
}

}  // namespace

std::optional<std::vector<int>> RemoteList::TryParse(std::string_view text) {
    std::vector<int> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        const std::string_view piece = text.substr(start, comma == std::string_view::npos ? std::string_view::npos
                                                                                            : comma - start);
        // from_chars takes no '+', spaces or other leading text, which is the rule.
        int value = 0;
        const char* end = piece.data() + piece.size();
        auto [ptr, ec] = std::from_chars(piece.data(), end, value);
        // Rejects an empty piece, a number too large for int and leftover characters. So "1,,2",
        // "1," and "12a" fail, as does an empty text, which counts as one empty piece.
        if (piece.empty() || ec != std::errc() || ptr != end) return std::nullopt;
        pieces.push_back(value);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return pieces;
}

// Only the remote text is measured against needed; the default is returned at whatever length it
// has, so callers should check the size.
std::vector<int> RemoteList::Parse(std::string_view key, std::string_view text, std::string_view fallback,
                                   std::size_t needed) {
    std::optional<std::vector<int>> pieces = TryParse(text);
    if (pieces && pieces->size() >= needed) return *pieces;
    std::optional<std::vector<int>> defaults = TryParse(fallback);
    std::vector<int> result = defaults ? *defaults : std::vector<int>{};
    if (!FirstWarning(key, text)) return result;
    if (!pieces) {
        engine::Debug::LogWarning(fmt::format(
            "Remote list \"{}\" has a piece that is not a decimal integer; using its default", key));
    } else {
        engine::Debug::LogWarning(fmt::format("Remote list \"{}\" has {} pieces where {} are needed; using its default",
                                              key, pieces->size(), needed));
    }
    return result;
}
