#pragma once

#include "Journal.h"
#include "ResultsJournal.h"

#include <functional>

namespace korvel {

class SubjectsTable;
class WallClock;

// The results' changes written to the journal: each one is on disk when the call returns,
// read from the table as it now stands. When a write fails the journal keeps nothing more,
// and the failure is told once.
class TableJournal : public ResultsJournal {
public:
    // testStart gives the mode, initial period, initial speed and time of a test just started.
    TableJournal(Journal& journal, const SubjectsTable& table, WallClock& wallClock,
                 std::function<JournalTestStart()> testStart, std::function<void()> onFailure);

    void cellCommitted(SubjectColumn column, int row) override;
    void resultRecorded(int row) override;
    void rowReactivated(int row) override;
    void rowsActivated() override;
    void testStarted() override;
    void testEnded() override;
    void exportWritten(const std::string& path, LocalTime datedAt) override;
    void tableCleared() override;
    void resultsCleared() override;

private:
    template <typename Record>
    void keep(Record record);

    Journal& journal_;
    const SubjectsTable& table_;
    WallClock& wallClock_;
    std::function<JournalTestStart()> testStart_;
    std::function<void()> onFailure_;
};

}  // namespace korvel
