#include "SpokenPhrase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvel {
namespace {

TEST(SpokenPhrase, WordsFollowOneAnotherWithAPauseAndAMissingWordSaysNothing)
{
    const Vocabulary vocabulary = {{"periodo", {1, 2}}, {"7", {3}}, {"completado", {4, 5, 6}}, {"mudo", {}}};
    struct Case {
        std::vector<std::string> words;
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

}  // namespace
}  // namespace korvel
