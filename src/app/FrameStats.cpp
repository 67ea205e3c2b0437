/*
 * Keeps two parallel lists of seconds, one entry in each per frame, and turns them into a line of
 * text on request. No figure is worked out while frames are being added; each summary walks the
 * lists again, with the first frame left out unless it is the only one. Values stay in seconds
 * until they are printed as milliseconds.
 */
#include "app/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include <fmt/format.h>

namespace engine::frontend {

void FrameStats::Add(double intervalSeconds, double workSeconds) {
    intervals_.push_back(intervalSeconds);
    work_.push_back(workSeconds);
}

double FrameStats::Mean(const std::vector<double>& values) {
    if (values.empty()) return 0.0;
    return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

double FrameStats::Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0.0;
    const auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(values.size())));
    // For 150 values and 0.99 the rank is ceil(148.5) = 149, so index 148. The lower bound of 1
    // keeps a fraction of 0 from wrapping the unsigned index.
    const std::size_t index = std::clamp<std::size_t>(rank, 1, values.size()) - 1;
    // Reorders only this function's own copy, so the recorded frame order survives.
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(index), values.end());
    return values[index];
}

std::string FrameStats::Summary() const {
    const double mean = meanInterval();
    return fmt::format(
        "frames: {}  first frame: {:.1f} ms  then frame time mean: {:.2f} ms  p99: {:.2f} ms  max: {:.2f} ms  ({:.1f} fps)  "
        "work mean: {:.2f} ms  p99: {:.2f} ms",
        frames(), firstInterval() * 1000.0, mean * 1000.0, p99Interval() * 1000.0, maxInterval() * 1000.0, mean > 0.0 ? 1.0 / mean : 0.0,
        meanWork() * 1000.0, p99Work() * 1000.0);
}

std::string FrameStats::WorkSummary() const {
    return fmt::format("frames: {}  first frame work: {:.1f} ms  then work mean: {:.3f} ms  p99: {:.3f} ms  max: {:.3f} ms",
                       frames(), firstWork() * 1000.0, meanWork() * 1000.0, p99Work() * 1000.0, maxWork() * 1000.0);
}

}  // namespace engine::frontend
