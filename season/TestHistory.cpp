/*
 * Reads the tests kept in the journal's tests, cells, row_states and exports tables, and changes
 * them through journal_.change. The list of summaries comes from one query over tests plus one
 * over every name and distance cell. A single test is rebuilt as a full grid of its rows. Both
 * paths get their player and distance figures through RowFigures, so the list and the single test
 * count alike.
 */
#include "TestHistory.h"

#include "Journal.h"
#include "ResultStatistics.h"
#include "SqliteStatement.h"
#include "SubjectColumn.h"

#include <sqlite3.h>

#include <unordered_map>

namespace korvel {
namespace {

// Ends with a space so that a WHERE or ORDER BY clause can be appended; summaryFrom reads the
// columns by these positions.
constexpr char kSummaryColumns[] =
    "SELECT id, mode, initial_period, initial_speed, started_at, ended_at, interrupted, exported, dismissed, warm_up "
    "FROM tests ";

// Times are kept as milliseconds since the LocalTime epoch, in both directions.
LocalTime localTime(std::int64_t milliseconds)
{
    return LocalTime(std::chrono::milliseconds(milliseconds));
}

std::int64_t milliseconds(LocalTime at)
{
    return at.time_since_epoch().count();
}

TestSummary summaryFrom(const SqliteStatement& row)
{
    TestSummary summary;
    summary.id = row.integer(0);
    // A stored mode of 1 is repeat-period; any other value reads as an effort test.
    summary.mode = row.integer(1) == 1 ? TestMode::RepeatPeriod : TestMode::EffortTest;
    summary.initialPeriod = static_cast<int>(row.integer(2));
    summary.initialSpeedText = row.text(3);
    summary.startedAt = localTime(row.integer(4));
    // A null end or warm-up leaves that field at its default.
    if (!row.isNull(5)) {
        summary.endedAt = localTime(row.integer(5));
    }
    summary.interrupted = row.integer(6) != 0;
    summary.exported = row.integer(7) != 0;
    summary.hidden = row.integer(8) != 0;
    if (!row.isNull(9)) {
        summary.warmUp = row.integer(9) != 0;
    }
    return summary;
}

// What the list shows of a test's rows: who ran and how far.
struct RowFigures {
    int players = 0;
    std::vector<double> distances;

    // Players count every non-empty name. Results count only distances that cellNumber can read,
    // so "640" counts and "abc" does not, whether or not the row has a name.
    void add(int column, const std::string& text)
    {
        if (column == columnIndex(SubjectColumn::Name) && !text.empty()) {
            ++players;
        } else if (column == columnIndex(SubjectColumn::Distance)) {
            if (const std::optional<double> distance = cellNumber(text)) {
                distances.push_back(*distance);
            }
        }
    }

