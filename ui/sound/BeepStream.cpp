#include "BeepStream.h"

#include <algorithm>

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
      lagWatch_(frameAtUs(timing.toleranceMs * 1000LL), timing.persistenceMs, frameAtUs(timing.jumpMs * 1000LL))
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
    lagWatch_.reset();
}

void BeepStream::addBeep(std::uint32_t dueMs)
{
    incoming_.push_back({false, dueMs});
}

void BeepStream::addAlert(std::uint32_t dueMs)
{
    incoming_.push_back({true, dueMs});
}

void BeepStream::withdraw()
{
    incoming_.clear();
    withdrawing_ = true;
}

BeepStream::Block BeepStream::feed(std::uint32_t nowMs, std::int64_t latencyUs, std::int64_t frames)
{
    const std::int64_t now = clock_.observe(nowMs);
    const std::int64_t expected = frameAtUs(now * 1000 + latencyUs);
    if (!anchored_) {
        // A new device: the timeline goes on from where it will be heard; what began before
        // belonged to the old device.
        anchored_ = true;
        head_ = expected;
        mixer_.dropBefore(head_);
    } else {
        correct(now, expected);
    }
    const std::int64_t firm = frameAtUs(now * 1000 + timing_.firmMs * 1000LL);
    if (withdrawing_) {
        withdrawing_ = false;
        mixer_.dropFrom(firm);
        rewriteFrom(firm);
    }
    for (const Incoming& sound : incoming_) {
        place(sound, firm);
    }
    incoming_.clear();
    mixer_.forgetEndedBy(std::min(firm, head_));

    std::int64_t replaced = 0;
    if (rewriteFrom_) {
        replaced = head_ - *rewriteFrom_;
        head_ = *rewriteFrom_;
        rewriteFrom_.reset();
    }

    const std::int64_t count = std::max<std::int64_t>(frames, 0);
    const std::int64_t silence = std::min(silenceOwed_, count);
    block_.assign(static_cast<std::size_t>(silence), 0);
    block_.resize(static_cast<std::size_t>(count));
    mixer_.render(head_, std::span(block_).subspan(static_cast<std::size_t>(silence)));
    silenceOwed_ -= silence;
    head_ += count - silence;
    return Block{block_, replaced};
}

void BeepStream::correct(std::int64_t nowMs, std::int64_t expected)
{
    // Silence still owed is written before the timeline goes on, so the timeline lands that
    // much later: counting it keeps a wait from being judged twice.
    const std::optional<std::int64_t> lag = lagWatch_.lasting(nowMs, expected + silenceOwed_ - head_);
    if (lag) {
        jump(*lag);
    }
}

void BeepStream::jump(std::int64_t frames)
{
    if (frames > 0) {
        // Behind: what lies between could only be heard late.
        head_ += frames;
        skipped_ += frames;
        mixer_.dropBefore(head_);
    } else {
        // Ahead (the device's account grew): wait in silence.
        silenceOwed_ -= frames;
        skipped_ += frames;
    }
}

void BeepStream::place(const Incoming& sound, std::int64_t firm)
{
    std::int64_t start = frameAtUs(clock_.place(sound.dueMs) * 1000);
    if (start < firm) {
        if (firm - start > frameAtUs(timing_.maxLateMs * 1000LL)) {
            return;
        }
        start = firm;
    }
    rewriteFrom(start);
    if (sound.alert) {
        mixer_.addAlert(start);
    } else {
        mixer_.addBeep(start);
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
