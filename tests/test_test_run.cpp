/*
 * Checks TestRun, the state machine of a paced running test. It covers the start beep, station
 * beeps at each period's interval, recoveries, the warm-up, stopping, and the readings taken at a
 * press's own moment. FakeRunPorts supplies a settable millisecond clock, the configuration, a
 * sound sink, a view, the subject list and the active tick set; each of them records what the run
 * handed over or called. The tests move the clock and deliver ticks through runUntil or single
 * tick calls, then compare the due times handed to the sink, the beeps heard and counted, the view
 * calls and the readings.
 */
#include "TestRun.h"

#include "support/FakeRunPorts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace korvel {
namespace {

using testing::FakeRunPorts;
using testing::SoundEvent;

// The run uses the basketball profile unless a derived test builds its own run.
class TestRunTest : public ::testing::Test {
protected:
    // The run is built from fakes.ports(), so fakes must stay declared before run and be
    // constructed first.
    explicit TestRunTest(SportEdition edition = SportEdition::Basket) : run(profileFor(edition), fakes.ports()) {}

    // Sets the clock's now and origin to the same moment, so the test's own times count from
    // nowMs. newTest puts the run back in Idle before start.
    void startAt(std::uint32_t nowMs, int period, TestMode mode = TestMode::EffortTest, bool warmUp = false)
    {
        fakes.clocks.now = nowMs;
        fakes.clocks.origin = nowMs;
        fakes.configuration.period = period;
        fakes.configuration.mode = mode;
        fakes.configuration.warmUp = warmUp;
        run.newTest();
        run.start();
    }

    // Runs whole effort periods (and their recoveries) at 10 ms ticks until `beeps` station
    // beeps, start beeps included, have been counted.
    void runUntilBeeps(std::size_t beeps, std::uint32_t step = 10)
    {
        while (beepsSoFar() < beeps) {
            fakes.runUntil(run, fakes.clocks.now + step, step);
        }
    }

    // The view's count includes the start beep, so one start plus n station beeps counts n + 1.
    std::size_t beepsSoFar() const { return fakes.view.countedBeeps(); }
    std::vector<SoundEvent> heard() const { return fakes.sink.heardBeeps(); }

