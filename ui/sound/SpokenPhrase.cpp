#include "SpokenPhrase.h"

#include <memory>

namespace korvel {

BeepMixer::Clip spokenPhrase(const Vocabulary& vocabulary, const std::vector<std::string>& words, std::int64_t pauseFrames)
{
    auto phrase = std::make_shared<std::vector<std::int16_t>>();
    for (const std::string& word : words) {
        const auto found = vocabulary.find(word);
        if (found == vocabulary.end() || found->second.empty()) {
            return {};
        }
        if (!phrase->empty()) {
            phrase->insert(phrase->end(), static_cast<std::size_t>(pauseFrames), std::int16_t{0});
        }
        phrase->insert(phrase->end(), found->second.begin(), found->second.end());
    }
    if (phrase->empty()) {
        return {};
    }
    return phrase;
}

}  // namespace korvel
