#pragma once

#include "RunReading.h"

namespace korvel {

struct EditionProfile;
class SubjectsTable;

// A subject drops out: the row's stop button goes, its result cells take the reading, and
// the row becomes the selected one. Name, code and number are left alone, and neither a
// running test nor a name is required. Where the table has the VO2max column, the estimate
// follows the edition's rule (Vo2Max.h) from the reading's start period and distance.
void recordResult(SubjectsTable& table, int row, const RunReading& reading, const EditionProfile& profile);

// The test ends: every row still running is recorded with the same reading, in row order,
// so the last of them ends selected.
void recordAllActive(SubjectsTable& table, const RunReading& reading, const EditionProfile& profile);

}  // namespace korvel
