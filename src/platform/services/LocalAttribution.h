#pragma once
#include <memory>
#include <string>

#include "platform/services/AttributionService.h"
#include "platform/services/EventSink.h"

namespace engine {

// Records tracked events to the event log as service "attribution", name
// "event", with the token as parameter "token".
class LocalAttribution final : public AttributionService {
public:
    static constexpr const char* kService = "attribution";

    explicit LocalAttribution(std::shared_ptr<EventSink> sink) : sink_(std::move(sink)) {}

    void TrackEvent(std::string_view token) override {
        EventRecord record = EventRecord::Now(kService, "event");
        record.params["token"] = std::string(token);
        sink_->Write(record);
    }

private:
    std::shared_ptr<EventSink> sink_;
};

}  // namespace engine
