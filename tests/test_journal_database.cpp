#include "JournalDatabase.h"
#include "JournalSchema.h"
#include "support/OrdinaryUser.h"
#include "support/SmallFileSystem.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace korvel {
namespace {

namespace fs = std::filesystem;

std::string bytesOf(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void put(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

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
        for (int i = 0; i < 200; ++i) {
            const std::string sql = "INSERT INTO cells VALUES (0, " + std::to_string(i) + ", 1, 'Jugador de prueba')";
            ASSERT_EQ(sqlite3_exec(database.handle(), sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        }
        ASSERT_EQ(sqlite3_exec(database.handle(), "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    }

    std::vector<std::string> entries() const
    {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string folder;
    std::string path;
};

TEST_F(JournalDatabaseTest, StoresTheSchemaVersionAndSurvivesAPowerCut)
{
    {
        JournalDatabase database = JournalDatabase::open(path);
        ASSERT_EQ(database.state(), JournalState::Available) << database.problem();
        EXPECT_EQ(pragma(database.handle(), "journal_mode"), "wal");
        EXPECT_EQ(pragma(database.handle(), "synchronous"), "2");  // FULL
        EXPECT_EQ(pragma(database.handle(), "locking_mode"), "exclusive");
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    EXPECT_EQ(pragma(db, "user_version"), std::to_string(kJournalSchemaVersion));
    EXPECT_EQ(kJournalSchemaVersion, 2);
    sqlite3_close(db);
}

TEST_F(JournalDatabaseTest, ADamagedFileIsMovedAsideNeverDeletedAndAFreshOneMade)
{
    enum class Damage { Garbage, PagesOverwritten };
    for (const Damage damage : {Damage::Garbage, Damage::PagesOverwritten}) {
        SCOPED_TRACE(damage == Damage::Garbage ? "garbage bytes" : "pages overwritten");
        fs::remove_all(folder);
        fs::create_directory(folder);
        if (damage == Damage::Garbage) {
            put(path, std::string(3000, '\x5A') + "not a database at all");
        } else {
            closedJournal();
            std::string bytes = bytesOf(path);
            ASSERT_GT(bytes.size(), 8192u);
            std::fill(bytes.begin() + 4096, bytes.end(), '\xA5');
            put(path, bytes);
        }
        const std::string damaged = bytesOf(path);

        JournalDatabase database = JournalDatabase::open(path);
        EXPECT_EQ(database.state(), JournalState::Available) << database.problem();
        const std::string aside = database.movedAsidePath();
        ASSERT_EQ(aside.rfind(path + ".corrupt-", 0), 0u) << aside;
        EXPECT_TRUE(bytesOf(aside) == damaged) << "the damaged file was changed";
        EXPECT_EQ(pragma(database.handle(), "user_version"), std::to_string(kJournalSchemaVersion));
        EXPECT_EQ(pragma(database.handle(), "quick_check"), "ok");
    }
}

TEST_F(JournalDatabaseTest, AJournalOfANewerProgramIsLeftAlone)
{
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE future (x); PRAGMA user_version = 7", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    const std::string before = bytesOf(path);
    {
        JournalDatabase database = JournalDatabase::open(path);
        EXPECT_EQ(database.state(), JournalState::Unavailable);
        EXPECT_NE(database.problem().find("newer"), std::string::npos) << database.problem();
        EXPECT_EQ(database.handle(), nullptr);
        EXPECT_EQ(database.movedAsidePath(), "");
    }
    EXPECT_TRUE(bytesOf(path) == before) << "the newer journal was changed";
    EXPECT_EQ(entries(), std::vector<std::string>{"journal-Basket.sqlite"});
}

// A second window of the same edition, another process, finds the file held; it is neither
// touched nor moved aside, and is free again once the first window has gone.
TEST_F(JournalDatabaseTest, ASecondWindowRunsWithoutTheJournalWhileTheFirstHoldsIt)
{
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
        const bool told = ::write(ready[1], &answer, 1) == 1 && ::read(finish[0], &go, 1) >= 0;
        ::_exit(kept && told ? 0 : 1);
    }
    ::close(ready[1]);
    ::close(finish[0]);
    char answer = 0;
    ASSERT_EQ(::read(ready[0], &answer, 1), 1);
    ASSERT_EQ(answer, 'y');
    {
        JournalDatabase second = JournalDatabase::open(path);
        EXPECT_EQ(second.state(), JournalState::HeldByAnotherWindow) << second.problem();
        EXPECT_EQ(second.handle(), nullptr);
        EXPECT_EQ(second.movedAsidePath(), "");
    }
    ::close(finish[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(first, &status, 0), first);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (const std::string& name : entries()) {
        EXPECT_EQ(name.find("corrupt"), std::string::npos) << name;
    }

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
    put(folder + "/plain", "a file where the folder should be");
    const JournalDatabase database = JournalDatabase::open(folder + "/plain/journal.sqlite");
    EXPECT_EQ(database.state(), JournalState::Unavailable);
    EXPECT_NE(database.problem(), "");
}

// As an ordinary user, whom a folder's mode binds.
TEST_F(JournalDatabaseTest, AReadOnlyFolderLeavesTheJournalUnavailableAndItsFileUntouched)
{
    ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
    const std::string lockedFolder = folder + "/locked";
    ASSERT_TRUE(fs::create_directory(lockedFolder));
    const std::string existing = lockedFolder + "/journal-Futbol.sqlite";
    {
        JournalDatabase database = JournalDatabase::open(existing);
        ASSERT_EQ(database.state(), JournalState::Available);
    }
    ASSERT_EQ(::chmod(existing.c_str(), 0666), 0);
    ASSERT_EQ(::chmod(lockedFolder.c_str(), 0555), 0);
    const std::string before = bytesOf(existing);

    for (const std::string& target : {lockedFolder + "/journal-Basket.sqlite", existing}) {
        const std::optional<std::string> state = testing::asOrdinaryUser([&] {
            const JournalDatabase database = JournalDatabase::open(target);
            return std::to_string(static_cast<int>(database.state())) + database.movedAsidePath();
        });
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
    EXPECT_EQ(names, std::vector<std::string>{"journal-Futbol.sqlite"});
    ::chmod(lockedFolder.c_str(), 0755);
}

TEST_F(JournalDatabaseTest, AFullFolderLeavesTheJournalUnavailable)
{
    const testing::SmallFileSystem disk(folder);
    if (!disk.mounted()) {
        GTEST_SKIP() << disk.skipReason();
    }
    ASSERT_TRUE(disk.fill());
    const JournalDatabase database = JournalDatabase::open(path);
    EXPECT_EQ(database.state(), JournalState::Unavailable);
    EXPECT_NE(database.problem(), "");
}

}  // namespace
}  // namespace korvel
