#pragma once

#include "JournalTestStart.h"
#include "SubjectRow.h"
#include "WallClock.h"

#include <cstdint>
#include <vector>

namespace korvel {

// The last test whose results were never exported, as the journal kept it.
struct RecoverableTest {
    std::int64_t id = 0;  // what dismiss() takes
    JournalTestStart start;
    // When "Fin de la prueba" was pressed; for a test that was running when the program died,
    // the moment of the last change recorded during it.
    LocalTime endedAt{};
    bool interrupted = false;  // the program died while the test ran
    // Rows 1 to n at index 0 to n-1, every cell's text exactly as the table last held it
    // (cells indexed by SubjectColumn), and whether the row was still running.
    std::vector<SubjectRow> rows;
};

}  // namespace korvel