    FakeRunPorts fakes;
    TestRun run;
};

// Period 1 of the basketball table has an interval of 5333 ms. The start beep is due at once, and
// the first station beep, due 1000 + 5333, is handed over in the same call.
TEST_F(TestRunTest, StartSoundsTheStartBeepAtOnceAndRunsTheFirstPeriod)
{
    startAt(1000, 1);
    ASSERT_EQ(beepsSoFar(), 1u);
    ASSERT_EQ(heard().size(), 1u);
    EXPECT_EQ(heard()[0].dueMs, 1000u);
    EXPECT_EQ(fakes.sink.stationBeeps().back().dueMs, 1000u + 5333u) << "the next beep is handed over at once";
    EXPECT_EQ(run.phase(), RunPhase::EffortPeriod);
    EXPECT_EQ(run.currentPeriod(), 1);
    EXPECT_EQ(run.startPeriod(), 1);
    EXPECT_EQ(run.speedText(), "4,2");
    EXPECT_EQ(run.initialSpeedText(), "4,2");
    EXPECT_EQ(run.lapNumber(), 1);
    // An effort period runs the station and chronometer ticks; only a recovery runs the recovery
    // tick.
    EXPECT_EQ(fakes.ticks.current, (TickSet{.station = true, .recovery = false, .chrono = true}));
    EXPECT_EQ(fakes.subjects.calls,
              (std::vector<std::string>{"confirmUnsavedResults", "activateNamedRows", "testStarted"}));
    EXPECT_EQ(fakes.view.calls.back().name, "showRunStarted");
}

// Ticks fall every 10 ms. The one at 5330 is before the 5333 ms due time, and the one at 5340 is
// the first past it, so the beep is counted then. Its due time is still 5333.
TEST_F(TestRunTest, FirstStationBeepOnTheFirstTickPastTheInterval)
{
    startAt(0, 1);
    fakes.runUntil(run, 5330, 10);
    EXPECT_EQ(beepsSoFar(), 1u);
    fakes.runUntil(run, 5340, 10);
    ASSERT_EQ(beepsSoFar(), 2u);
    EXPECT_EQ(fakes.view.named("showBeep")[0].atMs, 5340u);
    ASSERT_EQ(heard().size(), 2u);
    EXPECT_EQ(heard()[1].dueMs, 5333u);
    EXPECT_EQ(heard()[1].handedAt, 0u) << "handed over when its interval began";
    EXPECT_EQ(run.beepCount(), 1);
    EXPECT_EQ(run.highlightedCone(), 1);
    // One station passed is 8 m on the basketball course.
    EXPECT_EQ(run.distance(), 8.0);
}

// A beep is due only once the elapsed time is strictly greater than the interval: at 5333 nothing
// happens, and at 5334 it sounds.
TEST_F(TestRunTest, ElapsedEqualToTheIntervalIsNotExceeded)
{
    startAt(0, 1);
    fakes.clocks.now = 5333;
    run.stationTick();
    EXPECT_EQ(beepsSoFar(), 1u);
    fakes.clocks.now = 5334;
    run.stationTick();
    EXPECT_EQ(beepsSoFar(), 2u);
}

// The counters move the moment a beep is heard, not up to a periodic tick later.
TEST_F(TestRunTest, ATickIsPromptedJustPastEveryBeepsDueTime)
{
    startAt(1000, 1);
    // A tick is asked for 1 ms after each due time: 1001 for the start beep and 1001 + 5333 for
    // the first station beep.
    EXPECT_EQ(fakes.ticks.prompts, (std::vector<std::uint32_t>{1001, 1001 + 5333}));
    runUntilBeeps(37);
    const std::uint32_t lastDue = 1000 + 36 * 5333;
    // After the 36th station beep the 30000 ms recovery follows, so the next prompt is lastDue +
    // 30000 + 1. That makes 37 beeps plus this one, 38 prompts.
    EXPECT_EQ(fakes.ticks.prompts.back(), lastDue + 30000 + 1) << "the start beep after the recovery";
    EXPECT_EQ(fakes.ticks.prompts.size(), 38u) << "one prompt a beep";
}

// A period holds 36 station beeps. The 36th one ends it: the beep count and the cone go back to 0,
// the period becomes 2 and the distance is 36 × 8 = 288 m.
TEST_F(TestRunTest, TheThirtySixthBeepStartsTheRecoveryAndItsEndStartsTheNextPeriod)
{
    startAt(0, 1);
    runUntilBeeps(37);  // start beep + 36
    const std::uint32_t lastDue = 36 * 5333;
    EXPECT_EQ(heard().back().dueMs, lastDue);
    EXPECT_EQ(run.phase(), RunPhase::Recovery);
    EXPECT_EQ(run.currentPeriod(), 2);
    EXPECT_EQ(run.completedPeriods(), 1);
    EXPECT_EQ(run.beepCount(), 0);
    EXPECT_EQ(run.highlightedCone(), 0);
    EXPECT_EQ(run.speedText(), "4,8");
    EXPECT_EQ(run.distance(), 288.0);
    EXPECT_EQ(run.intervalStartMs(), lastDue);
    EXPECT_EQ(fakes.ticks.current, (TickSet{.station = false, .recovery = true, .chrono = true}));
    const auto begun = fakes.view.named("showRecoveryBegun");
    ASSERT_EQ(begun.size(), 1u);
    EXPECT_EQ(begun[0].completedPeriods, 1);
    EXPECT_EQ(begun[0].speedText, "4,8") << "the display already shows the coming period's speed";
    EXPECT_EQ(begun[0].phase, RunPhase::Recovery);

    // The alert is handed over as the recovery begins, to sound at the start of its 28th second.
    EXPECT_EQ(fakes.sink.alertTimes(), std::vector<std::uint32_t>{lastDue + 27000});
    EXPECT_EQ(fakes.sink.stationBeeps().back().dueMs, lastDue + 30000) << "and the next start beep";
    // Ticks every 10 ms up to and including 30000; that last one must not end the recovery,
    // because the end needs elapsed time strictly over 30000.
    for (std::uint32_t t = 10; t <= 30000; t += 10) {
        fakes.clocks.now = lastDue + t;
        run.recoveryTick();
    }
    EXPECT_EQ(fakes.sink.alertTimes().size(), 1u);
    EXPECT_EQ(run.phase(), RunPhase::Recovery) << "a tick at exactly 30000 ms does not end it";

    fakes.runUntil(run, lastDue + 30010, 10);
    EXPECT_EQ(run.phase(), RunPhase::EffortPeriod);
    ASSERT_EQ(beepsSoFar(), 38u);
    EXPECT_EQ(heard().size(), 38u);
    EXPECT_EQ(heard().back().dueMs, lastDue + 30000);
    EXPECT_EQ(fakes.ticks.current, (TickSet{.station = true, .recovery = false, .chrono = true}));

    runUntilBeeps(39);
    // Period 2 has a 4800 ms interval, so its first station beep comes 4800 after its start beep.
    EXPECT_EQ(heard().back().dueMs, lastDue + 30000 + 4800);
}

// The gauge gets elapsed milliseconds and shows whole seconds. 29999 shows 29 and 30000 shows 30
// while still in recovery; 30001 begins the next period.
TEST_F(TestRunTest, RecoveryGaugeShowsWholeSeconds)
{
    startAt(0, 1);
    runUntilBeeps(37);
    const std::uint32_t begun = run.intervalStartMs();
    fakes.clocks.now = begun + 29999;
    run.recoveryTick();
    EXPECT_EQ(fakes.view.calls.back().elapsedMs / 1000, 29);
    fakes.clocks.now = begun + 30000;
    run.recoveryTick();
    EXPECT_EQ(fakes.view.named("showRecoveryTick").back().elapsedMs / 1000, 30);
    EXPECT_EQ(run.phase(), RunPhase::Recovery);
    fakes.clocks.now = begun + 30001;
    run.recoveryTick();
    EXPECT_EQ(run.phase(), RunPhase::EffortPeriod);
}

// Whatever the tick period, beep k of a period is due exactly k intervals after the start beep
// and is counted within one tick of being due: tick lateness never adds up.
class PaceWithoutDrift : public TestRunTest, public ::testing::WithParamInterface<std::uint32_t> {};

// Period 4 has a 4000 ms interval and the run starts at 7, so beep k is due at 7 + k × 4000.
// counted holds only station beeps, so counted[k − 1] belongs to beep k. The unsigned subtraction
// would wrap to a huge value if a beep were counted before it was due, which fails the check.
TEST_P(PaceWithoutDrift, EveryBeepIsDueOnTheExactSchedule)
{
    const std::uint32_t step = GetParam();
    startAt(7, 4);  // 4000 ms
    runUntilBeeps(37, step);
    const std::vector<SoundEvent> beeps = heard();
    ASSERT_EQ(beeps.size(), 37u);
    const auto counted = fakes.view.named("showBeep");
    for (std::uint32_t k = 0; k < beeps.size(); ++k) {
        EXPECT_EQ(beeps[k].dueMs, 7 + k * 4000) << "beep " << k;
        if (k > 0) {
            EXPECT_LE(counted[k - 1].atMs - beeps[k].dueMs, step) << "beep " << k;
        }
    }
    // Across the recovery and into the next period, too.
    runUntilBeeps(40, step);
    const std::vector<SoundEvent> later = heard();
    // After the 30000 ms recovery, period 5 has a 3692 ms interval.
    EXPECT_EQ(later[37].dueMs, 7 + 36 * 4000 + 30000);
    EXPECT_EQ(later[38].dueMs, later[37].dueMs + 3692);
    EXPECT_EQ(later[39].dueMs, later[37].dueMs + 2 * 3692);
}

// Tick periods of 10, 16 and 33 ms.
INSTANTIATE_TEST_SUITE_P(TickPeriods, PaceWithoutDrift, ::testing::Values(10u, 16u, 33u));

TEST_F(TestRunTest, AStallGivesOneLateBeepAndNoBurstThenSoundScreenAndCountersAgree)
{
    // With a lead of 80 ms every sound is handed to the sink for 80 ms from when it is asked for,
    // so the start beep is due at 80 and the grid is 80, 4080, 8080 and so on.
    fakes.sink.lead = 80;
    startAt(0, 4);  // 4000 ms
    runUntilBeeps(3);
    const std::uint32_t lastDue = heard().back().dueMs;
    // The machine stalls for 5 s past the next due time: one tick arrives at 17000.
    fakes.clocks.now = lastDue + 4000 + 5000;
    run.stationTick();
    // A second tick at the same moment must not add a catch-up beep.
    run.stationTick();
    EXPECT_EQ(beepsSoFar(), 4u) << "one late beep";
    EXPECT_EQ(run.distance(), 24.0);
    // The sound of the beep missed was the sink's to play on time or not at all; the run hands
    // over nothing for the late tick, and the schedule starts again from it.
    std::vector<std::uint32_t> handed;
    for (const SoundEvent& e : fakes.sink.stationBeeps()) {
        handed.push_back(e.dueMs);
    }
    const std::uint32_t rebased = lastDue + 9000;
    // The 12080 beep was handed over before the stall. After it, the next beep is handed at the
    // late tick plus one interval, 21080, not at the missed grid times.
    EXPECT_EQ(handed, (std::vector<std::uint32_t>{80, 4080, 8080, 12080, rebased + 4000})) << "no burst";

    runUntilBeeps(7);
    const auto counted = fakes.view.named("showBeep");
    const std::vector<SoundEvent> beeps = heard();
    ASSERT_EQ(beeps.size(), 7u);
    for (std::size_t k = 4; k < 7; ++k) {
        // From the rebase, beeps come every 4000 ms again and each is counted within one 10 ms
        // tick of its due time.
        EXPECT_EQ(beeps[k].dueMs, rebased + (k - 3) * 4000) << "beep " << k;
        EXPECT_LE(counted[k - 1].atMs - beeps[k].dueMs, 10u) << "heard and counted together, beep " << k;
    }
}

// A tick 3000 ms late, less than the 4000 ms interval, counts the beep with its original due time.
// The next one stays on the grid at 8000.
TEST_F(TestRunTest, ALateTickShorterThanAnIntervalKeepsTheSchedule)
{
    startAt(0, 4);
    fakes.clocks.now = 4000 + 3000;  // 3 s late, less than one interval
    run.stationTick();
    ASSERT_EQ(beepsSoFar(), 2u);
    EXPECT_EQ(heard().back().dueMs, 4000u);
    run.stationTick();
    EXPECT_EQ(beepsSoFar(), 2u) << "no catch-up beep";
    fakes.runUntil(run, 8010, 10);
    EXPECT_EQ(heard().back().dueMs, 8000u);
    EXPECT_EQ(beepsSoFar(), 3u);
}

TEST_F(TestRunTest, ABeepHandedOverTooLateForItsTimeIsPutOffUntilItCanBeHeard)
{
    fakes.sink.lead = 80;
    startAt(0, 4);
    fakes.runUntil(run, 80, 10);
    // The tick for the beep due at 4080 comes at 8070, only 10 ms before the next beep is due at
    // 8080. That is less than the 80 ms lead, so the beep cannot be heard on time.
    fakes.clocks.now = 80 + 4000 + 3990;  // 10 ms before the next beep is due
    run.stationTick();
    ASSERT_EQ(heard().back().dueMs, 4080u);
    // The beep is handed over for now + 80 = 8150 instead, and that is when it is heard.
    EXPECT_EQ(fakes.sink.stationBeeps().back().dueMs, fakes.clocks.now + 80) << "one lead from now";
    fakes.runUntil(run, fakes.clocks.now + 90, 10);
    EXPECT_EQ(beepsSoFar(), 3u);
    EXPECT_EQ(heard().back().dueMs, 80u + 4000u + 3990u + 80u);
}

TEST_F(TestRunTest, TheScheduleSurvivesTheClockWrapping)
{
    // Starts 6000 ms before the 32-bit clock wraps. The second station beep, due at nearWrap +
    // 10666, wraps round to 4665.
    const std::uint32_t nearWrap = std::numeric_limits<std::uint32_t>::max() - 6000;
    startAt(nearWrap, 1);
    runUntilBeeps(3);
    const std::vector<SoundEvent> beeps = heard();
    EXPECT_EQ(beeps[1].dueMs, nearWrap + 5333u);
    EXPECT_EQ(beeps[2].dueMs, static_cast<std::uint32_t>(nearWrap + 2u * 5333u));
    EXPECT_LT(beeps[2].dueMs, 10000u) << "past the wrap";
}

TEST_F(TestRunTest, WarmUpRunsAtTheStartPeriodThenTheLongRecoveryThenTheSamePeriod)
{
    fakes.clocks.wallOrigin += std::chrono::minutes(1);
    // A warm-up in effort mode runs period 4 without activating the subject rows, and without
    // showing distance.
    startAt(0, 4, TestMode::EffortTest, true);
    EXPECT_EQ(run.phase(), RunPhase::WarmUp);
    EXPECT_EQ(fakes.subjects.calls, (std::vector<std::string>{"confirmUnsavedResults", "testStarted"}))
        << "no stop buttons during the warm-up";
    EXPECT_TRUE(fakes.view.named("showDistance").empty()) << "no distance is shown during the warm-up";

    runUntilBeeps(37);
    EXPECT_EQ(run.phase(), RunPhase::PreTestRecovery);
    // The 36 warm-up beeps end in a 180000 ms pre-test recovery. The period stays 4 and nothing
    // counts as completed.
    EXPECT_EQ(run.currentPeriod(), 4) << "the warm-up does not advance the period";
    EXPECT_EQ(run.completedPeriods(), 0);
    EXPECT_EQ(run.timeText(), "00:00") << "the chronometer text waits for the test proper";
    const std::uint32_t recoveryStart = run.intervalStartMs();
    EXPECT_EQ(recoveryStart, 36u * 4000u);

    fakes.runUntil(run, recoveryStart + 180000, 10);
    // Every alert must fall in the 178th second. The check below makes sure the loop is not empty.
    for (std::uint32_t t : fakes.sink.alertTimes()) {
        EXPECT_EQ((t - recoveryStart) / 1000, 177u) << "the warning is the 178th second";
    }
    EXPECT_FALSE(fakes.sink.alertTimes().empty());
    EXPECT_EQ(run.phase(), RunPhase::PreTestRecovery);
    // Still two subject calls: the rows are activated only when the test proper starts.
    EXPECT_EQ(fakes.subjects.calls.size(), 2u);

    // One tick past 180000 ms starts period 4 again, now as the test. The rows are activated and
    // the distance starts from 0.
    fakes.runUntil(run, recoveryStart + 180010, 10);
    EXPECT_EQ(run.phase(), RunPhase::EffortPeriod);
    EXPECT_FALSE(run.warmUpActive());
    EXPECT_EQ(run.currentPeriod(), 4);
    EXPECT_EQ(run.distance(), 0.0);
    EXPECT_EQ(fakes.subjects.calls.back(), "activateNamedRows");
    EXPECT_EQ(heard().back().dueMs, recoveryStart + 180000);

    fakes.runUntil(run, recoveryStart + 180000 + 61000, 10);
    // The start beep was due at recoveryStart + 180000, so 61000 ms later the chronometer shows
    // 01:01.
    EXPECT_EQ(run.timeText(), "01:01") << "test time counts from the start beep of the first period";
    EXPECT_EQ(run.reading().startPeriod, 4);
    EXPECT_EQ(run.reading().currentPeriod, 4);
}

struct ConeCase {
    SportEdition edition;
    int completedBefore;  // effort periods finished before the one watched
    // Cones are numbered from 1 here; highlightedCone counts from 0.
    std::vector<int> conesAfterBeeps1To13;  // 1-based cones
};

class ConeOrder : public ::testing::TestWithParam<ConeCase> {};

// Starts at period 1 and waits until the given number of periods has been completed and an effort
// period is running. It then records the cone lit after each of the first 13 station beeps. In the
// data, basketball runs forwards after an even number of completed periods and backwards after an
// odd one, wrapping at 12. Volleyball runs forwards after one period, and football runs backwards
// over 14 cones.
TEST_P(ConeOrder, ConesLightInTheRunningDirection)
{
    const ConeCase& c = GetParam();
    FakeRunPorts fakes;
    TestRun run(profileFor(c.edition), fakes.ports());
    fakes.configuration.period = 1;
    run.newTest();
    run.start();
    // Checking the phase skips the recovery that follows the last completed period.
    while (run.completedPeriods() < c.completedBefore || run.phase() != RunPhase::EffortPeriod) {
        fakes.runUntil(run, fakes.clocks.now + 10, 10);
    }
    std::vector<int> cones;
    while (run.beepCount() < 13) {
        const int before = run.beepCount();
        fakes.runUntil(run, fakes.clocks.now + 10, 10);
        if (run.beepCount() != before) {
            cones.push_back(run.highlightedCone() + 1);
        }
    }
    EXPECT_EQ(cones, c.conesAfterBeeps1To13);
}

INSTANTIATE_TEST_SUITE_P(Editions, ConeOrder,
    ::testing::Values(ConeCase{SportEdition::Basket, 0, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2}},
                      ConeCase{SportEdition::Basket, 1, {12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 12}},
                      ConeCase{SportEdition::Basket, 2, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2}},
                      ConeCase{SportEdition::Voley, 1, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2}},
                      ConeCase{SportEdition::Futbol, 1, {14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2}}));

