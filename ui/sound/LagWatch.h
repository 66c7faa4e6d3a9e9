#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <utility>

namespace korvel {

// Watches how far the stream's timeline lags what the device will play (behind > 0, ahead
// < 0). A lag beyond the jump is a stall, to be corrected at once. Anything less is either a
// slow parting of the device's clock from the run's, seen through an account that wobbles by a
// millisecond or so from one reading to the next, judged by the median of the readings over a
// whole window, which passing excursions do not move; or a step of the device (PipeWire's
// graph, held up, loses a whole cycle of some 20 to 43 ms, and its account says so at once),
// seen as every reading of a short span standing together away from the timeline.
class LagWatch {
public:
    LagWatch(std::int64_t jumpFrames, int windowMs, std::int64_t trimFromFrames);

    // A lag seen at nowMs; the lag to jump over at once, when it is one: beyond the jump on
    // this reading and the one before, on the same side. A single reading so far off is a
    // report from a server held up with its device (it catches up at once), and moves nothing.
    std::optional<std::int64_t> observe(std::int64_t nowMs, std::int64_t lagFrames);
    // The lag to trim: the median over the window, once readings cover most of one and it is
    // at least the trim.
    std::optional<std::int64_t> settled() const;
    // The lag to follow now: the median of the readings of the last `spanMs`, once they cover
    // that span, when it is at least `leastFrames` and every one of them lies within
    // `spreadFrames` of it.
    std::optional<std::int64_t> stepped(int spanMs, std::int64_t leastFrames, std::int64_t spreadFrames) const;
    // Whether the latest reading was beyond the jump, waiting for the next to say so too.
    bool jumpPending() const { return beyondJump_.has_value(); }
    // The timeline moved: the readings so far say nothing of it any more.
    void reset()
    {
        seen_.clear();
        beyondJump_.reset();
    }

private:
    std::int64_t jumpFrames_;
    int windowMs_;
    std::int64_t trimFromFrames_;
    std::deque<std::pair<std::int64_t, std::int64_t>> seen_;  // (ms, lag) within the window
    std::optional<std::int64_t> beyondJump_;                  // the reading before, when beyond the jump
};

}  // namespace korvel
