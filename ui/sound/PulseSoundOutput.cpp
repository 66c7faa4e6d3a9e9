#include "PulseSoundOutput.h"

#include "DummyOutput.h"

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>
#include <pulse/timeval.h>

#include <algorithm>
#include <cstring>

namespace korvel {
namespace {

// The server asks for more this often, so that the writer comes back soon with what changed.
constexpr int kRequestMs = 10;
// The server is asked for a fresh report of its device's position this often: between two,
// the position is carried on by the system clock, which over so short a time parts from the
// device's by microseconds.
constexpr pa_usec_t kReportIntervalUs = 20'000;

// Every event of the server wakes whoever waits on the main loop; they look again at what
// they wait for.
void wake(pa_context*, void* loop)
{
    pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(loop), 0);
}
void wakeOnStream(pa_stream*, void* loop)
{
    pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(loop), 0);
}
void wakeOnSuccess(pa_stream*, int, void* loop)
{
    pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(loop), 0);
}
void wakeOnRequest(pa_stream*, size_t, void* loop)
{
    pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(loop), 0);
}

// Holds the main loop's lock for a scope.
class LoopLock {
public:
    explicit LoopLock(pa_threaded_mainloop* loop) : loop_(loop) { pa_threaded_mainloop_lock(loop_); }
    ~LoopLock() { pa_threaded_mainloop_unlock(loop_); }
    LoopLock(const LoopLock&) = delete;
    LoopLock& operator=(const LoopLock&) = delete;

private:
    pa_threaded_mainloop* loop_;
};

}  // namespace

PulseSoundOutput::PulseSoundOutput() : loop_(pa_threaded_mainloop_new()) {}

std::unique_ptr<SoundOutput> PulseSoundOutput::open(int sampleRate, int latencyMs)
{
    std::unique_ptr<PulseSoundOutput> output(new PulseSoundOutput());
    if (output->loop_ == nullptr || !output->connect(sampleRate, latencyMs)) {
        return nullptr;
    }
    return output;
}

bool PulseSoundOutput::connect(int sampleRate, int latencyMs)
{
    sampleRate_ = sampleRate;
    context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), "KORVEL");
    if (context_ == nullptr) {
        return false;
    }
    pa_context_set_state_callback(context_, &wake, loop_);
    // A missing server is waited for, never started by us.
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0
        || pa_threaded_mainloop_start(loop_) < 0) {
        return false;
    }
    const LoopLock lock(loop_);
    for (;;) {
        const pa_context_state_t state = pa_context_get_state(context_);
        if (state == PA_CONTEXT_READY) {
            break;
        }
        if (!PA_CONTEXT_IS_GOOD(state)) {
            return false;
        }
        pa_threaded_mainloop_wait(loop_);
    }

    const pa_sample_spec format{.format = PA_SAMPLE_S16LE, .rate = static_cast<std::uint32_t>(sampleRate), .channels = 1};
    stream_ = pa_stream_new(context_, "beeps", &format, nullptr);
    if (stream_ == nullptr) {
        return false;
    }
    pa_stream_set_state_callback(stream_, &wakeOnStream, loop_);
    pa_stream_set_write_callback(stream_, &wakeOnRequest, loop_);
    pa_stream_set_latency_update_callback(stream_, &wakeOnStream, loop_);
    // The server moves the stream to another output when its own goes, or the desktop says so.
    pa_stream_set_moved_callback(stream_, &wakeOnStream, loop_);
    // The overall latency and how often to ask for more. No pre-buffering: the stream starts at once and
    // never stops on an underrun, so the server's clock runs on and late frames are dropped.
    const std::uint32_t unset = static_cast<std::uint32_t>(-1);
    const pa_buffer_attr buffer{.maxlength = unset,
                                .tlength = static_cast<std::uint32_t>(sampleRate * 2 * latencyMs / 1000),
                                .prebuf = 0,
                                .minreq = static_cast<std::uint32_t>(sampleRate * 2 * kRequestMs / 1000),
                                .fragsize = unset};
    // No interpolation by libpulse: its estimate between the server's reports strays by tens of
    // milliseconds under PipeWire. The position is taken from the reports themselves.
    const auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY);
    if (pa_stream_connect_playback(stream_, nullptr, &buffer, flags, nullptr, nullptr) < 0) {
        return false;
    }
    for (;;) {
        const pa_stream_state_t state = pa_stream_get_state(stream_);
        if (state == PA_STREAM_READY) {
            return healthy();
        }
        if (!PA_STREAM_IS_GOOD(state)) {
            return false;
        }
        pa_threaded_mainloop_wait(loop_);
    }
}

