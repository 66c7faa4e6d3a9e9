/*
 * Keeps the subjects table and its tests in SQLite tables: tests, cells keyed by sheet, row and
 * column, row_states and exports. Each public record call hands its statements to transaction,
 * which chains them with inOrder, stops at the first failure, rolls everything back and gives the
 * database up for the session. currentSheet_ is the state they all share: 0 for the table before
 * any test, a test's id once recordTestStarted or recordRestored commits, and 0 again once an
 * ended test is left. Most record calls end with touchRunningTest, whose last_moment the opening
 * uses as the end of a test the program died in.
 */
#include "Journal.h"

#include "SqliteStatement.h"
#include "SubjectsTable.h"

#include <sqlite3.h>

#include <algorithm>

namespace korvel {
namespace {

// The count of the time point's own duration since its epoch, the integer the tables store;
// localTime turns it back.
std::int64_t milliseconds(LocalTime at)
{
    return at.time_since_epoch().count();
}

LocalTime localTime(std::int64_t milliseconds)
{
    return LocalTime(std::chrono::milliseconds(milliseconds));
}

bool succeeded(int result)
{
    // SQLITE_DONE counts too, as a statement run to its end returns it rather than SQLITE_OK.
    return result == SQLITE_OK || result == SQLITE_DONE;
}

// Runs the statements one after the other while they succeed; the first failure, or SQLITE_OK.
template <typename... Steps>
int inOrder(Steps... steps)
{
    // The comma fold runs the steps left to right, and once result holds a failure the later steps
    // are never called. With steps returning DONE, BUSY and DONE, the third is skipped and BUSY is
    // returned; DONE alone is folded to SQLITE_OK.
    int result = SQLITE_OK;
    ((result = succeeded(result) ? steps() : result), ...);
    return succeeded(result) ? SQLITE_OK : result;
}

}  // namespace

Journal::Journal(const std::string& path) : database_(JournalDatabase::open(path))
{
    // The program starts with an empty table: whatever was typed before the first test of
    // an earlier session belongs to none and is gone.
    transaction("opening", [](sqlite3* db) {
        // Sheet 0 is the table that belongs to no test. If the file could not be opened,
        // transaction returns false and nothing is deleted.
        return inOrder([db] { return SqliteStatement(db, "DELETE FROM cells WHERE sheet = 0").run(); },
                       [db] { return SqliteStatement(db, "DELETE FROM row_states WHERE sheet = 0").run(); });
    });
}

template <typename Change>
bool Journal::transaction(const char* what, Change change)
{
    // Unavailable is final, so after one failed write every later call ends here without touching
    // the file.
    if (!available()) {
        return false;
    }
    sqlite3* db = database_.handle();
    // IMMEDIATE takes the write lock at the start, so a lock failure shows up before any change
    // has been made.
    int result = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (result == SQLITE_OK) {
        result = change(db);
    }
    if (succeeded(result)) {
        result = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    if (!succeeded(result)) {
        // The message is taken before ROLLBACK, which would replace the connection's last error.
        std::string problem = std::string(what) + ": " + sqlite3_errmsg(db);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        // Closes the connection, so handle() is nullptr and available() false for the rest of the
        // session.
        database_.giveUp(std::move(problem));
        return false;
    }
    return true;
}

// Runs inside the caller's transaction. Cell columns are numbered by their position in cells, and
// the row's active flag is written after them; with no cells, only the flag is written.
int Journal::writeRow(std::int64_t sheet, int row, const SubjectRow& cells)
{
    sqlite3* db = database_.handle();
    SqliteStatement cell(db, "INSERT OR REPLACE INTO cells (sheet, row, col, text) VALUES (?, ?, ?, ?)");
    for (std::size_t column = 0; column < cells.cells.size(); ++column) {
        cell.bind(1, sheet).bind(2, row).bind(3, static_cast<std::int64_t>(column)).bind(4, cells.cells[column]);
        if (const int result = cell.run(); !succeeded(result)) {
            return result;
        }
        // One prepared statement serves every column; reset lets it be bound and run again.
        cell.reset();
    }
    return SqliteStatement(db, "INSERT OR REPLACE INTO row_states (sheet, row, active) VALUES (?, ?, ?)")
        .bind(1, sheet)
        .bind(2, row)
        .bind(3, cells.active ? 1 : 0)
        .run();
}

int Journal::writeRows(std::int64_t sheet, const std::vector<SubjectRow>& rows)
{
    for (std::size_t index = 0; index < rows.size(); ++index) {
        // Rows are numbered from 1: index 0 is row 1, index 4 is row 5.
        if (const int result = writeRow(sheet, static_cast<int>(index) + 1, rows[index]); !succeeded(result)) {
            return result;
        }
    }
    return SQLITE_OK;
}

int Journal::touchRunningTest(LocalTime at)
{
    // max keeps last_moment from going back if the clock does. With sheet 0 or an ended test, no
    // row matches, and the update still succeeds.
    return SqliteStatement(database_.handle(),
                           "UPDATE tests SET last_moment = max(last_moment, ?) WHERE id = ? AND ended_at IS NULL")
        .bind(1, milliseconds(at))
        .bind(2, currentSheet_)
        .run();
}

bool Journal::recordCell(int row, SubjectColumn column, std::string_view text, LocalTime at)
{
    return transaction("cell", [&](sqlite3* db) {
        return inOrder(
            [&] {
                return SqliteStatement(db, "INSERT OR REPLACE INTO cells (sheet, row, col, text) VALUES (?, ?, ?, ?)")
                    .bind(1, currentSheet_)
                    .bind(2, row)
                    .bind(3, columnIndex(column))
                    .bind(4, text)
                    .run();
            },
            [&] { return touchRunningTest(at); });
    });
}

bool Journal::recordResult(int row, const SubjectRow& rowNow, LocalTime at)
{
    return transaction("result", [&](sqlite3*) {
        return inOrder([&] { return writeRow(currentSheet_, row, rowNow); }, [&] { return touchRunningTest(at); });
    });
}

bool Journal::recordReactivation(int row, const SubjectRow& rowNow, LocalTime at)
{
    return transaction("reactivation", [&](sqlite3*) {
        return inOrder([&] { return writeRow(currentSheet_, row, rowNow); }, [&] { return touchRunningTest(at); });
    });
}

// A test's columns are stored as the widest row, so recoverableTest can size every row alike.
bool Journal::recordTestStarted(const JournalTestStart& start, const std::vector<SubjectRow>& rows)
{
    std::size_t columnCount = 0;
    for (const SubjectRow& row : rows) {
        columnCount = std::max(columnCount, row.cells.size());
    }
    std::int64_t test = 0;
    const bool kept = transaction("test started", [&](sqlite3* db) {
        const int result =
            SqliteStatement(db,
                            "INSERT INTO tests (mode, initial_period, initial_speed, started_at, last_moment, row_count, "
                            "column_count, warm_up) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                .bind(1, start.mode == TestMode::RepeatPeriod ? 1 : 0)
                .bind(2, start.initialPeriod)
                .bind(3, start.initialSpeedText)
                .bind(4, milliseconds(start.startedAt))
                .bind(5, milliseconds(start.startedAt))
                .bind(6, static_cast<std::int64_t>(rows.size()))
                .bind(7, static_cast<std::int64_t>(columnCount))
                .bind(8, start.warmUp ? 1 : 0)
                .run();
        if (!succeeded(result)) {
            return result;
        }
        // The new test's id is also the sheet its rows are written under.
        test = sqlite3_last_insert_rowid(db);
        return writeRows(test, rows);
    });
    if (kept) {
        // Set only after the commit, so a rolled-back insert never leaves the current sheet
        // pointing at an id that was not kept.
        currentSheet_ = test;
    }
    return kept;
}

bool Journal::recordRowsActivated(const std::vector<SubjectRow>& rows, LocalTime at)
{
    return transaction("rows activated", [&](sqlite3*) {
        return inOrder([&] { return writeRows(currentSheet_, rows); }, [&] { return touchRunningTest(at); });
    });
}

bool Journal::recordTestEnded(const std::vector<SubjectRow>& rows, LocalTime at)
{
    return transaction("test ended", [&](sqlite3* db) {
        return inOrder([&] { return writeRows(currentSheet_, rows); },
                       [&] {
                           // The ended_at IS NULL guard makes a second end leave the first end
                           // time in place.
                           return SqliteStatement(
                                      db, "UPDATE tests SET ended_at = ?, last_moment = ? WHERE id = ? AND ended_at IS NULL")
                               .bind(1, milliseconds(at))
                               .bind(2, milliseconds(at))
                               .bind(3, currentSheet_)
                               .run();
                       });
    });
}

bool Journal::recordExport(const std::string& path, LocalTime at)
{
    // The header's date is the moment of writing.
    return recordExport(path, at, at);
}

bool Journal::recordExport(const std::string& path, LocalTime at, LocalTime datedAt)
{
    return transaction("export", [&](sqlite3* db) {
        return inOrder(
            [&] {
                return SqliteStatement(db, "INSERT INTO exports (sheet, path, written_at, dated_at) VALUES (?, ?, ?, ?)")
                    .bind(1, currentSheet_)
                    .bind(2, path)
                    .bind(3, milliseconds(at))
                    .bind(4, milliseconds(datedAt))
                    .run();
            },
            [&] { return SqliteStatement(db, "UPDATE tests SET exported = 1 WHERE id = ?").bind(1, currentSheet_).run(); },
            [&] { return touchRunningTest(at); });
    });
}

// Runs inside the caller's transaction: sheet 0 is emptied, then refilled from the ended test's
// name columns, every row inactive. The ended test's own cells stay as they were.
int Journal::leaveEndedTest(bool keepNames)
{
    sqlite3* db = database_.handle();
    return inOrder(
        [&] { return SqliteStatement(db, "DELETE FROM cells WHERE sheet = 0").run(); },
        [&] { return SqliteStatement(db, "DELETE FROM row_states WHERE sheet = 0").run(); },
        [&] {
            // The trailing "AND ?" bound to 0 makes the copy select nothing, so without keepNames
            // sheet 0 stays empty.
            return SqliteStatement(db, "INSERT INTO cells (sheet, row, col, text) SELECT 0, row, col, text FROM cells "
                                       "WHERE sheet = ? AND col < ? AND ?")
                .bind(1, currentSheet_)
                .bind(2, columnIndex(kFirstResultColumn))
                .bind(3, keepNames ? 1 : 0)
                .run();
        },
        [&] {
            return SqliteStatement(db, "INSERT INTO row_states (sheet, row, active) SELECT 0, row, 0 FROM row_states "
                                       "WHERE sheet = ? AND ?")
                .bind(1, currentSheet_)
                .bind(2, keepNames ? 1 : 0)
                .run();
        },
        [&] {
            // Hides an unexported ended test from recoverableTest; an exported one is left
            // unmarked.
            return SqliteStatement(db, "UPDATE tests SET dismissed = 1 WHERE id = ? AND exported = 0")
                .bind(1, currentSheet_)
                .run();
        });
}

bool Journal::endedTestIsCurrent() const
{
    // Sheet 0 is never a test, so no query is needed.
    if (currentSheet_ == 0) {
        return false;
    }
    SqliteStatement query(database_.handle(), "SELECT 1 FROM tests WHERE id = ? AND ended_at IS NOT NULL");
    return query.bind(1, currentSheet_).step() == SQLITE_ROW;
}

bool Journal::recordTableCleared(LocalTime at)
{
    // available() comes first, because endedTestIsCurrent prepares a statement on the handle,
    // which is nullptr when unavailable.
    if (available() && endedTestIsCurrent()) {
        const bool kept = transaction("table cleared", [&](sqlite3*) { return leaveEndedTest(false); });
        if (kept) {
            // The caller, not leaveEndedTest, moves the current sheet, and only once the change is
            // committed.
            currentSheet_ = 0;
        }
        return kept;
    }
    // The running test, or sheet 0, keeps its cells but with empty text; rows are deactivated, not
    // deleted.
    return transaction("table cleared", [&](sqlite3* db) {
        return inOrder(
            [&] { return SqliteStatement(db, "UPDATE cells SET text = '' WHERE sheet = ?").bind(1, currentSheet_).run(); },
            [&] {
                return SqliteStatement(db, "UPDATE row_states SET active = 0 WHERE sheet = ?").bind(1, currentSheet_).run();
            },
            [&] { return touchRunningTest(at); });
    });
}

bool Journal::recordNewTest(LocalTime at)
{
    if (available() && endedTestIsCurrent()) {
        const bool kept = transaction("new test", [&](sqlite3*) { return leaveEndedTest(true); });
        if (kept) {
            currentSheet_ = 0;
        }
        return kept;
    }
    // Only the result columns are emptied; names, codes and the active flags stay.
    return transaction("new test", [&](sqlite3* db) {
        return inOrder(
            [&] {
                return SqliteStatement(db, "UPDATE cells SET text = '' WHERE sheet = ? AND col >= ?")
                    .bind(1, currentSheet_)
                    .bind(2, columnIndex(kFirstResultColumn))
                    .run();
            },
            [&] { return touchRunningTest(at); });
    });
}

std::optional<RecoverableTest> Journal::recoverableTest() const
{
    if (!available()) {
        return std::nullopt;
    }
    sqlite3* db = database_.handle();
    // Ended tests include the ones the opening closed as interrupted. A test qualifies only if one
    // result cell has text, and the highest id, the newest, wins.
    SqliteStatement query(db,
                          "SELECT id, mode, initial_period, initial_speed, started_at, ended_at, interrupted, row_count, "
                          "column_count FROM tests t WHERE exported = 0 AND dismissed = 0 AND ended_at IS NOT NULL "
                          "AND EXISTS (SELECT 1 FROM cells c WHERE c.sheet = t.id AND c.col >= ? AND c.text <> '') "
                          "ORDER BY id DESC LIMIT 1");
    query.bind(1, columnIndex(kFirstResultColumn));
    if (query.step() != SQLITE_ROW) {
        return std::nullopt;
    }
    RecoverableTest test;
    test.id = query.integer(0);
    test.start = {.mode = query.integer(1) == 1 ? TestMode::RepeatPeriod : TestMode::EffortTest,
                  .initialPeriod = static_cast<int>(query.integer(2)),
                  .initialSpeedText = query.text(3),
                  .startedAt = localTime(query.integer(4))};
    test.endedAt = localTime(query.integer(5));
    test.interrupted = query.integer(6) != 0;
    const auto rowCount = static_cast<std::size_t>(query.integer(7));
    const auto columnCount = static_cast<std::size_t>(query.integer(8));
    // Every row starts inactive with empty cells, so rows or cells missing from the tables read as
    // blank.
    test.rows.assign(rowCount, SubjectRow{.cells = std::vector<std::string>(columnCount), .active = false});

    SqliteStatement cells(db, "SELECT row, col, text FROM cells WHERE sheet = ?");
    cells.bind(1, test.id);
    while (cells.step() == SQLITE_ROW) {
        const auto row = static_cast<std::size_t>(cells.integer(0));
        const auto column = static_cast<std::size_t>(cells.integer(1));
        // Stored row and column numbers outside the test's recorded size are skipped rather than
        // growing the rows.
        if (row >= 1 && row <= rowCount && column < columnCount) {
            test.rows[row - 1].cells[column] = cells.text(2);
        }
    }
    SqliteStatement states(db, "SELECT row, active FROM row_states WHERE sheet = ?");
    states.bind(1, test.id);
    while (states.step() == SQLITE_ROW) {
        const auto row = static_cast<std::size_t>(states.integer(0));
        if (row >= 1 && row <= rowCount) {
            test.rows[row - 1].active = states.integer(1) != 0;
        }
    }
    return test;
}

bool Journal::dismiss(std::int64_t testId)
{
    return transaction("dismiss", [&](sqlite3* db) {
        // An id that matches no test still commits, with nothing changed.
        return SqliteStatement(db, "UPDATE tests SET dismissed = 1 WHERE id = ?").bind(1, testId).run();
    });
}

bool Journal::recordRestored(std::int64_t testId)
{
    if (!available()) {
        return false;
    }
    // Only reads: an unknown id returns false and leaves the journal available and the current
    // sheet unchanged.
    SqliteStatement query(database_.handle(), "SELECT 1 FROM tests WHERE id = ?");
    if (query.bind(1, testId).step() != SQLITE_ROW) {
        return false;
    }
    currentSheet_ = testId;
    return true;
}

std::optional<JournalExport> Journal::lastExport() const
{
    if (!available()) {
        return std::nullopt;
    }
    // The highest export id is the one inserted last.
    SqliteStatement query(database_.handle(), "SELECT path, written_at FROM exports ORDER BY id DESC LIMIT 1");
    if (query.step() != SQLITE_ROW) {
        return std::nullopt;
    }
    return JournalExport{.path = query.text(0), .writtenAt = localTime(query.integer(1))};
}

bool Journal::change(const char* what, const std::function<int(sqlite3*)>& change)
{
    // The same transaction the record calls use, so a failure here also makes the journal
    // unavailable.
    return transaction(what, change);
}

std::vector<SubjectRow> journalRows(const SubjectsTable& table)
{
    std::vector<SubjectRow> rows;
    rows.reserve(static_cast<std::size_t>(table.rowCount()));
    // Row numbers run from 1 to rowCount; an empty table gives an empty vector.
    for (int r = 1; r <= table.rowCount(); ++r) {
        rows.push_back(table.row(r));
    }
    return rows;
}

}  // namespace korvel
