/*
 * Shows one player's results across the history: a combo of known players, a table of each result,
 * a chart of maximal aerobic speed and distance against the test date, and a PDF report. reload()
 * reads the players from PlayerProgress and keeps the selection by player key. showPlayer()
 * selects a player without firing the combo's signal, then showSelected() rebuilds the table,
 * replaces the chart and keeps the results in shown_ for saveReport(). Until reload() runs, known_
 * is empty and the page shows nothing.
 */
#include "ProgressPage.h"

#include "ExportDates.h"
#include "ExportMessages.h"
#include "ExportWriter.h"
#include "PlayerProgressReport.h"
#include "ProgressTexts.h"
#include "ReportFiles.h"
#include "ResultsDialogs.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QScatterSeries>
#include <QTableWidget>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace korvel {
namespace {

// The wall-clock reading as a local QDateTime, which the chart's time axis shows as it is.
QDateTime chartTime(LocalTime at)
{
    using namespace std::chrono;
    // The local time is split into its day and the time since midnight, so the QDateTime carries
    // the same calendar fields with no time zone conversion. Seconds and milliseconds are dropped.
    const local_days day = floor<days>(at);
    const year_month_day date(day);
    const hh_mm_ss<milliseconds> time(at - day);
    return QDateTime(QDate(static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
                           static_cast<int>(static_cast<unsigned>(date.day()))),
                     QTime(static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count())));
}

// The axis spans the series' values with a margin on either side.
void padRange(QValueAxis& axis, const QLineSeries& series, double margin)
{
    if (series.count() == 0) {
        return;
    }
    // Starting from the first point rather than from a fixed value keeps low and high inside the
    // data.
    double low = series.at(0).y();
    double high = low;
    for (const QPointF& point : series.points()) {
        low = std::min(low, point.y());
        high = std::max(high, point.y());
    }
    // Both ends are pushed out by one margin, then rounded outward to a multiple of it, and the
    // low end never goes below zero. With margin 100 and every distance 1090, low is
    // floor(990/100)*100 = 900 and high is ceil(1190/100)*100 = 1200, so a single value still gets
    // a band.
    axis.setRange(std::max(0.0, std::floor((low - margin) / margin) * margin), std::ceil((high + margin) / margin) * margin);
}

// Counts that were not recorded show the same dash as decimalText.
QString optionalNumber(std::optional<int> value)
{
    return value ? QString::number(*value) : QStringLiteral("—");
}

}  // namespace

ProgressPage::ProgressPage(const HistoryServices& services, QWidget* parent)
    : QWidget(parent), services_(services), progress_(services.journal, services.profile)
{
    players_ = new QComboBox(this);
    players_->setObjectName(QStringLiteral("playerList"));
    auto* playerLabel = new QLabel(QStringLiteral("&Jugador:"), this);
    playerLabel->setBuddy(players_);

    table_ = new QTableWidget(0, 7, this);
    table_->setObjectName(QStringLiteral("progressTable"));
    table_->setHorizontalHeaderLabels({QStringLiteral("Fecha"), QStringLiteral("Tiempo (mm:ss)"),
                                       QStringLiteral("Periodos complet."), QStringLiteral("Último periodo"),
                                       QStringLiteral("Distancia (m)"), QStringLiteral("Vel. aeróbica máx. (Km/h)"),
                                       QStringLiteral("VO2max (ml/kg/min)")});
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->verticalHeader()->hide();
    // Sized on the first rows only, as the history's list is.
    table_->horizontalHeader()->setResizeContentsPrecision(64);

    chart_ = new QChartView(this);
    chart_->setObjectName(QStringLiteral("progressChart"));
    chart_->setRenderHint(QPainter::Antialiasing);
    chart_->setMinimumHeight(200);

    auto* layout = new QVBoxLayout(this);
    auto* pdfButton = new QPushButton(QStringLiteral("Informe PD&F..."), this);
    pdfButton->setObjectName(QStringLiteral("progressPdfButton"));
    pdfButton->setAutoDefault(false);
    connect(pdfButton, &QPushButton::clicked, this, &ProgressPage::saveReport);
    auto* top = new QHBoxLayout;
    top->addWidget(playerLabel);
    top->addWidget(players_, 1);
    top->addWidget(pdfButton);
    layout->addLayout(top);
    layout->addWidget(table_, 1);
    layout->addWidget(chart_, 2);

    // Changing the player rebuilds the table and chart. reload() and showPlayer() block this
    // signal and call showSelected() themselves, so the rebuild runs once.
    connect(players_, &QComboBox::currentIndexChanged, this, &ProgressPage::showSelected);
}

void ProgressPage::reload()
{
    // The current player's key is read before known_ is replaced, because the combo's index refers
    // to the old list. An empty key is used when nothing was selected.
    const int index = players_->currentIndex();
    const std::string key = index >= 0 && index < static_cast<int>(known_.size())
                                ? known_[static_cast<std::size_t>(index)].key
                                : std::string();
    known_ = progress_.players();
    // Blocking signals while the combo is cleared and refilled keeps showSelected() from running
    // on each intermediate index.
    const QSignalBlocker blocker(players_);
    players_->clear();
    for (const KnownPlayer& player : known_) {
        QString text = QString::fromStdString(player.name);
        if (!player.code.empty()) {
            text += QStringLiteral(" (%1)").arg(QString::fromStdString(player.code));
        }
        players_->addItem(text);
    }
    showPlayer(key);
}

