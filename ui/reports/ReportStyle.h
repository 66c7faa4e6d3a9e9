#pragma once

#include <QFont>

class QPdfWriter;

namespace korvel {

// The reports' typeface at a size in points, whatever the device's resolution.
QFont reportFont(qreal points, bool bold);

// The reports' PDF page: A4 with 15 mm margins, drawn at kReportResolution dots per inch.
constexpr int kReportResolution = 300;
void setUpReportPage(QPdfWriter& writer);

}  // namespace korvel
