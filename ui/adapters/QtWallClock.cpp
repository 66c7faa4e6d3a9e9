/*
 * Reads Qt's current local date and time and turns it into the run's LocalTime, as a local day
 * plus milliseconds since midnight.
 */
#include "QtWallClock.h"

namespace korvel {

LocalTime QtWallClock::localNow()
{
    return toLocalTime(QDateTime::currentDateTime());
}

LocalTime toLocalTime(const QDateTime& local)
{
    const QDate date = local.date();
    const std::chrono::local_days day{std::chrono::year{date.year()} / date.month() / date.day()};
    return day + std::chrono::milliseconds{local.time().msecsSinceStartOfDay()};
}

}  // namespace korvel
