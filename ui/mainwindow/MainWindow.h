#pragma once

#include "EditionProfile.h"
#include "Journal.h"
#include "MainWindowServices.h"
#include "StoredOptions.h"
#include "QtRunTicks.h"
#include "SportEdition.h"
#include "SubjectsTable.h"

#include <QDialog>

#include <array>
#include <memory>
#include <optional>

namespace korvel {

class BigViewControl;
class CommandBar;
class ConfigurationPanel;
class CourtPanel;
class HelpPanel;
class LiveDisplay;
class PeriodTablesPanel;
class ResultsCommands;
class StartPanel;
class SubjectsPanel;
class TableJournal;
class TestRun;
class WindowRunView;
struct RestoredResults;

// The window a test is run from: command bar, configuration, live display, subjects table and court.
// Dressed for the edition. It owns the run and the results and holds no test logic of its own.
class MainWindow : public QDialog {
    Q_OBJECT

public:
    MainWindow(SportEdition edition, MainWindowServices services, QWidget* parent = nullptr);
    ~MainWindow() override;

    TestRun& run() { return *run_; }
    SubjectsTable& subjects() { return table_; }
    ResultsCommands& results() { return *results_; }
    const QtRunTicks& ticks() const { return ticks_; }
    // The journal of the edition; nullptr once the session has ended.
    const Journal* journal() const { return journal_ ? &*journal_ : nullptr; }
    // The program is told to end (a signal, the end of the desktop session): a cell edit in
    // progress is committed, the ticks stop and the journal is closed, so that nothing the
    // closing dialogs answer reaches it.
    void endSession();
    // Where the "Export" folder is looked for; ends with a path separator.
    const QString& baseDirectory() const { return baseDirectory_; }

public slots:
    // Every close request (close box, Alt+F4) ends here: it asks before ending the program.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void setUp();
    void activate();
    void buildPanels();
    void buildRun();
    void connectCommands();
    void layOut();

    void onBeginClicked();
    void onAboutClicked();
    void onQuitClicked();
    void onNewTestClicked();
    void onStartClicked();
    void onStopClicked();
    void onHelpClicked();
    void onBackgroundDoubleClicked();
    bool confirmExit();
    void endProgram();
    void checkJournal();
    void offerRecovery();
    void restoreTest(std::int64_t testId, const RestoredResults& results);
    void openHistory();
    bool emptyTable();
    void showJournalNotice();
    void chooseVoice(bool on);

    MainWindowServices services_;
    const EditionProfile profile_;
    QString baseDirectory_;
    bool activatedOnce_ = false;
    bool journalChecked_ = false;
    bool journalNoticeShown_ = false;
    SubjectsTable table_;
    QString journalPath_;
    std::optional<Journal> journal_;
    StoredOptions options_;

    CommandBar* commands_ = nullptr;
    QWidget* countersPanel_ = nullptr;
    QWidget* phasePanel_ = nullptr;
    ConfigurationPanel* configuration_ = nullptr;
    SubjectsPanel* subjectsPanel_ = nullptr;
    std::array<CourtPanel*, 4> courts_{};
    CourtPanel* court_ = nullptr;
    StartPanel* startPanel_ = nullptr;
    PeriodTablesPanel* periodTablesPanel_ = nullptr;
    HelpPanel* help_ = nullptr;

    std::unique_ptr<LiveDisplay> live_;
    std::unique_ptr<WindowRunView> view_;
    BigViewControl* bigView_ = nullptr;
    std::unique_ptr<ResultsCommands> results_;
    std::unique_ptr<TableJournal> tableJournal_;
    QtRunTicks ticks_;
    std::unique_ptr<TestRun> run_;
};

}  // namespace korvel
