#include "QtRunTicks.h"

#include "MillisecondClock.h"

#include <QCoreApplication>
#include <QEvent>

#include <algorithm>

namespace korvel {
namespace {

void deliver(const std::function<void()>& tick)
{
    tick();
    // What the tick changed is drawn now, not after the events queued before it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

void setUp(QTimer& timer, int intervalMs, const std::function<void()>& tick)
{
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(intervalMs);
    QObject::connect(&timer, &QTimer::timeout, &timer, [&tick] { deliver(tick); });
}

// A timer already running keeps its rhythm.
void keep(QTimer& timer, bool on)
{
    if (on && !timer.isActive()) {
        timer.start();
    } else if (!on) {
        timer.stop();
    }
}

}  // namespace

QtRunTicks::QtRunTicks(MillisecondClock& clock, std::function<void()> station, std::function<void()> recovery,
                       std::function<void()> chrono, QObject* parent)
    : QObject(parent), clock_(clock), stationTick_(std::move(station)), recoveryTick_(std::move(recovery)),
      chronoTick_(std::move(chrono))
{
    setUp(station_, kStationMs, stationTick_);
    setUp(recovery_, kRecoveryMs, recoveryTick_);
    setUp(chrono_, kChronoMs, chronoTick_);
    prompt_.setSingleShot(true);
    prompt_.setTimerType(Qt::PreciseTimer);
    connect(&prompt_, &QTimer::timeout, this, &QtRunTicks::onPrompt);
}

void QtRunTicks::promptAt(std::uint32_t ms)
{
    // The clock counts whole milliseconds and the timer fires no sooner than asked: the tick
    // reads a time at or past `ms`.
    const auto wait = static_cast<std::int32_t>(ms - clock_.nowMs());
    prompt_.start(std::max(0, wait));
}

void QtRunTicks::onPrompt()
{
    if (station_.isActive()) {
        deliver(stationTick_);
    } else if (recovery_.isActive()) {
        deliver(recoveryTick_);
    }
}

void QtRunTicks::switchTicks(TickSet ticks)
{
    keep(station_, ticks.station);
    keep(recovery_, ticks.recovery);
    keep(chrono_, ticks.chrono);
}

TickSet QtRunTicks::running() const
{
    return {.station = station_.isActive(), .recovery = recovery_.isActive(), .chrono = chrono_.isActive()};
}

}  // namespace korvel
