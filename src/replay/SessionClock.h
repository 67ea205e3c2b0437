#pragma once
#include <cstdint>

namespace replay {

// The current engine's clock service, fixed at a start and moved on by each
// frame's step: dates (daily returns, timestamps in the prefs) then follow the
// frames, so a recording and its replay read the same ones.
class SessionClock {
public:
    // Fixes the clock where it stands now; the start is kept for the recording.
    static SessionClock StartNow();
    static SessionClock StartAt(std::int64_t utcNs, std::int32_t utcOffsetSeconds);

    // Before each frame, with the step it is ticked with.
    void Advance(float step) const;

    std::int64_t startNs() const { return startNs_; }
    std::int32_t utcOffsetSeconds() const { return offset_; }

private:
    SessionClock(std::int64_t startNs, std::int32_t offset) : startNs_(startNs), offset_(offset) {}
    std::int64_t startNs_;
    std::int32_t offset_;
};

}  // namespace replay
