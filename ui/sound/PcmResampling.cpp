#include "PcmResampling.h"

namespace korvel {
namespace {

// Linear interpolation of `count` samples, each read by `unit` as a value in [-1, 1].
template <typename Unit>
std::vector<std::int16_t> interpolate(std::int64_t inCount, int inputRate, int outputRate, Unit unit)
{
    std::vector<std::int16_t> out;
    if (inCount == 0 || inputRate <= 0 || outputRate <= 0) {
        return out;
    }
    const std::int64_t outCount = inCount * outputRate / inputRate;
    out.reserve(static_cast<std::size_t>(outCount));
    for (std::int64_t i = 0; i < outCount; ++i) {
        // Position in input samples, kept exact as a fraction so long sounds do not slip.
        const std::int64_t numerator = i * inputRate;
        const std::int64_t index = numerator / outputRate;
        const double fraction = static_cast<double>(numerator % outputRate) / outputRate;
        const double a = unit(index);
        const double b = index + 1 < inCount ? unit(index + 1) : a;
        out.push_back(static_cast<std::int16_t>((a + (b - a) * fraction) * 32767.0));
    }
    return out;
}

}  // namespace

std::vector<std::int16_t> resampleTo16Bit(const PcmWave& wave, int outputRate)
{
    return interpolate(static_cast<std::int64_t>(wave.samples.size()), wave.sampleRate, outputRate, [&](std::int64_t i) {
        return (static_cast<int>(wave.samples[static_cast<std::size_t>(i)]) - 128) / 128.0;
    });
}

std::vector<std::int16_t> resample(std::span<const std::int16_t> samples, int inputRate, int outputRate)
{
    return interpolate(static_cast<std::int64_t>(samples.size()), inputRate, outputRate,
                       [&](std::int64_t i) { return samples[static_cast<std::size_t>(i)] / 32767.0; });
}

}  // namespace korvel
