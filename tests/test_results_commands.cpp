/*
 * Drives ResultsCommands against a twelve-row SubjectsTable with fake dialogs, a fake file writer
 * and a fixed wall clock. The tests cover export, clearing the table, the question about
 * unexported results, the button state around a run, and what a ResultsJournal is told. The
 * fixture wires one table, one set of dialogs, one writer and one clock into the commands object.
 * Each test sets answers on the fakes (okAnswer, yesAnswer, savePath, succeeds), calls a command,
 * then reads what the fakes noted and the table. resultsExported and buttons expose the state the
 * commands keep between calls.
 */
#include "ResultRecording.h"
#include "ResultsCommands.h"
#include "ResultsJournal.h"
#include "support/ResultsFakes.h"
#include "SubjectsTable.h"
#include "SubjectsTableListener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvel {
namespace {

using Column = SubjectColumn;
using testing::FakeDialogs;
using testing::FakeWriter;
using testing::FixedWallClock;
using testing::localTime;

// One reading used throughout, from start period 1 at period 4: three periods done and 864 m,
// which the export and the restore tests expect as the estimate 13,827.
const RunReading kReading{.timeText = "05:00", .currentPeriod = 4, .startPeriod = 1, .distance = 864,
                          .speedText = "6,0"};
const EditionProfile& kBasket = profileFor(SportEdition::Basket);

class ResultsCommandsTest : public ::testing::Test {
protected:
    // Sets the number cell too, since the export writes it first on each row, as in ";2;José;".
    void named(int row, const std::string& name)
    {
        table.setCell(Column::Name, row, name);
        table.setCell(Column::Number, row, std::to_string(row));
    }

    // Names the row first so it counts as named, then records kReading on it the way a finished
    // run would.
    void recorded(int row)
    {
        named(row, "Jugador " + std::to_string(row));
        recordResult(table, row, kReading, kBasket);
    }

