#pragma once

#include "TestMode.h"
#include "WallClock.h"

#include <string>

namespace korvel {

// What the export's header takes from a test, as it stood when the test started.
struct JournalTestStart {
    TestMode mode = TestMode::EffortTest;
    int initialPeriod = 1;
    std::string initialSpeedText;  // the speed label's text at the start, e.g. "8,5" (UTF-8)
    LocalTime startedAt{};
    bool warmUp = false;  // the test began with the warm-up

    friend bool operator==(const JournalTestStart&, const JournalTestStart&) = default;
};

}  // namespace korvel
