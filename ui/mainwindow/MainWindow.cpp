/*
 * The main window of one sport edition builds the panels, the live display, the run, the results
 * commands and the journal. It lays them out in a fixed 826 × 592 client area and wires the
 * command buttons, panels and shortcuts to them. The order of construction matters: the panels are
 * built and laid out before the live display places itself inside them, and the run is made only
 * after the view and results it reports to. The journal is shared by the table journal, the
 * history dialog and the recovery offer; endSession resets it, and handlers that wait on a modal
 * dialog check it afterwards to find out whether the session ended meanwhile. Leaving always
 * passes through one confirmation, whether it comes from the Salir button or from the close box.
 */
#include "MainWindow.h"

#include "ApplicationTitle.h"
#include "CommandBar.h"
#include "ConfigurationPanel.h"
#include "CourtPanel.h"
#include "FlatButton.h"
#include "HelpPanel.h"
#include "HistoryDialog.h"
#include "IdleInhibitor.h"
#include "InputEventTime.h"
#include "JournalFile.h"
#include "JournalTexts.h"
#include "LiveDisplay.h"
#include "BigViewControl.h"
#include "MainWindowLayout.h"
#include "PaintBackground.h"
#include "PeriodTablesPanel.h"
#include "ProgressGauge.h"
#include "ResultsCommands.h"
#include "ResultsDialogs.h"
#include "SoundOutputCheck.h"
#include "StartPanel.h"
#include "StoredColors.h"
#include "SubjectsGrid.h"
#include "SubjectsPanel.h"
#include "TableJournal.h"
#include "TeamTable.h"
#include "TestRun.h"
#include "WindowRunView.h"

#include <QDir>
#include <QKeyEvent>
#include <QScreen>
#include <QShortcut>
#include <QTimer>