struct LapCase {
    SportEdition edition;
    int beeps;  // station beeps after the start beep
    int lap;
};

class LapNumber : public ::testing::TestWithParam<LapCase> {};

// A repeated period never resets the beep count, so the laps of a long run can be watched;
// a lap's last cone still belongs to that lap and the next beep begins the next one.
TEST_P(LapNumber, ChangesOnTheBeepAfterALapsLastCone)
{
    const LapCase& c = GetParam();
    FakeRunPorts fakes;
    TestRun run(profileFor(c.edition), fakes.ports());
    fakes.configuration.period = 10;
    fakes.configuration.mode = TestMode::RepeatPeriod;
    run.newTest();
    run.start();
    while (run.beepCount() < c.beeps) {
        fakes.runUntil(run, fakes.clocks.now + 10, 10);
    }
    EXPECT_EQ(run.lapNumber(), c.lap) << c.beeps << " beeps on " << run.profile().stationsPerLap << " cones";
}

INSTANTIATE_TEST_SUITE_P(Boundaries, LapNumber,
    ::testing::Values(LapCase{SportEdition::Basket, 0, 1}, LapCase{SportEdition::Basket, 1, 1},
                      LapCase{SportEdition::Basket, 11, 1}, LapCase{SportEdition::Basket, 12, 1},
                      LapCase{SportEdition::Basket, 13, 2}, LapCase{SportEdition::Basket, 23, 2},
                      LapCase{SportEdition::Basket, 24, 2}, LapCase{SportEdition::Basket, 25, 3},
                      LapCase{SportEdition::Basket, 35, 3}, LapCase{SportEdition::Basket, 36, 3},
                      LapCase{SportEdition::Basket, 37, 4}, LapCase{SportEdition::Futbol, 13, 1},
                      LapCase{SportEdition::Futbol, 14, 1}, LapCase{SportEdition::Futbol, 15, 2},
                      LapCase{SportEdition::Futbol, 27, 2}, LapCase{SportEdition::Futbol, 28, 2},
                      LapCase{SportEdition::Futbol, 29, 3}));

