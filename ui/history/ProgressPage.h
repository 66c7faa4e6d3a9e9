#pragma once

#include "HistoryServices.h"
#include "PlayerProgress.h"

#include <QWidget>

class QChartView;
class QComboBox;
class QTableWidget;

namespace korvel {

// A player's results over the season: a table of every test and a chart of the maximal
// aerobic speed and the distance over time, which "Informe PDF..." writes as a PDF page.
class ProgressPage : public QWidget {
    Q_OBJECT

public:
    explicit ProgressPage(const HistoryServices& services, QWidget* parent = nullptr);

    QComboBox* playerList() const { return players_; }
    QTableWidget* table() const { return table_; }
    QChartView* chart() const { return chart_; }

    // Reads the players (the history may have changed); the page is empty until then.
    void reload();
    // Shows the player with this key; the first player when it is not known.
    void showPlayer(const std::string& key);

private:
    void showSelected();
    void saveReport();

    const HistoryServices& services_;
    PlayerProgress progress_;  // the players as the last reload() read them
    std::vector<KnownPlayer> known_;
    QComboBox* players_ = nullptr;
    QTableWidget* table_ = nullptr;
    QChartView* chart_ = nullptr;
    std::vector<PlayerResult> shown_;
};

}  // namespace korvel
