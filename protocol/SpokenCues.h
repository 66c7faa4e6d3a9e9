#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace korvel {

// A phrase to be said at a time on the run's clock, as the words of the voice's vocabulary:
// numbers as digits ("7"), the rest by name ("periodo", "kilometros-por-hora").
struct SpokenCue {
    std::uint32_t dueMs;
    std::vector<std::string> words;

    friend bool operator==(const SpokenCue&, const SpokenCue&) = default;
};

// What a recovery is about, as the run knows it when the recovery begins.
struct RecoveryOutline {
    bool afterWarmUp = false;               // the long recovery between warm-up and test
    int completedPeriod = 0;                // the effort period just finished
    int nextPeriod = 0;                     // the period the start beep sets off
    std::optional<std::string> nextSpeed;  // as the screen shows it, "10,8"; none past the labels
    std::uint32_t beganMs = 0;              // when the last beep of the period was due
    std::uint32_t startDueMs = 0;           // when the next start beep is due
};

// When the voice speaks during a recovery. The period just completed, soon after its last
// beep; what comes next, ten seconds before the start; then "tres, dos, uno" so that the start
// beep lands where "cero" would. The warning sounds on the third second before the start,
// so "tres" follows it instead of sounding over it.
inline constexpr std::uint32_t kCompletedAfterMs = 700;
inline constexpr std::uint32_t kNextBeforeMs = 10000;
inline constexpr std::uint32_t kThreeBeforeMs = 2550;

std::vector<SpokenCue> recoveryCues(const RecoveryOutline& recovery);

}  // namespace korvel
