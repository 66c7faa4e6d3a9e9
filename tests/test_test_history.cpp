/*
 * Runs the program's results side, journal, table, ResultsCommands, TableJournal and TestHistory,
 * on a real journal file in a temporary folder and checks what the history keeps over a season:
 * every ended table, export and hidden flags, byte-identical re-exports, failed writes, deletion
 * and reading a version-one journal. Each Program built by open() stands for one run of the
 * program; leaving its scope and opening again over the same path acts as a restart. The clock,
 * dialogs and writer live in the fixture, so time moves forward and the fakes keep their records
 * across restarts.
 */
#include "HistoryExport.h"
#include "Journal.h"
#include "ResultsCommands.h"
#include "SubjectsTable.h"
#include "TableJournal.h"
#include "TestHistory.h"
#include "support/ResultsFakes.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace korvel {
namespace {

using testing::localTime;
using namespace std::chrono_literals;

constexpr char kTitle[] = "KORVEL-Basket 2.0";

// Returns whatever time the test last set, so advancing now gives each test and export its own
// start, end and date.
class SettableClock : public WallClock {
public:
    LocalTime localNow() override { return now; }
    LocalTime now = localTime(2026, 9, 14, 17, 55);
};

RunReading reading(const char* time, int period, long long distance)
{
    // Every reading starts at period 1 with the same speed text; only the time, period and
    // distance vary.
    return {.timeText = time, .currentPeriod = period, .startPeriod = 1, .distance = distance, .speedText = "10,5"};
}

// The program's results side on a real journal file, as the main window wires it.
class SeasonTest : public ::testing::Test {
protected:
    SeasonTest()
    {
        char pattern[] = "/tmp/korvel-history-XXXXXX";
        folder = ::mkdtemp(pattern);
        path = folder + "/journal-basket.sqlite";
    }
    ~SeasonTest() override { std::filesystem::remove_all(folder); }

    struct Program {
        // Members are built in declaration order, so journal and table exist before the results
        // and tableJournal that use them; results learns of tableJournal only after both are
        // built.
        explicit Program(const std::string& path, SettableClock& clock, testing::FakeDialogs& dialogs,
                         testing::FakeWriter& writer)
            : journal(path)
            , table(12, true)
            , results(profileFor(SportEdition::Basket),
                      ExportContext{.editionTitle = kTitle,
                                    .baseDirectory = [] { return std::string("/home/coach/"); },
                                    .initialPeriod = [] { return 1; },
                                    .initialSpeedText = [] { return std::string("8,5"); }},
                      ResultsPorts{.table = table, .dialogs = dialogs, .writer = writer, .wallClock = clock})
            , tableJournal(journal, table, clock,
                           [&clock] {
                               // The clock is read when a test starts, not when the Program is
                               // built, so each test gets the start time current at that moment.
                               return JournalTestStart{.mode = TestMode::EffortTest,
                                                       .initialPeriod = 1,
                                                       .initialSpeedText = "8,5",
                                                       .startedAt = clock.localNow(),
                                                       .warmUp = true};
                           },
                           {})
            , history(journal)
        {
            results.setJournal(&tableJournal);
        }

        // Mirrors typing: each cell is set and then reported as committed, name before code, as
        // the window does.
        void type(int row, const std::string& name, const std::string& code)
        {
            table.setCell(SubjectColumn::Name, row, name);
            tableJournal.cellCommitted(SubjectColumn::Name, row);
            table.setCell(SubjectColumn::Code, row, code);
            tableJournal.cellCommitted(SubjectColumn::Code, row);
        }

        // A test in which row r drops out at distance 200 + 100 r, the last at "Fin".
        void runTest(int players)
        {
            // Row r stops at 200 + 100 r and testStopped gives its reading to the rows still
            // running; with three named rows, runTest(2) yields 300, 400 and 400, matching
            // tests[0]'s three results and best of 400.
            results.activateNamedRows();
            results.testStarted();
            for (int r = 1; r < players; ++r) {
                results.recordResult(r, reading("03:00", 4 + r, 200 + 100 * r));
            }
            results.testStopped(reading("09:00", 12, 200 + 100 * players));
        }

        Journal journal;
        SubjectsTable table;
        ResultsCommands results;
        TableJournal tableJournal;
        TestHistory history;
    };

    // Each call builds a fresh Program over the same path and the fixture's shared clock and
    // fakes.
    Program open() { return Program(path, clock, dialogs, writer); }

