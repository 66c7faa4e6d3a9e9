/*
 * Builds the phrases spoken during one recovery from its outline. The completion of the warm-up or
 * period is always said; a long enough recovery adds the next period with its speed and the
 * count-down "3", "2", "1". The cues come out in the order they are due.
 */
#include "SpokenCues.h"

namespace korvel {
namespace {

// "10,8" as "10", "coma", "8"; a whole number as itself.
std::vector<std::string> speedWords(const std::string& speed)
{
    const std::size_t comma = speed.find(',');
    if (comma == std::string::npos) {
        return {speed, "kilometros-por-hora"};
    }
    return {speed.substr(0, comma), "coma", speed.substr(comma + 1), "kilometros-por-hora"};
}

}  // namespace

std::vector<SpokenCue> recoveryCues(const RecoveryOutline& recovery)
{
    const std::uint32_t length = recovery.startDueMs - recovery.beganMs;
    std::vector<SpokenCue> cues;
    if (recovery.afterWarmUp) {
        cues.push_back({recovery.beganMs + kCompletedAfterMs, {"calentamiento", "completado"}});
    } else {
        cues.push_back(
            {recovery.beganMs + kCompletedAfterMs, {"periodo", std::to_string(recovery.completedPeriod), "completado"}});
    }
    // A recovery too short for the announcement of what comes next keeps the count-down only.
    if (length >= kNextBeforeMs + kCompletedAfterMs + 4000) {
        // For a 30000 ms recovery, 30000 ≥ 14700, so this is said at startDueMs − 10000. The
        // threshold keeps it at least 4000 ms after the completion cue.
        std::vector<std::string> next = {recovery.afterWarmUp ? "comienza-la-prueba" : "siguiente", "periodo",
                                         std::to_string(recovery.nextPeriod)};
        if (recovery.nextSpeed) {
            const std::vector<std::string> speed = speedWords(*recovery.nextSpeed);
            next.insert(next.end(), speed.begin(), speed.end());
        }
        cues.push_back({recovery.startDueMs - kNextBeforeMs, std::move(next)});
    }
    // At least 5750 ms, so "3" at startDueMs − 2550 falls at least 2500 ms after the completion
    // cue.
    if (length >= kThreeBeforeMs + kCompletedAfterMs + 2500) {
        cues.push_back({recovery.startDueMs - kThreeBeforeMs, {"3"}});
        cues.push_back({recovery.startDueMs - 2000, {"2"}});
        cues.push_back({recovery.startDueMs - 1000, {"1"}});
    }
    return cues;
}

}  // namespace korvel
