#include "ReadingHistory.h"

namespace korvel {
namespace {

// Whether `a` is at or after `b`, modulo 2^32, so that a wrap of the clock changes nothing.
bool atOrAfter(std::uint32_t a, std::uint32_t b)
{
    return static_cast<std::int32_t>(a - b) >= 0;
}

}  // namespace

void ReadingHistory::record(std::uint32_t fromMs, const RunReading& values)
{
    if (!changes_.empty() && changes_.back().fromMs == fromMs) {
        changes_.pop_back();
    }
    changes_.push_back({fromMs, values});
    // The oldest change kept is the one that held kKeptMs before the newest.
    while (changes_.size() > 1 && fromMs - changes_[1].fromMs >= kKeptMs) {
        changes_.pop_front();
    }
}

std::optional<RunReading> ReadingHistory::at(std::uint32_t ms) const
{
    for (auto change = changes_.crbegin(); change != changes_.crend(); ++change) {
        if (atOrAfter(ms, change->fromMs)) {
            return change->values;
        }
    }
    return std::nullopt;
}

}  // namespace korvel
