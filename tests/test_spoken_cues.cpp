/*
 * Checks the timetable of spoken cues for a recovery between two periods. Each case gives the
 * period just finished, the next period, the speed shown on screen and the recovery's start and
 * due times. From these, recoveryCues returns each cue's word list and the millisecond at which it
 * falls due. The cases cover the long recovery after the warm-up, a 32-bit clock that wraps, a
 * missing speed and recoveries too short to hold every cue.
 */
#include "SpokenCues.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace korvel {
namespace {

using Words = std::vector<std::string>;

TEST(SpokenCues, AfterAPeriodTheVoiceSaysItThenWhatComesNextThenCountsDownToTheStart)
{
    // Worked through: the "completado" cue falls 700 ms after beganMs (100000 → 100700), the
    // next-period cue 10000 ms before startDueMs (130000 → 120000), and the countdown 2550, 2000
    // and 1000 ms before the start.
    const RecoveryOutline recovery{.completedPeriod = 7,
                                   .nextPeriod = 8,
                                   .nextSpeed = "10,8",
                                   .beganMs = 100000,
                                   .startDueMs = 130000};
    // The speed text "10,8" is spoken as the words "10", "coma", "8".
    EXPECT_EQ(recoveryCues(recovery),
              (std::vector<SpokenCue>{
                  {100700, Words{"periodo", "7", "completado"}},
                  {120000, Words{"siguiente", "periodo", "8", "10", "coma", "8", "kilometros-por-hora"}},
                  {127450, Words{"3"}},
                  {128000, Words{"2"}},
                  {129000, Words{"1"}},
              }));
}

TEST(SpokenCues, TheLongRecoveryAfterTheWarmUpHasWordsOfItsOwn)
{
    // 4294960000 + 180000 passes 4294967295, so startDueMs wraps to 172704; the expected times use
    // the same unsigned arithmetic.
    const RecoveryOutline recovery{.afterWarmUp = true,
                                   .completedPeriod = 5,
                                   .nextPeriod = 6,
                                   .nextSpeed = "7,2",
                                   .beganMs = 4294960000u,  // the run's clock wraps during it
                                   .startDueMs = 4294960000u + 180000u};
    const std::vector<SpokenCue> cues = recoveryCues(recovery);
    ASSERT_EQ(cues.size(), 5u);
    EXPECT_EQ(cues[0], (SpokenCue{4294960700u, Words{"calentamiento", "completado"}}));
    // 4294960000 + 170000 also wraps, yet the cue still falls 10000 ms before the start.
    EXPECT_EQ(cues[1], (SpokenCue{4294960000u + 170000u,
                                  Words{"comienza-la-prueba", "periodo", "6", "7", "coma", "2", "kilometros-por-hora"}}));
    EXPECT_EQ(cues[4].dueMs, 4294960000u + 179000u);
}

TEST(SpokenCues, NextPeriodWithoutASpeedOnScreenIsSaidWithoutOne)
{
    // Without a speed, the speed words and the unit are left off, and only "siguiente periodo 31"
    // remains.
    const RecoveryOutline recovery{.completedPeriod = 30, .nextPeriod = 31, .nextSpeed = std::nullopt, .beganMs = 0, .startDueMs = 30000};
    EXPECT_EQ(recoveryCues(recovery)[1].words, (Words{"siguiente", "periodo", "31"}));
}

TEST(SpokenCues, AShortRecoveryKeepsOnlyWhatFits)
{
    struct Case {
        std::uint32_t lengthMs;
        std::size_t cues;
    };
    // Each pair of lengths 1 ms apart pins the exact length at which cues drop out: 14700 keeps
    // all five and 14699 four, while 5750 still keeps four and 5749 only one.
    for (const Case c : {Case{14700, 5}, Case{14699, 4}, Case{5750, 4}, Case{5749, 1}}) {
        const RecoveryOutline recovery{.completedPeriod = 1, .nextPeriod = 2, .nextSpeed = "4,8", .beganMs = 0, .startDueMs = c.lengthMs};
        EXPECT_EQ(recoveryCues(recovery).size(), c.cues) << c.lengthMs << " ms";
    }
}

}  // namespace
}  // namespace korvel
