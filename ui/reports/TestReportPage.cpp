/*
 * Draws one test's report with QPainter and wraps it in an A4 PDF. The unnamed helpers turn
 * optional values into text, empty when absent, so a missing result leaves a blank cell.
 * paintTestReport works down the page, keeping y as the top of the next item and moving it past
 * each title, detail line, table row, footnote and chart label. testReportPdf points a QPdfWriter
 * at a memory buffer and hands paintTestReport the printable area.
 */
#include "TestReportPage.h"

#include "ReportStyle.h"

#include "ExportDates.h"

#include <QBuffer>
#include <QFont>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace korvel {
namespace {


QString text(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

// Fixed decimals with a decimal comma, e.g. 10.5 with one decimal gives "10,5".
QString number(std::optional<double> value, int decimals)
{
    return value ? QString::number(*value, 'f', decimals).replace(QLatin1Char('.'), QLatin1Char(',')) : QString();
}

QString whole(std::optional<int> value)
{
    return value ? QString::number(*value) : QString();
}

// Minutes and seconds, each padded to two digits: 125 gives "02:05". Minutes do not wrap into
// hours, so 6000 gives "100:00".
QString duration(std::optional<int> seconds)
{
    return seconds ? QStringLiteral("%1:%2").arg(*seconds / 60, 2, 10, QLatin1Char('0')).arg(*seconds % 60, 2, 10, QLatin1Char('0'))
                   : QString();
}

}  // namespace

void paintTestReport(QPainter& painter, const QRectF& page, const TestReport& report)
{
    // Saved here and restored at the end, so the caller's painter state is left as it was.
    painter.save();
    const qreal unit = page.width() / 180.0;  // a millimetre of an A4 page's printable width
    qreal y = page.top();

    painter.setFont(reportFont(16, true));
    const qreal titleHeight = painter.fontMetrics().height();
    painter.drawText(QRectF(page.left(), y, page.width(), titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     text(report.editionTitle));
    y += titleHeight + 2 * unit;

    const TestSummary& test = report.test;
    painter.setFont(reportFont(10, false));
    // One line's height, taken from the 10-point font, serves every later row and label too, the
    // 8- and 11-point ones included.
    const qreal line = painter.fontMetrics().height() * 1.2;
    const QStringList details{
        QStringLiteral("Fecha: %1    Hora: %2").arg(text(exportDateText(test.startedAt)), text(exportTimeText(test.startedAt))),
        QStringLiteral("Modo: %1    Periodo inicial: %2 (%3 Km/h)    Calentamiento: %4")
            .arg(text(testModeName(test.mode)))
            .arg(test.initialPeriod)
            .arg(text(test.initialSpeedText),
                 !test.warmUp ? QStringLiteral("—") : (*test.warmUp ? QStringLiteral("Sí") : QStringLiteral("No")))};
    for (const QString& detail : details) {
        painter.drawText(QRectF(page.left(), y, page.width(), line), Qt::AlignLeft | Qt::AlignVCenter, detail);
        y += line;
    }
    y += 3 * unit;

    // The table: one line of captions, one per player.
    QStringList captions{QStringLiteral("Nº"),       QStringLiteral("Sujeto"),    QStringLiteral("Cod."),
                         QStringLiteral("Tiempo"),   QStringLiteral("Periodos"),  QStringLiteral("Últ. periodo"),
                         QStringLiteral("Dist. (m)"), QStringLiteral("Vel. máx."), QStringLiteral("V. aeróbica")};
    // Column widths in units, matched to the captions by index, so a row must never have more
    // cells than there are widths. They add up to 167, or 166 with VO2max, within the 180 units
    // across.
    std::vector<qreal> widths{8, 40, 12, 14, 17, 19, 19, 18, 20};
    if (report.hasVo2Max) {
        captions << QStringLiteral("VO2max");
        widths = {8, 33, 11, 13, 16, 18, 17, 16, 18, 16};
    }
    // Each cell is inset by one unit on both sides and its text elided to fit; only the name
    // column aligns left. The row then moves y down one line.
    const auto drawRow = [&](const QStringList& cells, bool bold) {
        painter.setFont(reportFont(8, bold));
        qreal x = page.left();
        for (int c = 0; c < cells.size(); ++c) {
            const qreal width = widths[static_cast<std::size_t>(c)] * unit;
            painter.drawText(QRectF(x + unit, y, width - 2 * unit, line),
                             (c == 1 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter,
                             painter.fontMetrics().elidedText(cells[c], Qt::ElideRight, static_cast<int>(width - 2 * unit)));
            x += width;
        }
        y += line;
    };
    drawRow(captions, true);
    painter.drawLine(QPointF(page.left(), y), QPointF(page.right(), y));
    for (const ReportLine& player : report.lines) {
        QStringList cells{whole(player.number), text(player.name), text(player.code), duration(player.seconds),
                          whole(player.periodsCompleted), whole(player.lastCompletedPeriod), number(player.distance, 0),
                          number(player.maxSpeed, 1), number(player.aerobicSpeed, 1)};
        if (report.hasVo2Max) {
            cells << number(player.vo2max, 3);
        }
        drawRow(cells, false);
    }
    painter.setFont(reportFont(8, false));
    painter.drawText(QRectF(page.left(), y, page.width(), line), Qt::AlignLeft | Qt::AlignVCenter,
                     report.hasVo2Max ? QStringLiteral("Velocidades en Km/h; VO2max en ml/kg/min.")
                                      : QStringLiteral("Velocidades en Km/h."));
    y += line + 5 * unit;

    // The bar chart of the last completed periods, one bar per player, in table order.
    painter.setFont(reportFont(11, true));
    painter.drawText(QRectF(page.left(), y, page.width(), line), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Último periodo completado"));
    y += line + 2 * unit;
    // The chart is at most 90 units tall but stops four lines above the page bottom, leaving room
    // for the two-line labels below the axis.
    const qreal chartBottom = std::min(page.bottom() - 4 * line, y + 90 * unit);
    // The highest last period, counted as 0 for a player with none and never below 1, so the bar
    // heights never divide by zero.
    const int highest = std::max(1, std::accumulate(report.lines.begin(), report.lines.end(), 1,
                                                    [](int best, const ReportLine& player) {
                                                        return std::max(best, player.lastCompletedPeriod.value_or(0));
                                                    }));
    // Each player gets an equal slot of the width; the floor of 1 only matters with no players,
    // when the loop draws nothing.
    const qreal barSpace = page.width() / std::max<qreal>(1, static_cast<qreal>(report.lines.size()));
    painter.setFont(reportFont(8, false));
    painter.drawLine(QPointF(page.left(), chartBottom), QPointF(page.right(), chartBottom));
    for (std::size_t i = 0; i < report.lines.size(); ++i) {
        const ReportLine& player = report.lines[i];
        const qreal left = page.left() + static_cast<qreal>(i) * barSpace;
        const int period = player.lastCompletedPeriod.value_or(0);
        // The highest period fills the chart less one line, kept for its number above the bar:
        // with 200 pixels from y to the axis and a line of 50, a period of 5 out of 10 is 75
        // pixels tall.
        const qreal height = (chartBottom - y - line) * period / highest;
        const QRectF bar(left + barSpace * 0.2, chartBottom - height, barSpace * 0.6, height);
        painter.fillRect(bar, QColor(60, 110, 180));
        painter.drawText(QRectF(left, bar.top() - line, barSpace, line), Qt::AlignHCenter | Qt::AlignBottom,
                         whole(player.lastCompletedPeriod));
        // Below the axis, the player's code, or the name when the code is empty, wrapped over two
        // lines.
        painter.drawText(QRectF(left, chartBottom, barSpace, 2 * line), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                         text(player.code.empty() ? player.name : player.code));
    }
    painter.restore();
}

QByteArray testReportPdf(const TestReport& report)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly)) {
        return {};
    }
    {
        // The writer lives in its own block, so it is gone before the bytes are returned.
        QPdfWriter writer(&buffer);
        // At 300 dpi the printable width of 180 mm comes to about 2126 pixels, which
        // paintTestReport splits into units of about 11.8 pixels.
        setUpReportPage(writer);
        writer.setTitle(QString::fromStdString(report.editionTitle + " " + exportDateText(report.test.startedAt)));
        writer.setCreator(QString::fromStdString(report.editionTitle));
        QPainter painter;
        // A painter that cannot start returns an empty array rather than a partial document.
        if (!painter.begin(&writer)) {
            return {};
        }
        // The painter's origin is the printable area's corner.
        paintTestReport(painter, QRectF(QPointF(0, 0), writer.pageLayout().paintRectPixels(kReportResolution).size()),
                        report);
        painter.end();
    }
    return bytes;
}

}  // namespace korvel
