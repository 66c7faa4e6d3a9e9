#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace korvel {

// How well heard beeps keep the schedule: every heard interval against its scheduled one.
struct TimingReport {
    int expected = 0;
    int heard = 0;
    int unexpected = 0;              // heard onsets that match no scheduled beep
    int intervals = 0;               // intervals between consecutive beeps both heard
    double maxIntervalErrorMs = 0;   // largest |heard - scheduled| over those intervals
    double p99IntervalErrorMs = 0;   // its 99th percentile (nearest rank)
    double driftMs = 0;              // first to last heard beep, heard minus scheduled
    double minDelayMs = 0;           // smallest and largest time from a beep's scheduled time
    double maxDelayMs = 0;           // to its sound, over the beeps heard
};

// Pairs each scheduled beep with the heard onset nearest to it once the one constant latency
// is found, within `windowMs`. Delays only mean something when both are on one clock.
TimingReport compareTiming(const std::vector<double>& scheduledMs, const std::vector<double>& heardMs, double windowMs);

}  // namespace korvel
