/*
 * Drives the real MainWindow for the basketball edition with fake clocks, sound, dialogs, file
 * writer and idle inhibitor. Data goes to temporary folders through XDG_DATA_HOME and the working
 * directory. The history dialog is modal, so withHistory starts a zero-delay timer before the
 * opening action; the timer fires inside the dialog's own event loop, works the dialog, then
 * closes it so the action can return. The tests cover four areas: the ways to open the dialog,
 * bringing back or deleting stored tests, saving and loading teams, and the progress, team-change
 * and report pages.
 */
#include "ExportWriter.h"
#include "HistoryDialog.h"
#include "HistoryListModel.h"
#include "MainWindow.h"
#include "ProgressPage.h"
#include "TeamChangesPage.h"
#include "SoundOutputCheck.h"
#include "SubjectsTable.h"
#include "SubjectsTableModel.h"
#include "TestRun.h"
#include "TestsPage.h"
#include "support/FakeRunPorts.h"
#include "support/RecordingIdleInhibitor.h"
#include "support/ResultsFakes.h"

#include <QAbstractButton>
#include <QAbstractItemModelTester>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QLineSeries>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace korvel {
namespace {

using Column = SubjectColumn;
using testing::FakeClocks;
using testing::FakeDialogs;
using testing::FakeWriter;
using testing::RecordingSink;

// Reports sound as available and no quiet output for every check.
class AvailableSound : public SoundOutputCheck {
public:
    bool soundAvailable() const override { return true; }
    std::optional<QuietOutput> quietOutput() const override { return std::nullopt; }
};

// The real main window over a data folder of the test's own; the history dialog is worked
// while it stands open, from a timer, as the operator would.
class HistoryDialogTest : public ::testing::Test {
protected:
    HistoryDialogTest()
    {
        // The window's stored data and working files go to folders of this test's own.
        qputenv("XDG_DATA_HOME", dataHome.path().toUtf8());
        QDir::setCurrent(workingDir.path());
        // The fakes are wired in through MainWindowServices. The sound always counts as playing,
        // and the About action does nothing.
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
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    ~HistoryDialogTest() override
    {
        // The window is destroyed while its working directory still exists, and only then is the
        // old directory restored.
        window.reset();
        QDir::setCurrent(previousDir);
    }

    template <typename T = QWidget>
    static T* childOf(QObject* parent, const char* name)
    {
        // A missing child fails the test with its name.
        T* found = parent->findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void click(const char* name) { childOf<QAbstractButton>(window.get(), name)->click(); }

    void type(Column column, int row, const QString& text)
    {
        auto* model = window->findChild<SubjectsTableModel*>();
        ASSERT_NE(model, nullptr);
        // Text is entered through the table model's setData, the same path an edit in the view
        // takes.
        ASSERT_TRUE(model->setData(model->indexOf(column, row), text));
    }

    // Two named rows, a test without warm-up, row 2 stopped, then "Fin de la prueba".
    void runTest()
    {
        click("effortTestOption");
        childOf<QAbstractButton>(window.get(), "warmUpBox")->setChecked(false);
        // The fake clock moves a minute on before each test starts.
        clocks.now += 60'000;
        click("startButton");
        // Each beep advances the clock 6 s, more than the 5333 ms interval of period 1, then runs
        // the station and chrono ticks in that order.
        beeps(3);
        // Row 2 is stopped after three beeps; the rest stop at "Fin de la prueba" after six.
        click("rowStopButton02");
        beeps(3);
        click("stopButton");
    }
    void beeps(int count)
    {
        for (int i = 0; i < count; ++i) {
            clocks.now += 6'000;
            window->run().stationTick();
            window->run().chronoTick();
        }
    }

    // Opens the history by pressing the named button (or its key) and works it with the
    // action, which must leave it closed or let the test close it.
    void withHistory(const std::function<void()>& open, const std::function<void(HistoryDialog&)>& action)
    {
        bool seen = false;
        // A timer of this call's own: one left over by a history that did not open must not
        // fire into the next.
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            // open() does not return the dialog, so it is found as the active modal widget.
            auto* dialog = qobject_cast<HistoryDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            seen = true;
            action(*dialog);
            // If the action left the dialog open, rejecting it ends its loop so that open()
            // returns.
            if (dialog->isVisible()) {
                dialog->reject();
            }
        });
        // A zero delay fires from the first event loop to run, which is the dialog's loop inside
        // open().
        timer.start(0);
        open();
        // seen stays false when open() returned without the dialog's loop running.
        EXPECT_TRUE(seen) << "the history did not open";
    }

