/*
 * Turns a kept test's summary into the Spanish texts that the history's lists, dialogs and
 * questions show. Dates and times use the export's own formatting, so the history and the exported
 * files write them alike, and missing values become a dash.
 */
#include "HistoryTexts.h"

#include "ExportDates.h"
#include "TestReport.h"

#include <cmath>

namespace korvel {

QString testDateText(const TestSummary& test)
{
    return QString::fromStdString(exportDateText(test.startedAt));
}

QString testTimeText(const TestSummary& test)
{
    return QString::fromStdString(exportTimeText(test.startedAt));
}

QString testModeText(TestMode mode)
{
    return QString::fromStdString(testModeName(mode));
}

QString initialPeriodText(const TestSummary& test)
{
    return QStringLiteral("%1 (%2 km/h)").arg(test.initialPeriod).arg(QString::fromStdString(test.initialSpeedText));
}

QString warmUpText(const TestSummary& test)
{
    if (!test.warmUp) {
        return QStringLiteral("—");
    }
    // warmUp is an optional bool: unset means not recorded and shows the dash, which is kept apart
    // from a recorded "No".
    return *test.warmUp ? QStringLiteral("Sí") : QStringLiteral("No");
}

QString distanceText(std::optional<double> metres)
{
    if (!metres) {
        return QStringLiteral("—");
    }
    // Whole metres print without decimals, so 1090.0 gives "1090"; anything else gets one decimal
    // with a comma, so 1090.46 gives "1090,5".
    const double whole = std::floor(*metres);
    const QString number = *metres == whole ? QString::number(static_cast<long long>(whole))
                                            : QString::number(*metres, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(','));
    return number + QStringLiteral(" m");
}

QString testStateText(const TestSummary& test)
{
    // A test with no end time is still running, and that is reported before hidden or interrupted.
    if (!test.endedAt) {
        return QStringLiteral("En curso");
    }
    if (test.hidden) {
        return QStringLiteral("Oculta");
    }
    return test.interrupted ? QStringLiteral("Interrumpida") : QString();
}

QString testReference(const TestSummary& test)
{
    return QStringLiteral("la prueba del %1 a las %2").arg(testDateText(test), testTimeText(test));
}

}  // namespace korvel
