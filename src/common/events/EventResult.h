#pragma once

namespace Events {

// A verdict that listeners may leave on an event for its sender.
enum class EventResult {
    None = 0,
    Positive = 1,
    Negative = 2,
};

}  // namespace Events
