#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace korvel {

// Renders the station beeps, the alert and spoken cues into a stream of 16-bit samples.
// Positions are frame numbers of the stream; the caller renders blocks in any order, and may
// render frames again, until it forgets the sounds that have ended. A spoken cue never shares a
// frame with a beep, the alert or another cue: the beeps carry the pace, and a cue that would
// sound over one is not heard at all.
class BeepMixer {
public:
    BeepMixer(std::vector<std::int16_t> beep, std::vector<std::int16_t> alert);

    // A station beep starting at frame `start`; it cuts off any beep still sounding then.
    void addBeep(std::int64_t start);
    // The alert starting at frame `start`, over whatever else sounds.
    void addAlert(std::int64_t start);
    using Clip = std::shared_ptr<const std::vector<std::int16_t>>;
    // A spoken cue starting at frame `start`; false, and nothing placed, when it would share a
    // frame with a sound already placed. A beep or alert placed later over a cue drops the cue.
    bool addVoice(std::int64_t start, Clip clip);
    // Ends every cue sounding at `frame` there: a test that ended leaves nothing to be said.
    void cutVoicesAt(std::int64_t frame);
    // Forget every sound that starts at or after `frame`: a withdrawal of what is not yet written.
    void dropFrom(std::int64_t frame);
    // Forget every sound that starts before `frame`: the stream jumped there, and what began
    // before would only sound as a stale remnant.
    void dropBefore(std::int64_t frame);

    // Whether any sound covers a frame of [from, to).
    bool soundsBetween(std::int64_t from, std::int64_t to) const;

    // Fills `out` with frames [from, from + out.size()).
    void render(std::int64_t from, std::span<std::int16_t> out);
    // Forget every sound over by `frame`: it will not be rendered again.
    void forgetEndedBy(std::int64_t frame);

    std::int64_t beepFrames() const { return static_cast<std::int64_t>(beep_.size()); }

private:
    void mixBeeps(std::int64_t from, std::span<std::int16_t> out);
    void mixAlert(std::int64_t from, std::span<std::int16_t> out);
    void mixVoices(std::int64_t from, std::span<std::int16_t> out);
    bool beepsOrAlertBetween(std::int64_t from, std::int64_t to) const;
    void dropVoicesBetween(std::int64_t from, std::int64_t to);

    struct Voice {
        std::int64_t start;
        std::int64_t end;  // one past the last frame heard
        Clip clip;
    };

    std::vector<std::int16_t> beep_;
    std::vector<std::int16_t> alert_;
    std::deque<std::int64_t> beepStarts_;  // ascending
    std::optional<std::int64_t> alertStart_;
    std::vector<Voice> voices_;  // ascending, never overlapping
};

}  // namespace korvel
