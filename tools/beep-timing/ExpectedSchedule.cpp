#include "ExpectedSchedule.h"

namespace korvel {

std::vector<double> expectedSchedule(const std::vector<int>& intervalsMs, int beepsPerPeriod, int recoveryMs,
                                     int beeps)
{
    std::vector<double> due;
    double at = 0;
    for (const int interval : intervalsMs) {
        if (static_cast<int>(due.size()) >= beeps) {
            break;
        }
        if (!due.empty()) {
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

}  // namespace korvel
