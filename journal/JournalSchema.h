#pragma once

struct sqlite3;

namespace korvel {

// The schema version this program writes, kept in the database's user_version.
constexpr int kJournalSchemaVersion = 1;

// Creates the tables of an empty journal and stores the schema version. SQLITE_OK or the error.
int createJournalSchema(sqlite3* db);

}  // namespace korvel
