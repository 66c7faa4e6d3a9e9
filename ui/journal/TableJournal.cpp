/*
 * Turns each change of the subjects table into a Journal record, reading the cell or row from the
 * table at the moment of the call. Every write passes through keep. keep skips the write while the
 * journal is unavailable and calls onFailure only when a write turns an available journal
 * unavailable, so later calls return early instead of reporting again.
 */
#include "TableJournal.h"

#include "SubjectsTable.h"

namespace korvel {

TableJournal::TableJournal(Journal& journal, const SubjectsTable& table, WallClock& wallClock,
                           std::function<JournalTestStart()> testStart, std::function<void()> onFailure)
    : journal_(journal)
    , table_(table)
    , wallClock_(wallClock)
    , testStart_(std::move(testStart))
    , onFailure_(std::move(onFailure))
{
}

// The record runs synchronously inside keep, which is why the callers' lambdas can capture row,
// column and path by reference.
template <typename Record>
void TableJournal::keep(Record record)
{
    if (!journal_.available()) {
        return;
    }
    // The local time is read once per call, and that time is handed to the record.
    record(wallClock_.localNow());
    if (!journal_.available() && onFailure_) {
        onFailure_();
    }
}

void TableJournal::cellCommitted(SubjectColumn column, int row)
{
    keep([&](LocalTime now) { journal_.recordCell(row, column, table_.cell(column, row), now); });
}

void TableJournal::resultRecorded(int row)
{
    keep([&](LocalTime now) { journal_.recordResult(row, table_.row(row), now); });
}

void TableJournal::rowReactivated(int row)
{
    keep([&](LocalTime now) { journal_.recordReactivation(row, table_.row(row), now); });
}

void TableJournal::rowsActivated()
{
    keep([&](LocalTime now) { journal_.recordRowsActivated(journalRows(table_), now); });
}

void TableJournal::testStarted()
{
    // The clock's time is ignored here; the test-start description from testStart_ carries its own
    // time.
    keep([&](LocalTime) { journal_.recordTestStarted(testStart_(), journalRows(table_)); });
}

void TableJournal::testEnded()
{
    keep([&](LocalTime now) { journal_.recordTestEnded(journalRows(table_), now); });
}

void TableJournal::exportWritten(const std::string& path, LocalTime datedAt)
{
    keep([&](LocalTime now) { journal_.recordExport(path, now, datedAt); });
}

void TableJournal::tableCleared()
{
    keep([&](LocalTime now) { journal_.recordTableCleared(now); });
}

void TableJournal::resultsCleared()
{
    keep([&](LocalTime now) { journal_.recordNewTest(now); });
}

}  // namespace korvel
