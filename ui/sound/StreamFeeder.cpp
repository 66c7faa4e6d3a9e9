#include "StreamFeeder.h"

#include "MillisecondClock.h"

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace korvel {
namespace {

// How long the destructor waits for the feeding thread before leaving it to end by itself:
// a call to a server that answers returns within a few milliseconds.
constexpr std::chrono::milliseconds kStopWait{250};
// The threads given up and not yet ended beyond which no new one is started until one ends:
// a server that hangs holds every new call too.
constexpr int kMostStuckThreads = 4;

// Real-time scheduling where the system grants it (as it does to sound servers), so that a
// busy processor does not hold the feeder up; the sound library's own thread, started from
// this one, inherits it. Without the right, the thread keeps the normal policy.
void askForRealTime()
{
    sched_param parameters{};
    parameters.sched_priority = sched_get_priority_min(SCHED_FIFO);
    pthread_setschedparam(pthread_self(), SCHED_FIFO, &parameters);
}

}  // namespace

StreamFeeder::StreamFeeder(BeepStream stream, MillisecondClock& clock, SoundOutputOpener open, Settings settings)
    : shared_(std::make_shared<Shared>(std::move(stream), std::move(open), settings))
{
    const std::lock_guard lock(shared_->mutex);
    startFeeding(shared_, clock);
    watchdog_ = std::thread(&StreamFeeder::watch, shared_, std::ref(clock));
}

StreamFeeder::~StreamFeeder()
{
    std::unique_lock lock(shared_->mutex);
    shared_->stopping = true;
    shared_->changed.notify_all();
    // A feeding thread held up in the sound server is left to end by itself: it sees the stop
    // before it touches anything but its own output. The watchdog never calls the output, so
    // it ends at once.
    shared_->changed.wait_for(lock, kStopWait, [this] { return shared_->feederEnded; });
    lock.unlock();
    watchdog_.join();
}

void StreamFeeder::addBeep(std::uint32_t dueMs)
{
    const std::lock_guard lock(shared_->mutex);
    shared_->stream.addBeep(dueMs);
}

void StreamFeeder::addStartBeep(std::uint32_t dueMs)
{
    const std::lock_guard lock(shared_->mutex);
    shared_->stream.addStartBeep(dueMs);
}

void StreamFeeder::addAlert(std::uint32_t dueMs)
{
    const std::lock_guard lock(shared_->mutex);
    shared_->stream.addAlert(dueMs);
}

void StreamFeeder::addVoice(std::uint32_t dueMs, BeepMixer::Clip clip)
{
    const std::lock_guard lock(shared_->mutex);
    shared_->stream.addVoice(dueMs, std::move(clip));
}

void StreamFeeder::withdraw()
{
    const std::lock_guard lock(shared_->mutex);
    shared_->stream.withdraw();
}

void StreamFeeder::startFeeding(const std::shared_ptr<Shared>& shared, MillisecondClock& clock)
{
    ++shared->generation;
    shared->feederEnded = false;
    shared->inCall = false;
    std::thread(&StreamFeeder::feed, shared, shared->generation, std::ref(clock)).detach();
}

void StreamFeeder::watch(const std::shared_ptr<Shared>& shared, MillisecondClock& clock)
{
    // Only the time the watchdog itself is awake counts: when the whole program stalls, the
    // feeding thread is not to blame.
    const std::chrono::milliseconds look = std::max(shared->settings.stuckAfter / 10, std::chrono::milliseconds{1});
    std::unique_lock lock(shared->mutex);
    std::chrono::steady_clock::duration stuckFor{};
    std::uint64_t callsSeen = shared->calls;
    bool tooManyStuck = false;
    auto lastLook = std::chrono::steady_clock::now();
    while (!shared->stopping) {
        shared->changed.wait_for(lock, look);
        const auto now = std::chrono::steady_clock::now();
        const auto awake = std::min<std::chrono::steady_clock::duration>(now - lastLook, look);
        lastLook = now;
        if (shared->stopping) {
            break;
        }
        if (tooManyStuck) {
            if (shared->stuckThreads < kMostStuckThreads) {
                tooManyStuck = false;
                startFeeding(shared, clock);
                callsSeen = shared->calls;
            }
            continue;
        }
        if (!shared->inCall || shared->calls != callsSeen) {
            stuckFor = {};
            callsSeen = shared->calls;
            continue;
        }
        stuckFor += awake;
        if (stuckFor < shared->settings.stuckAfter) {
            continue;
        }
        // Given up: its output is no longer fed, and a new thread opens another.
        stuckFor = {};
        ++shared->stuckThreads;
        ++shared->generation;
        shared->playing = false;
        shared->inCall = false;
        if (shared->stuckThreads < kMostStuckThreads) {
            startFeeding(shared, clock);
            callsSeen = shared->calls;
        } else {
            tooManyStuck = true;
        }
    }
}

void StreamFeeder::feed(const std::shared_ptr<Shared>& shared, std::uint64_t generation, MillisecondClock& clock)
{
    askForRealTime();
    std::unique_ptr<SoundOutput> output;
    bool begun = false;
    std::vector<std::int16_t> block;
    std::int64_t replaced = 0;
    std::unique_lock lock(shared->mutex);
    const auto inCharge = [&] { return !shared->stopping && shared->generation == generation; };
    // Runs one call to the output without the lock; false once this thread is no longer in
    // charge, when nothing shared may be touched any more.
    const auto call = [&](const auto& work) {
        shared->inCall = true;
        lock.unlock();
        work();
        lock.lock();
        if (!inCharge()) {
            return false;
        }
        shared->inCall = false;
        ++shared->calls;
        return true;
    };
    while (inCharge()) {
        if (!output) {
            if (!call([&] { output = shared->open(); })) {
                break;
            }
            if (!output) {
                shared->changed.wait_for(lock, shared->settings.retryInterval, [&] { return !inCharge(); });
                continue;
            }
            begun = false;
            shared->stream.restart();
            continue;  // the stop is looked at again before the clock is read
        }
        std::optional<std::int64_t> latency;
        if (!call([&] {
                begun = begun || output->begunPlaying();
                latency = output->latencyUs();
            })) {
            break;
        }
        if (latency) {
            // Until the device has begun, its account is no guide and the stream writes silence.
            const BeepStream::Block turn = shared->stream.feed(
                clock.nowMs(), begun ? latency : std::nullopt, shared->settings.blockFrames);
            block.assign(turn.frames.begin(), turn.frames.end());
            replaced = turn.replacedFrames;
            if (begun) {
                shared->latencyUs = *latency;
                shared->playing = true;
            }
        }
        bool written = false;
        if (!call([&] { written = latency && output->write(block, replaced); })) {
            break;
        }
        if (!written) {
            shared->playing = false;
            if (!call([&] { output.reset(); })) {
                break;
            }
        }
    }
    const bool wasInCharge = shared->generation == generation;
    lock.unlock();
    output.reset();
    lock.lock();
    if (wasInCharge) {
        shared->playing = false;
        shared->feederEnded = true;
    } else {
        --shared->stuckThreads;
    }
    shared->changed.notify_all();
}

}  // namespace korvel
