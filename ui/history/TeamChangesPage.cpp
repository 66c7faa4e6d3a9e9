/*
 * Lists each player from PlayerProgress's latest changes, with their latest result beside their
 * previous one and the differences in distance and speed. reload() rebuilds the whole table from
 * the journal each time; until then the table is empty.
 */
#include "TeamChangesPage.h"

#include "ExportDates.h"
#include "ProgressTexts.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace korvel {
namespace {

std::optional<double> difference(std::optional<double> now, std::optional<double> before)
{
    // A change needs both results. When either is missing the difference is none and shows as the
    // dash.
    if (!now || !before) {
        return std::nullopt;
    }
    return *now - *before;
}

// "+40", "-0,6", "0": the sign tells the way.
QString changeText(std::optional<double> change, int decimals)
{
    const QString text = decimalText(change, decimals);
    // Only positive changes get a sign added, since decimalText already writes a minus for
    // negatives: 40 gives "+40", -0.6 gives "-0,6" and zero stays "0".
    return change && *change > 0 ? QLatin1Char('+') + text : text;
}

}  // namespace

TeamChangesPage::TeamChangesPage(const HistoryServices& services, QWidget* parent)
    : QWidget(parent), progress_(services.journal, services.profile)
{
    table_ = new QTableWidget(0, 9, this);
    table_->setObjectName(QStringLiteral("teamChangesTable"));
    table_->setHorizontalHeaderLabels(
        {QStringLiteral("Sujeto"), QStringLiteral("Cod."), QStringLiteral("Fecha"), QStringLiteral("Distancia (m)"),
         QStringLiteral("Vel. aeróbica máx. (Km/h)"), QStringLiteral("Prueba anterior"),
         QStringLiteral("Distancia anterior (m)"), QStringLiteral("Cambio (m)"), QStringLiteral("Cambio (Km/h)")});
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->verticalHeader()->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
}

void TeamChangesPage::reload()
{
    const std::vector<PlayerChange> changes = progress_.latestChanges();
    // Setting the row count first lets the loop fill every row in place, and rows from an earlier
    // reload beyond the new count are dropped.
    table_->setRowCount(static_cast<int>(changes.size()));
    for (std::size_t i = 0; i < changes.size(); ++i) {
        const PlayerChange& change = changes[i];
        const std::optional<PlayerResult>& previous = change.previous;
        // A player with no previous result gets dashes in the previous date, the previous distance
        // and both change columns, while their latest figures still show.
        const QStringList cells{
            QString::fromStdString(change.player.name),
            QString::fromStdString(change.player.code),
            QString::fromStdString(exportDateText(change.latest.startedAt)),
            decimalText(change.latest.distance, 0),
            decimalText(change.latest.aerobicSpeed, 1),
            previous ? QString::fromStdString(exportDateText(previous->startedAt)) : QStringLiteral("—"),
            decimalText(previous ? previous->distance : std::nullopt, 0),
            changeText(difference(change.latest.distance, previous ? previous->distance : std::nullopt), 0),
            changeText(difference(change.latest.aerobicSpeed, previous ? previous->aerobicSpeed : std::nullopt), 1)};
        for (int c = 0; c < cells.size(); ++c) {
            table_->setItem(static_cast<int>(i), c, new QTableWidgetItem(cells[c]));
        }
    }
    table_->resizeColumnsToContents();
}

}  // namespace korvel
