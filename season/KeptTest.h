#pragma once

#include "JournalExport.h"
#include "SubjectRow.h"
#include "TestMode.h"
#include "WallClock.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace korvel {

// One test of the history as the list shows it.
struct TestSummary {
    std::int64_t id = 0;
    TestMode mode = TestMode::EffortTest;
    int initialPeriod = 1;
    std::string initialSpeedText;
    LocalTime startedAt{};
    std::optional<LocalTime> endedAt;  // none while the test runs
    bool interrupted = false;          // the program died while it ran
    bool exported = false;
    bool hidden = false;         // "No" to the recovery or "Guardar datos" question, or the table cleared
    std::optional<bool> warmUp;  // unknown for tests kept before the journal recorded it
    int players = 0;             // rows with a name
    int results = 0;             // rows with a distance recorded
    std::optional<double> bestDistance;    // metres
    std::optional<double> medianDistance;  // metres
};

// A test with its table as it was last kept.
struct KeptTest {
    TestSummary summary;
    std::vector<SubjectRow> rows;  // rows 1 to n at index 0 to n-1, every cell as the table held it
    // The last export written from it, dated as its header was; none if never exported.
    std::optional<JournalExport> lastExport;
};

}  // namespace korvel
