/*
 * Tests of JournalDatabase::open against real files in a fresh temporary folder for each test. The
 * fixture's helpers build a closed journal, fork a child that writes and then exits without
 * closing so its last change stays in a -wal, and take byte snapshots of a file and its
 * companions. Each test builds one kind of file on disk, opens it, and checks the resulting state,
 * the problem text and the moved-aside path. It also checks that the bytes of every file involved
 * are unchanged.
 */
#include "JournalDatabase.h"
#include "JournalSchema.h"
#include "support/OrdinaryUser.h"
#include "support/SmallFileSystem.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace korvel {
namespace {

namespace fs = std::filesystem;

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty string, so
// comparing against a saved copy also catches a file that has gone.
std::string bytesOf(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void put(const std::string& path, const std::string& bytes)
{
    // Truncates first, so the file holds exactly these bytes afterwards. The temporary stream is
    // flushed and closed at the end of the statement.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Returns the first column of the last row the statement produces, because each row overwrites the
// value. A NULL becomes "". A failing statement leaves "", because the sqlite3_exec result is not
// checked. Setting statements can be passed too: "journal_mode = DELETE" returns the new mode.
std::string pragma(sqlite3* db, const char* name)
{
    std::string value;
    sqlite3_exec(
        db, (std::string("PRAGMA ") + name).c_str(),
        [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) = values[0] ? values[0] : "";
            return 0;
        },
        &value, nullptr);
    return value;
}

class JournalDatabaseTest : public ::testing::Test {
protected:
    JournalDatabaseTest()
    {
        // mkdtemp fills in the XXXXXX in place, so each test gets a new, empty folder. The journal
        // path sits directly inside it.
        char pattern[] = "/tmp/korvel-journal-XXXXXX";
        folder = ::mkdtemp(pattern);
        path = folder + "/journal-Basket.sqlite";
    }
    ~JournalDatabaseTest() override
    {
        ::chmod(folder.c_str(), 0755);
        fs::remove_all(folder);
    }

    // A journal written and closed, with some rows in it.
    void closedJournal()
    {
        JournalDatabase database = JournalDatabase::open(path);
        ASSERT_EQ(database.state(), JournalState::Available) << database.problem();
        ASSERT_EQ(sqlite3_exec(database.handle(), "BEGIN", nullptr, nullptr, nullptr), SQLITE_OK);
        // Two hundred rows in one transaction make the file larger than two 4096-byte pages. The
        // damage tests assert this before overwriting everything after the first page.
        for (int i = 0; i < 200; ++i) {
            const std::string sql = "INSERT INTO cells VALUES (0, " + std::to_string(i) + ", 1, 'Jugador de prueba')";
            ASSERT_EQ(sqlite3_exec(database.handle(), sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        }
        ASSERT_EQ(sqlite3_exec(database.handle(), "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    }

    // A writer that dies after its last change, leaving it in a -wal beside the file: the
    // program itself (its exclusive lock keeps no -shm), or another SQLite client (which keeps
    // one).
    enum class Writer { Program, OtherClient };
    void leftByAWriterThatDied(Writer writer, const char* change)
    {
        // The child process does the writing, so its exit can leave SQLite's files exactly as a
        // killed process would. The parent only inspects the result.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            bool kept = false;
            if (writer == Writer::Program) {
                JournalDatabase database = JournalDatabase::open(path);
                kept = database.state() == JournalState::Available &&
                       sqlite3_exec(database.handle(), change, nullptr, nullptr, nullptr) == SQLITE_OK;
                ::_exit(kept ? 0 : 1);  // no destructor: the file is never closed
            }
            // The file is already in WAL mode from closedJournal, so this plain read-write opening
            // writes to the -wal and keeps a -shm. The _exit skips sqlite3_close, so nothing is
            // checkpointed back into the file.
            sqlite3* db = nullptr;
            kept = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
                   sqlite3_exec(db, change, nullptr, nullptr, nullptr) == SQLITE_OK;
            ::_exit(kept ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // A non-zero exit means the child could not open the file or apply the change, so the
        // scene the test wanted was never set up.
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        ASSERT_GT(fs::file_size(path + "-wal"), 0u);
        // Checks that the scene matches the writer kind: a -shm only for the other client, and a
        // non-empty -wal for both.
        ASSERT_EQ(fs::exists(path + "-shm"), writer == Writer::OtherClient);
    }

    // The bytes of the file and of each companion there is, by suffix.
    std::map<std::string, std::string> fileSet(const std::string& name) const
    {
        // Keys are the suffixes, with "" for the file itself. Comparing two such maps checks both
        // which companions exist and their bytes.
        std::map<std::string, std::string> files;
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
            if (fs::exists(name + suffix)) {
                files[suffix] = bytesOf(name + suffix);
            }
        }
        return files;
    }

    std::vector<std::string> entries() const
    {
        // Sorted, so comparisons with an expected list do not depend on the order the directory
        // yields its entries.
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    // The test's own temporary folder, removed with everything in it by the destructor.
    std::string folder;
    // The journal file inside folder that most tests open.
    std::string path;
};

TEST_F(JournalDatabaseTest, StoresTheSchemaVersionAndSurvivesAPowerCut)
{
    {
        // Opened in an inner block, so the database is closed before the read-only opening below
        // reads what it left.
        JournalDatabase database = JournalDatabase::open(path);
        ASSERT_EQ(database.state(), JournalState::Available) << database.problem();
        EXPECT_EQ(pragma(database.handle(), "journal_mode"), "wal");
        EXPECT_EQ(pragma(database.handle(), "synchronous"), "2");  // FULL
        EXPECT_EQ(pragma(database.handle(), "locking_mode"), "exclusive");
    }
    sqlite3* db = nullptr;
    // A separate read-only connection, opened after the close, shows that the schema version was
    // written to the file itself.
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    EXPECT_EQ(pragma(db, "user_version"), std::to_string(kJournalSchemaVersion));
    // The constant is pinned as well, so the migration fixture and the schema number are checked
    // against the same value.
    EXPECT_EQ(kJournalSchemaVersion, 2);
    sqlite3_close(db);
}

TEST_F(JournalDatabaseTest, ADamagedFileIsMovedAsideNeverDeletedAndAFreshOneMade)
{
    // The last: a database of the older kind (a rollback journal, not WAL), which the opening
    // would turn to WAL by writing its header, were it not checked first.
    enum class Damage { Garbage, PagesOverwritten, RollbackModePagesOverwritten };
    // Each damage kind starts from an empty folder, so nothing moved aside in one pass can be
    // mistaken for the next pass's result.
    for (const Damage damage : {Damage::Garbage, Damage::PagesOverwritten, Damage::RollbackModePagesOverwritten}) {
        SCOPED_TRACE(damage == Damage::Garbage            ? "garbage bytes"
                     : damage == Damage::PagesOverwritten ? "pages overwritten"
                                                          : "pages overwritten, rollback mode");
        fs::remove_all(folder);
        fs::create_directory(folder);
        if (damage == Damage::Garbage) {
            // Bytes with no SQLite header at all, so the file is rejected at the first read.
            put(path, std::string(3000, '\x5A') + "not a database at all");
        } else {
            closedJournal();
            if (damage == Damage::RollbackModePagesOverwritten) {
                sqlite3* db = nullptr;
                ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
                EXPECT_EQ(pragma(db, "journal_mode = DELETE"), "delete");
                sqlite3_close(db);
            }
            std::string bytes = bytesOf(path);
            ASSERT_GT(bytes.size(), 8192u);
            // Keeps the first 4096 bytes, which hold the header, and overwrites every later page.
            // The file still opens as a database, and the damage shows only when its pages are
            // read.
            std::fill(bytes.begin() + 4096, bytes.end(), '\xA5');
            put(path, bytes);
        }
        // Before the opening only the file exists. Any companion found beside the moved-aside file
        // afterwards must therefore have been made by the opening.
        ASSERT_EQ(entries(), std::vector<std::string>{"journal-Basket.sqlite"});
        const std::string damaged = bytesOf(path);

        JournalDatabase database = JournalDatabase::open(path);
        EXPECT_EQ(database.state(), JournalState::Available) << database.problem();
        const std::string aside = database.movedAsidePath();
        // rfind at position 0 returns 0 only when aside begins with the file's path followed by
        // ".corrupt-". This checks it as a prefix.
        ASSERT_EQ(aside.rfind(path + ".corrupt-", 0), 0u) << aside;
        EXPECT_TRUE(bytesOf(aside) == damaged) << "the damaged file was changed";
        // The moved-aside set must hold only the file itself. A -wal or -shm beside it would mean
        // the damaged file was opened as a database again after the move.
        EXPECT_EQ(fileSet(aside).size(), 1u) << "a companion appeared beside the damaged file";
        // The handle now belongs to the freshly made journal, which must carry the current schema
        // version and pass quick_check.
        EXPECT_EQ(pragma(database.handle(), "user_version"), std::to_string(kJournalSchemaVersion));
        EXPECT_EQ(pragma(database.handle(), "quick_check"), "ok");
    }
}

// A journal whose last changes are still in its -wal (the program was killed, or another
// SQLite client wrote to it last), its file then damaged where the -wal does not cover it.
// Closing the failed opening must not write the -wal back into the file: the file, its -wal
// and its -shm are moved aside exactly as they were, and nothing is deleted.
TEST_F(JournalDatabaseTest, ADamagedFileIsMovedAsideWithItsWalAndShmByteForByte)
{
    // Program leaves a -wal alone, while OtherClient also leaves a -shm. Both cases must be moved
    // as found.
    for (const Writer writer : {Writer::Program, Writer::OtherClient}) {
        SCOPED_TRACE(writer == Writer::Program ? "-wal left by the program" : "-wal and -shm left by another client");
        fs::remove_all(folder);
        fs::create_directory(folder);
        closedJournal();
        leftByAWriterThatDied(writer, "INSERT INTO cells VALUES (0, 500, 1, 'only in the -wal')");
        std::string bytes = bytesOf(path);
        ASSERT_GT(bytes.size(), 8192u);
        // The damage is applied after the writer died, so the -wal still holds the row written
        // last while the pages it does not replace are overwritten.
        std::fill(bytes.begin() + 4096, bytes.end(), '\xA5');
        put(path, bytes);
        const std::map<std::string, std::string> damaged = fileSet(path);
        // The expected sizes follow from the writer: file and -wal gives 2, and file, -wal and
        // -shm gives 3.
        ASSERT_EQ(damaged.size(), writer == Writer::Program ? 2u : 3u);

        JournalDatabase database = JournalDatabase::open(path);
        EXPECT_EQ(database.state(), JournalState::Available) << database.problem();
        const std::string aside = database.movedAsidePath();
        ASSERT_EQ(aside.rfind(path + ".corrupt-", 0), 0u) << aside;
        const std::map<std::string, std::string> moved = fileSet(aside);
        for (const auto& [suffix, before] : damaged) {
            // For each original suffix, the same suffix must exist beside the moved-aside file
            // with identical bytes. The message says which file was missing or altered.
            EXPECT_TRUE(moved.contains(suffix) && moved.at(suffix) == before)
                << "the file" << suffix << (moved.contains(suffix) ? " was changed" : " was not moved aside");
        }
        // Together with the loop above, no extra companion may appear in the moved set.
        EXPECT_EQ(moved.size(), damaged.size());
        EXPECT_EQ(pragma(database.handle(), "quick_check"), "ok");
        EXPECT_EQ(pragma(database.handle(), "user_version"), std::to_string(kJournalSchemaVersion));
    }
}

// A journal whose last changes are in its -wal (the program was killed) opens with them, and
// once closed they are in the file, with no -wal left beside it.
TEST_F(JournalDatabaseTest, TheChangesLeftInAWalAreKeptAndFoldedBackAtTheClose)
{
    closedJournal();
    leftByAWriterThatDied(Writer::Program, "INSERT INTO cells VALUES (0, 500, 1, 'only in the -wal')");
    {
        JournalDatabase database = JournalDatabase::open(path);
        ASSERT_EQ(database.state(), JournalState::Available) << database.problem();
        // An empty moved-aside path means the opening kept the file: a -wal over an intact file is
        // not damage.
        EXPECT_EQ(database.movedAsidePath(), "");
    }
    // After the close only the file is left, so the -wal was folded back into it and removed.
    EXPECT_EQ(entries(), std::vector<std::string>{"journal-Basket.sqlite"});
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    EXPECT_EQ(pragma(db, "user_version"), std::to_string(kJournalSchemaVersion));
    std::string text;
    // If no row matches, the callback never runs and text stays empty, so the expectation below
    // fails rather than crashes.
    sqlite3_exec(
        db, "SELECT text FROM cells WHERE row = 500",
        [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) = values[0];
            return 0;
        },
        &text, nullptr);
    EXPECT_EQ(text, "only in the -wal");
    sqlite3_close(db);
}

// A -wal of some bytes beside a file of none, or beside no file: SQLite would delete the -wal
// as it opened the file. It is moved aside instead, and a fresh journal made.
TEST_F(JournalDatabaseTest, AWalBesideAnEmptyOrMissingFileIsMovedAsideNotDeleted)
{
    // Both an emptied file and a removed file start from the same journal with a -wal left by the
    // program.
    for (const bool missing : {false, true}) {
        SCOPED_TRACE(missing ? "no file" : "an empty file");
        fs::remove_all(folder);
        fs::create_directory(folder);
        closedJournal();
        leftByAWriterThatDied(Writer::Program, "INSERT INTO cells VALUES (0, 500, 1, 'only in the -wal')");
        if (missing) {
            fs::remove(path);
        } else {
            // The file remains as a zero-byte entry beside its non-empty -wal.
            fs::resize_file(path, 0);
        }
        // The -wal bytes are captured before the opening, to prove the move left them untouched.
        const std::string wal = bytesOf(path + "-wal");

        JournalDatabase database = JournalDatabase::open(path);
        EXPECT_EQ(database.state(), JournalState::Available) << database.problem();
        const std::string aside = database.movedAsidePath();
        ASSERT_EQ(aside.rfind(path + ".corrupt-", 0), 0u) << aside;
        EXPECT_TRUE(bytesOf(aside + "-wal") == wal) << "the -wal was not moved aside as it was";
        // The moved-aside file itself exists only in the empty-file case. In the missing case the
        // -wal is moved alone.
        EXPECT_EQ(fs::exists(aside), !missing);
        EXPECT_EQ(pragma(database.handle(), "quick_check"), "ok");
        EXPECT_EQ(pragma(database.handle(), "user_version"), std::to_string(kJournalSchemaVersion));
    }
}

// Files moved aside earlier in the same second, even a -wal alone, keep their names: the next
// set takes a name none of them holds.
TEST_F(JournalDatabaseTest, FilesMovedAsideEarlierAreNeverOverwritten)
{
    const std::time_t now = std::time(nullptr);
    std::vector<std::string> earlier;
    // Occupies the names for this second and the next two, in case the test crosses a second
    // boundary. Each is built with the same prefix and local date-time format that names
    // moved-aside files.
    for (std::time_t second = now; second <= now + 2; ++second) {
        std::tm local{};
        localtime_r(&second, &local);
        char suffix[32];
        std::strftime(suffix, sizeof suffix, ".corrupt-%Y%m%d-%H%M%S", &local);
        // Only a -wal is written under each name, with no main file, so a name check that looks
        // only for the file would miss these.
        earlier.push_back(path + suffix + "-wal");
        put(earlier.back(), "an earlier -wal moved aside alone");
    }
    closedJournal();
    leftByAWriterThatDied(Writer::Program, "INSERT INTO cells VALUES (0, 500, 1, 'only in the -wal')");
    // Replacing the file with text that is not a database forces the opening to move the file and
    // its -wal aside.
    put(path, "not a database at all");
    const std::string wal = bytesOf(path + "-wal");

    JournalDatabase database = JournalDatabase::open(path);
    EXPECT_EQ(database.state(), JournalState::Available) << database.problem();
    const std::string aside = database.movedAsidePath();
    ASSERT_EQ(aside.rfind(path + ".corrupt-", 0), 0u) << aside;
    EXPECT_TRUE(bytesOf(aside + "-wal") == wal);
    for (const std::string& name : earlier) {
        // Each earlier -wal must still hold its own text, so the new set took a name none of them
        // held.
        EXPECT_EQ(bytesOf(name), "an earlier -wal moved aside alone") << name;
    }
}

TEST_F(JournalDatabaseTest, AJournalOfANewerProgramIsLeftAlone)
{
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        // Created in the default rollback mode, with user_version 7, which is above
        // kJournalSchemaVersion.
        ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE future (x); PRAGMA user_version = 7", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    const std::string before = bytesOf(path);
    {
        JournalDatabase database = JournalDatabase::open(path);
        // A newer schema is refused: no handle, nothing moved aside, and a problem text that
        // mentions "newer".
        EXPECT_EQ(database.state(), JournalState::Unavailable);
        EXPECT_NE(database.problem().find("newer"), std::string::npos) << database.problem();
        EXPECT_EQ(database.handle(), nullptr);
        EXPECT_EQ(database.movedAsidePath(), "");
    }
    // The bytes and the folder listing both stay as they were, so the opening neither wrote to the
    // file nor left a companion.
    EXPECT_TRUE(bytesOf(path) == before) << "the newer journal was changed";
    EXPECT_EQ(entries(), std::vector<std::string>{"journal-Basket.sqlite"});
}

// The same for one in WAL mode, closed or with its last changes still in its -wal: neither the
// file nor its companions are written, and none is added.
TEST_F(JournalDatabaseTest, ANewerProgramsJournalInWalModeIsLeftAlone)
{
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        // The same newer journal in WAL mode, closed by this plain client, so no -wal is left at
        // first.
        ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode = WAL; CREATE TABLE future (x); PRAGMA user_version = 7",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    for (const bool walLeft : {false, true}) {
        SCOPED_TRACE(walLeft ? "with its -wal" : "closed");
        if (walLeft) {
            // Only a plain SQLite client can leave this -wal. The program's own opening refuses
            // the newer schema, so the Program writer would exit with failure.
            leftByAWriterThatDied(Writer::OtherClient, "INSERT INTO future VALUES ('only in the -wal')");
        }
        const std::vector<std::string> names = entries();
        // The snapshot is taken after any -wal and -shm exist, so they are compared too.
        const std::map<std::string, std::string> before = fileSet(path);
        {
            JournalDatabase database = JournalDatabase::open(path);
            EXPECT_EQ(database.state(), JournalState::Unavailable);
            EXPECT_NE(database.problem().find("newer"), std::string::npos) << database.problem();
            EXPECT_EQ(database.movedAsidePath(), "");
        }
        EXPECT_TRUE(fileSet(path) == before) << "the newer journal or a companion was changed";
        EXPECT_EQ(entries(), names);
    }
}

// A second window of the same edition, another process, finds the file held; it is neither
// touched nor moved aside, and is free again once the first window has gone.
TEST_F(JournalDatabaseTest, ASecondWindowRunsWithoutTheJournalWhileTheFirstHoldsIt)
{
    // ready carries the child's report after it holds the journal. finish keeps the child alive
    // until the parent has tried its own opening.
    int ready[2];
    int finish[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(finish), 0);
    const pid_t first = ::fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        ::close(ready[0]);
        ::close(finish[1]);
        JournalDatabase database = JournalDatabase::open(path);
        const bool kept = database.state() == JournalState::Available &&
                          sqlite3_exec(database.handle(), "INSERT INTO cells VALUES (0, 1, 1, 'Pepe')", nullptr, nullptr,
                                       nullptr) == SQLITE_OK;
        const char answer = kept ? 'y' : 'n';
        char go;
        // The read on finish returns 0 at end-of-file once the parent closes its write end, so >=
        // 0 counts as being told to finish. Until then the child keeps the journal open.
        const bool told = ::write(ready[1], &answer, 1) == 1 && ::read(finish[0], &go, 1) >= 0;
        ::_exit(kept && told ? 0 : 1);
    }
    ::close(ready[1]);
    ::close(finish[0]);
    char answer = 0;
    // The parent closed its copy of ready[1], so if the child dies before writing, this read
    // returns 0 and the assertion fails instead of hanging.
    ASSERT_EQ(::read(ready[0], &answer, 1), 1);
    ASSERT_EQ(answer, 'y');
    {
        // Opened while the child still holds the exclusive lock. The file must be reported as
        // held, with no handle and nothing moved aside.
        JournalDatabase second = JournalDatabase::open(path);
        EXPECT_EQ(second.state(), JournalState::HeldByAnotherWindow) << second.problem();
        EXPECT_EQ(second.handle(), nullptr);
        EXPECT_EQ(second.movedAsidePath(), "");
    }
    ::close(finish[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(first, &status, 0), first);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The held file must not have been taken for damage at any point.
    for (const std::string& name : entries()) {
        EXPECT_EQ(name.find("corrupt"), std::string::npos) << name;
    }

    // The child's _exit left its insert in the -wal. Opening after the lock is free must keep that
    // row.
    JournalDatabase afterwards = JournalDatabase::open(path);
    ASSERT_EQ(afterwards.state(), JournalState::Available) << afterwards.problem();
    EXPECT_EQ(pragma(afterwards.handle(), "user_version"), std::to_string(kJournalSchemaVersion));
    std::string name;
    sqlite3_exec(
        afterwards.handle(), "SELECT text FROM cells WHERE row = 1",
        [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) = values[0];
            return 0;
        },
        &name, nullptr);
    EXPECT_EQ(name, "Pepe");
    ::close(ready[0]);
}

TEST_F(JournalDatabaseTest, AFolderThatCannotBeMadeLeavesTheJournalUnavailable)
{
    // A regular file stands where the journal's folder must go, so the folder cannot be made.
    put(folder + "/plain", "a file where the folder should be");
    const JournalDatabase database = JournalDatabase::open(folder + "/plain/journal.sqlite");
    EXPECT_EQ(database.state(), JournalState::Unavailable);
    EXPECT_NE(database.problem(), "");
}

// As an ordinary user, whom a folder's mode binds.
TEST_F(JournalDatabaseTest, AReadOnlyFolderLeavesTheJournalUnavailableAndItsFileUntouched)
{
    // mkdtemp makes the folder accessible to its owner only. Opening it up lets the ordinary user
    // reach the locked folder inside.
    ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
    const std::string lockedFolder = folder + "/locked";
    ASSERT_TRUE(fs::create_directory(lockedFolder));
    const std::string existing = lockedFolder + "/journal-Futbol.sqlite";
    {
        // The existing journal is made while the folder is still writable.
        JournalDatabase database = JournalDatabase::open(existing);
        ASSERT_EQ(database.state(), JournalState::Available);
    }
    // The file itself is writable by anyone, so only the folder's mode stops the opening from
    // making companions or moving files.
    ASSERT_EQ(::chmod(existing.c_str(), 0666), 0);
    ASSERT_EQ(::chmod(lockedFolder.c_str(), 0555), 0);
    const std::string before = bytesOf(existing);

    // Two cases: a journal that does not exist yet and so cannot be created, and an existing one
    // beside which no -wal can be made.
    for (const std::string& target : {lockedFolder + "/journal-Basket.sqlite", existing}) {
        const std::optional<std::string> state = testing::asOrdinaryUser([&] {
            const JournalDatabase database = JournalDatabase::open(target);
            // The state is encoded as a number followed by the moved-aside path. Comparing it with
            // the number alone also requires an empty path.
            return std::to_string(static_cast<int>(database.state())) + database.movedAsidePath();
        });
        // A missing result means the lambda could not be run as another user, so the test is
        // skipped rather than failed.
        if (!state) {
            GTEST_SKIP() << "cannot run as an ordinary user: running as root and the user nobody (65534) cannot be "
                            "taken on";
        }
        EXPECT_EQ(*state, std::to_string(static_cast<int>(JournalState::Unavailable))) << target;
    }
    EXPECT_TRUE(bytesOf(existing) == before) << "the journal in the read-only folder was changed";
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(lockedFolder)) {
        names.push_back(entry.path().filename().string());
    }
    // The read-only folder still holds only the journal that was already there, with no companion
    // or moved-aside file.
    EXPECT_EQ(names, std::vector<std::string>{"journal-Futbol.sqlite"});
    ::chmod(lockedFolder.c_str(), 0755);
}

TEST_F(JournalDatabaseTest, AFullFolderLeavesTheJournalUnavailable)
{
    // A small file system mounted over the test folder. When it cannot be mounted, the test is
    // skipped with its reason.
    const testing::SmallFileSystem disk(folder);
    if (!disk.mounted()) {
        GTEST_SKIP() << disk.skipReason();
    }
    // Filling it first leaves no room for the journal, so the opening must fail with a problem
    // text.
    ASSERT_TRUE(disk.fill());
    const JournalDatabase database = JournalDatabase::open(path);
    EXPECT_EQ(database.state(), JournalState::Unavailable);
    EXPECT_NE(database.problem(), "");
}

}  // namespace
}  // namespace korvel
