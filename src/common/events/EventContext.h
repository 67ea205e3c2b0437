#pragma once
#include "platform/data/DataAsset.h"

namespace Events {

// A data asset that exists to be a context: the level-completed event, the
// arcade-idle-started event. Listeners subscribe to VoidEvent on it.
class EventContext final : public engine::DataAsset {
public:
    // A pooled VoidEvent with this asset as context on channel -1.
    void SendEvent();
};

// Makes the event asset classes known to the asset loader ("EventContext").
// Idempotent; call at start-up before loading assets that refer to them.
void RegisterEventTypes();

}  // namespace Events
