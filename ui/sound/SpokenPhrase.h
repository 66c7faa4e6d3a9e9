#pragma once

#include "BeepMixer.h"
#include "PcmWave.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace korvel {

// The voice's words, each as the samples of the stream that say it.
using Vocabulary = std::map<std::string, std::vector<std::int16_t>>;

// How loud the voice's loudest sample is, against the station beep's nearly square 28,672:
// speech carries less power than a square tone at the same peak, and still needs to be
// understood over a hall's noise, so every word is brought as near the top as is safe.
inline constexpr std::int16_t kVoicePeak = 29000;

// A word as the synthesizer said it, made ready for the stream: the silence before and after
// it cut away, at the stream's rate, its loudest sample at kVoicePeak.
std::vector<std::int16_t> spokenWord(const SpeechWave& wave, int outputRate);

// Between the words of a cue, so that numbers said one after the other stay apart.
inline constexpr int kWordPauseMs = 60;

// The words said one after the other with a short pause between them; empty when the
// vocabulary lacks any of them, since a phrase with a word missing would mislead.
BeepMixer::Clip spokenPhrase(const Vocabulary& vocabulary, const std::vector<std::string>& words, std::int64_t pauseFrames);

}  // namespace korvel
