#pragma once

#include "RunReading.h"

#include <cstdint>
#include <deque>
#include <optional>

namespace korvel {

// The recent changes of what a running test shows, each with the moment on the run's clock
// from which it holds, so that a result can be taken as of a moment already past: a press
// handled late, after a stall, is recorded with what was shown when it was made.
class ReadingHistory {
public:
    // A change is forgotten once a later one holds for a moment this far back.
    static constexpr std::uint32_t kKeptMs = 60'000;

    void clear() { changes_.clear(); }
    // The values shown from `fromMs` on. Changes come in the order of their moments; one at
    // the same moment as the last replaces it.
    void record(std::uint32_t fromMs, const RunReading& values);
    // The values shown at `ms`; nothing when `ms` is before every change kept.
    std::optional<RunReading> at(std::uint32_t ms) const;

private:
    struct Change {
        std::uint32_t fromMs;
        RunReading values;
    };

    std::deque<Change> changes_;
};

}  // namespace korvel
