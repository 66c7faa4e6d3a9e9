#pragma once

#include "BeepStream.h"
#include "SoundOutput.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

namespace korvel {

class MillisecondClock;

// Feeds a beep stream to a sound output from a thread of its own, so that no work of the
// user-interface thread can starve the device, and no call to the output (which may block for
// as long as the sound server hangs) can hold the user-interface thread: the lock every thread
// shares is never held across one. Opens the output, and opens it again at every retry
// interval while there is none or after it failed. A watchdog gives up on a call that has not
// returned for the stuck time: that thread is left to end by itself whenever the call returns,
// touching nothing but its own output, and a fresh one opens a new output.
// Sounds are handed over from any thread.
class StreamFeeder {
public:
    struct Settings {
        std::int64_t blockFrames;
        std::chrono::milliseconds retryInterval;
        std::chrono::milliseconds stuckAfter;
    };

    // `clock` must outlive the feeder.
    StreamFeeder(BeepStream stream, MillisecondClock& clock, SoundOutputOpener open, Settings settings);
    // Stops the threads; one held up in the sound server is left to end by itself.
    ~StreamFeeder();

    StreamFeeder(const StreamFeeder&) = delete;
    StreamFeeder& operator=(const StreamFeeder&) = delete;

    void addBeep(std::uint32_t dueMs);
    void addStartBeep(std::uint32_t dueMs);
    void addAlert(std::uint32_t dueMs);
    void addVoice(std::uint32_t dueMs, BeepMixer::Clip clip);
    void withdraw();

    // Whether an output is open and the stream places sounds on it.
    bool playing() const { return shared_->playing; }
    // The output's latest account of the time from writing a frame to hearing it.
    std::int64_t latencyUs() const { return shared_->latencyUs; }

private:
    // Everything the threads touch but the clock, kept alive by each thread as long as it runs.
    struct Shared {
        Shared(BeepStream s, SoundOutputOpener o, Settings t) : stream(std::move(s)), open(std::move(o)), settings(t)
        {
        }
        std::mutex mutex;
        std::condition_variable changed;
        BeepStream stream;
        const SoundOutputOpener open;
        const Settings settings;
        bool stopping = false;
        // The feeding thread now in charge; one given up keeps its old number.
        std::uint64_t generation = 0;
        bool feederEnded = false;
        // What the watchdog looks at: whether the feeding thread is in a call to the output,
        // and how many calls it has finished.
        bool inCall = false;
        std::uint64_t calls = 0;
        int stuckThreads = 0;
        std::atomic<bool> playing = false;
        std::atomic<std::int64_t> latencyUs = 0;
    };

    static void watch(const std::shared_ptr<Shared>& shared, MillisecondClock& clock);
    static void startFeeding(const std::shared_ptr<Shared>& shared, MillisecondClock& clock);
    static void feed(const std::shared_ptr<Shared>& shared, std::uint64_t generation, MillisecondClock& clock);

    std::shared_ptr<Shared> shared_;
    std::thread watchdog_;
};

}  // namespace korvel
