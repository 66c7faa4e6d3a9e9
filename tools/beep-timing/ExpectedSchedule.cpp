/*
 * Builds the expected beep times in milliseconds and the spoken cues due between periods.
 * expectedSchedule gives each period a start beep followed by beepsPerPeriod beeps spaced by that
 * period's interval. Periods are separated by recoveryMs, and the list stops at beeps entries.
 * expectedCues reads that layout back period by period and collects the recovery cues after each
 * completed period.
 */
#include "ExpectedSchedule.h"

#include "SpeedLabels.h"

#include <cmath>

namespace korvel {

std::vector<double> expectedSchedule(const std::vector<int>& intervalsMs, int beepsPerPeriod, int recoveryMs,
                                     int beeps)
{
    std::vector<double> due;
    double at = 0;
    for (const int interval : intervalsMs) {
        // Checked once per period, so intervals beyond the beep count are ignored.
        if (static_cast<int>(due.size()) >= beeps) {
            break;
        }
        if (!due.empty()) {
            // The gap is added only between periods. For example, intervals {500, 400}, 2 beeps,
            // recovery 3000 and beeps 6 give 0, 500, 1000, 4000, 4400, 4800.
            at += recoveryMs;
        }
        due.push_back(at);  // the period's start beep
        for (int k = 0; k < beepsPerPeriod && static_cast<int>(due.size()) < beeps; ++k) {
            at += interval;
            due.push_back(at);
        }
    }
    return due;
}

std::vector<SpokenCue> expectedCues(const std::vector<double>& schedule, int beepsPerPeriod, int recoveryMs)
{
    std::vector<SpokenCue> cues;
    const std::size_t perPeriod = static_cast<std::size_t>(beepsPerPeriod) + 1;  // with its start beep
    // next indexes the following period's start beep, so cues are made only when that beep exists
    // in the schedule.
    for (std::size_t next = perPeriod; next < schedule.size(); next += perPeriod) {
        const int period = static_cast<int>(next / perPeriod);
        // The completed period's last beep: in the example, schedule[2] = 1000 with the start due
        // at 4000.
        const auto began = static_cast<std::uint32_t>(std::lround(schedule[next - 1]));
        const std::vector<SpokenCue> recovery = recoveryCues({.afterWarmUp = false,
                                                              .completedPeriod = period,
                                                              .nextPeriod = period + 1,
                                                              .nextSpeed = speedLabel(period + 1),
                                                              .beganMs = began,
                                                              .startDueMs = began + static_cast<std::uint32_t>(recoveryMs)});
        cues.insert(cues.end(), recovery.begin(), recovery.end());
    }
    return cues;
}

}  // namespace korvel
