#pragma once
#include <chrono>

namespace engine::frontend {

// Holds the window's frames to the target frame rate. With vsync the swap
// already waits for the display, so the pacer only steps in when the target
// is below the refresh rate or vsync is not available (Xvfb, some drivers).
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // targetFrameRate as Application has it: -1 (or 0) means the platform
    // default, which is the display rate with vsync and 60 without.
    void SetTarget(int targetFrameRate, bool vsyncActive, int displayHz);
    // Sleeps until the frame that began at the last call is due to end.
    void Wait();
    double targetInterval() const { return interval_; }

private:
    double interval_ = 0.0;  // 0: no pacing
    Clock::time_point next_{};
    bool started_ = false;
};

}  // namespace engine::frontend