struct DistanceCase {
    SportEdition edition;
    int completedPeriods;
    int beeps;  // station beeps into the period after those
    double metres;
};

class DistanceInEveryEdition : public ::testing::TestWithParam<DistanceCase> {};

// Stations passed times the metres between cones, to the nearest whole metre.
TEST_P(DistanceInEveryEdition, IsRoundedToTheNearestMetre)
{
    const DistanceCase& c = GetParam();
    FakeRunPorts fakes;
    TestRun run(profileFor(c.edition), fakes.ports());
    fakes.configuration.period = 1;
    run.newTest();
    run.start();
    // Counted beeps are the test's start beep, then for each completed period its station beeps
    // plus the next period's start beep, then the beeps into the current period. For basketball
    // after one period and none into the next: 1 + (36 + 1) + 0 = 38.
    const std::size_t beeps =
        1 + static_cast<std::size_t>(c.completedPeriods * (run.profile().beepsPerPeriod + 1) + c.beeps);
    while (fakes.view.countedBeeps() < beeps) {
        fakes.runUntil(run, fakes.clocks.now + 10, 10);
    }
    ASSERT_EQ(run.completedPeriods(), c.completedPeriods);
    ASSERT_EQ(run.beepCount(), c.beeps);
    SCOPED_TRACE(run.profile().editionTitle + ", " + std::to_string(c.completedPeriods) + " periods and "
                 + std::to_string(c.beeps) + " beeps");
    EXPECT_EQ(run.distance(), c.metres);
    // The reading carries the same distance as a whole number of metres.
    EXPECT_EQ(run.reading().distance, static_cast<long long>(c.metres));
}

INSTANTIATE_TEST_SUITE_P(Editions, DistanceInEveryEdition,
    ::testing::Values(DistanceCase{SportEdition::Probst, 0, 5, 50}, DistanceCase{SportEdition::Probst, 1, 3, 310},
                      DistanceCase{SportEdition::Futbol, 0, 1, 9}, DistanceCase{SportEdition::Futbol, 0, 5, 46},
                      DistanceCase{SportEdition::Futbol, 1, 0, 256}, DistanceCase{SportEdition::Futbol, 1, 3, 284},
                      DistanceCase{SportEdition::Basket, 0, 5, 40}, DistanceCase{SportEdition::Basket, 1, 0, 288},
                      DistanceCase{SportEdition::FutSal, 0, 2, 15}, DistanceCase{SportEdition::FutSal, 1, 2, 223},
                      DistanceCase{SportEdition::Voley, 0, 1, 5}, DistanceCase{SportEdition::Voley, 1, 0, 177}));

TEST_F(TestRunTest, RepeatPeriodNeverRecoversAndIgnoresTheWarmUpOption)
{
    // Repeat mode starts straight in an effort period even with the warm-up option on.
    startAt(0, 10, TestMode::RepeatPeriod, true);
    EXPECT_EQ(run.phase(), RunPhase::EffortPeriod) << "no warm-up in this mode";
    EXPECT_FALSE(run.warmUpActive());
    runUntilBeeps(41);
    // 41 counted beeps are the start beep and 40 station beeps: lap 4, 40 × 8 = 320 m and cone 40
    // mod 12 = 4. At period 10's interval of 2667 ms, the last beep is due 40 × 2667 after the
    // start.
    EXPECT_EQ(run.beepCount(), 40);
    EXPECT_EQ(run.lapNumber(), 4);
    EXPECT_EQ(run.distance(), 320.0);
    EXPECT_EQ(run.phase(), RunPhase::EffortPeriod);
    EXPECT_EQ(run.currentPeriod(), 10);
    EXPECT_EQ(run.completedPeriods(), 0);
    EXPECT_EQ(run.highlightedCone(), 4) << "40 mod 12, always forwards";
    EXPECT_EQ(heard().back().dueMs, 40u * 2667u);
    EXPECT_TRUE(fakes.sink.alertTimes().empty());
    EXPECT_TRUE(fakes.configuration.warmUp) << "the option itself is kept for the next test";
}

