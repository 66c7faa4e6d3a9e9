/*
 * Drives a MainWindow of the Basket edition through its widgets, with fake clocks, sound, dialogs
 * and export writer. Its data folder is a temporary XDG_DATA_HOME. Each open() destroys the
 * previous window and builds a new one, as a restart of the program would. Tests then read the
 * journal file directly through Journal, or look at the dialogs the next start shows.
 * Parameterized suites check the wording of the recovery question, and that a journal which cannot
 * be had is reported once while the window keeps working.
 */
#include "ExportWriter.h"
#include "Journal.h"
#include "JournalFile.h"
#include "JournalTexts.h"
#include "MainWindow.h"
#include "ResultsCommands.h"
#include "SoundOutputCheck.h"
#include "SubjectsTable.h"
#include "SubjectsTableModel.h"
#include "TestRun.h"
#include "support/FakeRunPorts.h"
#include "support/RecordingIdleInhibitor.h"
#include "support/ResultsFakes.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace korvel {
namespace {

using Column = SubjectColumn;
using testing::FakeClocks;
using testing::FakeDialogs;
using testing::RecordingSink;
using namespace std::chrono_literals;

class AvailableSound : public SoundOutputCheck {
public:
    // Reports sound available on every call, with no quiet output.
    bool soundAvailable() const override { return true; }
    std::optional<QuietOutput> quietOutput() const override { return std::nullopt; }
};

// Keeps the bytes of every export, and fails or succeeds as told: a failed export is the
// reference of what the operator would have written, without the journal hearing of it.
class KeepingWriter : public ExportWriter {
public:
    // Whether the next write reports success. Tests set it to false to take a reference export
    // that the journal does not record.
    bool succeeds = true;
    // The bytes of the last write, kept whether or not it succeeded.
    std::string bytes;

    ExportWriteResult write(const std::string&, std::string_view written) override
    {
        // The bytes are stored before the result is chosen, so a failing write still leaves the
        // reference behind.
        bytes = written;
        return succeeds ? ExportWriteResult::success() : ExportWriteResult::failure("Error de prueba");
    }
};

// Main windows opened one after the other, as the program is started again, over a data
// folder of the test's own.
class JournalWiringTest : public ::testing::Test {
protected:
    JournalWiringTest()
    {
        // journalFilePath resolves under this folder, as the first wiring test checks. Each test
        // therefore has its own journal.
        qputenv("XDG_DATA_HOME", dataHome.path().toUtf8());
        QDir::setCurrent(workingDir.path());
    }
    ~JournalWiringTest() override
    {
        // The window is closed before the working directory is restored, so its closing runs with
        // the test's folders still current.
        window.reset();
        QDir::setCurrent(previousDir);
    }

    MainWindow& open()
    {
        // The previous window goes first, closing its journal and freeing its lock. The next
        // window can then open the same file, just as a restart would.
        window.reset();
        // The dialog records are cleared, so each opening's calls, titles and texts are seen on
        // their own.
        dialogs.calls.clear();
        dialogs.titles.clear();
        dialogs.texts.clear();
        dialogs.saveRequests.clear();
        window = std::make_unique<MainWindow>(SportEdition::Basket,
                                              MainWindowServices{.clock = clocks,
                                                                 .wallClock = clocks,
                                                                 .sound = sink,
                                                                 .soundCheck = soundCheck,
                                                                 .soundPlaying = [] { return true; },
                                                                 .awake = awake,
                                                                 .dialogs = dialogs,
                                                                 .writer = writer,
                                                                 .applicationDirectory = appDir.path(),
                                                                 .openAbout = [](QWidget*) {}});
        window->show();
        // A second round of events handles whatever the activation posted, such as the recovery
        // question.
        QCoreApplication::processEvents();  // the activation, then anything it posted
        QCoreApplication::processEvents();
        return *window;
    }

