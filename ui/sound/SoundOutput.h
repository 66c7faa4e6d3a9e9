#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>

namespace korvel {

// One open stream to a sound device, 16-bit mono. Its calls may block; they are made from
// one thread only, the stream feeder's.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // Whether the device has begun to play this stream's frames. Until it has, its account of
    // the latency means nothing, and a frame written is heard whenever it begins: a new stream
    // on a sound server just started may take frames for a second or two before it plays any.
    virtual bool begunPlaying() = 0;
    // The time from now until the device plays a frame written now; nothing once the stream failed.
    virtual std::optional<std::int64_t> latencyUs() = 0;
    // Hands frames to the device in place of the last `replacedFrames` written (none of which
    // it plays yet), or after skipping -`replacedFrames` frames when that is below zero (the
    // device ran dry: those were its past, or silence), waiting while it has no room; false
    // once the stream failed.
    virtual bool write(std::span<const std::int16_t> frames, std::int64_t replacedFrames) = 0;
};

// Opens a stream on the default device; null when there is none to be had now.
using SoundOutputOpener = std::function<std::unique_ptr<SoundOutput>()>;

}  // namespace korvel
