/*
 * Checks how spoken words become sound. spokenPhrase looks each word up in a vocabulary and joins
 * their samples with silent gaps. It returns no clip when any word is unknown or nothing would be
 * heard. spokenWord trims a recorded word down to its loud part, resamples it to the output rate
 * and scales it so that its loudest sample sits at the voice's peak.
 */
#include "SpokenPhrase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace korvel {
namespace {

TEST(SpokenPhrase, WordsFollowOneAnotherWithAPauseAndAMissingWordSaysNothing)
{
    const Vocabulary vocabulary = {{"periodo", {1, 2}}, {"7", {3}}, {"completado", {4, 5, 6}}, {"mudo", {}}};
    struct Case {
        std::vector<std::string> words;
        // A null clip, not an empty one, is what "nothing said" means in the checks below.
        std::vector<std::int16_t> said;  // empty: nothing said
    };
    const std::vector<Case> cases = {
        {{"periodo", "7", "completado"}, {1, 2, 0, 0, 3, 0, 0, 4, 5, 6}},
        {{"7"}, {3}},
        {{"periodo", "8", "completado"}, {}},
        {{"mudo"}, {}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        const BeepMixer::Clip phrase = spokenPhrase(vocabulary, c.words, 2);
        if (c.said.empty()) {
            EXPECT_EQ(phrase, nullptr) << testing::PrintToString(c.words);
        } else {
            ASSERT_NE(phrase, nullptr) << testing::PrintToString(c.words);
            EXPECT_EQ(*phrase, c.said);
        }
    }
}

TEST(SpokenPhrase, AWordIsCutToItsSoundAndBroughtToTheVoicesPeak)
{
    // Silence and breath either side; 22050 Hz to 44100 doubles the frames between the ends.
    const SpeechWave wave{22050, {0, 120, -250, 1000, -2000, 500, 2000, 200, 0}};
    const std::vector<std::int16_t> word = spokenWord(wave, 44100);
    ASSERT_EQ(word.size(), 8u) << "from the 1000 to the 2000, at twice the rate";
    // The loudest kept sample, 2000, is scaled to kVoicePeak, so 1000 becomes half of it and -2000
    // becomes -kVoicePeak.
    EXPECT_EQ(word.front(), kVoicePeak / 2);
    EXPECT_EQ(*std::min_element(word.begin(), word.end()), -kVoicePeak);
    EXPECT_EQ(word[6], kVoicePeak);
    // 100 and -300 are too quiet to count as the word, so nothing is kept.
    EXPECT_TRUE(spokenWord(SpeechWave{22050, {0, 100, -300, 0}}, 44100).empty()) << "nothing but breath";
}

}  // namespace
}  // namespace korvel
