#include "RecordingClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>

namespace korvel {
namespace {

constexpr int kRate = 44100;
constexpr std::size_t kBlock = 220;

// A source whose samples come `ppm` parts per million faster than the clock, each 5 ms block
// delivered up to 3 ms late (never early), over `seconds`.
RecordingClock recording(double ppm, int seconds)
{
    RecordingClock clock(kRate);
    std::size_t frames = 0;
    for (int i = 0; frames < static_cast<std::size_t>(kRate * seconds); ++i) {
        frames += kBlock;
        const double recordedMs = static_cast<double>(frames) * 1000.0 / kRate / (1 + ppm * 1e-6);
        clock.delivered(100 + recordedMs + (i * 7 % 31 == 0 ? 0.0 : (i * 13 % 30) / 10.0), frames);
    }
    return clock;
}

// When the sample was recorded on the clock.
double truth(std::size_t frame, double ppm)
{
    return 100 + static_cast<double>(frame) * 1000.0 / kRate / (1 + ppm * 1e-6);
}

TEST(RecordingClock, FollowsASourceWhoseSamplesPartFromTheClock)
{
    for (const double ppm : {0.0, 300.0, -300.0}) {
        const RecordingClock clock = recording(ppm, 120);
        for (const int second : {1, 30, 60, 119}) {
            const auto frame = static_cast<std::size_t>(kRate * second + 17);
            EXPECT_NEAR(clock.timeOf(frame), truth(frame, ppm), 0.3) << ppm << " ppm, second " << second;
        }
        const std::size_t last = clock.deliveries().back().frames - 1;
        EXPECT_NEAR(clock.liveTimeOf(last), truth(last, ppm), 0.3) << ppm << " ppm, live";
        EXPECT_NEAR(clock.driftPpm(), -ppm, 5) << "slower by minus as much";
    }
}

// A source that loses whole stretches of time now and then, as PipeWire's graph does when held
// up: a line through the whole recording misplaces what follows a loss; each sample is placed
// by the deliveries just after it.
TEST(RecordingClock, PlacesEachSampleOfASourceThatLosesTimeInSteps)
{
    constexpr double kLossMs = 42.7;
    RecordingClock clock(kRate);
    std::size_t frames = 0;
    auto lossesBefore = [](std::size_t frame) { return static_cast<double>(frame / (kRate * 3)); };
    auto truthWithLosses = [&](std::size_t frame) { return truth(frame, 0) + lossesBefore(frame) * kLossMs; };
    for (int i = 0; frames < static_cast<std::size_t>(kRate * 20); ++i) {
        frames += kBlock;
        clock.delivered(truthWithLosses(frames) + (i * 7 % 31 == 0 ? 0.0 : (i * 13 % 30) / 10.0), frames);
    }
    for (const int second : {1, 4, 10, 19}) {
        const auto frame = static_cast<std::size_t>(kRate * second + 17);
        EXPECT_NEAR(clock.localTimeOf(frame, 300), truthWithLosses(frame), 0.3) << "second " << second;
    }
    const auto frame = static_cast<std::size_t>(kRate * 4 + 17);
    EXPECT_GT(std::abs(clock.timeOf(frame) - truthWithLosses(frame)), 10) << "the line follows no step";
}

}  // namespace
}  // namespace korvel
