#pragma once
#include "platform/services/EventRecord.h"

namespace engine {

// Where the local service backends put their events: a JSON-lines file for
// the game, memory for tests. Written from the main thread only.
class EventSink {
public:
    virtual ~EventSink() = default;
    virtual void Write(const EventRecord& record) = 0;
};

}  // namespace engine