    const SubjectsTable& table() { return window->subjects(); }

    // The subjects panel's own history button, as the operator reaches it during the season.
    void openFromTable()
    {
        // The start panel also has a button named "historyButton", so the search begins at the
        // subjects panel.
        auto* panel = childOf(window.get(), "subjectsPanel");
        childOf<QAbstractButton>(panel, "historyButton")->click();
    }

    QString previousDir = QDir::currentPath();
    QTemporaryDir dataHome;
    QTemporaryDir appDir;
    QTemporaryDir workingDir;
    FakeClocks clocks;
    RecordingSink sink{clocks};
    AvailableSound soundCheck;
    FakeDialogs dialogs;
    FakeWriter writer;
    testing::RecordingIdleInhibitor awake;
    std::unique_ptr<MainWindow> window;
};

TEST_F(HistoryDialogTest, OpensFromTheStartPanelTheSubjectsPanelAndTheKeyboard)
{
    // The dialog is opened three ways: the start panel's button, the subjects panel's button after
    // "beginButton", and Ctrl+H, which needs the window active.
    withHistory([&] { childOf<QAbstractButton>(childOf(window.get(), "startPanel"), "historyButton")->click(); },
                [](HistoryDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Historial de pruebas"));
        // In Fatal mode the tester checks the list model on construction and on each later change,
        // and stops on any inconsistency.
        QAbstractItemModelTester tester(dialog.testsPage()->view()->model(),
                                        QAbstractItemModelTester::FailureReportingMode::Fatal);
    });
    click("beginButton");
    withHistory([&] { openFromTable(); }, [](HistoryDialog&) {});
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    withHistory([&] { QTest::keyClick(window.get(), Qt::Key_H, Qt::ControlModifier); }, [](HistoryDialog&) {});
}

TEST_F(HistoryDialogTest, AHiddenTestIsListedAndBroughtBackIntoTheTableAfterTheClearingQuestion)
{
    click("beginButton");
    // The quotes and accents must come back unchanged after the restore.
    type(Column::Name, 1, QStringLiteral("José \"Pepe\" Ruiz"));
    type(Column::Name, 2, QStringLiteral("Ana"));
    runTest();
    // A snapshot of the ended rows, to compare with what the restore brings back.
    const std::vector<SubjectRow> ended = journalRows(table());
    dialogs.yesAnswer = false;
    click("newTestButton");  // "No" to "Guardar datos": the results go from the table
    ASSERT_TRUE(table().cell(Column::Time, 2).empty());

    // Only the questions asked from here on are counted.
    dialogs.titles.clear();
    withHistory([&] { openFromTable(); }, [&](HistoryDialog& dialog) {
        QTableView* list = dialog.testsPage()->view();
        ASSERT_EQ(list->model()->rowCount(), 1);
        EXPECT_EQ(list->model()->index(0, HistoryListModel::State).data().toString(), QStringLiteral("Oculta"));
        // The Players column counts both named rows.
        EXPECT_EQ(list->model()->index(0, HistoryListModel::Players).data().toInt(), 2);
        childOf<QAbstractButton>(&dialog, "restoreTestButton")->click();
        EXPECT_FALSE(dialog.isVisible()) << "the dialog closes once the test is in the table";
    });
    // The restore asks exactly one question, the clearing one, before it fills the table.
    EXPECT_EQ(dialogs.titles, std::vector<std::string>{"Borrar datos"});
    for (int r = 1; r <= 2; ++r) {
        EXPECT_EQ(table().row(r).cells, ended[static_cast<std::size_t>(r - 1)].cells) << r;
    }
    // With results back in the table, export is possible again.
    EXPECT_TRUE(childOf<QAbstractButton>(window.get(), "exportButton")->isEnabled());
}

TEST_F(HistoryDialogTest, ATestIsDeletedOnlyAfterTheQuestionAndNeverWhileInTheTable)
{
    click("beginButton");
    type(Column::Name, 1, QStringLiteral("Ana"));
    type(Column::Name, 2, QStringLiteral("Luz"));
    runTest();
    click("exportButton");
    click("newTestButton");
    // The history now holds two tests; the newest is the one still in the table.
    runTest();
    const auto listed = [&](HistoryDialog& dialog) { return dialog.testsPage()->view()->model()->rowCount(); };
    withHistory([&] { openFromTable(); }, [&](HistoryDialog& dialog) {
        ASSERT_EQ(listed(dialog), 2);
        QTableView* list = dialog.testsPage()->view();
        list->setFocus();
        dialogs.yesAnswer = false;
        QTest::keyClick(list, Qt::Key_Delete);
        ASSERT_FALSE(dialogs.titles.empty()) << "Delete asks nothing";
        EXPECT_EQ(dialogs.titles.back(), "Eliminar prueba");
        EXPECT_NE(dialogs.texts.back().find("¿Desea eliminar del historial la prueba del"), std::string::npos);
        // Answering No keeps both tests.
        EXPECT_EQ(listed(dialog), 2) << "answered No";
        dialogs.yesAnswer = true;
        // Row 0, the newest test, is the current one; because the table holds it, a warning is
        // shown instead of the question and nothing is deleted.
        QTest::keyClick(list, Qt::Key_Delete);  // the newest: the table holds it
        EXPECT_EQ(dialogs.calls.back(), "warning");
        EXPECT_EQ(listed(dialog), 2);
        list->selectRow(1);
        // Row 1, the older exported test, is deleted once Yes is the answer.
        QTest::keyClick(list, Qt::Key_Delete);
        EXPECT_EQ(listed(dialog), 1);
    });
}

TEST_F(HistoryDialogTest, ATeamIsSavedFromTheTableAndLoadedIntoItAgain)
{
    click("beginButton");
    type(Column::Name, 1, QStringLiteral("Ana López"));
    type(Column::Code, 1, QStringLiteral("07"));
    type(Column::Name, 2, QStringLiteral("Íñigo"));
    withHistory([&] { openFromTable(); }, [&](HistoryDialog& dialog) {
        dialog.tabs()->setCurrentIndex(1);
        childOf<QLineEdit>(&dialog, "teamNameField")->setText(QStringLiteral("Cadete \"A\"; titulares"));
        // Return in the name field saves the table's named rows as a team.
        QTest::keyClick(childOf<QLineEdit>(&dialog, "teamNameField"), Qt::Key_Return);
        auto* teams = childOf<QListWidget>(&dialog, "teamList");
        ASSERT_EQ(teams->count(), 1);
        // The name appears unchanged, followed by its player count.
        EXPECT_EQ(teams->item(0)->text(), QStringLiteral("Cadete \"A\"; titulares (2)"));
    });

    // The table holds names: loading asks the clearing question; Cancel keeps the table.
    type(Column::Name, 3, QStringLiteral("Luz"));
    // okAnswer false is Cancel to the clearing question, so the dialog stays open and the table
    // keeps its rows.
    dialogs.okAnswer = false;
    withHistory([&] { openFromTable(); }, [&](HistoryDialog& dialog) {
        dialog.tabs()->setCurrentIndex(1);
        childOf<QAbstractButton>(&dialog, "loadTeamButton")->click();
        EXPECT_TRUE(dialog.isVisible());
    });
    EXPECT_EQ(dialogs.titles.back(), "Borrar datos");
    EXPECT_EQ(table().cell(Column::Name, 3), "Luz");

    dialogs.okAnswer = true;
    withHistory([&] { openFromTable(); }, [&](HistoryDialog& dialog) {
        dialog.tabs()->setCurrentIndex(1);
        childOf<QAbstractButton>(&dialog, "loadTeamButton")->click();
    });
    EXPECT_EQ(table().cell(Column::Name, 1), "Ana López");
    EXPECT_EQ(table().cell(Column::Code, 1), "07");
    EXPECT_EQ(table().cell(Column::Name, 2), "Íñigo");
    // Loading replaces the table's rows, so row 3, outside the two-player team, ends up empty.
    EXPECT_EQ(table().cell(Column::Name, 3), "");
}

TEST_F(HistoryDialogTest, APlayersProgressAndTheTeamsLatestChangeAreShownFromTheHistory)
{
    click("beginButton");
    type(Column::Name, 1, QStringLiteral("Ana"));
    type(Column::Code, 1, QStringLiteral("07"));
    type(Column::Name, 2, QStringLiteral("Luz"));
    runTest();
    click("exportButton");
    click("newTestButton");
    type(Column::Name, 1, QStringLiteral("Ana María"));  // renamed: the code keeps her record
    runTest();
    withHistory([&] { openFromTable(); }, [&](HistoryDialog& dialog) {
        dialog.tabs()->setCurrentWidget(dialog.progressPage());
        QComboBox* players = dialog.progressPage()->playerList();
        // Two players are listed, each under their latest name with the code in brackets.
        ASSERT_EQ(players->count(), 2);
        EXPECT_EQ(players->itemText(0), QStringLiteral("Ana María (07)"));
        players->setCurrentIndex(0);
        QTableWidget* table = dialog.progressPage()->table();
        // One row per test the player ran.
        ASSERT_EQ(table->rowCount(), 2);
        // Rows stopped at "Fin de la prueba" after six beeps of period 1: no period completed.
        EXPECT_EQ(table->item(0, 3)->text(), QStringLiteral("—"));
        const QList<QAbstractSeries*> series = dialog.progressPage()->chart()->chart()->series();
        ASSERT_EQ(series.size(), 2);
        EXPECT_EQ(static_cast<QLineSeries*>(series[1])->count(), 2) << "a distance per test";

        // savePath is the path the save dialog returns. The proposed file name is the edition
        // title, an underscore, and the player's name.
        dialogs.savePath = "/tmp/progreso.pdf";
        childOf<QAbstractButton>(&dialog, "progressPdfButton")->click();
        EXPECT_EQ(dialogs.saveRequests.back().proposedPath.substr(dialogs.saveRequests.back().proposedPath.rfind('/')),
                  "/KORVEL-Basket 2.0_Ana María.pdf");
        // writer.bytes holds the last file written; "%PDF-" is a PDF's header.
        EXPECT_EQ(writer.bytes.substr(0, 5), "%PDF-");

        dialog.tabs()->setCurrentWidget(dialog.teamChangesPage());
        QTableWidget* changes = dialog.findChild<QTableWidget*>(QStringLiteral("teamChangesTable"));
        ASSERT_NE(changes, nullptr);
        ASSERT_EQ(changes->rowCount(), 2);
        EXPECT_EQ(changes->item(0, 0)->text(), QStringLiteral("Ana María"));
        // Column 7 shows the change between the tests, 0 here because both ran the same distance.
        EXPECT_EQ(changes->item(0, 7)->text(), QStringLiteral("0")) << "the same distance both times";
    });
}

TEST_F(HistoryDialogTest, ATestsReportsAreWrittenThroughTheExportsWriter)
{
    click("beginButton");
    type(Column::Name, 1, QStringLiteral("Ana"));
    type(Column::Name, 2, QStringLiteral("Luz"));
    runTest();
    withHistory([&] { openFromTable(); }, [&](HistoryDialog& dialog) {
        dialogs.savePath = "/tmp/informe.pdf";
        childOf<QAbstractButton>(&dialog, "pdfReportButton")->click();
        ASSERT_FALSE(dialogs.saveRequests.empty());
        // The save dialog is offered a PDF filter and a name ending in ".pdf".
        EXPECT_EQ(dialogs.saveRequests.back().filter, "Documento PDF (*.pdf)");
        EXPECT_EQ(dialogs.saveRequests.back().proposedPath.substr(dialogs.saveRequests.back().proposedPath.size() - 4),
                  ".pdf");
        EXPECT_EQ(writer.paths.back(), "/tmp/informe.pdf");
        EXPECT_EQ(writer.bytes.substr(0, 5), "%PDF-");

        dialogs.savePath = "/tmp/informe.xlsx";
        childOf<QAbstractButton>(&dialog, "workbookButton")->click();
        EXPECT_EQ(dialogs.saveRequests.back().filter, "Libro de Excel (*.xlsx)");
        EXPECT_EQ(writer.bytes.substr(0, 2), "PK") << "a zip archive";

        // When the writer fails, a warning naming the chosen path is shown.
        writer.succeeds = false;
        childOf<QAbstractButton>(&dialog, "workbookButton")->click();
        EXPECT_EQ(dialogs.calls.back(), "warning");
        EXPECT_NE(dialogs.texts.back().find("/tmp/informe.xlsx"), std::string::npos);
    });
}

}  // namespace
}  // namespace korvel
