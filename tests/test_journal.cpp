/*
 * Exercises Journal, which keeps a test's table in a SQLite file at path so that a later Journal
 * opened on the same file can offer it back through recoverableTest. The fixture's helpers change
 * the held rows first and then record the same change, so rows is what a reopened journal must
 * return. Each test then reopens the file and compares the offered rows, times and marks. Failure
 * is provoked three ways: a SQLite trigger that refuses a step, a small mounted file system that
 * fills, and a forked child killed with SIGKILL in the middle of writing.
 */
#include "Journal.h"
#include "SubjectsTable.h"
#include "support/ResultsFakes.h"
#include "support/SmallFileSystem.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace korvel {
namespace {

using Column = SubjectColumn;
using testing::localTime;
using namespace std::chrono_literals;

// There are twelve rows of kColumnsWithVo2Max cells each, and every helper and check assumes this
// size, including the row arithmetic in killedWhileRecording.
constexpr int kRows = 12;
constexpr int kColumns = kColumnsWithVo2Max;
const LocalTime kStart = localTime(2026, 12, 11, 18, 40);
// This is the start every helper records unless a test passes its own; the speed is kept as text
// with a decimal comma and must come back equal.
const JournalTestStart kTestStart{
    .mode = TestMode::EffortTest, .initialPeriod = 3, .initialSpeedText = "8,5", .startedAt = kStart};

SubjectRow emptyRow()
{
    // A row no one has named has every cell empty and is not running.
    return {.cells = std::vector<std::string>(kColumns), .active = false};
}

class JournalTest : public ::testing::Test {
protected:
    JournalTest()
    {
        // mkdtemp replaces the XXXXXX in place, so each test gets its own fresh folder and journal
        // file, and the destructor removes them whole.
        char pattern[] = "/tmp/korvel-journal-XXXXXX";
        folder = ::mkdtemp(pattern);
        path = folder + "/journal-Basket.sqlite";
        rows.assign(kRows, emptyRow());
    }
    ~JournalTest() override { std::filesystem::remove_all(folder); }

    void name(Journal& journal, int row, const std::string& text, LocalTime at)
    {
        // The held row changes before the journal is told, so rows matches what was recorded; a
        // failing ASSERT here leaves only this helper, not the calling test.
        rows[row - 1].cells[columnIndex(Column::Name)] = text;
        ASSERT_TRUE(journal.recordCell(row, Column::Name, text, at));
    }

    // What the table does when a test starts: named rows get their number and run.
    void start(Journal& journal, const JournalTestStart& start = kTestStart)
    {
        // Rows are numbered by position, so a named row 5 gets number 5 even when rows 3 and 4 are
        // empty, and unnamed rows lose any number and stop running.
        for (int r = 1; r <= kRows; ++r) {
            SubjectRow& row = rows[r - 1];
            row.active = !row.cells[columnIndex(Column::Name)].empty();
            row.cells[columnIndex(Column::Number)] = row.active ? std::to_string(r) : "";
        }
        ASSERT_TRUE(journal.recordTestStarted(start, rows));
    }

    void stop(Journal& journal, int row, const std::string& time, LocalTime at)
    {
        // Every stopped row gets the same results apart from its time, and recordResult is given
        // the whole row, which no longer runs.
        SubjectRow& stopped = rows[row - 1];
        stopped.active = false;
        stopped.cells[columnIndex(Column::Time)] = time;
        stopped.cells[columnIndex(Column::PeriodsCompleted)] = "4";
        stopped.cells[columnIndex(Column::Distance)] = "864";
        stopped.cells[columnIndex(Column::MaxSpeed)] = "10,5";
        stopped.cells[columnIndex(Column::Vo2Max)] = "31,245";
        ASSERT_TRUE(journal.recordResult(row, stopped, at));
    }

    // A test of two players, one stopped during it and one by "Fin de la prueba".
    void endedTest(Journal& journal)
    {
        // Both rows are named before the start, so start makes them the only running rows,
        // numbered 1 and 2, and the test ends at row 2's stop.
        name(journal, 1, "José Núñez", kStart - 2min);
        name(journal, 2, "Ana", kStart - 1min);
        start(journal);
        stop(journal, 1, "03:10", kStart + 190s);
        stop(journal, 2, "05:00", kStart + 300s);
        ASSERT_TRUE(journal.recordTestEnded(rows, kStart + 300s));
    }

