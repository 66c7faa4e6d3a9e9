#include "LagWatch.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace korvel {
namespace {

// Readings further apart than this mean the writer was held up between them.
constexpr std::int64_t kHeldUpMs = 50;

}  // namespace

LagWatch::LagWatch(std::int64_t jumpFrames, int windowMs, std::int64_t trimFromFrames)
    : jumpFrames_(jumpFrames), windowMs_(windowMs), trimFromFrames_(trimFromFrames)
{
}

std::optional<std::int64_t> LagWatch::observe(std::int64_t nowMs, std::int64_t lagFrames)
{
    // The writer held up itself (no reading for a while) is a stall it has seen: no second
    // reading is waited for.
    const bool heldUp = seen_.empty() || nowMs - seen_.back().first > kHeldUpMs;
    if (std::abs(lagFrames) > jumpFrames_) {
        const bool confirmed = heldUp || (beyondJump_ && (*beyondJump_ > 0) == (lagFrames > 0));
        if (!confirmed) {
            beyondJump_ = lagFrames;
            return std::nullopt;
        }
        reset();
        return lagFrames;
    }
    beyondJump_.reset();
    seen_.emplace_back(nowMs, lagFrames);
    while (nowMs - seen_.front().first > windowMs_) {
        seen_.pop_front();
    }
    return std::nullopt;
}

namespace {

std::int64_t median(std::vector<std::int64_t> lags)
{
    const auto middle = lags.begin() + static_cast<std::ptrdiff_t>(lags.size() / 2);
    std::nth_element(lags.begin(), middle, lags.end());
    return *middle;
}

}  // namespace

std::optional<std::int64_t> LagWatch::stepped(int spanMs, std::int64_t leastFrames, std::int64_t spreadFrames) const
{
    if (seen_.empty() || seen_.back().first - seen_.front().first < spanMs) {
        return std::nullopt;
    }
    std::vector<std::int64_t> lags;
    for (auto reading = seen_.rbegin(); reading != seen_.rend() && seen_.back().first - reading->first <= spanMs;
         ++reading) {
        lags.push_back(reading->second);
    }
    const std::int64_t middle = median(lags);
    const bool together = std::all_of(lags.begin(), lags.end(),
                                      [&](std::int64_t lag) { return std::abs(lag - middle) <= spreadFrames; });
    if (!together || std::abs(middle) < leastFrames) {
        return std::nullopt;
    }
    return middle;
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
    const std::int64_t middle = median(std::move(lags));
    if (std::abs(middle) < trimFromFrames_) {
        return std::nullopt;
    }
    return middle;
}

}  // namespace korvel
