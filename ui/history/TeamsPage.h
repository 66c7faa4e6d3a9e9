#pragma once

#include "HistoryServices.h"
#include "TeamStore.h"

#include <QWidget>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace korvel {

// The teams: save the table's names and codes under a name, load a team into the table,
// delete a team.
class TeamsPage : public QWidget {
    Q_OBJECT

public:
    TeamsPage(const HistoryServices& services, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // A team went into the table: the dialog has done its part.
    void teamLoaded();

private:
    void reload();
    const Team* selectedTeam() const;
    void updateButtons();
    void saveTable();
    void loadSelected();
    void deleteSelected();

    const HistoryServices& services_;
    TeamStore store_;
    std::vector<Team> teams_;
    QListWidget* list_ = nullptr;
    QLineEdit* nameField_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QPushButton* loadButton_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
};

}  // namespace korvel
