#pragma once

#include "SpokenCues.h"

#include <vector>

namespace korvel {

// When the first `beeps` beeps of an effort test from period 1 are due, in milliseconds
// after the start beep: each period's beeps at its interval in `intervalsMs`, a recovery
// after its last one, then the next period's start beep. Worked out from the pace alone,
// without the engine, so that a measurement can hold the engine to it.
std::vector<double> expectedSchedule(const std::vector<int>& intervalsMs, int beepsPerPeriod, int recoveryMs,
                                     int beeps);

// The spoken cues of the recoveries in that schedule, in milliseconds after the start beep:
// those of every recovery whose next start beep is among the beeps.
std::vector<SpokenCue> expectedCues(const std::vector<double>& schedule, int beepsPerPeriod, int recoveryMs);

}  // namespace korvel
