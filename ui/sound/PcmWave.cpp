/*
 * Parses RIFF/WAVE files that hold mono PCM. readMonoPcm walks the chunks after the 12-byte
 * header, checks the "fmt " chunk against the wanted sample width, and returns its sample rate
 * with a view of the first "data" chunk's bytes. The two public readers copy those bytes out as
 * unsigned 8-bit or signed little-endian 16-bit samples. A missing tag, a wrong format, a data
 * chunk before the format or a chunk running past the end gives nullopt.
 */
#include "PcmWave.h"

#include <string_view>

namespace korvel {
namespace {

constexpr std::uint16_t kPcmFormat = 1;

// Combines `width` bytes from `at`, least significant first: bytes 1, 2 give 513. Callers must
// keep at + width within the span.
std::uint32_t littleEndian(std::span<const std::byte> bytes, std::size_t at, std::size_t width)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < width; ++i) {
        value |= std::to_integer<std::uint32_t>(bytes[at + i]) << (8 * i);
    }
    return value;
}

bool hasTag(std::span<const std::byte> bytes, std::size_t at, std::string_view tag)
{
    for (std::size_t i = 0; i < tag.size(); ++i) {
        if (bytes[at + i] != static_cast<std::byte>(tag[i])) {
            return false;
        }
    }
    return true;
}

// The format and the samples of a mono PCM file of the given sample width.
struct MonoPcm {
    int sampleRate;
    std::span<const std::byte> data;
};

std::optional<MonoPcm> readMonoPcm(std::span<const std::byte> file, std::uint32_t bitsPerSample)
{
    if (file.size() < 12 || !hasTag(file, 0, "RIFF") || !hasTag(file, 8, "WAVE")) {
        return std::nullopt;
    }
    std::optional<int> sampleRate;
    std::size_t at = 12;
    while (at + 8 <= file.size()) {
        const std::size_t size = littleEndian(file, at + 4, 4);
        const std::size_t body = at + 8;
        // Compared against what is left after the header rather than by adding to `body`, so a
        // huge declared size cannot overflow the sum.
        if (size > file.size() - body) {
            return std::nullopt;
        }
        if (hasTag(file, at, "fmt ")) {
            // The format body: tag at 0, channels (must be 1) at 2, rate at 4, bits per sample at
            // 14.
            if (size < 16 || littleEndian(file, body, 2) != kPcmFormat || littleEndian(file, body + 2, 2) != 1
                || littleEndian(file, body + 14, 2) != bitsPerSample) {
                return std::nullopt;
            }
            sampleRate = static_cast<int>(littleEndian(file, body + 4, 4));
        } else if (hasTag(file, at, "data")) {
            // A data chunk met before any format chunk, or a zero rate, rejects the file.
            if (!sampleRate || *sampleRate <= 0) {
                return std::nullopt;
            }
            return MonoPcm{*sampleRate, file.subspan(body, size)};
        }
        // A 3-byte chunk at 12 moves the walk to 12 + 8 + 3 + 1 = 24.
        at = body + size + (size % 2);  // chunks are padded to an even length
    }
    return std::nullopt;
}

}  // namespace

std::optional<PcmWave> parsePcmWave(std::span<const std::byte> file)
{
    const std::optional<MonoPcm> pcm = readMonoPcm(file, 8);
    if (!pcm) {
        return std::nullopt;
    }
    PcmWave wave{pcm->sampleRate, {}};
    wave.samples.reserve(pcm->data.size());
    for (const std::byte sample : pcm->data) {
        wave.samples.push_back(std::to_integer<std::uint8_t>(sample));
    }
    return wave;
}

std::optional<SpeechWave> parseSpeechWave(std::span<const std::byte> file)
{
    const std::optional<MonoPcm> pcm = readMonoPcm(file, 16);
    if (!pcm) {
        return std::nullopt;
    }
    SpeechWave wave{pcm->sampleRate, {}};
    wave.samples.reserve(pcm->data.size() / 2);
    // A lone trailing byte is left out.
    for (std::size_t i = 0; i + 1 < pcm->data.size(); i += 2) {
        wave.samples.push_back(static_cast<std::int16_t>(littleEndian(pcm->data, i, 2)));
    }
    return wave;
}

}  // namespace korvel