    // Kills a child recording results this many changes' time after its fortieth report,
    // then checks.
    void killedWhileRecording(double changes)
    {
        int channel[2];
        ASSERT_EQ(::pipe(channel), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(channel[0]);
            recordUntilKilled(channel[1]);
        }
        ::close(channel[1]);
        // Forty reports give thirty-nine intervals after the first, and their average is taken as
        // the time one change takes; opening the journal and starting the test fall before the
        // first report and are left out.
        constexpr int kReported = 40;
        int reported = 0;
        char done;
        std::chrono::steady_clock::time_point firstReport;
        // The loop also ends when read returns 0 or fails, as it does if the child exits early;
        // the count check after the kill then reports it.
        while (reported < kReported && ::read(channel[0], &done, 1) == 1) {
            if (++reported == 1) {
                firstReport = std::chrono::steady_clock::now();
            }
        }
        const auto change = (std::chrono::steady_clock::now() - firstReport) / (kReported - 1);
        // changes is a fraction of that interval, e.g. 1.5 waits one and a half changes, so across
        // passes the kill lands at spread points inside the writes.
        std::this_thread::sleep_for(std::chrono::duration_cast<std::chrono::microseconds>(change * changes));
        ::kill(child, SIGKILL);
        // waitpid reaps the child and gives its status, which must show a signal ended it rather
        // than its own _exit(1).
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(channel[0]);
        ASSERT_EQ(reported, kReported) << "the child stopped recording";
        ASSERT_TRUE(WIFSIGNALED(status));

        // After the kill the file must open without help, and the test, never ended, must be
        // offered as interrupted.
        Journal reopened(path);
        ASSERT_TRUE(reopened.available()) << reopened.problem();
        const std::optional<RecoverableTest> test = reopened.recoverableTest();
        ASSERT_TRUE(test);
        EXPECT_TRUE(test->interrupted);
        for (int r = 1; r <= kRows; ++r) {
            const SubjectRow& row = test->rows[r - 1];
            // The child writes the same change number into every result column of a row, so a
            // column that differs from the first shows a change kept only in part.
            const std::string& first = row.cells[columnIndex(kFirstResultColumn)];
            for (int c = columnIndex(kFirstResultColumn); c < kColumns; ++c) {
                EXPECT_EQ(row.cells[c], first) << "row " << r << " holds half a result";
            }
            // Change c goes to row c % 12 + 1, so this is the last reported change that went to
            // row r: 39 % 12 is 3, so row 4 gets 39, row 1 gets 39 - 3 = 36 and row 5 gets 39 - 11
            // = 28.
            const int lastReported = (kReported - 1) - ((kReported - 1) % kRows - (r - 1) + kRows) % kRows;
            ASSERT_FALSE(first.empty()) << "row " << r;
            // A greater value is allowed, because changes the child made after its last report may
            // have been kept before the kill.
            EXPECT_GE(std::stoi(first), lastReported) << "row " << r << " lost a reported result";
            // Forty changes give every row at least one result, and each result ends that row's
            // run.
            EXPECT_FALSE(row.active) << "row " << r;
            EXPECT_EQ(row.cells[columnIndex(Column::Name)], "Jugador " + std::to_string(r));
        }
    }

    // The child's side: a test of twelve, then result after result, each reported once kept.
    [[noreturn]] void recordUntilKilled(int report)
    {
        // The child opens its own Journal on the same path after the fork and leaves only by _exit
        // or the parent's SIGKILL, never by returning into the test framework it was forked from.
        Journal journal(path);
        std::vector<SubjectRow> table(kRows, emptyRow());
        for (int r = 1; r <= kRows; ++r) {
            table[r - 1].cells[columnIndex(Column::Name)] = "Jugador " + std::to_string(r);
            table[r - 1].active = true;
        }
        if (!journal.recordTestStarted(kTestStart, table)) {
            ::_exit(1);
        }
        for (int change = 0;; ++change) {
            // A copy of the started row is changed, so table keeps its names, and each result
            // overwrites that row's previous one.
            SubjectRow row = table[change % kRows];
            for (int c = columnIndex(kFirstResultColumn); c < kColumns; ++c) {
                row.cells[c] = std::to_string(change);
            }
            row.active = false;
            const char done = 'x';
            // The byte is written only after recordResult returned true, so every report the
            // parent counts stands for a change the journal said it kept; if either call fails,
            // the child exits with status 1.
            if (!journal.recordResult(change % kRows + 1, row, kStart + change * 1s) || ::write(report, &done, 1) != 1) {
                ::_exit(1);
            }
        }
    }

