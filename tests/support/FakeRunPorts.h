#pragma once

#include "BeepSink.h"
#include "MillisecondClock.h"
#include "RunConfiguration.h"
#include "RunSubjects.h"
#include "RunTicks.h"
#include "RunView.h"
#include "TestRun.h"
#include "WallClock.h"

#include <cstdint>
#include <string>
#include <vector>

namespace korvel::testing {

// One clock for both ports: the wall clock is the millisecond clock seen from a fixed date, so
// a test moves time in one place.
class FakeClocks : public MillisecondClock, public WallClock {
public:
    std::uint32_t nowMs() override { return now; }
    LocalTime localNow() override
    {
        return wallOrigin + std::chrono::milliseconds(static_cast<std::int64_t>(now - origin));
    }

    std::uint32_t now = 0;
    std::uint32_t origin = 0;
    LocalTime wallOrigin = std::chrono::local_days{std::chrono::year{2015} / 3 / 14} + std::chrono::hours{18};
};

struct SoundEvent {
    enum Kind { Station, Alert, Cue } kind;
    std::uint32_t dueMs;     // when it is to be heard
    std::uint32_t handedAt;  // the clock when it was handed over
    bool start = false;      // a start beep, heard at once if its time passed
    std::vector<std::string> words = {};  // what a cue says
};

// Keeps the sounds handed over; a withdrawal drops those not yet begun, as a sink must.
class RecordingSink : public BeepSink {
public:
    explicit RecordingSink(FakeClocks& clocks) : clocks_(clocks) {}
    std::uint32_t leadMs() const override { return lead; }
    void scheduleBeep(std::uint32_t dueMs) override { events.push_back({SoundEvent::Station, dueMs, clocks_.now}); }
    void scheduleStartBeep(std::uint32_t dueMs) override
    {
        events.push_back({SoundEvent::Station, dueMs, clocks_.now, true});
    }
    void scheduleAlert(std::uint32_t dueMs) override { events.push_back({SoundEvent::Alert, dueMs, clocks_.now}); }
    void scheduleCue(std::uint32_t dueMs, const std::vector<std::string>& words) override
    {
        events.push_back({SoundEvent::Cue, dueMs, clocks_.now, false, words});
    }
    void withdrawSounds() override
    {
        ++withdrawals;
        std::erase_if(events, [&](const SoundEvent& e) { return !begun(e); });
    }

    // Station and start beeps handed over and not withdrawn, heard or still to come.
    std::vector<SoundEvent> stationBeeps() const
    {
        std::vector<SoundEvent> beeps;
        for (const SoundEvent& e : events) {
            if (e.kind == SoundEvent::Station) {
                beeps.push_back(e);
            }
        }
        return beeps;
    }
    // Station beeps heard by now.
    std::vector<SoundEvent> heardBeeps() const
    {
        std::vector<SoundEvent> beeps = stationBeeps();
        std::erase_if(beeps, [&](const SoundEvent& e) { return !begun(e); });
        return beeps;
    }
    std::vector<std::uint32_t> alertTimes() const
    {
        std::vector<std::uint32_t> times;
        for (const SoundEvent& e : events) {
            if (e.kind == SoundEvent::Alert) {
                times.push_back(e.dueMs);
            }
        }
        return times;
    }

    std::uint32_t lead = 0;
    int withdrawals = 0;
    std::vector<SoundEvent> events;

private:
    bool begun(const SoundEvent& e) const { return static_cast<std::int32_t>(clocks_.now - e.dueMs) >= 0; }

    FakeClocks& clocks_;
};

// Records every display call with the run state it saw and the time it came.
class RecordingView : public RunView {
public:
    explicit RecordingView(FakeClocks& clocks) : clocks_(clocks) {}

    struct Call {
        std::string name;
        std::uint32_t atMs;
        RunPhase phase;
        int beepCount;
        int highlightedCone;
        int completedPeriods;
        int currentPeriod;
        double distance;
        std::string timeText;
        std::string speedText;
        std::int32_t elapsedMs;
    };

