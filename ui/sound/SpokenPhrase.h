#pragma once

#include "BeepMixer.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace korvel {

// The voice's words, each as the samples of the stream that say it.
using Vocabulary = std::map<std::string, std::vector<std::int16_t>>;

// The words said one after the other with a short pause between them; empty when the
// vocabulary lacks any of them, since a phrase with a word missing would mislead.
BeepMixer::Clip spokenPhrase(const Vocabulary& vocabulary, const std::vector<std::string>& words, std::int64_t pauseFrames);

}  // namespace korvel
