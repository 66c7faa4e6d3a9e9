#include "BeepStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

namespace korvel {
namespace {

constexpr int kRate = 44100;
constexpr std::int64_t kBufferFrames = 13230;  // 300 ms queued, as the stream sink asks of the server
constexpr std::int64_t kBlockFrames = 220;    // one 5 ms writing block
constexpr std::int16_t kAlertLevel = 50;

std::int64_t framesAt(std::int64_t ms)
{
    return ms * kRate / 1000;
}

// A sound device on the same time base as the clock: a queue of written frames that it plays
// one every 1/44100 s, each heard a fixed pipeline delay after it leaves the queue. The frames
// still queued may be written again. It plays silence when the queue runs dry, may stall
// (playing nothing, keeping its queue), and reports the time until a frame written now is
// heard, give or take a wobble. Like the sound server, it may keep its clock running when the
// queue runs dry: the frames written for the time gone by are then dropped, and the time until
// a frame written now is heard goes below zero.
class FakeDevice {
public:
    explicit FakeDevice(std::int64_t pipelineFrames, bool dropsLateFrames = false)
        : pipelineFrames_(pipelineFrames), dropsLateFrames_(dropsLateFrames)
    {
    }

    bool hasRoom() const { return static_cast<std::int64_t>(queue_.size()) < kBufferFrames; }
    // Whether it has begun to play. A new stream of the sound server may take frames long
    // before it plays any; when it begins, what it holds is in its hands at once.
    bool begun() const { return frame_ >= beginFrame_; }
    void beginAt(std::int64_t frame) { beginFrame_ = frame; }
    std::int64_t latencyUs() const
    {
        const std::int64_t frames = static_cast<std::int64_t>(queue_.size()) - owed_ + pipelineFrames_;
        return frames * 1'000'000 / kRate + (wobbleUs ? wobbleUs(frame_) : 0);
    }
    void write(std::span<const std::int16_t> block, std::int64_t replacedFrames)
    {
        ASSERT_LE(replacedFrames, static_cast<std::int64_t>(queue_.size())) << "a frame replaced after it left the queue";
        if (replacedFrames < 0) {
            // A skip: the past the device played on is dropped, the rest is silence.
            const std::int64_t past = std::min(owed_, -replacedFrames);
            owed_ -= past;
            queue_.insert(queue_.end(), static_cast<std::size_t>(-replacedFrames - past), 0);
            replacedFrames = 0;
        }
        // Frames in its hands already are not replaced: what was meant for them is dropped.
        const std::int64_t replaceable = static_cast<std::int64_t>(queue_.size()) - inHand_;
        const std::int64_t tooLate = std::max<std::int64_t>(replacedFrames - replaceable, 0);
        const std::int64_t dropped = std::min<std::int64_t>(tooLate, static_cast<std::int64_t>(block.size()));
        replacedFrames -= tooLate;
        owed_ += tooLate - dropped;
        block = block.subspan(static_cast<std::size_t>(dropped));
        queue_.erase(queue_.end() - replacedFrames, queue_.end());
        const auto late = static_cast<std::size_t>(std::min<std::int64_t>(owed_, static_cast<std::int64_t>(block.size())));
        owed_ -= static_cast<std::int64_t>(late);
        queue_.insert(queue_.end(), block.begin() + static_cast<std::ptrdiff_t>(late), block.end());
    }
    void stall(std::int64_t fromMs, std::int64_t toMs) { stalls_.emplace_back(framesAt(fromMs), framesAt(toMs)); }
    // Its clock runs this many parts per million fast (or slow, below zero): now and then it
    // plays two frames in one of the clock's, or none, holding the last.
    void setDriftPpm(std::int64_t ppm) { driftPpm_ = ppm; }
    void setPipelineFrames(std::int64_t frames) { pipelineFrames_ = frames; }

    // Time passes until clock frame `frame` after the start.
    void playUntil(std::int64_t frame)
    {
        for (; frame_ < frame; ++frame_) {
            const bool stalled = !begun() || std::any_of(stalls_.begin(), stalls_.end(), [&](const auto& s) {
                return frame_ >= s.first && frame_ < s.second;
            });
            if (stalled) {
                continue;
            }
            if (frame_ == beginFrame_) {
                inHand_ = static_cast<std::int64_t>(queue_.size());
            }
            const auto at = static_cast<std::size_t>(frame_ + pipelineFrames_);
            heard_.resize(std::max(heard_.size(), at + 1), 0);
            drift_ += driftPpm_;
            int plays = 1;
            if (drift_ >= 1'000'000 || drift_ <= -1'000'000) {
                plays = drift_ > 0 ? 2 : 0;
                drift_ -= drift_ > 0 ? 1'000'000 : -1'000'000;
            }
            if (plays == 0 && at > 0) {
                heard_[at] = heard_[at - 1];
            }
            for (int i = 0; i < plays; ++i) {
                if (queue_.empty()) {
                    owed_ += dropsLateFrames_ ? 1 : 0;
                    continue;
                }
                heard_[at] = queue_.front();
                queue_.pop_front();
                inHand_ = std::max<std::int64_t>(inHand_ - 1, 0);
            }
        }
    }

    // What was heard, frame by frame from the start.
    const std::vector<std::int16_t>& heard() const { return heard_; }

    std::function<std::int64_t(std::int64_t frame)> wobbleUs;

private:
    std::int64_t pipelineFrames_;
    bool dropsLateFrames_;
    std::int64_t owed_ = 0;  // frames the device played as silence since its queue ran dry
    std::int64_t frame_ = 0;
    std::int64_t beginFrame_ = 0;
    std::int64_t inHand_ = 0;  // frames at the queue's head it no longer lets go of
    std::int64_t driftPpm_ = 0;
    std::int64_t drift_ = 0;  // millionths of a frame played ahead of the clock
    std::deque<std::int16_t> queue_;
    std::vector<std::int16_t> heard_;
    std::vector<std::pair<std::int64_t, std::int64_t>> stalls_;
};

// A beep whose samples count up from 1, so any frame heard tells which sample of a beep it
// is; 200 ms long.
std::vector<std::int16_t> countingBeep()
{
    std::vector<std::int16_t> beep(8820);
    for (std::size_t i = 0; i < beep.size(); ++i) {
        beep[i] = static_cast<std::int16_t>(i + 1);
    }
    return beep;
}

// Drives a stream and a fake device on a fake clock; the feeder fills the device's queue
// every 5 ms unless it is held up. Times are in ms after the start.
class BeepStreamTest : public ::testing::Test {
protected:
    explicit BeepStreamTest(std::uint32_t clockStart = 1000) : clockStartMs_(clockStart) { turn(); }

    std::uint32_t now() const { return clockStartMs_ + static_cast<std::uint32_t>(elapsedMs_); }
    std::uint32_t at(std::int64_t ms) const { return clockStartMs_ + static_cast<std::uint32_t>(ms); }

    void turn()
    {
        while (device_.hasRoom()) {
            const BeepStream::Block block = stream_.feed(
                now(), device_.begun() ? std::optional(device_.latencyUs()) : std::nullopt, kBlockFrames);
            device_.write(block.frames, block.replacedFrames);
        }
    }

    void advance(std::int64_t ms, bool feederHeldUp = false)
    {
        for (std::int64_t step = 0; step < ms; ++step) {
            ++elapsedMs_;
            device_.playUntil(framesAt(elapsedMs_));
            if (!feederHeldUp && elapsedMs_ % 5 == 0) {
                turn();
            }
        }
    }
    void advanceTo(std::int64_t ms, bool feederHeldUp = false) { advance(ms - elapsedMs_, feederHeldUp); }
    // The device is lost and a new one takes over now, with this pipeline and an empty queue;
    // given `beginsAtMs`, it takes frames at once but plays nothing of them until then.
    void switchToNewDevice(std::int64_t pipelineFrames, std::optional<std::int64_t> beginsAtMs = std::nullopt)
    {
        device_ = FakeDevice(pipelineFrames);
        device_.playUntil(framesAt(elapsedMs_));
        if (beginsAtMs) {
            device_.beginAt(framesAt(*beginsAtMs));
        }
        stream_.restart();
    }

    // Hands a beep due at `dueMs` over `aheadMs` before.
    void beep(std::int64_t dueMs, std::int64_t aheadMs = 500)
    {
        advanceTo(dueMs - aheadMs);
        stream_.addBeep(at(dueMs));
    }
    void startBeep(std::int64_t dueMs, std::int64_t aheadMs = 500)
    {
        advanceTo(dueMs - aheadMs);
        stream_.addStartBeep(at(dueMs));
    }
    // Samples heard from `fromMs` on, before `toMs`, that are not silence.
    std::int64_t soundBetween(std::int64_t fromMs, std::int64_t toMs) const
    {
        const auto& out = device_.heard();
        const auto end = std::min(static_cast<std::size_t>(framesAt(toMs)), out.size());
        std::int64_t count = 0;
        for (auto i = static_cast<std::size_t>(framesAt(fromMs)); i < end; ++i) {
            count += out[i] != 0 ? 1 : 0;
        }
        return count;
    }