// After two full periods the run is 5000 ms into the recovery before period 3. The reading taken
// at stop names period 3 and its speed 5,4, with 2 × 288 = 576 m.
TEST_F(TestRunTest, StopDuringARecoveryRecordsTheComingPeriodsSpeed)
{
    startAt(0, 1);
    runUntilBeeps(37 + 37);  // periods 1 and 2 done, now in the recovery before period 3
    fakes.runUntil(run, fakes.clocks.now + 5000, 10);
    ASSERT_EQ(run.phase(), RunPhase::Recovery);
    run.stop();
    EXPECT_EQ(run.phase(), RunPhase::Stopped);
    // Stopping clears every tick.
    EXPECT_EQ(fakes.ticks.current, TickSet{});
    ASSERT_EQ(fakes.subjects.readings.size(), 1u);
    const RunReading& r = fakes.subjects.readings.front();
    EXPECT_EQ(r.currentPeriod, 3);
    EXPECT_EQ(r.startPeriod, 1);
    EXPECT_EQ(r.speedText, "5,4");
    EXPECT_EQ(r.distance, 576);
    EXPECT_EQ(fakes.view.calls.back().name, "showStopped");

    // The first recovery's alert was already heard. The current recovery's alert and the pending
    // start beep are gone from the sink.
    EXPECT_EQ(fakes.sink.alertTimes().size(), 1u) << "the warning still to come";
    EXPECT_EQ(fakes.sink.stationBeeps().size(), heard().size()) << "no sound left to come";

    // Ticks still queued after the stop change nothing.
    const std::size_t beeps = beepsSoFar();
    fakes.clocks.now += 60000;
    run.recoveryTick();
    run.stationTick();
    run.chronoTick();
    EXPECT_EQ(beepsSoFar(), beeps);
    EXPECT_EQ(run.phase(), RunPhase::Stopped);
}

// The working table holds one interval in ms per period, so periods 1 and 2 get 1000 and 900 ms.
// Period 3 has no entry, so it sounds nothing and stays an effort period until stopped.
TEST_F(TestRunTest, APeriodBeyondTheTableStaysSilentUntilStop)
{
    run.workingTable().setLines({"1000", "900"});
    startAt(0, 2);
    runUntilBeeps(37 + 1);  // period 2 and the start beep of period 3
    ASSERT_EQ(run.currentPeriod(), 3);
    ASSERT_EQ(run.phase(), RunPhase::EffortPeriod);
    const std::size_t beeps = beepsSoFar();
    // A fixed end time is used because runUntilBeeps would never return here.
    fakes.runUntil(run, fakes.clocks.now + 120000, 10);
    EXPECT_EQ(beepsSoFar(), beeps);
    EXPECT_EQ(fakes.sink.stationBeeps().size(), heard().size()) << "no beep handed over";
    EXPECT_EQ(run.phase(), RunPhase::EffortPeriod);
    run.stop();
    EXPECT_EQ(run.phase(), RunPhase::Stopped);
}

TEST_F(TestRunTest, WorkingTableEditsTakeEffectFromTheNextTick)
{
    startAt(0, 1);
    // The edit takes effect at the next tick: the beep comes after 2000 ms instead of 5333.
    run.workingTable().setLines({"2000"});
    fakes.runUntil(run, 2010, 10);
    EXPECT_EQ(beepsSoFar(), 2u);
    // An entry that is not a whole positive number leaves the period empty. The beep already
    // handed over is withdrawn, and no further beep comes.
    run.workingTable().setLines({"not a number"});
    fakes.runUntil(run, 20000, 10);
    EXPECT_EQ(beepsSoFar(), 2u) << "an entry that is not a whole positive number is empty";
    EXPECT_EQ(fakes.sink.stationBeeps().size(), heard().size()) << "the beep handed over is withdrawn";
    run.workingTable().setLines({"1000"});
    // Long past its time, the beep is put off to the next tick: heard then, counted on the one after.
    fakes.runUntil(run, 20020, 10);
    EXPECT_EQ(beepsSoFar(), 3u);
    EXPECT_EQ(heard().back().dueMs, 20010u);
}

TEST_F(TestRunTest, AnEditOfTheWorkingTableBringsTheNextBeepAtTheNewInterval)
{
    fakes.sink.lead = 80;
    // The lead of 80 puts the start beep at 80. The first station beep is handed at 80 + 5333.
    startAt(0, 1);  // 5333 ms
    fakes.runUntil(run, 1000, 10);
    ASSERT_EQ(fakes.sink.stationBeeps().back().dueMs, 80u + 5333u);
    run.workingTable().setLines({"3000"});
    // The 3000 ms edit withdraws the 5413 beep and hands over 80 + 3000 = 3080. That beep is
    // counted on the first tick past it, 3090, and the next one follows at 6080.
    fakes.runUntil(run, 1010, 10);
    std::vector<std::uint32_t> handed;
    for (const SoundEvent& e : fakes.sink.stationBeeps()) {
        handed.push_back(e.dueMs);
    }
    EXPECT_EQ(handed, (std::vector<std::uint32_t>{80, 3080})) << "the old beep withdrawn, never heard";
    fakes.runUntil(run, 3090, 10);
    EXPECT_EQ(beepsSoFar(), 2u);
    EXPECT_EQ(fakes.view.named("showBeep").back().atMs, 3090u);
    EXPECT_EQ(fakes.sink.stationBeeps().back().dueMs, 6080u);
}

TEST_F(TestRunTest, ChronometerKeepsCountingMinutesPastTheHour)
{
    startAt(0, 1);
    // An empty table stops all beeps, so only the chronometer moves.
    run.workingTable().setLines({});  // silence keeps the run in its first period
    fakes.runUntil(run, 65u * 60u * 1000u, 100);
    // The minutes keep counting past 59 rather than rolling into hours.
    EXPECT_EQ(run.timeText(), "65:00");
    fakes.runUntil(run, 65u * 60u * 1000u + 9000u, 100);
    EXPECT_EQ(run.timeText(), "65:09");
}

TEST_F(TestRunTest, NewTestResetsTheRunAndAsksAboutUnsavedResultsLast)
{
    // A stopped test is reset here, with the configured period changed to 28.
    startAt(0, 1, TestMode::EffortTest, false);
    runUntilBeeps(37 + 5);
    run.stop();
    fakes.subjects.calls.clear();
    fakes.view.calls.clear();
    fakes.configuration.period = 28;

    run.newTest();
    EXPECT_EQ(run.phase(), RunPhase::Idle);
    EXPECT_EQ(run.timeText(), "00:00");
    EXPECT_EQ(run.beepCount(), 0);
    EXPECT_EQ(run.completedPeriods(), 0);
    EXPECT_EQ(run.highlightedCone(), 0);
    EXPECT_EQ(run.distance(), 0.0);
    // After the reset the period and speed come from the configuration. 20,4 is period 28's speed
    // in the basketball table.
    EXPECT_EQ(run.currentPeriod(), 28) << "the period in the field, not the last one run";
    EXPECT_EQ(run.speedText(), "20,4");
    // initialSpeedText still holds the speed of the test that was run, 4,2 for period 1.
    EXPECT_EQ(run.initialSpeedText(), "4,2") << "the export still names the speed the test started at";
    // The reset only asks about unsaved results. It is not followed by activation or a start.
    EXPECT_EQ(fakes.subjects.calls, std::vector<std::string>{"confirmUnsavedResults"});
    EXPECT_EQ(fakes.view.calls.back().name, "showReset");
}