namespace korvel {
namespace {

// The window's one size: setUp fixes it, and layOut derives every panel's geometry from size(),
// which is therefore always this.
constexpr QSize kClientSize(826, 592);
const QString kExportFolder = QStringLiteral("Export");

// Adds a slash only when one is missing, so "base" becomes "base/" and "base/" stays as it is;
// file names can then be appended directly.
QString withSeparator(QString directory)
{
    if (!directory.endsWith(QLatin1Char('/'))) {
        directory += QLatin1Char('/');
    }
    return directory;
}

// The export proposes its files in this folder; a failure shows only when an export is written.
void makeExportFolder(const QString& baseDirectory)
{
    QDir base(baseDirectory);
    // A plain file called Export fails the isDir test, so creating the folder is tried in that
    // case too.
    if (!base.exists(kExportFolder) || !QFileInfo(base.filePath(kExportFolder)).isDir()) {
        base.mkdir(kExportFolder);
    }
}

// A named frame painted in one of the profile's stored colours and parented to the window, which
// deletes it along with its other children.
QWidget* makePanel(QWidget* window, const char* name, StoredColor color)
{
    auto* panel = new QFrame(window);
    panel->setObjectName(QLatin1String(name));
    paintBackground(*panel, toQColor(color));
    return panel;
}

}  // namespace

// The three tick callbacks reach run_, which buildRun creates only later, so no tick may fire
// before setUp has finished.
MainWindow::MainWindow(SportEdition edition, MainWindowServices services, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint)
    , services_(std::move(services))
    , profile_(profileFor(edition))
    , table_(SubjectsTable::forEdition(profile_))
    , journalPath_(journalFilePath(edition))
    , journal_(std::in_place, journalPath_.toStdString())
    , options_(edition)
    , ticks_(services_.clock, [this] { run_->stationTick(); }, [this] { run_->recoveryTick(); }, [this] { run_->chronoTick(); })
{
    setUp();
}

MainWindow::~MainWindow()
{
    // The big view shows the run, the table and the display, which go before the window's
    // children do.
    delete bigView_;
    // The subjects panel commits a name still being typed as it goes, into the table: it must
    // go while the table, a member, still exists, not with the other children afterwards.
    delete subjectsPanel_;
}

void MainWindow::setUp()
{
    // A first base directory from the services; activate replaces it with the current path once
    // the window is shown.
    baseDirectory_ = withSeparator(services_.applicationDirectory);
    makeExportFolder(baseDirectory_);

    setObjectName(QStringLiteral("mainWindow"));
    setFixedSize(kClientSize);
    setWindowIcon(QIcon(QStringLiteral(":/icons/korvel.svg")));
    QFont windowFont(QStringLiteral("MS Sans Serif"));
    windowFont.setPixelSize(11);
    setFont(windowFont);

    buildPanels();
    buildRun();

    const QString title = QString::fromStdString(profile_.editionTitle);
    ApplicationTitle::set(title);
    setWindowTitle(title + QStringLiteral(": OSKABEL en ") + QString::fromStdString(profile_.sportName));
    // The period choice is bounded by the number of entries in the run's working table, which is
    // why buildRun must come before this.
    configuration_->setPeriodMaximum(run_->workingTable().entryCount());
    configuration_->setVoiceOption(options_.voice());
    // sayCues is optional; it is told the stored voice choice here once, and again from
    // chooseVoice whenever the operator changes it.
    if (services_.sayCues) {
        services_.sayCues(options_.voice());
    }
    paintBackground(*this, toQColor(profile_.backColor));

    // The start panel is raised last: it covers the whole window, so it ends up on top of
    // everything until it is hidden.
    configuration_->raise();
    startPanel_->raise();
    // A second layout pass, which now also places the subjects panel and the period tables panel,
    // neither of which existed at the first pass.
    layOut();
    // Needs the subjects panel, the period tables panel and the big view from buildRun, so it has
    // to be the last step.
    connectCommands();
}

void MainWindow::buildPanels()
{
    commands_ = new CommandBar(profile_, this);
    countersPanel_ = makePanel(this, "countersPanel", profile_.panelColor);
    phasePanel_ = makePanel(this, "phasePanel", profile_.panelColor);
    configuration_ = new ConfigurationPanel(profile_, this);

    // All four court panels are made and later share one geometry; only the edition's court is
    // visible, and that one is kept as court_.
    const std::array<Court, 4> courts{Court::Football, Court::Basket, Court::FutSal, Court::Voley};
    for (std::size_t i = 0; i < courts.size(); ++i) {
        courts_[i] = new CourtPanel(courts[i], this);
        courts_[i]->setVisible(courts[i] == profile_.court);
        if (courts[i] == profile_.court) {
            court_ = courts_[i];
        }
    }
    court_->raise();

    startPanel_ = new StartPanel(profile_, this);
    help_ = new HelpPanel(profile_.edition, this);
    // Hidden until the Ayuda button opens it.
    help_->hide();
}

void MainWindow::buildRun()
{
    // The panels built so far take their places first: the live display lays itself out
    // inside them.
    layOut();
    // The live display receives the sound probe so that it can show its no-sound sign while a test
    // runs.
    live_ = std::make_unique<LiveDisplay>(profile_, LivePanels{.counters = countersPanel_,
                                                               .phase = phasePanel_,
                                                               .window = this,
                                                               .speedBox = configuration_->speedBox(),
                                                               .court = court_},
                                          services_.soundPlaying);
    view_ = std::make_unique<WindowRunView>(*live_, *commands_, *configuration_, services_.awake);
    // The ExportContext lambdas read the base directory, the configuration and run_ only when an
    // export is made; run_ is still null at this point.
    results_ = std::make_unique<ResultsCommands>(
        profile_,
        ExportContext{.editionTitle = profile_.editionTitle,
                      .baseDirectory = [this] { return baseDirectory_.toStdString(); },
                      .initialPeriod = [this] { return configuration_->initialPeriod(); },
                      .initialSpeedText = [this] { return run_->initialSpeedText(); }},
        ResultsPorts{.table = table_, .dialogs = services_.dialogs, .writer = services_.writer,
                     .wallClock = services_.wallClock});
    // The run reports through view_ and hands its subjects to results_, so both of them must exist
    // before it is made.
    run_ = std::make_unique<TestRun>(profile_, RunPorts{.clock = services_.clock,
                                                        .wallClock = services_.wallClock,
                                                        .sound = services_.sound,
                                                        .view = *view_,
                                                        .ticks = ticks_,
                                                        .configuration = *configuration_,
                                                        .subjects = *results_});

    tableJournal_ = std::make_unique<TableJournal>(
        *journal_, table_, services_.wallClock,
        [this] {
            // The start record is built on demand from the current run and configuration; a run
            // that has no mode yet is recorded as an effort test.
            return JournalTestStart{.mode = run_->mode().value_or(TestMode::EffortTest),
                                    .initialPeriod = configuration_->initialPeriod(),
                                    .initialSpeedText = run_->initialSpeedText(),
                                    .startedAt = services_.wallClock.localNow(),
                                    .warmUp = configuration_->warmUpOption()};
        },
        // Told after the screen's change is made but before it is shown: the notice waits
        // for the handler to finish.
        [this] { QTimer::singleShot(0, this, &MainWindow::showJournalNotice); });
    // From now on the results commands write their changes to the journal; endSession detaches
    // them again before the table journal is reset.
    results_->setJournal(tableJournal_.get());

    // Holds the table and the run, so it is made after both; its pointer is kept so that the
    // destructor can delete it while the table still exists.
    subjectsPanel_ = new SubjectsPanel(profile_, table_, *run_, this);
    subjectsPanel_->showResultsButtons(results_->buttons());
    results_->onButtonsChanged([this](ResultsButtons buttons) { subjectsPanel_->showResultsButtons(buttons); });
    periodTablesPanel_ = new PeriodTablesPanel(run_->workingTable(), this);
    periodTablesPanel_->hide();
    // The big view registers its change callback as the run view's follower, so that it hears
    // every update the run shows.
    bigView_ = new BigViewControl(
        profile_, *run_, subjectsPanel_->model(), [this](std::function<void()> changed) { view_->setFollower(std::move(changed)); }, this);
}

void MainWindow::layOut()
{
    const MainWindowLayout layout = layOutMainWindow(size());
    for (std::size_t i = 0; i < layout.commandButtons.size(); ++i) {
        commands_->button(static_cast<CommandBar::Command>(i))->setGeometry(layout.commandButtons[i]);
    }
    for (CourtPanel* court : courts_) {
        court->setGeometry(layout.courtPanel);
    }
    countersPanel_->setGeometry(layout.countersPanel);
    phasePanel_->setGeometry(layout.phasePanel);
    configuration_->setGeometry(layout.configurationPanel);
    startPanel_->setGeometry(rect());
    // Null during the first pass, which buildRun makes before these two panels exist.
    if (subjectsPanel_ != nullptr) {
        subjectsPanel_->setGeometry(layout.subjectsPanel);
        periodTablesPanel_->setGeometry(layout.periodTablesPanel);
    }
}

void MainWindow::chooseVoice(bool on)
{
    options_.setVoice(on);
    if (services_.sayCues) {
        services_.sayCues(on);
    }
}

void MainWindow::connectCommands()
{
    // Connects the clicked signal of one command button to a member handler of this window.
    const auto onClick = [this](CommandBar::Command command, void (MainWindow::*handler)()) {
        connect(commands_->button(command), &QAbstractButton::clicked, this, handler);
    };
    onClick(CommandBar::Command::Quit, &MainWindow::onQuitClicked);
    onClick(CommandBar::Command::NewTest, &MainWindow::onNewTestClicked);
    onClick(CommandBar::Command::Start, &MainWindow::onStartClicked);
    onClick(CommandBar::Command::Stop, &MainWindow::onStopClicked);
    onClick(CommandBar::Command::Help, &MainWindow::onHelpClicked);
    onClick(CommandBar::Command::About, &MainWindow::onAboutClicked);
    // Begin only hides the start panel; its about and history requests share their handlers with
    // the About button and with Ctrl+H.
    connect(startPanel_, &StartPanel::startRequested, this, &MainWindow::onBeginClicked);
    connect(startPanel_, &StartPanel::aboutRequested, this, &MainWindow::onAboutClicked);
    connect(startPanel_, &StartPanel::historyRequested, this, &MainWindow::openHistory);
    connect(subjectsPanel_, &SubjectsPanel::historyRequested, this, &MainWindow::openHistory);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_H), this), &QShortcut::activated, this,
            &MainWindow::openHistory);
    // One toggle serves both the panel's button and Ctrl+G; the button is handed to the big view
    // each time.
    const auto toggleBigView = [this] { bigView_->toggle(subjectsPanel_->bigViewButton()); };
    connect(subjectsPanel_, &SubjectsPanel::bigViewRequested, this, toggleBigView);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_G), this), &QShortcut::activated, this, toggleBigView);
    connect(configuration_, &ConfigurationPanel::newTestRequested, this, &MainWindow::onNewTestClicked);
    connect(configuration_, &ConfigurationPanel::voiceOptionChanged, this, &MainWindow::chooseVoice);
    connect(configuration_, &ConfigurationPanel::periodPreviewed, this,
            [this](int period) { run_->previewPeriod(period); });
    connect(subjectsPanel_, &SubjectsPanel::exportRequested, this, [this] { results_->exportResults(); });
    connect(subjectsPanel_, &SubjectsPanel::clearRequested, this, [this] { results_->clearTable(); });
    connect(subjectsPanel_, &SubjectsPanel::rowButtonPressed, this, [this](int row, quint64 pressedAt) {
        // The press stamp of the row button is turned into a clock moment, so the reading recorded
        // is the run's state at the press, not at the moment the slot runs.
        results_->recordResult(row, run_->readingAt(inputEventMoment(pressedAt, services_.clock)));
    });
    connect(subjectsPanel_, &SubjectsPanel::cellCommitted, this,
            [this](SubjectColumn column, int row) {
                // Guarded because endSession resets the table journal while the panel can still
                // commit cells.
                if (tableJournal_) {
                    tableJournal_->cellCommitted(column, row);
                }
            });
    connect(subjectsPanel_, &SubjectsPanel::rowReactivated, this, [this](int row) {
        if (tableJournal_) {
            tableJournal_->rowReactivated(row);
        }
    });
    connect(periodTablesPanel_, &PeriodTablesPanel::workingTableEdited, this,
            [this](const std::vector<std::string>& lines) { run_->workingTable().setLines(lines); });
}

void MainWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only the first show centres the window and schedules activate; later shows do nothing more
    // here.
    if (!activatedOnce_) {
        activatedOnce_ = true;
        if (const QScreen* shown = screen()) {
            // Moves the window so that its centre lies on the centre of the screen's available
            // area.
            move(shown->availableGeometry().center() - rect().center());
        }
        // Once the window is on screen, so that a message of the check stands over it.
        QTimer::singleShot(0, this, &MainWindow::activate);
    }
}

void MainWindow::activate()
{
    // The base directory is taken again from the current path, replacing the one set in setUp.
    baseDirectory_ = withSeparator(QDir::currentPath());
    // The export proposes this folder; without it the proposed file could not be written.
    makeExportFolder(baseDirectory_);

    // Only a notice: the run hands its beeps to the sink all the same, which plays them once
    // a sound server appears.
    if (!services_.soundCheck.soundAvailable()) {
        services_.dialogs.playAlert();
        services_.dialogs.showWarning(ApplicationTitle::text().toStdString(), kNoSoundCardMessage);
    }

    // Stops the station and recovery ticks but leaves the chrono tick as it was.
    ticks_.switchTicks({.station = false, .recovery = false, .chrono = ticks_.running().chrono});
    live_->gauge().setPosition(0);

    // activate also runs after every return from the about window, but the journal is checked at
    // the first activation only.
    if (!journalChecked_) {
        journalChecked_ = true;
        checkJournal();
    }
}

