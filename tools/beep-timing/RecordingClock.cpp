#include "RecordingClock.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace korvel {
namespace {

// The stretch of deliveries whose earliest gives a point of the samples' rate against the clock.
constexpr double kSlopeStepMs = 1000;

}  // namespace

RecordingClock::RecordingClock(int rate, double liveWindowMs) : rate_(rate), liveWindowMs_(liveWindowMs) {}

double RecordingClock::nominalMs(std::size_t frames) const
{
    return static_cast<double>(frames) * 1000.0 / rate_;
}

double RecordingClock::origin(const Delivery& delivery) const
{
    return delivery.atMs - nominalMs(delivery.frames);
}

double RecordingClock::driftPpm() const
{
    // The slope, by least squares, of the earliest origin of every second against the clock:
    // how late the rest come changes with the phase of the wake-ups, and would tilt the line.
    std::vector<std::pair<double, double>> earliest;  // (ms, origin)
    for (std::size_t i = deliveries_.size() / 2; i < deliveries_.size(); ++i) {
        const double at = deliveries_[i].atMs;
        if (earliest.empty() || at - earliest.front().first >= kSlopeStepMs * static_cast<double>(earliest.size())) {
            earliest.emplace_back(at, origin(deliveries_[i]));
        } else {
            earliest.back().second = std::min(earliest.back().second, origin(deliveries_[i]));
        }
    }
    if (earliest.size() < 2) {
        return 0;
    }
    const double n = static_cast<double>(earliest.size());
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (const auto& [at, start] : earliest) {
        const double x = at - earliest.front().first;
        const double y = start - earliest.front().second;
        sx += x, sy += y, sxx += x * x, sxy += x * y;
    }
    const double denominator = n * sxx - sx * sx;
    return denominator == 0 ? 0 : (n * sxy - sx * sy) / denominator * 1e6;
}

const RecordingClock::Line& RecordingClock::line() const
{
    if (!line_) {
        // A frame lasts 1 / (1 - slope) of its nominal length on the clock.
        const double stretch = 1 / (1 - driftPpm() * 1e-6);
        double start = std::numeric_limits<double>::infinity();
        for (std::size_t i = deliveries_.size() / 2; i < deliveries_.size(); ++i) {
            start = std::min(start, deliveries_[i].atMs - nominalMs(deliveries_[i].frames) * stretch);
        }
        line_ = Line{start, stretch * 1000.0 / rate_};
    }
    return *line_;
}

double RecordingClock::timeOf(std::size_t frame) const
{
    return line().firstMs + static_cast<double>(frame) * line().msPerFrame;
}

double RecordingClock::liveTimeOf(std::size_t frame) const
{
    double base = origin(deliveries_.back());
    for (auto it = deliveries_.rbegin(); it != deliveries_.rend() && it->atMs >= deliveries_.back().atMs - liveWindowMs_;
         ++it) {
        base = std::min(base, origin(*it));
    }
    return base + nominalMs(frame);
}

double RecordingClock::localTimeOf(std::size_t frame, double windowMs) const
{
    auto it = std::lower_bound(deliveries_.begin(), deliveries_.end(), frame + 1,
                               [](const Delivery& delivery, std::size_t frames) { return delivery.frames < frames; });
    if (it == deliveries_.end()) {
        return timeOf(frame);
    }
    const double until = it->atMs + windowMs;
    double base = origin(*it);
    for (; it != deliveries_.end() && it->atMs <= until; ++it) {
        base = std::min(base, origin(*it));
    }
    return base + nominalMs(frame);
}

}  // namespace korvel