TEST_F(TestRunTest, CommandsOutOfTheirPhaseDoNothing)
{
    // With no mode chosen, start leaves the run idle and hands nothing to the sink.
    fakes.configuration.mode.reset();
    run.start();
    EXPECT_EQ(run.phase(), RunPhase::Idle) << "no mode chosen";
    EXPECT_TRUE(fakes.sink.events.empty());

    startAt(0, 1);
    // While a test runs, a second start adds no beep, and newTest and previewPeriod change neither
    // the phase nor the period.
    run.start();
    EXPECT_EQ(beepsSoFar(), 1u);
    run.newTest();
    run.previewPeriod(9);
    EXPECT_EQ(run.phase(), RunPhase::EffortPeriod);
    EXPECT_EQ(run.currentPeriod(), 1);
}

TEST_F(TestRunTest, PreviewShowsTheSpeedOfThePeriodAndKeepsTheLastLabelOutsideTheTable)
{
    // Preview shows the speed of the given period without starting anything.
    run.previewPeriod(11);
    EXPECT_EQ(run.speedText(), "10,2");
    EXPECT_EQ(fakes.view.calls.back().name, "showSpeed");
    // Period 31 lies beyond the table. The period number is taken, but the speed label keeps the
    // last one shown.
    run.previewPeriod(31);
    EXPECT_EQ(run.currentPeriod(), 31);
    EXPECT_EQ(run.speedText(), "10,2");
}

TEST_F(TestRunTest, ReadingRightAfterStart)
{
    startAt(0, 1);
    const RunReading r = run.reading();
    // A RunReading holds, in order, the time text, the current period, the start period, the whole
    // metres and the speed text.
    EXPECT_EQ(r, (RunReading{"00:00", 1, 1, 0, "4,2"}));
}

TEST_F(TestRunTest, TheRunBeginsWhenItsStartBeepIsHeard)
{
    // With an 80 ms lead the start beep is due at 1080. Until then the run stays Idle and only
    // reports that a start is pending.
    fakes.sink.lead = 80;
    startAt(1000, 1);
    EXPECT_TRUE(run.startPending());
    EXPECT_EQ(run.phase(), RunPhase::Idle);
    ASSERT_EQ(fakes.sink.stationBeeps().size(), 1u);
    EXPECT_EQ(fakes.sink.stationBeeps()[0].dueMs, 1080u);
    fakes.runUntil(run, 1070, 10);
    EXPECT_TRUE(fakes.view.named("showRunStarted").empty());
    fakes.runUntil(run, 1080, 10);
    ASSERT_EQ(fakes.view.named("showRunStarted").size(), 1u);
    // The effort period and its interval begin when the start beep is due, 1080, not when start
    // was called.
    EXPECT_EQ(fakes.view.named("showRunStarted")[0].atMs, 1080u);
    EXPECT_EQ(run.phase(), RunPhase::EffortPeriod);
    EXPECT_EQ(run.intervalStartMs(), 1080u);
    EXPECT_EQ(fakes.sink.stationBeeps().back().dueMs, 1080u + 5333u);
    fakes.runUntil(run, 1000 + 65000, 10);
    // 66000 − 1080 = 64920 ms since the start beep, shown as 01:04.
    EXPECT_EQ(run.timeText(), "01:04") << "the test time counts from the start beep, not from the press";
}

TEST_F(TestRunTest, OnlyTheStartBeepsAskToBeHeardEvenWhenLate)
{
    startAt(0, 1);
    runUntilBeeps(37 + 2);  // into the second period
    std::vector<std::uint32_t> starts;
    for (const SoundEvent& e : fakes.sink.stationBeeps()) {
        if (e.start) {
            starts.push_back(e.dueMs);
        }
    }
    // Only start beeps carry the start flag: the test's one at 0 and period 2's at 36 × 5333 +
    // 30000.
    EXPECT_EQ(starts, (std::vector<std::uint32_t>{0, 36 * 5333 + 30000})) << "the test's and the second period's";
}

// The whole program stalls over a period's start beep and resumes this long after it was due.
class StallOverAStartBeep : public TestRunTest, public ::testing::WithParamInterface<std::uint32_t> {};

// With an 80 ms lead the run ticks up to 1000 ms before period 2's start beep, then the clock
// jumps past it by the parameter and the queued ticks are delivered. The start beep stays with the
// sink and nothing withdraws it. The period begins at the resuming tick, and the next beep handed
// over is a station beep.
TEST_P(StallOverAStartBeep, TheStartBeepStaysWithTheSinkAndThePeriodStartsOnTheFirstTick)
{
    fakes.sink.lead = 80;
    startAt(0, 1);
    runUntilBeeps(37);
    const std::uint32_t startDue = fakes.sink.stationBeeps().back().dueMs;
    ASSERT_TRUE(fakes.sink.stationBeeps().back().start);
    fakes.runUntil(run, startDue - 1000, 10);
    const int withdrawals = fakes.sink.withdrawals;

    fakes.clocks.now = startDue + GetParam();
    fakes.deliverTicks(run);
    EXPECT_EQ(run.phase(), RunPhase::EffortPeriod);
    ASSERT_EQ(fakes.view.named("showEffortBegun").size(), 1u);
    EXPECT_EQ(fakes.view.named("showEffortBegun")[0].atMs, fakes.clocks.now) << "the period start is shown at once";
    EXPECT_EQ(fakes.sink.withdrawals, withdrawals) << "nothing handed over withdraws the late start beep";
    const auto starts = std::count_if(fakes.sink.events.begin(), fakes.sink.events.end(),
                                      [&](const SoundEvent& e) { return e.start && e.dueMs == startDue; });
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(fakes.sink.stationBeeps().back().start) << "the next station beep is handed over";
}

// Shorter and longer than the coming period's interval (4800 ms).
INSTANTIATE_TEST_SUITE_P(ResumedLate, StallOverAStartBeep, ::testing::Values(500u, 2500u, 12000u));

// Stopping at 1040, before the start beep is due at 1080, withdraws the start beep, clears the
// ticks and records no reading. Later ticks leave the run idle.
TEST_F(TestRunTest, StopBeforeTheStartBeepIsHeardLeavesTheRunIdleAndSilent)
{
    fakes.sink.lead = 80;
    startAt(1000, 1);
    fakes.runUntil(run, 1040, 10);
    run.stop();
    EXPECT_TRUE(fakes.sink.stationBeeps().empty());
    EXPECT_FALSE(run.startPending());
    EXPECT_EQ(fakes.ticks.current, TickSet{});
    fakes.runUntil(run, 3000, 10);
    EXPECT_EQ(run.phase(), RunPhase::Idle);
    EXPECT_TRUE(fakes.view.named("showRunStarted").empty());
    EXPECT_TRUE(fakes.subjects.readings.empty());
}

TEST_F(TestRunTest, FinDeLaPruebaJustBeforeABeepIsDueWithdrawsIt)
{
    fakes.sink.lead = 80;
    // Period 30's interval is 1263 ms.
    startAt(0, 30, TestMode::RepeatPeriod);  // 1263 ms
    runUntilBeeps(3);
    const std::uint32_t next = fakes.sink.stationBeeps().back().dueMs;
    ASSERT_GT(next, heard().back().dueMs);
    fakes.runUntil(run, next - 100, 10);
    // A stop 100 ms before the next due beep withdraws it once, so the sink keeps only the three
    // beeps already heard.
    run.stop();
    fakes.runUntil(run, next + 1000, 10);
    EXPECT_EQ(fakes.sink.stationBeeps().size(), 3u) << "the beep due 100 ms later is never heard";
    EXPECT_EQ(fakes.sink.withdrawals, 1);
    EXPECT_EQ(beepsSoFar(), 3u);
}

