#pragma once

#include "BeepMixer.h"
#include "ClockUnwrapper.h"
#include "LagWatch.h"
#include "StreamTiming.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace korvel {

// One continuous output stream that places every sound so that it is heard at its due time on
// the run's millisecond clock. Its timeline counts frames of that clock: a sound due at t
// starts on the frame of t. Each writing turn is told how long from now the device will
// take to play the first frame written now; the stream writes the timeline from where that
// lands. Between turns the timeline runs on unbroken, but for a trim now and then where
// nothing sounds, to follow a device whose clock runs a little fast or slow: no sound is ever
// stretched or broken, and sounds d apart on the run's clock are heard d apart. Only when the
// device's account leaps (it ran dry, or stalled) does the stream jump ahead or wait in
// silence, and what was jumped over, or had begun before the jump, is never written.
//
// After a stall (of the writer, of the whole program, or of the device), nothing is written
// for a time gone by, and what the device still holds for one is written again: a sound that
// can no longer be heard on time is not heard at all, except a start beep, which sounds at once.
//
// The device holds a long queue, so that a stall of the writer does not starve it. A sound
// withdrawn, or handed over late, after its place was written has that place written again:
// a turn may replace the frames written last, all but those the device may be playing.
class BeepStream {
public:
    BeepStream(BeepMixer mixer, StreamTiming timing);

    // A new device stream: the timeline is tied to it on its first turn. Sounds still to come stay.
    void restart();

    // What a turn hands the device: frames to write in place of the last `replacedFrames`
    // written.
    struct Block {
        std::span<const std::int16_t> frames;
        std::int64_t replacedFrames = 0;
    };

    // One writing turn at nowMs: `frames` frames to write, the first of which the device will
    // play `latencyUs` from now if nothing is replaced. Without a latency (the device has not
    // begun to play, and its account means nothing yet) the turn writes silence and places
    // nothing: a sound written then would be heard whenever the device begins. The timeline is
    // tied to the device on the first turn with a latency, where what it holds is its own.
    Block feed(std::uint32_t nowMs, std::optional<std::int64_t> latencyUs, std::int64_t frames);

    // A station beep, or the alert, to be heard from dueMs; placed on the next turn.
    void addBeep(std::uint32_t dueMs);
    void addAlert(std::uint32_t dueMs);
    // A start beep: like a station beep, but one that can no longer sound at its time (handed
    // over late, or jumped over after a stall or on a new device) sounds at once instead;
    // on a new device, only if no later sound passed while there was none.
    void addStartBeep(std::uint32_t dueMs);
    // A spoken cue to be heard from dueMs, or not at all: one that cannot start on time, or
    // would sound over a beep or the alert, is dropped.
    void addVoice(std::uint32_t dueMs, BeepMixer::Clip clip);
    // Drops, on the next turn, every sound that has not begun to sound, and ends a cue that is
    // sounding.
    void withdraw();

    // Whether the timeline is tied to a device, so that sounds are being placed.
    bool placing() const { return anchored_; }
    // Timeline frames jumped over, less silence added, since the stream was made.
    std::int64_t skippedFrames() const { return skipped_; }

private:
    enum class Kind { Beep, StartBeep, Alert, Voice };
    struct Incoming {
        Kind kind;
        std::uint32_t dueMs;
        BeepMixer::Clip clip = {};
    };

    std::int64_t frameAtUs(std::int64_t us) const;
    void place(const Incoming& sound, std::int64_t earliest, std::int64_t atOnce);
    void rewriteFrom(std::int64_t frame);
    void correct(std::int64_t nowMs, std::int64_t expected, std::int64_t firm, std::int64_t atOnce);
    void trim(std::int64_t firm);
    void shift(std::int64_t frames, std::int64_t firm);
    void jump(std::int64_t frames, std::int64_t firm, std::int64_t atOnce);
    void dropBefore(std::int64_t frame, std::int64_t atOnce, std::int64_t unheardFrom);
    void dropOverdueStarts(std::int64_t frame);

    BeepMixer mixer_;
    StreamTiming timing_;
    ClockUnwrapper clock_;
    LagWatch lagWatch_;
    std::vector<Incoming> incoming_;
    bool withdrawing_ = false;
    bool anchored_ = false;
    std::optional<std::int64_t> rewriteFrom_;  // the earliest frame to write again this turn
    std::int64_t head_ = 0;         // next timeline frame to write
    std::int64_t silenceOwed_ = 0;  // silence to write before it, to let the device catch up
    std::int64_t skipped_ = 0;
    std::int64_t written_ = 0;              // frames the device holds from this stream, at most
    std::int64_t latencyFrames_ = 0;        // the device's account on the latest turn in step
    std::vector<std::int64_t> startBeeps_;  // start beeps placed that have not begun to sound
    std::vector<std::int16_t> block_;
};

}  // namespace korvel
