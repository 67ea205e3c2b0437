#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace engine::frontend {

// Frame times of a session, for --stats: how many frames, the mean and the
// 99th percentile, both of the whole frame interval (what the player sees)
// and of the work inside it (what the machine spends). Headless runs have no
// real interval, only the work of each simulated frame.
class FrameStats {
public:
    void Add(double intervalSeconds, double workSeconds);
    std::size_t frames() const { return intervals_.size(); }
    // The first frame builds the scene and uploads everything; the figures below
    // leave it out (it is reported on its own) so they describe the steady run.
    double firstInterval() const { return intervals_.empty() ? 0.0 : intervals_.front(); }
    double meanInterval() const { return Mean(Steady(intervals_)); }
    double p99Interval() const { return Percentile(Steady(intervals_), 0.99); }
    double meanWork() const { return Mean(Steady(work_)); }
    double p99Work() const { return Percentile(Steady(work_), 0.99); }
    double maxInterval() const { return Percentile(Steady(intervals_), 1.0); }
    double firstWork() const { return work_.empty() ? 0.0 : work_.front(); }
    double maxWork() const { return Percentile(Steady(work_), 1.0); }
    // One line for the console.
    std::string Summary() const;
    // The same for work alone (frames on the virtual clock).
    std::string WorkSummary() const;

    static std::vector<double> Steady(const std::vector<double>& values) {
        return values.size() > 1 ? std::vector<double>(values.begin() + 1, values.end()) : values;
    }
    static double Mean(const std::vector<double>& values);
    // Nearest-rank percentile; 0 for no values.
    static double Percentile(std::vector<double> values, double fraction);

private:
    std::vector<double> intervals_;
    std::vector<double> work_;
};

}  // namespace engine::frontend
