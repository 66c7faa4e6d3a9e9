/*
 * Holds the reports' shared look: a Liberation Sans font by point size and weight, and an A4 PDF
 * page with 15 mm margins at kReportResolution dots per inch.
 */
#include "ReportStyle.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

namespace korvel {

QFont reportFont(qreal points, bool bold)
{
    QFont chosen(QStringLiteral("Liberation Sans"));
    chosen.setPointSizeF(points);
    chosen.setBold(bold);
    return chosen;
}

void setUpReportPage(QPdfWriter& writer)
{
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    writer.setResolution(kReportResolution);
}

}  // namespace korvel
