#pragma once

#include "HistoryServices.h"
#include "PlayerProgress.h"

#include <QWidget>

class QTableWidget;

namespace korvel {

// Everyone in the latest test with a result: that result beside their previous one, with
// the change.
class TeamChangesPage : public QWidget {
    Q_OBJECT

public:
    explicit TeamChangesPage(const HistoryServices& services, QWidget* parent = nullptr);

    QTableWidget* table() const { return table_; }
    // Reads the history; the page is empty until then.
    void reload();

private:
    PlayerProgress progress_;
    QTableWidget* table_ = nullptr;
};

}  // namespace korvel
