/*
 * Checks how players are matched by name and code, how TeamStore keeps named teams in the journal
 * file across reopening, and how a team is copied into an empty SubjectsTable and read back out.
 * Name folding underlies both matching and team replacement, and the table tests use a journal
 * that records only cell commits to show the load behaves like typing.
 */
#include "Journal.h"
#include "PlayerIdentity.h"
#include "ResultsJournal.h"
#include "SubjectsTable.h"
#include "TeamStore.h"
#include "TeamTable.h"
#include "support/ResultsFakes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace korvel {
namespace {

using testing::localTime;

const LocalTime kSaved = localTime(2026, 9, 1, 18, 0);

TEST(PlayerIdentity, NamesAreComparedWithoutCaseAccentsOrExtraSpaces)
{
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    // Folding drops case, accents, combining marks and repeated or trailing spaces and spells
    // ligatures out, but keeps quotes and semicolons, so the last two cases differ only by the
    // quotes.
    const Case cases[] = {
        {"Íñigo Martín", "inigo martin", true},
        {"MARÍA  O'Neill ", "maria o'neill", true},
        {"Jose\xCC\x81", "José", true},  // an accent typed as a combining mark
        {"Zoë Œdipe", "ZOE OEDIPE", true},
        {"Ana", "Anna", false},
        {"José \"Pepe\"; hijo", "jose \"pepe\"; hijo", true},
        {"José \"Pepe\"", "jose pepe", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(foldedName(c.a) == foldedName(c.b), c.same) << c.a << " / " << c.b;
    }
}

TEST(PlayerIdentity, ACodeWinsOverTheNameAndANameWithoutCodeIsFolded)
{
    struct Case {
        const char* nameA;
        const char* codeA;
        const char* nameB;
        const char* codeB;
        bool same;
    };
    // The code is trimmed but compared as text, so " 07 " matches "07" while "7" does not; the
    // name only counts when both codes are empty.
    const Case cases[] = {
        {"Ana López", "07", "Ana Lopez-Ruiz", "07", true},  // renamed, same code: the same player
        {"Ana López", "07", "Ana López", "7", false},       // a changed code starts a new record
        {"Ana López", "07", "Ana López", "", false},        // with and without a code are kept apart
        {"Ana López", "", "ana lopez", "", true},
        {"Ana López", " 07 ", "Ana", "07", true},
        {"Pepe", "", "Juan", "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(playerKey(c.nameA, c.codeA) == playerKey(c.nameB, c.codeB), c.same)
            << c.nameA << "/" << c.codeA << " vs " << c.nameB << "/" << c.codeB;
    }
    // A blank name gives an empty key even with a code, so such a row never matches a player.
    EXPECT_EQ(playerKey("  ", "07"), "") << "a row without a name is nobody";
}

// Keeps each committed cell as a (row, column) pair and ignores every other journal event, letting
// a test count and order the cells a team load commits.
class CellsJournal : public ResultsJournal {
public:
    void cellCommitted(SubjectColumn column, int row) override { cells.emplace_back(row, column); }
    void resultRecorded(int) override {}
    void rowReactivated(int) override {}
    void rowsActivated() override {}
    void testStarted() override {}
    void testEnded() override {}
    void exportWritten(const std::string&, LocalTime) override {}
    void tableCleared() override {}
    void resultsCleared() override {}

    std::vector<std::pair<int, SubjectColumn>> cells;
};

class TeamStoreTest : public ::testing::Test {
protected:
    TeamStoreTest()
    {
        // mkdtemp rewrites the X's in this buffer in place, giving each test its own folder, which
        // the destructor removes with everything in it.
        char pattern[] = "/tmp/korvel-teams-XXXXXX";
        folder = ::mkdtemp(pattern);
        path = folder + "/journal-basket.sqlite";
    }
    ~TeamStoreTest() override { std::filesystem::remove_all(folder); }

    std::string folder;
    std::string path;
    const std::vector<TeamMember> squad{{"Ana López", "07"}, {"José \"Pepe\" Ruiz", ""}, {"Íñigo", "12"}};
};

TEST_F(TeamStoreTest, TeamsAreKeptAcrossReopeningAndASameNamedTeamIsReplaced)
{
    {
        Journal journal(path);
        TeamStore store(journal);
        ASSERT_TRUE(store.save("Cadete A; \"titulares\"", squad, kSaved));
        ASSERT_TRUE(store.save("Alevín", {{"Luis", ""}}, kSaved));
        // Team names are matched folded, so this replaces the first team and keeps the newly typed
        // spelling and member order.
        ASSERT_TRUE(store.save("CADETE a; \"Titulares\"", {squad[2], squad[0]}, kSaved));
        EXPECT_FALSE(store.save("  ", squad, kSaved)) << "a team needs a name";
    }
    Journal journal(path);
    TeamStore store(journal);
    const std::vector<Team> teams = store.teams();
    ASSERT_EQ(teams.size(), 2u);
    // The test expects "Alevín" ahead of the Cadete team in the list.
    EXPECT_EQ(teams[0].name, "Alevín");
    EXPECT_EQ(teams[1].name, "CADETE a; \"Titulares\"");
    EXPECT_EQ(teams[1].members, (std::vector<TeamMember>{squad[2], squad[0]}));
    ASSERT_TRUE(store.remove(teams[0].id));
    EXPECT_EQ(store.teams().size(), 1u);
    EXPECT_TRUE(journal.available());
}

TEST_F(TeamStoreTest, NothingIsKeptWithoutAJournal)
{
    // A directory at the journal's path makes the Journal unavailable; saves then fail and the
    // store lists no teams.
    std::filesystem::create_directories(path);  // a folder where the file should be
    Journal journal(path);
    ASSERT_FALSE(journal.available());
    TeamStore store(journal);
    EXPECT_FALSE(store.save("Cadete", squad, kSaved));
    EXPECT_TRUE(store.teams().empty());
}

TEST(TeamTable, ATeamGoesIntoAnEmptyTableAsIfTypedAndComesBackOut)
{
    SubjectsTable table(4, true);
    CellsJournal journal;
    std::vector<TeamMember> five{{"Ana", "07"}, {"José \"Pepe\"; hijo", ""}, {"C", "3"}, {"D", "4"}, {"E", "5"}};
    // With four rows only four members fit; the return value counts the members placed.
    EXPECT_EQ(loadTeamIntoTable(table, five, &journal), 4) << "the fifth does not fit";
    EXPECT_EQ(table.cell(SubjectColumn::Code, 1), "07");
    // The table's input rules apply: the separator of the export cannot be typed.
    EXPECT_EQ(table.cell(SubjectColumn::Name, 2), "José \"Pepe\" hijo");
    // Four members times name and code give 8 commits, the last being row 4's code, so rows count
    // from 1 and each name is committed before its code.
    EXPECT_EQ(journal.cells.size(), 8u);
    EXPECT_EQ(journal.cells.back(), std::make_pair(4, SubjectColumn::Code));

    const std::vector<TeamMember> back = teamFromTable(table);
    ASSERT_EQ(back.size(), 4u);
    EXPECT_EQ(back[0], five[0]);

    // Once the table holds names a load places nobody and leaves the cells as they were.
    EXPECT_EQ(loadTeamIntoTable(table, {{"X", ""}}, &journal), 0) << "a table holding names is left alone";
    EXPECT_EQ(table.cell(SubjectColumn::Name, 1), "Ana");
}

}  // namespace
}  // namespace korvel