    // This is the folder made by mkdtemp in the constructor, and path, the file inside it, is what
    // both Journal and the child open.
    std::string folder;
    std::string path;
    std::vector<SubjectRow> rows;  // the table as the program holds it
};

// Compares cells and running state row by row and names the 1-based row on a mismatch; the size
// ASSERT stops the loop from reading past actual.
void expectRows(const std::vector<SubjectRow>& actual, const std::vector<SubjectRow>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i].cells, expected[i].cells) << "row " << i + 1;
        EXPECT_EQ(actual[i].active, expected[i].active) << "row " << i + 1;
    }
}

TEST_F(JournalTest, ANewJournalIsAvailableAndOffersNothing)
{
    // A journal file that did not exist is made and is available, with nothing moved aside, no
    // test to offer and no export.
    Journal journal(path);
    EXPECT_EQ(journal.state(), JournalState::Available);
    EXPECT_EQ(journal.problem(), "");
    EXPECT_EQ(journal.movedAsidePath(), "");
    EXPECT_FALSE(journal.recoverableTest());
    EXPECT_FALSE(journal.lastExport());
}

TEST_F(JournalTest, TakesTheTableRowByRowFromRowOne)
{
    // Row 1 is named but never set running, while row 12 is both, which shows journalRows copies
    // each row's running state as well as its cells, in table order.
    SubjectsTable table(kRows, true);
    table.setCell(Column::Name, 1, "Pepe");
    table.setCell(Column::Name, 12, "Luz");
    table.setActive(12, true);
    const std::vector<SubjectRow> taken = journalRows(table);
    ASSERT_EQ(taken.size(), static_cast<std::size_t>(kRows));
    EXPECT_EQ(taken.front().cells[columnIndex(Column::Name)], "Pepe");
    EXPECT_FALSE(taken.front().active);
    EXPECT_EQ(taken.back().cells[columnIndex(Column::Name)], "Luz");
    EXPECT_TRUE(taken.back().active);
    EXPECT_EQ(taken.back().cells.size(), static_cast<std::size_t>(kColumns));
}

TEST_F(JournalTest, KeepsEveryChangeOfATestAcrossAReopening)
{
    {
        Journal journal(path);
        name(journal, 1, "José Núñez", kStart - 2min);
        rows[0].cells[columnIndex(Column::Code)] = "A;1";
        // The Code cell holds a semicolon and must come back unchanged after the reopening.
        ASSERT_TRUE(journal.recordCell(1, Column::Code, "A;1", kStart - 2min));
        name(journal, 2, "Ana", kStart - 1min);
        name(journal, 5, "Luz", kStart - 1min);
        start(journal, {.mode = TestMode::RepeatPeriod, .initialPeriod = 28, .initialSpeedText = "20,4",
                        .startedAt = kStart});
        stop(journal, 1, "01:10", kStart + 70s);
        // Put back into the test: the result goes, the row runs again.
        rows[0].cells.assign(kColumns, "");
        rows[0].cells[columnIndex(Column::Number)] = "1";
        rows[0].cells[columnIndex(Column::Name)] = "José Núñez";
        rows[0].cells[columnIndex(Column::Code)] = "A;1";
        rows[0].active = true;
        // recordReactivation is given the row as the table now holds it, with its results cleared
        // and running again, and the stop at 260 s must then replace the one at 70 s.
        ASSERT_TRUE(journal.recordReactivation(1, rows[0], kStart + 80s));
        // A rename while the test runs is kept like any other cell change.
        name(journal, 2, "Ana María", kStart + 90s);
        stop(journal, 1, "04:20", kStart + 260s);
        stop(journal, 2, "05:00", kStart + 300s);
        stop(journal, 5, "05:00", kStart + 300s);
        ASSERT_TRUE(journal.recordTestEnded(rows, kStart + 300s));
    }

    Journal reopened(path);
    const std::optional<RecoverableTest> test = reopened.recoverableTest();
    ASSERT_TRUE(test);
    // The RepeatPeriod start, not the default, must come back with its period and speed text.
    EXPECT_EQ(test->start, (JournalTestStart{.mode = TestMode::RepeatPeriod, .initialPeriod = 28,
                                             .initialSpeedText = "20,4", .startedAt = kStart}));
    EXPECT_EQ(test->endedAt, kStart + 300s);
    // recordTestEnded was called, so the test is not marked as interrupted.
    EXPECT_FALSE(test->interrupted);
    expectRows(test->rows, rows);
    EXPECT_EQ(test->rows[0].cells[columnIndex(Column::Time)], "04:20");
    EXPECT_EQ(test->rows[1].cells[columnIndex(Column::Name)], "Ana María");
}

