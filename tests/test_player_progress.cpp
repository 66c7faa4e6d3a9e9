/*
 * Records whole tests into a Journal kept in a temporary SQLite file, then reads them back through
 * PlayerProgress. The fixture's test() starts and ends one test from a 12-row table built from
 * Player values, and each TEST_F calls it in date order before querying. The expected results show
 * players grouped by code when one is given and otherwise by name, regardless of case, accents or
 * trailing spaces. A changed code starts a new record. Separate checks cover lastCompletedPeriod
 * and maximalAerobicSpeed on the basket profile.
 */
#include "EditionProfile.h"
#include "Journal.h"
#include "PlayerProgress.h"
#include "support/ResultsFakes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace korvel {
namespace {

using testing::localTime;
using namespace std::chrono_literals;

// An empty periodsCompleted leaves all result cells blank, which marks the row as having no
// result.
struct Player {
    std::string name;
    std::string code;
    std::string periodsCompleted;  // empty: no result
    std::string distance;
};

class PlayerProgressTest : public ::testing::Test {
protected:
    PlayerProgressTest()
    {
        // mkdtemp rewrites the XXXXXX in place, so the pattern must be a writable array. Each test
        // gets its own folder.
        char pattern[] = "/tmp/korvel-progress-XXXXXX";
        folder = ::mkdtemp(pattern);
        // journal is optional so the destructor can close it before deleting its folder.
        journal.emplace(folder + "/journal-basket.sqlite");
    }
    ~PlayerProgressTest() override
    {
        // The database is closed first so its files are gone before remove_all runs.
        journal.reset();
        std::filesystem::remove_all(folder);
    }

    // A test as the table ends it, on day `day` of September.
    void test(unsigned day, TestMode mode, int initialPeriod, const std::vector<Player>& players)
    {
        // The table has twelve rows of eight empty cells, all inactive, and players fill them from
        // the top.
        std::vector<SubjectRow> rows(12, SubjectRow{.cells = std::vector<std::string>(8), .active = false});
        for (std::size_t i = 0; i < players.size(); ++i) {
            std::vector<std::string>& cells = rows[i].cells;
            cells[0] = std::to_string(i + 1);
            cells[1] = players[i].name;
            cells[2] = players[i].code;
            if (!players[i].periodsCompleted.empty()) {
                // Cell 3 holds the time, 4 the periods completed, 5 the distance and 7 the VO2max.
                // "9,999" uses a decimal comma and is read back as 9.999.
                cells[3] = "05:00";
                cells[4] = players[i].periodsCompleted;
                cells[5] = players[i].distance;
                cells[7] = "9,999";
            }
        }
        // Every test starts at 18:00 and ends ten minutes later, so startedAt values compare
        // exactly.
        const LocalTime start = localTime(2026, 9, day, 18, 0);
        ASSERT_TRUE(journal->recordTestStarted(
            {.mode = mode, .initialPeriod = initialPeriod, .initialSpeedText = "8,5", .startedAt = start}, rows));
        ASSERT_TRUE(journal->recordTestEnded(rows, start + 10min));
    }

