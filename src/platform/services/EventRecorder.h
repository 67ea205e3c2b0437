#pragma once
#include <string_view>
#include <vector>

#include "platform/services/EventSink.h"

namespace engine {

// Keeps every event in memory, in order, for tests and tools.
class EventRecorder final : public EventSink {
public:
    void Write(const EventRecord& record) override { records_.push_back(record); }

    const std::vector<EventRecord>& records() const { return records_; }
    // The events of one service with this name, in order.
    std::vector<const EventRecord*> Named(std::string_view service, std::string_view name) const;
    int Count(std::string_view service, std::string_view name) const;
    // The events of one service, in order.
    std::vector<const EventRecord*> Of(std::string_view service) const;
    void Clear() { records_.clear(); }

private:
    std::vector<EventRecord> records_;
};

}  // namespace engine
