/*
 * Mixes station beeps, one alert and spoken cues into blocks of 16-bit samples addressed by frame
 * number. Beep starts are kept ascending, each beep cut off by the next; only the latest alert is
 * held; cues are kept ascending and never overlap each other, a beep or the alert. render zeroes
 * the block, copies the beeps in, adds the alert with clipping and copies the cues over it; the
 * add and drop methods keep these orderings, so the mixing loops can stop at the first sound past
 * the block.
 */
#include "BeepMixer.h"

#include <algorithm>
#include <limits>

namespace korvel {

BeepMixer::BeepMixer(std::vector<std::int16_t> beep, std::vector<std::int16_t> alert)
    : beep_(std::move(beep)), alert_(std::move(alert))
{
}

void BeepMixer::addBeep(std::int64_t start)
{
    // Cues overlapping the beep's full length go first; upper_bound places a repeated start after
    // its equal, leaving the earlier one zero frames long.
    dropVoicesBetween(start, start + beepFrames());
    beepStarts_.insert(std::upper_bound(beepStarts_.begin(), beepStarts_.end(), start), start);
}

void BeepMixer::addAlert(std::int64_t start)
{
    dropVoicesBetween(start, start + static_cast<std::int64_t>(alert_.size()));
    // A new alert replaces any earlier one, even one still sounding.
    alertStart_ = start;
}

bool BeepMixer::addVoice(std::int64_t start, Clip clip)
{
    const std::int64_t end = start + static_cast<std::int64_t>(clip->size());
    const bool overlapsVoice = std::any_of(voices_.begin(), voices_.end(),
                                           [&](const Voice& voice) { return voice.start < end && voice.end > start; });
    // An empty clip is refused too; intervals are half-open, so a cue may start on the frame where
    // another sound ends.
    if (clip->empty() || overlapsVoice || beepsOrAlertBetween(start, end)) {
        return false;
    }
    const auto at = std::upper_bound(voices_.begin(), voices_.end(), start,
                                     [](std::int64_t frame, const Voice& voice) { return frame < voice.start; });
    voices_.insert(at, Voice{start, end, std::move(clip)});
    return true;
}

void BeepMixer::cutVoicesAt(std::int64_t frame)
{
    for (Voice& voice : voices_) {
        // Clamping ends a cue at frame, leaves one already over as it was and shrinks one not yet
        // started to nothing, which is then erased: a cue from 100 to 200 cut at 150 ends at 150,
        // cut at 50 it is gone.
        voice.end = std::clamp(frame, voice.start, voice.end);
    }
    std::erase_if(voices_, [](const Voice& voice) { return voice.end == voice.start; });
}

void BeepMixer::dropVoicesBetween(std::int64_t from, std::int64_t to)
{
    std::erase_if(voices_, [&](const Voice& voice) { return voice.start < to && voice.end > from; });
}

void BeepMixer::dropFrom(std::int64_t frame)
{
    // A beep that began before frame stays, even if it sounds past it.
    beepStarts_.erase(std::lower_bound(beepStarts_.begin(), beepStarts_.end(), frame), beepStarts_.end());
    if (alertStart_ && *alertStart_ >= frame) {
        alertStart_.reset();
    }
    std::erase_if(voices_, [&](const Voice& voice) { return voice.start >= frame; });
}

void BeepMixer::dropBefore(std::int64_t frame)
{
    beepStarts_.erase(beepStarts_.begin(), std::lower_bound(beepStarts_.begin(), beepStarts_.end(), frame));
    if (alertStart_ && *alertStart_ < frame) {
        alertStart_.reset();
    }
    std::erase_if(voices_, [&](const Voice& voice) { return voice.start < frame; });
}

void BeepMixer::render(std::int64_t from, std::span<std::int16_t> out)
{
    std::fill(out.begin(), out.end(), std::int16_t{0});
    mixBeeps(from, out);
    mixAlert(from, out);
    mixVoices(from, out);
}

bool BeepMixer::soundsBetween(std::int64_t from, std::int64_t to) const
{
    return beepsOrAlertBetween(from, to) || std::any_of(voices_.begin(), voices_.end(), [&](const Voice& voice) {
               return voice.start < to && voice.end > from;
           });
}

bool BeepMixer::beepsOrAlertBetween(std::int64_t from, std::int64_t to) const
{
    // The loop stops at the first beep starting at or after to, as starts are ascending; each beep
    // ends at the next start, so with beeps at 0 and 100, 300 frames long, the first covers only 0
    // to 100.
    for (std::size_t i = 0; i < beepStarts_.size() && beepStarts_[i] < to; ++i) {
        std::int64_t end = beepStarts_[i] + beepFrames();
        if (i + 1 < beepStarts_.size()) {
            end = std::min(end, beepStarts_[i + 1]);
        }
        if (end > from) {
            return true;
        }
    }
    return alertStart_ && *alertStart_ < to && *alertStart_ + static_cast<std::int64_t>(alert_.size()) > from;
}

void BeepMixer::mixBeeps(std::int64_t from, std::span<std::int16_t> out)
{
    const std::int64_t to = from + static_cast<std::int64_t>(out.size());
    for (std::size_t i = 0; i < beepStarts_.size(); ++i) {
        const std::int64_t start = beepStarts_[i];
        if (start >= to) {
            break;
        }
        std::int64_t end = start + beepFrames();
        if (i + 1 < beepStarts_.size()) {
            end = std::min(end, beepStarts_[i + 1]);  // the next beep cuts this one off
        }
        for (std::int64_t frame = std::max(start, from); frame < std::min(end, to); ++frame) {
            out[static_cast<std::size_t>(frame - from)] = beep_[static_cast<std::size_t>(frame - start)];
        }
    }
}

void BeepMixer::forgetEndedBy(std::int64_t frame)
{
    // A beep is over once its end or the next beep's start is reached.
    while (!beepStarts_.empty()
           && (beepStarts_.front() + beepFrames() <= frame || (beepStarts_.size() > 1 && beepStarts_[1] <= frame))) {
        beepStarts_.pop_front();
    }
    if (alertStart_ && *alertStart_ + static_cast<std::int64_t>(alert_.size()) <= frame) {
        alertStart_.reset();
    }
    std::erase_if(voices_, [&](const Voice& voice) { return voice.end <= frame; });
}

void BeepMixer::mixAlert(std::int64_t from, std::span<std::int16_t> out)
{
    if (!alertStart_) {
        return;
    }
    const std::int64_t to = from + static_cast<std::int64_t>(out.size());
    const std::int64_t start = *alertStart_;
    const std::int64_t end = start + static_cast<std::int64_t>(alert_.size());
    for (std::int64_t frame = std::max(start, from); frame < std::min(end, to); ++frame) {
        auto& sample = out[static_cast<std::size_t>(frame - from)];
        // Summed in int and clamped, so a loud overlap saturates: 30000 plus 10000 gives 32767
        // rather than wrapping.
        const int sum = sample + alert_[static_cast<std::size_t>(frame - start)];
        sample = static_cast<std::int16_t>(
            std::clamp(sum, int{std::numeric_limits<std::int16_t>::min()}, int{std::numeric_limits<std::int16_t>::max()}));
    }
}

void BeepMixer::mixVoices(std::int64_t from, std::span<std::int16_t> out)
{
    // Cues never overlap what else sounds, so their samples are copied, not added.
    const std::int64_t to = from + static_cast<std::int64_t>(out.size());
    for (const Voice& voice : voices_) {
        // Stopping here relies on the cues being ascending by start.
        if (voice.start >= to) {
            break;
        }
        for (std::int64_t frame = std::max(voice.start, from); frame < std::min(voice.end, to); ++frame) {
            out[static_cast<std::size_t>(frame - from)] = (*voice.clip)[static_cast<std::size_t>(frame - voice.start)];
        }
    }
}

}  // namespace korvel
