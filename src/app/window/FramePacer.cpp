#include "app/window/FramePacer.h"

#include <thread>

namespace engine::frontend {

void FramePacer::SetTarget(int targetFrameRate, bool vsyncActive, int displayHz) {
    double interval = 0.0;
    if (targetFrameRate > 0) {
        // A target at or above the refresh rate is the display's job under vsync.
        if (!vsyncActive || displayHz <= 0 || targetFrameRate < displayHz) interval = 1.0 / targetFrameRate;
    } else if (!vsyncActive) {
        interval = 1.0 / 60.0;
    }
    if (interval != interval_) started_ = false;
    interval_ = interval;
}

void FramePacer::Wait() {
    if (interval_ <= 0.0) return;
    const auto step = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(interval_));
    const auto now = Clock::now();
    if (!started_) {
        started_ = true;
        next_ = now + step;
        return;
    }
    if (now < next_) {
        // Sleep most of the way, then spin the last stretch: sleep_until
        // overshoots by up to a millisecond on a busy machine.
        const auto spinFrom = next_ - std::chrono::microseconds(1500);
        if (now < spinFrom) std::this_thread::sleep_until(spinFrom);
        while (Clock::now() < next_) std::this_thread::yield();
        next_ += step;
    } else {
        // Late: start counting again from now rather than racing to catch up.
        next_ = now + step;
    }
}

}  // namespace engine::frontend