TEST_F(JournalTest, ChangesThatLeaveNoResultToRecover)
{
    enum class Change { Export, TableCleared, NewTest, Dismissed };
    for (const Change change : {Change::Export, Change::TableCleared, Change::NewTest, Change::Dismissed}) {
        // Each of the four changes runs on a fresh file: the journal and its SQLite write-ahead
        // log are removed and the held rows emptied, so no pass leaks into the next.
        std::filesystem::remove(path);
        std::filesystem::remove(path + "-wal");
        rows.assign(kRows, emptyRow());
        {
            Journal journal(path);
            endedTest(journal);
            switch (change) {
            case Change::Export:
                EXPECT_TRUE(journal.recordExport("/home/coach/Export/KORVEL-Basket 2.0_11-12-26.txt", kStart + 400s));
                break;
            case Change::TableCleared:
                EXPECT_TRUE(journal.recordTableCleared(kStart + 400s));
                break;
            case Change::NewTest:
                EXPECT_TRUE(journal.recordNewTest(kStart + 400s));
                break;
            case Change::Dismissed:
                ASSERT_TRUE(journal.recoverableTest());
                // dismiss takes the id of the offered test, while the other three changes name no
                // test and must still clear the offer.
                EXPECT_TRUE(journal.dismiss(journal.recoverableTest()->id));
                break;
            }
        }
        Journal reopened(path);
        // The change is streamed as its enum value to show which pass failed.
        EXPECT_FALSE(reopened.recoverableTest()) << static_cast<int>(change);
        if (change == Change::Export) {
            // Only an export leaves something to read back, namely its path and time.
            EXPECT_EQ(reopened.lastExport(),
                      (JournalExport{.path = "/home/coach/Export/KORVEL-Basket 2.0_11-12-26.txt",
                                     .writtenAt = kStart + 400s}));
        }
    }
}

// A change is kept whole or not at all: where one of its steps fails (here the file refuses
// the export's row, by a trigger), the steps after it are not taken, nothing of it is kept,
// and the failure is reported. The test is not marked exported and is offered again.
TEST_F(JournalTest, AChangeWhoseStepFailsIsNotKeptAndTheFailureIsReported)
{
    {
        Journal journal(path);
        ASSERT_TRUE(journal.available()) << journal.problem();
    }
    {
        // The trigger is added straight through SQLite between two openings of the journal, so the
        // journal's tables exist and any later insert into exports aborts with the given message.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        const int made = sqlite3_exec(
            db, "CREATE TRIGGER refuse_exports BEFORE INSERT ON exports BEGIN SELECT RAISE(ABORT, 'export refused'); END",
            nullptr, nullptr, nullptr);
        // The connection is closed before the ASSERT, so it is not left open if making the trigger
        // failed.
        sqlite3_close(db);
        ASSERT_EQ(made, SQLITE_OK);
    }
    {
        Journal journal(path);
        endedTest(journal);
        // The whole export fails, the journal turns unavailable, and SQLite's message ends up in
        // problem.
        EXPECT_FALSE(journal.recordExport("/home/coach/Export/KORVEL-Basket 2.0_11-12-26.txt", kStart + 400s));
        EXPECT_EQ(journal.state(), JournalState::Unavailable);
        EXPECT_NE(journal.problem().find("export refused"), std::string::npos) << journal.problem();
    }
    Journal reopened(path);
    ASSERT_TRUE(reopened.available()) << reopened.problem();
    const std::optional<RecoverableTest> offered = reopened.recoverableTest();
    // The ended test is still offered with its rows and end time unchanged, and no export was
    // kept.
    ASSERT_TRUE(offered) << "the test was marked exported by a change that failed";
    expectRows(offered->rows, rows);
    EXPECT_EQ(offered->endedAt, kStart + 300s);
    EXPECT_FALSE(reopened.lastExport());
}