void MainWindow::endSession()
{
    // The edit is committed first, while the table journal can still record it; the table journal
    // is then reset before the journal it writes into.
    subjectsPanel_->grid().commitEdit();
    ticks_.switchTicks({});
    services_.awake.release();
    results_->setJournal(nullptr);
    tableJournal_.reset();
    journal_.reset();
}

void MainWindow::checkJournal()
{
    if (!journal_) {
        return;
    }
    if (!journal_->movedAsidePath().empty()) {
        qWarning("The journal was unreadable and was moved to %s", journal_->movedAsidePath().c_str());
    }
    // An available journal may offer a test for recovery; otherwise the notice tells why nothing
    // is being kept.
    if (journal_->available()) {
        offerRecovery();
    } else {
        showJournalNotice();
    }
}

void MainWindow::offerRecovery()
{
    // With nothing to recover, no question is asked.
    const std::optional<RecoverableTest> test = journal_->recoverableTest();
    if (!test) {
        return;
    }
    services_.dialogs.playAlert();
    const bool restore = services_.dialogs.askYesNo(kRecoveryTitle, recoveryQuestion(*test));
    if (!journal_) {
        return;  // the session ended while the question stood: it was not answered
    }
    // Declining dismisses the test in the journal; accepting restores its rows with the period and
    // speed text from its start.
    if (!restore) {
        journal_->dismiss(test->id);
        return;
    }
    restoreTest(test->id, {.rows = test->rows,
                           .endedAt = test->endedAt,
                           .initialPeriod = test->start.initialPeriod,
                           .initialSpeedText = test->start.initialSpeedText});
}

