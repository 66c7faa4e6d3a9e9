#include "JournalDatabase.h"

#include "JournalSchema.h"
#include "SqliteStatement.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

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
    // Checked before anything is written (turning a file of the older kind to WAL writes its
    // header), so that a damaged file is moved aside as it was.
    result = singleText(db, "PRAGMA quick_check", value);
    if (result != SQLITE_OK) {
        return failed(db, result, "check");
    }
    if (value != "ok") {
        return {Outcome::Corrupt, "check: " + value};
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

// Opens the file and prepares it. Where a -wal lay beside it, closing writes nothing until the
// file has passed its check: SQLite would otherwise write the -wal back into the file, even a
// damaged one, and delete it. Without one, nothing written before the check, closing only
// deletes the empty -wal SQLite made.
Attempt openFile(const std::string& path, sqlite3*& db, bool walBeside)
{
    int result = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (result != SQLITE_OK) {
        return failed(db, result, "open");
    }
    if (walBeside && (result = sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr)) != SQLITE_OK) {
        return {Outcome::Failed, std::string("open: ") + sqlite3_errstr(result)};
    }
    const Attempt opening = prepare(db);
    if (opening.outcome == Outcome::Opened) {
        // From here on closing folds the -wal back into the file.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    }
    return opening;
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

// The file and the companions SQLite keeps beside it, by suffix.
constexpr const char* kFileSet[] = {"", "-wal", "-shm", "-journal"};

// A -wal of some bytes beside a file of none, or beside no file, is the rest of a journal:
// SQLite would delete it as it opened the file.
bool walWithoutItsFile(const std::string& path)
{
    std::error_code error;
    const std::uintmax_t walSize = std::filesystem::file_size(path + "-wal", error);
    if (error || walSize == 0) {
        return false;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    return error ? !std::filesystem::exists(path, error) : size == 0;
}

// The suffixes of the file and the companions there are.
std::vector<std::string> presentFiles(const std::string& path)
{
    std::vector<std::string> present;
    for (const char* suffix : kFileSet) {
        std::error_code error;
        if (std::filesystem::exists(std::filesystem::symlink_status(path + suffix, error))) {
            present.emplace_back(suffix);
        }
    }
    return present;
}

// Renames the file and its companions there were before SQLite opened it (not the empty -wal
// it may have made) to a free name beside it, as they are; the new name, or empty when one of
// them could not be moved.
std::string moveAside(const std::string& path, const std::vector<std::string>& suffixes)
{
    namespace fs = std::filesystem;
    const std::string stem = path + timeSuffix();
    std::string aside = stem;
    for (int n = 2; !presentFiles(aside).empty(); ++n) {
        aside = stem + "-" + std::to_string(n);
    }
    for (const std::string& suffix : suffixes) {
        std::error_code error;
        fs::rename(path + suffix, aside + suffix, error);
        if (error) {
            return {};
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
        const std::vector<std::string> found = presentFiles(path);
        const Attempt opening = walWithoutItsFile(path)
                                    ? Attempt{Outcome::Corrupt, "a -wal beside an empty or missing file"}
                                    : openFile(path, database.db_, std::ranges::count(found, "-wal") > 0);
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
        database.movedAsidePath_ = moveAside(path, found);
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
