#include "Journal.h"
#include "JournalDatabase.h"
#include "JournalSchema.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

// tests/data/journal-version1.sqlite was written by the program's journal at schema version 1
// (commit 71ed495), driven as a season uses it (Basket, twelve rows): names typed, a test
// ended, exported and followed by "Nuevo Test"; a second ended, "No" to "Guardar datos" and
// "Nuevo Test"; a third in repeat-period mode ended and left; at the next start "No" to the
// recovery question, and a fourth test that was running when the program died.

namespace korvel {
namespace {

std::string bytesOf(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Every row a query returns, its values joined, NULL written as "∅".
std::vector<std::string> rowsOf(sqlite3* db, const std::string& sql)
{
    std::vector<std::string> rows;
    const int result = sqlite3_exec(
        db, sql.c_str(),
        [](void* out, int count, char** values, char**) {
            std::string row;
            for (int c = 0; c < count; ++c) {
                row += (values[c] ? std::string(values[c]) : std::string("∅")) + "|";
            }
            static_cast<std::vector<std::string>*>(out)->push_back(row);
            return 0;
        },
        &rows, nullptr);
    EXPECT_EQ(result, SQLITE_OK) << sql << ": " << sqlite3_errmsg(db);
    return rows;
}

// What version 1 kept, as its own opening leaves it: a test that was running ends at its
// last moment, marked interrupted.
const std::vector<std::string> kVersion1Contents{
    "SELECT id, mode, initial_period, initial_speed, started_at, coalesce(ended_at, last_moment), last_moment, "
    "interrupted OR ended_at IS NULL, exported, dismissed, row_count, column_count FROM tests ORDER BY id",
    "SELECT sheet, row, col, text FROM cells WHERE sheet > 0 ORDER BY sheet, row, col",
    "SELECT sheet, row, active FROM row_states WHERE sheet > 0 ORDER BY sheet, row",
    "SELECT id, sheet, path, written_at FROM exports ORDER BY id",
};

class JournalMigrationTest : public ::testing::Test {
protected:
    JournalMigrationTest()
    {
        char pattern[] = "/tmp/korvel-migration-XXXXXX";
        folder = ::mkdtemp(pattern);
        path = folder + "/journal-basket.sqlite";
        std::ofstream(path, std::ios::binary) << testing::testDataBytes("journal-version1.sqlite");
    }
    ~JournalMigrationTest() override { std::filesystem::remove_all(folder); }

    std::vector<std::vector<std::string>> contents(sqlite3* db) const
    {
        std::vector<std::vector<std::string>> all;
        for (const std::string& sql : kVersion1Contents) {
            all.push_back(rowsOf(db, sql));
        }
        return all;
    }

    std::vector<std::vector<std::string>> fixtureContents() const
    {
        const std::string copy = folder + "/untouched.sqlite";
        std::filesystem::copy_file(path, copy);
        sqlite3* db = nullptr;
        sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        EXPECT_EQ(rowsOf(db, "PRAGMA user_version"), std::vector<std::string>{"1|"});
        auto all = contents(db);
        sqlite3_close(db);
        return all;
    }

    std::string folder;
    std::string path;
};

TEST_F(JournalMigrationTest, AVersionOneJournalKeepsEveryTestCellAndExport)
{
    const auto before = fixtureContents();
    ASSERT_EQ(before[0].size(), 4u) << "the fixture holds four tests";
    ASSERT_GT(before[1].size(), 60u);
    ASSERT_EQ(before[3].size(), 1u);

    JournalDatabase database = JournalDatabase::open(path);
    ASSERT_EQ(database.state(), JournalState::Available) << database.problem();
    sqlite3* db = database.handle();
    EXPECT_EQ(rowsOf(db, "PRAGMA user_version"), std::vector<std::string>{std::to_string(kJournalSchemaVersion) + "|"});
    EXPECT_EQ(contents(db), before);
    // What version 1 did not know stays unknown rather than guessed.
    EXPECT_EQ(rowsOf(db, "SELECT dated_at FROM exports"), std::vector<std::string>{"∅|"});
    EXPECT_EQ(rowsOf(db, "SELECT count(*) FROM tests WHERE warm_up IS NULL"), std::vector<std::string>{"4|"});
    EXPECT_EQ(rowsOf(db, "SELECT count(*) FROM teams"), std::vector<std::string>{"0|"});
    EXPECT_EQ(rowsOf(db, "PRAGMA quick_check"), std::vector<std::string>{"ok|"});
}

TEST_F(JournalMigrationTest, TheMigratedJournalOffersWhatVersionOneWould)
{
    Journal journal(path);
    ASSERT_TRUE(journal.available()) << journal.problem();
    const std::optional<RecoverableTest> offered = journal.recoverableTest();
    ASSERT_TRUE(offered);
    EXPECT_EQ(offered->id, 4);
    EXPECT_TRUE(offered->interrupted);
    EXPECT_EQ(offered->rows[0].cells[columnIndex(SubjectColumn::Name)], "Ana López");
    EXPECT_EQ(offered->rows[0].cells[columnIndex(SubjectColumn::Code)], "07");
    EXPECT_EQ(journal.lastExport()->path, "/home/coach/Export/KORVEL-Basket 2.0_02-03-26.txt");
}

TEST_F(JournalMigrationTest, AMigrationThatFailsLeavesTheFileAsItWas)
{
    // A table in the way of version 2's makes its migration fail halfway.
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE team_members (x)", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    const std::string before = bytesOf(path);
    const auto contentsBefore = fixtureContents();
    {
        JournalDatabase database = JournalDatabase::open(path);
        EXPECT_EQ(database.state(), JournalState::Unavailable);
        EXPECT_EQ(database.movedAsidePath(), "");
    }
    EXPECT_TRUE(bytesOf(path) == before) << "the version 1 file was changed";
    EXPECT_FALSE(std::filesystem::exists(path + "-wal") && std::filesystem::file_size(path + "-wal") > 0);
}

TEST_F(JournalMigrationTest, AJournalOfALaterVersionIsLeftAlone)
{
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        const std::string later = "PRAGMA user_version = " + std::to_string(kJournalSchemaVersion + 1);
        ASSERT_EQ(sqlite3_exec(db, later.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    const std::string before = bytesOf(path);
    {
        Journal journal(path);
        EXPECT_EQ(journal.state(), JournalState::Unavailable);
        EXPECT_NE(journal.problem().find("newer"), std::string::npos) << journal.problem();
    }
    EXPECT_TRUE(bytesOf(path) == before) << "the later journal was changed";
}

}  // namespace
}  // namespace korvel
