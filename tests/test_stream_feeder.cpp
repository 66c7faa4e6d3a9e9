/*
 * Tests StreamFeeder, which feeds a BeepStream into a SoundOutput obtained from an opener. The
 * opener is called again on the retry interval while it returns no output, after a write fails,
 * and after a call has hung for longer than stuckAfter. FakeOutput counts frames and fails after a
 * set number of writes. PacedOutput and DeviceLog model a device that plays at steady-clock pace,
 * so the tests can check when each beep was really heard. Callers on other threads must never be
 * blocked by a hung output.
 */
#include "StreamFeeder.h"

#include "MillisecondClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <thread>

namespace korvel {
namespace {

using namespace std::chrono_literals;

// Frames per second, used to turn frame positions into time: 2205 frames is 50 ms.
constexpr int kRate = 44100;

// Time never moves here, so a beep scheduled at 1100 stays 100 ms in the future for the whole
// test.
class FixedClock : public MillisecondClock {
public:
    std::uint32_t nowMs() override { return 1000; }
};

std::int64_t steadyUs()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

class SteadyClock : public MillisecondClock {
public:
    // Truncates to 32-bit milliseconds, which is enough for comparisons within a single test run.
    std::uint32_t nowMs() override { return static_cast<std::uint32_t>(steadyUs() / 1000); }
};

// An output that takes frames at once and fails after a given number of writes; its device
// begins to play when the test says so, at once unless it says otherwise.
class FakeOutput : public SoundOutput {
public:
    FakeOutput(int writesBeforeFailing, std::atomic<int>& frames, const std::atomic<bool>* begun = nullptr,
               std::atomic<int>* loudFrames = nullptr)
        : left_(writesBeforeFailing), frames_(frames), begun_(begun), loudFrames_(loudFrames)
    {
    }
    // With no flag given, the device counts as playing from the first write.
    bool begunPlaying() override { return begun_ == nullptr || *begun_; }
    // A constant that the first test reads back through feeder.latencyUs() once the output is
    // playing.
    std::optional<std::int64_t> latencyUs() override { return 50'000; }
    bool write(std::span<const std::int16_t> block, std::int64_t) override
    {
        // Slows each write so the feeding thread's frame count grows at a pace the polling loops
        // can observe.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        frames_ += static_cast<int>(block.size());
        if (loudFrames_ != nullptr) {
            const auto loud = std::count_if(block.begin(), block.end(), [](std::int16_t s) { return s != 0; });
            *loudFrames_ += static_cast<int>(loud);
        }
        // Succeeds for writesBeforeFailing writes and then fails; with 3, left_ goes 2, 1, 0 and
        // the fourth write drops it to -1 and returns false.
        return --left_ >= 0;
    }

private:
    int left_;
    std::atomic<int>& frames_;
    const std::atomic<bool>* begun_;
    std::atomic<int>* loudFrames_;
};

// Polls every 5 ms and gives up after 5 s, so a broken feeder fails the assertion instead of
// hanging the test.
bool waitFor(const std::function<bool()>& done)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

TEST(StreamFeeder, OpensTheOutputAgainWhileThereIsNoneAndAfterItFails)
{
    FixedClock clock;
    std::atomic<int> opens = 0;
    std::atomic<int> frames = 0;
    // No output at first (no server yet), then one that fails, then one that keeps going.
    const SoundOutputOpener open = [&]() -> std::unique_ptr<SoundOutput> {
        // Attempts 1 and 2 get no output, attempt 3 gets one that fails on its fourth write, and
        // attempt 4 gets one that does not fail, so exactly four opens are expected.
        const int attempt = ++opens;
        if (attempt <= 2) {
            return nullptr;
        }
        return std::make_unique<FakeOutput>(attempt == 3 ? 3 : 1'000'000, frames);
    };
    StreamFeeder feeder(BeepStream(BeepMixer({1}, {1}), StreamTiming{}), clock, open,
                        StreamFeeder::Settings{.blockFrames = 220, .retryInterval = 20ms, .stuckAfter = 200ms});
    ASSERT_TRUE(waitFor([&] { return opens >= 4 && feeder.playing(); }));
    const int before = frames;
    // Ten more blocks of 220 frames must arrive after playback resumes, which proves the fourth
    // output is the one being fed.
    EXPECT_TRUE(waitFor([&] { return frames > before + 220 * 10; })) << "the new output is fed";
    EXPECT_EQ(opens, 4);
    EXPECT_EQ(feeder.latencyUs(), 50'000);
}

TEST(StreamFeeder, WithoutAnOutputNothingPlays)
{
    FixedClock clock;
    std::atomic<int> opens = 0;
    StreamFeeder feeder(BeepStream(BeepMixer({1}, {1}), StreamTiming{}), clock,
                        [&]() -> std::unique_ptr<SoundOutput> {
                            ++opens;
                            return nullptr;
                        },
                        StreamFeeder::Settings{.blockFrames = 220, .retryInterval = 20ms, .stuckAfter = 200ms});
    // Three opens within the 5 s limit show that a null output is retried rather than given up on.
    ASSERT_TRUE(waitFor([&] { return opens >= 3; })) << "tried again on the retry interval";
    EXPECT_FALSE(feeder.playing());
}

TEST(StreamFeeder, ANewOutputPlaysNoSoundAndCountsAsSilentUntilItsDeviceBegins)
{
    FixedClock clock;
    std::atomic<bool> begun = false;
    std::atomic<int> frames = 0;
    std::atomic<int> loud = 0;
    StreamFeeder feeder(BeepStream(BeepMixer({1}, {1}), StreamTiming{}), clock,
                        [&]() -> std::unique_ptr<SoundOutput> {
                            return std::make_unique<FakeOutput>(1'000'000, frames, &begun, &loud);
                        },
                        StreamFeeder::Settings{.blockFrames = 220, .retryInterval = 20ms, .stuckAfter = 200ms});
    // Due 100 ms after the FixedClock's 1000, so the beep is waiting while the device has not
    // begun.
    feeder.addBeep(1100);
    // Twenty blocks are written while the device has not yet begun playing.
    ASSERT_TRUE(waitFor([&] { return frames > 220 * 20; }));
    EXPECT_FALSE(feeder.playing());
    EXPECT_EQ(loud, 0) << "silence only, while a beep waits to be placed";
    begun = true;
    ASSERT_TRUE(waitFor([&] { return feeder.playing(); }));
    EXPECT_TRUE(waitFor([&] { return loud > 0; })) << "the beep is placed once the device plays";
}

// What a device made of one paced output heard, kept where the test can read it after the
// output is gone: its frames by position, and what its calls saw.
struct DeviceLog {
    // Guards sound and openedUs, which the writing thread and the test's readers both touch.
    std::mutex mutex;
    // Steady-clock microseconds at which the device started playing; position 0 is heard at this
    // moment.
    std::int64_t openedUs = 0;
    std::map<std::int64_t, std::int16_t> sound;  // position -> sample, silence left out
    std::atomic<bool> failing = false;           // the server was killed
    // The server stopped: a call blocks until released. Which call hangs first is up to the test.
    std::atomic<bool> hung = false;
    // Both default to true; a test clears one of them so that only the other call blocks while
    // hung is set.
    std::atomic<bool> latencyHangs = true;
    std::atomic<bool> writeHangs = true;
    // Lets a test wait until the feeder is actually stuck inside a call before it acts.
    std::atomic<int> callsWhileHung = 0;
    // Any call that arrives after released is set lands here; the hang test expects zero.
    std::atomic<int> callsAfterRelease = 0;
    std::atomic<bool> released = false;
    std::atomic<bool> destroyed = false;

    // Steady-clock milliseconds at which each beep (a sample 1) is heard.
    std::vector<double> onsetsMs()
    {
        const std::lock_guard lock(mutex);
        std::vector<double> found;
        for (const auto& [position, sample] : sound) {
            if (sample == 1) {
                // Onset in milliseconds equals openedUs/1000 plus position*1000/44100; for
                // example, a beep starting at position 44100 is heard one second after the device
                // opened.
                found.push_back(static_cast<double>(openedUs) / 1000.0 + static_cast<double>(position) * 1000.0 / kRate);
            }
        }
        return found;
    }
    // Samples heard out of order: the remnant of a beep begun late or cut.
    int remnants()
    {
        const std::lock_guard lock(mutex);
        int count = 0;
        for (auto it = sound.begin(); it != sound.end(); ++it) {
            const auto before = it == sound.begin() ? sound.end() : std::prev(it);
            const bool follows = before != sound.end() && before->first == it->first - 1 && before->second == it->second - 1;
            // A sample counts as a remnant unless it is 1 or follows its predecessor at position-1
            // with value-1; a whole countingBeep therefore adds nothing, while a beep cut in from
            // its middle adds one.
            count += it->second != 1 && !follows ? 1 : 0;
        }
        return count;
    }
};

// An output on a device that plays from the moment it is opened, at the steady clock's pace,
// keeps about 300 ms queued, and drops the frames written for a time gone by, as the sound
// server does.
class PacedOutput : public SoundOutput {
public:
    // The device plays from the moment of construction, so this is the zero for positions and
    // onsets.
    explicit PacedOutput(std::shared_ptr<DeviceLog> log) : log_(std::move(log)) { log_->openedUs = steadyUs(); }
    ~PacedOutput() override { log_->destroyed = true; }

    bool begunPlaying() override { return true; }

    std::optional<std::int64_t> latencyUs() override
    {
        holdWhileHung(log_->latencyHangs);
        // Once failing is set, the latency is unknown, which is how a killed server shows up to
        // the feeder.
        return log_->failing ? std::nullopt : std::optional(queuedUs());
    }
    bool write(std::span<const std::int16_t> frames, std::int64_t replacedFrames) override
    {
        holdWhileHung(log_->writeHangs);
        const std::lock_guard lock(log_->mutex);
        // Steps back over the frames this write replaces and erases what was logged from that
        // point, so the new samples overwrite them.
        position_ -= replacedFrames;
        log_->sound.erase(log_->sound.lower_bound(position_), log_->sound.end());
        // Frames already played by now; any sample written behind this point is dropped and never
        // reaches the log, as with a real server. For example, 100 ms after opening, playing is
        // 4410.
        const std::int64_t playing = (steadyUs() - log_->openedUs) * kRate / 1'000'000;
        for (const std::int16_t sample : frames) {
            if (sample != 0 && position_ >= playing) {
                log_->sound[position_] = sample;
            }
            ++position_;
        }
        // The frames are still logged when failing is set; only the return value tells the feeder
        // that the write failed.
        return !log_->failing;
    }

private:
    // Time written ahead of what has played; at position 22050 (500 ms) and 200 ms after opening,
    // 300 ms are queued.
    std::int64_t queuedUs() const { return log_->openedUs + position_ * 1'000'000 / kRate - steadyUs(); }
    void holdWhileHung(bool thisCallHangs)
    {
        if (log_->released) {
            ++log_->callsAfterRelease;
        }
        if (log_->hung && thisCallHangs) {
            ++log_->callsWhileHung;
        }
        // A hung call spins here until the test clears hung, modelling a server that stops
        // answering.
        while (log_->hung && thisCallHangs) {
            std::this_thread::sleep_for(1ms);
        }
        // No room until the queue is down to 300 ms.
        while (!log_->failing && queuedUs() > 300'000) {
            std::this_thread::sleep_for(1ms);
        }
    }

    std::shared_ptr<DeviceLog> log_;
    std::int64_t position_ = 0;
};

// A beep whose samples count up from 1, 50 ms long.
std::vector<std::int16_t> countingBeep()
{
    // 2205 samples give 50 ms at kRate, with values from 1 to 2205; only the first sample is 1, so
    // onsetsMs finds exactly one onset per beep.
    std::vector<std::int16_t> beep(2205);
    for (std::size_t i = 0; i < beep.size(); ++i) {
        beep[i] = static_cast<std::int16_t>(i + 1);
    }
    return beep;
}

TEST(StreamFeeder, AfterTheServerIsBackTheBeepsComeOnTheRunningScheduleWithNothingLateOrStale)
{
    SteadyClock clock;
    const auto first = std::make_shared<DeviceLog>();
    const auto second = std::make_shared<DeviceLog>();
    std::atomic<bool> serverUp = true;
    std::atomic<int> opens = 0;
    const SoundOutputOpener open = [&]() -> std::unique_ptr<SoundOutput> {
        if (!serverUp) {
            return nullptr;
        }
        // The first open logs to first and every later open logs to second.
        return std::make_unique<PacedOutput>(++opens == 1 ? first : second);
    };
    StreamFeeder feeder(BeepStream(BeepMixer(countingBeep(), {1}), StreamTiming{}), clock, open,
                        StreamFeeder::Settings{.blockFrames = 220, .retryInterval = 100ms, .stuckAfter = 1000ms});
    ASSERT_TRUE(waitFor([&] { return feeder.playing(); }));
    const std::uint32_t start = clock.nowMs();
    std::vector<std::uint32_t> due;
    // Ten beeps, from 400 ms to 3100 ms after start, 300 ms apart.
    for (std::uint32_t ms = 400; ms <= 3100; ms += 300) {
        due.push_back(start + ms);
        feeder.addBeep(start + ms);
    }

    // The server is killed 1.15 s in, between two beeps, and comes back 0.5 s later.
    std::this_thread::sleep_until(std::chrono::steady_clock::now() + 1150ms);
    serverUp = false;
    first->failing = true;
    const std::uint32_t killed = clock.nowMs();
    ASSERT_TRUE(waitFor([&] { return !feeder.playing(); }));
    std::this_thread::sleep_for(500ms);
    const std::uint32_t back = clock.nowMs();
    serverUp = true;
    ASSERT_TRUE(waitFor([&] { return feeder.playing(); }));
    const std::uint32_t playingAgain = clock.nowMs();
    EXPECT_LT(playingAgain - back, 2000u) << "within 2 s of the server returning";
    // Waits until 3500 ms after start, which is past the last beep at 3100 ms and its 50 ms
    // length.
    std::this_thread::sleep_until(std::chrono::steady_clock::now() + std::chrono::milliseconds(start + 3500 - clock.nowMs()));

    std::vector<std::uint32_t> expectedFirst;
    std::vector<std::uint32_t> expectedSecond;
    for (const std::uint32_t d : due) {
        // A beep due before the kill belongs to the first device; one due more than 40 ms after
        // playback resumed belongs to the second; those in between are expected on neither device,
        // not even as remnants.
        if (d < killed) {
            expectedFirst.push_back(d);
        } else if (d > playingAgain + 40) {
            expectedSecond.push_back(d);
        }
    }
    const auto heardAt = [](const std::vector<double>& onsets, const std::vector<std::uint32_t>& dueMs) {
        ASSERT_EQ(onsets.size(), dueMs.size());
        for (std::size_t i = 0; i < dueMs.size(); ++i) {
            // Allows 3 ms of error between the due time and the heard onset.
            EXPECT_NEAR(onsets[i], static_cast<double>(dueMs[i]), 3.0) << "beep " << i;
        }
    };
    // What the first device held when the server was killed was never heard.
    std::vector<double> heardFirst = first->onsetsMs();
    // The first device held up to 300 ms queued ahead of the kill, and that part was never played.
    std::erase_if(heardFirst, [&](double ms) { return ms >= killed; });
    heardAt(heardFirst, expectedFirst);
    heardAt(second->onsetsMs(), expectedSecond);
    // A remnant would be the tail of a beep whose time had passed during the outage, started late
    // on the new device.
    EXPECT_EQ(second->remnants(), 0) << "nothing of the beeps due while there was no server";
}

enum class HungCall { Open, Latency, Write };

class CallThatHangs : public ::testing::TestWithParam<HungCall> {};

TEST_P(CallThatHangs, NeverHoldsTheCallerAndIsGivenUpForANewOutput)
{
    SteadyClock clock;
    const auto stuck = std::make_shared<DeviceLog>();
    const auto next = std::make_shared<DeviceLog>();
    // The parameter picks which call hangs; for Open, the feeder's first open blocks until
    // openHangs is cleared.
    stuck->latencyHangs = GetParam() == HungCall::Latency;
    stuck->writeHangs = GetParam() == HungCall::Write;
    std::atomic<bool> openHangs = GetParam() == HungCall::Open;
    std::atomic<bool> serverAnswers = true;
    std::atomic<int> opens = 0;
    const SoundOutputOpener open = [&]() -> std::unique_ptr<SoundOutput> {
        const int attempt = ++opens;
        if (attempt == 1) {
            while (openHangs) {
                std::this_thread::sleep_for(1ms);
            }
            return std::make_unique<PacedOutput>(stuck);
        }
        return serverAnswers ? std::make_unique<PacedOutput>(next) : nullptr;
    };
    auto feeder = std::make_unique<StreamFeeder>(
        BeepStream(BeepMixer(countingBeep(), {1}), StreamTiming{}), clock, open,
        StreamFeeder::Settings{.blockFrames = 220, .retryInterval = 50ms, .stuckAfter = 300ms});
    // For Latency and Write, the first output plays first and then hangs, and the test waits until
    // the feeder is inside the hung call.
    if (GetParam() != HungCall::Open) {
        ASSERT_TRUE(waitFor([&] { return feeder->playing(); }));
        stuck->hung = true;
        ASSERT_TRUE(waitFor([&] { return stuck->callsWhileHung > 0; }));
    }
    // From here on, opens return no output, so the feeder cannot be playing while it waits for a
    // new one.
    serverAnswers = false;
    // Everything the user interface asks of the feeder returns while the call hangs.
    auto asked = std::async(std::launch::async, [&] {
        feeder->addBeep(clock.nowMs() + 500);
        feeder->addStartBeep(clock.nowMs() + 600);
        feeder->withdraw();
        return feeder->playing();
    });
    // The calls made from another thread must all return within 100 ms, even though the feeder's
    // output call is hung.
    ASSERT_EQ(asked.wait_for(100ms), std::future_status::ready);

    // Three opens means the stuck output was given up and at least two new outputs were asked for.
    ASSERT_TRUE(waitFor([&] { return opens >= 3; })) << "given up, and a new output asked for";
    EXPECT_FALSE(feeder->playing()) << "no device plays meanwhile";
    serverAnswers = true;
    ASSERT_TRUE(waitFor([&] { return feeder->playing(); }));
    const std::uint32_t due = clock.nowMs() + 400;
    feeder->addBeep(due);
    ASSERT_TRUE(waitFor([&] { return !next->onsetsMs().empty(); })) << "the new output is fed";
    // The beep is placed on the new output within 3 ms of its due time.
    EXPECT_NEAR(next->onsetsMs()[0], static_cast<double>(due), 3.0);

    // The stuck call returns at last: its thread touches its output no more and ends.
    stuck->released = true;
    stuck->hung = false;
    openHangs = false;
    ASSERT_TRUE(waitFor([&] { return stuck->destroyed.load(); }));
    // Once released, the hung call returns and its thread destroys the output without making
    // another call to it or logging any sound.
    EXPECT_EQ(stuck->callsAfterRelease, 0);
    EXPECT_TRUE(stuck->onsetsMs().empty());
    EXPECT_TRUE(feeder->playing());

    // Stopping while a call hangs does not wait for it.
    next->hung = true;
    ASSERT_TRUE(waitFor([&] { return next->callsWhileHung > 0; }));
    // Destroys the feeder from another thread while next is hung, so a blocked join would show up
    // as a timeout.
    auto stopped = std::async(std::launch::async, [&] { feeder.reset(); });
    EXPECT_EQ(stopped.wait_for(1s), std::future_status::ready);
    // Releases the hang so the abandoned thread can finish and destroy the output.
    next->hung = false;
    stopped.wait();
    EXPECT_TRUE(waitFor([&] { return next->destroyed.load(); }));
}

INSTANTIATE_TEST_SUITE_P(OpenLatencyAndWrite, CallThatHangs,
                         ::testing::Values(HungCall::Open, HungCall::Latency, HungCall::Write));

}  // namespace
}  // namespace korvel
