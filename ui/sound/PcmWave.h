#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace korvel {

// An 8-bit mono PCM sound as a WAV file holds it: unsigned samples, 128 is silence.
struct PcmWave {
    int sampleRate = 0;
    std::vector<std::uint8_t> samples;
};

// Reads a RIFF/WAVE file of 8-bit mono PCM; empty for anything else, so a damaged resource
// is noticed instead of being played as noise.
std::optional<PcmWave> parsePcmWave(std::span<const std::byte> file);

// A 16-bit mono PCM sound, as a speech synthesizer writes it: signed samples, 0 is silence.
struct SpeechWave {
    int sampleRate = 0;
    std::vector<std::int16_t> samples;
};

// Reads a RIFF/WAVE file of 16-bit mono PCM; empty for anything else.
std::optional<SpeechWave> parseSpeechWave(std::span<const std::byte> file);

}  // namespace korvel
