#pragma once

#include "PlayerProgress.h"

#include <QByteArray>
#include <QString>

#include <string>
#include <vector>

class QGraphicsView;

namespace korvel {

// A player's progress as a one-page A4 PDF: the edition and the player, the chart as the view
// shows it, and the table of every test. An empty array when Qt could not make one.
QByteArray playerProgressPdf(const std::string& editionTitle, const QString& player,
                             const std::vector<PlayerResult>& results, QGraphicsView& chart);

}  // namespace korvel
