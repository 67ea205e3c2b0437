/*
 * Pairs the names in a macro's argument text with the values given beside it, then answers lookups
 * both ways by a linear scan in listing order. The entries are written in the constructor and not
 * changed by the other methods.
 */
#include "platform/data/EnumTable.h"

#include <stdexcept>

namespace engine {

EnumTable::EnumTable(std::string typeName, std::string_view names,
                     std::initializer_list<std::int64_t> values)
    : typeName_(std::move(typeName)) {
    // `names` is the macro's argument text: "Add, Subtract, Multiply".
    auto value = values.begin();
    std::size_t start = 0;
    // For "Add, Subtract" the first comma is at 3, so "Add" is taken and start becomes 4; the last
    // name ends at size() and start moves past it, ending the loop.
    while (start <= names.size() && value != values.end()) {
        std::size_t end = names.find(',', start);
        if (end == std::string_view::npos) end = names.size();
        std::string_view name = names.substr(start, end - start);
        while (!name.empty() &&
               (name.front() == ' ' || name.front() == '\n' || name.front() == '\t'))
            name.remove_prefix(1);
        while (!name.empty() && (name.back() == ' ' || name.back() == '\n' || name.back() == '\t'))
            name.remove_suffix(1);
        entries_.emplace_back(std::string(name), *value++);
        start = end + 1;
    }
    if (value != values.end() || entries_.size() != values.size()) {
        throw std::logic_error("enum table of " + typeName_ + " has mismatched names and values");
    }
}

std::optional<std::int64_t> EnumTable::ValueOf(std::string_view name) const {
    for (const auto& [entryName, value] : entries_) {
        if (entryName == name) return value;
    }
    return std::nullopt;
}

// Points into the table's own storage; null when no entry has the value. Of two names sharing a
// value the first listed wins.
const std::string* EnumTable::NameOf(std::int64_t value) const {
    for (const auto& [entryName, entryValue] : entries_) {
        if (entryValue == value) return &entryName;
    }
    return nullptr;
}

std::string EnumTable::NameList() const {
    std::string out;
    for (const auto& [entryName, value] : entries_) {
        if (!out.empty()) out += ", ";
        out += entryName;
    }
    return out;
}

}  // namespace engine
