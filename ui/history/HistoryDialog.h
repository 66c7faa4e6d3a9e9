#pragma once

#include "HistoryServices.h"

#include <QDialog>

class QTabWidget;

namespace korvel {

class ProgressPage;
class TeamChangesPage;
class TeamsPage;
class TestsPage;

// "Historial de pruebas": every test the journal keeps, each player's progress, the team's
// latest results against the previous ones, and the teams. It closes once a test
// or a team has gone into the table.
class HistoryDialog : public QDialog {
    Q_OBJECT

public:
    HistoryDialog(HistoryServices services, QWidget* parent = nullptr);

    TestsPage* testsPage() const { return testsPage_; }
    TeamsPage* teamsPage() const { return teamsPage_; }
    ProgressPage* progressPage() const { return progressPage_; }
    TeamChangesPage* teamChangesPage() const { return teamChangesPage_; }
    QTabWidget* tabs() const { return tabs_; }

private:
    HistoryServices services_;
    QTabWidget* tabs_ = nullptr;
    TestsPage* testsPage_ = nullptr;
    TeamsPage* teamsPage_ = nullptr;
    ProgressPage* progressPage_ = nullptr;
    TeamChangesPage* teamChangesPage_ = nullptr;
};

}  // namespace korvel