void ProgressPage::showPlayer(const std::string& key)
{
    const auto found = std::find_if(known_.begin(), known_.end(), [&](const KnownPlayer& p) { return p.key == key; });
    // An unknown key, including an empty one, falls back to the first player. With no players the
    // index is -1 and the page is cleared.
    const int index = found == known_.end() ? (known_.empty() ? -1 : 0) : static_cast<int>(found - known_.begin());
    {
        const QSignalBlocker blocker(players_);
        players_->setCurrentIndex(index);
    }
    showSelected();
}

void ProgressPage::showSelected()
{
    const int index = players_->currentIndex();
    // An index outside known_, as when there are no players, gives an empty list. That empties the
    // table and leaves a chart with no points.
    const std::vector<PlayerResult> results = index >= 0 && index < static_cast<int>(known_.size())
                                                  ? progress_.progress(known_[static_cast<std::size_t>(index)].key)
                                                  : std::vector<PlayerResult>();
    // Kept so that saveReport() writes the same results the table and chart show.
    shown_ = results;
    table_->setRowCount(static_cast<int>(results.size()));
    // New series are made on each call and go into a new chart, which owns them once they are
    // added.
    auto* speed = new QLineSeries;
    speed->setName(QStringLiteral("Vel. aeróbica máx. (Km/h)"));
    speed->setPointsVisible(true);
    auto* distance = new QLineSeries;
    distance->setName(QStringLiteral("Distancia (m)"));
    distance->setPointsVisible(true);
    for (std::size_t i = 0; i < results.size(); ++i) {
        const PlayerResult& result = results[i];
        const QStringList cells{QString::fromStdString(exportDateText(result.startedAt)),
                                QString::fromStdString(result.timeText),
                                optionalNumber(result.periodsCompleted),
                                optionalNumber(result.lastCompletedPeriod),
                                decimalText(result.distance, 0),
                                decimalText(result.aerobicSpeed, 1),
                                decimalText(result.vo2max, 3)};
        for (int c = 0; c < cells.size(); ++c) {
            table_->setItem(static_cast<int>(i), c, new QTableWidgetItem(cells[c]));
        }
        // Points are placed by the test's local time in milliseconds. A result missing speed or
        // distance leaves a gap in that series, while the table still lists it with a dash.
        const qreal x = static_cast<qreal>(chartTime(result.startedAt).toMSecsSinceEpoch());
        if (result.aerobicSpeed) {
            speed->append(x, *result.aerobicSpeed);
        }
        if (result.distance) {
            distance->append(x, *result.distance);
        }
    }
    table_->resizeColumnsToContents();

    auto* chart = new QChart;
    // The title is the combo's text, a name plus any code, or a fixed text when no player is
    // selected.
    chart->setTitle(index >= 0 ? players_->currentText() : QStringLiteral("Sin jugadores"));
    chart->addSeries(speed);
    chart->addSeries(distance);
    auto* time = new QDateTimeAxis;
    time->setFormat(QStringLiteral("dd/MM/yy"));
    chart->addAxis(time, Qt::AlignBottom);
    auto* speedAxis = new QValueAxis;
    speedAxis->setTitleText(QStringLiteral("Km/h"));
    speedAxis->setLabelFormat(QStringLiteral("%.1f"));
    chart->addAxis(speedAxis, Qt::AlignLeft);
    auto* distanceAxis = new QValueAxis;
    distanceAxis->setTitleText(QStringLiteral("m"));
    distanceAxis->setLabelFormat(QStringLiteral("%d"));
    chart->addAxis(distanceAxis, Qt::AlignRight);
    for (QLineSeries* series : {speed, distance}) {
        series->attachAxis(time);
    }
    speed->attachAxis(speedAxis);
    distance->attachAxis(distanceAxis);
    if (!results.empty()) {
        // One test alone still gets a day on either side, and a value that never changed a
        // band around it, so that every point shows.
        time->setRange(chartTime(results.front().startedAt).addDays(-1), chartTime(results.back().startedAt).addDays(1));
        padRange(*speedAxis, *speed, 1.0);
        padRange(*distanceAxis, *distance, 100.0);
    }
    // The old chart is deleted only after the new one is set, so the view never holds a deleted
    // chart.
    QChart* old = chart_->chart();
    chart_->setChart(chart);
    delete old;
}

void ProgressPage::saveReport()
{
    // Nothing is written when there are no players or the selected player has no results.
    if (shown_.empty()) {
        return;
    }
    const std::string title = services_.profile.editionTitle;
    const QString player = players_->currentText();
    // The PDF is drawn with the chart view as it is on screen. An empty result means it could not
    // be prepared, and this is reported before any path is asked for.
    const QByteArray pdf = playerProgressPdf(title, player, shown_, *chart_);
    if (pdf.isEmpty()) {
        services_.dialogs.playAlert();
        services_.dialogs.showWarning(kExportFailureTitle, "No se ha podido preparar el informe del jugador.");
        return;
    }
    const std::optional<std::string> path = services_.dialogs.askSavePath(
        progressSaveRequest(services_.baseDirectory(), title, shown_.back().name));
    if (!path) {
        return;
    }
    const ExportWriteResult result = services_.writer.write(*path, pdf.toStdString());
    // A failed write is reported with the path and the reason, and the button can be used again.
    if (!result.written) {
        services_.dialogs.playAlert();
        services_.dialogs.showWarning(kExportFailureTitle, exportFailureText(title, *path, result.failureReason));
    }
}

}  // namespace korvel
