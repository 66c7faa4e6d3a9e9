#pragma once

#include "EditionProfile.h"
#include "ResultsCommands.h"
#include "SubjectColumn.h"

#include <QFrame>

#include <vector>

class QAction;
class QMenu;

namespace korvel {

class FlatButton;
class SubjectsGrid;
class SubjectsTable;
class SubjectsTableModel;
class TestRun;

// The players of a test: the "Deportistas" title bar, the subjects grid and each row's stop button.
// Also the export and clear buttons and the grid's popup menu. The commands themselves belong to
// the main window, which connects to the signals.
class SubjectsPanel : public QFrame {
    Q_OBJECT

public:
    // The run is read when the popup opens, to know whether a test is running. The table must
    // outlive the panel: a cell edit in progress is committed to it as the panel goes.
    SubjectsPanel(const EditionProfile& profile, SubjectsTable& table, const TestRun& run, QWidget* parent = nullptr);
    ~SubjectsPanel() override;

    SubjectsGrid& grid() { return *grid_; }
    void showResultsButtons(ResultsButtons buttons);

    SubjectsTableModel& model() { return *model_; }
    QWidget* bigViewButton() const;

signals:
    // Any cell edit in progress has been committed before this is sent.
    void exportRequested();
    void clearRequested();
    // The history of the tests and the teams was asked for; a cell edit in progress is committed.
    void historyRequested();
    // "Vista grande" was asked for, or asked to close.
    void bigViewRequested();
    // A row's stop button (table row number, 1 onwards), with the time stamp of the mouse
    // press that made the click (QInputEvent::timestamp), or 0 when no press made it.
    void rowButtonPressed(int row, quint64 pressedAt);
    // A name or code typed into a cell is now in the table.
    void cellCommitted(SubjectColumn column, int row);
    // "Volver a activar..." was chosen for this row; the table has done it.
    void rowReactivated(int row);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layOut();
    void showStopButton(int row);
    void preparePopup();
    void reactivateSelectedRow();

    SubjectsTable& table_;
    const TestRun& run_;
    SubjectsTableModel* model_;
    SubjectsGrid* grid_;
    QWidget* titleBar_;
    FlatButton* exportButton_;
    FlatButton* clearButton_;
    FlatButton* historyButton_;
    FlatButton* bigViewButton_;
    std::vector<FlatButton*> rowButtons_;
    QMenu* popup_;
    QAction* reactivate_;
};

}  // namespace korvel
