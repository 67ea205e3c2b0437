/*
 * Looks parameters up by linear scan, which keeps keys unique in a plain vector.
 */
#include "platform/services/AnalyticsParameters.h"

namespace engine {

void AnalyticsParameters::Set(std::string_view key, Value value) {
    for (Entry& e : entries_) {
        if (e.first == key) {
            e.second = std::move(value);
            return;
        }
    }
    entries_.emplace_back(std::string(key), std::move(value));
}

const AnalyticsParameters::Value* AnalyticsParameters::Find(std::string_view key) const {
    for (const Entry& e : entries_) {
        // Points into entries_, so adding a new key later can leave the pointer dangling.
        if (e.first == key) return &e.second;
    }
    return nullptr;
}

}  // namespace engine
