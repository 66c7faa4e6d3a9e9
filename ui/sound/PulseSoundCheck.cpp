#include "PulseSoundCheck.h"

#include "DummyOutput.h"

#include <pulse/context.h>
#include <pulse/introspect.h>
#include <pulse/mainloop.h>
#include <pulse/proplist.h>
#include <pulse/volume.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include <unistd.h>

namespace korvel {
namespace {

using Clock = std::chrono::steady_clock;

struct LoopDeleter {
    void operator()(pa_mainloop* loop) const { pa_mainloop_free(loop); }
};
struct ContextDeleter {
    void operator()(pa_context* context) const
    {
        pa_context_disconnect(context);
        pa_context_unref(context);
    }
};

// Runs the loop until `done` holds or the deadline passes; whether `done` held.
bool iterateUntil(pa_mainloop* loop, Clock::time_point deadline, const std::function<bool()>& done)
{
    while (!done()) {
        const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now()).count();
        if (left <= 0 || pa_mainloop_prepare(loop, static_cast<int>(left)) < 0 || pa_mainloop_poll(loop) < 0
            || pa_mainloop_dispatch(loop) < 0) {
            return done();
        }
    }
    return true;
}

// One connection to the server for the length of a check, given up at the deadline.
class ServerQuery {
public:
    explicit ServerQuery(Clock::time_point deadline) : deadline_(deadline), loop_(pa_mainloop_new())
    {
        if (!loop_) {
            return;
        }
        context_.reset(pa_context_new(pa_mainloop_get_api(loop_.get()), "KORVEL"));
        // A missing server is reported, never started by us.
        if (!context_ || pa_context_connect(context_.get(), nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
            context_.reset();
            return;
        }
        const bool settled = iterateUntil(loop_.get(), deadline_, [&] {
            const pa_context_state_t state = pa_context_get_state(context_.get());
            return state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state);
        });
        connected_ = settled && pa_context_get_state(context_.get()) == PA_CONTEXT_READY;
    }

    bool connected() const { return connected_; }
    pa_context* context() const { return context_.get(); }

    // Waits for an operation asked of the server; whether it ended before the deadline.
    bool complete(pa_operation* operation)
    {
        if (operation == nullptr) {
            return false;
        }
        const bool ended = iterateUntil(loop_.get(), deadline_,
                                        [&] { return pa_operation_get_state(operation) != PA_OPERATION_RUNNING; });
        pa_operation_unref(operation);
        return ended;
    }

private:
    Clock::time_point deadline_;
    std::unique_ptr<pa_mainloop, LoopDeleter> loop_;
    std::unique_ptr<pa_context, ContextDeleter> context_;
    bool connected_ = false;
};

void countRealOutput(pa_context*, const pa_sink_info* info, int eol, void* outputs)
{
    if (eol == 0 && info != nullptr && !isDummyOutput(info->name)) {
        ++*static_cast<int*>(outputs);
    }
}

// The output this program's own stream plays on: the beeps' stream, wherever the desktop or
// the user has moved it.
void findOwnStream(pa_context*, const pa_sink_input_info* info, int eol, void* output)
{
    if (eol != 0 || info == nullptr) {
        return;
    }
    const char* process = pa_proplist_gets(info->proplist, PA_PROP_APPLICATION_PROCESS_ID);
    if (process != nullptr && std::to_string(getpid()) == process) {
        *static_cast<std::uint32_t*>(output) = info->sink;
    }
}

void takeQuietOutput(pa_context*, const pa_sink_info* info, int eol, void* quiet)
{
    if (eol != 0 || info == nullptr || isDummyOutput(info->name)) {
        return;  // no output, or one no device plays: the check at activation tells of it
    }
    // In whole percent, rounded, as volume controls show it (pactl's "10%" is 6553, 9.999 %).
    const auto percent =
        static_cast<int>((std::uint64_t{pa_cvolume_max(&info->volume)} * 100 + PA_VOLUME_NORM / 2) / PA_VOLUME_NORM);
    if (info->mute == 0 && percent >= QuietOutput::kAudiblePercent) {
        return;
    }
    const bool named = info->description != nullptr && *info->description != '\0';
    *static_cast<std::optional<QuietOutput>*>(quiet) = QuietOutput{
        .description = named ? info->description : info->name, .muted = info->mute != 0, .volumePercent = percent};
}

Clock::time_point answerDeadline()
{
    return Clock::now() + std::chrono::milliseconds(PulseSoundCheck::kAnswerMs);
}

}  // namespace

bool PulseSoundCheck::soundAvailable() const
{
    ServerQuery query(answerDeadline());
    if (!query.connected()) {
        return false;
    }
    int outputs = 0;
    return query.complete(pa_context_get_sink_info_list(query.context(), &countRealOutput, &outputs)) && outputs > 0;
}

std::optional<QuietOutput> PulseSoundCheck::quietOutput() const
{
    ServerQuery query(answerDeadline());
    if (!query.connected()) {
        return std::nullopt;
    }
    // The output the beeps' stream plays on; before it is open, the default one, where it goes.
    std::uint32_t output = PA_INVALID_INDEX;
    if (!query.complete(pa_context_get_sink_input_info_list(query.context(), &findOwnStream, &output))) {
        return std::nullopt;
    }
    std::optional<QuietOutput> quiet;
    pa_operation* reading =
        output != PA_INVALID_INDEX
            ? pa_context_get_sink_info_by_index(query.context(), output, &takeQuietOutput, &quiet)
            : pa_context_get_sink_info_by_name(query.context(), "@DEFAULT_SINK@", &takeQuietOutput, &quiet);
    if (!query.complete(reading)) {
        return std::nullopt;
    }
    return quiet;
}

}  // namespace korvel