    std::string folder;
    std::string path;
    SettableClock clock;
    testing::FakeDialogs dialogs;
    testing::FakeWriter writer;
};

TEST_F(SeasonTest, EveryTestKeepsItsTableAfterNuevoTestAndBorrarDatos)
{
    std::vector<std::vector<SubjectRow>> ended;
    {
        Program program = open();
        program.type(1, "Ana López", "07");
        program.type(2, "Íñigo", "");
        program.type(3, "Luis", "3");
        program.runTest(3);
        ended.push_back(journalRows(program.table));
        program.results.exportResults();
        program.results.confirmUnsavedResults();  // "Nuevo Test" after the export
        clock.now += 1h;
        program.runTest(3);
        ended.push_back(journalRows(program.table));
        dialogs.yesAnswer = false;
        program.results.confirmUnsavedResults();  // "Nuevo Test", "No" to "Guardar datos"
        // Declining to save keeps the names in the table for the next test.
        EXPECT_EQ(program.table.cell(SubjectColumn::Name, 1), "Ana López");
        clock.now += 1h;
        program.runTest(2);
        ended.push_back(journalRows(program.table));
        program.results.clearTable();  // "Borrar datos", confirmed
    }
    Program program = open();
    // Every test here was either exported or declined, so none is offered for recovery.
    EXPECT_FALSE(program.journal.recoverableTest()) << "nothing the operator declined is offered again";
    const std::vector<TestSummary> tests = program.history.tests();
    ASSERT_EQ(tests.size(), 3u);
    // The history lists newest first: only the oldest test was exported, and the two later ones
    // were hidden by "Nuevo Test" without saving and by "Borrar datos".
    const std::vector<bool> exported{false, false, true};
    const std::vector<bool> hidden{true, true, false};
    for (std::size_t i = 0; i < tests.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(tests[i].exported, exported[i]);
        EXPECT_EQ(tests[i].hidden, hidden[i]);
        EXPECT_EQ(tests[i].warmUp, std::optional<bool>(true));
        const std::optional<KeptTest> kept = program.history.test(tests[i].id);
        ASSERT_TRUE(kept);
        ASSERT_EQ(kept->rows.size(), 12u);
        for (std::size_t r = 0; r < 12; ++r) {
            // ended is oldest first and the history newest first, hence ended[2 - i].
            EXPECT_EQ(kept->rows[r].cells, ended[2 - i][r].cells) << "row " << r + 1;
        }
    }
    EXPECT_EQ(tests[0].players, 3);
    EXPECT_EQ(tests[0].results, 3);
    // Worked numbers: runTest(2) ends at 400; runTest(3) gives 300, 400 and 500, so best 500 and
    // median 400.
    EXPECT_EQ(tests[0].bestDistance, 400.0);
    EXPECT_EQ(tests[1].bestDistance, 500.0);
    EXPECT_EQ(tests[1].medianDistance, 400.0);
}

TEST_F(SeasonTest, ATestIsExportedAgainByteForByteUnderTheSameName)
{
    std::string first;
    std::string restoredExport;
    std::string neverExported;
    {
        Program program = open();
        program.type(1, "José \"Pepe\" Ruiz", "07");
        program.type(2, "Ana", "");
        program.runTest(2);
        // 17:55 plus two minutes is 17:57, the date and time the first export header must show.
        clock.now += 2min;  // the export is dated when it is made
        dialogs.savePath = "/home/coach/Export/primera.txt";
        program.results.exportResults();
        first = writer.bytes;
        program.results.confirmUnsavedResults();
        clock.now = localTime(2026, 9, 21, 18, 0);
        program.runTest(2);
    }
    {
        // The next day the second test is restored and exported: its header shows when it ended.
        clock.now = localTime(2026, 9, 22, 10, 30);
        Program program = open();
        const std::optional<RecoverableTest> offered = program.journal.recoverableTest();
        ASSERT_TRUE(offered);
        // The restore is recorded in the journal before the rows go back into the table.
        program.journal.recordRestored(offered->id);
        program.results.restore({.rows = offered->rows,
                                 .endedAt = offered->endedAt,
                                 .initialPeriod = offered->start.initialPeriod,
                                 .initialSpeedText = offered->start.initialSpeedText});
        dialogs.savePath = "/home/coach/Export/segunda.txt";
        program.results.exportResults();
        restoredExport = writer.bytes;
        program.results.confirmUnsavedResults();
        clock.now += 1h;
        program.runTest(1);
    }
    Program program = open();
    const std::vector<TestSummary> tests = program.history.tests();
    ASSERT_EQ(tests.size(), 3u);
    // A cancelled save dialog returns false without writing; the second call writes and yields the
    // proposed path with the bytes written.
    const auto exportAgain = [&](std::int64_t id) {
        HistoryExport again(kTitle, [] { return std::string("/home/coach/"); },
                            {.history = program.history, .dialogs = dialogs, .writer = writer, .wallClock = clock});
        dialogs.savePath = std::nullopt;
        EXPECT_FALSE(again.exportAgain(id)) << "cancelled";
        dialogs.savePath = "/tmp/again.txt";
        EXPECT_TRUE(again.exportAgain(id));
        return std::pair{dialogs.saveRequests.back().proposedPath, writer.bytes};
    };
    ASSERT_NE(first.find("14/09/2026;17:57;"), std::string::npos) << "dated when exported";
    ASSERT_NE(restoredExport.find("21/09/2026;18:00;"), std::string::npos) << "dated when the test ended";
    // A re-export proposes the path of the test's earlier export and must reproduce its bytes
    // exactly.
    EXPECT_EQ(exportAgain(tests[2].id), std::pair(std::string("/home/coach/Export/primera.txt"), first));
    EXPECT_EQ(exportAgain(tests[1].id), std::pair(std::string("/home/coach/Export/segunda.txt"), restoredExport));
    EXPECT_EQ(first.find("José \"Pepe\" Ruiz"), std::string::npos) << "Windows-1252, not UTF-8";
    // In Windows-1252 "é" is the single byte 0xE9.
    EXPECT_NE(first.find("Jos\xE9 \"Pepe\" Ruiz"), std::string::npos);

    // Never exported: the file the operator would have written had the recovery restored it.
    const std::optional<KeptTest> third = program.history.test(tests[0].id);
    ASSERT_TRUE(third && !third->lastExport);
    const auto [proposed, bytes] = exportAgain(tests[0].id);
    // A never-exported test gets the name the normal export would propose, built from the edition
    // title and a date under the base directory's Export folder.
    EXPECT_EQ(proposed, "/home/coach/Export/KORVEL-Basket 2.0_22-09-26.txt");
    program.results.restore({.rows = third->rows,
                             .endedAt = *third->summary.endedAt,
                             .initialPeriod = third->summary.initialPeriod,
                             .initialSpeedText = third->summary.initialSpeedText});
    // savePath is still "/tmp/again.txt", so this ordinary export must match the re-export's
    // proposal and bytes and becomes the test's last export.
    program.results.exportResults();
    EXPECT_EQ(dialogs.saveRequests.back().proposedPath, proposed);
    EXPECT_EQ(writer.bytes, bytes);
    EXPECT_TRUE(program.history.tests().front().exported);
    EXPECT_EQ(program.history.test(tests[0].id)->lastExport->path, "/tmp/again.txt");
}

TEST_F(SeasonTest, AFailedWriteIsToldAndTheTestStaysUnexported)
{
    Program program = open();
    program.type(1, "Ana", "");
    program.runTest(1);
    // The fakes answer "Sí" by default, so the test is exported; it is then unhidden before the
    // re-export.
    program.results.confirmUnsavedResults();  // "Sí": exported
    const std::int64_t id = program.history.tests().front().id;
    ASSERT_TRUE(program.history.setHidden(id, false));
    writer.succeeds = false;
    HistoryExport again(kTitle, [] { return std::string("/home/coach/"); },
                        {.history = program.history, .dialogs = dialogs, .writer = writer, .wallClock = clock});
    dialogs.calls.clear();
    EXPECT_FALSE(again.exportAgain(id));
    // The failing write is reported through an alert and then a warning, whose text includes the
    // wording systemErrorText gives for ENOSPC.
    EXPECT_EQ(dialogs.calls, (std::vector<std::string>{"save", "alert", "warning"}));
    EXPECT_NE(dialogs.texts.back().find("No queda espacio en el disco"), std::string::npos);
}

TEST_F(SeasonTest, DeletingTakesTheTestAndItsRecordsButNeverTheOneInTheTable)
{
    Program program = open();
    program.type(1, "Ana", "07");
    program.runTest(1);
    dialogs.yesAnswer = false;
    program.results.confirmUnsavedResults();
    program.runTest(1);
    const std::vector<TestSummary> tests = program.history.tests();
    ASSERT_EQ(tests.size(), 2u);
    // tests[0] is still in the table, so removing it is refused with InTable and it stays.
    EXPECT_EQ(program.history.remove(tests[0].id), TestHistory::Removal::InTable);
    EXPECT_EQ(program.history.remove(tests[1].id), TestHistory::Removal::Removed);
    // A second removal of the same id finds nothing and reports Failed.
    EXPECT_EQ(program.history.remove(tests[1].id), TestHistory::Removal::Failed) << "already gone";
    ASSERT_EQ(program.history.tests().size(), 1u);
    EXPECT_FALSE(program.history.test(tests[1].id));
    EXPECT_TRUE(program.journal.available());
}

TEST_F(SeasonTest, AVersionOneJournalShowsEveryTestInTheHistory)
{
    // The test data bytes are written over the journal path before opening, so the Program reads
    // an older journal format.
    std::ofstream(path, std::ios::binary) << testing::testDataBytes("journal-version1.sqlite");
    Program program = open();
    const std::vector<TestSummary> tests = program.history.tests();
    ASSERT_EQ(tests.size(), 4u);
    EXPECT_EQ(tests[0].id, 4);
    EXPECT_TRUE(tests[0].interrupted);
    EXPECT_EQ(tests[1].mode, TestMode::RepeatPeriod);
    EXPECT_TRUE(tests[1].hidden);
    EXPECT_EQ(tests[1].players, 4);
    EXPECT_EQ(tests[1].bestDistance, 1500.0);
    EXPECT_EQ(tests[1].medianDistance, 1090.0);
    EXPECT_TRUE(tests[3].exported);
    // EXPECT_FALSE on the optional checks that the warm-up is unknown, not that it was false.
    EXPECT_FALSE(tests[3].warmUp) << "not known";
    EXPECT_EQ(program.history.test(tests[1].id)->rows[1].cells[1], "José \"Pepe\" Ruiz hij");
}

}  // namespace
}  // namespace korvel
