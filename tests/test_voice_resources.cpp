/*
 * Checks that the shipped voice can say every recovery cue without colliding with other sounds,
 * for five editions, periods 1 to 40, and recoveries both after warm-up and between periods. For
 * each case it builds a BeepMixer holding the beep that ends the period, the alert 3 s before the
 * next start, and the start beep. It then adds each cue's phrase at its due frame and expects the
 * mixer to accept it.
 */
#include "BeepMixer.h"
#include "EditionProfile.h"
#include "PcmResampling.h"
#include "SoundResources.h"
#include "SpeedLabels.h"
#include "SpokenCues.h"
#include "SpokenPhrase.h"

#include <gtest/gtest.h>

namespace korvel {
namespace {

constexpr int kRate = 44100;

std::int64_t frameOf(std::uint32_t ms)
{
    // Widened before multiplying so that ms * 44100 cannot overflow 32 bits; 1500 ms gives 66150
    // frames.
    return static_cast<std::int64_t>(ms) * kRate / 1000;
}

std::vector<std::int16_t> streamSound(const QString& resource)
{
    const std::optional<PcmWave> wave = loadWaveResource(resource);
    // A resource that fails to load yields an empty vector, which the ASSERT_FALSE checks in the
    // test then reject.
    return wave ? resampleTo16Bit(*wave, kRate) : std::vector<std::int16_t>{};
}

// The shipped voice says every cue of every recovery of every program, each whole and clear of
// the beep that ends the period, the warning and the start beep.
TEST(VoiceResources, EveryCueOfEveryRecoveryIsSaidWholeBetweenTheBeepsAndTheWarning)
{
    const Vocabulary voice = loadVoiceResources(kRate);
    const std::vector<std::int16_t> beep = streamSound(kStationBeepResource);
    const std::vector<std::int16_t> alert = streamSound(kAlertResource);
    ASSERT_FALSE(beep.empty());
    ASSERT_FALSE(alert.empty());
    for (const SportEdition edition :
         {SportEdition::Probst, SportEdition::Futbol, SportEdition::Basket, SportEdition::FutSal, SportEdition::Voley}) {
        const EditionProfile& profile = profileFor(edition);
        for (int period = 1; period <= 40; ++period) {
            for (const bool afterWarmUp : {false, true}) {
                // After warm-up the next period is the one just named; otherwise it is the
                // following one, each with its own recovery length.
                const std::uint32_t length = static_cast<std::uint32_t>(afterWarmUp ? profile.preTestRecoveryMs
                                                                                    : profile.recoveryMs);
                const RecoveryOutline recovery{.afterWarmUp = afterWarmUp,
                                               .completedPeriod = period,
                                               .nextPeriod = afterWarmUp ? period : period + 1,
                                               .nextSpeed = speedLabel(afterWarmUp ? period : period + 1),
                                               .beganMs = 1000,
                                               .startDueMs = 1000 + length};
                BeepMixer mixer(beep, alert);
                mixer.addBeep(frameOf(recovery.beganMs));
                mixer.addAlert(frameOf(recovery.startDueMs - 3000));
                mixer.addBeep(frameOf(recovery.startDueMs));
                for (const SpokenCue& cue : recoveryCues(recovery)) {
                    // The pause between words is given in frames at kRate.
                    const BeepMixer::Clip phrase = spokenPhrase(voice, cue.words, kRate * kWordPauseMs / 1000);
                    // ASSERT stops the test at the first cue with no clip and prints its words.
                    ASSERT_NE(phrase, nullptr) << testing::PrintToString(cue.words);
                    EXPECT_TRUE(mixer.addVoice(frameOf(cue.dueMs), phrase))
                        << testing::PrintToString(cue.words) << " overlaps, period " << period;
                }
            }
        }
    }
}

}  // namespace
}  // namespace korvel
