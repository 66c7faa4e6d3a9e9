#include "JournalSchema.h"

#include <sqlite3.h>

#include <string>

namespace korvel {
namespace {

// tests: one per test started, with what the export's header needs. ended_at stays NULL while
// the test runs; last_moment is the time of the latest change recorded during it.
// cells and row_states: the subjects table as it stands, per test ("sheet"); sheet 0 holds
// the table before the first test. exports: every export written.
constexpr char kVersion1[] = R"sql(
    CREATE TABLE tests (
        id INTEGER PRIMARY KEY,
        mode INTEGER NOT NULL,
        initial_period INTEGER NOT NULL,
        initial_speed TEXT NOT NULL,
        started_at INTEGER NOT NULL,
        ended_at INTEGER,
        last_moment INTEGER NOT NULL,
        interrupted INTEGER NOT NULL DEFAULT 0,
        exported INTEGER NOT NULL DEFAULT 0,
        dismissed INTEGER NOT NULL DEFAULT 0,
        row_count INTEGER NOT NULL,
        column_count INTEGER NOT NULL
    );
    CREATE TABLE cells (
        sheet INTEGER NOT NULL,
        row INTEGER NOT NULL,
        col INTEGER NOT NULL,
        text TEXT NOT NULL,
        PRIMARY KEY (sheet, row, col)
    ) WITHOUT ROWID;
    CREATE TABLE row_states (
        sheet INTEGER NOT NULL,
        row INTEGER NOT NULL,
        active INTEGER NOT NULL,
        PRIMARY KEY (sheet, row)
    ) WITHOUT ROWID;
    CREATE TABLE exports (
        id INTEGER PRIMARY KEY,
        sheet INTEGER NOT NULL,
        path TEXT NOT NULL,
        written_at INTEGER NOT NULL
    );
)sql";

// exports.dated_at: the moment the file's header shows (the export of a restored test is
// dated when the test ended); NULL for exports kept by version 1, which are taken as dated
// when written. tests.warm_up: NULL where version 1 did not keep it.
// teams and team_members: the names and codes saved from the table, in row order; a team's
// name is unique without case and accents (folded_name).
constexpr char kVersion2[] = R"sql(
    ALTER TABLE exports ADD COLUMN dated_at INTEGER;
    ALTER TABLE tests ADD COLUMN warm_up INTEGER;
    CREATE INDEX exports_by_sheet ON exports (sheet);
    CREATE TABLE teams (
        id INTEGER PRIMARY KEY,
        name TEXT NOT NULL,
        folded_name TEXT NOT NULL UNIQUE,
        saved_at INTEGER NOT NULL
    );
    CREATE TABLE team_members (
        team INTEGER NOT NULL,
        position INTEGER NOT NULL,
        name TEXT NOT NULL,
        code TEXT NOT NULL,
        PRIMARY KEY (team, position)
    ) WITHOUT ROWID;
)sql";

}  // namespace

int upgradeJournalSchema(sqlite3* db, int version)
{
    if (version >= kJournalSchemaVersion) {
        return SQLITE_OK;
    }
    std::string sql;
    if (version < 1) {
        sql += kVersion1;
    }
    sql += kVersion2;
    sql += "PRAGMA user_version = " + std::to_string(kJournalSchemaVersion) + ";";
    return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
}

}  // namespace korvel
