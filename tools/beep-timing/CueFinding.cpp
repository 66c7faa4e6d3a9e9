/*
 * Locates a known cue waveform in a recording near an expected frame. findCue takes the cue's
 * first sample above kLoud and looks for the recording's first loud sample in the window, shifted
 * by that lead. It lines the cue up so the two loud samples coincide. It then tries every start
 * within kRefineFrames either way and keeps the one with the highest normalised correlation.
 */
#include "CueFinding.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace korvel {
namespace {

// The absolute sample value must be strictly greater than this to count as loud.
constexpr int kLoud = 4000;
// The first loud sample of the recording may fall a little off the cue's own, where the sound
// server's resampling or a sample lost moves it: the match decides among the frames around it.
constexpr std::int64_t kRefineFrames = 8;

bool loud(std::int16_t sample)
{
    // Widened to int so that -32768 maps to 32768 rather than overflowing.
    return std::abs(static_cast<int>(sample)) > kLoud;
}

double correlation(std::span<const std::int16_t> recording, std::span<const std::int16_t> cue, std::int64_t start)
{
    // A start that would run the cue off either end scores 0, so refining near an edge can still
    // return a valid result.
    if (start < 0 || start + static_cast<std::int64_t>(cue.size()) > static_cast<std::int64_t>(recording.size())) {
        return 0;
    }
    double both = 0;
    double heard = 0;
    double own = 0;
    for (std::size_t i = 0; i < cue.size(); ++i) {
        const double x = recording[static_cast<std::size_t>(start) + i];
        const double y = cue[i];
        both += x * y;
        heard += x * x;
        own += y * y;
    }
    // The score does not depend on loudness: a recording equal to twice the cue gives 2Σy² /
    // sqrt(4Σy²·Σy²) = 1. All-silent spans score 0.
    return heard > 0 && own > 0 ? both / std::sqrt(heard * own) : 0;
}

}  // namespace

CueFinding findCue(std::span<const std::int16_t> recording, std::span<const std::int16_t> cue,
                   std::int64_t expectedFrame, std::int64_t windowFrames)
{
    const auto firstLoud = std::find_if(cue.begin(), cue.end(), loud);
    if (firstLoud == cue.end()) {
        return {};
    }
    // For example, a cue with 120 quiet samples before its first loud one gives a lead of 120.
    const std::int64_t lead = firstLoud - cue.begin();
    // The recording's first loud sample comes lead frames after the cue starts. For example,
    // expected 1000, window 50 and lead 120 search [1070, 1170).
    const std::int64_t from = std::clamp<std::int64_t>(expectedFrame - windowFrames + lead, 0,
                                                       static_cast<std::int64_t>(recording.size()));
    const std::int64_t to = std::clamp<std::int64_t>(expectedFrame + windowFrames + lead, 0,
                                                     static_cast<std::int64_t>(recording.size()));
    const auto heard = std::find_if(recording.begin() + from, recording.begin() + to, loud);
    if (heard == recording.begin() + to) {
        return {};
    }
    // This can be negative when from was clamped to 0; the match then starts at 0.
    const std::int64_t guess = (heard - recording.begin()) - lead;
    CueFinding best{.found = true, .startFrame = guess, .match = correlation(recording, cue, guess)};
    for (std::int64_t start = guess - kRefineFrames; start <= guess + kRefineFrames; ++start) {
        const double match = correlation(recording, cue, start);
        // Strict > keeps the first best: guess itself, then the lowest start among ties.
        if (match > best.match) {
            best.startFrame = start;
            best.match = match;
        }
    }
    return best;
}

}  // namespace korvel
