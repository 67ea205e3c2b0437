/*
 * Filters the recorded events by linear scan, comparing service and name exactly, case included.
 */
#include "platform/services/EventRecorder.h"

namespace engine {

std::vector<const EventRecord*> EventRecorder::Named(std::string_view service, std::string_view name) const {
    std::vector<const EventRecord*> out;
    for (const EventRecord& r : records_) {
        // Points into records_ rather than copying, so the result must not be used after a later
        // Write or Clear.
        if (r.service == service && r.name == name) out.push_back(&r);
    }
    return out;
}

int EventRecorder::Count(std::string_view service, std::string_view name) const {
    return static_cast<int>(Named(service, name).size());
}

std::vector<const EventRecord*> EventRecorder::Of(std::string_view service) const {
    std::vector<const EventRecord*> out;
    for (const EventRecord& r : records_) {
        if (r.service == service) out.push_back(&r);
    }
    return out;
}

}  // namespace engine