void MainWindow::restoreTest(std::int64_t testId, const RestoredResults& results)
{
    // The journal marks the test as restored before its results are put back into the table.
    journal_->recordRestored(testId);
    results_->restore(results);
    // As after "Fin de la prueba": the results can be exported or cleared, and a new test prepared.
    commands_->setSituation(CommandBar::Situation::Ended);
}

// Clears a table that has a named row through the results commands, and returns true only if no
// named row remains after the attempt.
bool MainWindow::emptyTable()
{
    if (table_.hasNamedRow()) {
        results_->clearTable();
    }
    return !table_.hasNamedRow();
}

void MainWindow::openHistory()
{
    if (!journal_) {
        return;
    }
    // A modal dialog; its callbacks reach back into the window for the base directory, the running
    // state, the loading of a team and the restoring of a test.
    HistoryDialog dialog(
        HistoryServices{
            .journal = *journal_,
            .table = table_,
            .dialogs = services_.dialogs,
            .writer = services_.writer,
            .wallClock = services_.wallClock,
            .profile = profile_,
            .baseDirectory = [this] { return baseDirectory_.toStdString(); },
            .testRunning = [this] { return run_->isRunning(); },
            .loadTeam = [this](const std::vector<TeamMember>& members) {
                // A team is loaded only into an emptied table, and it counts as loaded only when
                // at least one member went in.
                return emptyTable() && loadTeamIntoTable(table_, members, tableJournal_.get()) > 0;
            },
            .restoreTest = [this](const KeptTest& test) {
                if (!emptyTable()) {
                    return false;
                }
                // A kept test with no end time uses its start time as its end.
                restoreTest(test.summary.id, {.rows = test.rows,
                                              .endedAt = test.summary.endedAt.value_or(test.summary.startedAt),
                                              .initialPeriod = test.summary.initialPeriod,
                                              .initialSpeedText = test.summary.initialSpeedText});
                return true;
            }},
        this);
    dialog.exec();
}

