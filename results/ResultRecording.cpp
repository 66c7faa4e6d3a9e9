/*
 * Writes a run reading into the subjects table. recordResult fills one row's result cells.
 * recordAllActive applies the same reading to each row still marked active, so ending a test
 * records every remaining subject with one shared reading.
 */
#include "ResultRecording.h"

#include "SubjectsTable.h"
#include "Vo2Max.h"

namespace korvel {

void recordResult(SubjectsTable& table, int row, const RunReading& reading, const EditionProfile& profile)
{
    if (!table.hasRow(row)) {
        return;
    }
    table.setActive(row, false);
    table.setCell(SubjectColumn::Time, row, reading.timeText);
    // Completed periods count from the start period: a test started at period 3 and stopped in
    // period 7 gives 4.
    table.setCell(SubjectColumn::PeriodsCompleted, row, std::to_string(reading.currentPeriod - reading.startPeriod));
    table.setCell(SubjectColumn::Distance, row, std::to_string(reading.distance));
    table.setCell(SubjectColumn::MaxSpeed, row, reading.speedText);
    if (table.hasColumn(SubjectColumn::Vo2Max)) {
        table.setCell(SubjectColumn::Vo2Max, row, vo2maxText(profile, reading.startPeriod, reading.distance));
    }
    table.selectRow(row);
}

void recordAllActive(SubjectsTable& table, const RunReading& reading, const EditionProfile& profile)
{
    for (int r = 1; r <= table.rowCount(); ++r) {
        if (table.isActive(r)) {
            recordResult(table, r, reading, profile);
        }
    }
}

}  // namespace korvel
