#pragma once

#include "TestReport.h"

#include <QByteArray>
#include <QRectF>

class QPainter;

namespace korvel {

// Draws a test's report on one page: the edition, the test's details, the table of its
// players and a bar chart of the last period each completed. The page is the painter's area
// to fill, in its device's pixels, from the painter's origin.
void paintTestReport(QPainter& painter, const QRectF& page, const TestReport& report);

// The report as a one-page A4 PDF document, or an empty array when Qt could not make one.
QByteArray testReportPdf(const TestReport& report);

}  // namespace korvel
