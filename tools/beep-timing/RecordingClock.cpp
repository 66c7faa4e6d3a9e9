#include "RecordingClock.h"

#include <algorithm>
#include <iterator>

namespace korvel {

RecordingClock::RecordingClock(int rate, double windowMs) : rate_(rate), windowMs_(windowMs) {}

double RecordingClock::origin(const Delivery& delivery) const
{
    return delivery.atMs - static_cast<double>(delivery.frames) * 1000.0 / rate_;
}

double RecordingClock::timeOf(std::size_t frame) const
{
    auto it = std::upper_bound(deliveries_.begin(), deliveries_.end(), frame,
                               [](std::size_t f, const Delivery& d) { return f < d.frames; });
    if (it == deliveries_.end()) {
        it = std::prev(deliveries_.end());
    }
    double base = origin(*it);
    for (auto next = it; next != deliveries_.end() && next->atMs <= it->atMs + windowMs_; ++next) {
        base = std::min(base, origin(*next));
    }
    return base + static_cast<double>(frame) * 1000.0 / rate_;
}

double RecordingClock::liveTimeOf(std::size_t frame) const
{
    double base = origin(deliveries_.back());
    for (auto it = deliveries_.rbegin(); it != deliveries_.rend() && it->atMs >= deliveries_.back().atMs - windowMs_;
         ++it) {
        base = std::min(base, origin(*it));
    }
    return base + static_cast<double>(frame) * 1000.0 / rate_;
}

}  // namespace korvel