    SubjectsTable table{12, true};
    FakeDialogs dialogs;
    FakeWriter writer;
    FixedWallClock clock{localTime(2015, 3, 14, 18, 30)};
    // Settings are given as callables, so the base directory, initial period and initial speed are
    // read when a command needs them. They feed the save dialog's folder and proposed name and the
    // export's header line.
    ResultsCommands commands{kBasket,
                             {.editionTitle = "KORVEL-Basket 2.0",
                              .baseDirectory = [] { return std::string("/home/coach/korvel"); },
                              .initialPeriod = [] { return 3; },
                              .initialSpeedText = [] { return std::string("5,4"); }},
                             {.table = table, .dialogs = dialogs, .writer = writer, .wallClock = clock}};
};

// ---------------------------------------------------------------------------------------
// Export

TEST_F(ResultsCommandsTest, ExportWithoutANamedRowDoesNothing)
{
    // A code and a recorded result do not make a named row; without one, export opens no dialog,
    // writes nothing and reports export unavailable.
    table.setCell(Column::Code, 1, "A1");
    recordResult(table, 2, kReading, kBasket);
    commands.exportResults();
    EXPECT_TRUE(dialogs.calls.empty());
    EXPECT_TRUE(writer.paths.empty());
    EXPECT_FALSE(commands.buttons().exportAvailable);
    EXPECT_FALSE(commands.resultsExported());
}

TEST_F(ResultsCommandsTest, ExportWritesTheTableToTheChosenFile)
{
    recorded(1);
    named(2, "José");
    table.selectRow(2);
    commands.exportResults();

    // Exactly one save dialog; its proposed name joins the edition title and the fixed clock's
    // date under the base directory's Export folder.
    ASSERT_EQ(dialogs.saveRequests.size(), 1u);
    EXPECT_EQ(dialogs.saveRequests[0],
              (SaveRequest{.title = "Exportación de Registros de PRAXIMO...",
                           .filter = "Archivo de exportación de Registros (*.txt)",
                           .defaultSuffix = "txt",
                           .initialFolder = "/home/coach/korvel/Export",
                           .proposedPath = "/home/coach/korvel/Export/KORVEL-Basket 2.0_14-03-15.txt"}));
    // The written path is the one the fake dialog answers with, not the proposed one.
    EXPECT_EQ(writer.paths, std::vector<std::string>{"/exports/file.txt"});
    // Rows 3 to 12 hold nothing, yet each is still written as a line of empty fields ending in
    // CRLF.
    std::string emptyRows;
    for (int row = 3; row <= 12; ++row) {
        emptyRows += ";;;;;;;;;\r\n";
    }
    // Every line ends in CRLF and each field line starts and ends with a semicolon. The header
    // lines give the title, then the clock's date and time and the initial period and speed from
    // the settings, and row 1 ends with its estimate.
    EXPECT_EQ(writer.bytes, "KORVEL-Basket 2.0\r\n"
                            ";Fecha;Hora;Periodo Inicial;Velocidad Inicial (Km/h);\r\n"
                            ";14/03/2015;18:30;3;5,4;\r\n"
                            ";N\xBA;Sujeto;Cod.;Tiempo (mm:ss);Periodos complet.;Distancia (m);Vel. M\xE1x. (Km/h);\r\n"
                            ";1;Jugador 1;;05:00;3;864;6,0;13,827;\r\n"
                            ";2;Jos\xE9;;;;;;;\r\n"
                                + emptyRows);
    EXPECT_TRUE(commands.resultsExported());
    EXPECT_TRUE(commands.buttons().exportAvailable);
    // After this export the clear button is reported unavailable while export stays available.
    EXPECT_FALSE(commands.buttons().clearAvailable);
    EXPECT_EQ(dialogs.calls, std::vector<std::string>{"save"});
    EXPECT_EQ(table.currentRow(), 2);
}

// A view that holds typed text in its editor until the selection moves, as a grid does.
class PendingEdit : public SubjectsTableListener {
public:
    explicit PendingEdit(SubjectsTable& table) : table_(table) {}
    void cellChanged(SubjectColumn, int) override {}
    void rowActiveChanged(int) override {}
    // Writes the pending text the first time the selection changes, as a grid editor commits on
    // leaving a cell; committed_ keeps later selection changes from writing again.
    void selectionChanged() override
    {
        if (!committed_) {
            committed_ = true;
            table_.setCell(Column::Code, 5, "Z9");
        }
    }

private:
    SubjectsTable& table_;
    bool committed_ = false;
};

TEST_F(ResultsCommandsTest, ExportTakesInTextStillBeingTyped)
{
    named(5, "Ana");
    table.doubleClicked();
    table.selectCell(Column::Code, 5);
    PendingEdit editor(table);
    table.setListener(&editor);
    // Export must move the selection so the listener commits "Z9" before the rows are read; the
    // written line proves that order, and the selection ends on the same cell.
    commands.exportResults();
    table.setListener(nullptr);

    EXPECT_NE(writer.bytes.find(";5;Ana;Z9;"), std::string::npos);
    EXPECT_EQ(table.currentRow(), 5);
    EXPECT_EQ(table.currentColumn(), Column::Code);
}

TEST_F(ResultsCommandsTest, CancelledExportShowsNothing)
{
    recorded(1);
    // An empty savePath makes the fake dialog report a cancel: nothing is written, results are not
    // marked exported, and export stays available.
    dialogs.savePath.reset();
    commands.exportResults();
    EXPECT_EQ(dialogs.calls, std::vector<std::string>{"save"});
    EXPECT_TRUE(writer.paths.empty());
    EXPECT_FALSE(commands.resultsExported());
    EXPECT_TRUE(commands.buttons().exportAvailable);
}

TEST_F(ResultsCommandsTest, FailedExportWarnsAndChangesNothing)
{
    recorded(1);
    // A copy of the whole table, compared row by row after the failure to show that nothing
    // changed.
    const SubjectsTable before = table;
    writer.succeeds = false;
    commands.exportResults();

    // A failed write shows an alert and a warning after the save dialog, with one title and one
    // text naming the path tried and the writer's reason.
    EXPECT_EQ(dialogs.calls, (std::vector<std::string>{"save", "alert", "warning"}));
    EXPECT_EQ(dialogs.titles, std::vector<std::string>{"Información"});
    EXPECT_EQ(dialogs.texts, std::vector<std::string>{"No se ha podido exportar el archivo de Registros de KORVEL-Basket "
                                                      "2.0.\n\nArchivo: /exports/file.txt\nMotivo: No queda "
                                                      "espacio en el disco."});
    EXPECT_FALSE(commands.resultsExported());
    for (int r = 1; r <= 12; ++r) {
        EXPECT_EQ(table.row(r).cells, before.row(r).cells);
    }
}

// Once an export has succeeded, resultsExported stays true even though a later export fails.
TEST_F(ResultsCommandsTest, FailedExportKeepsAnEarlierSuccess)
{
    recorded(1);
    commands.exportResults();
    writer.succeeds = false;
    commands.exportResults();
    EXPECT_TRUE(commands.resultsExported());
}

// ---------------------------------------------------------------------------------------
// Clearing the table

TEST_F(ResultsCommandsTest, ClearTableAsksFirst)
{
    recorded(1);
    named(2, "Bea");
    table.setActive(2, true);
    commands.exportResults();
    const ResultsButtons buttons = commands.buttons();
    // Drops the export's save call so only the clearing dialogs are counted below.
    dialogs.calls.clear();

    // A refused confirmation leaves every cell in place.
    dialogs.okAnswer = false;
    commands.clearTable();
    EXPECT_EQ(table.cell(Column::Name, 1), "Jugador 1");

    dialogs.okAnswer = true;
    commands.clearTable();
    EXPECT_FALSE(table.hasNamedRow());
    EXPECT_FALSE(table.isActive(2));
    EXPECT_EQ(table.cell(Column::Time, 1), "");

    EXPECT_EQ(dialogs.calls, (std::vector<std::string>{"alert", "okCancel", "alert", "okCancel"}));
    EXPECT_EQ(dialogs.titles[0], "Borrar datos");
    EXPECT_EQ(dialogs.texts[0], "¿Realmente desea borrar todos los datos que actualmente se encuentran en la Tabla "
                                "de resultados de los deportistas?");
    // Clearing keeps both the exported flag and the buttons as they stood after the export.
    EXPECT_TRUE(commands.resultsExported());
    EXPECT_EQ(commands.buttons(), buttons);
}

// ---------------------------------------------------------------------------------------
// The question about results not yet exported

enum class Answer { NotAsked, No, YesWritten, YesCancelled, YesFailed };

// One scenario: whether an export came first, which rows get a result, whether every name is
// erased afterwards, how the question is answered, and whether results remain afterwards.
struct UnsavedCase {
    const char* name;
    bool exportedBefore;
    std::vector<int> resultRows;
    bool namesErased;
    Answer answer;
    bool resultsKept;
};

class UnsavedResults : public ResultsCommandsTest, public ::testing::WithParamInterface<UnsavedCase> {};

TEST_P(UnsavedResults, Outcome)
{
    const UnsavedCase& c = GetParam();
    // Row 10 is named but gets no result; it checks that clearing results after the question keeps
    // names and numbers.
    named(10, "Sin resultado");
    for (int row : c.resultRows) {
        recorded(row);
    }
    if (c.exportedBefore) {
        commands.exportResults();
    }
    if (c.namesErased) {
        for (int r = 1; r <= 12; ++r) {
            table.setCell(Column::Name, r, "");
        }
    }
    dialogs.calls.clear();
    dialogs.titles.clear();
    dialogs.texts.clear();
    writer.paths.clear();
    // Every answer but No makes the fake say yes; for NotAsked that does not matter, since no
    // question is shown.
    dialogs.yesAnswer = c.answer != Answer::No;
    if (c.answer == Answer::YesCancelled) {
        dialogs.savePath.reset();
    }
    writer.succeeds = c.answer != Answer::YesFailed;

    commands.confirmUnsavedResults();

    // Only the four answered cases expect the alert and the yes/no question, in that order, before
    // any save dialog.
    const bool asked = c.answer != Answer::NotAsked;
    if (asked) {
        ASSERT_GE(dialogs.calls.size(), 2u);
        EXPECT_EQ(dialogs.calls[0], "alert");
        EXPECT_EQ(dialogs.calls[1], "yesNo");
        EXPECT_EQ(dialogs.titles[0], "Guardar datos");
        EXPECT_EQ(dialogs.texts[0], "Los registros de la anterior prueba de esfuerzo aún no han sido exportados "
                                    "¿Desea guardarlos ahora?");
    } else {
        EXPECT_TRUE(dialogs.calls.empty());
    }
    const bool exportTried = c.answer == Answer::YesWritten || c.answer == Answer::YesFailed;
    // With every name erased no row is named, so a Yes writes nothing, as export without a named
    // row does, and the results stay.
    EXPECT_EQ(writer.paths.size(), exportTried && !c.namesErased ? 1u : 0u);
    EXPECT_EQ(table.hasRecordedResult(), c.resultsKept);
    // In every case the exported flag is false once the question has been dealt with, even after a
    // successful export.
    EXPECT_FALSE(commands.resultsExported());
    EXPECT_EQ(table.cell(Column::Name, 10), c.namesErased ? "" : "Sin resultado");  // names are never cleared
    EXPECT_EQ(table.cell(Column::Number, 10), "10");
}

// An earlier export means no question. No, or Yes with a written file, clears the results, while a
// cancelled or failed save keeps them. Results only in rows past the third, or in row 12 alone,
// are still found.
INSTANTIATE_TEST_SUITE_P(Outcomes, UnsavedResults,
    ::testing::Values(
        UnsavedCase{"ExportedBefore", true, {1}, false, Answer::NotAsked, false},
        UnsavedCase{"No", false, {1}, false, Answer::No, false},
        UnsavedCase{"YesAndWritten", false, {2}, false, Answer::YesWritten, false},
        UnsavedCase{"YesAndCancelled", false, {3}, false, Answer::YesCancelled, true},
        UnsavedCase{"YesAndFailed", false, {1, 3}, false, Answer::YesFailed, true},
        UnsavedCase{"OnlyBeyondTheThirdRowNo", false, {4, 9}, false, Answer::No, false},
        UnsavedCase{"OnlyInTheLastRowYes", false, {12}, false, Answer::YesWritten, false},
        UnsavedCase{"NoResults", false, {}, false, Answer::NotAsked, false},
        UnsavedCase{"YesWhenEveryNameHasGone", false, {2}, true, Answer::YesWritten, true}),
    [](const ::testing::TestParamInfo<UnsavedCase>& info) { return std::string(info.param.name); });

// After a failed save the results stay unexported, so the next call asks again; this time the save
// succeeds and the results are cleared.
TEST_F(ResultsCommandsTest, AfterAFailedExportTheQuestionComesAgain)
{
    recorded(1);
    writer.succeeds = false;
    commands.confirmUnsavedResults();
    writer.succeeds = true;
    dialogs.calls.clear();
    commands.confirmUnsavedResults();
    EXPECT_EQ(dialogs.calls, (std::vector<std::string>{"alert", "yesNo", "save"}));
    EXPECT_FALSE(table.hasRecordedResult());
}

// After clearing, no result is left, so confirmUnsavedResults shows nothing beyond clearing's two
// dialogs, yet it resets the exported flag.
TEST_F(ResultsCommandsTest, ClearingAfterAnExportLeavesNothingToAsk)
{
    recorded(1);
    commands.exportResults();
    dialogs.calls.clear();
    commands.clearTable();
    commands.confirmUnsavedResults();
    EXPECT_EQ(dialogs.calls, (std::vector<std::string>{"alert", "okCancel"}));
    EXPECT_FALSE(commands.resultsExported());
}

// ---------------------------------------------------------------------------------------
// The run's side

TEST_F(ResultsCommandsTest, ButtonsFollowTheRun)
{
    // The listener hears only changes: the first testStarted leaves the buttons unavailable as
    // before, so seen ends with just two entries.
    std::vector<ResultsButtons> seen;
    commands.onButtonsChanged([&](ResultsButtons b) { seen.push_back(b); });
    named(3, "Ana");
    table.doubleClicked();
    table.selectCell(Column::Name, 3);

    // activateNamedRows marks row 3 active, and testStarted switches the table from cell editing
    // to row selection.
    commands.activateNamedRows();
    commands.testStarted();
    EXPECT_EQ(table.inputMode(), TableInputMode::RowSelect);
    EXPECT_TRUE(table.isActive(3));
    EXPECT_EQ(commands.buttons(), (ResultsButtons{false, false}));

    // testStopped records the reading on every still-active row, here row 3 with three periods,
    // frees it, and turns both buttons on.
    commands.testStopped(kReading);
    EXPECT_EQ(commands.buttons(), (ResultsButtons{true, true}));
    EXPECT_EQ(table.cell(Column::PeriodsCompleted, 3), "3");
    EXPECT_FALSE(table.isActive(3));

    commands.testStarted();
    EXPECT_EQ(commands.buttons(), (ResultsButtons{false, false}));
    EXPECT_EQ(seen, (std::vector<ResultsButtons>{{true, true}, {false, false}}));
}

TEST_F(ResultsCommandsTest, ButtonsStayUnavailableAfterATestWithoutNames)
{
    // With no named row, a stopped test records nothing, so both buttons stay off.
    commands.testStarted();
    commands.testStopped(kReading);
    EXPECT_EQ(commands.buttons(), (ResultsButtons{false, false}));
}

// ---------------------------------------------------------------------------------------
// The journal

// Notes what it is told, with the table's cells as they stand when it is told.
class RecordingJournal : public ResultsJournal {
public:
    explicit RecordingJournal(const SubjectsTable& table) : table_(table) {}

