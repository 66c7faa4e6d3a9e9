#pragma once

#include "HistoryServices.h"
#include "ReportFiles.h"
#include "TestHistory.h"

#include <QWidget>

class QPushButton;
class QTableView;

namespace korvel {

class HistoryListModel;

// The history's tests: the list, newest first, and what can be done with the one selected:
// open it, export it again, put it back into the table, delete it.
class TestsPage : public QWidget {
    Q_OBJECT

public:
    TestsPage(const HistoryServices& services, QWidget* parent = nullptr);

    QTableView* view() const { return view_; }
    // Reads the list again, keeping the selection on the same test where it is still there.
    void reload();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // A test went back into the table: the dialog has done its part.
    void testRestored();

private:
    const TestSummary* selectedTest() const;
    void updateButtons();
    void openSelected();
    void exportSelected();
    void restoreSelected();
    void deleteSelected();
    void saveReport(ReportFile file);
    void printSelected();

    const HistoryServices& services_;
    TestHistory history_;
    HistoryListModel* model_ = nullptr;
    QTableView* view_ = nullptr;
    QPushButton* openButton_ = nullptr;
    QPushButton* exportButton_ = nullptr;
    QPushButton* restoreButton_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
    QPushButton* pdfButton_ = nullptr;
    QPushButton* printButton_ = nullptr;
    QPushButton* workbookButton_ = nullptr;
};

}  // namespace korvel