    void showRunStarted(const TestRun& run) override { record("showRunStarted", run); }
    void showBeep(const TestRun& run) override { record("showBeep", run); }
    void showCone(const TestRun& run) override { record("showCone", run); }
    void showDistance(const TestRun& run) override { record("showDistance", run); }
    void showSpeed(const TestRun& run) override { record("showSpeed", run); }
    void showRecoveryBegun(const TestRun& run) override { record("showRecoveryBegun", run); }
    void showRecoveryTick(const TestRun& run) override { record("showRecoveryTick", run); }
    void showEffortBegun(const TestRun& run) override { record("showEffortBegun", run); }
    void showTime(const TestRun& run) override { record("showTime", run); }
    void showStopped(const TestRun& run) override { record("showStopped", run); }
    void showReset(const TestRun& run) override { record("showReset", run); }

    std::vector<Call> named(const std::string& name) const
    {
        std::vector<Call> found;
        for (const Call& c : calls) {
            if (c.name == name) {
                found.push_back(c);
            }
        }
        return found;
    }

    // Beeps the run has counted: its start, every station beep and every period's start.
    std::size_t countedBeeps() const
    {
        return named("showRunStarted").size() + named("showBeep").size() + named("showEffortBegun").size();
    }

    std::vector<Call> calls;

private:
    void record(const char* name, const TestRun& run)
    {
        calls.push_back({name, clocks_.now, run.phase(), run.beepCount(), run.highlightedCone(), run.completedPeriods(),
                         run.currentPeriod(), run.distance(), run.timeText(), run.speedText(), run.elapsedMs()});
    }

    FakeClocks& clocks_;
};

class RecordingTicks : public RunTicks {
public:
    void switchTicks(TickSet t) override { current = t; }
    void promptAt(std::uint32_t ms) override { prompts.push_back(ms); }
    TickSet current;
    std::vector<std::uint32_t> prompts;
};

class FakeConfiguration : public RunConfiguration {
public:
    std::optional<TestMode> testMode() const override { return mode; }
    int initialPeriod() const override { return period; }
    bool warmUpOption() const override { return warmUp; }

    std::optional<TestMode> mode = TestMode::EffortTest;
    int period = 1;
    bool warmUp = false;
};

class RecordingSubjects : public RunSubjects {
public:
    void activateNamedRows() override { calls.push_back("activateNamedRows"); }
    void testStarted() override { calls.push_back("testStarted"); }
    void testStopped(const RunReading& reading) override
    {
        calls.push_back("testStopped");
        readings.push_back(reading);
    }
    void confirmUnsavedResults() override { calls.push_back("confirmUnsavedResults"); }

    std::vector<std::string> calls;
    std::vector<RunReading> readings;
};

// A run with every port faked, and a driver that moves the clock in fixed tick steps and
// delivers the ticks the run has switched on, as the timers would.
class FakeRunPorts {
public:
    FakeClocks clocks;
    RecordingSink sink{clocks};
    RecordingView view{clocks};
    RecordingTicks ticks;
    FakeConfiguration configuration;
    RecordingSubjects subjects;

    RunPorts ports() { return RunPorts{clocks, clocks, sink, view, ticks, configuration, subjects}; }

    // Advances to `until` in steps of `step` ms, delivering station and recovery ticks at every
    // step and the chronometer tick whenever a 100 ms boundary is crossed.
    void runUntil(TestRun& run, std::uint32_t until, std::uint32_t step)
    {
        while (static_cast<std::int32_t>(until - clocks.now) > 0) {
            const std::uint32_t before = clocks.now - clocks.origin;
            clocks.now += step;
            deliverTicks(run, (clocks.now - clocks.origin) / 100 != before / 100);
        }
    }

    void deliverTicks(TestRun& run, bool chrono = true)
    {
        const TickSet on = ticks.current;
        if (on.station) {
            run.stationTick();
        }
        if (on.recovery) {
            run.recoveryTick();
        }
        if (on.chrono && chrono) {
            run.chronoTick();
        }
    }
};

}  // namespace korvel::testing
