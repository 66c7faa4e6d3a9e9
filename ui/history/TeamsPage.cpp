/*
 * Lets the operator keep the results table's names as named teams in TeamStore, load a team back
 * into the table, and delete one. teams_ is the list as last read from the store, and the list
 * widget's rows match it by index. Saving and deleting therefore call reload(), which rereads the
 * store and refills the list. Loading goes through the dialog's loadTeam service and announces
 * success with teamLoaded().
 */
#include "TeamsPage.h"

#include "PlayerIdentity.h"
#include "ResultsDialogs.h"
#include "TeamTable.h"
#include "WallClock.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QKeyEvent>

namespace korvel {
namespace {

constexpr char kTeamsTitle[] = "Equipos";

QPushButton* makeButton(const char* name, const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

}  // namespace

TeamsPage::TeamsPage(const HistoryServices& services, QWidget* parent)
    : QWidget(parent), services_(services), store_(services.journal)
{
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("teamList"));
    nameField_ = new QLineEdit(this);
    nameField_->setObjectName(QStringLiteral("teamNameField"));
    nameField_->setMaxLength(60);
    auto* nameLabel = new QLabel(QStringLiteral("&Nombre del equipo:"), this);
    nameLabel->setBuddy(nameField_);
    saveButton_ = makeButton("saveTeamButton", QStringLiteral("&Guardar la tabla como equipo"), this);
    loadButton_ = makeButton("loadTeamButton", QStringLiteral("&Cargar en la tabla"), this);
    deleteButton_ = makeButton("deleteTeamButton", QStringLiteral("Eliminar e&quipo..."), this);

    auto* layout = new QGridLayout(this);
    layout->addWidget(list_, 0, 0, 4, 1);
    layout->addWidget(loadButton_, 0, 1);
    layout->addWidget(deleteButton_, 1, 1);
    layout->addWidget(nameLabel, 4, 0, 1, 2);
    layout->addWidget(nameField_, 5, 0);
    layout->addWidget(saveButton_, 5, 1);
    layout->setRowStretch(3, 1);

    // The button states follow the current row. Activating an item loads it, just like the load
    // button.
    connect(list_, &QListWidget::currentRowChanged, this, &TeamsPage::updateButtons);
    connect(list_, &QListWidget::itemActivated, this, &TeamsPage::loadSelected);
    connect(loadButton_, &QPushButton::clicked, this, &TeamsPage::loadSelected);
    connect(deleteButton_, &QPushButton::clicked, this, &TeamsPage::deleteSelected);
    connect(saveButton_, &QPushButton::clicked, this, &TeamsPage::saveTable);
    connect(nameField_, &QLineEdit::returnPressed, this, &TeamsPage::saveTable);
    list_->installEventFilter(this);
    reload();
}

bool TeamsPage::eventFilter(QObject* watched, QEvent* event)
{
    // Delete in the list deletes the selected team, after the question.
    if (watched == list_ && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Delete)) {
        deleteSelected();
        // Returning true consumes the key so the list does not handle it as well.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TeamsPage::reload()
{
    teams_ = store_.teams();
    list_->clear();
    for (const Team& team : teams_) {
        list_->addItem(QStringLiteral("%1 (%2)").arg(QString::fromStdString(team.name)).arg(team.members.size()));
    }
    // The first team is selected after every reload, so a selection made before saving or deleting
    // is not kept.
    if (!teams_.empty()) {
        list_->setCurrentRow(0);
    }
    updateButtons();
}

const Team* TeamsPage::selectedTeam() const
{
    const int row = list_->currentRow();
    // The row is checked against teams_ because the list can be empty or have no current row,
    // which is -1.
    return row >= 0 && row < static_cast<int>(teams_.size()) ? &teams_[static_cast<std::size_t>(row)] : nullptr;
}

void TeamsPage::updateButtons()
{
    loadButton_->setEnabled(selectedTeam() != nullptr);
    deleteButton_->setEnabled(selectedTeam() != nullptr);
}

void TeamsPage::saveTable()
{
    // The name is trimmed before saving. The check below uses foldedName, so a name that folds to
    // nothing counts as missing.
    const std::string name = nameField_->text().trimmed().toStdString();
    const std::vector<TeamMember> members = teamFromTable(services_.table);
    if (foldedName(name).empty() || members.empty()) {
        services_.dialogs.playAlert();
        // When both the name and the members are missing, the empty table is reported.
        services_.dialogs.showWarning(kTeamsTitle, members.empty()
                                                       ? "La Tabla de resultados no tiene ningún nombre que guardar."
                                                       : "Escriba el nombre del equipo.");
        return;
    }
    // Names are compared after folding, so two names that differ only in what foldedName removes
    // count as the same team. Declining the replacement stops the save.
    for (const Team& team : teams_) {
        if (foldedName(team.name) == foldedName(name)) {
            services_.dialogs.playAlert();
            if (!services_.dialogs.askYesNo(kTeamsTitle, "Ya existe el equipo \"" + team.name + "\". ¿Desea reemplazarlo?")) {
                return;
            }
        }
    }
    // The store gets the trimmed name as typed and the current local time.
    if (!store_.save(name, members, services_.wallClock.localNow())) {
        services_.dialogs.playAlert();
        services_.dialogs.showWarning(kTeamsTitle, "No se ha podido guardar el equipo.");
        return;
    }
    // The name field is cleared only after a successful save, so on failure the operator keeps
    // what they typed.
    nameField_->clear();
    reload();
}

void TeamsPage::loadSelected()
{
    const Team* team = selectedTeam();
    if (team == nullptr) {
        return;
    }
    // A running test's table cannot be replaced, so loading is refused before loadTeam would ask
    // its clearing question.
    if (services_.testRunning()) {
        services_.dialogs.playAlert();
        services_.dialogs.showWarning(kTeamsTitle, "No se puede cargar un equipo mientras se realiza una prueba.");
        return;
    }
    // loadTeam returns false when the operator keeps the table, so teamLoaded() is emitted only
    // when the members went in.
    if (services_.loadTeam(team->members)) {
        emit teamLoaded();
    }
}

void TeamsPage::deleteSelected()
{
    const Team* team = selectedTeam();
    if (team == nullptr) {
        return;
    }
    services_.dialogs.playAlert();
    if (services_.dialogs.askYesNo(kTeamsTitle, "¿Desea eliminar el equipo \"" + team->name + "\"?")) {
        // The team is removed by id, and reload() then rereads the store.
        store_.remove(team->id);
        reload();
    }
}

}  // namespace korvel
