#include "LagWatch.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace korvel {

LagWatch::LagWatch(std::int64_t jumpFrames, int windowMs, std::int64_t trimFromFrames)
    : jumpFrames_(jumpFrames), windowMs_(windowMs), trimFromFrames_(trimFromFrames)
{
}

std::optional<std::int64_t> LagWatch::observe(std::int64_t nowMs, std::int64_t lagFrames)
{
    if (std::abs(lagFrames) > jumpFrames_) {
        reset();
        return lagFrames;
    }
    seen_.emplace_back(nowMs, lagFrames);
    while (nowMs - seen_.front().first > windowMs_) {
        seen_.pop_front();
    }
    return std::nullopt;
}

std::optional<std::int64_t> LagWatch::settled() const
{
    // Readings over most of the window: after a stall of the program, those from before it
    // have gone, and the first few after it are no median.
    if (seen_.empty() || seen_.back().first - seen_.front().first < windowMs_ * 3 / 4) {
        return std::nullopt;
    }
    std::vector<std::int64_t> lags;
    lags.reserve(seen_.size());
    for (const auto& reading : seen_) {
        lags.push_back(reading.second);
    }
    const auto middle = lags.begin() + static_cast<std::ptrdiff_t>(lags.size() / 2);
    std::nth_element(lags.begin(), middle, lags.end());
    if (std::abs(*middle) < trimFromFrames_) {
        return std::nullopt;
    }
    return *middle;
}

}  // namespace korvel
