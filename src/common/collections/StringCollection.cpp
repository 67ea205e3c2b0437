/*
 * Splits a multi-line text into trimmed items, working on a copy so that the authored data stays
 * unchanged.
 */
#include "common/collections/StringCollection.h"

#include <string_view>

namespace Ambergrid::RuntimeCollections {

namespace {

std::string_view Trim(std::string_view s) {
    constexpr std::string_view kSpace = " \t\n\v\f\r";
    const auto first = s.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(kSpace);
    return s.substr(first, last - first + 1);
}

}  // namespace

void StringCollection::Parse() {
    // Trimming the whole text first drops outer blank lines: "\n a \n\n b \n" becomes "a", "",
    // "b". Empty data still yields one empty item.
    std::string text(Trim(data));
    std::erase(text, '\r');
    Clear();
    std::string_view rest = text;
    for (;;) {
        const auto end = rest.find('\n');
        // Appends directly instead of through Add, so equal lines are kept even when
        // allowDuplicates is false.
        items.emplace_back(Trim(rest.substr(0, end)));
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
}

}  // namespace Ambergrid::RuntimeCollections
