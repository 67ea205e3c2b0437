#pragma once

namespace Events {

// Listeners with a lower number are called first.
enum class Priority {
    Critical = 0,
    VeryHigh = 1,
    High = 2,
    Normal = 3,
    Low = 4,
    VeryLow = 5,
    Lowest = 6,
};

}  // namespace Events
