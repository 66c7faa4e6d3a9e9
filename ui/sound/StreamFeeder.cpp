#include "StreamFeeder.h"

#include "MillisecondClock.h"

#include <pthread.h>
#include <sched.h>

#include <vector>

namespace korvel {
namespace {

// How long the destructor waits for the thread before leaving it to end by itself.
constexpr std::chrono::seconds kStopWait{2};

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
    : shared_(std::make_shared<Shared>(std::move(stream)))
{
    thread_ = std::thread(&StreamFeeder::run, shared_, std::ref(clock), std::move(open), settings);
}

StreamFeeder::~StreamFeeder()
{
    std::unique_lock lock(shared_->mutex);
    shared_->stopping = true;
    shared_->changed.notify_all();
    if (shared_->changed.wait_for(lock, kStopWait, [this] { return shared_->finished; })) {
        lock.unlock();
        thread_.join();
    } else {
        // Held up in a call to a sound server that does not answer: once it returns, the thread
        // sees the stop before it touches anything but its shared state.
        thread_.detach();
    }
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

void StreamFeeder::withdraw()
{
    const std::lock_guard lock(shared_->mutex);
    shared_->stream.withdraw();
}

void StreamFeeder::run(const std::shared_ptr<Shared>& shared, MillisecondClock& clock, const SoundOutputOpener& open,
                       Settings settings)
{
    askForRealTime();
    std::unique_ptr<SoundOutput> output;
    std::vector<std::int16_t> block;
    std::int64_t replaced = 0;
    std::unique_lock lock(shared->mutex);
    while (!shared->stopping) {
        if (!output) {
            lock.unlock();
            output = open();
            lock.lock();
            if (!output) {
                shared->changed.wait_for(lock, settings.retryInterval, [&] { return shared->stopping; });
                continue;
            }
            shared->stream.restart();
            continue;  // the stop is looked at again before the clock is read
        }
        lock.unlock();
        const std::optional<std::int64_t> latency = output->latencyUs();
        lock.lock();
        if (shared->stopping) {
            break;
        }
        if (latency) {
            const BeepStream::Block turn = shared->stream.feed(clock.nowMs(), *latency, settings.blockFrames);
            block.assign(turn.frames.begin(), turn.frames.end());
            replaced = turn.replacedFrames;
            shared->latencyUs = *latency;
            shared->playing = true;
        }
        lock.unlock();
        const bool written = latency && output->write(block, replaced);
        if (!written) {
            output.reset();
            shared->playing = false;
        }
        lock.lock();
    }
    shared->playing = false;
    shared->finished = true;
    shared->changed.notify_all();
    lock.unlock();
    output.reset();
}

}  // namespace korvel
