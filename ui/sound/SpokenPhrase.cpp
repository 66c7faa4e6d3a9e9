/*
 * Prepares the voice for the stream. Each synthesized word is trimmed of its quiet edges,
 * resampled and scaled to one peak, and a cue's words are joined into a single shared clip with
 * silent gaps between them.
 */
#include "SpokenPhrase.h"

#include "PcmResampling.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace korvel {

std::vector<std::int16_t> spokenWord(const SpeechWave& wave, int outputRate)
{
    // What the synthesizer leaves before and after a word is silence or breath-level noise.
    constexpr int kSilence = 300;
    const auto loud = [](std::int16_t sample) { return std::abs(static_cast<int>(sample)) > kSilence; };
    const auto first = std::find_if(wave.samples.begin(), wave.samples.end(), loud);
    // base() of the reverse iterator points just past the last loud sample, so [first, last) holds
    // every loud one.
    const auto last = std::find_if(wave.samples.rbegin(), wave.samples.rend(), loud).base();
    // With no loud sample, first is end and last is begin, so the word comes out empty.
    if (first >= last) {
        return {};
    }
    std::vector<std::int16_t> word = resample(std::span(first, last), wave.sampleRate, outputRate);
    int peak = 0;
    for (const std::int16_t sample : word) {
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    // For example, a peak of 14,500 gives a gain of 2.0; an all-zero word keeps its zeros.
    const double gain = peak > 0 ? static_cast<double>(kVoicePeak) / peak : 0.0;
    for (std::int16_t& sample : word) {
        sample = static_cast<std::int16_t>(std::lround(sample * gain));
    }
    return word;
}

BeepMixer::Clip spokenPhrase(const Vocabulary& vocabulary, const std::vector<std::string>& words, std::int64_t pauseFrames)
{
    auto phrase = std::make_shared<std::vector<std::int16_t>>();
    for (const std::string& word : words) {
        const auto found = vocabulary.find(word);
        // An empty word counts as missing, so the whole phrase is dropped.
        if (found == vocabulary.end() || found->second.empty()) {
            return {};
        }
        // The pause goes only between words, never before the first.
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