    template <typename T = QWidget>
    T* child(const char* name)
    {
        // An expected failure names the missing widget. The result is still returned, null when
        // not found.
        T* found = window->findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void click(const char* name) { child<QAbstractButton>(name)->click(); }

    // As the operator types into the grid.
    void type(Column column, int row, const QString& text)
    {
        auto* model = window->findChild<SubjectsTableModel*>();
        ASSERT_NE(model, nullptr);
        // Sets the cell through the model as an edit would, so the change reaches the journal by
        // the same path as typing.
        ASSERT_TRUE(model->setData(model->indexOf(column, row), text));
    }

    // Names in rows 1 to 3, a code in row 2, a test without warm-up, row 2 stopped after
    // three beeps and the rest by "Fin de la prueba" after six.
    void runTest()
    {
        type(Column::Name, 1, QStringLiteral("José Núñez"));
        type(Column::Name, 2, QStringLiteral("Ana"));
        type(Column::Code, 2, QStringLiteral("B2"));
        type(Column::Name, 3, QStringLiteral("Luz"));
        click("beginButton");
        click("effortTestOption");
        child<QAbstractButton>("warmUpBox")->setChecked(false);
        // The start comes 60 s after the fake wall origin, so startedAt is origin + 60 s. Six
        // beeps of 6 s then end the test at origin + 96 s.
        clocks.now += 60'000;
        click("startButton");
        beeps(3);
        click("rowStopButton02");
        beeps(3);
        click("stopButton");
    }
    void beeps(int count)
    {
        for (int i = 0; i < count; ++i) {
            // Each beep advances the fake clock by 6000 ms, then runs the station tick and the
            // chrono tick.
            clocks.now += 6'000;
            window->run().stationTick();
            window->run().chronoTick();
        }
    }

    std::string journalPath() const { return journalFilePath(SportEdition::Basket).toStdString(); }

    // Initialized before the constructor body changes the working directory, so it holds the
    // directory to restore.
    QString previousDir = QDir::currentPath();
    QTemporaryDir dataHome;
    QTemporaryDir appDir;
    QTemporaryDir workingDir;
    FakeClocks clocks;
    // The sound sink is bound to the same fake clocks the window uses.
    RecordingSink sink{clocks};
    AvailableSound soundCheck;
    testing::RecordingIdleInhibitor awake;
    FakeDialogs dialogs;
    KeepingWriter writer;
    // Declared last, so the window is also destroyed before the fakes it refers to.
    std::unique_ptr<MainWindow> window;
};

TEST_F(JournalWiringTest, TheJournalLivesInTheDataFolderOnePerEdition)
{
    // The journal path is the data folder, then the application name, then one file named after
    // the edition.
    EXPECT_EQ(QString::fromStdString(journalPath()),
              dataHome.path() + QStringLiteral("/") + QCoreApplication::applicationName()
                  + QStringLiteral("/journal-basket.sqlite"));
    EXPECT_NE(journalFilePath(SportEdition::Voley), journalFilePath(SportEdition::Basket));
    open();
    EXPECT_TRUE(window->journal()->available());
    EXPECT_TRUE(QFile::exists(QString::fromStdString(journalPath())));
    // A new, empty journal leaves nothing to recover, so opening shows no dialog.
    EXPECT_TRUE(dialogs.calls.empty()) << "an empty journal asks nothing";
}

TEST_F(JournalWiringTest, EveryChangeOfATestReachesTheJournal)
{
    open();
    runTest();
    const std::vector<SubjectRow> shown = journalRows(window->subjects());
    // Destroying the window closes the journal, which a direct Journal can then open.
    window.reset();

    Journal journal(journalPath());
    const std::optional<RecoverableTest> test = journal.recoverableTest();
    ASSERT_TRUE(test);
    // The stop button ended the test, so it is not read as interrupted.
    EXPECT_FALSE(test->interrupted);
    EXPECT_EQ(test->start.mode, TestMode::EffortTest);
    EXPECT_EQ(test->start.initialPeriod, 1);
    EXPECT_EQ(test->start.startedAt, clocks.wallOrigin + 60s);
    EXPECT_EQ(test->endedAt, clocks.wallOrigin + 96s);
    ASSERT_EQ(test->rows.size(), shown.size());
    for (std::size_t r = 0; r < shown.size(); ++r) {
        EXPECT_EQ(test->rows[r].cells, shown[r].cells) << "row " << r + 1;
    }
    EXPECT_EQ(test->rows[1].cells[columnIndex(Column::Code)], "B2");
    EXPECT_FALSE(test->rows[1].cells[columnIndex(Column::Time)].empty());
    // Row 2 was stopped after three beeps and row 1 after six, so their distances must differ.
    EXPECT_NE(test->rows[0].cells[columnIndex(Column::Distance)], test->rows[1].cells[columnIndex(Column::Distance)]);
}

TEST_F(JournalWiringTest, AResultAndAReactivationReachTheJournalBeforeTheProgramDies)
{
    open();
    type(Column::Name, 1, QStringLiteral("Pepe"));
    type(Column::Name, 2, QStringLiteral("Ana"));
    click("beginButton");
    click("effortTestOption");
    child<QAbstractButton>("warmUpBox")->setChecked(false);
    click("startButton");
    beeps(2);
    click("rowStopButton02");
    // Reactivating the stopped row makes it run again and empties its result.
    child<QAction>("reactivateAction")->trigger();  // row 2 is the selected one
    ASSERT_TRUE(window->subjects().isActive(2));
    beeps(1);
    click("rowStopButton01");
    const std::vector<SubjectRow> shown = journalRows(window->subjects());
    // The test started at the wall origin with no offset. Two beeps and one more give a last
    // change at origin + 18 s, the ending time the journal must report.
    window.reset();  // the test was running: it reads as ended at its last change

    Journal journal(journalPath());
    const std::optional<RecoverableTest> test = journal.recoverableTest();
    ASSERT_TRUE(test);
    EXPECT_TRUE(test->interrupted);
    EXPECT_EQ(test->endedAt, clocks.wallOrigin + 18s);
    EXPECT_EQ(test->rows[0].cells, shown[0].cells);
    EXPECT_EQ(test->rows[1].cells, shown[1].cells);
    EXPECT_TRUE(test->rows[1].active);
    EXPECT_TRUE(test->rows[1].cells[columnIndex(Column::Time)].empty()) << "the reactivation emptied the result";
}

TEST_F(JournalWiringTest, ChangesThatLeaveNothingToOffer)
{
    enum class Change { Export, Clear, NewTestAnsweredNo };
    // Each pass starts from a deleted journal and a new window. No journal or dialog state carries
    // over between changes.
    for (const Change change : {Change::Export, Change::Clear, Change::NewTestAnsweredNo}) {
        window.reset();
        QFile::remove(QString::fromStdString(journalPath()));
        open();
        runTest();
        switch (change) {
        case Change::Export:
            click("exportButton");
            break;
        case Change::Clear:
            click("clearTableButton");
            break;
        case Change::NewTestAnsweredNo:
            // Answers the new-test question with No, then Yes is restored before the reopening.
            dialogs.yesAnswer = false;
            click("newTestButton");
            break;
        }
        dialogs.yesAnswer = true;
        open();
        // The reopening asks nothing, so every one of the three changes left the test unoffered.
        EXPECT_TRUE(dialogs.calls.empty()) << static_cast<int>(change);
    }
}

TEST_F(JournalWiringTest, RestoredTestExportsTheFileTheOperatorWouldHaveWrittenThen)
{
    open();
    runTest();
    writer.succeeds = false;  // the reference, which the journal does not hear of
    click("exportButton");
    const std::string reference = writer.bytes;
    // The path proposed for the reference export, which the restored export must propose again.
    const std::string proposed = dialogs.saveRequests.back().proposedPath;
    const std::vector<SubjectRow> shown = journalRows(window->subjects());
    ASSERT_FALSE(reference.empty());

    // Advances the fake clock three days, so the restored export must take its name and contents
    // from the test's own time, not from now.
    clocks.now += 3 * 24 * 3600 * 1000u;  // started again three days later
    writer.succeeds = true;
    writer.bytes.clear();
    open();
    // An alert comes first, then the yes/no recovery question.
    EXPECT_EQ(dialogs.calls, (std::vector<std::string>{"alert", "yesNo"}));
    EXPECT_EQ(dialogs.titles.back(), "Recuperar datos");
    EXPECT_EQ(dialogs.texts.back(),
              "Se encontraron registros de la prueba del 14/03/2015 a las 18:01 que no se exportaron. "
              "¿Desea recuperarlos?");
    const std::vector<SubjectRow> restored = journalRows(window->subjects());
    for (std::size_t r = 0; r < shown.size(); ++r) {
        EXPECT_EQ(restored[r].cells, shown[r].cells) << "row " << r + 1;
        // Restored rows come back inactive: nobody is running in the restored table.
        EXPECT_FALSE(restored[r].active);
    }
    EXPECT_TRUE(child("exportButton")->isEnabled());
    EXPECT_TRUE(child("clearTableButton")->isEnabled());
    EXPECT_TRUE(child("newTestButton")->isEnabled());
    // Starting stays disabled, so a restored test can be exported, cleared or replaced but not
    // run.
    EXPECT_FALSE(child("startButton")->isEnabled());

    click("exportButton");
    // With the writer succeeding, the export is recorded, so the next opening offers nothing.
    EXPECT_EQ(writer.bytes, reference);
    EXPECT_EQ(dialogs.saveRequests.back().proposedPath, proposed);

    open();
    EXPECT_TRUE(dialogs.calls.empty()) << "exported: offered no more";
}

TEST_F(JournalWiringTest, NoKeepsTheTestButStopsOfferingIt)
{
    open();
    runTest();
    // The second opening answers Yes by default and restores the test. The third answers No.
    open();
    dialogs.yesAnswer = false;
    open();
    EXPECT_EQ(dialogs.calls, (std::vector<std::string>{"alert", "yesNo"}));
    // After No, the table is empty and there is nothing to export.
    EXPECT_FALSE(window->subjects().hasNamedRow());
    EXPECT_FALSE(child("exportButton")->isEnabled());
    open();
    // The fourth opening asks nothing: No stops the offering for good.
    EXPECT_TRUE(dialogs.calls.empty());
}

TEST_F(JournalWiringTest, EndingTheSessionClosesTheJournalAndKeepsItFromTheClosingDialogs)
{
    open();
    runTest();
    window->endSession();
    // After the session ends the window has no journal. What follows cannot reach the file.
    EXPECT_EQ(window->journal(), nullptr);
    // The quit answers the question of a new test with No: the results must stay offered.
    dialogs.yesAnswer = false;
    // The No answer empties the window's results. The journal is already closed, so its record
    // stays as it was.
    click("newTestButton");
    EXPECT_FALSE(window->subjects().hasRecordedResult());

    Journal closed(journalPath());
    EXPECT_TRUE(closed.available()) << "closed, the lock is free";
    ASSERT_TRUE(closed.recoverableTest());
    // The test had been stopped, so the record left behind is not interrupted.
    EXPECT_FALSE(closed.recoverableTest()->interrupted);
}

// From the period a category proposes (6 for senior men), the estimate counts the five periods
// before it: the same text on screen, in the export and in the table restored from the journal.
TEST_F(JournalWiringTest, TheEstimateCountsFromPeriodOneOnScreenInTheExportAndWhenRestored)
{
    open();
    type(Column::Name, 1, QStringLiteral("Ana"));
    type(Column::Name, 2, QStringLiteral("Luz"));
    click("beginButton");
    click("effortTestOption");
    child<QAbstractButton>("warmUpBox")->setChecked(false);
    // Sex index 0 and category index 2 make the period field propose 6, which the next line
    // asserts.
    child<QComboBox>("sexList")->setCurrentIndex(0);
    child<QComboBox>("categoryList")->setCurrentIndex(2);
    ASSERT_EQ(child<QSpinBox>("periodField")->value(), 6);
    click("startButton");
    beeps(3);
    click("rowStopButton02");
    beeps(3);
    click("stopButton");

    // Row 2: three stations, 24 m of this test, 1464 m from period 1; row 1: six, 48 m, 1488 m.
    const auto shown = [this](Column column, int row) {
        auto* model = window->findChild<SubjectsTableModel*>();
        return model->data(model->indexOf(column, row)).toString().toStdString();
    };
    EXPECT_EQ(shown(Column::Distance, 2), "24");
    EXPECT_EQ(shown(Column::Vo2Max, 2), "21,627");
    EXPECT_EQ(shown(Column::Distance, 1), "48");
    EXPECT_EQ(shown(Column::Vo2Max, 1), "21,939");

    writer.succeeds = false;  // the reference, which the journal does not hear of
    click("exportButton");
    const std::string reference = writer.bytes;
    EXPECT_NE(reference.find(";6;7,2;\r\n"), std::string::npos) << reference;
    EXPECT_NE(reference.find(";Ana;;"), std::string::npos);
    // The export line of row 1 ends with its distance and estimate and is followed by row 2's
    // line, so the order of rows is checked too.
    EXPECT_NE(reference.find(";0;48;7,2;21,939;\r\n;2;Luz;;"), std::string::npos) << reference;
    EXPECT_NE(reference.find(";0;24;7,2;21,627;\r\n"), std::string::npos) << reference;

    writer.succeeds = true;
    open();
    ASSERT_EQ(dialogs.calls, (std::vector<std::string>{"alert", "yesNo"}));
    // The restored table shows the same estimates as the screen before, not values recomputed from
    // period 6.
    EXPECT_EQ(shown(Column::Vo2Max, 2), "21,627");
    EXPECT_EQ(shown(Column::Vo2Max, 1), "21,939");
    click("exportButton");
    EXPECT_EQ(writer.bytes, reference);
}

// After a restored test, "Nuevo Test" comes before any mode is chosen: "Iniciar prueba" waits
// for one, as when the window opens.
TEST_F(JournalWiringTest, AfterARestoredTestStartWaitsForAMode)
{
    open();
    runTest();
    open();
    ASSERT_EQ(dialogs.calls, (std::vector<std::string>{"alert", "yesNo"}));
    ASSERT_TRUE(window->subjects().hasRecordedResult());
    click("newTestButton");
    // Starting waits for a mode, and the run has none after the restored test.
    EXPECT_FALSE(child("startButton")->isEnabled());
    EXPECT_FALSE(window->run().mode());
    click("effortTestOption");
    EXPECT_TRUE(child("startButton")->isEnabled());
    click("startButton");
    // Either state is accepted, since starting may first leave a start pending.
    EXPECT_TRUE(window->run().isRunning() || window->run().startPending());
}

// The program died with two players running: the question says their rows come back empty.
TEST_F(JournalWiringTest, TheRecoveryQuestionNamesThePlayersStillRunning)
{
    open();
    type(Column::Name, 1, QStringLiteral("José Núñez"));
    type(Column::Name, 2, QStringLiteral("Ana"));
    type(Column::Name, 3, QStringLiteral("Luz"));
    click("beginButton");
    click("effortTestOption");
    child<QAbstractButton>("warmUpBox")->setChecked(false);
    clocks.now += 60'000;
    click("startButton");
    beeps(3);
    click("rowStopButton02");
    // Destroying the window here leaves rows 1 and 3 running in the journal.
    window.reset();

    open();
    EXPECT_EQ(dialogs.texts.back(),
              "Se encontraron registros de la prueba del 14/03/2015 a las 18:01 que no se exportaron. "
              "La prueba se interrumpió cuando aún corrían José Núñez y Luz, que no tienen resultado. "
              "¿Desea recuperarlos?");
    // The row that was still running comes back without a count of periods, while the stopped row
    // keeps its own.
    EXPECT_TRUE(window->subjects().cell(Column::PeriodsCompleted, 1).empty());
    EXPECT_FALSE(window->subjects().cell(Column::PeriodsCompleted, 2).empty());
}

struct RunningCase {
    const char* name;
    std::vector<std::pair<const char*, bool>> rows;  // name, still running
    const char* sentence;                            // between the date and the question
};

class RecoveryQuestionText : public ::testing::TestWithParam<RunningCase> {};

TEST_P(RecoveryQuestionText, NamesThePlayersWithoutAResult)
{
    RecoverableTest test;
    test.start.startedAt = testing::localTime(2026, 12, 11, 18, 40);
    for (const auto& [name, running] : GetParam().rows) {
        // The flag given with each name becomes the row's active flag, and active rows count as
        // still running. The other cells stay empty.
        SubjectRow row{std::vector<std::string>(kColumnsWithVo2Max), running};
        row.cells[columnIndex(Column::Name)] = name;
        test.rows.push_back(row);
    }
    // Only the start time and the rows are set on the test. The sentence for players still running
    // sits between the fixed opening and the question.
    EXPECT_EQ(recoveryQuestion(test), std::string("Se encontraron registros de la prueba del 11/12/2026 a las 18:40 "
                                                  "que no se exportaron. ")
                                          + GetParam().sentence + "¿Desea recuperarlos?");
}

// Each case is named after its name field in the test output.
INSTANTIATE_TEST_SUITE_P(
    Rows, RecoveryQuestionText,
    ::testing::Values(RunningCase{"NoneRunning", {{"Ana", false}, {"", false}}, ""},
                      RunningCase{"One", {{"Ana", false}, {"Luz", true}},
                                  "La prueba se interrumpió cuando aún corría Luz, que no tiene resultado. "},
                      RunningCase{"Three", {{"Ana", true}, {"Eva", true}, {"Luz", true}},
                                  "La prueba se interrumpió cuando aún corrían Ana, Eva y Luz, que no tienen "
                                  "resultado. "},
                      RunningCase{"NameErasedWhileRunning", {{"Ana", false}, {"", true}},
                                  "La prueba se interrumpió cuando aún corría el deportista de la fila 2, que no "
                                  "tiene resultado. "}),
    [](const auto& info) { return std::string(info.param.name); });

// The session ends while the recovery question stands: the quit closes the box, which reads
// as "No", and the test must still be offered at the next start.
class DialogsEndingTheSession : public FakeDialogs {
public:
    std::function<void()> onQuestion;
    bool askYesNo(const std::string& title, const std::string& text) override
    {
        // The base records the call first, so the call lists still show "yesNo".
        FakeDialogs::askYesNo(title, text);
        if (onQuestion) {
            onQuestion();
        }
        // Always No, which is what a box closed by the end of the session reads as.
        return false;
    }
};

TEST_F(JournalWiringTest, TheEndOfTheSessionDuringTheRecoveryQuestionIsNoAnswer)
{
    open();
    runTest();
    window.reset();

    DialogsEndingTheSession ending;
    ending.onQuestion = [this] { window->endSession(); };
    // Built directly instead of through open(), which would use the ordinary dialogs instead of
    // this one.
    window = std::make_unique<MainWindow>(SportEdition::Basket,
                                          MainWindowServices{.clock = clocks,
                                                             .wallClock = clocks,
                                                             .sound = sink,
                                                             .soundCheck = soundCheck,
                                                             .soundPlaying = [] { return true; },
                                                             .awake = awake,
                                                             .dialogs = ending,
                                                             .writer = writer,
                                                             .applicationDirectory = appDir.path(),
                                                             .openAbout = [](QWidget*) {}});
    window->show();
    QCoreApplication::processEvents();
    // A single round of events is enough for the question to be asked and the session to end
    // inside it.
    ASSERT_EQ(ending.calls, (std::vector<std::string>{"alert", "yesNo"}));
    window.reset();

    open();
    // The next start with ordinary dialogs asks again, so the No from the quit did not stop the
    // offering.
    EXPECT_EQ(dialogs.calls, (std::vector<std::string>{"alert", "yesNo"})) << "still offered";
}

struct FailureCase {
    const char* name;
    // When true, the test holds the journal through its own Journal. When false, the data folder
    // cannot be made.
    bool heldElsewhere;  // else the data folder cannot be made
    const char* reason;
};

class JournalFailure : public JournalWiringTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(JournalFailure, TheProgramSaysSoOnceAndWorksAsWithoutIt)
{
    std::optional<Journal> otherWindow;
    if (GetParam().heldElsewhere) {
        // A Journal held by the test keeps the file's lock, so the window's journal finds the file
        // held.
        otherWindow.emplace(journalPath());
        ASSERT_TRUE(otherWindow->available());
    } else {
        QFile blocker(dataHome.path() + QStringLiteral("/blocker"));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        // The data home now names a regular file, so the data folder beneath it cannot be made.
        qputenv("XDG_DATA_HOME", blocker.fileName().toUtf8());
    }
    open();
    EXPECT_FALSE(window->journal()->available());
    // The failure is shown as a warning after the alert, and the warning text begins with the
    // fixed sentence and includes the case's reason.
    EXPECT_EQ(dialogs.calls, (std::vector<std::string>{"alert", "warning"}));
    ASSERT_FALSE(dialogs.texts.empty());
    EXPECT_EQ(dialogs.texts.back().rfind("No se pueden guardar los resultados automáticamente: ", 0), 0u);
    EXPECT_NE(dialogs.texts.back().find(GetParam().reason), std::string::npos) << dialogs.texts.back();

    // Everything after this must work without the journal and without a repeated warning.
    dialogs.calls.clear();
    runTest();
    // Clicking the about button activates the window again. Even so, the warning must not come
    // back.
    click("aboutButton");  // a second activation
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialogs.calls.empty()) << "said once";
    EXPECT_FALSE(window->subjects().cell(Column::Time, 2).empty());
    click("exportButton");
    // The export still reaches the writer with the journal unavailable.
    EXPECT_FALSE(writer.bytes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JournalFailure,
    ::testing::Values(FailureCase{"HeldByAnotherWindow", true, "otra ventana de KORVEL-Basket 2.0 ya los está guardando"},
                      FailureCase{"FolderCannotBeMade", false, "no se puede escribir en la carpeta"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvel
