/*
 * Checks StreamBeepSink on a machine with no sound server. The sound check reports no sound and
 * the sink never streams. A scheduled alert falls back to the system-alert callback at its time,
 * unless it is withdrawn first. Station and start beeps are dropped without raising any alert. The
 * fixture builds the sink over a FakeClock and a lambda that counts the system alerts it receives.
 */
#include "PulseSoundCheck.h"
#include "MillisecondClock.h"
#include "StreamBeepSink.h"

#include <QTest>

#include <gtest/gtest.h>

namespace korvel {
namespace {

class FakeClock : public MillisecondClock {
public:
    std::uint32_t nowMs() override { return now_; }
    void advance(std::uint32_t ms) { now_ += ms; }

private:
    std::uint32_t now_ = 5000;
};

// This test runs with no sound server (see tests/CMakeLists.txt): a machine without sound.
class NoSoundOutputTest : public ::testing::Test {
protected:
    FakeClock clock_;
    int systemAlerts_ = 0;
    StreamBeepSink sink_{clock_, [this] { ++systemAlerts_; }};
};

TEST_F(NoSoundOutputTest, CheckReportsNoSound)
{
    EXPECT_FALSE(PulseSoundCheck().soundAvailable());
    EXPECT_FALSE(sink_.isStreaming());
}

TEST_F(NoSoundOutputTest, WarningFallsBackToTheSystemAlertAtItsTime)
{
    sink_.scheduleAlert(clock_.nowMs() + 100);
    QTest::qWait(50);
    EXPECT_EQ(systemAlerts_, 0) << "not before its time";
    // The 50 ms and 300 ms waits put this check 350 ms in, well past the 100 ms offset, which
    // leaves room for timer lag.
    QTest::qWait(300);
    EXPECT_EQ(systemAlerts_, 1);
}

TEST_F(NoSoundOutputTest, AWithdrawnWarningIsNeverSounded)
{
    sink_.scheduleAlert(clock_.nowMs() + 50);
    sink_.withdrawSounds();
    QTest::qWait(300);
    EXPECT_EQ(systemAlerts_, 0);
}

TEST_F(NoSoundOutputTest, StationAndStartBeepsAreSilentlyIgnored)
{
    sink_.scheduleBeep(clock_.nowMs() + 100);
    sink_.scheduleStartBeep(clock_.nowMs() + 150);
    QTest::qWait(300);
    EXPECT_FALSE(sink_.isStreaming());
    EXPECT_EQ(systemAlerts_, 0);
}

}  // namespace
}  // namespace korvel