    // Frames heard where a beep begins (its first sample), and whether each plays whole.
    std::vector<std::int64_t> onsets() const
    {
        std::vector<std::int64_t> found;
        const auto& out = device_.heard();
        for (std::size_t i = 0; i < out.size(); ++i) {
            if (out[i] == 1) {
                found.push_back(static_cast<std::int64_t>(i));
            }
        }
        return found;
    }
    // Samples heard that belong to no beep begun in order: the remnant of a sound cut short.
    int remnants() const
    {
        int count = 0;
        const auto& out = device_.heard();
        for (std::size_t i = 1; i < out.size(); ++i) {
            if (out[i] > 1 && out[i] != kAlertLevel && out[i] != out[i - 1] + 1) {
                ++count;
            }
        }
        return count;
    }

    void expectHeardAtDue(const std::vector<std::int64_t>& dueMs)
    {
        const std::vector<std::int64_t> found = onsets();
        ASSERT_EQ(found.size(), dueMs.size());
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_NEAR(static_cast<double>(found[i]), static_cast<double>(framesAt(dueMs[i])), 1.0) << "beep " << i;
        }
    }

    std::uint32_t clockStartMs_;
    std::int64_t elapsedMs_ = 0;
    BeepStream stream_{BeepMixer(countingBeep(), std::vector<std::int16_t>(2205, kAlertLevel)), StreamTiming{}};
    FakeDevice device_{441};  // a 10 ms pipeline after the queue
};

TEST_F(BeepStreamTest, EveryBeepIsHeardOnTheFrameOfItsDueTime)
{
    const std::vector<std::int64_t> due = {500, 1451, 5833, 6533, 7533, 11226, 14918, 20000, 20437};
    const std::int64_t ahead[] = {300, 951, 500, 120, 700, 100, 3000, 100, 437};
    for (std::size_t i = 0; i < due.size(); ++i) {
        beep(due[i], ahead[i]);
    }
    advance(1000);
    expectHeardAtDue(due);
    EXPECT_EQ(stream_.skippedFrames(), 0);
}

TEST_F(BeepStreamTest, ABeepHandedOverThenWithdrawnIsNeverHeard)
{
    beep(1000);
    beep(2000);
    advanceTo(1900);  // "Fin de la prueba" 100 ms before the second beep, written already
    stream_.withdraw();
    advance(1000);
    expectHeardAtDue({1000});
}

TEST_F(BeepStreamTest, WithdrawingLetsTheBeepSoundingPlayOut)
{
    beep(1000);
    advanceTo(1100);
    stream_.withdraw();
    advance(500);
    expectHeardAtDue({1000});
    const auto& out = device_.heard();
    EXPECT_EQ(out[static_cast<std::size_t>(onsets()[0] + 8819)], 8820) << "no click: the beep plays whole";
    EXPECT_EQ(remnants(), 0);
}

TEST_F(BeepStreamTest, NewBeepCutsOffTheOneSounding)
{
    beep(1000);
    beep(1100);  // 100 ms into a 200 ms beep
    advance(1000);
    const auto found = onsets();
    ASSERT_EQ(found.size(), 2u);
    const auto& out = device_.heard();
    EXPECT_EQ(out[static_cast<std::size_t>(found[1] - 1)], found[1] - found[0]);  // the first ran until then
    EXPECT_EQ(out[static_cast<std::size_t>(found[1] + 8819)], 8820);               // the second plays whole
}

TEST_F(BeepStreamTest, AfterTheFeederIsHeldUpNoStaleSoundAndTheNextBeepsOnTime)
{
    beep(1000);
    beep(2000, 1000);
    beep(2500, 1500);
    beep(3000, 2000);
    // The whole program stalls for 900 ms: the device plays what it holds, the beep due at 2000
    // among it, then runs dry; the beep due at 2500 can no longer be heard on time.
    advanceTo(1800);
    advance(900, true);
    beep(4000);
    advance(1500);
    expectHeardAtDue({1000, 2000, 3000, 4000});
    EXPECT_EQ(remnants(), 0);
}

TEST_F(BeepStreamTest, AStallInTheMiddleOfABeepLeavesNoRemnant)
{
    beep(1000);
    beep(2500, 2000);
    // Held up with the beep written up to some 310 ms ahead: its end was never written.
    advanceTo(850);
    advance(1000, true);
    advance(1500);
    expectHeardAtDue({1000, 2500});
    const auto& out = device_.heard();
    const auto late = std::find_if(out.begin() + framesAt(1200), out.begin() + framesAt(2500),
                                   [](std::int16_t s) { return s != 0; });
    EXPECT_EQ(late, out.begin() + framesAt(2500)) << "nothing of the first beep after the stall";
}

TEST_F(BeepStreamTest, AfterTheDeviceStallsTheBeepsComeBackOnTime)
{
    device_.stall(1500, 1800);
    beep(1000);
    beep(2500);
    beep(3000);
    advance(1000);
    expectHeardAtDue({1000, 2500, 3000});
}

TEST_F(BeepStreamTest, PassingWobbleOfTheDevicesAccountChangesNothing)
{
    // Up to 0.6 ms either way all the time, as the sound server's reports do, and 30 ms for
    // 60 ms (an odd report or two) now and then; a step that lasts is followed (StepWithABeepQueued).
    device_.wobbleUs = [](std::int64_t frame) {
        const std::int64_t ms = frame * 1000 / kRate;
        const std::int64_t wobble = (ms * 37 % 13 - 6) * 100;
        return ms % 1000 >= 500 && ms % 1000 < 560 ? wobble + 30000 : wobble;
    };
    const std::vector<std::int64_t> due = {1500, 2100, 2700, 3300, 3900};
    for (const std::int64_t d : due) {
        beep(d);
    }
    advance(1000);
    expectHeardAtDue(due);
    EXPECT_EQ(stream_.skippedFrames(), 0);
}

// The device's clock runs fast or slow: the stream follows it in the silence between beeps, so
// that every beep is heard within a millisecond of its time on the run's clock, and whole.
class DriftingDevice : public BeepStreamTest, public ::testing::WithParamInterface<std::int64_t> {};

TEST_P(DriftingDevice, EveryBeepStaysOnTheRunsClockAndPlaysWhole)
{
    device_.setDriftPpm(GetParam());
    std::vector<std::int64_t> due;
    for (std::int64_t ms = 1000; ms <= 20000; ms += 700) {
        due.push_back(ms);
        beep(ms);
    }
    advance(1000);
    const auto& out = device_.heard();
    std::size_t count = 0;
    for (std::size_t i = 1; i < out.size(); ++i) {
        if (out[i] == 0 || out[i - 1] != 0) {
            continue;
        }
        ASSERT_LT(count, due.size());
        EXPECT_NEAR(static_cast<double>(i), static_cast<double>(framesAt(due[count])), framesAt(1)) << "beep " << count;
        // Whole: it rises a sample or two at a time, without a gap, to its last sample.
        std::size_t end = i;
        while (end + 1 < out.size() && out[end + 1] != 0 && out[end + 1] - out[end] >= 0 && out[end + 1] - out[end] <= 2) {
            ++end;
        }
        EXPECT_GE(out[end], 8819) << "beep " << count << " broken off";
        i = end;
        ++count;
    }
    EXPECT_EQ(count, due.size());
}

// Half a millisecond a second, some 10 ms over the run: more than a sound card's crystal parts.
INSTANTIATE_TEST_SUITE_P(FastAndSlow, DriftingDevice, ::testing::Values(500, -500));

// The device's pipeline grows or shrinks for good: the stream follows, once.
class LastingShift : public BeepStreamTest, public ::testing::WithParamInterface<std::int64_t> {};

TEST_P(LastingShift, IsCorrectedOnceAndTheBeepsAfterAreOnTime)
{
    const std::int64_t shiftFrames = GetParam();
    advanceTo(500);
    device_.setPipelineFrames(441 + shiftFrames);
    advanceTo(500 + 2 * StreamTiming{}.lagWindowMs);
    EXPECT_NEAR(static_cast<double>(stream_.skippedFrames()), static_cast<double>(shiftFrames), 1.0);
    const std::int64_t corrected = stream_.skippedFrames();
    const std::int64_t first = elapsedMs_ + 600;
    beep(first);
    beep(first + 600);
    advance(3000);
    EXPECT_EQ(stream_.skippedFrames(), corrected) << "one correction is enough";
    expectHeardAtDue({first, first + 600});
}

// 30 ms later or earlier, trimmed in the silence; 60 ms later, past the jump.
INSTANTIATE_TEST_SUITE_P(LaterAndEarlier, LastingShift, ::testing::Values(1323, -1323, 2646));

// The pipeline grows or shrinks by 30 ms at 500 ms, and the stream trims as much of its timeline
// once the median of its readings has settled, some 500 ms on. Where a beep lies over what the
// trim would skip (beyond the head, the pipeline having grown) or write again (the end of the
// queue, it having shrunk), the trim waits: the beep plays once and whole.
struct TrimCase {
    std::int64_t shiftFrames;
    std::int64_t dueMs;  // handed over 500 ms before
};

void PrintTo(const TrimCase& c, std::ostream* out)
{
    *out << "pipeline " << (c.shiftFrames > 0 ? "+" : "") << c.shiftFrames << " frames, beep due at " << c.dueMs << " ms";
}

class TrimAroundABeep : public BeepStreamTest, public ::testing::WithParamInterface<TrimCase> {};

TEST_P(TrimAroundABeep, WaitsAndTheBeepPlaysOnceAndWhole)
{
    advanceTo(500);
    device_.setPipelineFrames(441 + GetParam().shiftFrames);
    beep(GetParam().dueMs);
    advance(2000);
    const auto found = onsets();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(device_.heard()[static_cast<std::size_t>(found[0] + 8819)], 8820) << "whole";
    EXPECT_EQ(remnants(), 0);
}

INSTANTIATE_TEST_SUITE_P(PastTheHeadAndAtTheEndOfTheQueue, TrimAroundABeep,
                         ::testing::Values(TrimCase{1323, 1310}, TrimCase{1323, 1320}, TrimCase{1323, 1330},
                                           TrimCase{1323, 1340}, TrimCase{1323, 1350}, TrimCase{-1323, 1100},
                                           TrimCase{-1323, 1200}, TrimCase{-1323, 1300}));

// The device's account steps for good while a beep is queued, as PipeWire's does when its
// graph, held up, loses a cycle: the queue is written again on the new account before the beep
// sounds, and the beep is heard on time and whole.
class StepWithABeepQueued : public BeepStreamTest, public ::testing::WithParamInterface<std::int64_t> {};

TEST_P(StepWithABeepQueued, TheBeepIsWrittenAgainAndHeardOnTimeAndWhole)
{
    const std::int64_t stepFrames = GetParam();
    beep(1500);
    advanceTo(1250);  // the beep is in the queue
    device_.setPipelineFrames(441 + stepFrames);
    beep(2500);
    advance(1500);
    expectHeardAtDue({1500, 2500});
    EXPECT_NEAR(static_cast<double>(stream_.skippedFrames()), static_cast<double>(stepFrames), 1.0);
    // Whole: one stretch of sound per beep, as long as the beep.
    const auto& out = device_.heard();
    std::int64_t stretches = 0;
    for (std::size_t i = 1; i < out.size(); ++i) {
        stretches += out[i] != 0 && out[i - 1] == 0 ? 1 : 0;
    }
    EXPECT_EQ(stretches, 2);
    EXPECT_EQ(soundBetween(1500, 2500), soundBetween(2500, 3500));
}

// 30 ms later, a 2048-frame cycle at 48 kHz later (42.7 ms), 30 ms earlier.
INSTANTIATE_TEST_SUITE_P(LaterAndEarlier, StepWithABeepQueued, ::testing::Values(1323, 1882, -1323));

TEST_F(BeepStreamTest, ASoundHandedOverAfterItsPlaceWasWrittenIsWrittenThereAgain)
{
    static_assert(StreamTiming{}.firmMs == 30 && StreamTiming{}.maxLateMs == 20);
    beep(1000);
    advanceTo(1500);
    stream_.addBeep(at(1540));  // its place written already, but not yet the device's
    advanceTo(2500);
    stream_.addBeep(at(2520));  // too close to be placed: at once on the next turn, some 15 ms late
    advanceTo(3500);
    stream_.addBeep(at(3480));  // 50 ms too late: dropped
    advance(1000);
    const auto found = onsets();
    ASSERT_EQ(found.size(), 3u);
    EXPECT_NEAR(static_cast<double>(found[1]), static_cast<double>(framesAt(1540)), 1.0);
    EXPECT_GT(found[2], framesAt(2520));
    EXPECT_LE(found[2], framesAt(2536));
    EXPECT_EQ(remnants(), 0);
}

TEST_F(BeepStreamTest, AlertPlaysOnceAtItsTime)
{
    stream_.addAlert(at(700));
    advance(1500);
    const auto& out = device_.heard();
    EXPECT_EQ(std::count(out.begin(), out.end(), kAlertLevel), 2205);
    EXPECT_EQ(std::find(out.begin(), out.end(), kAlertLevel) - out.begin(), framesAt(700));
}

TEST_F(BeepStreamTest, ANewDeviceStreamPicksUpTheSoundsToComeOnTime)
{
    beep(1000);
    beep(3000);
    advanceTo(1500);
    // The old device is gone: a new one with a longer pipeline and an empty queue takes over.
    switchToNewDevice(1323);
    advance(2000);
    const auto found = onsets();
    ASSERT_EQ(found.size(), 1u) << "the first beep went with the old device";
    EXPECT_NEAR(static_cast<double>(found[0]), static_cast<double>(framesAt(3000)), 1.0);
}

TEST_F(BeepStreamTest, ANewDeviceThatPlaysNothingAtFirstHearsNoSoundMeantForBeforeItBegan)
{
    beep(1000);
    beep(1700, 600);
    advanceTo(1500);
    // The server is back: its new stream takes frames at once, but plays nothing of them until
    // its first block is over 1.1 s later.
    switchToNewDevice(441, 2600);
    beep(2000, 400);
    beep(2800, 500);  // due before a frame written once it begins can be heard: not heard at all
    beep(3100, 300);
    advance(1500);
    expectHeardAtDue({3100});
    EXPECT_EQ(remnants(), 0);
    EXPECT_EQ(soundBetween(0, 3100), 0) << "nothing late, nothing stale";
}

TEST_F(BeepStreamTest, AStartBeepDueBeforeANewDeviceBeginsSoundsAtOnceWhenItDoes)
{
    advanceTo(1500);
    switchToNewDevice(441, 2600);
    startBeep(2300);
    advance(1500);
    const auto found = onsets();
    ASSERT_EQ(found.size(), 1u);
    // The 300 ms of silence it holds are in its hands: the beep comes with the first frame
    // written on the turn that finds it begun.
    EXPECT_GE(found[0], framesAt(2600));
    EXPECT_LE(found[0], framesAt(2605 + 310) + kBlockFrames);
    EXPECT_EQ(device_.heard()[static_cast<std::size_t>(found[0] + 8819)], 8820) << "whole";
    EXPECT_EQ(remnants(), 0);
}

TEST_F(BeepStreamTest, AStartBeepWhosePeriodWentOnWhileNoDevicePlayedIsNotHeard)
{
    startBeep(1700, 300);
    advanceTo(1500);
    // No device from 1500 on (the server was lost), and the new one begins 2.5 s later: by
    // then the period's first station beep has passed too.
    switchToNewDevice(441, 4000);
    beep(2700, 80);
    beep(4700, 80);
    advance(1500);
    expectHeardAtDue({4700});
    EXPECT_EQ(remnants(), 0);
}

struct StallCase {
    std::int64_t lengthMs;
    bool dropsLateFrames;  // the device keeps its clock running when it runs dry, as the server does
};

// The whole program stalls (the feeder and the clock's reader alike) for a while, starting just
// after a beep, with the next station beep due inside the stall.
class ProgramStall : public BeepStreamTest, public ::testing::WithParamInterface<StallCase> {
protected:
    ProgramStall() { device_ = FakeDevice(441, GetParam().dropsLateFrames); }
};

TEST_P(ProgramStall, TheBeepMissedIsNeverHeardAndTheNextLandsOnItsFrameWithTheQueueRefilled)
{
    const std::int64_t stall = GetParam().lengthMs;
    beep(1000);
    beep(1550, 600);  // handed over before the stall, due inside it beyond what was written
    advanceTo(1150);  // the stall begins 150 ms after the first beep, with all of it written
    advance(stall, true);
    const std::int64_t resume = elapsedMs_;
    beep(resume + 400, 400);  // the run hands the next beep over as it resumes
    advance(1000);
    expectHeardAtDue({1000, resume + 400});
    EXPECT_EQ(remnants(), 0);
    EXPECT_EQ(soundBetween(1200, resume + 400), 0) << "nothing late, nothing stale";
    EXPECT_GE(device_.latencyUs(), 310'000) << "the queue is full again";
    EXPECT_LT(device_.latencyUs(), 316'000);
}

TEST_P(ProgramStall, AStartBeepDueInsideSoundsWholeAtOnceOnResume)
{
    const std::int64_t stall = GetParam().lengthMs;
    beep(1000);
    startBeep(1550, 600);
    advanceTo(1150);
    advance(stall, true);
    const std::int64_t resume = elapsedMs_;
    advance(1000);
    const auto found = onsets();
    ASSERT_EQ(found.size(), 2u);
    EXPECT_GE(found[1], framesAt(resume)) << "not before the stall ended";
    EXPECT_LE(found[1], framesAt(resume + StreamTiming{}.lateStartMs + 5)) << "at once";
    EXPECT_EQ(device_.heard()[static_cast<std::size_t>(found[1] + 8819)], 8820) << "whole";
    EXPECT_EQ(remnants(), 0);
}

INSTANTIATE_TEST_SUITE_P(HalfAThreeAndTwelveSeconds, ProgramStall,
                         ::testing::Values(StallCase{500, false}, StallCase{3000, false}, StallCase{12000, false},
                                           StallCase{500, true}, StallCase{3000, true}, StallCase{12000, true}));

TEST_F(BeepStreamTest, ASingleReportFarOffMovesNothing)
{
    // A server held up with its device answers once with the position from before the hold-up,
    // 100 ms behind, and catches up at once.
    device_.wobbleUs = [](std::int64_t frame) {
        return frame >= framesAt(1300) && frame < framesAt(1305) ? 100000 : 0;
    };
    beep(1000);
    beep(1500);
    beep(2100);
    advance(1000);
    expectHeardAtDue({1000, 1500, 2100});
    EXPECT_EQ(stream_.skippedFrames(), 0);
    EXPECT_EQ(remnants(), 0);
}

TEST_F(BeepStreamTest, AnAccountStillOffJustAfterAStallIsTrimmedAwayBeforeTheNextBeeps)
{
    // The device stalls for 300 ms with its queue full, and for 200 ms after it its account of
    // the delay is 15 ms too long: the stream jumps on that account and lands 15 ms early, then
    // trims back in the silence.
    device_.stall(1500, 1800);
    device_.wobbleUs = [](std::int64_t frame) {
        return frame >= framesAt(1800) && frame < framesAt(2000) ? 15000 : 0;
    };
    beep(1000);
    beep(4000);
    beep(4700);
    advance(1000);
    expectHeardAtDue({1000, 4000, 4700});
    EXPECT_EQ(remnants(), 0);
}

TEST_F(BeepStreamTest, AnOddAccountOnTheFirstTurnAfterAStallMovesNothing)
{
    // The device runs dry through a 3 s stall of the program; its account on the first turn
    // after it is 5 ms short, and right from then on.
    device_ = FakeDevice(441, true);
    beep(1000);
    advanceTo(1150);
    advance(3000, true);
    const std::int64_t resume = elapsedMs_;
    device_.wobbleUs = [resume](std::int64_t frame) { return frame <= framesAt(resume + 5) ? -5000 : 0; };
    beep(resume + 400, 400);
    advance(1000);
    expectHeardAtDue({1000, resume + 400});
}

// The same, with no beep soon after the stall to hold a trim back: the readings of that first
// turn are many (it fills the queue at once) and all odd, and the few after it do not outweigh
// them for a while. They are no median until readings cover most of the window, so a beep
// handed over later, due 600 to 800 ms after the stall, is heard at its due frame too.
class OddFirstTurnAfterAStall : public BeepStreamTest, public ::testing::WithParamInterface<std::int64_t> {};

TEST_P(OddFirstTurnAfterAStall, ABeepHandedOverLaterIsHeardAtItsDueFrame)
{
    device_ = FakeDevice(441, true);
    beep(1000);
    advanceTo(1150);
    advance(3000, true);
    const std::int64_t resume = elapsedMs_;
    device_.wobbleUs = [resume](std::int64_t frame) { return frame <= framesAt(resume + 5) ? -5000 : 0; };
    beep(resume + GetParam(), 500);
    advance(1000);
    expectHeardAtDue({1000, resume + GetParam()});
}

INSTANTIATE_TEST_SUITE_P(DueAfterTheStallMs, OddFirstTurnAfterAStall, ::testing::Values(600, 700, 800));

TEST_F(BeepStreamTest, AStartBeepHandedOverLateSoundsAtOnceWhereAStationBeepIsDropped)
{
    beep(1000);
    advanceTo(2000);
    stream_.addBeep(at(1900));       // 100 ms late: dropped
    stream_.addStartBeep(at(1900));  // sounds at once instead
    advance(1000);
    const auto found = onsets();
    ASSERT_EQ(found.size(), 2u);
    EXPECT_GT(found[1], framesAt(2000));
    EXPECT_LE(found[1], framesAt(2000 + StreamTiming{}.lateStartMs + 5));
    EXPECT_EQ(remnants(), 0);
}

TEST_F(BeepStreamTest, AWithdrawnStartBeepIsNeverHeard)
{
    startBeep(2000);
    advanceTo(1800);
    stream_.withdraw();
    advance(1000);
    EXPECT_TRUE(onsets().empty());
}

TEST_F(BeepStreamTest, AStartBeepStillToComeWhenTheDeviceIsLostSoundsOnTheNewOne)
{
    startBeep(1700);
    advanceTo(1500);
    // The server went away and came back 400 ms later, past the start beep's time.
    device_ = FakeDevice(441);
    advance(400, true);
    device_.playUntil(framesAt(elapsedMs_));
    stream_.restart();
    advance(1000);
    const auto found = onsets();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_GE(found[0], framesAt(1900));
    EXPECT_LE(found[0], framesAt(1900 + StreamTiming{}.lateStartMs + 5));
}

TEST_F(BeepStreamTest, AfterTheDeviceStallsWithItsQueueFullWhatItHeldIsNotHeardLate)
{
    // The server stops for 400 ms with 300 ms queued, a beep among it: once it resumes, that
    // beep could only be heard 400 ms late.
    device_.stall(1500, 1900);
    beep(1000);
    beep(1600);
    beep(2500);
    advance(2000);
    expectHeardAtDue({1000, 2500});
    EXPECT_EQ(remnants(), 0);
    EXPECT_LT(soundBetween(1200, 2500), framesAt(StreamTiming{}.firmMs)) << "at most what the device already had";
}

class WrappingClockTest : public BeepStreamTest {
protected:
    WrappingClockTest() : BeepStreamTest(std::numeric_limits<std::uint32_t>::max() - 1500) {}
};

TEST_F(WrappingClockTest, BeepsStayOnTimeAcrossTheWrap)
{
    const std::vector<std::int64_t> due = {500, 1200, 1900, 2600, 3300};
    for (const std::int64_t d : due) {
        beep(d, 300);
    }
    advance(1000);
    const auto found = onsets();
    ASSERT_EQ(found.size(), due.size());
    for (std::size_t i = 1; i < found.size(); ++i) {
        EXPECT_NEAR(static_cast<double>(found[i] - found[i - 1]), 700 * 44.1, 1.0) << "interval " << i;
    }
}

// A spoken cue of 100 ms whose samples count down from -1, told apart from any beep.
BeepMixer::Clip countingCue()
{
    auto cue = std::make_shared<std::vector<std::int16_t>>(4410);
    for (std::size_t i = 0; i < cue->size(); ++i) {
        (*cue)[i] = static_cast<std::int16_t>(-static_cast<int>(i) - 1);
    }
    return cue;
}

class SpokenCueTest : public BeepStreamTest {
protected:
    void cue(std::int64_t dueMs, std::int64_t aheadMs = 500)
    {
        advanceTo(dueMs - aheadMs);
        stream_.addVoice(at(dueMs), countingCue());
    }
    // Frames where a cue begins, and the last sample of it heard from each.
    std::vector<std::pair<std::int64_t, std::int16_t>> cuesHeard() const
    {
        std::vector<std::pair<std::int64_t, std::int16_t>> found;
        const auto& out = device_.heard();
        for (std::size_t i = 0; i < out.size(); ++i) {
            if (out[i] == -1) {
                found.emplace_back(static_cast<std::int64_t>(i), -1);
            } else if (out[i] < -1 && !found.empty()) {
                found.back().second = out[i];
            }
        }
        return found;
    }
};

TEST_F(SpokenCueTest, ACueBetweenBeepsIsHeardWholeOnItsFrameAndMovesNoBeep)
{
    beep(1000);
    cue(1500);
    startBeep(2000);
    cue(2300, 100);
    advance(1000);
    expectHeardAtDue({1000, 2000});
    const auto cues = cuesHeard();
    ASSERT_EQ(cues.size(), 2u);
    EXPECT_EQ(cues[0], std::make_pair(framesAt(1500), std::int16_t{-4410}));
    EXPECT_EQ(cues[1], std::make_pair(framesAt(2300), std::int16_t{-4410}));
}

TEST_F(SpokenCueTest, ACueThatWouldSoundOverABeepOrTheAlertIsNotHeard)
{
    beep(1000);
    cue(1150);  // the beep lasts 200 ms
    stream_.addAlert(at(1600));
    cue(1580);
    advance(1000);
    expectHeardAtDue({1000});
    EXPECT_TRUE(cuesHeard().empty());
    EXPECT_EQ(soundBetween(1600, 1650), framesAt(50)) << "the alert sounds";
}

TEST_F(SpokenCueTest, ACueHandedOverTooLateIsNeverHeardWhereABeepWouldStillSound)
{
    cue(1000, 20);  // inside the frames the device plays soon
    beep(1500);
    advance(1000);
    EXPECT_TRUE(cuesHeard().empty());
    expectHeardAtDue({1500});
}

TEST_F(SpokenCueTest, AfterAStallACueWhoseMomentPassedIsNotHeardLate)
{
    cue(1100, 1000);
    cue(2500, 2000);
    beep(3000, 2500);
    advanceTo(700);
    advance(900, true);  // the program stalls before the first cue was written, over its moment
    advance(2500);
    const auto cues = cuesHeard();
    ASSERT_EQ(cues.size(), 1u);
    EXPECT_EQ(cues[0], std::make_pair(framesAt(2500), std::int16_t{-4410}));
    expectHeardAtDue({3000});
    EXPECT_EQ(soundBetween(1100, 2500), 0) << "nothing of the first cue, late or in part";
}

TEST_F(SpokenCueTest, WithdrawingEndsACueSoundingAndDropsTheCuesToCome)
{
    cue(1000);
    cue(2000, 1000);
    advanceTo(1040);  // "Fin de la prueba" 40 ms into the first cue
    stream_.withdraw();
    advance(1500);
    const auto cues = cuesHeard();
    ASSERT_EQ(cues.size(), 1u);
    EXPECT_LT(cues[0].second, -1764) << "what the device held plays";
    EXPECT_GT(cues[0].second, -4410) << "the rest is not said";
    EXPECT_EQ(soundBetween(1100, 2600), 0);
}

}  // namespace
}  // namespace korvel