    void into(TestSummary& summary) const
    {
        summary.players = players;
        summary.results = static_cast<int>(distances.size());
        summary.bestDistance = bestOf(distances);
        summary.medianDistance = medianOf(distances);
    }
};

// Accepts both a finished statement and plain success, so the first delete in remove runs from
// SQLITE_OK.
bool done(int result)
{
    return result == SQLITE_DONE || result == SQLITE_OK;
}

}  // namespace

std::vector<TestSummary> TestHistory::tests() const
{
    std::vector<TestSummary> tests;
    sqlite3* db = journal_.connection();
    if (db == nullptr) {
        return tests;
    }
    // Maps a test id to its position in the newest-first list, so each cell row finds its summary.
    std::unordered_map<std::int64_t, std::size_t> indexOf;
    SqliteStatement query(db, std::string(kSummaryColumns) + "ORDER BY started_at DESC, id DESC");
    while (query.step() == SQLITE_ROW) {
        tests.push_back(summaryFrom(query));
        indexOf.emplace(tests.back().id, tests.size() - 1);
    }
    std::vector<RowFigures> figures(tests.size());
    // One pass covers all sheets' non-empty name and distance cells with a positive sheet id;
    // cells of sheets that are not in the list are skipped below.
    SqliteStatement cells(db, "SELECT sheet, col, text FROM cells WHERE sheet > 0 AND col IN (?, ?) AND text <> ''");
    cells.bind(1, columnIndex(SubjectColumn::Name)).bind(2, columnIndex(SubjectColumn::Distance));
    while (cells.step() == SQLITE_ROW) {
        if (const auto found = indexOf.find(cells.integer(0)); found != indexOf.end()) {
            figures[found->second].add(static_cast<int>(cells.integer(1)), cells.text(2));
        }
    }
    for (std::size_t i = 0; i < tests.size(); ++i) {
        figures[i].into(tests[i]);
    }
    return tests;
}

std::optional<KeptTest> TestHistory::test(std::int64_t id) const
{
    sqlite3* db = journal_.connection();
    if (db == nullptr) {
        return std::nullopt;
    }
    SqliteStatement summaryQuery(db, std::string(kSummaryColumns) + "WHERE id = ?");
    if (summaryQuery.bind(1, id).step() != SQLITE_ROW) {
        return std::nullopt;
    }
    KeptTest test;
    test.summary = summaryFrom(summaryQuery);

    SqliteStatement shape(db, "SELECT row_count, column_count FROM tests WHERE id = ?");
    shape.bind(1, id).step();
    const auto rowCount = static_cast<std::size_t>(shape.integer(0));
    const auto columnCount = static_cast<std::size_t>(shape.integer(1));
    // Every row starts as columnCount empty cells and inactive, so missing cells and states read
    // as empty and inactive.
    test.rows.assign(rowCount, SubjectRow{.cells = std::vector<std::string>(columnCount), .active = false});

    RowFigures figures;
    SqliteStatement cells(db, "SELECT row, col, text FROM cells WHERE sheet = ?");
    cells.bind(1, id);
    while (cells.step() == SQLITE_ROW) {
        const auto row = static_cast<std::size_t>(cells.integer(0));
        const auto column = static_cast<std::size_t>(cells.integer(1));
        // Stored rows count from 1; cells outside the recorded shape are dropped instead of
        // growing the grid.
        if (row >= 1 && row <= rowCount && column < columnCount) {
            test.rows[row - 1].cells[column] = cells.text(2);
            figures.add(static_cast<int>(column), test.rows[row - 1].cells[column]);
        }
    }
    // The figures come from the same cells, so this summary matches the one the list gives for the
    // test.
    figures.into(test.summary);
    SqliteStatement states(db, "SELECT row, active FROM row_states WHERE sheet = ?");
    states.bind(1, id);
    while (states.step() == SQLITE_ROW) {
        const auto row = static_cast<std::size_t>(states.integer(0));
        if (row >= 1 && row <= rowCount) {
            test.rows[row - 1].active = states.integer(1) != 0;
        }
    }
    // An export kept before the journal knew its header's date was dated when it was written.
    SqliteStatement lastExport(
        db, "SELECT path, coalesce(dated_at, written_at) FROM exports WHERE sheet = ? ORDER BY id DESC LIMIT 1");
    if (lastExport.bind(1, id).step() == SQLITE_ROW) {
        test.lastExport = JournalExport{.path = lastExport.text(0), .writtenAt = localTime(lastExport.integer(1))};
    }
    return test;
}

bool TestHistory::setHidden(std::int64_t id, bool hidden)
{
    return journal_.change("test hidden", [&](sqlite3* db) {
        return SqliteStatement(db, "UPDATE tests SET dismissed = ? WHERE id = ?").bind(1, hidden ? 1 : 0).bind(2, id).run();
    });
}

TestHistory::Removal TestHistory::remove(std::int64_t id)
{
    // The test that the table holds is refused before any transaction starts.
    if (id == journal_.currentTest()) {
        return Removal::InTable;
    }
    bool found = false;
    const bool kept = journal_.change("test removed", [&](sqlite3* db) {
        int result = SQLITE_OK;
        // Dependent rows go before the test's own row. After the first statement that does not
        // finish, the rest are skipped and its result fails the change.
        for (const char* sql : {"DELETE FROM cells WHERE sheet = ?", "DELETE FROM row_states WHERE sheet = ?",
                                "DELETE FROM exports WHERE sheet = ?", "DELETE FROM tests WHERE id = ?"}) {
            if (done(result)) {
                result = SqliteStatement(db, sql).bind(1, id).run();
            }
        }
        // sqlite3_changes reports the last completed statement, which is the delete from tests
        // when all ran, so found means the test itself existed.
        found = sqlite3_changes(db) > 0;
        return result;
    });
    return kept && found ? Removal::Removed : Removal::Failed;
}

bool TestHistory::recordExport(std::int64_t id, const std::string& path, LocalTime at, LocalTime datedAt)
{
    return journal_.change("export", [&](sqlite3* db) {
        const int result = SqliteStatement(db, "INSERT INTO exports (sheet, path, written_at, dated_at) VALUES (?, ?, ?, ?)")
                               .bind(1, id)
                               .bind(2, path)
                               .bind(3, milliseconds(at))
                               .bind(4, milliseconds(datedAt))
                               .run();
        // The test is marked exported only once its export row is in.
        if (!done(result)) {
            return result;
        }
        return SqliteStatement(db, "UPDATE tests SET exported = 1 WHERE id = ?").bind(1, id).run();
    });
}

}  // namespace korvel
