#include "JournalDatabase.h"

#include "JournalSchema.h"
#include "SqliteStatement.h"

#include <sqlite3.h>

#include <ctime>
#include <filesystem>
#include <system_error>
#include <utility>

namespace korvel {
namespace {

// How an attempt to open the file ended.
enum class Outcome { Opened, Held, Corrupt, Failed };

struct Attempt {
    Outcome outcome = Outcome::Failed;
    std::string problem;
};

Outcome outcomeOf(int result)
{
    switch (result & 0xff) {
    case SQLITE_OK:
    case SQLITE_DONE:
    case SQLITE_ROW:
        return Outcome::Opened;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Outcome::Held;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return Outcome::Corrupt;
    default:
        return Outcome::Failed;
    }
}

Attempt failed(sqlite3* db, int result, const char* step)
{
    return {outcomeOf(result), std::string(step) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(result))};
}

// The text of the first row of a one-value statement, or the error.
int singleText(sqlite3* db, const char* sql, std::string& value)
{
    SqliteStatement statement(db, sql);
    const int result = statement.step();
    if (result == SQLITE_ROW) {
        value = statement.text(0);
        return SQLITE_OK;
    }
    return result == SQLITE_DONE ? SQLITE_CORRUPT : result;
}

// Sets the connection up and takes the file for this window. The lock is taken by the first
// write and kept, locking_mode being EXCLUSIVE; with it the WAL needs no shared memory file.
Attempt prepare(sqlite3* db)
{
    sqlite3_busy_timeout(db, 200);
    std::string value;
    int result = singleText(db, "PRAGMA locking_mode = EXCLUSIVE", value);
    if (result != SQLITE_OK) {
        return failed(db, result, "locking mode");
    }
    // The version is read before anything is written, so that a newer program's journal is
    // left exactly as it was.
    result = singleText(db, "PRAGMA user_version", value);
    if (result != SQLITE_OK) {
        return failed(db, result, "schema version");
    }
    const int version = std::stoi(value);
    if (version > kJournalSchemaVersion) {
        return {Outcome::Failed, "schema version " + std::to_string(version) + " is newer than this program's"};
    }
    result = singleText(db, "PRAGMA journal_mode = WAL", value);
    if (result != SQLITE_OK) {
        return failed(db, result, "journal mode");
    }
    if (value != "wal") {
        return {Outcome::Failed, "journal mode: the file system refuses WAL (" + value + ")"};
    }
    result = sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
    if (result != SQLITE_OK) {
        return failed(db, result, "synchronous");
    }
    result = sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    if (result != SQLITE_OK) {
        return failed(db, result, "lock");
    }
    result = singleText(db, "PRAGMA quick_check", value);
    if (result != SQLITE_OK) {
        return failed(db, result, "check");
    }
    if (value != "ok") {
        return {Outcome::Corrupt, "check: " + value};
    }
    // An older journal is brought up to date inside the same transaction: all or nothing.
    if ((result = upgradeJournalSchema(db, version)) != SQLITE_OK) {
        return failed(db, result, "schema");
    }
    // A test still running when the program died ends at the last moment it recorded.
    result = sqlite3_exec(db,
                          "UPDATE tests SET ended_at = last_moment, interrupted = 1 WHERE ended_at IS NULL; COMMIT",
                          nullptr, nullptr, nullptr);
    if (result != SQLITE_OK) {
        return failed(db, result, "opening");
    }
    return {Outcome::Opened, {}};
}

std::string timeSuffix()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, ".corrupt-%Y%m%d-%H%M%S", &local);
    return text;
}

// Renames the file and its companions to a free name beside it; the new name, or empty.
std::string moveAside(const std::string& path)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const std::string stem = path + timeSuffix();
    std::string aside = stem;
    for (int n = 2; fs::exists(aside, error) || fs::exists(aside + "-wal", error); ++n) {
        aside = stem + "-" + std::to_string(n);
    }
    fs::rename(path, aside, error);
    if (error) {
        return {};
    }
    for (const char* companion : {"-wal", "-shm", "-journal"}) {
        if (fs::exists(path + companion, error)) {
            fs::rename(path + companion, aside + companion, error);
        }
    }
    return aside;
}

}  // namespace

JournalDatabase JournalDatabase::open(const std::string& path)
{
    JournalDatabase database;
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) {
        std::filesystem::create_directories(folder, error);
        if (error) {
            database.problem_ = "folder " + folder.string() + ": " + error.message();
            return database;
        }
    }
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int result = sqlite3_open_v2(path.c_str(), &database.db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        const Attempt opening = result == SQLITE_OK ? prepare(database.db_) : failed(database.db_, result, "open");
        if (opening.outcome == Outcome::Opened) {
            database.state_ = JournalState::Available;
            return database;
        }
        database.close();
        database.problem_ = opening.problem;
        if (opening.outcome == Outcome::Held) {
            database.state_ = JournalState::HeldByAnotherWindow;
            return database;
        }
        if (opening.outcome != Outcome::Corrupt || attempt > 0) {
            return database;
        }
        database.movedAsidePath_ = moveAside(path);
        if (database.movedAsidePath_.empty()) {
            database.problem_ += "; it could not be moved aside";
            return database;
        }
    }
    return database;
}

JournalDatabase::JournalDatabase(JournalDatabase&& other) noexcept
    : db_(std::exchange(other.db_, nullptr))
    , state_(std::exchange(other.state_, JournalState::Unavailable))
    , problem_(std::move(other.problem_))
    , movedAsidePath_(std::move(other.movedAsidePath_))
{
}

JournalDatabase& JournalDatabase::operator=(JournalDatabase&& other) noexcept
{
    if (this != &other) {
        close();
        db_ = std::exchange(other.db_, nullptr);
        state_ = std::exchange(other.state_, JournalState::Unavailable);
        problem_ = std::move(other.problem_);
        movedAsidePath_ = std::move(other.movedAsidePath_);
    }
    return *this;
}

JournalDatabase::~JournalDatabase()
{
    close();
}

void JournalDatabase::giveUp(std::string problem)
{
    close();
    state_ = JournalState::Unavailable;
    problem_ = std::move(problem);
}

void JournalDatabase::close()
{
    // A NULL handle is a harmless no-op; close_v2 defers the close past unfinalized statements.
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

}  // namespace korvel
