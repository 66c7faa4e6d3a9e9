/*
 * Renders one player's progress report into an in-memory PDF and returns its bytes, or an empty
 * array if the buffer or painter cannot start. Drawing moves down the page with a running y: the
 * edition title, then the subtitle, then the chart scaled into a fixed band, then a table with a
 * header row and one row per result. The layout unit is one 180th of the printable width.
 */
#include "PlayerProgressReport.h"

#include "ReportStyle.h"

#include "ExportDates.h"

#include <QBuffer>
#include <QGraphicsView>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace korvel {
namespace {


// Rounds to the given number of decimals and uses a comma for the decimal point, so 12.345 with
// one decimal gives "12,3"; a missing value gives an empty cell.
QString decimal(std::optional<double> value, int decimals)
{
    return value ? QString::number(*value, 'f', decimals).replace(QLatin1Char('.'), QLatin1Char(',')) : QString();
}

QString whole(std::optional<int> value)
{
    return value ? QString::number(*value) : QString();
}

}  // namespace

QByteArray playerProgressPdf(const std::string& editionTitle, const QString& player,
                             const std::vector<PlayerResult>& results, QGraphicsView& chart)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly)) {
        return {};
    }
    QPdfWriter writer(&buffer);
    setUpReportPage(writer);
    writer.setTitle(QString::fromStdString(editionTitle) + QStringLiteral(": ") + player);
    writer.setCreator(QString::fromStdString(editionTitle));
    QPainter painter;
    if (!painter.begin(&writer)) {
        return {};
    }
    // The painter's origin is the printable area's corner.
    const QRectF page(QPointF(0, 0), writer.pageLayout().paintRectPixels(kReportResolution).size());
    // The column widths below add up to 180, so the table spans the full printable width.
    const qreal unit = page.width() / 180.0;
    qreal y = 0;
    painter.setFont(reportFont(16, true));
    const qreal title = painter.fontMetrics().height();
    painter.drawText(QRectF(0, y, page.width(), title), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromStdString(editionTitle));
    y += title;
    painter.setFont(reportFont(12, true));
    painter.drawText(QRectF(0, y, page.width(), title), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Progreso de %1").arg(player));
    y += title + 3 * unit;

    const QRectF chartArea(0, y, page.width(), 90 * unit);
    // An empty source rectangle renders the whole scene, scaled to fit the band without being
    // stretched.
    chart.render(&painter, chartArea, QRect(), Qt::KeepAspectRatio);
    y = chartArea.bottom() + 5 * unit;

    const QStringList captions{QStringLiteral("Fecha"),     QStringLiteral("Tiempo"),    QStringLiteral("Periodos"),
                               QStringLiteral("Últ. periodo"), QStringLiteral("Dist. (m)"), QStringLiteral("V. aeróbica"),
                               QStringLiteral("VO2max")};
    const qreal widths[] = {28, 22, 22, 26, 26, 28, 28};
    painter.setFont(reportFont(8, false));
    const qreal line = painter.fontMetrics().height() * 1.2;
    const auto drawRow = [&](const QStringList& cells, bool bold) {
        painter.setFont(reportFont(8, bold));
        qreal x = 0;
        for (int c = 0; c < cells.size(); ++c) {
            const qreal width = widths[c] * unit;
            // Each cell is inset by one unit on both sides; the date column is aligned left and
            // every number column right.
            painter.drawText(QRectF(x + unit, y, width - 2 * unit, line),
                             (c == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter, cells[c]);
            x += width;
        }
        y += line;
    };
    drawRow(captions, true);
    painter.drawLine(QPointF(0, y), QPointF(page.width(), y));
    // The latest tests, as many as the page holds.
    const std::size_t fits = static_cast<std::size_t>(std::max(0.0, (page.bottom() - y) / line - 1));
    // Only the tail of the vector is drawn: with 30 results and room for 19, rows 11 to 29 are
    // printed.
    const std::size_t first = results.size() > fits ? results.size() - fits : 0;
    for (std::size_t i = first; i < results.size(); ++i) {
        const PlayerResult& result = results[i];
        drawRow({QString::fromStdString(exportDateText(result.startedAt)), QString::fromStdString(result.timeText),
                 whole(result.periodsCompleted), whole(result.lastCompletedPeriod), decimal(result.distance, 0),
                 decimal(result.aerobicSpeed, 1), decimal(result.vo2max, 3)},
                false);
    }
    // The PDF is finished only when the painter ends, so this must come before bytes is returned.
    painter.end();
    return bytes;
}

}  // namespace korvel
