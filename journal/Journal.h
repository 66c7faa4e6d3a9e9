#pragma once

#include "JournalDatabase.h"
#include "JournalExport.h"
#include "JournalState.h"
#include "JournalTestStart.h"
#include "RecoverableTest.h"
#include "SubjectColumn.h"
#include "SubjectRow.h"
#include "WallClock.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvel {

class SubjectsTable;

// The durable record of the subjects table and of the tests, so that results survive a
// crash, a power cut or a kill until they are exported.
//
// Every record call is one committed transaction, on disk before it returns; it returns
// true when the change was kept. A failed write makes the journal Unavailable for the rest
// of the session: later calls do nothing and return false. Nothing is ever thrown.
//
// Changes go to the current sheet: the table before the first test of the session (emptied
// at every opening, as the program starts with an empty table), then the table of the test
// started last, or of the test restored.
class Journal {
public:
    // Opens or makes the journal file at this path (one per edition), making its folder.
    explicit Journal(const std::string& path);

    JournalState state() const { return database_.state(); }
    bool available() const { return state() == JournalState::Available; }
    // Why it is not available, for the program's log (English); empty while it is.
    const std::string& problem() const { return database_.problem(); }
    // Where a corrupt file was moved at the opening; empty when none was.
    const std::string& movedAsidePath() const { return database_.movedAsidePath(); }

    // A cell's text committed outside a result: a name or a code typed, a row number written.
    bool recordCell(int row, SubjectColumn column, std::string_view text, LocalTime at);
    // A subject stopped: the row as it now stands, result cells filled and no longer active.
    bool recordResult(int row, const SubjectRow& rowNow, LocalTime at);
    // A subject put back into the running test: the row as it now stands.
    bool recordReactivation(int row, const SubjectRow& rowNow, LocalTime at);
    // A test started, with the table as it stands once the named rows are active (index 0
    // is row 1). Its table becomes the current sheet.
    bool recordTestStarted(const JournalTestStart& start, const std::vector<SubjectRow>& rows);
    // The warm-up ended: the named rows joined the running test, numbered and active.
    bool recordRowsActivated(const std::vector<SubjectRow>& rows, LocalTime at);
    // "Fin de la prueba", with the table holding every result it recorded.
    bool recordTestEnded(const std::vector<SubjectRow>& rows, LocalTime at);
    // An export written from the current sheet: the test's results are safe from then on.
    // datedAt is the moment the file's header shows, when it is not the moment of writing.
    bool recordExport(const std::string& path, LocalTime at);
    bool recordExport(const std::string& path, LocalTime at, LocalTime datedAt);
    // "Borrar datos" confirmed: every cell emptied, every row inactive. An ended test's own
    // record is kept for the history, hidden unless it was exported; the table before the
    // next test becomes the current sheet.
    bool recordTableCleared(LocalTime at);
    // "Nuevo Test" emptied the result cells for the next test. As with "Borrar datos", an
    // ended test keeps its results in its own record, hidden unless exported.
    bool recordNewTest(LocalTime at);

    // The most recent test whose table still holds results never exported and that the
    // operator has not dismissed; a test the program died in reads as ended.
    std::optional<RecoverableTest> recoverableTest() const;
    // The operator answered "No": the test stays in the journal but is not offered again.
    bool dismiss(std::int64_t testId);
    // The operator restored the test into the table: it becomes the current sheet, so that
    // an export marks it exported and further changes go to it.
    bool recordRestored(std::int64_t testId);
    // The last export recorded, whatever the test.
    std::optional<JournalExport> lastExport() const;

    // For the other records kept in the same file (the teams, the history): the connection,
    // nullptr unless available; one committed change, failing as the record calls do; and
    // the test whose table the subjects table holds (0 for none), which cannot be deleted.
    sqlite3* connection() const { return database_.handle(); }
    bool change(const char* what, const std::function<int(sqlite3*)>& change);
    std::int64_t currentTest() const { return currentSheet_; }

private:
    template <typename Change>
    bool transaction(const char* what, Change change);
    int writeRow(std::int64_t sheet, int row, const SubjectRow& cells);
    int writeRows(std::int64_t sheet, const std::vector<SubjectRow>& rows);
    int touchRunningTest(LocalTime at);
    int leaveEndedTest(bool keepNames);
    bool endedTestIsCurrent() const;

    JournalDatabase database_;
    std::int64_t currentSheet_ = 0;
};

// The table's rows as the record calls take them: index 0 is row 1.
std::vector<SubjectRow> journalRows(const SubjectsTable& table);

}  // namespace korvel
