#pragma once

struct sqlite3;

namespace korvel {

// The schema version this program writes, kept in the database's user_version.
// 1: the table and the tests. 2: adds the teams, the moment each export's header was dated
// and whether a test began with a warm-up.
constexpr int kJournalSchemaVersion = 2;

// Brings a journal of an older version (0 for an empty file) to kJournalSchemaVersion and
// stores the version. Runs inside the caller's transaction, so that a failure leaves the
// file as it was. SQLITE_OK or the error.
int upgradeJournalSchema(sqlite3* db, int version);

}  // namespace korvel