// A row press is recorded against what the operator has heard: the station of the latest beep heard.
class RowPressAroundABeep : public TestRunTest, public ::testing::WithParamInterface<std::int32_t> {};

// Period 30 in repeat mode with an 80 ms lead; each station is 8 m. After the start beep and three
// station beeps, the clock stops 50 ms before or after the fourth beep is due. heard() less the
// start beep gives 3 or 4 stations, so 24 or 32 m.
TEST_P(RowPressAroundABeep, RecordsTheStationOfTheLatestBeepHeard)
{
    const std::int32_t offsetMs = GetParam();
    fakes.sink.lead = 80;
    startAt(0, 30, TestMode::RepeatPeriod);  // 1263 ms, 8 m a station
    runUntilBeeps(4);
    const std::uint32_t due = fakes.sink.stationBeeps().back().dueMs;
    fakes.runUntil(run, due + static_cast<std::uint32_t>(offsetMs), 10);
    const int heardStations = static_cast<int>(heard().size()) - 1;
    EXPECT_EQ(heardStations, offsetMs < 0 ? 3 : 4);
    EXPECT_EQ(run.reading().distance, 8 * heardStations);
}

INSTANTIATE_TEST_SUITE_P(BeforeAndAfter, RowPressAroundABeep, ::testing::Values(-50, 50));

// A press is recorded with what was shown when it was made, however late it is handled: the
// counters of the last beep due at or before its moment and the test time then.
struct LatePress {
    const char* name;
    std::int32_t pressMs;    // the press's moment, from the due time of the fourth station beep
    std::int32_t handledMs;  // when it is handled, from the same due time
    bool ticksMeanwhile;     // whether the periodic ticks ran until then, or the machine stalled
    long long metres;
    const char* timeText;
};

class PressHandledLate : public TestRunTest, public ::testing::WithParamInterface<LatePress> {};

// The fourth station beep is due at 80 + 4 × 1263 = 5132. The press and its handling are placed
// relative to it. The ticks either run until the press is handled, or stop before the press and
// the clock then jumps without ticks.
TEST_P(PressHandledLate, RecordsTheValuesOfThePressesOwnMoment)
{
    const LatePress& c = GetParam();
    fakes.sink.lead = 80;
    startAt(0, 30, TestMode::RepeatPeriod);  // 1263 ms, 8 m a station, the test time from 80
    runUntilBeeps(4);
    const std::uint32_t due = fakes.sink.stationBeeps().back().dueMs;
    ASSERT_EQ(due, 80u + 4u * 1263u);
    const std::uint32_t press = due + static_cast<std::uint32_t>(c.pressMs);
    const std::uint32_t handled = due + static_cast<std::uint32_t>(c.handledMs);
    if (c.ticksMeanwhile) {
        fakes.runUntil(run, handled, 10);
    } else {
        // In a stall the last tick falls no later than 10 ms before the beep, so the beep is not
        // counted before the jump.
        fakes.runUntil(run, std::min(press, due - 10), 10);
        fakes.clocks.now = handled;
    }
    // The reading is taken at the press's moment, whatever the run has counted since.
    const RunReading r = run.readingAt(press);
    EXPECT_EQ(r.distance, c.metres);
    EXPECT_EQ(r.timeText, c.timeText);
    EXPECT_EQ(r.currentPeriod, 30);
    EXPECT_EQ(r.startPeriod, 30);
    EXPECT_EQ(r.speedText, run.speedText());
}

// Time texts count from 80: a press at 5082 or 5182 is 00:05. The −900 press at 4232 is 4152 ms
// in, 00:04. Before the beep the distance is 3 × 8 = 24 m, and after it 32 m. A beep missed inside
// a long stall still gives 24.
INSTANTIATE_TEST_SUITE_P(
    Cases, PressHandledLate,
    ::testing::Values(LatePress{"FiftyBeforeTheBeepAtOnce", -50, -50, true, 24, "00:05"},
                      LatePress{"FiftyAfterTheBeepAtOnce", 50, 50, true, 32, "00:05"},
                      LatePress{"FiftyBeforeTheBeepHandledAfterIt", -50, 400, true, 24, "00:05"},
                      LatePress{"BeforeTheBeepHandledAfterTwoMore", -50, 2 * 1263 + 100, true, 24, "00:05"},
                      // The press comes in before the tick prompted for the beep: it is counted first.
                      LatePress{"AfterTheBeepBeforeItsTick", 50, 60, false, 32, "00:05"},
                      // The tick that ends a stall shorter than two intervals counts the beep at its due time.
                      LatePress{"AfterTheBeepHandledAfterAShortStall", 50, 1000, false, 32, "00:05"},
                      // Ticks queued during a 9 s stall run before the press is handled.
                      LatePress{"BeforeTheBeepHandledAfterAStall", -900, 8100, false, 24, "00:04"},
                      // A beep due in a long stall was not heard: it is counted when the stall ends.
                      LatePress{"AfterAMissedBeepHandledAfterAStall", 900, 9900, false, 24, "00:05"}),
    [](const ::testing::TestParamInfo<LatePress>& info) { return std::string(info.param.name); });

// As a coach saw it: a row pressed at 00:23, the program frozen for 11 s, the press handled
// after the ticks queued meanwhile had moved the display to 00:34.
TEST_F(TestRunTest, APressMadeDuringAStallIsNotRecordedWithTheValuesAtResume)
{
    // 23500 ms lies past four beeps of 5333, so 32 m. The jump to 34500 with queued ticks counts
    // one late beep, 40 m, yet readingAt(23500) still gives the values shown at 23500.
    startAt(0, 1);  // 5333 ms, 8 m a station
    fakes.runUntil(run, 23500, 10);
    const RunReading atPress = run.reading();
    ASSERT_EQ(atPress, (RunReading{"00:23", 1, 1, 32, "4,2"}));
    fakes.clocks.now = 34500;
    fakes.deliverTicks(run);
    ASSERT_EQ(run.timeText(), "00:34");
    ASSERT_EQ(run.reading().distance, 40) << "the beep missed in the stall is counted at resume";
    EXPECT_EQ(run.readingAt(23500), atPress);
}

// "Fin de la prueba" clicked during the same stall records the subjects still running with the
// values of the click's moment; a stop with no moment takes those of now.
TEST_F(TestRunTest, AStopMadeDuringAStallRecordsTheRunningSubjectsWithTheValuesOfItsMoment)
{
    startAt(0, 1);
    fakes.runUntil(run, 23500, 10);
    const RunReading atClick = run.reading();
    fakes.clocks.now = 34500;
    fakes.deliverTicks(run);
    // The stop's moment, 23500, is used for the readings of the subjects still running.
    run.stop(23500);
    ASSERT_EQ(fakes.subjects.readings.size(), 1u);
    EXPECT_EQ(fakes.subjects.readings.back(), atClick);
    EXPECT_EQ(run.phase(), RunPhase::Stopped);

    startAt(40000, 1);
    fakes.runUntil(run, 40000 + 11000, 10);
    // Without a moment, the stop records the values of now.
    run.stop();
    EXPECT_EQ(fakes.subjects.readings.back(), run.reading());
}

