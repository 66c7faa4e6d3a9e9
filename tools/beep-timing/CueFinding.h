#pragma once

#include <cstdint>
#include <span>

namespace korvel {

// Where a spoken cue was found in a recording, and how alike the recording is to it there:
// the normalised correlation over the whole cue, 1 when every sample is the cue's own (so that
// nothing sounded over it and nothing of it is missing).
struct CueFinding {
    bool found = false;
    std::int64_t startFrame = 0;
    double match = 0;
};

// Looks for `cue` starting within `windowFrames` of `expectedFrame`: first by its first loud
// sample, then at the frame nearby where it matches best.
CueFinding findCue(std::span<const std::int16_t> recording, std::span<const std::int16_t> cue,
                   std::int64_t expectedFrame, std::int64_t windowFrames);

}  // namespace korvel