PulseSoundOutput::~PulseSoundOutput()
{
    if (loop_ == nullptr) {
        return;
    }
    pa_threaded_mainloop_stop(loop_);
    if (report_ != nullptr) {
        pa_operation_unref(report_);
    }
    if (stream_ != nullptr) {
        pa_stream_disconnect(stream_);
        pa_stream_unref(stream_);
    }
    if (context_ != nullptr) {
        pa_context_disconnect(context_);
        pa_context_unref(context_);
    }
    pa_threaded_mainloop_free(loop_);
}

bool PulseSoundOutput::healthy() const
{
    if (pa_context_get_state(context_) != PA_CONTEXT_READY || pa_stream_get_state(stream_) != PA_STREAM_READY) {
        return false;
    }
    // On the stand-in output the stream plays to nobody: it counts as lost, and the one opened
    // next lands on a real device as soon as there is one.
    const char* device = pa_stream_get_device_name(stream_);
    return !isDummyOutput(device);
}

bool PulseSoundOutput::begunPlaying()
{
    const LoopLock lock(loop_);
    if (begun_ || !healthy()) {
        return begun_;
    }
    // The timing kept from the server's last report may be from before the device began: it
    // is asked afresh.
    pa_operation* update = pa_stream_update_timing_info(stream_, &wakeOnSuccess, loop_);
    if (update == nullptr) {
        return false;
    }
    while (pa_operation_get_state(update) == PA_OPERATION_RUNNING && healthy()) {
        pa_threaded_mainloop_wait(loop_);
    }
    pa_operation_unref(update);
    // The server moves the stream's read index only as its device takes the stream's frames.
    const pa_timing_info* timing = healthy() ? pa_stream_get_timing_info(stream_) : nullptr;
    begun_ = timing != nullptr && timing->read_index > 0;
    return begun_;
}

void PulseSoundOutput::askForReport()
{
    if (report_ != nullptr) {
        if (pa_operation_get_state(report_) == PA_OPERATION_RUNNING) {
            return;
        }
        pa_operation_unref(report_);
        report_ = nullptr;
    }
    const pa_timing_info* timing = pa_stream_get_timing_info(stream_);
    if (timing != nullptr && pa_timeval_age(&timing->timestamp) < kReportIntervalUs) {
        return;
    }
    report_ = pa_stream_update_timing_info(stream_, &wakeOnSuccess, loop_);
}

std::optional<std::int64_t> PulseSoundOutput::latencyUs()
{
    const LoopLock lock(loop_);
    for (;;) {
        if (!healthy()) {
            return std::nullopt;
        }
        askForReport();
        // The server's report: the frame its device plays when the report was made is the one
        // at the read index less the device's own latency; since then it has played on.
        const pa_timing_info* timing = pa_stream_get_timing_info(stream_);
        if (timing != nullptr) {
            const std::int64_t bytesPerSecond = static_cast<std::int64_t>(sampleRate_) * 2;
            const std::int64_t heardUs = timing->read_index * 1'000'000 / bytesPerSecond
                                         - static_cast<std::int64_t>(timing->sink_usec)
                                         + static_cast<std::int64_t>(pa_timeval_age(&timing->timestamp));
            // From the frame being heard now to the end of what was written; below zero once
            // the writer has fallen behind.
            return writtenFrames_ * 1'000'000 / sampleRate_ - heardUs;
        }
        if (report_ == nullptr) {
            return std::nullopt;
        }
        pa_threaded_mainloop_wait(loop_);  // until the server has sent its first report
    }
}

bool PulseSoundOutput::write(std::span<const std::int16_t> frames, std::int64_t replacedFrames)
{
    const LoopLock lock(loop_);
    const auto* data = reinterpret_cast<const char*>(frames.data());
    std::size_t left = frames.size_bytes();
    // The first piece goes back over the frames it replaces, or skips ahead; the server rewinds
    // its device when they were already on their way.
    auto seekBytes = -replacedFrames * static_cast<std::int64_t>(sizeof(std::int16_t));
    writtenFrames_ -= replacedFrames;
    while (left > 0) {
        if (!healthy()) {
            return false;
        }
        const std::size_t room = pa_stream_writable_size(stream_);
        if (room == static_cast<std::size_t>(-1)) {
            return false;
        }
        // A rewind makes room for what it replaces; a skip leaves a hole the server fills with
        // silence, or drops as the past.
        const std::size_t fits = seekBytes < 0 ? room + static_cast<std::size_t>(-seekBytes) : room;
        if (fits == 0) {
            pa_threaded_mainloop_wait(loop_);
            continue;
        }
        const std::size_t count = std::min(fits, left);
        if (pa_stream_write(stream_, data, count, nullptr, seekBytes, PA_SEEK_RELATIVE) < 0) {
            return false;
        }
        seekBytes = 0;
        data += count;
        left -= count;
        writtenFrames_ += static_cast<std::int64_t>(count / sizeof(std::int16_t));
    }
    return true;
}

}  // namespace korvel
