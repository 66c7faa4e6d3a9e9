#include "JournalSchema.h"

#include <sqlite3.h>

#include <string>

namespace korvel {

// tests: one per test started, with what the export's header needs. ended_at stays NULL while
// the test runs; last_moment is the time of the latest change recorded during it.
// cells and row_states: the subjects table as it stands, per test ("sheet"); sheet 0 holds
// the table before the first test. exports: every export written.
int createJournalSchema(sqlite3* db)
{
    const std::string sql = R"sql(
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
        PRAGMA user_version = )sql" + std::to_string(kJournalSchemaVersion) + ";";
    return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
}

}  // namespace korvel
