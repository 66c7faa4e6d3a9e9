#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <utility>

namespace korvel {

// Watches how far the stream's timeline lags what the device will play (behind > 0, ahead
// < 0). The device's account wobbles, so a lag beyond the tolerance counts only once it has
// stayed on the same side for a whole persistence time, and then only by the smallest amount
// it showed lately, so that a correction never overshoots because of a passing wobble. A lag
// beyond the jump is no wobble and counts at once.
class LagWatch {
public:
    LagWatch(std::int64_t toleranceFrames, int persistenceMs, std::int64_t jumpFrames);

    // A lag seen at nowMs; the lag to correct, once one has lasted.
    std::optional<std::int64_t> lasting(std::int64_t nowMs, std::int64_t lagFrames);
    void reset() { seen_.clear(); }

private:
    std::int64_t toleranceFrames_;
    int persistenceMs_;
    std::int64_t jumpFrames_;
    std::deque<std::pair<std::int64_t, std::int64_t>> seen_;  // (ms, lag) since it went beyond
};

}  // namespace korvel
