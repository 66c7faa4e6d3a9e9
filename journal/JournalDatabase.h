#pragma once

#include "JournalState.h"

#include <string>

struct sqlite3;

namespace korvel {

// The journal's SQLite file, opened for this window alone: WAL with synchronous=FULL, so a
// committed change survives a power cut, and an exclusive lock held from the opening to
// the end, so that a second window of the same edition finds it held and runs without it.
// A file that is not a database, or fails its check, is moved aside (renamed with a
// ".corrupt-<date>-<time>" suffix, never deleted) with its -wal and -shm, all as they were
// before the opening, and a fresh one is made; so is a -wal left beside an empty or missing
// file. Nothing is thrown: every failure ends in a state other than Available.
class JournalDatabase {
public:
    // Creates the file's folder when it is missing.
    static JournalDatabase open(const std::string& path);

    JournalDatabase(JournalDatabase&& other) noexcept;
    JournalDatabase& operator=(JournalDatabase&& other) noexcept;
    JournalDatabase(const JournalDatabase&) = delete;
    JournalDatabase& operator=(const JournalDatabase&) = delete;
    ~JournalDatabase();

    JournalState state() const { return state_; }
    // Why the journal is not available, for the program's log (English); empty when it is.
    const std::string& problem() const { return problem_; }
    // Where an unusable file was moved to at the opening; empty when none was.
    const std::string& movedAsidePath() const { return movedAsidePath_; }
    // The open connection; nullptr unless available.
    sqlite3* handle() const { return db_; }

    // After a failed write: closes the file, and the journal keeps nothing from then on.
    void giveUp(std::string problem);

private:
    JournalDatabase() = default;
    void close();

    sqlite3* db_ = nullptr;
    JournalState state_ = JournalState::Unavailable;
    std::string problem_;
    std::string movedAsidePath_;
};

}  // namespace korvel