TEST_F(JournalTest, ATestRunningWhenTheProgramDiedReadsAsEndedAtItsLastChange)
{
    {
        Journal journal(path);
        name(journal, 1, "Pepe", kStart - 1min);
        name(journal, 2, "Ana", kStart - 1min);
        start(journal);
        stop(journal, 1, "02:30", kStart + 150s);
        // A cell change after the last stop is the journal's last change, so its time becomes the
        // interrupted test's end.
        ASSERT_TRUE(journal.recordCell(2, Column::Code, "B2", kStart + 170s));
        rows[1].cells[columnIndex(Column::Code)] = "B2";
    }
    Journal reopened(path);
    const std::optional<RecoverableTest> test = reopened.recoverableTest();
    ASSERT_TRUE(test);
    EXPECT_TRUE(test->interrupted);
    EXPECT_EQ(test->endedAt, kStart + 170s);
    EXPECT_EQ(test->start, kTestStart);
    expectRows(test->rows, rows);
    // Row 2 never stopped, so it comes back still running.
    EXPECT_TRUE(test->rows[1].active);
}

TEST_F(JournalTest, RowsThatJoinAfterTheWarmUpKeepTheirNumbers)
{
    {
        Journal journal(path);
        name(journal, 1, "Pepe", kStart - 1min);
        name(journal, 2, "Ana", kStart - 1min);
        // The test starts with rows as they stand, named but neither running nor numbered, and
        // both rows join later through recordRowsActivated.
        ASSERT_TRUE(journal.recordTestStarted(kTestStart, rows));
        for (int r : {1, 2}) {
            rows[r - 1].active = true;
            rows[r - 1].cells[columnIndex(Column::Number)] = std::to_string(r);
        }
        ASSERT_TRUE(journal.recordRowsActivated(rows, kStart + 60s));
        stop(journal, 1, "02:30", kStart + 150s);
    }
    Journal reopened(path);
    const std::optional<RecoverableTest> test = reopened.recoverableTest();
    ASSERT_TRUE(test);
    expectRows(test->rows, rows);
    // The number given when row 2 joined survives even though row 2 never stopped.
    EXPECT_EQ(test->rows[1].cells[columnIndex(Column::Number)], "2");
}

TEST_F(JournalTest, DismissedTestIsKeptButNoLongerOfferedAndAnEarlierOneComesBack)
{
    {
        Journal journal(path);
        endedTest(journal);
        // "Nuevo Test" with the offered export cancelled: the results stay, a second test runs.
        start(journal, {.mode = TestMode::EffortTest, .initialPeriod = 5, .initialSpeedText = "9,5",
                        .startedAt = kStart + 1h});
        // start renumbered and reran both named rows, but only row 1 stops, so the second test
        // ends with row 2 still running.
        stop(journal, 1, "01:00", kStart + 1h + 60s);
        ASSERT_TRUE(journal.recordTestEnded(rows, kStart + 1h + 60s));
    }
    std::int64_t second = 0;
    {
        Journal journal(path);
        const std::optional<RecoverableTest> offered = journal.recoverableTest();
        ASSERT_TRUE(offered);
        // The later test is the one offered, told apart by its initial period of 5.
        EXPECT_EQ(offered->start.initialPeriod, 5);
        second = offered->id;
        ASSERT_TRUE(journal.dismiss(second));
    }
    Journal reopened(path);
    const std::optional<RecoverableTest> offered = reopened.recoverableTest();
    ASSERT_TRUE(offered);
    // After the dismissal the earlier test comes back with its own start and row 1's time from
    // that test.
    EXPECT_NE(offered->id, second);
    EXPECT_EQ(offered->start, kTestStart);
    EXPECT_EQ(offered->rows[0].cells[columnIndex(Column::Time)], "03:10");
}

