#include "TestRun.h"

#include "BeepSink.h"
#include "MillisecondClock.h"
#include "RunConfiguration.h"
#include "RunSubjects.h"
#include "RunView.h"
#include "SpeedLabels.h"
#include "SpokenCues.h"

#include <cmath>
#include <cstdio>

namespace korvel {
namespace {

constexpr TickSet kNoTicks{};
constexpr TickSet kStationTicks{.station = true, .recovery = false, .chrono = true};
constexpr TickSet kRecoveryTicks{.station = false, .recovery = true, .chrono = true};

// Minutes keep counting past the hour: a long test reads "65:00", never "05:00".
std::string minutesAndSeconds(std::chrono::milliseconds elapsed)
{
    const long long totalSeconds = std::chrono::duration_cast<std::chrono::seconds>(elapsed).count();
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld", totalSeconds / 60, totalSeconds % 60);
    return text;
}

}  // namespace

TestRun::TestRun(const EditionProfile& profile, RunPorts ports) : profile_(profile), ports_(ports) {}

bool TestRun::isRunning() const
{
    return phase_ == RunPhase::WarmUp || phase_ == RunPhase::PreTestRecovery || phase_ == RunPhase::EffortPeriod
           || phase_ == RunPhase::Recovery;
}

int TestRun::lapNumber() const
{
    return (beepCount_ - 1) / profile_.stationsPerLap + 1;
}

RunReading TestRun::reading() const
{
    return RunReading{timeText_, currentPeriod_, startPeriod_, std::llround(distance_), speedText_};
}

RunReading TestRun::readingAt(std::uint32_t ms)
{
    if (ticks_.station) {
        stationTick();
    } else if (ticks_.recovery) {
        recoveryTick();
    }
    if (!isRunning()) {
        return reading();
    }
    if (static_cast<std::int32_t>(ms - lastTickMs_) > 0) {
        ms = lastTickMs_;
    }
    std::optional<RunReading> then = history_.at(ms);
    if (!then) {
        return reading();
    }
    then->timeText = testTimeTextAt(ms);
    return *then;
}

void TestRun::noteReading(std::uint32_t fromMs)
{
    // The time text is worked out for the moment asked about.
    history_.record(fromMs, RunReading{{}, currentPeriod_, startPeriod_, std::llround(distance_), speedText_});
}

std::string TestRun::testTimeTextAt(std::uint32_t ms) const
{
    // Counted on the run's clock from the moment the chronometer counts from on the wall
    // clock: the two agree as long as nobody sets the wall clock during the test.
    if (!testTimeOriginMs_ || static_cast<std::int32_t>(ms - *testTimeOriginMs_) < 0) {
        return "00:00";
    }
    return minutesAndSeconds(std::chrono::milliseconds(ms - *testTimeOriginMs_));
}

void TestRun::start()
{
    const std::optional<TestMode> chosen = ports_.configuration.testMode();
    if (phase_ != RunPhase::Idle || startDueMs_ || !chosen) {
        return;
    }
    mode_ = chosen;
    // The start beep cannot be heard sooner than the sink's lead: the run begins when it is.
    lastTickMs_ = ports_.clock.nowMs();
    startDueMs_ = lastTickMs_ + ports_.sound.leadMs();
    handBeep(*startDueMs_, BeepKind::Start);
    setTicks(kStationTicks);
    stationTick();
}

void TestRun::begin(std::uint32_t dueMs)
{
    startDueMs_.reset();
    handedDueMs_.reset();
    history_.clear();
    // A repeated period never ends, so a warm-up in that mode would never end either and
    // no result could ever be recorded: that mode runs without one.
    warmUpActive_ = ports_.configuration.warmUpOption() && *mode_ == TestMode::EffortTest;
    if (!warmUpActive_) {
        ports_.subjects.activateNamedRows();
    }

    intervalStartMs_ = dueMs;
    elapsedMs_ = static_cast<std::int32_t>(elapsedSince(dueMs));
    chronoNow_ = ports_.wallClock.localNow();
    chronoStart_ = chronoNow_ - std::chrono::milliseconds(elapsedMs_);
    testTimeOriginMs_.reset();
    if (!warmUpActive_) {
        testTimeOriginMs_ = dueMs;
    }

    startPeriod_ = ports_.configuration.initialPeriod();
    currentPeriod_ = startPeriod_;
    beepCount_ = 0;
    completedPeriods_ = 0;
    updateProgress();

    showSpeedLabel();
    initialSpeedText_ = speedText_;
    noteReading(dueMs);
    ports_.subjects.testStarted();

    phase_ = warmUpActive_ ? RunPhase::WarmUp : RunPhase::EffortPeriod;
    ports_.view.showRunStarted(*this);
    handNextBeep();
}

void TestRun::stop(std::optional<std::uint32_t> madeAtMs)
{
    if (startDueMs_) {
        // Stopped before its start beep was heard: the run never began.
        startDueMs_.reset();
        withdrawSounds();
        setTicks(kNoTicks);
        return;
    }
    if (!isRunning()) {
        return;
    }
    // The subjects still running are recorded as the display stood when the command was made.
    const RunReading atStop = madeAtMs ? readingAt(*madeAtMs) : reading();
    withdrawSounds();
    setTicks(kNoTicks);
    ports_.view.showStopped(*this);
    ports_.subjects.testStopped(atStop);
    phase_ = RunPhase::Stopped;
}

void TestRun::newTest()
{
    if (isRunning() || startDueMs_) {
        return;
    }
    timeText_ = "00:00";
    history_.clear();
    beepCount_ = 0;
    completedPeriods_ = 0;
    updateProgress();
    // The speed box shows the period the next test starts from, not the last one run.
    currentPeriod_ = ports_.configuration.initialPeriod();
    showSpeedLabel();
    phase_ = RunPhase::Idle;
    ports_.view.showReset(*this);
    ports_.subjects.confirmUnsavedResults();
}

void TestRun::previewPeriod(int period)
{
    if (isRunning() || startDueMs_) {
        return;
    }
    currentPeriod_ = period;
    showSpeedLabel();
}

std::uint32_t TestRun::elapsedSince(std::uint32_t originMs) const
{
    return lastTickMs_ - originMs;  // modulo 2^32, so a wrap of the clock changes nothing
}

bool TestRun::reached(std::uint32_t dueMs) const
{
    return static_cast<std::int32_t>(lastTickMs_ - dueMs) >= 0;
}

void TestRun::stationTick()
{
    if (startDueMs_) {
        lastTickMs_ = ports_.clock.nowMs();
        if (reached(*startDueMs_)) {
            begin(*startDueMs_);
        }
        return;
    }
    if (phase_ != RunPhase::WarmUp && phase_ != RunPhase::EffortPeriod) {
        return;  // a tick already queued when the phase changed
    }
    lastTickMs_ = ports_.clock.nowMs();
    const std::optional<int> interval = intervalFor(profile_.periodTable, currentPeriod_);
    if (!interval) {
        withdrawSounds();  // beyond the table: silence until stop
        return;
    }
    if (handedDueMs_ != intervalStartMs_ + static_cast<std::uint32_t>(*interval)) {
        handNextBeep();  // the working table was edited since the beep was handed over
    }
    elapsedMs_ = static_cast<std::int32_t>(elapsedSince(intervalStartMs_));
    if (*interval < elapsedMs_) {
        stationBeep(*interval);
    }
}

void TestRun::stationBeep(int intervalMs)
{
    // The next interval is measured from when this beep was due, not from the tick that
    // noticed it, so tick lateness never adds up. After a stall longer than a whole
    // interval the schedule starts again from this tick instead of catching up in a burst;
    // the sound of the beep missed is the sink's to play on time or not at all.
    std::uint32_t due = intervalStartMs_ + static_cast<std::uint32_t>(intervalMs);
    if (elapsedMs_ - intervalMs > intervalMs) {
        due = lastTickMs_;
    }
    intervalStartMs_ = due;
    handedDueMs_.reset();
    ++beepCount_;
    ports_.view.showBeep(*this);
    updateProgress();
    noteReading(due);
    if (phase_ == RunPhase::WarmUp || phase_ == RunPhase::EffortPeriod) {
        handNextBeep();
    }
}

void TestRun::handNextBeep()
{
    const std::optional<int> interval = intervalFor(profile_.periodTable, currentPeriod_);
    if (!interval) {
        withdrawSounds();
        return;
    }
    // A beep handed over later than the sink's lead could not be heard at its due time: it is
    // put off until it can, and the interval is counted from there.
    std::uint32_t due = intervalStartMs_ + static_cast<std::uint32_t>(*interval);
    const std::uint32_t earliest = lastTickMs_ + ports_.sound.leadMs();
    if (static_cast<std::int32_t>(due - earliest) < 0) {
        due = earliest;
        intervalStartMs_ = due - static_cast<std::uint32_t>(*interval);
    }
    handBeep(due, BeepKind::Station);
}

void TestRun::handBeep(std::uint32_t dueMs, BeepKind kind)
{
    if (handedDueMs_ == dueMs) {
        return;
    }
    withdrawSounds();
    handedDueMs_ = dueMs;
    // Handed over even when the start found no sound output: the sink plays it on a device
    // that appears later, and stays silent otherwise.
    if (kind == BeepKind::Start) {
        ports_.sound.scheduleStartBeep(dueMs);
    } else {
        ports_.sound.scheduleBeep(dueMs);
    }
    // A beep is counted on the first tick past its due time.
    ports_.ticks.promptAt(dueMs + 1);
}

void TestRun::withdrawSounds()
{
    if (handedDueMs_) {
        handedDueMs_.reset();
        ports_.sound.withdrawSounds();
    }
}

void TestRun::updateProgress()
{
    const int stations = profile_.stationsPerLap;
    const int k = beepCount_ % stations;
    const bool backwards = profile_.alternatesDirection && completedPeriods_ % 2 != 0;
    highlightedCone_ = (backwards && k != 0) ? stations - k : k;
    ports_.view.showCone(*this);

    if (beepCount_ == profile_.beepsPerPeriod && mode_ == TestMode::EffortTest) {
        beginRecovery();
    }

    const double metres = completedPeriods_ * profile_.beepsPerPeriod * profile_.metresPerStation
                          + profile_.metresPerStation * beepCount_;
    distance_ = std::round(metres);
    if (!(distance_ > 0.0)) {
        distance_ = 0.0;
    }
    if (!warmUpActive_) {
        ports_.view.showDistance(*this);
    }
}

void TestRun::beginRecovery()
{
    // The recovery is timed from when the period's last beep was due, which stationBeep has
    // just made the start of the interval.
    setTicks(kRecoveryTicks);
    if (!warmUpActive_) {
        ++currentPeriod_;  // the warm-up runs at the start period's pace and does not advance it
    }
    beepCount_ = 0;
    updateProgress();
    completedPeriods_ = currentPeriod_ - startPeriod_;
    showSpeedLabel();
    phase_ = warmUpActive_ ? RunPhase::PreTestRecovery : RunPhase::Recovery;
    ports_.view.showRecoveryBegun(*this);

    // The warning sounds at the start of the third second before the end, the next period's
    // start beep at the end.
    const int duration = warmUpActive_ ? profile_.preTestRecoveryMs : profile_.recoveryMs;
    ports_.sound.scheduleAlert(intervalStartMs_ + static_cast<std::uint32_t>((duration - 3000) / 1000 * 1000));
    handBeep(intervalStartMs_ + static_cast<std::uint32_t>(duration), BeepKind::Start);
    const RecoveryOutline outline{.afterWarmUp = phase_ == RunPhase::PreTestRecovery,
                                  .completedPeriod = currentPeriod_ - 1,
                                  .nextPeriod = currentPeriod_,
                                  .nextSpeed = speedLabel(currentPeriod_),
                                  .beganMs = intervalStartMs_,
                                  .startDueMs = intervalStartMs_ + static_cast<std::uint32_t>(duration)};
    for (const SpokenCue& cue : recoveryCues(outline)) {
        ports_.sound.scheduleCue(cue.dueMs, cue.words);
    }
}

void TestRun::recoveryTick()
{
    if (phase_ != RunPhase::PreTestRecovery && phase_ != RunPhase::Recovery) {
        return;
    }
    lastTickMs_ = ports_.clock.nowMs();
    elapsedMs_ = static_cast<std::int32_t>(elapsedSince(intervalStartMs_));
    ports_.view.showRecoveryTick(*this);

    const int duration = warmUpActive_ ? profile_.preTestRecoveryMs : profile_.recoveryMs;
    if (elapsedMs_ > duration) {
        endRecovery(duration);
    }
}

void TestRun::endRecovery(int durationMs)
{
    // The start beep is due exactly one recovery after the last beep was due; a stall longer
    // than the coming station interval restarts the schedule from this tick.
    std::uint32_t due = intervalStartMs_ + static_cast<std::uint32_t>(durationMs);
    const int comingInterval = intervalFor(profile_.periodTable, currentPeriod_).value_or(0);
    if (elapsedMs_ - durationMs > comingInterval) {
        due = lastTickMs_;
    }
    handedDueMs_.reset();
    setTicks(kStationTicks);
    intervalStartMs_ = due;
    beepCount_ = 0;
    updateProgress();
    phase_ = RunPhase::EffortPeriod;
    ports_.view.showEffortBegun(*this);

    if (warmUpActive_) {
        // The test time and distance exclude the warm-up and the recovery before the test.
        warmUpActive_ = false;
        chronoNow_ = ports_.wallClock.localNow();
        chronoStart_ = chronoNow_ - std::chrono::milliseconds(lastTickMs_ - due);
        testTimeOriginMs_ = due;
        distance_ = 0.0;
        ports_.view.showDistance(*this);
    }
    noteReading(due);
    if (currentPeriod_ == startPeriod_) {
        ports_.subjects.activateNamedRows();
    }
    handNextBeep();
}

void TestRun::chronoTick()
{
    if (!isRunning()) {
        return;
    }
    chronoNow_ = ports_.wallClock.localNow();
    if (warmUpActive_) {
        return;  // the test time only counts from the first effort period
    }
    timeText_ = minutesAndSeconds(std::max(std::chrono::milliseconds{0}, chronoNow_ - chronoStart_));
    ports_.view.showTime(*this);
}

void TestRun::showSpeedLabel()
{
    if (const std::optional<std::string> label = speedLabel(currentPeriod_)) {
        speedText_ = *label;
    }
    ports_.view.showSpeed(*this);
}

void TestRun::setTicks(TickSet ticks)
{
    ticks_ = ticks;
    ports_.ticks.switchTicks(ticks);
}

}  // namespace korvel
