#include "BeepStream.h"

#include <algorithm>
#include <limits>

namespace korvel {
namespace {

std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

BeepStream::BeepStream(BeepMixer mixer, StreamTiming timing)
    : mixer_(std::move(mixer)),
      timing_(timing),
      lagWatch_(frameAtUs(timing.jumpMs * 1000LL), timing.lagWindowMs, frameAtUs(timing.trimUs))
{
}

std::int64_t BeepStream::frameAtUs(std::int64_t us) const
{
    // Computed from the absolute time, never accumulated, so rounding cannot add up.
    return floorDiv(us * timing_.sampleRate, 1'000'000);
}

void BeepStream::restart()
{
    anchored_ = false;
    silenceOwed_ = 0;
    written_ = 0;
    lagWatch_.reset();
}

void BeepStream::addBeep(std::uint32_t dueMs)
{
    incoming_.push_back({Kind::Beep, dueMs});
}

void BeepStream::addStartBeep(std::uint32_t dueMs)
{
    incoming_.push_back({Kind::StartBeep, dueMs});
}

void BeepStream::addAlert(std::uint32_t dueMs)
{
    incoming_.push_back({Kind::Alert, dueMs});
}

void BeepStream::addVoice(std::uint32_t dueMs, BeepMixer::Clip clip)
{
    incoming_.push_back({Kind::Voice, dueMs, std::move(clip)});
}

void BeepStream::withdraw()
{
    incoming_.clear();
    withdrawing_ = true;
}

BeepStream::Block BeepStream::feed(std::uint32_t nowMs, std::optional<std::int64_t> latencyUs, std::int64_t frames)
{
    const std::int64_t now = clock_.observe(nowMs);
    if (!latencyUs) {
        anchored_ = false;
        block_.assign(static_cast<std::size_t>(std::max<std::int64_t>(frames, 0)), 0);
        return Block{block_, 0};
    }
    const std::int64_t expected = frameAtUs(now * 1000 + *latencyUs);
    const std::int64_t firm = frameAtUs(now * 1000 + timing_.firmMs * 1000LL);
    const std::int64_t atOnce = frameAtUs(now * 1000 + timing_.lateStartMs * 1000LL);
    // A start beep from here on has not been heard; the old device may not have played one
    // written to it.
    std::int64_t unheardFrom = std::numeric_limits<std::int64_t>::min();
    if (!anchored_) {
        // A new device: the timeline goes on from where it will be heard; what began before
        // belonged to the old device. What the device holds (silence written before it began)
        // may be in its hands already: nothing of it is written again.
        anchored_ = true;
        head_ = expected;
        written_ = 0;
        dropOverdueStarts(head_);
        dropBefore(head_, atOnce, unheardFrom);
    } else {
        unheardFrom = head_;
        correct(now, expected, firm, atOnce);
    }
    if (head_ < firm) {
        // The device ran dry and played on: what the timeline holds before the firm frames can
        // only be heard late, or in part.
        dropBefore(firm, atOnce, unheardFrom);
    }
    if (withdrawing_) {
        withdrawing_ = false;
        mixer_.dropFrom(firm);
        mixer_.cutVoicesAt(firm);
        std::erase_if(startBeeps_, [&](std::int64_t start) { return start >= firm; });
        rewriteFrom(firm);
    }
    // A sound is placed no earlier than the frames the device will play soon, nor than the
    // first frame written to this device.
    const std::int64_t earliest = std::max(firm, head_ - written_);
    for (const Incoming& sound : incoming_) {
        place(sound, earliest, atOnce);
    }
    incoming_.clear();
    mixer_.forgetEndedBy(std::min(firm, head_));
    if (!rewriteFrom_) {
        trim(firm);
    }

    std::int64_t replaced = 0;
    if (rewriteFrom_) {
        replaced = std::min(head_ - *rewriteFrom_, written_);
        head_ -= replaced;
        rewriteFrom_.reset();
    } else if (head_ < firm && silenceOwed_ == 0) {
        // The device ran dry: it skips at once to the frames it will play soon, so that a sound
        // due then, a start beep above all, is written in time.
        replaced = head_ - firm;
        head_ = firm;
    }

    const std::int64_t count = std::max<std::int64_t>(frames, 0);
    const std::int64_t silence = std::min(silenceOwed_, count);
    block_.assign(static_cast<std::size_t>(silence), 0);
    block_.resize(static_cast<std::size_t>(count));
    mixer_.render(head_, std::span(block_).subspan(static_cast<std::size_t>(silence)));
    silenceOwed_ -= silence;
    head_ += count - silence;
    written_ += count - replaced;
    const std::int64_t heard = frameAtUs(now * 1000);
    // The account of a turn that may begin a jump is not what the device held before it.
    if (!lagWatch_.jumpPending()) {
        latencyFrames_ = expected - heard;
    }
    std::erase_if(startBeeps_, [&](std::int64_t start) { return start < heard; });
    return Block{block_, replaced};
}

void BeepStream::correct(std::int64_t nowMs, std::int64_t expected, std::int64_t firm, std::int64_t atOnce)
{
    // Silence still owed is written before the timeline goes on, so the timeline lands that
    // much later: counting it keeps a wait from being judged twice.
    const std::optional<std::int64_t> lag = lagWatch_.observe(nowMs, expected + silenceOwed_ - head_);
    if (lag) {
        jump(*lag, firm, atOnce);
    }
}

void BeepStream::trim(std::int64_t firm)
{
    if (silenceOwed_ != 0) {
        return;
    }
    // Only where nothing sounds from the frames the device may be playing on: a sound placed
    // there later lands on the trimmed timeline, and no sound is cut or stretched.
    const std::optional<std::int64_t> lag = lagWatch_.settled();
    if (lag && head_ + *lag >= firm && !mixer_.soundsBetween(firm, head_ + std::max<std::int64_t>(*lag, 0))) {
        // Behind, the timeline skips silence nobody will miss; ahead, it writes silence again.
        head_ += *lag;
        skipped_ += *lag;
        lagWatch_.reset();
        return;
    }
    const std::optional<std::int64_t> step = lagWatch_.stepped(timing_.stepSpanMs, frameAtUs(timing_.stepUs),
                                                               frameAtUs(timing_.stepSpreadUs));
    if (step) {
        shift(*step, firm);
    }
}

void BeepStream::shift(std::int64_t frames, std::int64_t firm)
{
    // The device's account stepped: what it holds from the firm frames on is written again on
    // the new account, sounds queued included, so that they are heard on time. Only when nothing
    // sounds near where the rewriting begins, in what the device held there nor in what replaces
    // it (the server may have taken more than the firm frames): nothing is cut or heard twice.
    // What the device holds is its account less the step, when later: that is not in the queue.
    const std::int64_t firmFrames = frameAtUs(timing_.firmMs * 1000LL);
    const std::int64_t held = std::min(written_, latencyFrames_ - std::max<std::int64_t>(frames, 0) - firmFrames);
    const std::int64_t landing = head_ + frames;
    const std::int64_t from = landing - std::clamp<std::int64_t>(landing - firm, 0, std::max<std::int64_t>(held, 0));
    // The server may hold frames as far as the quiet span from now, which it plays as they were.
    const std::int64_t takenUpTo = firm - firmFrames + frameAtUs(timing_.stepQuietMs * 1000LL);
    if (mixer_.soundsBetween(std::min(from, from - frames),
                             std::max(std::max(from, from - frames) + firmFrames, takenUpTo))) {
        return;
    }
    head_ = landing;
    skipped_ += frames;
    lagWatch_.reset();
    rewriteFrom(from);
}

void BeepStream::jump(std::int64_t frames, std::int64_t firm, std::int64_t atOnce)
{
    skipped_ += frames;
    if (frames < 0) {
        // Ahead (the device's account grew): wait in silence.
        silenceOwed_ -= frames;
        return;
    }
    // A stall (the device ran dry, or stalled with its queue full): the timeline goes on from
    // where the device is now. What it still holds beyond the firm frames was meant for a time
    // gone by: it is written again from the timeline as it is now, so no late sound is heard,
    // and what lies before could only be heard late. All it can hold is what it held on the
    // last turn in step, less what may be in its hands already.
    const std::int64_t unheardFrom = head_;
    const std::int64_t landing = head_ + frames - silenceOwed_;
    const std::int64_t held = std::min(written_, latencyFrames_ - frameAtUs(timing_.firmMs * 1000LL));
    const std::int64_t from = landing - std::clamp<std::int64_t>(landing - firm, 0, std::max<std::int64_t>(held, 0));
    silenceOwed_ = 0;
    head_ = landing;
    dropBefore(from, atOnce, unheardFrom);
    rewriteFrom(from);
}

void BeepStream::dropOverdueStarts(std::int64_t frame)
{
    // A start beep that passed while no device played sounds at once on the new one, unless a
    // later sound passed too: the period went on without it, and a start signal then would
    // mislead the players.
    std::int64_t lastPassed = std::numeric_limits<std::int64_t>::min();
    for (const Incoming& sound : incoming_) {
        const std::int64_t start = frameAtUs(clock_.place(sound.dueMs) * 1000);
        if (sound.kind != Kind::StartBeep && start < frame) {
            lastPassed = std::max(lastPassed, start);
        }
    }
    std::erase_if(startBeeps_, [&](std::int64_t start) { return start < lastPassed; });
    std::erase_if(incoming_, [&](const Incoming& sound) {
        return sound.kind == Kind::StartBeep && frameAtUs(clock_.place(sound.dueMs) * 1000) < lastPassed;
    });
}

void BeepStream::dropBefore(std::int64_t frame, std::int64_t atOnce, std::int64_t unheardFrom)
{
    // A start beep not heard yet is kept: it sounds at once instead.
    const auto unheard = [&](std::int64_t start) { return start >= unheardFrom && start < frame; };
    const bool keepStart = std::any_of(startBeeps_.begin(), startBeeps_.end(), unheard);
    std::erase_if(startBeeps_, [&](std::int64_t start) { return start < frame; });
    mixer_.dropBefore(frame);
    if (keepStart) {
        const std::int64_t start = std::max(frame, atOnce);
        mixer_.addBeep(start);
        startBeeps_.push_back(start);
    }
}

void BeepStream::place(const Incoming& sound, std::int64_t earliest, std::int64_t atOnce)
{
    std::int64_t start = frameAtUs(clock_.place(sound.dueMs) * 1000);
    if (start < earliest) {
        if (sound.kind == Kind::Voice) {
            return;  // a cue said late would mislead
        }
        if (sound.kind == Kind::StartBeep) {
            start = std::max(atOnce, earliest);
        } else if (earliest - start > frameAtUs(timing_.maxLateMs * 1000LL)) {
            return;
        } else {
            start = earliest;
        }
    }
    rewriteFrom(start);
    switch (sound.kind) {
    case Kind::Alert:
        mixer_.addAlert(start);
        break;
    case Kind::StartBeep:
        startBeeps_.push_back(start);
        mixer_.addBeep(start);
        break;
    case Kind::Beep:
        mixer_.addBeep(start);
        break;
    case Kind::Voice:
        mixer_.addVoice(start, sound.clip);
        break;
    }
}

void BeepStream::rewriteFrom(std::int64_t frame)
{
    // Silence still owed comes before the timeline goes on: nothing written is to be replaced.
    if (frame < head_ && silenceOwed_ == 0) {
        rewriteFrom_ = std::min(rewriteFrom_.value_or(head_), frame);
    }
}

}  // namespace korvel