void MainWindow::showJournalNotice()
{
    // Shown at most once per window, and never once the session has ended.
    if (journalNoticeShown_ || !journal_) {
        return;
    }
    journalNoticeShown_ = true;
    qWarning("The journal keeps nothing: %s", journal_->problem().c_str());
    services_.dialogs.playAlert();
    services_.dialogs.showWarning(ApplicationTitle::text().toStdString(),
                                  journalNotice(journal_->state(), journal_->problem(), journalPath_.toStdString(),
                                                profile_.editionTitle));
}

void MainWindow::onBeginClicked()
{
    startPanel_->hide();
}

void MainWindow::onAboutClicked()
{
    // Blocks until the about window returns, then runs the same activation as the first show,
    // except for the journal check.
    services_.openAbout(this);
    // Coming back from the about window is an activation.
    activate();
}

void MainWindow::onQuitClicked()
{
    if (confirmExit()) {
        endProgram();
    }
}

// The close box ends up here too, so closing the window asks the same question as Salir.
void MainWindow::reject()
{
    if (confirmExit()) {
        endProgram();
    }
}

bool MainWindow::confirmExit()
{
    const std::string& title = profile_.editionTitle;
    services_.dialogs.playAlert();
    // True on OK; the edition title appears both in the question's title and in its message.
    return services_.dialogs.askOkCancel("Salir de " + title, "Esto finaliza su sesión con " + title + ".");
}

void MainWindow::endProgram()
{
    // Nothing may sound once the operator has chosen to leave, not even a running test.
    ticks_.switchTicks({});
    services_.awake.release();
    // The window always closes as Accepted, whichever way it was left.
    done(QDialog::Accepted);
}

void MainWindow::onNewTestClicked()
{
    run_->newTest();
}

void MainWindow::onStartClicked()
{
    // A muted or nearly silent output would run a silent test: the operator is told how to
    // mend it, and the test starts when the notice is closed.
    if (const std::optional<QuietOutput> quiet = services_.soundCheck.quietOutput()) {
        services_.dialogs.playAlert();
        services_.dialogs.showWarning(ApplicationTitle::text().toStdString(), quietOutputWarning(*quiet));
        if (!journal_) {
            return;  // the session ended while the notice stood
        }
    }
    // Reached both with no warning and after a quiet-output warning has been closed.
    run_->start();
}

void MainWindow::onStopClicked()
{
    // The stop moment is taken from the button's press stamp rather than from the time this slot
    // runs.
    run_->stop(inputEventMoment(commands_->button(CommandBar::Command::Stop)->takePressStamp(), services_.clock));
}

void MainWindow::onHelpClicked()
{
    help_->open();
}

void MainWindow::keyPressEvent(QKeyEvent* event)
{
    // A dialog would close on Esc without a word; this window closes only through the question.
    if (event->key() == Qt::Key_Escape) {
        // Accepted here so that the base class never acts on Esc.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void MainWindow::changeEvent(QEvent* event)
{
    // Qt's own title bar on a Wayland desktop without server-side decorations (GNOME, weston)
    // draws a maximise button whatever the window's flags say; the window keeps its one size.
    if (event->type() == QEvent::WindowStateChange && windowState().testFlag(Qt::WindowMaximized)) {
        // Clears only the maximised flag and keeps the other state bits.
        setWindowState(windowState() & ~Qt::WindowMaximized);
    }
    QDialog::changeEvent(event);
}

void MainWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Double-clicks that the panels do not take come here too; only the bare background counts.
    if (childAt(event->position().toPoint()) == nullptr) {
        onBackgroundDoubleClicked();
    }
    QDialog::mouseDoubleClickEvent(event);
}

void MainWindow::onBackgroundDoubleClicked()
{
    // Toggles the period tables panel and raises it above the other panels, so that it stands on
    // top when it is shown.
    periodTablesPanel_->setVisible(!periodTablesPanel_->isVisible());
    periodTablesPanel_->raise();
}

}  // namespace korvel
