/*
 * Fixed numeric codes for the stages of a progression event.
 */
#pragma once

namespace Corvane {

enum class ProgressionEventType { None = 0, Started = 1, Completed = 2, Failed = 3 };

}  // namespace Corvane