TEST_F(TestRunTest, APressDuringARecoveryRecordsTheComingPeriodAsTheDisplayShowedIt)
{
    startAt(0, 1);
    runUntilBeeps(37);
    // lastDue is 191988. One millisecond earlier the display showed 03:11, period 1 and 35 × 8 =
    // 280 m. 5000 ms into the recovery it shows period 2, its speed 4,8 and 288 m.
    const std::uint32_t lastDue = 36 * 5333;
    fakes.runUntil(run, lastDue + 10000, 10);
    EXPECT_EQ(run.readingAt(lastDue - 1), (RunReading{"03:11", 1, 1, 280, "4,2"}));
    EXPECT_EQ(run.readingAt(lastDue + 5000), (RunReading{"03:16", 2, 1, 288, "4,8"}));
}

TEST_F(TestRunTest, APressAfterTheWarmUpCountsItsTimeAndDistanceFromTheTestsStart)
{
    // After the warm-up and its recovery, time and distance count from the test's own start beep.
    // 2000 ms later the distance is 0, and at 5500, past the 5333 ms beep, it is 8.
    startAt(0, 1, TestMode::EffortTest, true);
    runUntilBeeps(37 + 1);  // the warm-up, its recovery and the test's start beep
    const std::uint32_t testStart = run.intervalStartMs();
    fakes.runUntil(run, testStart + 6000, 10);
    EXPECT_EQ(run.readingAt(testStart + 2000), (RunReading{"00:02", 1, 1, 0, "4,2"}));
    EXPECT_EQ(run.readingAt(testStart + 5500), (RunReading{"00:05", 1, 1, 8, "4,2"}));
}

TEST_F(TestRunTest, APressAcrossTheClockWrapFindsItsMoment)
{
    // The press times straddle the 32-bit wrap. The beep due at nearWrap + 5333 separates the 0 m
    // reading at +5000 from the 8 m one at +7000.
    const std::uint32_t nearWrap = std::numeric_limits<std::uint32_t>::max() - 6000;
    startAt(nearWrap, 1);
    fakes.runUntil(run, nearWrap + 12000, 10);
    ASSERT_EQ(run.reading().distance, 16);
    EXPECT_EQ(run.readingAt(nearWrap + 5000).distance, 0);
    EXPECT_EQ(run.readingAt(nearWrap + 7000).distance, 8);
    EXPECT_EQ(run.readingAt(nearWrap + 7000).timeText, "00:07");
}

// Moments the run cannot answer for give the values of now, as a press handled at once would.
struct UnknownMoment {
    const char* name;
    std::int32_t fromNowMs;
};

class PressAtAnUnknownMoment : public TestRunTest, public ::testing::WithParamInterface<UnknownMoment> {};

// Now is 90000 ms into a repeat-mode test that started at 1000. −85000 is older than the kept
// history, −95000 is before the start, and +5000 is in the future; each gives the reading of now.
TEST_P(PressAtAnUnknownMoment, GivesTheValuesOfNow)
{
    startAt(1000, 30, TestMode::RepeatPeriod);
    fakes.runUntil(run, 1000 + 90000, 10);
    const RunReading now = run.reading();
    ASSERT_EQ(now.timeText, "01:30");
    EXPECT_EQ(run.readingAt(fakes.clocks.now + static_cast<std::uint32_t>(GetParam().fromNowMs)), now);
}

INSTANTIATE_TEST_SUITE_P(Cases, PressAtAnUnknownMoment,
                         ::testing::Values(UnknownMoment{"OlderThanTheHistory", -85000},
                                           UnknownMoment{"BeforeTheTestBegan", -95000},
                                           UnknownMoment{"InTheFuture", 5000}),
                         [](const ::testing::TestParamInfo<UnknownMoment>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(TestRunTest, TheHistoryReachesAMinuteBack)
{
    startAt(1000, 30, TestMode::RepeatPeriod);
    fakes.runUntil(run, 1000 + 90000, 10);
    // 30500 ms into the test, within the last minute. 30500 / 1263 is 24 stations by integer
    // division, so 192 m.
    const RunReading then = run.readingAt(1000 + 30500);
    EXPECT_EQ(then.timeText, "00:30");
    EXPECT_EQ(then.distance, 8 * (30500 / 1263));
}

TEST_F(TestRunTest, APressOutsideARunningTestGivesTheValuesOfNow)
{
    // Once stopped, and again after newTest, a moment in the past gives the reading of now.
    // Stopping at 12000 leaves two beeps of 5333, so 16 m.
    startAt(0, 1);
    fakes.runUntil(run, 12000, 10);
    run.stop();
    EXPECT_EQ(run.readingAt(4000), run.reading());
    EXPECT_EQ(run.readingAt(4000).distance, 16);
    run.newTest();
    EXPECT_EQ(run.readingAt(4000), run.reading());
}

// The voice's cues are handed over with the recovery's other sounds, and go with them.
TEST_F(TestRunTest, ARecoveryHandsOverItsSpokenCuesAndTheEndOfTheTestWithdrawsThem)
{
    // Runs period 7 until its recovery begins, then collects the spoken cues handed over with it.
    startAt(0, 7);
    while (run.phase() != RunPhase::Recovery) {
        fakes.runUntil(run, fakes.clocks.now + 10, 10);
    }
    const std::uint32_t began = run.intervalStartMs();
    std::vector<SoundEvent> cues;
    for (const SoundEvent& e : fakes.sink.events) {
        if (e.kind == SoundEvent::Cue) {
            cues.push_back(e);
        }
    }
    ASSERT_EQ(cues.size(), 5u);
    // The first cue is said 700 ms in and names the completed period.
    EXPECT_EQ(cues[0].dueMs, began + 700);
    EXPECT_EQ(cues[0].words, (std::vector<std::string>{"periodo", "7", "completado"}));
    EXPECT_EQ(cues[1].dueMs, began + 20000);
    // The second, at 20000 ms, names period 8 and its speed 8,4, spoken digit by digit around
    // "coma".
    EXPECT_EQ(cues[1].words,
              (std::vector<std::string>{"siguiente", "periodo", "8", "8", "coma", "4", "kilometros-por-hora"}))
        << "the speed the screen shows for period 8";
    EXPECT_EQ(run.speedText(), "8,4");

    // Stopping 1000 ms in withdraws every cue not yet due. Only the 700 ms cue stays with the
    // sink.
    fakes.runUntil(run, began + 1000, 10);
    run.stop();
    const auto left = std::count_if(fakes.sink.events.begin(), fakes.sink.events.end(),
                                    [](const SoundEvent& e) { return e.kind == SoundEvent::Cue; });
    EXPECT_EQ(left, 1) << "only the cue already said";
}

}  // namespace
}  // namespace korvel
