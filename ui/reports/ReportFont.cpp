/*
 * Builds the reports' Liberation Sans font at a given point size and weight.
 */
#include "ReportFont.h"

namespace korvel {

QFont reportFont(qreal points, bool bold)
{
    QFont chosen(QStringLiteral("Liberation Sans"));
    chosen.setPointSizeF(points);
    chosen.setBold(bold);
    return chosen;
}

}  // namespace korvel