    void cellCommitted(SubjectColumn, int row) override { note("cell " + std::to_string(row)); }
    void resultRecorded(int row) override { note("result " + std::to_string(row)); }
    void rowReactivated(int row) override { note("reactivated " + std::to_string(row)); }
    void rowsActivated() override { note("rows activated"); }
    void testStarted() override { note("started"); }
    void testEnded() override { note("ended"); }
    void exportWritten(const std::string& path, LocalTime) override { note("export " + path); }
    void tableCleared() override { note("cleared"); }
    void resultsCleared() override { note("results cleared"); }

    std::vector<std::string> events;
    std::vector<std::string> timesSeen;  // row 1's time when each event was told

private:
    // Stores row 1's time cell beside each event, so a test can tell whether the table already
    // held a change when the journal heard of it.
    void note(std::string event)
    {
        events.push_back(std::move(event));
        timesSeen.push_back(table_.cell(Column::Time, 1));
    }
    const SubjectsTable& table_;
};

// Copies rows 1 to rowCount in order, the form restore takes its rows in.
std::vector<SubjectRow> rowsOf(const SubjectsTable& source)
{
    std::vector<SubjectRow> rows;
    for (int r = 1; r <= source.rowCount(); ++r) {
        rows.push_back(source.row(r));
    }
    return rows;
}

class ResultsJournalTest : public ResultsCommandsTest {
protected:
    // The journal is attached before any command runs, so it hears every event from the first.
    ResultsJournalTest() { commands.setJournal(&journal); }
    RecordingJournal journal{table};
};

TEST_F(ResultsJournalTest, EveryChangeIsToldOnceTheTableHoldsIt)
{
    named(1, "Ana");
    named(2, "Pepe");
    commands.activateNamedRows();  // at the start, before the test's own record
    commands.testStarted();
    commands.activateNamedRows();  // after a warm-up
    commands.recordResult(1, kReading);
    commands.recordResult(13, kReading);  // no such row: nothing
    commands.testStopped(kReading);
    commands.exportResults();
    commands.confirmUnsavedResults();
    commands.clearTable();
    // Rows recorded by testStopped are told only as "ended". Since the results were exported,
    // confirmUnsavedResults clears them without asking and tells "results cleared", and clearTable
    // tells "cleared".
    EXPECT_EQ(journal.events, (std::vector<std::string>{"started", "rows activated", "result 1", "ended",
                                                        "export /exports/file.txt", "results cleared", "cleared"}));
    EXPECT_EQ(journal.timesSeen[2], "05:00") << "the result is in the table when the journal hears of it";
}

TEST_F(ResultsJournalTest, WhatWasNotDoneIsNotTold)
{
    recorded(1);
    writer.succeeds = false;
    commands.exportResults();
    dialogs.okAnswer = false;
    commands.clearTable();
    dialogs.savePath.reset();
    commands.confirmUnsavedResults();  // "Yes", then the save dialog is cancelled: the results stay
    // A failed export, a refused clear and a cancelled save each leave the journal untold.
    EXPECT_TRUE(journal.events.empty());
}

TEST_F(ResultsJournalTest, ARestoredTestIsExportedAsWhenItEnded)
{
    SubjectsTable source{12, true};
    source.setCell(Column::Name, 1, "José");
    source.setCell(Column::Number, 1, "1");
    RunReading fromPeriodSeven = kReading;
    fromPeriodSeven.currentPeriod = 10;
    fromPeriodSeven.startPeriod = 7;
    recordResult(source, 1, fromPeriodSeven, kBasket);
    ASSERT_EQ(source.cell(Column::Vo2Max, 1), "36,291");  // 6 periods of 288 m before the start, then 864 m
    source.setCell(Column::Name, 2, "Ana");
    source.setActive(2, true);  // still running when the program died
    const LocalTime ended = localTime(2026, 12, 11, 18, 59);
    // restore loads the rows, the end time and the settings of a test ended earlier; row 2 is not
    // left active, and the buttons come up as after a finished test.
    commands.restore({.rows = rowsOf(source), .endedAt = ended, .initialPeriod = 7, .initialSpeedText = "9,5"});

    EXPECT_EQ(table.row(1).cells, source.row(1).cells);
    EXPECT_FALSE(table.isActive(2));
    EXPECT_EQ(commands.buttons(), (ResultsButtons{true, true}));
    EXPECT_TRUE(journal.events.empty()) << "the journal already holds it";
    commands.exportResults();
    // The proposed file name and the header take the restored end time and settings, not the wall
    // clock's.
    EXPECT_EQ(dialogs.saveRequests.back().proposedPath, "/home/coach/korvel/Export/KORVEL-Basket 2.0_11-12-26.txt");
    EXPECT_EQ(writer.bytes.rfind("KORVEL-Basket 2.0\r\n;Fecha;Hora;Periodo Inicial;Velocidad Inicial (Km/h);\r\n"
                                 ";11/12/2026;18:59;7;9,5;\r\n",
                                 0),
              0u)
        << writer.bytes;

    // A new test dates its export by the wall clock again.
    commands.testStarted();  // the next test is dated as usual
    commands.testStopped(kReading);
    commands.exportResults();
    EXPECT_EQ(dialogs.saveRequests.back().proposedPath, "/home/coach/korvel/Export/KORVEL-Basket 2.0_14-03-15.txt");
}

// A journal kept by an earlier version holds the estimate of the periods run only; the table
// and its export show the estimate of the rule, from the test's start period.
TEST_F(ResultsJournalTest, ARestoredTestShowsTheEstimateFromPeriodOne)
{
    SubjectsTable source{12, true};
    // Fills a finished result with a chosen distance and estimate, as a journal might hold it.
    const auto result = [&](int row, const char* distance, const char* vo2max) {
        source.setCell(Column::Name, row, "Jugador " + std::to_string(row));
        source.setCell(Column::Number, row, std::to_string(row));
        source.setCell(Column::Time, row, "05:00");
        source.setCell(Column::PeriodsCompleted, row, "3");
        source.setCell(Column::Distance, row, distance);
        source.setCell(Column::MaxSpeed, row, "9,0");
        source.setCell(Column::Vo2Max, row, vo2max);
    };
    result(1, "864", "13,827");     // as the earlier version wrote it
    result(2, "0", "2,595");
    result(3, "864", "36,291");     // as this version writes it
    result(4, "86x", "kept");       // no distance to count from: left as it was
    source.setCell(Column::Name, 5, "Ana");  // still running when the program died: no result
    commands.restore({.rows = rowsOf(source), .endedAt = localTime(2026, 12, 11, 18, 59), .initialPeriod = 7,
                      .initialSpeedText = "7,8"});

    // Estimates are worked out again from the distance and the restored initial period 7. Row 2,
    // for example, gets six periods of 288 m, 1728 m, which gives 25,059. Row 3 already matches,
    // row 4's distance is not a number so its cell stays, and row 5 has no result.
    EXPECT_EQ(table.cell(Column::Vo2Max, 1), "36,291");
    EXPECT_EQ(table.cell(Column::Vo2Max, 2), "25,059");
    EXPECT_EQ(table.cell(Column::Vo2Max, 3), "36,291");
    EXPECT_EQ(table.cell(Column::Vo2Max, 4), "kept");
    EXPECT_EQ(table.cell(Column::Vo2Max, 5), "");
    EXPECT_EQ(table.cell(Column::Distance, 1), "864") << "the distance stays that of the test";
    EXPECT_TRUE(journal.events.empty());
    commands.exportResults();
    EXPECT_NE(writer.bytes.find("\r\n;1;Jugador 1;;05:00;3;864;9,0;36,291;\r\n"), std::string::npos) << writer.bytes;
}

// A test started at period 1 comes back exactly as it was kept.
TEST_F(ResultsJournalTest, ARestoredTestFromPeriodOneKeepsItsEstimates)
{
    SubjectsTable source{12, true};
    source.setCell(Column::Name, 1, "José");
    recordResult(source, 1, kReading, kBasket);
    // From period 1 no period comes before the start, so working the estimate out again leaves
    // every cell as kept.
    ASSERT_EQ(source.cell(Column::Vo2Max, 1), "13,827");
    commands.restore({.rows = rowsOf(source), .endedAt = localTime(2026, 12, 11, 18, 59), .initialPeriod = 1,
                      .initialSpeedText = "4,2"});
    EXPECT_EQ(table.row(1).cells, source.row(1).cells);
}

}  // namespace
}  // namespace korvel