    std::string folder;
    std::optional<Journal> journal;
    const EditionProfile& basket = profileFor(SportEdition::Basket);
};

TEST(AerobicSpeed, IsTheRunningSpeedOfTheLastCompletedPeriod)
{
    const EditionProfile& basket = profileFor(SportEdition::Basket);  // 8 m between cones
    // Starting at period 3 with 2 completed gives 3+2−1 = 4. Repeat-period mode gives the initial
    // period, and zero completed gives none.
    EXPECT_EQ(lastCompletedPeriod(TestMode::EffortTest, 3, 2), 4);
    EXPECT_EQ(lastCompletedPeriod(TestMode::RepeatPeriod, 10, 3), 10);
    EXPECT_EQ(lastCompletedPeriod(TestMode::EffortTest, 3, 0), std::nullopt);
    // Eight metres in 4000 ms is 2 m/s, which is 7.2 km/h, and in 5333 ms it is 5.4 km/h. Period
    // 31 lies beyond the profile.
    EXPECT_EQ(maximalAerobicSpeed(basket, 4), 7.2);    // 4000 ms
    EXPECT_EQ(maximalAerobicSpeed(basket, 1), 5.4);    // 5333 ms
    EXPECT_EQ(maximalAerobicSpeed(basket, 30), 22.8);  // 1263 ms
    EXPECT_EQ(maximalAerobicSpeed(basket, 31), std::nullopt);
}

TEST_F(PlayerProgressTest, APlayerIsFollowedByCodeOrByNameAcrossTests)
{
    // Luis has no result in this first test, yet it still counts in his tests total.
    test(1, TestMode::EffortTest, 1, {{"Ana López", "07", "5", "600"}, {"Íñigo", "", "4", "480"}, {"Luis", "3", "", ""}});
    test(8, TestMode::EffortTest, 3, {{"Ana López Ruiz", "07", "2", "640"}, {"inigo", "", "6", "800"},
                                      {"Luis", "33", "1", "200"}});
    // "Íñigo " with a trailing space and no result still joins the same player.
    test(15, TestMode::RepeatPeriod, 10, {{"ANA LÓPEZ RUIZ", "07", "3", "700"}, {"Íñigo ", "", "", ""}});

    const std::vector<KnownPlayer> players = PlayerProgress(*journal, basket).players();
    std::vector<std::string> names;
    for (const KnownPlayer& player : players) {
        names.push_back(player.name + "/" + player.code + "/" + std::to_string(player.tests));
    }
    // Luis changed his code: two records. Ana renamed: one, under her latest name.
    EXPECT_EQ(names, (std::vector<std::string>{"ANA LÓPEZ RUIZ/07/3", "Íñigo //3", "Luis/3/1", "Luis/33/1"}));

    const std::vector<PlayerResult> ana = PlayerProgress(*journal, basket).progress(players[0].key);
    ASSERT_EQ(ana.size(), 3u);
    EXPECT_EQ(ana[0].startedAt, localTime(2026, 9, 1, 18, 0));
    // Started at 1 with 5 completed gives 5. Started at 3 with 2 completed gives 4, at 7.2 km/h.
    EXPECT_EQ(ana[0].lastCompletedPeriod, 5);
    EXPECT_EQ(ana[1].lastCompletedPeriod, 4);
    EXPECT_EQ(ana[1].aerobicSpeed, 7.2);
    EXPECT_EQ(ana[2].lastCompletedPeriod, 10) << "repeat-period mode runs the initial period";
    EXPECT_EQ(ana[2].aerobicSpeed, 10.8);
    EXPECT_EQ(ana[2].distance, 700.0);
    EXPECT_EQ(ana[2].vo2max, 9.999);
    EXPECT_EQ(ana[2].timeText, "05:00");

    const std::vector<PlayerResult> inigo = PlayerProgress(*journal, basket).progress(players[1].key);
    // Each entry keeps the name as written in that test, so this one has no accents.
    ASSERT_EQ(inigo.size(), 2u) << "a test without a result is left out";
    EXPECT_EQ(inigo[1].name, "inigo");
}

TEST_F(PlayerProgressTest, TheTeamViewSetsEachLatestResultBesideThePreviousOne)
{
    test(1, TestMode::EffortTest, 1, {{"Ana", "07", "5", "600"}, {"Luz", "", "4", "480"}});
    test(8, TestMode::EffortTest, 1, {{"Ana", "07", "6", "720"}, {"Pepe", "", "3", "360"}, {"Luz", "", "", ""}});
    // A later test with no results leaves day 8 as the latest.
    test(15, TestMode::EffortTest, 1, {{"Nadie", "", "", ""}});  // no result: not the latest test

    const std::vector<PlayerChange> changes = PlayerProgress(*journal, basket).latestChanges();
    // Luz has no result on day 8, so only Ana and Pepe have a latest change.
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].player.name, "Ana");
    EXPECT_EQ(changes[0].latest.distance, 720.0);
    ASSERT_TRUE(changes[0].previous);
    EXPECT_EQ(changes[0].previous->distance, 600.0);
    EXPECT_EQ(changes[1].player.name, "Pepe");
    EXPECT_FALSE(changes[1].previous) << "a first test has nothing to compare with";
}

}  // namespace
}  // namespace korvel
