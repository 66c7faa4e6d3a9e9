#include "BeepOnsets.h"
#include "CueFinding.h"
#include "ExpectedSchedule.h"
#include "TimingReport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace korvel {
namespace {

// A square tone burst: loud but crossing zero every `halfPeriod` frames.
void addBurst(std::vector<std::int16_t>& samples, std::size_t start, std::size_t length, std::size_t halfPeriod)
{
    for (std::size_t i = 0; i < length; ++i) {
        const bool crossing = i % halfPeriod == 0;
        samples[start + i] = crossing ? 0 : static_cast<std::int16_t>((i / halfPeriod) % 2 == 0 ? 20000 : -20000);
    }
}

TEST(BeepOnsets, ZeroCrossingsDoNotSplitABurstButAQuietGapDoes)
{
    std::vector<std::int16_t> samples(10000, 100);  // background noise under the threshold
    addBurst(samples, 1000, 2000, 50);
    addBurst(samples, 3500, 1000, 50);  // 500 frames after the first: a new burst
    addBurst(samples, 4600, 500, 50);   // 100 frames after the second: the same one
    const std::vector<LoudSpan> spans = findLoudSpans(samples, 8000, 200);
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_EQ(spans[0].startFrame, 1001);  // the first frame above the threshold
    EXPECT_EQ(spans[0].lengthFrames, 1999);
    EXPECT_EQ(spans[1].startFrame, 3501);
    EXPECT_EQ(spans[1].lengthFrames, 1599);
}

TEST(TimingReport, FindsTheLatencyMissingAndStraySoundsAndIntervalErrors)
{
    const std::vector<double> scheduled = {1000, 1700, 2400, 3100, 3800, 4500, 34500, 35100};
    // Heard 1234.5 ms later; the fourth beep is missing, the sixth 0.75 ms late, and a stray
    // sound in the recovery.
    const std::vector<double> heard = {2234.5, 2934.5, 3634.5, 5034.5, 5735.25, 20000, 35734.5, 36334.5};
    const TimingReport report = compareTiming(scheduled, heard, 200);
    EXPECT_EQ(report.expected, 8);
    EXPECT_EQ(report.heard, 7);
    EXPECT_EQ(report.unexpected, 1);
    EXPECT_EQ(report.intervals, 5);  // the two around the missing beep cannot be compared
    EXPECT_DOUBLE_EQ(report.maxIntervalErrorMs, 0.75);
    EXPECT_DOUBLE_EQ(report.p99IntervalErrorMs, 0.75);
    EXPECT_DOUBLE_EQ(report.driftMs, 0.0);
    EXPECT_DOUBLE_EQ(report.minDelayMs, 1234.5);
    EXPECT_DOUBLE_EQ(report.maxDelayMs, 1235.25);
}

TEST(TimingReport, DriftIsFirstToLastHeard)
{
    const std::vector<double> scheduled = {0, 1000, 2000, 3000};
    const std::vector<double> heard = {500, 1500.5, 2501, 3501.5};
    const TimingReport report = compareTiming(scheduled, heard, 200);
    EXPECT_EQ(report.heard, 4);
    EXPECT_DOUBLE_EQ(report.maxIntervalErrorMs, 0.5);
    EXPECT_DOUBLE_EQ(report.driftMs, 1.5);
}

TEST(ExpectedSchedule, PeriodsAtTheirIntervalsWithARecoveryBetween)
{
    // The measurement's short run: 8 beeps at 600 ms, a 4 s recovery, 8 beeps at 550 ms.
    EXPECT_EQ(expectedSchedule({600, 550}, 8, 4000, 18),
              (std::vector<double>{0, 600, 1200, 1800, 2400, 3000, 3600, 4200, 4800,
                                   8800, 9350, 9900, 10450, 11000, 11550, 12100, 12650, 13200}));
    EXPECT_EQ(expectedSchedule({600, 550}, 8, 4000, 3), (std::vector<double>{0, 600, 1200}));
}

TEST(TimingReport, NothingHeard)
{
    const TimingReport report = compareTiming({0, 1000}, {}, 200);
    EXPECT_EQ(report.heard, 0);
    EXPECT_EQ(report.intervals, 0);
}

TEST(ExpectedSchedule, TheCuesOfEveryRecoveryBeforeTheLastBeep)
{
    const std::vector<double> schedule = expectedSchedule({1000, 951, 900}, 2, 30000, 8);
    const std::vector<SpokenCue> cues = expectedCues(schedule, 2, 30000);
    ASSERT_EQ(cues.size(), 10u) << "two recoveries of five cues";
    EXPECT_EQ(cues[0], (SpokenCue{2700, {"periodo", "1", "completado"}}));
    EXPECT_EQ(cues[1].words, (std::vector<std::string>{"siguiente", "periodo", "2", "4", "coma", "8", "kilometros-por-hora"}));
    EXPECT_EQ(cues[5].dueMs, 32000u + 1902u + 700u);
    EXPECT_EQ(cues[9].dueMs, 32000u + 1902u + 29000u);
    EXPECT_TRUE(expectedCues(expectedSchedule({1000, 951}, 2, 30000, 3), 2, 30000).empty()) << "stopped before it";
}

// A recording with a cue in it at frame 300, the given samples changed.
struct CueScene {
    std::vector<std::int16_t> cue;
    std::vector<std::int16_t> recording;
    CueScene()
    {
        for (int i = 0; i < 200; ++i) {
            cue.push_back(static_cast<std::int16_t>(i < 20 ? 0 : 9000 * std::sin(i * 0.3) + 1000 * std::sin(i * 0.05)));
        }
        recording.assign(1000, 0);
        std::copy(cue.begin(), cue.end(), recording.begin() + 300);
    }
};

TEST(CueFinding, FindsTheCueWholeOnItsFrameAndTellsAPartLostOrSoundedOver)
{
    struct Case {
        const char* what;
        std::int64_t expected;
        int cutAt;       // samples of the cue from here on silent; -1 none
        int beepFrom;    // a loud tone over the cue from here on; -1 none
        bool found;
        double atLeast;  // the match at least
        double below;    // and below
    };
    const Case cases[] = {
        {"on time", 300, -1, -1, true, 0.9999, 1.01},
        {"expected a little off", 330, -1, -1, true, 0.9999, 1.01},
        {"cut short", 300, 150, -1, true, 0.5, 0.95},
        {"a beep over its end", 300, -1, 180, true, 0.5, 0.97},
        {"far from where expected", 700, -1, -1, false, 0, 0.01},
    };
    for (const Case& c : cases) {
        CueScene scene;
        if (c.cutAt >= 0) {
            std::fill(scene.recording.begin() + 300 + c.cutAt, scene.recording.begin() + 500, std::int16_t{0});
        }
        if (c.beepFrom >= 0) {
            for (int i = 300 + c.beepFrom; i < 600; ++i) {
                scene.recording[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i % 50 < 25 ? 28000 : -28000);
            }
        }
        const CueFinding finding = findCue(scene.recording, scene.cue, c.expected, 100);
        EXPECT_EQ(finding.found, c.found) << c.what;
        if (c.found) {
            EXPECT_EQ(finding.startFrame, 300) << c.what;
        }
        EXPECT_GE(finding.match, c.atLeast) << c.what;
        EXPECT_LT(finding.match, c.below) << c.what;
    }
}

}  // namespace
}  // namespace korvel
