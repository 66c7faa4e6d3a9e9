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
// user-interface thread can starve the device. Opens the output, and opens it again at every
// retry interval while there is none or after it failed. Sounds are handed over from any thread.
class StreamFeeder {
public:
    struct Settings {
        std::int64_t blockFrames;
        std::chrono::milliseconds retryInterval;
    };

    // `clock` must outlive the feeder.
    StreamFeeder(BeepStream stream, MillisecondClock& clock, SoundOutputOpener open, Settings settings);
    // Stops the thread; one held up in the sound server for long is left to end by itself.
    ~StreamFeeder();

    StreamFeeder(const StreamFeeder&) = delete;
    StreamFeeder& operator=(const StreamFeeder&) = delete;

    void addBeep(std::uint32_t dueMs);
    void addStartBeep(std::uint32_t dueMs);
    void addAlert(std::uint32_t dueMs);
    void withdraw();

    // Whether an output is open and the stream places sounds on it.
    bool playing() const { return shared_->playing; }
    // The output's latest account of the time from writing a frame to hearing it.
    std::int64_t latencyUs() const { return shared_->latencyUs; }

private:
    // Everything the thread touches but the clock, kept alive by the thread as long as it runs.
    struct Shared {
        explicit Shared(BeepStream s) : stream(std::move(s)) {}
        std::mutex mutex;
        std::condition_variable changed;
        BeepStream stream;
        bool stopping = false;
        bool finished = false;
        std::atomic<bool> playing = false;
        std::atomic<std::int64_t> latencyUs = 0;
    };

    static void run(const std::shared_ptr<Shared>& shared, MillisecondClock& clock, const SoundOutputOpener& open,
                    Settings settings);

    std::shared_ptr<Shared> shared_;
    std::thread thread_;
};

}  // namespace korvel
