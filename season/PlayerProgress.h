#pragma once

#include "EditionProfile.h"
#include "TestMode.h"
#include "WallClock.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace korvel {

class Journal;

// A player as the history knows one: by playerKey, under the name and code of the latest test.
struct KnownPlayer {
    std::string key;
    std::string name;
    std::string code;
    int tests = 0;
};

// One player's result in one test.
struct PlayerResult {
    std::int64_t testId = 0;
    LocalTime startedAt{};
    TestMode mode = TestMode::EffortTest;
    std::string name;
    std::string timeText;                    // "mm:ss" as recorded; empty without a result
    std::optional<int> periodsCompleted;
    std::optional<int> lastCompletedPeriod;  // none when no period was completed
    std::optional<double> distance;          // metres
    std::optional<double> vo2max;            // ml/kg/min, basketball only
    std::optional<double> aerobicSpeed;      // km/h, the running speed of the last completed period
};

// A player's latest result beside the one before it.
struct PlayerChange {
    KnownPlayer player;
    PlayerResult latest;
    std::optional<PlayerResult> previous;
};

// The effort period a player last completed: in an effort test the initial period and the
// ones after it, in repeat-period mode the initial period each time. None for none completed.
std::optional<int> lastCompletedPeriod(TestMode mode, int initialPeriod, int periodsCompleted);

// The maximal aerobic speed in km/h: metres per station over the station interval of the last
// completed period, rounded to one decimal (the running speed itself, not the period's label).
std::optional<double> maximalAerobicSpeed(const EditionProfile& profile, int period);

// The players' results across the tests the journal keeps, by the identity rules of playerKey.
class PlayerProgress {
public:
    PlayerProgress(Journal& journal, const EditionProfile& profile);
    ~PlayerProgress();

    // Everyone named in any test, by name without case and accents. Reads who ran in which
    // test afresh and keeps it for progress().
    std::vector<KnownPlayer> players();
    // One player's results, oldest first; tests in which the player has no result are left
    // out. The tests are those players() last read (read now if it never did).
    std::vector<PlayerResult> progress(const std::string& key);
    // For everyone in the newest test with a result, that result beside their previous one.
    std::vector<PlayerChange> latestChanges() const;

    struct Roster;

private:
    Journal& journal_;
    const EditionProfile& profile_;
    std::unique_ptr<Roster> roster_;
};

}  // namespace korvel
