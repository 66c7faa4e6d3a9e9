/*
 * Checks that QtRunTicks calls the station, recovery and chrono callbacks for just the ticks
 * switched on. It also checks that a prompt due at or before the clock's time ticks the running
 * station or recovery on the next event-loop pass, and that toLocalTime keeps a QDateTime's local
 * date and time to the millisecond. A StillClock fixes the time QtRunTicks reads. QTest::qWaitFor
 * or processEvents then pumps the event loop so the ticks can run.
 */
#include "MillisecondClock.h"
#include "QtRunTicks.h"
#include "QtWallClock.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace korvel {
namespace {

// Reports whatever `now` holds, so a test places prompt times relative to a clock that never moves
// on its own.
class StillClock : public MillisecondClock {
public:
    std::uint32_t nowMs() override { return now; }
    std::uint32_t now = 4'000'000'000u;
};

TEST(QtRunTicks, RunsExactlyTheTicksAskedFor)
{
    int station = 0;
    int recovery = 0;
    int chrono = 0;
    StillClock clock;
    // Each callback only counts its calls; the counters are read after the event loop has had a
    // chance to run them.
    QtRunTicks ticks(clock, [&] { ++station; }, [&] { ++recovery; }, [&] { ++chrono; });
    EXPECT_EQ(ticks.running(), TickSet{});

    const TickSet effort{.station = true, .recovery = false, .chrono = true};
    ticks.switchTicks(effort);
    EXPECT_EQ(ticks.running(), effort);
    // qWaitFor spins the event loop until both counters move or 2000 ms pass; recovery must stay
    // at zero because it was switched off.
    EXPECT_TRUE(QTest::qWaitFor([&] { return station > 0 && chrono > 0; }, 2000));
    EXPECT_EQ(recovery, 0);

    const TickSet rest{.station = false, .recovery = true, .chrono = true};
    ticks.switchTicks(rest);
    EXPECT_EQ(ticks.running(), rest);
    // Snapshot taken right after station is switched off: once recovery has ticked, station must
    // not have moved past this value.
    const int stationSoFar = station;
    EXPECT_TRUE(QTest::qWaitFor([&] { return recovery > 0; }, 2000));
    EXPECT_EQ(station, stationSoFar);

    ticks.switchTicks({});
    EXPECT_EQ(ticks.running(), TickSet{});
}

// A prompt due now ticks on the next pass of the event loop, long before the first periodic
// tick 10 ms or more on; it ticks whichever of station and recovery runs, and nothing when
// neither does.
TEST(QtRunTicks, APromptTicksWhatRunsWithoutWaitingForThePeriod)
{
    int station = 0;
    int recovery = 0;
    StillClock clock;
    QtRunTicks ticks(clock, [&] { ++station; }, [&] { ++recovery; }, [] {});

    ticks.switchTicks({.station = true});
    // Due three milliseconds before the clock's time, so the prompt is already late and must still
    // tick once.
    ticks.promptAt(clock.now - 3);
    QCoreApplication::processEvents();
    EXPECT_EQ(station, 1);

    ticks.switchTicks({.recovery = true});
    ticks.promptAt(clock.now);
    QCoreApplication::processEvents();
    EXPECT_EQ(recovery, 1);
    EXPECT_EQ(station, 1);

    ticks.switchTicks({.chrono = true});
    ticks.promptAt(clock.now);
    QCoreApplication::processEvents();
    // With only chrono running, the prompt ticks neither station nor recovery, so the sum stays at
    // the two earlier ticks.
    EXPECT_EQ(station + recovery, 2);
}

TEST(QtWallClock, KeepsTheLocalDateAndTimeToTheMillisecond)
{
    using namespace std::chrono;
    const QDateTime evening(QDate(2015, 3, 14), QTime(18, 30, 5, 250));
    const LocalTime expected = local_days{year{2015} / 3 / 14} + hours{18} + minutes{30} + seconds{5} + milliseconds{250};
    EXPECT_EQ(toLocalTime(evening), expected);
    const QDateTime newYear(QDate(2016, 1, 1), QTime(0, 0));
    EXPECT_EQ(toLocalTime(newYear) - toLocalTime(QDateTime(QDate(2015, 12, 31), QTime(23, 59, 59, 999))),
              milliseconds{1});
}

}  // namespace
}  // namespace korvel