TEST_F(JournalTest, ARestoredTestIsMarkedExportedByTheNextExport)
{
    {
        Journal journal(path);
        endedTest(journal);
    }
    {
        Journal journal(path);
        const std::optional<RecoverableTest> offered = journal.recoverableTest();
        ASSERT_TRUE(offered);
        // An id with no test behind it is refused.
        EXPECT_FALSE(journal.recordRestored(offered->id + 100));
        ASSERT_TRUE(journal.recordRestored(offered->id));
        // The export after recordRestored marks the restored test exported, so nothing is offered
        // at the next opening.
        ASSERT_TRUE(journal.recordExport("/tmp/restored.txt", kStart + 2h));
    }
    Journal reopened(path);
    EXPECT_FALSE(reopened.recoverableTest());
}

// The disk fills during a test: the journal says it keeps nothing from then on, and what it
// had kept is there once there is room again.
TEST_F(JournalTest, AFullDiskMidwayMakesItUnavailableAndKeepsWhatWasRecorded)
{
    // A 256 KiB file system is mounted on the test's folder, and the test is skipped where it
    // cannot be mounted.
    const testing::SmallFileSystem disk(folder, "size=256k,mode=0755");
    if (!disk.mounted()) {
        GTEST_SKIP() << disk.skipReason();
    }
    std::vector<SubjectRow> kept;
    {
        Journal journal(path);
        ASSERT_TRUE(journal.available()) << journal.problem();
        for (int r = 1; r <= kRows; ++r) {
            name(journal, r, "Jugador " + std::to_string(r), kStart);
        }
        start(journal);
        stop(journal, 1, "01:00", kStart + 60s);
        stop(journal, 2, "01:30", kStart + 90s);
        // fill takes the remaining room, so the writes that follow must run out of space.
        ASSERT_TRUE(disk.fill());
        int change = 0;
        for (; change < 2000; ++change) {
            const int row = change % kRows + 1;
            SubjectRow stopped = rows[row - 1];
            // Each result carries a 200-character time of one letter per change, so each write
            // needs new room.
            stopped.cells[columnIndex(Column::Time)] = std::string(200, 'a' + change % 26);
            stopped.active = false;
            if (!journal.recordResult(row, stopped, kStart + change * 1s)) {
                break;
            }
            // The held row changes only after the journal said it kept the result, so rows ends as
            // exactly what was recorded before the failure.
            rows[row - 1] = stopped;
        }
        // 2000 changes of 200 characters each, 400,000 bytes, go well past 256 KiB, so reaching
        // the bound means no write ever failed.
        ASSERT_LT(change, 2000) << "the disk never filled";
        EXPECT_EQ(journal.state(), JournalState::Unavailable);
        EXPECT_NE(journal.problem(), "");
        // Once unavailable, the journal refuses later changes however small they are.
        EXPECT_FALSE(journal.recordCell(1, Column::Code, "A1", kStart + 1h));
        EXPECT_FALSE(journal.recordTestEnded(rows, kStart + 1h));
        kept = rows;
    }
    // Room is given back before reopening, and the reopened journal must be available and offer
    // the rows kept before the disk filled.
    disk.empty();
    Journal reopened(path);
    ASSERT_TRUE(reopened.available()) << reopened.problem();
    const std::optional<RecoverableTest> test = reopened.recoverableTest();
    ASSERT_TRUE(test);
    expectRows(test->rows, kept);
}

// A child records one result after another and says so after each has returned; it is
// killed after its fortieth report, at delays spread over twice the time a change takes on
// this machine, so that many kills land in the middle of a write. Every result it reported
// is there after the reopening, and no row holds half of one.
TEST_F(JournalTest, AKillLosesNothingRecordedAndLeavesNoHalfChange)
{
    // tenths runs from 0 to 19, so the kill waits 0 to 1.9 changes after the fortieth report, each
    // pass on a fresh file.
    for (int tenths = 0; tenths < 20; ++tenths) {
        SCOPED_TRACE(std::to_string(tenths) + " tenths of a change after the last report");
        std::filesystem::remove(path);
        std::filesystem::remove(path + "-wal");
        killedWhileRecording(tenths / 10.0);
    }
}

}  // namespace
}  // namespace korvel
